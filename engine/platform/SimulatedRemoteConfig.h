#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/IRemoteConfigService.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/platform/SimulatedAnswer.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The remote configuration service as it behaves here: the dependency check and fetches answer after
// SdkSettings::remoteConfigSeconds; a fetch reads the JSON object of SdkSettings::remoteConfigFile when it
// answers (no file set: no values, still a success; a file that cannot be read: a failure, logged).
// Tests script the check and the fetches; a Fail answer of the check reports Unavailable.
class SimulatedRemoteConfig final : public IRemoteConfigService, public EngineSubsystem {
public:
    ~SimulatedRemoteConfig() override;

    void CheckDependencies(std::function<void(DependencyStatus)> onChecked) override;
    void SetDefaults(const nlohmann::json& defaults, std::function<void()> onDone = {}) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(const RemoteFetchResult&)> onDone) override;
    void Activate(std::function<void(bool activated)> onDone = {}) override;

    RemoteConfigValue GetValue(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    std::map<std::string, RemoteConfigValue> AllValues() const override;

    ScriptedAnswers& DependencyAnswers() { return dependencyAnswers; }
    // Network fetches only: a fetch answered from the cache takes no answer.
    ScriptedAnswers& FetchAnswers() { return fetchAnswers; }
    // Values a fetch brings instead of the file's (until cleared with an empty optional).
    void SetRemoteValues(std::optional<nlohmann::json> values) { scriptedValues = std::move(values); }
    const SdkCallLog& Calls() const { return calls; }

private:
    using Values = std::map<std::string, std::string>;
    bool ReadRemoteValues(Values& out, std::string& error) const;

    std::shared_ptr<LifeToken> life = std::make_shared<LifeToken>();
    SdkCallLog calls{"remoteConfig"};
    ScriptedAnswers dependencyAnswers;
    ScriptedAnswers fetchAnswers;
    std::optional<nlohmann::json> scriptedValues;

    Values defaults;
    std::optional<Values> fetched; // waiting for Activate
    Values active;
    std::optional<double> lastFetchTime; // unscaled seconds of the last successful network fetch
};

} // namespace engine
