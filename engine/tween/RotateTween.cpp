#include "engine/tween/RotateTween.h"

#include <utility>

#include "engine/core/Quaternions.h"

namespace engine::detail {

RotateTween::RotateTween(Getter getter, Setter setter, const glm::vec3& eulerDegrees, double durationOrSpeed,
                         RotateMode mode)
    : getter(std::move(getter)), setter(std::move(setter)), argument(eulerDegrees), mode(mode) {
    duration = durationOrSpeed;
}

void RotateTween::Capture() {
    startRotation = getter();
    startEuler = Quaternions::EulerAngles(startRotation);
    numeric = mode == RotateMode::FastBeyond360 || (mode == RotateMode::Fast && relative);
    endEuler = relative ? startEuler + argument : argument;
    switch (mode) {
    case RotateMode::Fast:
    case RotateMode::FastBeyond360:
        endRotation = Quaternions::Euler(endEuler);
        break;
    case RotateMode::WorldAxisAdd:
        endRotation = Quaternions::Euler(argument) * startRotation;
        break;
    case RotateMode::LocalAxisAdd:
        endRotation = startRotation * Quaternions::Euler(argument);
        break;
    }
    captured = true;
}

glm::quat RotateTween::At(float e) const {
    if (e == 0.0f) return startRotation;
    switch (mode) {
    case RotateMode::Fast:
    case RotateMode::FastBeyond360:
        if (numeric) return Quaternions::Euler(startEuler + (endEuler - startEuler) * e);
        return TweenTraits<glm::quat>::Lerp(startRotation, endRotation, e);
    case RotateMode::WorldAxisAdd:
        return Quaternions::Euler(argument * e) * startRotation;
    case RotateMode::LocalAxisAdd:
        return startRotation * Quaternions::Euler(argument * e);
    }
    return startRotation;
}

bool RotateTween::SetFrom(const TweenValue* value, bool fromRelative, bool setNow) {
    if (value) {
        if (const glm::vec3* euler = std::get_if<glm::vec3>(value))
            argument = *euler;
        else if (const glm::quat* q = std::get_if<glm::quat>(value))
            argument = Quaternions::EulerAngles(*q);
        else
            return false;
    }
    if (fromRelative) relative = true;
    Capture();
    reversed = true;
    if (setNow) setter(At(1.0f));
    return true;
}

void RotateTween::Startup() {
    if (!captured) Capture();
    if (speedBased) {
        const double speed = duration;
        const double degrees =
            numeric ? glm::length(endEuler - startEuler) : Quaternions::Angle(startRotation, endRotation);
        duration = speed > 0.0 ? degrees / speed : 0.0;
        speedBased = false;
    }
}

void RotateTween::Render(int loop, double timeInLoop, bool) {
    const float e = EasedRatio(LoopRatio(loop, timeInLoop));
    if (!setter) return;
    if (loopType == LoopType::Incremental && loop > 0 && !reversed) {
        // Each loop turns by the same change again, from where the last one ended.
        using Traits = TweenTraits<glm::quat>;
        const glm::quat change = Traits::Sub(endRotation, startRotation);
        const float n = static_cast<float>(loop);
        setter(Traits::Lerp(Traits::Repeat(startRotation, change, n),
                            Traits::Repeat(startRotation, change, n + 1.0f), e));
        return;
    }
    setter(reversed ? At(1.0f - e) : At(e));
}

void RotateTween::ReleaseFunctions() {
    TweenCore::ReleaseFunctions();
    getter = nullptr;
    setter = nullptr;
}

} // namespace engine::detail
