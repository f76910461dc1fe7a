#pragma once

#include "template/presentation/shop/InGameShopButtonBase.h"

namespace templ {

// The default object: always available, chosen at the tap.
class InGameShopDefaultButton : public InGameShopButtonBase {};

} // namespace templ
