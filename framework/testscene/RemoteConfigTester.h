#pragma once

#include <string>

#include "engine/core/Object.h"
#include "framework/remoteconfig/ZuvoRemoteConfig.h"

namespace engine {
class Text;
}

namespace framework {

// Remote configuration that can be fetched again and again by hand; after each completed fetch it
// applies the values once more and lists them.
class RemoteConfigTester : public ZuvoRemoteConfig {
public:
    static constexpr const char* Heading = "Remote Config Settings: \n";

    using ZuvoRemoteConfig::Init;
    // Starts the remote step with the label to fill.
    void Init(engine::Ref<engine::Text> label);
    // Lets the next fetch complete the step again and list the values.
    void Reset();
    void ShowSettingsConfig();

    // The heading, then "key: value" per remote key, each line ending in a line feed.
    static std::string SettingsText(const ZuvoFrameworkSettings& settings);

    engine::Ref<engine::Text> remoteDataText;

private:
    void OnCompleteAction();
};

} // namespace framework
