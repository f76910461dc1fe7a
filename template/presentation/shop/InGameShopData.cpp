/*
 * Copies shop data for a level to work on, marking the copy's name.
 */
#include "template/presentation/shop/InGameShopData.h"

namespace templ {

std::unique_ptr<InGameShopData> InGameShopData::Clone() const {
    auto copy = std::make_unique<InGameShopData>(*this);
    copy->SetName(Name() + " (Clone)");
    return copy;
}

} // namespace templ
