/*
 * Makes the remote configuration step repeatable by clearing its finished flag and re-arming its
 * completion callback, then writes the resulting settings to a label.
 */
#include "framework/testscene/RemoteConfigTester.h"

#include "engine/ui/Text.h"
#include "framework/remoteconfig/ZuvoFrameworkSettingsRemoteConfigExtension.h"

namespace framework {

void RemoteConfigTester::Init(engine::Ref<engine::Text> label) {
    remoteDataText = std::move(label);
    // Reset is the completion callback here, so finishing this step prepares the next one.
    Init(true, nullptr, [this] { Reset(); });
}

void RemoteConfigTester::Reset() {
    isInitialized = false;
    // The old callback moves into the new one, which runs it first and OnCompleteAction after it.
    std::function<void()> previous = std::move(onComplete);
    onComplete = [this, previous = std::move(previous)] {
        if (previous) previous();
        OnCompleteAction();
    };
}

void RemoteConfigTester::OnCompleteAction() {
    Reset();
    if (zuvoFrameworkSettings)
        ZuvoFrameworkSettingsRemoteConfigExtension::SetConfigValues(*zuvoFrameworkSettings);
    ShowSettingsConfig();
}

void RemoteConfigTester::ShowSettingsConfig() {
    if (remoteDataText && zuvoFrameworkSettings)
        remoteDataText->SetText(SettingsText(*zuvoFrameworkSettings));
}

std::string RemoteConfigTester::SettingsText(const ZuvoFrameworkSettings& settings) {
    std::string text = Heading;
    // A key "a" with value "1" adds the line "a: 1" below the heading.
    for (const ConfigDetails& entry :
         ZuvoFrameworkSettingsRemoteConfigExtension::GetDefaultConfigDetails(settings))
        text += entry.Key + ": " + entry.Value + "\n";
    return text;
}

} // namespace framework
