/*
 * Checks that a TweenAnimation component turns its settings into a running tween. The settings are
 * assigned right after the component is added, before a frame runs, because Start builds the tween
 * from them in the first frame. From then on the tests step frames of 1/60 s and compare the
 * transform or the sprite's alpha with what the duration, easing and loops imply.
 */
#include <gtest/gtest.h>

#include "engine/anim/TweenAnimation.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenAnimations : public ::testing::Test {
protected:
    TweenAnimation& Make(TweenAnimationSettings settings) {
        auto& anim = GameObject::Create("door").AddComponent<TweenAnimation>();
        anim.Settings() = settings;
        return anim;
    }
    Engine engine;
};

} // namespace

TEST_F(TweenAnimations, AutoPlayBuildsAtStartAndRunsTheConfiguredTween) {
    TweenAnimationSettings s;
    s.animationType = TweenAnimationType::LocalMove;
    s.endValueV3 = {6.0f, 0.0f, 0.0f};
    s.duration = 1.0f;
    s.ease = Ease::Linear;
    auto& anim = Make(s);
    int completed = 0;
    anim.onComplete = [&] { ++completed; };
    EXPECT_FALSE(anim.HasTween());

    engine.RunFrame(); // Start builds it; its first step is this frame, at 0 s
    EXPECT_TRUE(anim.HasTween());
    // 30 frames are half of the 1 s duration, so linear easing gives 3 of the 6 units.
    engine.RunFrames(30);
    EXPECT_NEAR(anim.GetTransform().LocalPosition().x, 3.0f, 1e-3f);
    engine.RunFrames(30);
    EXPECT_NEAR(anim.GetTransform().LocalPosition().x, 6.0f, 1e-4f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenAnimations, WithoutAutoPlayItWaitsForPlayTweenAndCanBeRebuilt) {
    TweenAnimationSettings s;
    s.animationType = TweenAnimationType::UniformScale;
    s.endValueFloat = 0.0f;
    s.duration = 0.5f;
    s.autoPlay = false;
    s.id = "door";
    auto& anim = Make(s);
    engine.RunFrames(10);
    EXPECT_TRUE(anim.HasTween());
    EXPECT_FALSE(anim.GetTween().IsPlaying());
    EXPECT_EQ(anim.GetTransform().LocalScale(), glm::vec3(1.0f));

    anim.PlayTween();
    engine.RunFrames(5);
    EXPECT_LT(anim.GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(Tweens::KillById("door"), 1);
    EXPECT_FALSE(anim.HasTween());

    anim.GetTransform().SetLocalScale(glm::vec3(1.0f));
    // autoPlay is still off and no PlayTween follows, so this call has to rebuild the tween and
    // also start it; 40 frames cover its 30.
    anim.CreateTween(true, true);
    engine.RunFrames(40);
    EXPECT_NEAR(anim.GetTransform().LocalScale().x, 0.0f, 1e-4f);
}

TEST_F(TweenAnimations, FadeFindsTheSpriteRendererAndLoops) {
    TweenAnimationSettings s;
    s.animationType = TweenAnimationType::Fade;
    s.endValueFloat = 0.0f;
    s.duration = 0.25f;
    s.loops = 2;
    s.loopType = LoopType::Yoyo;
    s.ease = Ease::Linear;
    auto& go = GameObject::Create("mark");
    auto& sprite = go.AddComponent<SpriteRenderer>();
    go.AddComponent<TweenAnimation>().Settings() = s;
    // One frame for Start, then 15 for the first 0.25 s pass down to alpha 0. The yoyo's second
    // pass takes 15 more to return to 1.
    engine.RunFrames(1 + 15);
    EXPECT_NEAR(sprite.GetColor().a, 0.0f, 1e-3f);
    engine.RunFrames(15);
    EXPECT_NEAR(sprite.GetColor().a, 1.0f, 1e-3f);
}

TEST_F(TweenAnimations, NothingToColourIsAWarning) {
    LogCapture log;
    TweenAnimationSettings s;
    s.animationType = TweenAnimationType::Color;
    // Make adds nothing but the TweenAnimation itself, so there is no renderer whose colour could
    // change.
    Make(s);
    engine.RunFrame();
    EXPECT_TRUE(log.Contains("TweenAnimation on door: nothing on the object to tween"));
}
