/*
 * Fills the test scene's container with the framework's services and the menu's controller. If the
 * boot handler exists, its own service instances are bound, so the test pages act on the same
 * objects as the running framework; otherwise each service's installer runs. Services and settings
 * already bound in the container are kept in both cases.
 */
#include "framework/testscene/ZuvoTestSceneInstaller.h"

#include "engine/di/SignalBusInstaller.h"
#include "framework/analytics/AnalyticsInstaller.h"
#include "framework/consent/AppTrackingInstaller.h"
#include "framework/notifications/NotificationInstaller.h"
#include "framework/rating/RatingInstaller.h"
#include "framework/remoteconfig/RemoteConfigInstaller.h"
#include "framework/startup/ZuvoFrameworkHandler.h"
#include "framework/testscene/TestController.h"

namespace framework {

namespace {

template <class T>
void BindFromHandler(engine::DiContainer& container, T* service) {
    // A null service is skipped and stays unbound: the installers of the other branch do not step
    // in for it.
    if (service && !container.HasBinding<T>()) container.Bind<T>().FromInstance(*service).AsSingle();
}

template <class Service, class Installer>
void InstallUnlessBound(engine::DiContainer& container) {
    if (!container.HasBinding<Service>()) Installer::Install(container);
}

} // namespace

void ZuvoTestSceneInstaller::InstallBindings() {
    engine::DiContainer& container = Container();
    // TestController takes a SignalBus, so one has to be bound whichever branch follows.
    if (!container.HasBinding<engine::SignalBus>()) engine::SignalBusInstaller::Install(container);
    if (ZuvoFrameworkHandler::HasInstance()) {
        ZuvoFrameworkHandler* handler = ZuvoFrameworkHandler::Instance();
        BindFromHandler(container, handler->FrameworkSettings());
        BindFromHandler(container, handler->RemoteService());
        BindFromHandler(container, handler->RatingService());
        BindFromHandler(container, handler->AnalyticsService());
        BindFromHandler(container, handler->NotificationService());
        BindFromHandler(container, handler->AppTrackingService());
    } else {
        if (!container.HasBinding<ZuvoFrameworkSettings>())
            container.Bind<ZuvoFrameworkSettings>()
                .FromResource(ZuvoFrameworkSettings::ResourceName)
                .AsSingle();
        InstallUnlessBound<ZuvoRemoteConfig, RemoteConfigInstaller>(container);
        InstallUnlessBound<RatingService, RatingInstaller>(container);
        InstallUnlessBound<ZuvoAnalytics, AnalyticsInstaller>(container);
        InstallUnlessBound<NotificationService, NotificationInstaller>(container);
        InstallUnlessBound<AppTrackingService, AppTrackingInstaller>(container);
    }
    // Bound by its interfaces too, so the container also knows the controller as an
    // IInitializable, the interface that declares Initialize.
    container.BindInterfacesAndSelfTo<TestController>().AsSingle();
}

} // namespace framework
