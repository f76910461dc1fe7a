/*
 * Decides whether a step may show an interstitial and hands the placement to LevelFramework.
 */
#include "template/levels/StepAds.h"

#include "template/foundation/Zuvo.h"
#include "template/levels/LevelFramework.h"
#include "template/levels/LevelService.h"

namespace templ {

bool StepAds::ShouldShow(Switch adSwitch) {
    framework::ZuvoFrameworkSettings* settings = LevelFramework::Settings();
    if (!settings) return false;
    LevelService* levels = Zuvo::GetService<LevelService>();
    // Without a level service this gate counts as open; at level number 0 it needs
    // HasAdInFirstLevel.
    const bool firstLevelGate = !levels || levels->CurrentLevelNumber() > 0 || settings->HasAdInFirstLevel();
    return firstLevelGate && (settings->*adSwitch)();
}

void StepAds::Show(const std::string& placement) {
    LevelFramework::ShowInterstitial(placement, [] {});
}

} // namespace templ
