/*
 * Keeps the strip behind the bottom banner in step with the banner's state. Start takes the state
 * ZuvoFramework already holds, and the two subscriptions made in OnEnable and dropped in OnDisable
 * follow later changes. Both paths end in Show and SetHeight, which do nothing without a
 * background image.
 */
#include "framework/startup/BannerBackgroundHandler.h"

#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/RectTransform.h"
#include "framework/startup/ZuvoFramework.h"

namespace framework {

bool BannerBackgroundHandler::isIPhoneX() const {
    // The width is checked first because it is the divisor. A 1125 x 2436 screen gives about 2.17
    // and counts as tall, 1080 x 1920 gives about 1.78 and does not.
    const int width = engine::Application::ScreenWidth();
    if (width <= 0) return false;
    return static_cast<float>(engine::Application::ScreenHeight()) / static_cast<float>(width) > 2.0f;
}

void BannerBackgroundHandler::Start() {
    if (ZuvoFramework::IsBannerLoaded()) {
        Show(true);
        SetHeight(2.0f * ZuvoFramework::BannerHeight());
    } else {
        Show(false);
    }
    // Must follow the banner branch, since it adds to the height set there: a banner of 50 gives
    // 100, then 170. OnBannerLoaded reaches the same 170 in one step.
    if (isIPhoneX() && backgroundImage) {
        auto& rect = engine::GameObjectUi::EnsureRectTransform(backgroundImage->GetGameObject());
        SetHeight(rect.SizeDelta().y + TallScreenExtra);
    }
}

void BannerBackgroundHandler::OnEnable() {
    bannerLoaded = ZuvoFramework::OnBannerLoaded().Subscribe(*this, [this](float h) { OnBannerLoaded(h); });
    bannerFailed = ZuvoFramework::OnBannerFailed().Subscribe(*this, [this] { OnBannerFailed(); });
}

void BannerBackgroundHandler::OnDisable() {
    bannerLoaded.Reset();
    bannerFailed.Reset();
}

void BannerBackgroundHandler::OnBannerLoaded(float height) {
    Show(true);
    SetHeight(height + height + (isIPhoneX() ? TallScreenExtra : 0.0f));
}

void BannerBackgroundHandler::OnBannerFailed() {
    Show(false);
}

void BannerBackgroundHandler::SetHeight(float height) {
    if (!backgroundImage) return;
    auto& rect = engine::GameObjectUi::EnsureRectTransform(backgroundImage->GetGameObject());
    rect.SetSizeDelta({rect.SizeDelta().x, height});
}

void BannerBackgroundHandler::Show(bool visible) {
    if (backgroundImage) backgroundImage->GetGameObject().SetActive(visible);
}

} // namespace framework
