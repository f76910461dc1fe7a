/*
 * Registers the analytics services with the container. Single instances matter for
 * ConversionValueHandler: its weights are plain fields, so a change to them is seen by everyone
 * who resolves it.
 */
#include "framework/analytics/AnalyticsInstaller.h"

#include "engine/di/PrefabFactory.h"
#include "framework/analytics/ConversionValueHandler.h"
#include "framework/analytics/ProgressionAnalyticsFactory.h"
#include "framework/analytics/ReachLevelHandler.h"
#include "framework/analytics/ZuvoAnalytics.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

void AnalyticsInstaller::InstallBindings() {
    Container().Bind<ConversionValueHandler>().AsSingle();
    Container().Bind<ReachLevelHandler>().AsSingle();
    Container().Bind<ZuvoAnalytics>().AsSingle();
    Container()
        .BindFactory<ProgressionAnalyticsFactory>()
        .FromFactory<engine::PrefabFactory<ProgressionAnalyticsComponent>>();
}

} // namespace framework
