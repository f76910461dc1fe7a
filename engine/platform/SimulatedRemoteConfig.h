#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/platform/IRemoteConfigService.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/platform/SimulatedAnswer.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The remote configuration service as it behaves here: the dependency check and fetches answer after
// SdkSettings::remoteConfigSeconds; a fetch reads the JSON object of SdkSettings::remoteConfigFile when it
// answers (no file set: no values, still a success; a file that cannot be read, is no JSON object or nests
// deeper than JsonLimits::MaxDepth: a failure, logged).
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

    // Reads a remote-values file: empty when `out` holds its JSON object, else why not (a parse error
    // names its line and column). The game checks --remote-config with it before the first frame.
    static std::string ReadFile(const std::filesystem::path& path, nlohmann::json& out);

    using Values = std::map<std::string, std::string>;
    // The values of a remote configuration document (the --remote-config file): a JSON object whose
    // members each become their text, a string as itself and anything else as its JSON. False with the
    // reason when the text is no JSON object or nests deeper than JsonLimits::MaxDepth.
    static bool ParseValues(std::string_view text, Values& out, std::string& error);

private:
    static bool ValuesOf(const nlohmann::json& document, Values& out, std::string& error);
    bool ReadRemoteValues(Values& out, std::string& error) const;

    LifeOwner life;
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
