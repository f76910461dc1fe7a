#pragma once

#include "framework/testscene/PopupTestItem.h"

namespace framework {

// Sends level progression records by hand.
class PopupMisc : public PopupTestItem {
public:
    void TestGameStart();
    void TestGameFail();
    void TestGameComplete();

protected:
    void Init() override { PopupTestItem::Init(); }
};

} // namespace framework
