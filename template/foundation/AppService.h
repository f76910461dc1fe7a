#pragma once

#include "template/foundation/BaseService.h"

namespace templ {

// Sets up the application when the game scene starts (frame rate, tween capacity, screen sleep) and steps
// the engine's quality level.
class AppService : public BaseService<AppService> {
public:
    // At most one per scene object.
    static constexpr bool kOnePerObject = true;

    void Initialize() override;

    // 30 frames per second on a single-processor device whose screen is at most 600 pixels wide, else 60.
    void SetFrameRate();
    static int FrameRateFor(int processorCount, int screenWidth);

    // One quality level down or up (with the expensive changes), then two debug lines: what happened and
    // "Current Quality Level: " + the name of the level now in force.
    void DecreaseQualityLevel();
    void IncreaseQualityLevel();

    static bool Android();
    static bool iOS();

    // Unloads unreferenced assets, then runs a garbage-collection pass.
    void CollectGarbage();
};

} // namespace templ
