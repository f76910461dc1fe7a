#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/QualitySettings.h"
#include "template/foundation/BaseService.h"

namespace templ {

class FingerController;

// Settings for recording promotional videos: the on-screen hand and the scene's real-time shadows. It
// stays registered, so the debug options can read and set them; the saved shadows flag is applied when it
// starts.
class MarketingService : public BaseService<MarketingService> {
public:
    static constexpr bool kOnePerObject = true;

    // Scene data: the shadow quality used while shadows are on.
    engine::ShadowQuality currentShadowQuality = engine::ShadowQuality::All;

    // The hand on this object or below it (inactive ones included), found on first use.
    FingerController* Finger();
    bool IsShadowsActive() const { return isShadowsActive; }
    void SetIsShadowsActive(bool value);
    void ToggleShadows();

    std::string SaveKeyPrefix() const override { return "Zuvo.MarketingService."; }
    std::vector<SavedAs> SavedFields() override { return {{"IsShadowsActive", isShadowsActive}}; }
    void Initialize() override;

private:
    engine::Ref<FingerController> fingerController;
    bool isShadowsActive = true;
};

} // namespace templ
