/*
 * Moves one pooled piece to its target, either by a coroutine that steps it along a curved path
 * each frame or by two tweens, first outwards and then to the target. Init has to come first,
 * because both ways read the target, value and settings it stores. Both end in Arrive, which
 * reports the value and then shrinks the piece until it goes back to the pool.
 */
#include "template/presentation/currency/ZuvoFlowPiece.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace templ {

namespace {
// A zero vector stays zero instead of turning into NaNs.
glm::vec2 Normalized(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec2(0.0f);
}
} // namespace

void ZuvoFlowPiece::Init(glm::vec2 target, double value, const DistortedMovementSettings& settings) {
    moveTarget = target;
    zuvoValue = value;
    distortedMovementSettings = settings;
}

void ZuvoFlowPiece::Init(glm::vec2 target, double value, const TwoStepMovementSettings& settings) {
    moveTarget = target;
    zuvoValue = value;
    twoStepMovementSettings = settings;
}

void ZuvoFlowPiece::DistortedMovement() {
    StartCoroutine(DistortedMovementRoutine());
}

engine::Routine ZuvoFlowPiece::DistortedMovementRoutine() {
    engine::Transform& tr = GetTransform();
    // Hides the piece while it waits; the handler has set its scale to one.
    tr.SetLocalScale(glm::vec3(0.0f));
    co_await engine::WaitForSeconds{distortedMovementSettings.Delay};
    tr.SetLocalScale(glm::vec3(0.0f));
    engine::TweenScale(tr, 1.0f, 0.1f).SetEase(engine::Ease::InSine);
    engine::Haptics::PlayPreset(engine::HapticTypes::SoftImpact);
    // Runs alongside the loop below and lowers DistortionMagnitude in the same settings the loop
    // reads each frame, so the path straightens as it goes.
    StartCoroutine(DistortionFade());
    while (true) {
        const glm::vec3 position = tr.LocalPosition();
        const glm::vec2 d = moveTarget - glm::vec2(position);
        // Compares squared distances, so the flight ends within 3 units of the target.
        if (glm::dot(d, d) <= 9.0f) break;
        // A fixed step a frame, shrinking within 100 units of the target.
        const DistortedMovementSettings& s = distortedMovementSettings;
        // At Speed 2000 the full step towards the target is about 33.3 units, and 50 units away
        // the clamp halves it. The direction to the target has length 1, so a DistortionMagnitude
        // below 1 bends the path but cannot cancel the approach.
        const glm::vec2 step = std::clamp(glm::length(d) / 100.0f, 0.0f, 1.0f) *
                               (Normalized(d) + Normalized(s.DistortionDirection) * s.DistortionMagnitude) *
                               s.Speed / 60.0f;
        tr.SetLocalPosition({position.x + step.x, position.y + step.y, position.z});
        co_await engine::NextFrame{};
    }
    engine::Haptics::PlayPreset(engine::HapticTypes::SoftImpact);
    Arrive();
}

engine::Routine ZuvoFlowPiece::DistortionFade() {
    // A reference, not a copy: the fade writes into the piece's own settings and uses them up, so
    // each flight needs a fresh Init. From 0.5 with a fade time of 0.5, the magnitude is 0.25
    // after 0.25 seconds.
    DistortedMovementSettings& s = distortedMovementSettings;
    const float base = s.DistortionMagnitude;
    float timer = 0.0f;
    // A fade time of 0.1 s or less leaves the pull as it is.
    while (timer < s.DistortionFadeTime && s.DistortionFadeTime > 0.1f) {
        s.DistortionMagnitude = base + (0.0f - base) * (timer / s.DistortionFadeTime);
        timer += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    // The loop stops before it writes the value for the full time, so the rest of the pull is
    // removed here.
    if (s.DistortionFadeTime > 0.1f) s.DistortionMagnitude = 0.0f;
}

void ZuvoFlowPiece::TwoStepMovement() {
    const TwoStepMovementSettings& s = twoStepMovementSettings;
    engine::Transform& tr = GetTransform();
    // Used as a distance: 300 with the direction (0, 1) ends 300 units above the start, however
    // long SpreadTime is.
    const float speed = engine::Random::Range(s.SpreadMinSpeed, s.SpreadMaxSpeed);
    const glm::vec2 dir = Normalized(s.SpreadDirection);
    const glm::vec3 at = tr.LocalPosition();
    engine::Tween spread =
        engine::TweenLocalMove(tr, {at.x + speed * dir.x, at.y + speed * dir.y, tr.Position().z},
                               s.SpreadTime)
            .SetDelay(s.Delay)
            .OnComplete([this] { OnSpreadComplete(); });
    if (s.SpreadEaseType) spread.SetEase(*s.SpreadEaseType);
    tr.SetLocalScale(glm::vec3(0.0f));
    // Shares its delay and time with the spread, so the piece stays hidden while waiting and grows
    // as it moves out.
    engine::Tween grow = engine::TweenScale(tr, 1.0f, s.SpreadTime).SetDelay(s.Delay);
    if (s.SpreadEaseType) grow.SetEase(*s.SpreadEaseType);
}

void ZuvoFlowPiece::OnSpreadComplete() {
    const TwoStepMovementSettings& s = twoStepMovementSettings;
    engine::Tween move =
        engine::TweenLocalMove(GetTransform(), {moveTarget.x, moveTarget.y, 0.0f}, s.MoveTime)
            .OnComplete([this] { OnMoveComplete(); });
    if (s.MoveEaseType) move.SetEase(*s.MoveEaseType);
}

void ZuvoFlowPiece::OnMoveComplete() {
    Arrive();
}

void ZuvoFlowPiece::Arrive() {
    // A copy: the listener may reach back into this piece.
    if (auto reach = OnZuvoReach) reach(zuvoValue);
    FadeOut();
}

void ZuvoFlowPiece::FadeOut() {
    // The piece may have gone back to the pool by another way during these 0.2 seconds, so it is
    // despawned only if it is still out.
    engine::TweenScale(GetTransform(), 0.0f, 0.2f).SetEase(engine::Ease::OutSine).OnComplete([this] {
        if (engine::ObjectPool::IsSpawned(GetGameObject())) engine::ObjectPool::Despawn(GetGameObject());
    });
}

void ZuvoFlowPiece::OnDespawn() {
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    // Drops the listener and what it holds, so a reused piece cannot report to an earlier change.
    OnZuvoReach = nullptr;
}

} // namespace templ
