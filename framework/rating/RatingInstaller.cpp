/*
 * Binds the rating service once, so its class and its interface lead to the same instance and the
 * same thresholds.
 */
#include "framework/rating/RatingInstaller.h"

#include "framework/rating/RatingService.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

void RatingInstaller::InstallBindings() {
    Container().BindInterfacesAndSelfTo<RatingService>().AsSingle();
}

} // namespace framework
