/*
 * Serves configuration values from two layers, with remote values over defaults, and simulates the
 * fetch that brings the remote ones. Fetch stores its result in fetched, where it stays invisible
 * until Activate moves it into active; GetValue looks in active first and then in defaults.
 * Completion callbacks are deferred and tied to this object's life, so they never run inside the
 * call that received them and are dropped once it is destroyed.
 */
#include "engine/platform/SimulatedRemoteConfig.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/CallLaterWhileAlive.h"
#include "engine/platform/OutsideCalls.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SdkSettings.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// A string is returned without quotes, since dump would add them: "abc" stays abc, while 5 becomes
// 5 and true becomes true.
std::string TextOf(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

SimulatedRemoteConfig::~SimulatedRemoteConfig() {
    life.MarkDead();
}

void SimulatedRemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> onChecked) {
    calls.Add("CheckDependencies");
    SimulatedAnswer answer = dependencyAnswers.Next();
    if (answer.kind == SimulatedAnswer::Kind::Never) return;
    // Every outcome other than Succeed and Never is reported as Unavailable, including Cancel.
    DependencyStatus status = answer.kind == SimulatedAnswer::Kind::Succeed ? DependencyStatus::Available
                                                                            : DependencyStatus::Unavailable;
    CallLaterWhileAlive(life, answer.DelayOr(Sdk::Settings().remoteConfigSeconds),
                        [onChecked = std::move(onChecked), status] {
                            if (onChecked) onChecked(status);
                        });
}

void SimulatedRemoteConfig::SetDefaults(const nlohmann::json& values, std::function<void()> onDone) {
    calls.Add("SetDefaults", {{"keys", values.is_object() ? values.size() : 0}});
    // Replaces the whole set rather than merging. A value that is no object leaves no defaults,
    // and onDone is still called.
    defaults.clear();
    if (values.is_object())
        for (auto it = values.begin(); it != values.end(); ++it)
            defaults[it.key()] = TextOf(it.value());
    if (onDone) CallLaterWhileAlive(life, 0, std::move(onDone));
}

std::string SimulatedRemoteConfig::ReadFile(const std::filesystem::path& path, nlohmann::json& out) {
    std::error_code ec;
    // Tested first because on some platforms a folder opens as a stream and fails only when read.
    // The error_code overload keeps file system errors from throwing.
    if (std::filesystem::is_directory(path, ec)) return path.string() + " is a folder, not a file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open " + path.string() + ": " + std::strerror(errno);
    std::stringstream text;
    text << in.rdbuf();
    // Nesting is limited on the raw text, before the parser builds the document.
    if (auto tooDeep = JsonLimits::CheckText(text.str())) return path.string() + ": " + *tooDeep;
    try {
        out = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // Without the library's "[json.exception.parse_error.101] " tag.
        std::string what = e.what();
        auto tag = what.find("] ");
        return "not JSON: " + path.string() + ": " + (tag == std::string::npos ? what : what.substr(tag + 2));
    }
    // By now out holds the parsed value even when it is refused, so callers must go by the
    // returned text, not by out.
    if (!out.is_object()) return "not a JSON object: " + path.string() + " holds a JSON " + out.type_name();
    return {};
}

bool SimulatedRemoteConfig::ParseValues(std::string_view text, Values& out, std::string& error) {
    // Each value is handed on as its JSON text, which is written by recursion.
    if (auto tooDeep = JsonLimits::CheckText(text)) {
        error = "values " + *tooDeep;
        return false;
    }
    // The false argument turns exceptions off, so bad text gives a discarded value instead.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "not JSON";
        return false;
    }
    return ValuesOf(document, out, error);
}

bool SimulatedRemoteConfig::ValuesOf(const nlohmann::json& document, Values& out, std::string& error) {
    // Repeated here because scripted values arrive as a finished document, without a text check,
    // and TextOf recurses through nested values.
    if (auto tooDeep = JsonLimits::CheckValue(document)) {
        error = "values " + *tooDeep;
        return false;
    }
    if (!document.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Adds to out without clearing it: keys already there are overwritten and others stay, so a
    // caller wanting just this document passes an empty map.
    for (auto it = document.begin(); it != document.end(); ++it)
        out[it.key()] = TextOf(it.value());
    return true;
}

bool SimulatedRemoteConfig::ReadRemoteValues(Values& out, std::string& error) const {
    // Scripted values win over the file. With neither, out stays untouched and the read succeeds,
    // so activating after such a fetch empties the remote layer and leaves the defaults.
    if (scriptedValues) return ValuesOf(*scriptedValues, out, error);
    const auto& path = Sdk::Settings().remoteConfigFile;
    if (path.empty()) return true;
    // The same reader the game checks --remote-config with at start, so a fetch accepts what it accepted.
    nlohmann::json document;
    error = ReadFile(path, document);
    if (!error.empty()) return false;
    return ValuesOf(document, out, error);
}

void SimulatedRemoteConfig::Fetch(double cacheExpirationSeconds,
                                  std::function<void(const RemoteFetchResult&)> onDone) {
    calls.Add("Fetch", {{"cacheExpirationSeconds", cacheExpirationSeconds}});
    double now = Time::UnscaledElapsed();
    // With an expiration of 3600 and a last success at 100, a fetch at 200 is served from the
    // cache and one at 3700 goes out, because 3600 < 3600 is false. An expiration of 0 always goes
    // out. The cached path leaves fetched and lastFetchTime as they are.
    if (lastFetchTime && now - *lastFetchTime < cacheExpirationSeconds) {
        CallLaterWhileAlive(life, 0, [onDone = std::move(onDone)] {
            if (onDone) onDone({true, true, {}});
        });
        return;
    }
    // Recorded apart from the call log because only here is it certain that the fetch leaves the
    // cache.
    OutsideCalls::Record(calls.Sdk(), "Fetch", {{"cacheExpirationSeconds", cacheExpirationSeconds}});
    SimulatedAnswer answer = fetchAnswers.Next();
    if (answer.kind == SimulatedAnswer::Kind::Never) return;
    CallLaterWhileAlive(life, answer.DelayOr(Sdk::Settings().remoteConfigSeconds),
                        [this, answer, onDone = std::move(onDone)] {
                            RemoteFetchResult result;
                            if (answer.kind == SimulatedAnswer::Kind::Succeed) {
                                Values values;
                                std::string error;
                                // Values are read when the answer falls due, so SetRemoteValues or
                                // a file change made after the call still counts.
                                if (ReadRemoteValues(values, error)) {
                                    // Overwrites an earlier fetch that was never activated. The
                                    // cache time starts at this answer, not at the request, and a
                                    // failure leaves it alone so that it does not extend the
                                    // cache.
                                    fetched = std::move(values);
                                    lastFetchTime = Time::UnscaledElapsed();
                                    result.success = true;
                                } else {
                                    Log::Warning("Remote config values could not be read: " + error);
                                    result.error = error;
                                }
                            } else {
                                result.error =
                                    answer.error.empty() ? std::string("fetch failed") : answer.error;
                            }
                            if (onDone) onDone(result);
                        });
}

void SimulatedRemoteConfig::Activate(std::function<void(bool activated)> onDone) {
    calls.Add("Activate");
    // True only when a fetch is waiting. A second Activate without a new fetch reports false and
    // keeps the active values.
    bool activated = fetched.has_value();
    if (activated) {
        // The remote layer is replaced whole, so a key missing from the new set falls back to its
        // default. The reset is needed because moving the map out leaves the optional engaged.
        active = std::move(*fetched);
        fetched.reset();
    }
    if (onDone) CallLaterWhileAlive(life, 0, [onDone = std::move(onDone), activated] { onDone(activated); });
}

RemoteConfigValue SimulatedRemoteConfig::GetValue(const std::string& key) const {
    // A key present in active wins even if its text is empty; a key in neither map yields a
    // default-constructed value.
    if (auto it = active.find(key); it != active.end()) return {it->second, RemoteValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, RemoteValueSource::Default};
    return {};
}

bool SimulatedRemoteConfig::HasKey(const std::string& key) const {
    return active.count(key) > 0 || defaults.count(key) > 0;
}

std::vector<std::string> SimulatedRemoteConfig::Keys() const {
    // The set merges keys found in both layers and sorts them: defaults {b, a} and active {b, c}
    // give a, b, c.
    std::set<std::string> keys;
    for (auto& [k, v] : defaults)
        keys.insert(k);
    for (auto& [k, v] : active)
        keys.insert(k);
    return {keys.begin(), keys.end()};
}

std::map<std::string, RemoteConfigValue> SimulatedRemoteConfig::AllValues() const {
    std::map<std::string, RemoteConfigValue> all;
    for (auto& key : Keys())
        all[key] = GetValue(key);
    return all;
}

} // namespace engine
