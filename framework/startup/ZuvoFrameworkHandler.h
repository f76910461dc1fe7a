#pragma once

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/di/InjectableBehaviour.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/di/SceneLoader.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Routine.h"
#include "framework/ads/AdService.h"
#include "framework/analytics/ProgressionAnalyticsFactory.h"
#include "framework/analytics/ZuvoAnalytics.h"
#include "framework/consent/AppTrackingResult.h"
#include "framework/consent/AppTrackingService.h"
#include "framework/consent/ZuvoGDPRService.h"
#include "framework/notifications/NotificationService.h"
#include "framework/popups/ZuvoPopupHandler.h"
#include "framework/rating/RatingService.h"
#include "framework/remoteconfig/ZuvoRemoteConfig.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace engine {
class IProgressionAnalytics;
}

namespace framework {

// The framework's boot handler: one per process, it survives every scene change, holds the framework's
// services and runs the start-up chain from the boot scene to the first game scene. Afterwards it
// relays the application's pause and resume. Main thread only.
class ZuvoFrameworkHandler : public engine::InjectableBehaviour<ZuvoFrameworkHandler> {
public:
    static constexpr const char* FullTypeName = "ZaziVezov.Framework.ZuvoFrameworkHandler";
    static constexpr const char* BootSceneName = "ZuvoMainScene";
    static constexpr int FramesAfterLoad = 10;
    // How long the scene load waits for the loading view before it goes on without it.
    static constexpr double LoadingViewWaitLimit = 5.0;

    // Editor data of the boot installer.
    struct Settings {
        engine::Prefab zuvoFrameworkTemplate;        // its root holds a ZuvoFrameworkHandler
        engine::Prefab progressionAnalyticsTemplate; // the progression-analytics SDK's object
    };

    // Makes a new handler from Settings::zuvoFrameworkTemplate, injected by the container.
    class Factory : public engine::PlaceholderFactory<ZuvoFrameworkHandler> {};

    // The single handler. Without one it warns and makes one through the last injected factory; without
    // a factory it logs an error and answers null.
    static ZuvoFrameworkHandler* Instance();
    static bool HasInstance();

    // The shared pointers keep the boot container, which owns the services, alive after the boot scene.
    void Construct(std::shared_ptr<Factory> handlerFactory, const Settings& installerSettings,
                   std::shared_ptr<ZuvoFrameworkSettings> frameworkSettings,
                   std::shared_ptr<AdService> adsService, std::shared_ptr<ZuvoAnalytics> analyticsService,
                   std::shared_ptr<ZuvoRemoteConfig> remoteService,
                   std::shared_ptr<ZuvoGDPRService> gdprService, std::shared_ptr<RatingService> ratingService,
                   std::shared_ptr<NotificationService> notificationService, ZuvoPopupHandler* popupHandler,
                   std::shared_ptr<ProgressionAnalyticsFactory> progressionAnalyticsFactory,
                   std::shared_ptr<engine::SceneLoader> loader,
                   std::shared_ptr<AppTrackingService> appTrackingService);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Start-up steps, each continuing in the callback of the service it starts.
    void OnConfigFetched();
    void OnTrackingResult(AppTrackingResult result);
    void OnAdsInit();
    void OnGPDRResult();
    void GameReadyToStart();
    engine::Routine LoadScene();

    bool IsVersionUpToDate() const;
    void PrepareProgressionAnalytics();
    static void AddOrUpdatePlatform(engine::IProgressionAnalytics& sdk, engine::RuntimePlatform platform,
                                    const std::string& gameKey, const std::string& secretKey);
    static void RemovePlatform(engine::IProgressionAnalytics& sdk, engine::RuntimePlatform platform);
    void ShowGDPRPopup();

    // The pause callback: true when paused, false when resumed.
    engine::Event<bool> onApplicationPaused;

    ZuvoFrameworkSettings* FrameworkSettings() const { return frameworkSettings.get(); }
    AdService* AdsService() const { return adsService.get(); }
    ZuvoAnalytics* AnalyticsService() const { return analyticsService.get(); }
    ZuvoRemoteConfig* RemoteService() const { return remoteService.get(); }
    ZuvoGDPRService* GDPRService() const { return gdprService.get(); }
    framework::RatingService* RatingService() const { return ratingService.get(); }
    framework::NotificationService* NotificationService() const { return notificationService.get(); }
    framework::AppTrackingService* AppTrackingService() const { return appTrackingService.get(); }
    ZuvoPopupHandler* PopupHandler() const { return popupHandler; }
    engine::SceneLoader* Loader() const { return loader.get(); }

    bool IsInitialized() const { return isInitialized; }
    bool ConfigReady() const { return configReady; }
    bool GdprReady() const { return gdprReady; }
    // True once the chain stopped at the update popup.
    bool StoppedAtVersionGate() const { return stoppedAtVersionGate; }

private:
    void SendProgression(ProgressionStatus status, const std::string& name,
                         const std::string& statusValue = {}, int intValue = 0);
    void OnDependencyCheck();

    bool isInitialized = false;
    bool configReady = false;
    bool gdprReady = false;
    bool stoppedAtVersionGate = false;
    bool isDuplicate = false;

    std::shared_ptr<Factory> handlerFactory;
    // A copy: the installer that holds the original goes with the boot scene.
    Settings settings;
    std::shared_ptr<ZuvoFrameworkSettings> frameworkSettings;
    std::shared_ptr<AdService> adsService;
    std::shared_ptr<ZuvoAnalytics> analyticsService;
    std::shared_ptr<ZuvoRemoteConfig> remoteService;
    std::shared_ptr<ZuvoGDPRService> gdprService;
    std::shared_ptr<framework::RatingService> ratingService;
    std::shared_ptr<framework::NotificationService> notificationService;
    std::shared_ptr<framework::AppTrackingService> appTrackingService;
    ZuvoPopupHandler* popupHandler = nullptr;
    std::shared_ptr<ProgressionAnalyticsFactory> progressionAnalyticsFactory;
    std::shared_ptr<engine::SceneLoader> loader;
};

} // namespace framework
