#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// An animation's timing; the curves themselves stay with the later view.
class AnimationClip : public Object {
public:
    explicit AnimationClip(std::string name = "AnimationClip", float lengthSeconds = 1.0f, bool loop = false,
                           float frameRate = 60.0f)
        : Object(std::move(name)), length(lengthSeconds < 0.0f ? 0.0f : lengthSeconds), loop(loop),
          frameRate(frameRate) {}

    float Length() const { return length; }
    bool IsLooping() const { return loop; }
    void SetLooping(bool value) { loop = value; }
    float FrameRate() const { return frameRate; }

private:
    float length;
    bool loop;
    float frameRate;
};

} // namespace engine
