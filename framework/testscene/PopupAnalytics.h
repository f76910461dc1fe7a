#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "framework/testscene/PopupTestItem.h"

namespace engine {
class Text;
}

namespace framework {

// Sends test events through each analytics route and shows the framework's log lines while it is open.
class PopupAnalytics : public PopupTestItem {
public:
    struct TestClass {
        int TestInt = 0;
        std::string TestString;
    };

    void OnEnable() override;
    void OnDisable() override;

    // The event names come from the buttons.
    void TestAttribution(const std::string& eventName);
    void TestEventAnalytics(const std::string& eventName);
    void TestZuvoAnalytics();

    engine::Ref<engine::Text> response;

protected:
    void Init() override { PopupTestItem::Init(); }

private:
    engine::Subscription logLines;
};

} // namespace framework
