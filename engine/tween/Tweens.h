#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenManager.h"

namespace engine {

// The tween library as the game calls it: every function acts on the current engine's TweenManager
// (TweenManager::Current()). See Tween.h for the timeline and TweenManager.h for the rules of the step.
//
//   engine::Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.25f)
//       .SetEase(engine::Ease::InOutSine).SetDelay(0.5f).OnComplete([] { ... });
//
// Shortcuts for engine types (TransformTweens.h, and the UI, audio, light, material and camera ones) are
// free functions named Tween<Property> that take the object first. To write one, tween the property through
// its getter and setter and make the object the target, so KillByTarget finds it and its destruction kills
// the tween silently:
//
//   Tween TweenFade(CanvasGroup& group, float endAlpha, float duration) {
//       return Tweens::To([&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); },
//                         endAlpha, duration)
//           .SetTarget(group);
//   }
//
// Capturing the object by reference is safe because the tween never runs once its target is destroyed.
// For values no getter can read (a counter into a text), use Float() or a captured local; for paths
// computed from the start value (punches, shakes), Shaped().
class Tweens {
public:
    template <class Getter, class Setter, class End>
    static Tween To(Getter&& getter, Setter&& setter, const End& end, float duration) {
        return TweenManager::Current().To(std::forward<Getter>(getter), std::forward<Setter>(setter), end,
                                          duration);
    }
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    template <class T>
    static Tween Shaped(std::function<T()> getter, std::function<void(const T&)> setter, float duration,
                        std::function<T(const T& start, float progress)> shape) {
        return TweenManager::Current().Shaped<T>(std::move(getter), std::move(setter), duration,
                                                 std::move(shape));
    }
    static Sequence NewSequence();

    static int KillById(const TweenId& id, bool complete = false);
    template <class T>
    static int KillByTarget(const T& target, bool complete = false) {
        return TweenManager::Current().KillByTarget(target, complete);
    }
    static int KillAll(bool complete = false);
    static int CompleteById(const TweenId& id);
    static int PlayById(const TweenId& id);
    static int PauseById(const TweenId& id);
    static int PlayAll();
    static int PauseAll();
    static bool IsTweening(const TweenId& id, bool alsoPaused = false);

    // Restores the library's defaults (ease out-quad); live tweens are kept.
    static void Init();
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
    // Room for this many live tweens and sequences; the lists still grow past it.
    static void SetCapacity(int tweens, int sequences);
};

} // namespace engine
