#pragma once

#include "framework/popups/ZuvoPopup.h"
#include "framework/popups/ZuvoPopupHandler.h"

namespace framework {

// Base of the test pages: a page takes the menu's place while it is open.
class PopupTestItem : public engine::InjectableBehaviour<PopupTestItem, ZuvoPopup> {
public:
    void Construct(ZuvoPopupHandler& handler);

    // The page's close button: the menu comes back, then the page goes.
    void Close();

protected:
    // Closes the open menu; a page opened without one has nothing to close.
    void Init() override;

    ZuvoPopupHandler* _zuvoPopupHandler = nullptr;
};

} // namespace framework
