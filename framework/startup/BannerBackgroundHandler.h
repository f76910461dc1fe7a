#pragma once

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace framework {

// An opaque backdrop behind the bottom banner, shown sized to the banner while one is loaded and hidden
// when there is none, so the banner never floats over the game's picture. Learns about the banner only
// through the facade.
class BannerBackgroundHandler : public engine::Behaviour {
public:
    // Added on tall screens for the home indicator's strip.
    static constexpr float TallScreenExtra = 70.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen height over width is more than 2.
    bool isIPhoneX() const;

    engine::Ref<engine::Image> backgroundImage;

private:
    void OnBannerLoaded(float height);
    void OnBannerFailed();
    void SetHeight(float height);
    void Show(bool visible);

    engine::Subscription bannerLoaded;
    engine::Subscription bannerFailed;
};

} // namespace framework
