#pragma once

#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/NamedObject.h"

namespace engine {

// What a clip curve drives on its target: a component of the local pose (Euler angles in degrees) or a
// blend-shape weight of the target's skinned mesh.
enum class ClipProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    BlendShape,
};

// One animated value: the target is the animator's object or the child at the path ("a/b").
struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::LocalPositionX;
    std::string blendShape; // for BlendShape
    AnimationCurve curve;
};

// An animation's timing and, for clips made in code, the curves an animator plays onto transforms and
// blend shapes (seconds from the clip's start).
class AnimationClip : public NamedObject {
public:
    explicit AnimationClip(std::string name = "AnimationClip", float lengthSeconds = 1.0f, bool loop = false,
                           float frameRate = 60.0f)
        : NamedObject(std::move(name)), length(lengthSeconds < 0.0f ? 0.0f : lengthSeconds), loop(loop),
          frameRate(frameRate) {}

    float Length() const { return length; }
    bool IsLooping() const { return loop; }
    void SetLooping(bool value) { loop = value; }
    float FrameRate() const { return frameRate; }

    // Replaces an existing curve of the same path and property (and shape).
    void SetCurve(std::string path, ClipProperty property, AnimationCurve curve);
    void SetBlendShapeCurve(std::string path, std::string shape, AnimationCurve curve);
    const std::vector<ClipCurve>& Curves() const { return curves; }

private:
    float length;
    bool loop;
    float frameRate;
    std::vector<ClipCurve> curves;
};

} // namespace engine
