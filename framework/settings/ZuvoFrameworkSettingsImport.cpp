// The keys-sheet import and the validation report of ZuvoFrameworkSettings (editor actions).
#include <functional>

#include "engine/core/Log.h"
#include "framework/settings/SettingsValidator.h"
#include "framework/settings/ZuvoCsvParser.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

namespace {

using Rows = std::vector<GameKeysData>;
using engine::RuntimePlatform;
namespace keys = game_keys;

// The match is case-sensitive, and an empty `part` is found in every text.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The first row of the tag whose Data contains `data` (any Data when empty), on `platform` when given.
// No match gives an empty value.
std::string First(const Rows& rows, const std::string& tag, const std::string& data,
                  std::optional<RuntimePlatform> platform) {
    // Sheet order decides: the topmost match wins even when its Value is empty, and later
    // duplicates are ignored. The tag only has to occur somewhere in Type, so a tag that is part
    // of another tag would also pick up that tag's rows.
    for (const auto& row : rows)
        if (Contains(row.Type, tag) && (!platform || row.Platform == *platform) &&
            (data.empty() || Contains(row.Data, data)))
            return row.Value;
    return {};
}

// The two halves are looked up independently, so a sheet with only an Android row gives an empty
// iOS half rather than a copy of the Android value. The constructor takes iOS first.
ZuvoPlatformSpecificString PerPlatform(const Rows& rows, const std::string& tag,
                                       const std::string& data = {}) {
    return ZuvoPlatformSpecificString(First(rows, tag, data, RuntimePlatform::IPhonePlayer),
                                      First(rows, tag, data, RuntimePlatform::Android));
}

// For keys held as one plain text: the topmost matching row counts, whichever platform it names.
std::string EitherPlatform(const Rows& rows, const std::string& tag, const std::string& data = {}) {
    return First(rows, tag, data, std::nullopt);
}

// The ad formats share one tag and are told apart by a word in Data, so "Rewarded Video" would
// fill the rewarded unit. A format without a row ends up blank.
AdUnitDetails Units(const Rows& rows, const std::string& tag) {
    AdUnitDetails units;
    units.BannerAdUnit = PerPlatform(rows, tag, "Banner");
    units.InterstitialAdUnit = PerPlatform(rows, tag, "Interstitial");
    units.RewardedVideoAdUnit = PerPlatform(rows, tag, "Rewarded");
    return units;
}

// The attribution event ids whose Data starts with the prefix, one per Data text in order of first
// appearance.
std::vector<ZuvoPlatformSpecificString> EventIds(const Rows& rows, const std::string& prefix) {
    // These three lists run in parallel: index `at` means the same Data text in each. `found` is
    // kept apart from `ids` because a row with an empty Value also takes its half, which the
    // stored text alone could not show.
    std::vector<std::string> order;
    std::vector<ZuvoPlatformSpecificString> ids;
    std::vector<std::pair<bool, bool>> found; // iOS, Android half taken
    for (const auto& row : rows) {
        // Searching backwards from position 0 can only match at the very start, so this is a
        // starts-with test.
        if (!Contains(row.Type, keys::Attribution) || row.Data.rfind(prefix, 0) != 0) continue;
        std::size_t at = 0;
        // Ending at order.size() means the Data text is new, and an entry is then added to all
        // three lists.
        while (at < order.size() && order[at] != row.Data)
            ++at;
        if (at == order.size()) {
            order.push_back(row.Data);
            ids.emplace_back();
            found.emplace_back(false, false);
        }
        // Any platform other than Android counts towards the iOS half here.
        const bool android = row.Platform == RuntimePlatform::Android;
        bool& taken = android ? found[at].second : found[at].first;
        // The first row wins per half: for one Data text, the rows iOS "a", Android "b", iOS "c"
        // give a single entry with "a" and "b".
        if (taken) continue;
        taken = true;
        (android ? ids[at].android : ids[at].iOS) = row.Value;
    }
    return ids;
}

// Rebuilds a reach list from the sheet; indices are kept by position, new entries beyond the old list get 0.
template <class Event>
std::vector<Event> ParseEvents(const Rows& rows, const std::string& prefix, const std::vector<Event>& old,
                               const std::function<Event(ZuvoPlatformSpecificString)>& make,
                               const std::function<void(Event&, const Event&)>& copyIndex) {
    std::vector<Event> events;
    for (auto& id : EventIds(rows, prefix))
        events.push_back(make(std::move(id)));
    // The sheet carries no indices, so they come from the old list by position, not by event id.
    // Old indices 5 and 10 with three imported events give 5, 10 and 0; with one imported event
    // only 5 remains. Reordering the sheet's events therefore pairs them with different indices.
    for (std::size_t i = 0; i < old.size() && i < events.size(); ++i)
        copyIndex(events[i], old[i]);
    return events;
}

} // namespace

const std::vector<ZuvoFrameworkSettings::ParserMethod>& ZuvoFrameworkSettings::ParserMethods() {
    // Built once, on the first call. ParseFromCsv runs the methods in this order, so a new parser
    // takes effect only once it is listed here.
    static const std::vector<ParserMethod> methods{&ZuvoFrameworkSettings::ParseMediationKeys,
                                                   &ZuvoFrameworkSettings::ParseAnalytics,
                                                   &ZuvoFrameworkSettings::ParseMobileAdsKeys};
    return methods;
}

void ZuvoFrameworkSettings::ParseFromCsv() {
    // A missing sheet would otherwise blank every imported key.
    if (!csvFile) {
        engine::Log::Error("CSV File is null.");
        return;
    }
    // The sheet is parsed once, and every parser method searches the same rows for its own tags.
    const Rows rows = ZuvoCsvParser().Parse(csvFile.Get());
    for (ParserMethod method : ParserMethods())
        (this->*method)(rows);
}

// Each assignment replaces the current value, so a key without a row becomes empty instead of
// keeping its old value. ThetaNetworkAppId and IotaNetworkAppId are not assigned and stay as they
// are.
void ZuvoFrameworkSettings::ParseMediationKeys(const Rows& rows) {
    AdUnitDetails = Units(rows, keys::MediationLive);
    TestAdUnitDetails = Units(rows, keys::MediationTest);
    // These four networks are looked up without a Data text, so the first row of the tag on each
    // platform is taken, whatever its Data says.
    AlphaNetworkAppId = PerPlatform(rows, keys::AlphaNetwork);
    BetaNetworkAppId = PerPlatform(rows, keys::BetaNetwork);
    EpsilonNetworkAppId = PerPlatform(rows, keys::EpsilonNetwork);
    ZetaNetworkAppId = PerPlatform(rows, keys::ZetaNetwork);
    DeltaNetworkSdkKey = EitherPlatform(rows, keys::DeltaNetwork);
    // Several keys share this tag, so the Data text has to tell them apart; the id differs per
    // platform while the app key is one text for both.
    GammaNetworkAppId = PerPlatform(rows, keys::GammaNetwork, "App ID");
    GammaNetworkAppKey = EitherPlatform(rows, keys::GammaNetwork, "App Key");
    EtaNetworkAppId = PerPlatform(rows, keys::EtaNetwork, "App ID");
    EtaNetworkAppSignature = PerPlatform(rows, keys::EtaNetwork, "App Signature");
    PrebidKeys.AppId = PerPlatform(rows, keys::Prebid, "App ID");
    PrebidKeys.BannerId = PerPlatform(rows, keys::Prebid, "Banner");
    PrebidKeys.InterstitialId = PerPlatform(rows, keys::Prebid, "Interstitial");
    KappaNetworkDistributionId = PerPlatform(rows, keys::KappaNetwork, "Distribution ID");
    KappaNetworkUserId = PerPlatform(rows, keys::KappaNetwork, "User ID");
    LambdaNetworkAccountId = EitherPlatform(rows, keys::LambdaNetwork, "Account ID");
}

void ZuvoFrameworkSettings::ParseAnalytics(const Rows& rows) {
    AnalyticsSdkKeys.GameKey = PerPlatform(rows, keys::ProgressionAnalytics, "Game Key");
    AnalyticsSdkKeys.SecretKey = PerPlatform(rows, keys::ProgressionAnalytics, "Secret Key");
    // The current list is passed in by reference and replaced only after ParseEvents returns, so
    // its indices can still be read while the new list is built.
    AttributionKeys.ReachLevelEvents = ParseEvents<ReachLevelEvent>(
        rows, "zuvoevent_", AttributionKeys.ReachLevelEvents,
        [](ZuvoPlatformSpecificString id) {
            return ReachLevelEvent{0, std::move(id)};
        },
        [](ReachLevelEvent& to, const ReachLevelEvent& from) { to.levelIndex = from.levelIndex; });
    // Same scheme as the level events, but the day index goes through accessors because
    // ReachDayEvent keeps its fields private.
    AttributionKeys.ReachDayEvents = ParseEvents<ReachDayEvent>(
        rows, "appopen_", AttributionKeys.ReachDayEvents,
        [](ZuvoPlatformSpecificString id) { return ReachDayEvent(0, std::move(id)); },
        [](ReachDayEvent& to, const ReachDayEvent& from) { to.SetDayIndex(from.DayIndex()); });
}

void ZuvoFrameworkSettings::ParseMobileAdsKeys(const Rows& rows) {
    MobileAdsApplicationIdentifier = PerPlatform(rows, keys::MobileAds);
}

bool ZuvoFrameworkSettings::Validate() const {
    const ValidationResult result = SettingsValidator::Validate(this);
    // The report is built before the outcome is looked at, so a passing check is logged too, at
    // debug level instead of error level.
    const std::string report = SettingsValidator::Report(Name(), result);
    if (result.IsValid())
        engine::Log::Debug(report);
    else
        engine::Log::Error(report);
    return result.IsValid();
}

} // namespace framework
