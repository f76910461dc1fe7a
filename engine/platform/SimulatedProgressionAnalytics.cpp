/*
 * Records every SDK call and decides at once, without timers, whether an initialization or event
 * goes out or is dropped. Setup runs in order: AddPlatform makes an entry, UpdateGameKey and
 * UpdateSecretKey fill it by index, and Initialize needs both keys on the entry for the running
 * platform. Events are dropped until that succeeds. What goes out is logged with AddOutside,
 * everything else with Add, and drops carry their reason.
 */
#include "engine/platform/SimulatedProgressionAnalytics.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

// The switch has no default, so a compiler can warn when an enumerator is added; the final return
// covers values outside the enum.
const char* PlatformName(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    case RuntimePlatform::Editor:
        return "Editor";
    case RuntimePlatform::Linux:
        return "Linux";
    }
    return "Unknown";
}

const char* StatusName(ProgressionAnalyticsStatus status) {
    switch (status) {
    case ProgressionAnalyticsStatus::Start:
        return "Start";
    case ProgressionAnalyticsStatus::Complete:
        return "Complete";
    case ProgressionAnalyticsStatus::Fail:
        return "Fail";
    case ProgressionAnalyticsStatus::Undefined:
        break;
    }
    return "Undefined";
}

// Shown in place of a key wherever a call is recorded.
const char* const kMasked = "***";

} // namespace

// Returns the position in platforms, or -1 when the platform is absent, which is what
// IsPlatformSupported tests. AddPlatform refuses duplicates, so the first match is the only one.
int SimulatedProgressionAnalytics::PlatformIndex(RuntimePlatform platform) const {
    for (size_t i = 0; i < platforms.size(); ++i)
        if (platforms[i].platform == platform) return static_cast<int>(i);
    return -1;
}

void SimulatedProgressionAnalytics::AddPlatform(RuntimePlatform platform) {
    calls.Add("AddPlatform", {{"platform", PlatformName(platform)}});
    // Adding a listed platform again is logged but keeps its entry and keys. A new entry goes to
    // the end, so existing indices stay valid.
    if (!IsPlatformSupported(platform)) platforms.push_back({platform, {}, {}});
}

void SimulatedProgressionAnalytics::RemovePlatform(int index) {
    calls.Add("RemovePlatform", {{"index", index}});
    if (index < 0 || index >= PlatformCount()) {
        Log::Warning("Progression analytics: no platform at index " + std::to_string(index));
        return;
    }
    // Later entries move down by one: after removing index 0 of three, the former index 1 is 0.
    // Callers must look up indices again after a removal.
    platforms.erase(platforms.begin() + index);
}

void SimulatedProgressionAnalytics::UpdateGameKey(int index, const std::string& gameKey) {
    calls.Add("UpdateGameKey", {{"index", index}, {"gameKey", kMasked}});
    // The range is tested before the cast, because a negative index would turn into a huge size_t.
    // The call has been logged by then, so bad indices show up in the log too.
    if (index < 0 || index >= PlatformCount()) {
        Log::Warning("Progression analytics: no platform at index " + std::to_string(index));
        return;
    }
    // Only the digest is stored, so the key can be compared later through GameKeyMatches but not
    // read back.
    platforms[static_cast<size_t>(index)].gameKey = SecretDigest::Of(gameKey);
}

void SimulatedProgressionAnalytics::UpdateSecretKey(int index, const std::string& secretKey) {
    calls.Add("UpdateSecretKey", {{"index", index}, {"secretKey", kMasked}});
    if (index < 0 || index >= PlatformCount()) {
        Log::Warning("Progression analytics: no platform at index " + std::to_string(index));
        return;
    }
    platforms[static_cast<size_t>(index)].secretKey = SecretDigest::Of(secretKey);
}

void SimulatedProgressionAnalytics::SetInfoLogBuild(bool enabled) {
    calls.Add("SetInfoLogBuild", {{"enabled", enabled}});
    infoLogBuild = enabled;
}

void SimulatedProgressionAnalytics::SetInfoLogEditor(bool enabled) {
    calls.Add("SetInfoLogEditor", {{"enabled", enabled}});
    infoLogEditor = enabled;
}

void SimulatedProgressionAnalytics::Activate() {
    calls.Add("Activate");
    // Only IsActive reports this flag; Initialize and AddProgressionEvent do not depend on it.
    active = true;
}

void SimulatedProgressionAnalytics::Initialize() {
    // Initialization happens once. Later calls are logged as dropped and change nothing, even if
    // keys or platforms changed in between.
    if (initialized) {
        calls.Add("Initialize", {{"dropped", "already initialised"}});
        return;
    }
    // Builds for any other platform carry the Android keys, the shipped platform.
    RuntimePlatform platform = Application::Platform() == RuntimePlatform::IPhonePlayer
                                   ? RuntimePlatform::IPhonePlayer
                                   : RuntimePlatform::Android;
    int index = PlatformIndex(platform);
    // The index test must come first, as it keeps -1 from being used as a subscript. In the editor
    // with only IPhonePlayer listed, the lookup is for Android and ends here. initialized stays
    // false, so the call can be repeated once the keys are set.
    if (index < 0 || !platforms[static_cast<size_t>(index)].gameKey.IsSet() ||
        !platforms[static_cast<size_t>(index)].secretKey.IsSet()) {
        calls.Add("Initialize", {{"platform", PlatformName(platform)}, {"dropped", "no keys"}});
        Log::Warning(std::string("Progression analytics: no game key and secret key for ") +
                     PlatformName(platform) + "; not initialised");
        return;
    }
    initialized = true;
    calls.AddOutside("Initialize",
                     {{"platform", PlatformName(platform)}, {"gameKey", kMasked}, {"secretKey", kMasked}});
}

void SimulatedProgressionAnalytics::SetEnabledEventSubmission(bool enabled) {
    calls.Add("SetEnabledEventSubmission", {{"enabled", enabled}});
    // Events that arrive while this is off are dropped, not queued for later.
    submissionEnabled = enabled;
}

void SimulatedProgressionAnalytics::AddProgressionEvent(ProgressionAnalyticsStatus status,
                                                        const std::string& progression01,
                                                        const std::string& progression02,
                                                        const std::string& progression03) {
    // Built before the decision, so sent and dropped events are logged with the same fields.
    nlohmann::json args = {{"status", StatusName(status)},
                           {"progression01", progression01},
                           {"progression02", progression02},
                           {"progression03", progression03}};
    const char* dropped = nullptr;
    // The first failing test names the reason: an event with an empty progression01 before
    // Initialize is logged as "not initialised", not "invalid". Levels must be filled from the
    // left, so ("world1", "", "level2") is invalid while ("world1", "", "") is accepted.
    if (!initialized)
        dropped = "not initialised";
    else if (!submissionEnabled)
        dropped = "submission disabled";
    else if (status == ProgressionAnalyticsStatus::Undefined || progression01.empty() ||
             (progression02.empty() && !progression03.empty()))
        dropped = "invalid";
    if (dropped) {
        args["dropped"] = dropped;
        calls.Add("AddProgressionEvent", std::move(args));
        // Invalid events are logged even with the info log off, unlike the other two reasons. The
        // string_view makes this a comparison of text rather than of pointers.
        if (InfoLog() || std::string_view(dropped) == "invalid")
            Log::Debug(std::string("Progression analytics: progression event dropped (") + dropped + ")");
        return;
    }
    if (InfoLog()) {
        std::string text = std::string("Progression analytics: progression event ") + StatusName(status) +
                           ":" + progression01;
        // Empty levels are left out, giving for example "Start:world1:stage2".
        if (!progression02.empty()) text += ":" + progression02;
        if (!progression03.empty()) text += ":" + progression03;
        Log::Debug(text);
    }
    calls.AddOutside("AddProgressionEvent", std::move(args));
}

// The order matches the indices that RemovePlatform and the key updates take.
std::vector<RuntimePlatform> SimulatedProgressionAnalytics::Platforms() const {
    std::vector<RuntimePlatform> out;
    for (auto& p : platforms)
        out.push_back(p.platform);
    return out;
}

bool SimulatedProgressionAnalytics::GameKeyMatches(RuntimePlatform platform, std::string_view gameKey) const {
    int index = PlatformIndex(platform);
    return index >= 0 && platforms[static_cast<size_t>(index)].gameKey.Matches(gameKey);
}

bool SimulatedProgressionAnalytics::SecretKeyMatches(RuntimePlatform platform,
                                                     std::string_view secretKey) const {
    int index = PlatformIndex(platform);
    return index >= 0 && platforms[static_cast<size_t>(index)].secretKey.Matches(secretKey);
}

bool SimulatedProgressionAnalytics::InfoLog() const {
    // Chosen on each call, so a switch changed at run time applies from the next event.
    return Application::IsEditor() ? infoLogEditor : infoLogBuild;
}

} // namespace engine
