#pragma once

#include "engine/di/Installer.h"

namespace framework {

// Binds ConversionValueHandler, ReachLevelHandler and ZuvoAnalytics, each made new, as one instance,
// and ProgressionAnalyticsFactory to instantiating the template it is given.
class AnalyticsInstaller : public engine::Installer<AnalyticsInstaller> {
public:
    void InstallBindings() override;
};

} // namespace framework
