#pragma once

#include "engine/di/Installer.h"

namespace framework {

// Binds RatingService, made new, as one instance, also as the IRatingService the ad service reports to.
class RatingInstaller : public engine::Installer<RatingInstaller> {
public:
    void InstallBindings() override;
};

} // namespace framework
