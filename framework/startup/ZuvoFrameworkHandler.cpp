/*
 * Boots the framework and loads the first game scene. Awake settles which handler is the instance,
 * then Start opens a chain of callbacks: remote configuration, version check, tracking, ads,
 * consent. The steps report to ProgressionData analytics as they begin and finish, and
 * OnGPDRResult ends the chain by asking GameReadyToStart to launch the LoadScene coroutine. Where
 * a service is absent, its step is skipped or the next one is called directly, while an outdated
 * version stops the chain. Callbacks handed to services hold an engine::Ref and test it before
 * touching the handler.
 */
#include "framework/startup/ZuvoFrameworkHandler.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/IProgressionAnalytics.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/analytics/AttributionWrapper.h"
#include "framework/analytics/CrashReportWrapper.h"
#include "framework/analytics/ProgressionAnalyticsFactory.h"
#include "framework/analytics/ProgressionData.h"
#include "framework/analytics/ZuvoAnalytics.h"
#include "framework/consent/PopupGDPR.h"
#include "framework/popups/ZuvoPopupHandler.h"
#include "framework/remoteconfig/ZuvoRemoteConfig.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ProgressEvent.h"
#include "framework/startup/UIHandler.h"
#include "framework/startup/UpdatePopup.h"
#include "framework/startup/ZuvoFramework.h"
#include "framework/startup/ZuvoFrameworkData.h"
#include "framework/startup/ZuvoFrameworkVersion.h"
#include "framework/startup/ZuvoVersionUtils.h"

namespace framework {

namespace {

// What the handler keeps process-wide lives with the engine, so each engine boots afresh.
struct HandlerStatics : engine::EngineSubsystem {
    // Set by the first handler to wake and cleared by that handler's OnDestroy. It can still point
    // at a handler whose destruction is pending, which HasInstance filters out.
    engine::Ref<ZuvoFrameworkHandler> instance;
    // The container owns the factory; it is only used while that container lives.
    std::weak_ptr<ZuvoFrameworkHandler::Factory> factory;
    // Guards the DontDestroyOnLoad call in Awake, which runs only while this is false.
    bool initialized = false;
};

HandlerStatics& Statics() {
    return engine::Engine::Current().Get<HandlerStatics>();
}

} // namespace

ZuvoFrameworkHandler* ZuvoFrameworkHandler::Instance() {
    auto& statics = Statics();
    if (ZuvoFrameworkHandler* existing = statics.instance.Get()) {
        if (!statics.initialized) statics.initialized = true;
        return existing;
    }
    engine::Log::Warning("Instance of ZuvoFramework can not be found. Creating Temp for Testing Purpuses.");
    // The lock fails both when Construct never ran and when the container that owned the factory
    // is gone.
    auto factory = statics.factory.lock();
    if (!factory) {
        engine::Log::Error("ZuvoFrameworkHandler: no handler factory was ever injected; there is no "
                           "framework in this run.");
        return nullptr;
    }
    ZuvoFrameworkHandler& made = factory->Create();
    // The new handler made itself the instance when it woke, unless it found another one.
    if (!statics.instance) statics.instance = &made;
    // Read back from the statics instead of returning the new handler, which may have given way to
    // another one in its Awake.
    return statics.instance.Get();
}

// Asks without side effects: unlike Instance it neither makes a handler nor logs. The engine is
// checked first because Statics goes through Engine::Current. A handler about to be destroyed
// counts as absent.
bool ZuvoFrameworkHandler::HasInstance() {
    if (!engine::Engine::Exists()) return false;
    ZuvoFrameworkHandler* existing = Statics().instance.Get();
    return existing && !existing->IsDestroyPending();
}

void ZuvoFrameworkHandler::Construct(
    std::shared_ptr<Factory> factory, const Settings& installerSettings,
    std::shared_ptr<ZuvoFrameworkSettings> zuvoFrameworkSettings, std::shared_ptr<AdService> ads,
    std::shared_ptr<ZuvoAnalytics> zuvoAnalytics, std::shared_ptr<ZuvoRemoteConfig> remoteConfig,
    std::shared_ptr<ZuvoGDPRService> gdpr, std::shared_ptr<framework::RatingService> rating,
    std::shared_ptr<framework::NotificationService> notifications, ZuvoPopupHandler* popups,
    std::shared_ptr<ProgressionAnalyticsFactory> progressionFactory,
    std::shared_ptr<engine::SceneLoader> sceneLoader,
    std::shared_ptr<framework::AppTrackingService> appTracking) {
    // Must come before the move on the next line, which empties the parameter; the other way round
    // the statics would hold no factory.
    Statics().factory = factory;
    handlerFactory = std::move(factory);
    settings = installerSettings;
    frameworkSettings = std::move(zuvoFrameworkSettings);
    adsService = std::move(ads);
    analyticsService = std::move(zuvoAnalytics);
    remoteService = std::move(remoteConfig);
    gdprService = std::move(gdpr);
    ratingService = std::move(rating);
    notificationService = std::move(notifications);
    // A plain pointer, unlike the services: the handler neither owns the popup layer nor keeps it
    // alive.
    popupHandler = popups;
    progressionAnalyticsFactory = std::move(progressionFactory);
    loader = std::move(sceneLoader);
    appTrackingService = std::move(appTracking);
}

void ZuvoFrameworkHandler::Awake() {
    auto& statics = Statics();
    ZuvoFrameworkHandler* existing = statics.instance.Get();
    if (!existing) {
        statics.instance = this;
    } else if (existing != this) {
        // The object can live on for a while after Destroy, so this flag keeps Start from booting
        // a second time and OnApplicationPause from relaying a pause twice.
        isDuplicate = true;
        engine::Log::Warning(std::string("Another instance of ") + FullTypeName +
                             " is already exist! Destroying self...");
        engine::Destroy(GetGameObject());
        return;
    }
    if (!statics.initialized) {
        engine::SceneManager::DontDestroyOnLoad(GetGameObject());
        statics.initialized = true;
    }
    if (frameworkSettings) ZuvoLog::SetLogLevel(frameworkSettings->LogLevel);
    // Comes after the instance is set because the facade finds the handler through Instance, which
    // would otherwise try to make another one.
    ZuvoFramework::Init();
}

void ZuvoFrameworkHandler::Start() {
    if (isDuplicate) return;
    if (analyticsService) analyticsService->InitMMP();
    if (!remoteService) {
        engine::Log::Error("ZuvoFrameworkHandler: no remote configuration was injected; going on with the "
                           "settings as shipped.");
        OnConfigFetched();
        return;
    }
    // The service may call back after this handler is gone, so the lambdas capture a reference
    // they can test rather than a bare this.
    engine::Ref<ZuvoFrameworkHandler> self = this;
    remoteService->Init(
        true,
        [self] {
            if (self) self->OnDependencyCheck();
        },
        [self] {
            if (self) self->OnConfigFetched();
        });
}

void ZuvoFrameworkHandler::OnDestroy() {
    auto& statics = Statics();
    // A duplicate is destroyed too, and it must leave the real handler registered.
    if (statics.instance == this) statics.instance = nullptr;
}

// Progression analytics is activated first, then the analytics service, and only then is the
// "remotefetch" start sent; OnConfigFetched sends its completion.
void ZuvoFrameworkHandler::OnDependencyCheck() {
    PrepareProgressionAnalytics();
    if (analyticsService) analyticsService->Init(true);
    SendProgression(ProgressionStatus::Start, "remotefetch");
}

void ZuvoFrameworkHandler::OnConfigFetched() {
    ProgressEvent::Invoke(0.2f);
    // Set even if the version check below stops the chain. OnGPDRResult is then not reached,
    // gdprReady stays false, and GameReadyToStart still refuses to load the scene.
    configReady = true;
    SendProgression(ProgressionStatus::Complete, "remotefetch");

    if (!IsVersionUpToDate()) {
        stoppedAtVersionGate = true;
        if (popupHandler)
            popupHandler->Show<UpdatePopup>(0.0f);
        else
            engine::Log::Error("ZuvoFrameworkHandler: an update is required but there is no popup layer.");
        // Leaves before Save, so a new user stopped here is still new at the next start and can
        // get the AB details then.
        return;
    }

    if (remoteService) {
        const std::string abValue = remoteService->GetABKeyValue();
        // IsNewUser has to be read before the Save below, which makes the user a returning one;
        // the AB value is therefore passed on only for a new user.
        if (ZuvoFrameworkData::IsNewUser() && !abValue.empty() && analyticsService)
            analyticsService->SetABDetails(abValue);
    }
    ZuvoFrameworkData::Save();

    if (frameworkSettings && frameworkSettings->ShouldShowTracking() && appTrackingService) {
        SendProgression(ProgressionStatus::Start, "tracking");
        engine::Ref<ZuvoFrameworkHandler> self = this;
        appTrackingService->Initialize([self](AppTrackingResult result) {
            if (self) self->OnTrackingResult(result);
        });
    } else {
        // With no tracking prompt the chain goes on at once, inside this call, as if the player
        // had not decided.
        OnTrackingResult(AppTrackingResult::NotDetermined);
    }
    // Without a prompt, OnTrackingResult has already run here, so the ad service was started
    // before the rating service; with one, the order depends on when the answer arrives.
    if (ratingService) ratingService->Initialize();
}

void ZuvoFrameworkHandler::OnTrackingResult(AppTrackingResult result) {
    ProgressEvent::Invoke(0.1f);
    SendProgression(ProgressionStatus::Complete, "tracking", AppTrackingResultName(result),
                    static_cast<int>(result));
    if (adsService) {
        engine::Ref<ZuvoFrameworkHandler> self = this;
        adsService->Init([self] {
            if (self) self->OnAdsInit();
        });
        SendProgression(ProgressionStatus::Start, "adsinit");
    } else {
        engine::Log::Error("ZuvoFrameworkHandler: no ad service was injected; going on without ads.");
        SendProgression(ProgressionStatus::Start, "adsinit");
        // Called directly so that the consent step, and after it the scene load, still follow
        // without ads.
        OnAdsInit();
    }
}

void ZuvoFrameworkHandler::OnAdsInit() {
    ProgressEvent::Invoke(0.1f);
    SendProgression(ProgressionStatus::Complete, "adsinit");
    if (adsService) {
        // Were the ad service to raise them, full-screen ads would pause and resume the game.
        adsService->OnInterstitialShown.Add(*this, [this](bool shown) { onApplicationPaused.Invoke(shown); });
        adsService->OnRewardedShown.Add(*this, [this](bool shown) { onApplicationPaused.Invoke(shown); });
    }
    SendProgression(ProgressionStatus::Start, "gdpr");
    // Without an ad service the short circuit leaves this false, and the consent service is
    // started without being told to ask.
    const bool ask = adsService && ZuvoGDPRService::ShouldShowConsent(adsService->ShouldShowConsent(),
                                                                      AppTrackingService::TrackingResult());
    // No consent service means nothing to wait for, so the step counts as finished and the game
    // can still load.
    if (!gdprService) {
        OnGPDRResult();
        return;
    }
    engine::Ref<ZuvoFrameworkHandler> self = this;
    gdprService->Init(
        [self] {
            if (self) self->OnGPDRResult();
        },
        ask);
}

void ZuvoFrameworkHandler::OnGPDRResult() {
    gdprReady = true;
    SendProgression(ProgressionStatus::Complete, "gdpr");
    if (adsService) {
        // Consent is given unless the player refused tracking, which a blanket "given" must not override.
        adsService->SetConsent(ZuvoGDPRService::ConsentForAds(AppTrackingService::TrackingResult()));
        // Follows SetConsent so that the ad service already has the player's choice. The task is
        // not awaited, so it does not hold up the scene load.
        adsService->GameReadyToStart().Forget();
    }
    CrashReportWrapper::InitKeys(true);
    CrashReportWrapper::SetCustomKey("ZuvoFrameworkVersion", ZuvoFrameworkVersion::VERSION);
    GameReadyToStart();
}

// Starts the scene load at most once per handler: a second consent callback finds isInitialized
// set and returns. Both flags are needed, so with configReady true and gdprReady still false
// nothing happens.
void ZuvoFrameworkHandler::GameReadyToStart() {
    if (isInitialized || !configReady || !gdprReady) return;
    isInitialized = true;
    StartCoroutine(LoadScene());
}

// Loads the game scene beside the boot scene and unloads the boot scene only when the loaded
// scenes are ready, so the loading screen can stay up meanwhile. An early co_return leaves the
// boot scene in place and skips the device token and the notification service.
engine::Routine ZuvoFrameworkHandler::LoadScene() {
    if (!engine::FindObjectOfType<UIHandler>(true)) {
        engine::Log::Warning("ZuvoFrameworkHandler: there is no loading screen; loading the scene without "
                             "waiting for it.");
    } else {
        // The wait ends when the view reports Loading or the limit runs out: started at 12.0
        // seconds, it gives up at the first check at or after 17.0.
        const double waitStart = engine::Time::Elapsed();
        co_await engine::WaitUntil{[waitStart] {
            return UIHandler::State() == UIHandler::UIState::Loading ||
                   engine::Time::Elapsed() - waitStart >= LoadingViewWaitLimit;
        }};
        // The wait does not tell which condition ended it, so the state is read again; the load
        // goes on in both cases.
        if (UIHandler::State() != UIHandler::UIState::Loading)
            engine::Log::Warning(
                "ZuvoFrameworkHandler: the loading view did not come up in time; loading the "
                "scene without it.");
    }

    SendProgression(ProgressionStatus::Start, "sceneload");
    const std::string sceneName = frameworkSettings ? frameworkSettings->SceneToLoadOnReady : std::string();
    engine::AsyncOperationPtr operation;
    // A failed load can show as an exception here or as a null operation below, and both end the
    // routine. The injected loader is preferred, with the scene manager as the fallback.
    try {
        if (loader)
            operation = loader->LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive, {},
                                               engine::SceneContainerRelation::None);
        else
            operation = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    } catch (const std::exception& error) {
        engine::Log::Error("ZuvoFrameworkHandler: loading the scene '" + sceneName +
                           "' failed: " + error.what() + ". The game stays on the boot screen.");
        co_return;
    }
    if (!operation) {
        engine::Log::Error("ZuvoFrameworkHandler: the scene '" + sceneName +
                           "' could not be loaded. The game stays on the boot screen.");
        co_return;
    }
    // Handed out before the wait, so that listeners can follow the load while it runs.
    ProgressEvent::Invoke(operation);
    co_await operation;
    co_await engine::WaitFrames{FramesAfterLoad};
    // Looks at all the loaded scenes, not just the requested one; a single unfinished scene costs
    // another frame. Unlike the wait for the loading view, this loop has no time limit.
    while (true) {
        bool allLoaded = true;
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
            if (!scene->IsLoaded()) allLoaded = false;
        if (allLoaded) break;
        co_await engine::NextFrame{};
    }
    SendProgression(ProgressionStatus::Complete, "sceneload");

    // The handler was set to survive scene changes in Awake, so this coroutine carries on after
    // the unload. A null operation leaves nothing to wait for.
    if (auto unload = engine::SceneManager::UnloadSceneAsync(BootSceneName)) co_await unload;

    AttributionWrapper::SetDeviceTokenAsync().Forget();
    if (notificationService) notificationService->Initialize();
}

bool ZuvoFrameworkHandler::IsVersionUpToDate() const {
    if (!frameworkSettings) return true;
    return ZuvoVersionUtils::CompareVersions(frameworkSettings->LatestAppVersion(),
                                             engine::Application::Version()) <= 0;
}

void ZuvoFrameworkHandler::PrepareProgressionAnalytics() {
    if (!progressionAnalyticsFactory || !settings.progressionAnalyticsTemplate) {
        engine::Log::Warning("ZuvoFrameworkHandler: no progression-analytics template; progression "
                             "analytics is not prepared.");
        return;
    }
    ProgressionAnalyticsComponent& component =
        progressionAnalyticsFactory->Create(settings.progressionAnalyticsTemplate);
    engine::IProgressionAnalytics& sdk = component.Sdk();
    const std::string gameKey = frameworkSettings ? frameworkSettings->AnalyticsSdkKeys.GameKey.Value() : "";
    const std::string secretKey =
        frameworkSettings ? frameworkSettings->AnalyticsSdkKeys.SecretKey.Value() : "";
    // The iPhone entry is written on every platform, but the Android entry only when running on
    // Android and removed elsewhere. An Android run thus ends with both entries, an iPhone run
    // without the Android one.
    AddOrUpdatePlatform(sdk, engine::RuntimePlatform::IPhonePlayer, gameKey, secretKey);
    if (engine::Application::Platform() == engine::RuntimePlatform::Android)
        AddOrUpdatePlatform(sdk, engine::RuntimePlatform::Android, gameKey, secretKey);
    else
        RemovePlatform(sdk, engine::RuntimePlatform::Android);
    sdk.SetInfoLogBuild(false);
    sdk.SetInfoLogEditor(false);
    // Comes last so that the keys and log switches are in place when the SDK starts.
    sdk.Activate();
}

void ZuvoFrameworkHandler::AddOrUpdatePlatform(engine::IProgressionAnalytics& sdk,
                                               engine::RuntimePlatform platform, const std::string& gameKey,
                                               const std::string& secretKey) {
    if (!sdk.IsPlatformSupported(platform)) sdk.AddPlatform(platform);
    // Looked up after the add, since a platform just added had no index before. If it is still
    // negative, the add did not take and no keys are written.
    const int index = sdk.PlatformIndex(platform);
    if (index < 0) return;
    sdk.UpdateGameKey(index, gameKey);
    sdk.UpdateSecretKey(index, secretKey);
}

void ZuvoFrameworkHandler::RemovePlatform(engine::IProgressionAnalytics& sdk,
                                          engine::RuntimePlatform platform) {
    // A negative index means the platform is not listed, so removing it twice does nothing the
    // second time.
    const int index = sdk.PlatformIndex(platform);
    if (index >= 0) sdk.RemovePlatform(index);
}

void ZuvoFrameworkHandler::ShowGDPRPopup() {
    if (popupHandler) popupHandler->Show<PopupGDPR>(0.0f);
}

void ZuvoFrameworkHandler::OnApplicationPause(bool paused) {
    if (isDuplicate) return;
    // Not tied to isInitialized: a pause during boot reaches the notification service before
    // LoadScene has called its Initialize.
    if (notificationService) notificationService->HandlePause(paused);
    if (onApplicationPaused.HasListeners()) onApplicationPaused.Invoke(paused);
}

void ZuvoFrameworkHandler::SendProgression(ProgressionStatus status, const std::string& name,
                                           const std::string& statusValue, int intValue) {
    if (!analyticsService) return;
    // Make takes the status value before the name, the reverse of this method's own parameters;
    // both are strings, so a swap would still compile.
    analyticsService->TrackProgression(ProgressionData::Make(status, statusValue, name, intValue));
}

} // namespace framework
