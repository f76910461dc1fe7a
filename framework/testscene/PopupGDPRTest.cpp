/*
 * The base Init hides the menu before the consent popup is shown.
 */
#include "framework/testscene/PopupGDPRTest.h"

#include "framework/consent/PopupGDPR.h"

namespace framework {

void PopupGDPRTest::Init() {
    PopupTestItem::Init();
    _zuvoPopupHandler->Show<PopupGDPR>();
}

} // namespace framework
