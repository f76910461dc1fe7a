#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/testscene/PopupTestItem.h"

namespace engine {
class Text;
}

namespace framework {

// Schedules a reminder five seconds ahead; each tap uses up one of the page's texts.
class PopupNotification : public engine::InjectableBehaviour<PopupNotification, PopupTestItem> {
public:
    static constexpr const char* ScheduledText = "Expect a notification 5 seconds from now..";

    void Construct(ZuvoFrameworkSettings& settings);

    void ScheduleNow();

    engine::Ref<engine::Text> notificationText;
    std::vector<NotificationText> notificationSettings;

protected:
    void Init() override;

private:
    ZuvoFrameworkSettings* settings = nullptr;
};

} // namespace framework
