/*
 * Turns the component's settings into one tween and forwards playback calls to it. Build chooses
 * what to animate from the animation type, then applies the options common to all types and hooks
 * up the callbacks. CreateTween stores the resulting handle, which the other methods act on.
 * Start, PlayTween and RestartTween build a tween when the handle is not active, while pausing,
 * toggling, rewinding and completing never build one.
 */
#include "engine/anim/TweenAnimation.h"

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// For the colour holders that have no shortcut of their own (sprites, a renderer's material, lights, 3D
// text).
template <class T>
Tween ColorOf(T& target, const Color& end, float duration) {
    // Both lambdas hold the target by reference, so it has to outlive the tween.
    return Tweens::To([&target] { return target.GetColor(); },
                      [&target](const Color& c) { target.SetColor(c); }, end, duration)
        .SetTarget(target);
}

template <class T>
Tween AlphaOf(T& target, float end, float duration) {
    // Just the alpha is tweened. The setter reads the current colour on each update, so red, green
    // and blue changed by other code during the fade are kept.
    return Tweens::To([&target] { return target.GetColor().a; },
                      [&target](float a) { target.SetColor(target.GetColor().WithAlpha(a)); }, end, duration)
        .SetTarget(target);
}

} // namespace

Tween TweenAnimation::Build() {
    const TweenAnimationSettings& s = settings;
    GameObject& go = GetGameObject();
    Transform& t = GetTransform();
    // Stays empty unless a case below assigns it; the check after the switch relies on that.
    Tween made;
    switch (s.animationType) {
    case TweenAnimationType::Move:
        made = TweenMove(t, s.endValueV3, s.duration);
        break;
    case TweenAnimationType::LocalMove:
        made = TweenLocalMove(t, s.endValueV3, s.duration);
        break;
    case TweenAnimationType::Rotate:
        made = TweenRotate(t, s.endValueV3, s.duration, s.rotateMode);
        break;
    case TweenAnimationType::LocalRotate:
        made = TweenLocalRotate(t, s.endValueV3, s.duration, s.rotateMode);
        break;
    case TweenAnimationType::Scale:
        made = TweenScale(t, s.endValueV3, s.duration);
        break;
    case TweenAnimationType::UniformScale:
        made = TweenScale(t, s.endValueFloat, s.duration);
        break;
    case TweenAnimationType::PunchPosition:
        made = TweenPunchPosition(t, s.endValueV3, s.duration, s.vibrato, s.elasticity);
        break;
    case TweenAnimationType::PunchRotation:
        made = TweenPunchRotation(t, s.endValueV3, s.duration, s.vibrato, s.elasticity);
        break;
    case TweenAnimationType::PunchScale:
        made = TweenPunchScale(t, s.endValueV3, s.duration, s.vibrato, s.elasticity);
        break;
    case TweenAnimationType::ShakePosition:
        // The shake calls take the duration before the strength, the reverse of the punch calls
        // above.
        made = TweenShakePosition(t, s.duration, s.endValueV3, s.vibrato, s.randomness, s.fadeOut);
        break;
    case TweenAnimationType::ShakeRotation:
        made = TweenShakeRotation(t, s.duration, s.endValueV3, s.vibrato, s.randomness, s.fadeOut);
        break;
    case TweenAnimationType::ShakeScale:
        made = TweenShakeScale(t, s.duration, s.endValueV3, s.vibrato, s.randomness, s.fadeOut);
        break;
    case TweenAnimationType::Color:
        // The first match wins, so an object with a graphic and a light tweens the graphic alone.
        // A renderer without a material does not end the search: the light and the text are still
        // tried.
        if (auto* g = go.GetComponent<Graphic>())
            made = TweenColor(*g, s.endValueColor, s.duration);
        else if (auto* sr = go.GetComponent<SpriteRenderer>())
            made = ColorOf(*sr, s.endValueColor, s.duration);
        else if (auto* r = go.GetComponent<Renderer>(); r && r->GetMaterial())
            made = ColorOf(*r->GetMaterial(), s.endValueColor, s.duration);
        else if (auto* l = go.GetComponent<Light>())
            made = ColorOf(*l, s.endValueColor, s.duration);
        else if (auto* tm = go.GetComponent<TextMesh>())
            made = ColorOf(*tm, s.endValueColor, s.duration);
        break;
    case TweenAnimationType::Fade:
        // There is no light branch here, so Fade on an object with nothing but a light leaves the
        // tween empty and logs the warning below.
        if (auto* cg = go.GetComponent<CanvasGroup>())
            made = TweenFade(*cg, s.endValueFloat, s.duration);
        else if (auto* g = go.GetComponent<Graphic>())
            made = TweenFade(*g, s.endValueFloat, s.duration);
        else if (auto* sr = go.GetComponent<SpriteRenderer>())
            made = AlphaOf(*sr, s.endValueFloat, s.duration);
        else if (auto* r = go.GetComponent<Renderer>(); r && r->GetMaterial())
            made = AlphaOf(*r->GetMaterial(), s.endValueFloat, s.duration);
        else if (auto* tm = go.GetComponent<TextMesh>())
            made = AlphaOf(*tm, s.endValueFloat, s.duration);
        break;
    }
    if (!made) {
        Log::Warning("TweenAnimation on " + go.Name() + ": nothing on the object to tween", this);
        return made;
    }
    // The callbacks set further down capture this, so the tween must not outlive the component;
    // the link ensures that.
    made.SetLink(*this)
        .SetDelay(s.delay)
        .SetLoops(s.loops, s.loopType)
        .SetUpdate(s.isIndependentUpdate)
        .SetAutoKill(s.autoKill);
    // Unset leaves the ease the tween was made with.
    if (s.ease != Ease::Unset) made.SetEase(s.ease);
    if (!s.id.empty()) made.SetId(s.id);
    // With isFrom, the relative flag goes in as the argument of From; SetRelative is used for
    // plain tweens only.
    if (s.isFrom)
        made.From(s.isRelative);
    else if (s.isRelative)
        made.SetRelative(true);
    // The wrappers look at the members when the event fires, so a callback assigned or replaced
    // after the build still takes effect. The test matters because calling an empty std::function
    // throws.
    made.OnStart([this] {
            if (onStart) onStart();
        })
        .OnStepComplete([this] {
            if (onStepComplete) onStepComplete();
        })
        .OnComplete([this] {
            if (onComplete) onComplete();
        });
    return made;
}

// When an active tween is kept, the call returns early and andPlay has no effect: a paused tween
// stays paused.
void TweenAnimation::CreateTween(bool regenerateIfExists, bool andPlay) {
    if (tween.IsActive()) {
        if (!regenerateIfExists) return;
        tween.Kill();
    }
    tween = Build();
    // Build has already logged the warning, and the handle is left empty, so a later play request
    // tries again.
    if (!tween) return;
    if (andPlay)
        tween.Play();
    else
        tween.Pause();
}

// A tween created before Start, for example by PlayTween, is kept in whatever state it is in;
// autoPlay counts only for one built here.
void TweenAnimation::Start() {
    if (!tween.IsActive()) CreateTween(false, settings.autoPlay);
}

void TweenAnimation::OnDestroy() {
    tween.Kill();
}

// Not active covers a tween never built as well as one already killed; either way a new one is
// built from the settings as they are now.
void TweenAnimation::PlayTween() {
    if (!tween.IsActive())
        CreateTween(false, true);
    else
        tween.Play();
}

void TweenAnimation::PauseTween() {
    tween.Pause();
}

void TweenAnimation::TogglePauseTween() {
    if (!tween.IsActive()) return;
    if (tween.IsPlaying())
        tween.Pause();
    else
        tween.Play();
}

// A freshly built tween already begins at its start, so playing it is enough.
void TweenAnimation::RestartTween() {
    if (!tween.IsActive())
        CreateTween(false, true);
    else
        tween.Restart();
}

void TweenAnimation::RewindTween() {
    tween.Rewind();
}

void TweenAnimation::CompleteTween() {
    tween.Complete();
}

void TweenAnimation::KillTweens() {
    tween.Kill();
    // Dropping the handle as well means GetTween returns an empty one until the next build.
    tween = Tween();
}

} // namespace engine
