/*
 * Mirrors the engine toggle's state in two images. A change reported by the toggle swaps the
 * knob's sprite, starts a colour routine for the background and then passes the value on through
 * OnValueChanged. The toggle is looked up on first use, so Initialize may be called before Start.
 */
#include "framework/consent/CustomUIToggle.h"

#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"

namespace framework {

// Null when the object has no toggle, so callers check the result; the lookup is then repeated on
// the next call.
engine::Toggle* CustomUIToggle::GetToggle() {
    if (!_toggle) _toggle = GetGameObject().GetComponent<engine::Toggle>();
    return _toggle.Get();
}

void CustomUIToggle::Start() {
    if (engine::Toggle* toggle = GetToggle())
        toggleChanged = toggle->onValueChanged.Subscribe(this, &CustomUIToggle::OnToggleValueChanged);
}

void CustomUIToggle::OnToggleValueChanged(bool isOn) {
    if (isOn)
        SetOn(ChangeDuration, ChangeDelay);
    else
        SetOff(ChangeDuration, ChangeDelay);
    OnValueChanged.Invoke(isOn);
}

void CustomUIToggle::Initialize(bool isToggleOn) {
    if (engine::Toggle* toggle = GetToggle()) toggle->SetIsOn(isToggleOn);
    SetKnob(isToggleOn ? onSprite.Get() : offSprite.Get());
    if (engine::Image* image = background.Get()) image->SetColor(isToggleOn ? onBG : offBG);
}

void CustomUIToggle::SetOn(float duration, float delay) {
    SetKnob(onSprite.Get());
    StartCoroutine(CRColor(0.0f, 1.0f, duration, delay));
}

void CustomUIToggle::SetOff(float duration, float delay) {
    SetKnob(offSprite.Get());
    StartCoroutine(CRColor(1.0f, 0.0f, duration, delay));
}

void CustomUIToggle::SetKnob(engine::Sprite* sprite) {
    if (engine::Image* image = midground.Get()) image->SetSprite(sprite);
}

engine::Routine CustomUIToggle::CRColor(float from, float to, float duration, float delay) {
    co_await engine::WaitForSeconds{delay};
    float timer = 0.0f;
    // A duration of zero skips the loop, and the end colour follows straight after the delay.
    while (timer < duration) {
        timer += engine::Time::DeltaTime();
        // Fetched again each frame, since the image may go away while the routine is suspended.
        if (engine::Image* image = background.Get())
            image->SetColor(
                engine::Color::Lerp(offBG, onBG, engine::Mathf::Lerp(from, to, timer / duration)));
        co_await engine::NextFrame{};
    }
    // Lands on the exact end colour, whatever share the last frame reached.
    if (engine::Image* image = background.Get()) image->SetColor(engine::Color::Lerp(offBG, onBG, to));
}

} // namespace framework
