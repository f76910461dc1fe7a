#include "framework/popups/ZuvoPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Destroy.h"
#include "engine/time/Time.h"
#include "framework/popups/ZuvoPopupOnCloseSignal.h"

namespace framework {

namespace {

// The out-back curve's overshoot constant and the constant plus one.
constexpr float kBack = 1.70158f;
constexpr float kBackPlusOne = 2.70158f;
constexpr float kHalfPi = 1.5707964f;

float OutBack(float u) {
    float v = u - 1.0f;
    return 1.0f + v * v * (kBack + kBackPlusOne * v);
}

} // namespace

void ZuvoPopup::Construct(engine::SignalBus& bus) {
    signalBus = &bus;
}

void ZuvoPopup::Start() {
    Content();
    if (background) OnFadeUpdate(0.0f);
    Init();
}

void ZuvoPopup::Show(float animationDuration) {
    engine::GameObject& content = Content();
    content.GetTransform().SetLocalScale(glm::vec3(0.001f));
    StartCoroutine(CRScale(glm::vec3(0.0f), glm::vec3(1.0f), animationDuration));
    if (engine::Image* image = background.Get()) {
        float target = image->GetColor().a;
        OnFadeUpdate(0.0f);
        StartCoroutine(CRFade(0.0f, target, FadeDuration));
    }
}

void ZuvoPopup::Close() {
    // A subscriber that closes the same popup again from inside the signal must not destroy it twice.
    if (closing) return;
    closing = true;
    if (signalBus) signalBus->Fire(ZuvoPopupOnCloseSignal(*this));
    StopAllCoroutines();
    engine::DestroyImmediate(GetGameObject());
}

float ZuvoPopup::EaseOutBack(float start, float end, float value) {
    return start + (end - start) * OutBack(value);
}

float ZuvoPopup::EaseOutSine(float start, float end, float value) {
    return start + (end - start) * std::sin(value * kHalfPi);
}

void ZuvoPopup::OnFadeUpdate(float newAlpha) {
    if (engine::Image* image = background.Get()) image->SetColor(image->GetColor().WithAlpha(newAlpha));
}

engine::GameObject& ZuvoPopup::Content() {
    if (!popupContent) popupContent = &GetGameObject();
    return *popupContent;
}

engine::Routine ZuvoPopup::CRScale(glm::vec3 from, glm::vec3 to, float duration) {
    engine::Ref<engine::GameObject> content = &Content();
    content->GetTransform().SetLocalScale(from);
    float elapsed = 0.0f;
    while (content) {
        if (elapsed >= duration) {
            content->GetTransform().SetLocalScale(to);
            co_return;
        }
        elapsed += engine::Time::DeltaTime();
        // Not clamped: the last eased step may pass the end of the curve before the exact end value.
        float u = elapsed / duration;
        content->GetTransform().SetLocalScale(from + (to - from) * OutBack(u));
        co_await engine::NextFrame{};
    }
}

engine::Routine ZuvoPopup::CRFade(float from, float to, float duration) {
    float elapsed = 0.0f;
    while (background) {
        if (elapsed >= duration) {
            OnFadeUpdate(to);
            co_return;
        }
        elapsed += engine::Time::DeltaTime();
        float s = std::clamp(std::sin((elapsed / duration) * kHalfPi), 0.0f, 1.0f);
        OnFadeUpdate(from + (to - from) * s);
        co_await engine::NextFrame{};
    }
}

} // namespace framework
