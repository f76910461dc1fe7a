/*
 * Runs one endless routine, started in Start, that slides the object's own rectangle sideways. The
 * height is read once before the loop and written back with every step.
 */
#include "framework/startup/ProgressBarShineEffect.h"

#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/RectTransform.h"

namespace framework {

void ProgressBarShineEffect::Start() {
    StartCoroutine(CRSweep());
}

engine::Routine ProgressBarShineEffect::CRSweep() {
    auto& rect = engine::GameObjectUi::EnsureRectTransform(GetGameObject());
    const float vertical = rect.AnchoredPosition().y;
    float t = 0.0f;
    while (true) {
        // With the default values, t = 0.375 is half of 0.75 s and puts the highlight at x = 0.
        t += engine::Time::DeltaTime();
        const float x = engine::Mathf::Lerp(start, end, traverseDuration > 0 ? t / traverseDuration : 1.0f);
        rect.SetAnchoredPosition({x, vertical});
        co_await engine::NextFrame{};
        if (t >= traverseDuration) {
            t = 0.0f;
            co_await engine::WaitForSeconds{loopDelay};
        }
    }
}

} // namespace framework
