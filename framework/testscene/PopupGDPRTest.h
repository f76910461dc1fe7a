#pragma once

#include "framework/testscene/PopupTestItem.h"

namespace framework {

// Opens the consent popup in place of the menu.
class PopupGDPRTest : public PopupTestItem {
protected:
    void Init() override;
};

} // namespace framework
