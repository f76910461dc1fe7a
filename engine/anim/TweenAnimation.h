#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

enum class TweenAnimationType {
    Move,          // world position to endValueV3
    LocalMove,     // local position to endValueV3
    Rotate,        // world Euler angles (degrees) to endValueV3
    LocalRotate,   // local Euler angles to endValueV3
    Scale,         // local scale to endValueV3
    UniformScale,  // local scale to (endValueFloat, endValueFloat, endValueFloat)
    Color,         // colour to endValueColor
    Fade,          // alpha to endValueFloat
    PunchPosition, // endValueV3 is the punch; vibrato and elasticity apply
    PunchRotation,
    PunchScale,
    ShakePosition, // endValueV3 is the strength; vibrato, randomness and fadeOut apply
    ShakeRotation,
    ShakeScale,
};

// Everything a tween animation is configured with, as data.
struct TweenAnimationSettings {
    TweenAnimationType animationType = TweenAnimationType::Move;
    glm::vec3 endValueV3{0.0f};
    float endValueFloat = 0.0f;
    Color endValueColor = Color::White;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1; // -1 forever
    LoopType loopType = LoopType::Restart;
    std::string id; // empty: no id
    bool isRelative = false;
    bool isFrom = false;
    bool isIndependentUpdate = false; // unscaled time
    bool autoPlay = true;
    bool autoKill = true;
    RotateMode rotateMode = RotateMode::Fast;
    int vibrato = 10;
    float elasticity = 1.0f;
    float randomness = 90.0f;
    bool fadeOut = true;
};

// A tween described as data on an object and built when the object starts (or when CreateTween is called),
// playing at once when autoPlay is set. It animates its own object: the transform for moves, rotations,
// scales, punches and shakes; for Color and Fade the first of these on the object: a UI canvas group (Fade
// only), a UI graphic, a sprite renderer, a renderer's own material ("_Color"), a light (Color only) or a 3D
// text. With no such component the tween is not built and a warning is logged.
//
// The tween is linked to this component (destroying it kills the tween silently), has the transform (or the
// coloured component) as its target, and carries `id` when set, so Tweens::KillById finds it.
class TweenAnimation : public Behaviour {
public:
    TweenAnimation() = default;
    // A copy has the settings and callbacks, not the tween.
    TweenAnimation(const TweenAnimation& other)
        : Behaviour(other), onStart(other.onStart), onStepComplete(other.onStepComplete),
          onComplete(other.onComplete), settings(other.settings) {}
    TweenAnimationSettings& Settings() { return settings; }
    const TweenAnimationSettings& Settings() const { return settings; }

    // Builds the tween unless it exists (or always, killing the old one, with regenerateIfExists); plays it
    // when andPlay, else leaves it paused.
    void CreateTween(bool regenerateIfExists = false, bool andPlay = true);
    // Plays the tween, building it first when there is none.
    void PlayTween();
    void PauseTween();
    void TogglePauseTween();
    void RestartTween();
    void RewindTween();
    void CompleteTween();
    void KillTweens();

    Tween GetTween() const { return tween; }
    bool HasTween() const { return tween.IsActive(); }

    std::function<void()> onStart;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;

    void Start() override;
    void OnDestroy() override;

private:
    Tween Build();

    TweenAnimationSettings settings;
    Tween tween;
};

} // namespace engine
