#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::tweentest {

inline constexpr float Frame = 1.0f / 60.0f;

// A tween manager stepped by hand at the headless fixed step (tweens made between steps take their first
// step one frame in), a float property to tween, and a log of callbacks in the order they ran.
class ManualTweens : public ::testing::Test {
public:
    TweenManager tweens{TweenManager::ManualStepping{}};
    float value = 0.0f;
    std::vector<std::string> log;
    int framesRun = 0;

    void Frames(int count, float deltaTime = Frame, float unscaledDeltaTime = Frame) {
        for (int i = 0; i < count; ++i) {
            tweens.Step(deltaTime, unscaledDeltaTime);
            ++framesRun;
        }
    }
    // Steps on until `frame` steps have run in this test.
    void ToFrame(int frame) { Frames(frame - framesRun); }

    Tween Into(float& target, float end, float duration) {
        return tweens.To([&target] { return target; }, [&target](float v) { target = v; }, end, duration);
    }
    Tween Value(float end, float duration) { return Into(value, end, duration); }
    std::function<void()> Note(std::string text) {
        return [this, text] { log.push_back(text); };
    }
};

using Notes = std::vector<std::string>;

} // namespace engine::tweentest
