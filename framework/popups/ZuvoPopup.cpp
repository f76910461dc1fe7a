/*
 * Carries a popup from opening to closing. Construct supplies the services, Start prepares the
 * content and then calls the subclass's Init, Show starts the scale and fade routines, and Close
 * announces the end and destroys the object. The routines check their target each frame and finish
 * if it has gone.
 */
#include "framework/popups/ZuvoPopup.h"

#include <algorithm>

#include "engine/scene/Destroy.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "framework/popups/ZuvoPopupOnCloseSignal.h"

namespace framework {

// The bus is kept by address, so it has to outlive the popup.
void ZuvoPopup::Construct(engine::SignalBus& bus, RatingService* rating, ZuvoAnalytics* analytics,
                          NotificationService* notifications) {
    signalBus = &bus;
    ratingService = rating;
    zuvoAnalytics = analytics;
    notificationService = notifications;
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
        // The fade's target is the alpha the image has now, so it is read before being cleared.
        // Start clears it too, so Show has to run first to find the intended value.
        float target = image->GetColor().a;
        OnFadeUpdate(0.0f);
        StartCoroutine(CRFade(0.0f, target, FadeDuration));
    }
}

void ZuvoPopup::Close() {
    // A subscriber that closes the same popup again from inside the signal must not destroy it twice.
    if (closing) return;
    closing = true;
    // Fired while the popup is still alive, because the signal refers to it and subscribers
    // inspect it, as ZuvoGDPRService does for its type.
    if (signalBus) signalBus->Fire(ZuvoPopupOnCloseSignal(*this));
    StopAllCoroutines();
    // This component goes with its object, so no member may be touched after this call.
    engine::DestroyImmediate(GetGameObject());
}

// OutBack runs past the end before settling, so the result can briefly lie beyond it.
float ZuvoPopup::EaseOutBack(float start, float end, float value) {
    return start + (end - start) * engine::EvaluateEase(engine::Ease::OutBack, value);
}

std::string ZuvoPopup::FillPlaces(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        // Only a single digit with a matching value is replaced: with one value "Game", "{0} {1}"
        // becomes "Game {1}", and "{10}" stays as it is. Inserted values are not scanned again.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
            format[i + 1] <= '9' && static_cast<size_t>(format[i + 1] - '0') < values.size()) {
            out += values.begin()[format[i + 1] - '0'];
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

float ZuvoPopup::EaseOutSine(float start, float end, float value) {
    return start + (end - start) * engine::EvaluateEase(engine::Ease::OutSine, value);
}

void ZuvoPopup::OnFadeUpdate(float newAlpha) {
    if (engine::Image* image = background.Get()) image->SetColor(image->GetColor().WithAlpha(newAlpha));
}

// Falls back to the popup's own object when no content is set, and remembers that choice.
engine::GameObject& ZuvoPopup::Content() {
    if (!popupContent) popupContent = &GetGameObject();
    return *popupContent;
}

engine::Routine ZuvoPopup::CRScale(glm::vec3 from, glm::vec3 to, float duration) {
    engine::Ref<engine::GameObject> content = &Content();
    content->GetTransform().SetLocalScale(from);
    float elapsed = 0.0f;
    while (content) {
        // Tested before the division, so a duration of zero sets the end scale at once and never
        // divides by zero.
        if (elapsed >= duration) {
            content->GetTransform().SetLocalScale(to);
            co_return;
        }
        elapsed += engine::Time::DeltaTime();
        // Not clamped: the last eased step may pass the end of the curve before the exact end value.
        float u = elapsed / duration;
        // With a duration of 0.3 and 0.33 elapsed, u is 1.1 for this frame; the next pass writes
        // the exact end scale.
        content->GetTransform().SetLocalScale(from +
                                              (to - from) * engine::EvaluateEase(engine::Ease::OutBack, u));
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
        // Clamped, unlike the scale, so the alpha stays between its two ends even when the last
        // frame overruns the duration.
        float s = std::clamp(engine::EvaluateEase(engine::Ease::OutSine, elapsed / duration), 0.0f, 1.0f);
        OnFadeUpdate(from + (to - from) * s);
        co_await engine::NextFrame{};
    }
}

} // namespace framework
