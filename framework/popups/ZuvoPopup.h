#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/di/InjectableBehaviour.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
// Complete types: the injection of Construct is made where a popup class is defined.
#include "framework/analytics/ZuvoAnalytics.h"
#include "framework/notifications/NotificationService.h"
#include "framework/rating/RatingService.h"

namespace framework {

// Base of the framework's own popups (forced update, consent, test popups). ZuvoPopupHandler makes one
// from its template, activates it and calls Show: the content grows in with an overshoot and the dimming
// background fades in. A popup ends itself with Close, which tells the signal bus before the object goes.
//
// Templates are stored inactive: the handler activates the copy itself, after the popup's delay.
class ZuvoPopup : public engine::InjectableBehaviour<ZuvoPopup> {
public:
    // Makes a popup from a template object, injected before it wakes (served by ZuvoPopupFactory).
    class Factory : public engine::PlaceholderFactory<const engine::Prefab&, ZuvoPopup> {};

    static constexpr float DefaultAnimationDuration = 0.25f;
    static constexpr float FadeDuration = 0.2f;

    // The services are left null by a container that binds none (a popup shown outside the boot scene).
    void Construct(engine::SignalBus& signalBus, RatingService* rating, ZuvoAnalytics* analytics,
                   NotificationService* notifications);

    void Start() override;

    // Scales the content from nothing to its full size over the duration and fades the background in
    // to the alpha it has now.
    void Show(float animationDuration = DefaultAnimationDuration);
    // Fires ZuvoPopupOnCloseSignal (its subscribers run inside this call), then destroys the popup's
    // object at once. Do not touch the popup after calling it.
    void Close();

    // start + (end - start) * e(value), the out-back curve with overshoot 1.70158 (about 1.1 at 58 %).
    static float EaseOutBack(float start, float end, float value);

    // The editor text with "{0}", "{1}" ... replaced by the values in one pass; every other character,
    // a stray brace or a place without a value included, stays as it is (so a text cannot fail).
    static std::string FillPlaces(std::string_view format, std::initializer_list<std::string_view> values);

    // Editor fields, either may be empty: the dimming background whose alpha is faded, and the part
    // that is scaled (the popup's own object when empty).
    engine::Ref<engine::Image> background;
    engine::Ref<engine::GameObject> popupContent;

protected:
    // Each popup fills itself in here, once, when it starts.
    virtual void Init() = 0;
    // Keeps the background's colour and sets its alpha.
    void OnFadeUpdate(float newAlpha);

    RatingService* ratingService = nullptr;
    ZuvoAnalytics* zuvoAnalytics = nullptr;
    NotificationService* notificationService = nullptr;

private:
    static float EaseOutSine(float start, float end, float value);
    engine::GameObject& Content();
    engine::Routine CRScale(glm::vec3 from, glm::vec3 to, float duration);
    engine::Routine CRFade(float from, float to, float duration);

    // Owned by the container of the popup's scene, which outlives the popups it shows.
    engine::SignalBus* signalBus = nullptr;
    bool closing = false;
};

} // namespace framework
