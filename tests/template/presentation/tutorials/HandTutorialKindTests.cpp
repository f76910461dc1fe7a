/*
 * Checks the timeline of each hand kind by sampling position, scale, alpha or rotation at chosen
 * moments. Most tests configure a hint, call Show to get through the fade-in, and then use RunTo
 * with times counted from the start of the hand animation. The figure eight is driven by an
 * Animator, so its test steps time directly and reads the playback speed. Many comparisons carry a
 * tolerance because time advances in whole frames and a sample can fall slightly beside the
 * planned moment.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "TutorialTestSupport.h"
#include "engine/anim/Animator.h"
#include "template/presentation/tutorials/EightSlideHandTutorial.h"
#include "template/presentation/tutorials/SlideHandTutorial.h"
#include "template/presentation/tutorials/TapAndHoldHandTutorial.h"
#include "template/presentation/tutorials/TapHandTutorial.h"

using namespace panel_test;
using templ::RepeatType;

namespace {

constexpr float kFade = templ::BaseHandTutorial::FadeDuration;

class HandTutorialKindTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        // The hold and figure-eight kinds need extra parts, a circle image and an Animator, which
        // their setup callbacks add to the template object.
        tutorials->handTutorialTemplates = {
            HintTemplate<templ::SlideHandTutorial>("Slide"),
            HintTemplate<templ::TapHandTutorial>("Tap"),
            HintTemplate<templ::TapAndHoldHandTutorial>(
                "Hold",
                [](engine::GameObject& go, templ::TapAndHoldHandTutorial& hint) {
                    hint.circleImage = &engine::GameObject::CreateUI("Circle", &go.GetTransform())
                                            .AddComponent<engine::Image>();
                }),
            HintTemplate<templ::EightSlideHandTutorial>(
                "Eight", [](engine::GameObject& go,
                            templ::EightSlideHandTutorial&) { go.AddComponent<engine::Animator>(); }),
        };
    }
    // Shows the hint and notes the moment its hand animation starts (the end of the fade-in).
    void Show(templ::BaseHandTutorial& hint) {
        hint.Appear();
        Begin();
        RunTo(kFade);
        // The animation may begin a frame or so after the fade, so the start is found by stepping.
        // The loop ends only when Animating turns true, so Show suits only kinds whose motion
        // Animating detects.
        while (!Animating(hint))
            Frames(1);
        // The second Begin moves time zero to the start of the animation; without it, all sample
        // times would be late by the length of the fade.
        Begin();
    }
    static float Circle(templ::TapAndHoldHandTutorial& hint) {
        return hint.circleImage->GetRectTransform().SizeDelta().x;
    }
};

} // namespace

TEST_F(HandTutorialKindTest, KindsSetTheirOwnDefaults) {
    struct Case {
        templ::BaseHandTutorial* hint;
        float duration;
        float delayBetweenLoops;
        glm::vec2 textOffset;
    };
    // All four hints are created before the first is checked, so they exist side by side and must
    // not affect each other's defaults.
    const Case cases[] = {
        {tutorials->Create<templ::SlideHandTutorial>(), 0.5f, 0.5f, {0.0f, -150.0f}},
        {tutorials->Create<templ::EightSlideHandTutorial>(), 1.5f, 0.5f, {0.0f, -250.0f}},
        {tutorials->Create<templ::TapHandTutorial>(), 0.3f, 0.3f, {0.0f, -150.0f}},
        {tutorials->Create<templ::TapAndHoldHandTutorial>(), 2.0f, 0.5f, {0.0f, -150.0f}},
    };
    for (const Case& c : cases) {
        // Stops the test before a missing template leads to a null dereference in the lines below.
        ASSERT_NE(c.hint, nullptr);
        SCOPED_TRACE(c.hint->GetGameObject().Name());
        EXPECT_FLOAT_EQ(c.hint->Duration(), c.duration);
        EXPECT_FLOAT_EQ(c.hint->DelayBetweenLoops(), c.delayBetweenLoops);
        EXPECT_EQ(c.hint->TextOffset(), c.textOffset);
        EXPECT_EQ(c.hint->RepeatType(), RepeatType::PingPong);
        EXPECT_FLOAT_EQ(c.hint->Scale(), 1.0f);
    }
    auto* slide = tutorials->Create<templ::SlideHandTutorial>();
    EXPECT_EQ(slide->To(), glm::vec2(200.0f, 0.0f));
    EXPECT_TRUE(slide->HasTapAnimation());
}

TEST_F(HandTutorialKindTest, SlidePressesSlidesReleasesThenPlaysItBackwards) {
    auto& hint = Make<templ::SlideHandTutorial>();
    hint.SetText(std::string("Slide"));
    Show(hint);
    // The text is centred along the path: halfway between x 0 and the default target of 200 is
    // 100, while y keeps the default offset of -150.
    EXPECT_EQ(hint.textArea->GetRectTransform().AnchoredPosition(), glm::vec2(100.0f, -150.0f));
    struct Sample {
        double at;
        float x;
        float scale;
        glm::vec2 shadow;
    };
    // Press 0-0.25, slide 0.25-0.75, release 0.75-1; then release, slide and press backwards.
    const Sample samples[] = {
        {0.2, 0.0f, 0.8f, {-5.0f, -5.0f}},    {0.5, 100.0f, 0.8f, {-5.0f, -5.0f}},
        {0.74, 200.0f, 0.8f, {-5.0f, -5.0f}}, {1.0, 200.0f, 1.0f, {-10.0f, -10.0f}},
        {1.5, 100.0f, 0.8f, {-5.0f, -5.0f}},  {2.0, 0.0f, 1.0f, {-10.0f, -10.0f}},
        {2.5, 100.0f, 0.8f, {-5.0f, -5.0f}},
    };
    // One way takes 0.25 + 0.5 + 0.25 = 1 s and the way back as long, so a cycle lasts 2 s. The
    // sample at 2.5 must therefore equal the one at 0.5, which shows that the loop repeats.
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        RunTo(s.at);
        // The slide covers 200 units in 0.5 s, on average 400 a second, so 12 units allow for
        // about 0.03 s of timing slack.
        EXPECT_NEAR(ContainerAt(hint).x, s.x, 12.0f);
        EXPECT_NEAR(ContainerScale(hint), s.scale, 0.03f);
        // Pressing halves the shadow's distance from the hand, from -10 to -5, and releasing
        // restores it. Only x is compared.
        EXPECT_NEAR(ShadowAt(hint).x, s.shadow.x, 0.5f);
    }
    EXPECT_FLOAT_EQ(HandAlpha(hint), 1.0f);
}

TEST_F(HandTutorialKindTest, SlideWithoutTapGlidesWithoutPressing) {
    auto& hint = Make<templ::SlideHandTutorial>();
    hint.SetHasTapAnimation(false);
    Show(hint);
    // Without a press the slide starts at once: 0.25 s is the middle of the way out, 0.5 s the far
    // end and 0.75 s the middle of the way back.
    RunTo(0.25);
    EXPECT_NEAR(ContainerAt(hint).x, 100.0f, 12.0f);
    RunTo(0.5);
    EXPECT_NEAR(ContainerAt(hint).x, 200.0f, 1.0f);
    RunTo(0.75);
    EXPECT_NEAR(ContainerAt(hint).x, 100.0f, 12.0f);
    EXPECT_FLOAT_EQ(ContainerScale(hint), 1.0f);
}

TEST_F(HandTutorialKindTest, SlideRestartLoopsEveryOneSeventyFiveSeconds) {
    auto& hint = Make<templ::SlideHandTutorial>();
    hint.SetRepeatType(RepeatType::Restart);
    hint.SetDuration(1.0f);
    // The target is not shifted by the start position. It stays at x 200, so the container,
    // measured from the hint at 50, travels 200 - 50 = 150.
    hint.SetAppearPosition({50.0f, 0.0f});
    Show(hint);
    // Fade in 0-0.15 (the hand is opaque already the first time), press 0.15-0.4, slide 0.4-1.4, wait
    // to 1.6, fade out 1.6-1.75.
    RunTo(1.5);
    EXPECT_FLOAT_EQ(HandAlpha(hint), 1.0f);
    EXPECT_EQ(ContainerAt(hint), glm::vec2(150.0f, 0.0f)); // at To
    EXPECT_FLOAT_EQ(ContainerScale(hint), 0.8f);           // no release
    RunTo(1.7);
    EXPECT_LT(HandAlpha(hint), 1.0f);
    // A loop lasts 0.15 + 0.25 + 1 + 0.2 + 0.15 = 1.75 s, so this is 0.05 s into the second one,
    // while the hand is still fading in.
    RunTo(1.8);
    EXPECT_EQ(ContainerAt(hint), glm::vec2(0.0f)); // back at the start
    EXPECT_FLOAT_EQ(ContainerScale(hint), 1.0f);
    EXPECT_LT(HandAlpha(hint), 1.0f); // fading in again
    // One full loop after the first sample, so the hand must be in the same place again.
    RunTo(1.75 + 1.5);
    EXPECT_EQ(ContainerAt(hint), glm::vec2(150.0f, 0.0f));
}

TEST_F(HandTutorialKindTest, TapPressesAtThePickThenHopsBetweenCandidates) {
    auto& hint = Make<templ::TapHandTutorial>();
    const std::vector<glm::vec2> candidates{{100.0f, 0.0f}, {200.0f, 0.0f}, {300.0f, 0.0f}};
    hint.SetAppearPositions(candidates);
    Show(hint);
    // Press 0-0.3, release 0.3-0.6 where Appear put it; then a 0.3 s hop and the next press.
    RunTo(0.3);
    // The first showing picks the second candidate, and the hand stays there for the whole first
    // tap.
    EXPECT_EQ(At(hint), candidates[1]);
    EXPECT_NEAR(ContainerScale(hint), 0.8f, 0.01f);
    RunTo(0.59);
    EXPECT_EQ(At(hint), candidates[1]);
    RunTo(0.9);
    const glm::vec2 next = At(hint);
    // Which candidate the hop leads to is left open, so any of the three is accepted.
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), next), candidates.end());
    EXPECT_NEAR(ContainerScale(hint), 1.0f, 0.01f); // the press starts after the hop
    // The hop ends at 0.6 + 0.3 = 0.9 s and the press takes another 0.3 s, so the hand is fully
    // pressed here.
    RunTo(1.2);
    EXPECT_NEAR(ContainerScale(hint), 0.8f, 0.01f);
}

TEST_F(HandTutorialKindTest, TapRestartFadesTheHandAroundEachTap) {
    auto& hint = Make<templ::TapHandTutorial>();
    hint.SetRepeatType(RepeatType::Restart);
    Show(hint);
    // Fade in 0-0.15, press to 0.45, release to 0.75, fade out to 0.9; then a 0.3 s hop and a new fade-in.
    RunTo(0.5);
    EXPECT_FLOAT_EQ(HandAlpha(hint), 1.0f);
    RunTo(0.9);
    EXPECT_NEAR(HandAlpha(hint), 0.0f, 0.05f);
    EXPECT_TRUE(Animating(hint)); // the next loop
    RunTo(1.15);
    EXPECT_NEAR(HandAlpha(hint), 0.0f, 0.05f); // invisible while it hops
    // The new fade-in runs from 0.9 + 0.3 = 1.2 s to 1.35 s, so 1.28 s falls near its middle.
    RunTo(1.28);
    EXPECT_GT(HandAlpha(hint), 0.1f);
    EXPECT_LT(HandAlpha(hint), 1.0f);
}

TEST_F(HandTutorialKindTest, TapAndHoldWobblesWhileTheCircleGrowsThenReleases) {
    auto& hint = Make<templ::TapAndHoldHandTutorial>();
    Show(hint);
    // Press 0-0.25, wobble 0.25-2.25 with the circle growing to 4.25, release 4.25-4.5.
    RunTo(0.25);
    EXPECT_NEAR(hint.handImage->GetTransform().LocalScale().x, 0.8f, 0.01f);
    EXPECT_NEAR(hint.shadowImage->GetTransform().LocalScale().x, 0.8f, 0.01f);
    EXPECT_FLOAT_EQ(ContainerScale(hint), 1.0f); // the images shrink, not the container
    // Chosen just after the wobble ends at 2.25 s. The circle has then grown for 2.05 of its 4 s,
    // so its width must be past half of 60 but not yet full.
    RunTo(2.3);
    EXPECT_NEAR(glm::eulerAngles(hint.handContainer->LocalRotation()).z, 0.0f, 1e-3f); // wobble over
    EXPECT_GT(Circle(hint), 30.0f);
    EXPECT_LT(Circle(hint), 60.0f);
    RunTo(4.25);
    EXPECT_NEAR(Circle(hint), 60.0f, 0.5f);
    EXPECT_NEAR(hint.handImage->GetTransform().LocalScale().x, 0.8f, 0.01f);
    RunTo(4.5);
    // The circle collapses from 60 to 0 within the 0.25 s release, while the hand returns to full
    // size.
    EXPECT_NEAR(Circle(hint), 0.0f, 0.5f);
    EXPECT_NEAR(hint.handImage->GetTransform().LocalScale().x, 1.0f, 0.01f);
}

TEST_F(HandTutorialKindTest, TapAndHoldShownAgainRunsOnlyItsNewLoop) {
    auto& hint = Make<templ::TapAndHoldHandTutorial>();
    Show(hint);
    RunTo(1.0);
    // Shown again in the middle of a loop that lasts 4.5 s, so the first sequence has not run out
    // by itself and must be stopped by the new showing.
    Show(hint);
    RunTo(1.0);
    // One sequence carries the hint's tag; a second one would still be running from the first showing.
    EXPECT_EQ(engine::Tweens::KillById(engine::TweenId(hint.handContainer.Get())), 1);
}

TEST_F(HandTutorialKindTest, FigureEightRunsItsClipOncePerDurationOnlyOnceShown) {
    auto& hint = Make<templ::EightSlideHandTutorial>();
    engine::Animator* animator = hint.GetAnimator();
    ASSERT_NE(animator, nullptr);
    // The clip is held at speed 0 from creation, so nothing plays while the hint is hidden.
    EXPECT_FLOAT_EQ(animator->Speed(), 0.0f);
    hint.SetAppearPositions({{10.0f, 20.0f}});
    hint.Appear();
    // Still within the fade-in, so the clip must not have started; the next 0.1 s goes past its
    // end.
    Seconds(0.1);
    EXPECT_FLOAT_EQ(animator->Speed(), 0.0f);
    Seconds(0.1);
    // The speed is one divided by the duration, here 1 / 1.5 or about 0.67, so a longer duration
    // slows the clip.
    EXPECT_FLOAT_EQ(animator->Speed(), 1.0f / 1.5f);
    EXPECT_EQ(At(hint), glm::vec2(10.0f, 20.0f));
    EXPECT_FLOAT_EQ(HandAlpha(hint), 1.0f);
    // The shadow keeps its own quarter opacity even when the hand is fully opaque.
    EXPECT_FLOAT_EQ(hint.shadowImage->GetColor().a, 0.25f);
}
