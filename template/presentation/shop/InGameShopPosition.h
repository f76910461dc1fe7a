#pragma once

#include "engine/scene/Behaviour.h"

namespace templ {

// Marks where under a mini-game the shop strip goes.
class InGameShopPosition : public engine::Behaviour {};

} // namespace templ
