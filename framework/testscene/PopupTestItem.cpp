/*
 * Swaps a test page with the menu: Init hides PopupTests, and Close shows it again before closing
 * the page itself.
 */
#include "framework/testscene/PopupTestItem.h"

#include "framework/testscene/PopupTests.h"

namespace framework {

void PopupTestItem::Construct(ZuvoPopupHandler& handler) {
    _zuvoPopupHandler = &handler;
}

void PopupTestItem::Init() {
    _zuvoPopupHandler->Hide<PopupTests>();
}

void PopupTestItem::Close() {
    ZuvoPopupHandler* handler = _zuvoPopupHandler;
    handler->Show<PopupTests>();
    ZuvoPopup::Close();
}

} // namespace framework
