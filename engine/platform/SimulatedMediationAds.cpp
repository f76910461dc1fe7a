/*
 * Plays an ad-mediation SDK without real ads: requests are logged and their outcomes arrive later
 * as events raised from delayed calls. A load goes from StartLoad to FinishLoad, which updates the
 * Unit kept per format and ad unit. A full-screen show goes from StartShow through ScheduleStep
 * and DeliverStep, one notice after another, with the current show held in showing. Loads can
 * succeed only after Initialize has been answered with success. Each impression is raised twice,
 * on the calling thread and then on a worker thread.
 */
#include "engine/platform/SimulatedMediationAds.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/Secrets.h"
#include "engine/platform/CallLaterWhileAlive.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SdkSettings.h"

namespace engine {

namespace {

const char* FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "BANNER";
    case AdFormat::Interstitial:
        return "INTER";
    case AdFormat::Rewarded:
        return "REWARDED";
    }
    return "";
}

// Fixed amounts, reported as USD by PayImpression, so a test can work out totals: two banners and
// one interstitial give 2 * 0.0004 + 0.012 = 0.0128.
double RevenueOf(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return 0.0004;
    case AdFormat::Interstitial:
        return 0.012;
    case AdFormat::Rewarded:
        return 0.025;
    }
    return 0.0;
}

const char* PositionName(BannerPosition position) {
    switch (position) {
    case BannerPosition::TopCenter:
        return "TopCenter";
    case BannerPosition::Centered:
        return "Centered";
    case BannerPosition::BottomCenter:
        return "BottomCenter";
    }
    return "";
}

// An answer scripted without a text still gives the listener a message; the code is passed on
// unchanged.
AdError ErrorOf(const SimulatedAnswer& answer) {
    return {answer.errorCode, answer.error.empty() ? std::string("simulated failure") : answer.error};
}

const AdError notInitialized{-1, "SDK not initialized"};
const AdError notReady{-24, "No ad ready to show"};
const AdError displayFailed{-23, "Simulated display failure"};

} // namespace

// The SDK's own background thread: runs queued jobs in order.
struct SimulatedMediationAds::Worker {
    // Guards jobs, busy and stop. It is released while a job runs, so a job may itself call Post.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    // True from taking a job off the queue until it has returned. Without it Flush could find the
    // queue empty while the last job is still running.
    bool busy = false;
    bool stop = false;
    // Declared last because the thread starts in the constructor and uses the members above at
    // once; they have to be built before it.
    std::thread thread;

    Worker() : thread([this] { Run(); }) {}

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            // Set under the lock, so the thread cannot miss it between testing its condition and
            // going to sleep.
            stop = true;
            jobs.clear(); // undelivered notices die with the SDK
        }
        wake.notify_all();
        thread.join();
    }

    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }

    // Blocks until the queue is empty and no job is running. It must not be called from a job:
    // busy stays true until that job returns, so the wait would not end.
    void Flush() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return jobs.empty() && !busy; });
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            // The condition is tested before sleeping, so a job posted before the thread first
            // gets here is not missed, and a spurious wake-up goes back to waiting.
            wake.wait(lock, [this] { return stop || !jobs.empty(); });
            if (stop) return;
            auto job = std::move(jobs.front());
            jobs.pop_front();
            busy = true;
            // Jobs run unlocked; otherwise Post would block for as long as a listener takes.
            lock.unlock();
            job();
            lock.lock();
            busy = false;
            if (jobs.empty()) idle.notify_all();
        }
    }
};

SimulatedMediationAds::SimulatedMediationAds() = default;

// Both are ended by hand before the members are destroyed, because jobs and delayed calls hold
// this and use the units, notices and events.
SimulatedMediationAds::~SimulatedMediationAds() {
    life.MarkDead();
    worker.reset(); // joins: no background notice runs once the SDK is gone
}

// Callers add the notice just before raising its event, so a listener that reads NoticeNames
// already finds it there.
void SimulatedMediationAds::Note(const char* name, const std::string& adUnit) {
    notices.push_back({name, adUnit});
}

std::vector<std::string> SimulatedMediationAds::NoticeNames() const {
    std::vector<std::string> names;
    names.reserve(notices.size());
    for (auto& n : notices)
        names.push_back(n.name);
    return names;
}

// Looks up without adding an entry, so asking about an unknown ad unit answers "not ready" or "not
// visible" and leaves units unchanged.
const SimulatedMediationAds::Unit* SimulatedMediationAds::FindUnit(AdFormat format,
                                                                   const std::string& adUnit) const {
    auto it = units.find({format, adUnit});
    return it == units.end() ? nullptr : &it->second;
}

// --- Start ---

MediationConfiguration SimulatedMediationAds::CreateConfiguration() const {
    MediationConfiguration configuration;
    configuration.sdkKey = Sdk::Settings().adsSdkKey;
    // Registered before the configuration is handed out, so the key is known to Secrets by the
    // time a caller holds it.
    Secrets::AddValue(configuration.sdkKey);
    return configuration;
}

void SimulatedMediationAds::Initialize(const MediationConfiguration& configuration) {
    nlohmann::json networks = nlohmann::json::array();
    for (auto& n : configuration.mediatedNetworks)
        networks.push_back(n.name);
    // The key itself never enters a record: only whether one was given.
    Secrets::AddValue(configuration.sdkKey);
    calls.AddOutside("Initialize", {{"sdkKey", configuration.sdkKey.empty() ? "" : "***"},
                                    {"userId", configuration.userId},
                                    {"adUnitId", configuration.adUnitId},
                                    {"mediatedNetworks", networks}});
    // A repeated call is logged but uses up no scripted answer. After a Never answer initializing
    // stays true, so later calls end here too; after a failed answer it is false again and another
    // try can be made.
    if (initializing || initialized) return;
    initializing = true;

    SimulatedAnswer answer = initAnswers.Next();
    if (answer.kind == SimulatedAnswer::Kind::Never) return;
    CallLaterWhileAlive(life, answer.DelayOr(Sdk::Settings().adsInitSeconds),
                        [this, answer, adUnit = configuration.adUnitId] {
                            initializing = false;
                            MediationSdkConfiguration reported;
                            if (answer.kind == SimulatedAnswer::Kind::Succeed) {
                                initialized = true;
                                reported.isSuccessfullyInitialized = true;
                                reported.consentDialogState = Sdk::Settings().adsAskForConsent
                                                                  ? ConsentDialogState::Applies
                                                                  : ConsentDialogState::DoesNotApply;
                                reported.countryCode = "US";
                            }
                            // Stored before the event is raised, so a listener that asks for the
                            // consent state or starts loading sees the finished result. After a
                            // failure the stored value is a default one and initialized stays
                            // false.
                            sdkConfiguration = reported;
                            Note("SdkInitialized", adUnit);
                            OnSdkInitializedEvent(adUnit, reported);
                        });
}

void SimulatedMediationAds::LoadBannerPlugins(const std::vector<std::string>& adUnits) {
    calls.Add("LoadBannerPlugins", {{"adUnits", adUnits}});
}

void SimulatedMediationAds::LoadInterstitialPlugins(const std::vector<std::string>& adUnits) {
    calls.Add("LoadInterstitialPlugins", {{"adUnits", adUnits}});
}

void SimulatedMediationAds::LoadRewardedPlugins(const std::vector<std::string>& adUnits) {
    calls.Add("LoadRewardedPlugins", {{"adUnits", adUnits}});
}

// --- Consent ---

ConsentDialogState SimulatedMediationAds::GetConsentDialogState() const {
    // Nothing is known about consent until initialization has succeeded.
    return initialized ? sdkConfiguration.consentDialogState : ConsentDialogState::Unknown;
}

// Either decision counts: once consent has been granted or revoked the dialog is no longer called
// for, even where it applies.
bool SimulatedMediationAds::ShouldShowConsentDialog() const {
    return GetConsentDialogState() == ConsentDialogState::Applies && !consentDecided;
}

GdprApplicability SimulatedMediationAds::GdprApplies() const {
    switch (GetConsentDialogState()) {
    case ConsentDialogState::Applies:
        return GdprApplicability::Yes;
    case ConsentDialogState::DoesNotApply:
        return GdprApplicability::No;
    case ConsentDialogState::Unknown:
        break;
    }
    return GdprApplicability::NotDetermined;
}

void SimulatedMediationAds::GrantConsent() {
    calls.Add("GrantConsent");
    hasUserConsent = true;
    consentDecided = true;
}

void SimulatedMediationAds::RevokeConsent() {
    calls.Add("RevokeConsent");
    hasUserConsent = false;
    consentDecided = true;
}

void SimulatedMediationAds::SetIsAgeRestrictedUser(bool restricted) {
    calls.Add("SetIsAgeRestrictedUser", {{"restricted", restricted}});
    ageRestricted = restricted;
}

void SimulatedMediationAds::SetDoNotSell(bool value) {
    calls.Add("SetDoNotSell", {{"doNotSell", value}});
    doNotSell = value;
}

// --- Loading ---

void SimulatedMediationAds::StartLoad(AdFormat format, const std::string& adUnit) {
    // A unit has at most one load under way. Starting another cancels the timer of the earlier
    // one, so only the newer load reports a result. A timer value of 0 means that none is set.
    Unit& unit = UnitOf(format, adUnit);
    Timers::Cancel(unit.loadTimer);
    unit.loadTimer = 0;
    unit.loading = true;
    double usual = Sdk::Settings().adsLoadSeconds;
    // An SDK that is not ready fails every load; the scripted answers wait for loads it can make.
    SimulatedAnswer answer = initialized
                                 ? loadAnswers[Index(format)].Next()
                                 : SimulatedAnswer::Fail(notInitialized.message, usual, notInitialized.code);
    // The unit stays in loading, so further interstitial or rewarded requests for it return early.
    // A banner can still be loaded again through RequestBanner or RefreshBanner, which do not test
    // loading.
    if (answer.kind == SimulatedAnswer::Kind::Never) return;
    unit.loadTimer = CallLaterWhileAlive(
        life, answer.DelayOr(usual), [this, format, adUnit, answer] { FinishLoad(format, adUnit, answer); });
}

void SimulatedMediationAds::FinishLoad(AdFormat format, const std::string& adUnit,
                                       const SimulatedAnswer& answer) {
    Unit& unit = UnitOf(format, adUnit);
    // Cleared before any event, so a listener can ask for the next load from inside its handler.
    unit.loading = false;
    unit.loadTimer = 0;
    bool loaded = answer.kind == SimulatedAnswer::Kind::Succeed;
    if (format == AdFormat::Banner) {
        // Before the notice: a listener may request, destroy or stop the banner while it is raised.
        ScheduleRefresh(adUnit);
        // Copied before the event, because the listener may hide or destroy the banner. Whether
        // the impression is paid depends on the state when the load finished.
        bool visible = unit.visible;
        if (loaded) {
            Note("BannerLoaded", adUnit);
            OnBannerLoadedEvent(adUnit, Sdk::Settings().bannerHeight);
            // A hidden banner still loads and refreshes, but earns nothing.
            if (visible) PayImpression(format, adUnit, "");
        } else {
            Note("BannerFailed", adUnit);
            OnBannerFailedEvent(adUnit, ErrorOf(answer));
        }
        return;
    }
    // An ad that was ready stays so while a new load runs; the new result then replaces it, so a
    // failed load leaves the unit not ready.
    unit.ready = loaded;
    if (format == AdFormat::Interstitial) {
        if (loaded) {
            Note("InterstitialLoaded", adUnit);
            OnInterstitialLoadedEvent(adUnit);
        } else {
            Note("InterstitialFailed", adUnit);
            OnInterstitialFailedEvent(adUnit, ErrorOf(answer));
        }
    } else {
        if (loaded) {
            Note("RewardedVideoLoaded", adUnit);
            OnRewardedVideoLoadedEvent(adUnit);
        } else {
            Note("RewardedVideoFailed", adUnit);
            OnRewardedVideoFailedEvent(adUnit, ErrorOf(answer));
        }
    }
}

// --- Banners ---

void SimulatedMediationAds::ScheduleRefresh(const std::string& adUnit) {
    // Restarts the wait from the latest load result, whether it loaded or failed. With a refresh
    // period of 30 and a load time of 1, a load started at 0 ends at 1 and the next begins at
    // about 31.
    Unit& unit = UnitOf(AdFormat::Banner, adUnit);
    Timers::Cancel(unit.refreshTimer);
    unit.refreshTimer = 0;
    if (!unit.created || !unit.autoRefresh) return;
    unit.refreshTimer = CallLaterWhileAlive(life, Sdk::Settings().bannerRefreshSeconds, [this, adUnit] {
        // Looked up and tested afresh when the timer fires, since the banner's state may have
        // changed during the wait.
        Unit& u = UnitOf(AdFormat::Banner, adUnit);
        u.refreshTimer = 0;
        if (!u.created || !u.autoRefresh || u.loading) return;
        // Logged under its own name, which tells automatic loads from those asked for through
        // RefreshBanner.
        calls.AddOutside("AutoRefreshBanner", {{"adUnit", adUnit}});
        StartLoad(AdFormat::Banner, adUnit);
    });
}

void SimulatedMediationAds::RequestBanner(const std::string& adUnit, BannerPosition position,
                                          BannerSize maxSize, const std::string& keywords,
                                          const std::string& userDataKeywords) {
    calls.AddOutside("RequestBanner", {{"adUnit", adUnit},
                                       {"position", PositionName(position)},
                                       {"maxWidth", maxSize.width},
                                       {"maxHeight", maxSize.height},
                                       {"keywords", keywords},
                                       {"userDataKeywords", userDataKeywords}});
    Unit& unit = UnitOf(AdFormat::Banner, adUnit);
    // The old refresh would cut into the new load; FinishLoad sets the next one when the load is
    // done.
    Timers::Cancel(unit.refreshTimer);
    unit.refreshTimer = 0;
    // A new request makes the banner visible and refreshing again, even after HideBanner or
    // StopBannerAutoRefresh. Position, size and keywords are only logged.
    unit.created = true;
    unit.visible = true;
    unit.autoRefresh = true;
    StartLoad(AdFormat::Banner, adUnit);
}

void SimulatedMediationAds::DestroyBanner(const std::string& adUnit) {
    calls.Add("DestroyBanner", {{"adUnit", adUnit}});
    Unit& unit = UnitOf(AdFormat::Banner, adUnit);
    // Both timers are cancelled while their ids are still known; the reset below forgets them.
    // Afterwards the unit counts as not created, so RefreshBanner and ShowBanner have no effect
    // until the next RequestBanner.
    Timers::Cancel(unit.loadTimer);
    Timers::Cancel(unit.refreshTimer);
    unit = Unit{};
}

void SimulatedMediationAds::RefreshBanner(const std::string& adUnit, const std::string& keywords,
                                          const std::string& userDataKeywords) {
    calls.AddOutside("RefreshBanner",
                     {{"adUnit", adUnit}, {"keywords", keywords}, {"userDataKeywords", userDataKeywords}});
    Unit& unit = UnitOf(AdFormat::Banner, adUnit);
    // The call is in the log either way, but a banner that was not requested, or was destroyed,
    // has nothing to refresh.
    if (!unit.created) return;
    Timers::Cancel(unit.refreshTimer);
    unit.refreshTimer = 0;
    StartLoad(AdFormat::Banner, adUnit);
}

void SimulatedMediationAds::StartBannerAutoRefresh(const std::string& adUnit) {
    calls.Add("StartBannerAutoRefresh", {{"adUnit", adUnit}});
    Unit& unit = UnitOf(AdFormat::Banner, adUnit);
    unit.autoRefresh = true;
    // Sets a timer only if nothing else will lead to one: a load under way schedules the refresh
    // in FinishLoad, and a timer already running keeps its time instead of starting over.
    if (unit.created && !unit.loading && unit.refreshTimer == 0) ScheduleRefresh(adUnit);
}

void SimulatedMediationAds::StopBannerAutoRefresh(const std::string& adUnit) {
    calls.Add("StopBannerAutoRefresh", {{"adUnit", adUnit}});
    Unit& unit = UnitOf(AdFormat::Banner, adUnit);
    // A load under way is left to finish and report; ScheduleRefresh then sees the flag and sets
    // no timer.
    unit.autoRefresh = false;
    Timers::Cancel(unit.refreshTimer);
    unit.refreshTimer = 0;
}

void SimulatedMediationAds::ShowBanner(const std::string& adUnit) {
    calls.Add("ShowBanner", {{"adUnit", adUnit}});
    Unit& unit = UnitOf(AdFormat::Banner, adUnit);
    // A banner that does not exist cannot be made visible. Showing pays no impression by itself;
    // that happens when a load finishes while the banner is visible.
    unit.visible = unit.created;
}

void SimulatedMediationAds::HideBanner(const std::string& adUnit) {
    calls.Add("HideBanner", {{"adUnit", adUnit}});
    UnitOf(AdFormat::Banner, adUnit).visible = false;
}

bool SimulatedMediationAds::IsBannerVisible(const std::string& adUnit) const {
    const Unit* unit = FindUnit(AdFormat::Banner, adUnit);
    return unit && unit->created && unit->visible;
}

void SimulatedMediationAds::ClickBanner(const std::string& adUnit) {
    // The click is raised whatever state the banner is in, from a delayed call and not from inside
    // this one.
    CallLaterWhileAlive(life, 0, [this, adUnit] {
        Note("BannerClicked", adUnit);
        OnBannerClickedEvent(adUnit);
    });
}

// --- Interstitials and rewarded videos ---

void SimulatedMediationAds::RequestInterstitial(const std::string& adUnit, const std::string& keywords,
                                                const std::string& userDataKeywords) {
    calls.AddOutside("RequestInterstitial",
                     {{"adUnit", adUnit}, {"keywords", keywords}, {"userDataKeywords", userDataKeywords}});
    // A request made during a load is logged but joins that load: one scripted answer is used and
    // one result event is raised. Banners differ, as a new request restarts their load.
    if (UnitOf(AdFormat::Interstitial, adUnit).loading) return;
    StartLoad(AdFormat::Interstitial, adUnit);
}

bool SimulatedMediationAds::IsInterstitialReady(const std::string& adUnit) const {
    const Unit* unit = FindUnit(AdFormat::Interstitial, adUnit);
    return unit && unit->ready;
}

void SimulatedMediationAds::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
    calls.AddOutside("ShowInterstitial", {{"adUnit", adUnit}, {"placement", placement}});
    StartShow(AdFormat::Interstitial, adUnit, placement);
}

void SimulatedMediationAds::RequestRewardedVideo(const std::string& adUnit,
                                                 const RewardedVideoOptions& options) {
    calls.AddOutside("RequestRewardedVideo", {{"adUnit", adUnit},
                                              {"mediationSettings", options.mediationSettings},
                                              {"keywords", options.keywords},
                                              {"userDataKeywords", options.userDataKeywords},
                                              {"latitude", options.latitude},
                                              {"longitude", options.longitude},
                                              {"customerId", options.customerId}});
    if (UnitOf(AdFormat::Rewarded, adUnit).loading) return;
    StartLoad(AdFormat::Rewarded, adUnit);
}

bool SimulatedMediationAds::IsRewardedVideoReady(const std::string& adUnit) const {
    const Unit* unit = FindUnit(AdFormat::Rewarded, adUnit);
    return unit && unit->ready;
}

void SimulatedMediationAds::ShowRewardedVideo(const std::string& adUnit, const std::string& customData) {
    calls.AddOutside("ShowRewardedVideo", {{"adUnit", adUnit}, {"customData", customData}});
    // Rewarded shows have no placement, so their impressions carry an empty one; customData goes
    // only into the log.
    StartShow(AdFormat::Rewarded, adUnit, "");
}

// Scripts queue up per format, one for each show that really starts. A show refused by StartShow
// leaves its script for the next one.
void SimulatedMediationAds::ScriptShow(AdFormat format, std::vector<ScriptedNotice> steps) {
    showScripts[Index(format)].push_back(std::move(steps));
}

void SimulatedMediationAds::StartShow(AdFormat format, const std::string& adUnit,
                                      const std::string& placement) {
    Unit& unit = UnitOf(format, adUnit);
    // One full-screen ad at a time, across both formats. A refusal does not touch ready, so an ad
    // turned away because another was showing can still be shown later.
    if (!unit.ready || showing) {
        CallLaterWhileAlive(life, 0, [this, format, adUnit] {
            if (format == AdFormat::Interstitial) {
                Note("InterstitialFailedToDisplay", adUnit);
                OnInterstitialFailedToDisplayEvent(adUnit, notReady);
            } else {
                Note("RewardedVideoFailedToPlay", adUnit);
                OnRewardedVideoFailedToPlayEvent(adUnit, notReady);
            }
        });
        return;
    }
    // Showing uses the ad up; the unit needs a new load before it can be shown again.
    unit.ready = false;
    // Shared, because both showing and the pending delayed step refer to the run, and showing may
    // let go of it while steps remain.
    auto run = std::make_shared<ShowRun>();
    run->format = format;
    run->adUnit = adUnit;
    run->placement = placement;
    auto& scripts = showScripts[Index(format)];
    if (!scripts.empty()) {
        run->steps = std::move(scripts.front());
        scripts.erase(scripts.begin());
    } else if (format == AdFormat::Interstitial) {
        run->steps = {{AdNotice::Displayed, 0.0},
                      {AdNotice::Hidden, Sdk::Settings().interstitialShowSeconds}};
    } else {
        // Each delay counts from the step before. With rewardedShowSeconds at 5, the reward comes
        // about 5 seconds after Displayed, and Hidden follows it in a delayed call of its own.
        run->steps = {{AdNotice::Displayed, 0.0},
                      {AdNotice::Reward, Sdk::Settings().rewardedShowSeconds},
                      {AdNotice::Hidden, 0.0}};
    }
    showing = run;
    ScheduleStep(run);
}

void SimulatedMediationAds::ScheduleStep(std::shared_ptr<ShowRun> run) {
    // Reached after the last step, or at once for an empty script, which then shows nothing and
    // raises no event.
    if (run->next >= run->steps.size()) {
        if (showing == run) showing = nullptr; // a script without an end leaves no overlay behind
        return;
    }
    // The step is copied and next moves on before the wait. Only one step is pending at a time, as
    // the following one is scheduled after this one has been delivered.
    ScriptedNotice step = run->steps[run->next++];
    CallLaterWhileAlive(life, step.delay, [this, run, step] {
        DeliverStep(run, step);
        ScheduleStep(run);
    });
}

void SimulatedMediationAds::DeliverStep(const std::shared_ptr<ShowRun>& run, const ScriptedNotice& step) {
    const std::string& unit = run->adUnit;
    bool interstitial = run->format == AdFormat::Interstitial;
    switch (step.notice) {
    case AdNotice::Displayed:
        if (interstitial) {
            Note("InterstitialShown", unit);
            OnInterstitialShownEvent(unit);
        } else {
            Note("RewardedVideoShown", unit);
            OnRewardedVideoShownEvent(unit);
        }
        // The impression is paid on display, after the shown event. A script without a Displayed
        // step therefore earns nothing.
        PayImpression(run->format, unit, run->placement);
        break;
    case AdNotice::Clicked:
        if (interstitial) {
            Note("InterstitialClicked", unit);
            OnInterstitialClickedEvent(unit);
        } else {
            Note("RewardedVideoClicked", unit);
            OnRewardedVideoClickedEvent(unit);
        }
        break;
    case AdNotice::Reward:
        // Interstitials give no reward, so this step passes silently for them; only its delay
        // counts.
        if (!interstitial) {
            Note("RewardedVideoReceivedReward", unit);
            OnRewardedVideoReceivedRewardEvent(unit, AdReward{"reward", 1.0f});
        }
        break;
    case AdNotice::Hidden:
        // Released before the event, so a listener can show the next ad from inside its handler.
        // The comparison matters when a script has further steps after Hidden: by then showing may
        // belong to another run, which must not be cleared.
        if (showing == run) showing = nullptr;
        if (interstitial) {
            Note("InterstitialDismissed", unit);
            OnInterstitialDismissedEvent(unit);
        } else {
            Note("RewardedVideoClosed", unit);
            OnRewardedVideoClosedEvent(unit);
        }
        break;
    case AdNotice::DisplayFailed:
        // Released first, as for Hidden, so that a listener can turn to another ad at once. The ad
        // stays used up, and any steps left in the script are still delivered.
        if (showing == run) showing = nullptr;
        if (interstitial) {
            Note("InterstitialFailedToDisplay", unit);
            OnInterstitialFailedToDisplayEvent(unit, displayFailed);
        } else {
            Note("RewardedVideoFailedToPlay", unit);
            OnRewardedVideoFailedToPlayEvent(unit, displayFailed);
        }
        break;
    case AdNotice::LeftApplication:
        if (!interstitial) {
            Note("RewardedVideoLeavingApplication", unit);
            OnRewardedVideoLeavingApplicationEvent(unit);
        }
        break;
    }
}

void SimulatedMediationAds::ExpireAd(AdFormat format, const std::string& adUnit) {
    // Takes effect at once, while the notice comes later: in between, the ad is already reported
    // as not ready. A banner unit gets no notice.
    UnitOf(format, adUnit).ready = false;
    CallLaterWhileAlive(life, 0, [this, format, adUnit] {
        if (format == AdFormat::Interstitial) {
            Note("InterstitialExpired", adUnit);
            OnInterstitialExpiredEvent(adUnit);
        } else if (format == AdFormat::Rewarded) {
            Note("RewardedVideoExpired", adUnit);
            OnRewardedVideoExpiredEvent(adUnit);
        }
    });
}

// --- Impressions ---

void SimulatedMediationAds::PayImpression(AdFormat format, const std::string& adUnit,
                                          const std::string& placement) {
    AdImpression impression;
    impression.adUnit = adUnit;
    impression.adFormat = FormatName(format);
    impression.networkName = "Simulated";
    impression.placement = placement;
    impression.country = "US";
    impression.currency = "USD";
    impression.precision = "estimated";
    impression.revenue = RevenueOf(format);
    // Repeats the fields set above as one JSON text, so it has to be built after them and extended
    // along with them.
    impression.jsonRepresentation =
        nlohmann::json{{"adunit_id", impression.adUnit},         {"adunit_format", impression.adFormat},
                       {"network_name", impression.networkName}, {"placement", impression.placement},
                       {"country", impression.country},          {"currency", impression.currency},
                       {"precision", impression.precision},      {"revenue", impression.revenue}}
            .dump();
    Note("AdRevenuePaid", adUnit);
    // Listeners on the calling thread come first; the background event then carries the same
    // values.
    OnAdRevenuePaidEvent(adUnit, impression);
    // Created with the first impression, so a run that shows no ads starts no thread.
    if (!worker) worker = std::make_unique<Worker>();
    // The job has its own copies of the ad unit and the impression. As the calling thread waits
    // for it below, a background listener must not wait for that thread in turn, or neither would
    // go on.
    worker->Post([this, adUnit, impression] { OnImpressionTrackedEventBg(adUnit, impression); });
    // Still delivered on the SDK's thread, but before the show returns: what it writes then lands at the
    // same place in events.jsonl on every run with the same seed.
    worker->Flush();
}

// Returns once all posted notices have been delivered; before the first impression there is no
// worker and nothing to wait for.
void SimulatedMediationAds::FlushBackgroundNotices() {
    if (worker) worker->Flush();
}

} // namespace engine
