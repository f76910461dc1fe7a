/*
 * Works out the orientation along a rotation tween. Capture fixes the start, the end and the way
 * between them, and has to run before At, Far or Degrees mean anything. At then handles loops and
 * reversal and leaves the path within one loop to Forward.
 */
#include "engine/tween/RotateTween.h"

#include "engine/core/Quaternions.h"

namespace engine::detail {

void RotatePath::Capture(const glm::quat& current, bool relative) {
    startRotation = current;
    startEuler = Quaternions::EulerAngles(startRotation);
    // In these cases the angles are tweened as numbers, which keeps full turns and direction. From
    // y = 90, a relative -180 ends at -90 by passing 0.
    numeric = mode == RotateMode::FastBeyond360 || (mode == RotateMode::Fast && relative);
    endEuler = relative ? startEuler + argument : argument;
    switch (mode) {
    case RotateMode::Fast:
    case RotateMode::FastBeyond360:
        endRotation = Quaternions::Euler(endEuler);
        slerp = Quaternions::SlerpPath(startRotation, endRotation);
        break;
    case RotateMode::WorldAxisAdd:
        // The order of the product picks the axes: the change on the left turns about the world
        // axes, on the right about the object's own.
        endRotation = Quaternions::Euler(argument) * startRotation;
        break;
    case RotateMode::LocalAxisAdd:
        endRotation = startRotation * Quaternions::Euler(argument);
        break;
    }
}

bool RotatePath::SetArgument(const TweenValue& value) {
    if (const glm::vec3* euler = std::get_if<glm::vec3>(&value))
        argument = *euler;
    else if (const glm::quat* q = std::get_if<glm::quat>(&value))
        argument = Quaternions::EulerAngles(*q);
    else
        return false;
    return true;
}

glm::quat RotatePath::Forward(float e) const {
    // Returns the captured start untouched, without rounding from a trip through Euler angles.
    if (e == 0.0f) return startRotation;
    switch (mode) {
    case RotateMode::Fast:
    case RotateMode::FastBeyond360:
        if (numeric) return Quaternions::Euler(startEuler + (endEuler - startEuler) * e);
        // TweenTraits<glm::quat>::Lerp, with the slerp's angle worked out at the capture.
        if (e <= 0.0f) return startRotation;
        if (e == 1.0f) return endRotation;
        return slerp.At(e);
    case RotateMode::WorldAxisAdd:
        // Scaling the angles before building the rotation keeps turns past 360: 720 degrees at e =
        // 0.5 is 360.
        return Quaternions::Euler(argument * e) * startRotation;
    case RotateMode::LocalAxisAdd:
        return startRotation * Quaternions::Euler(argument * e);
    }
    return startRotation;
}

glm::quat RotatePath::At(int loop, float e, LoopType loopType) const {
    if (loopType == LoopType::Incremental && loop > 0 && !reversed) {
        // Each loop turns by the same change again, from where the last one ended.
        using Traits = TweenTraits<glm::quat>;
        // Loop 2 runs from the start plus two changes to the start plus three.
        const glm::quat change = Traits::Sub(endRotation, startRotation);
        const float n = static_cast<float>(loop);
        return Traits::Lerp(Traits::Repeat(startRotation, change, n),
                            Traits::Repeat(startRotation, change, n + 1.0f), e);
    }
    return reversed ? Forward(1.0f - e) : Forward(e);
}

double RotatePath::Degrees() const {
    // A numeric turn from 0 to 720 counts as 720 degrees, although both ends are the same
    // orientation.
    return numeric ? glm::length(endEuler - startEuler) : Quaternions::Angle(startRotation, endRotation);
}

} // namespace engine::detail
