#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/IMediationAds.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/platform/SimulatedAnswer.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Timers.h"

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };

// A notice of a full-screen ad while it shows.
enum class AdNotice { Displayed, Clicked, Reward, Hidden, DisplayFailed, LeftApplication };

// One step of a scripted show: the notice, delivered `delay` unscaled seconds after the previous step
// (the first one: after the show call; 0 = the next frame).
struct ScriptedNotice {
    AdNotice notice;
    double delay = 0.0;
};

// The mediation SDK as it behaves here: ads load after a short latency, full-screen ads are short timed
// overlays (a rewarded one pays, then closes), banners refresh themselves. Tests script answers and
// show sequences, and read every call and every delivered notice.
//
// Without a script: the ready notice after SdkSettings::adsInitSeconds; loads succeed after adsLoadSeconds
// (they fail with code -1 while the SDK is not ready); an interstitial shows Displayed at once and Hidden
// after interstitialShowSeconds; a rewarded video shows Displayed, Reward after rewardedShowSeconds, then
// Hidden on the next frame. Showing an ad that is not ready fails to display on the next frame.
class SimulatedMediationAds final : public IMediationAds, public EngineSubsystem {
public:
    SimulatedMediationAds();
    ~SimulatedMediationAds() override;

    MediationConfiguration CreateConfiguration() const override;
    void Initialize(const MediationConfiguration& configuration) override;
    bool IsInitialized() const override { return initialized; }
    void LoadBannerPlugins(const std::vector<std::string>& adUnits) override;
    void LoadInterstitialPlugins(const std::vector<std::string>& adUnits) override;
    void LoadRewardedPlugins(const std::vector<std::string>& adUnits) override;

    ConsentDialogState GetConsentDialogState() const override;
    bool ShouldShowConsentDialog() const override;
    GdprApplicability GdprApplies() const override;
    void GrantConsent() override;
    void RevokeConsent() override;
    bool HasUserConsent() const override { return hasUserConsent; }
    void SetIsAgeRestrictedUser(bool restricted) override;
    bool IsAgeRestrictedUser() const override { return ageRestricted; }
    void SetDoNotSell(bool value) override;
    bool IsDoNotSell() const override { return doNotSell; }

    void RequestBanner(const std::string& adUnit, BannerPosition position, BannerSize maxSize,
                       const std::string& keywords, const std::string& userDataKeywords) override;
    void DestroyBanner(const std::string& adUnit) override;
    void RefreshBanner(const std::string& adUnit, const std::string& keywords,
                       const std::string& userDataKeywords) override;
    void StartBannerAutoRefresh(const std::string& adUnit) override;
    void StopBannerAutoRefresh(const std::string& adUnit) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;

    void RequestInterstitial(const std::string& adUnit, const std::string& keywords,
                             const std::string& userDataKeywords) override;
    bool IsInterstitialReady(const std::string& adUnit) const override;
    void ShowInterstitial(const std::string& adUnit, const std::string& placement = "") override;

    void RequestRewardedVideo(const std::string& adUnit, const RewardedVideoOptions& options = {}) override;
    bool IsRewardedVideoReady(const std::string& adUnit) const override;
    void ShowRewardedVideo(const std::string& adUnit, const std::string& customData = "") override;

    // --- Scripting (tests, tools) ---
    // Answer of the next Initialize calls: Fail or Cancel give a ready notice that reports
    // isSuccessfullyInitialized false; Never gives none.
    ScriptedAnswers& InitAnswers() { return initAnswers; }
    // Answers of the next loads of one format (a banner's auto-refresh loads count too).
    ScriptedAnswers& LoadAnswers(AdFormat format) { return loadAnswers[Index(format)]; }
    // Notices of the next show of one format, instead of the usual overlay.
    void ScriptShow(AdFormat format, std::vector<ScriptedNotice> steps);
    // The ad of this unit expires: it is no longer ready and the expired notice follows on the next frame.
    void ExpireAd(AdFormat format, const std::string& adUnit);
    // The player taps the banner (clicked notice on the next frame).
    void ClickBanner(const std::string& adUnit);
    // Blocks until every impression notice queued so far has been delivered on the background thread.
    void FlushBackgroundNotices();

    // --- What happened ---
    const SdkCallLog& Calls() const { return calls; }
    struct Notice {
        std::string name; // the notice's name without "On" and "Event", e.g. "InterstitialLoaded"
        std::string adUnit;
    };
    // Main-thread notices in delivery order (the background impression notice is not listed).
    const std::vector<Notice>& Notices() const { return notices; }
    std::vector<std::string> NoticeNames() const;
    bool IsShowingFullScreenAd() const { return showing != nullptr; }
    bool IsBannerVisible(const std::string& adUnit) const;

private:
    struct Unit {
        bool loading = false;
        bool ready = false;
        TimerId loadTimer = 0;
        bool created = false; // banners
        bool visible = false;
        bool autoRefresh = true;
        TimerId refreshTimer = 0;
    };
    struct ShowRun {
        AdFormat format;
        std::string adUnit;
        std::string placement;
        std::vector<ScriptedNotice> steps;
        size_t next = 0;
    };
    struct Worker;

    static size_t Index(AdFormat format) { return static_cast<size_t>(format); }
    Unit& UnitOf(AdFormat format, const std::string& adUnit) { return units[{format, adUnit}]; }
    const Unit* FindUnit(AdFormat format, const std::string& adUnit) const;
    void Note(const char* name, const std::string& adUnit);

    void StartLoad(AdFormat format, const std::string& adUnit);
    void FinishLoad(AdFormat format, const std::string& adUnit, const SimulatedAnswer& answer);
    void ScheduleRefresh(const std::string& adUnit);
    void StartShow(AdFormat format, const std::string& adUnit, const std::string& placement);
    void ScheduleStep(std::shared_ptr<ShowRun> run);
    void DeliverStep(const std::shared_ptr<ShowRun>& run, const ScriptedNotice& step);
    void PayImpression(AdFormat format, const std::string& adUnit, const std::string& placement);

    LifeOwner life;
    SdkCallLog calls{"mediationAds"};
    std::vector<Notice> notices;
    ScriptedAnswers initAnswers;
    ScriptedAnswers loadAnswers[3];
    std::vector<std::vector<ScriptedNotice>> showScripts[3];

    bool initializing = false;
    bool initialized = false;
    MediationSdkConfiguration sdkConfiguration;
    bool hasUserConsent = false;
    bool consentDecided = false;
    bool ageRestricted = false;
    bool doNotSell = false;

    std::map<std::pair<AdFormat, std::string>, Unit> units;
    std::shared_ptr<ShowRun> showing;
    std::unique_ptr<Worker> worker;
};

} // namespace engine
