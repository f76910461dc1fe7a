/*
 * Tests the behaviour hand hints share, mostly through the tap hint: creation from a template,
 * choice of position, fade-in and fade-out, the text box and the reset for pooling. The fixture
 * registers a slide and a tap template, and each test creates hints from those or from a template
 * it supplies. Timed tests step the engine with Seconds or Frames, or call Begin to set the zero
 * point for the RunTo calls that follow, and then read the hint's state.
 */
#include <gtest/gtest.h>

#include "TutorialTestSupport.h"
#include "engine/scene/Destroy.h"
#include "template/presentation/tutorials/SlideHandTutorial.h"
#include "template/presentation/tutorials/TapHandTutorial.h"

using namespace panel_test;
using templ::SlideHandTutorial;
using templ::TapHandTutorial;

namespace {

class HandTutorialBaseTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        // Slide is first in the list, and the lookup by base kind below depends on that. The base
        // SetUp has to run earlier because tutorials is dereferenced here.
        tutorials->handTutorialTemplates = {HintTemplate<SlideHandTutorial>("Slide"),
                                            HintTemplate<TapHandTutorial>("Tap")};
    }
};

} // namespace

TEST_F(HandTutorialBaseTest, CreateGivesANewHintWithItsDefaultsOnTopOfTheCanvas) {
    // An existing sibling gives the later check on the last child a meaning; an only child would
    // be last anyway.
    engine::GameObject::CreateUI("Other", &canvas->GetTransform());
    auto& hint = Make<TapHandTutorial>();
    EXPECT_EQ(hint.GetTransform().Parent(), &canvas->GetTransform());
    EXPECT_EQ(canvas->GetGameObject().Children().back().get(), &hint.GetGameObject());
    EXPECT_FLOAT_EQ(hint.Duration(), 0.3f);
    EXPECT_FLOAT_EQ(hint.DelayBetweenLoops(), 0.3f);
    EXPECT_EQ(hint.AppearPositions(), std::vector<glm::vec2>{glm::vec2(0.0f)});
    EXPECT_EQ(hint.Ease(), engine::Ease::InOutSine);
    EXPECT_EQ(hint.TextOffset(), glm::vec2(0.0f, -150.0f));
    EXPECT_FALSE(hint.IsVisible());
    EXPECT_EQ(panelService->Get<TapHandTutorial>(), &hint);
    // Hand and shadow turn around the picture's fingertip.
    EXPECT_EQ(hint.handImage->GetRectTransform().Pivot(), glm::vec2(0.3f, 0.9f));
    EXPECT_EQ(hint.shadowImage->GetRectTransform().Pivot(), glm::vec2(0.3f, 0.9f));
}

TEST_F(HandTutorialBaseTest, TemplateIsFoundByKindAndAMissingKindIsAnError) {
    // Both templates match the base kind, so the first one registered is used, which is the slide.
    EXPECT_NE(dynamic_cast<SlideHandTutorial*>(tutorials->Create<templ::BaseHandTutorial>()), nullptr);
    tutorials->handTutorialTemplates = {HintTemplate<SlideHandTutorial>("Slide")};
    EXPECT_EQ(tutorials->Create<TapHandTutorial>(), nullptr);
    EXPECT_TRUE(log.Contains(templ::TutorialService::MissingTemplateText));

    // A given template and canvas win.
    engine::GameObject& other = engine::GameObject::CreateUI("OtherCanvas");
    auto& otherCanvas = other.AddComponent<engine::Canvas>();
    // The registered list holds just the slide template at this point, so getting a tap hint back
    // shows that the passed template was used.
    const engine::Prefab tap = HintTemplate<TapHandTutorial>("Tap");
    auto* made = tutorials->Create<templ::BaseHandTutorial>(&otherCanvas, &tap);
    ASSERT_NE(dynamic_cast<TapHandTutorial*>(made), nullptr);
    EXPECT_EQ(made->GetTransform().Parent(), &other.GetTransform());
}

TEST_F(HandTutorialBaseTest, PositionsArePickedInTurnStartingAtTheSecond) {
    auto& hint = Make<TapHandTutorial>();
    const glm::vec2 a{100.0f, 0.0f}, b{200.0f, 0.0f}, c{300.0f, 0.0f};
    hint.SetAppearPositions({a, b, c});
    std::vector<glm::vec2> shownAt;
    for (int i = 0; i < 3; ++i) {
        hint.Appear();
        // Read before any frame runs, so Appear must place the hint within the call itself. Each
        // showing advances the index before picking: from 0 it goes to 1 (b), 2 (c), then wraps to
        // 0 (a).
        shownAt.push_back(At(hint));
        Seconds(0.2);
    }
    EXPECT_EQ(shownAt, (std::vector<glm::vec2>{b, c, a}));

    // One candidate replaces the list and is always the pick.
    hint.SetAppearPosition({7.0f, 8.0f});
    EXPECT_EQ(hint.AppearPosition(), glm::vec2(7.0f, 8.0f));
    EXPECT_EQ(hint.AppearPosition(), glm::vec2(7.0f, 8.0f));

    // With no candidates the pick falls back to the origin instead of indexing an empty list.
    hint.SetAppearPositions({});
    EXPECT_EQ(hint.AppearPosition(), glm::vec2(0.0f));

    hint.SetAppearPositions({a, b, c});
    hint.SetAppearInOrder(false);
    for (int i = 0; i < 10; ++i) {
        // Out of order the pick is not predictable, so the test asks only that it is one of the
        // candidates.
        const glm::vec2 pick = hint.AppearPosition();
        EXPECT_TRUE(pick == a || pick == b || pick == c);
    }
}

TEST_F(HandTutorialBaseTest, AppearAppliesScaleRotationAndFadesInBeforeTheAnimation) {
    auto& hint = Make<TapHandTutorial>();
    hint.SetScale(0.7f);
    hint.SetRotation(40.0f);
    Begin();
    hint.Appear();
    EXPECT_FLOAT_EQ(ContainerScale(hint), 0.7f);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(hint.handImage->GetTransform().Rotation()).z), 40.0f, 1e-3f);
    EXPECT_EQ(hint.shadowImage->GetTransform().Rotation(), hint.handImage->GetTransform().Rotation());
    // Halfway through, the group is partly visible and the hand must still be at rest; by 0.2 s
    // the fade has ended and the hand has started.
    RunTo(0.1);
    EXPECT_GT(GroupAlpha(hint), 0.3f);
    EXPECT_LT(GroupAlpha(hint), 1.0f);
    EXPECT_FALSE(Animating(hint));
    RunTo(0.2);
    EXPECT_FLOAT_EQ(GroupAlpha(hint), 1.0f);
    EXPECT_TRUE(Animating(hint));
}

TEST_F(HandTutorialBaseTest, DisappearDuringTheFadeInFadesOutFromThereAndDestroysTheHint) {
    auto& hint = Make<TapHandTutorial>();
    engine::Ref<TapHandTutorial> handle(hint);
    Begin();
    hint.Appear();
    RunTo(0.05);
    const float reached = GroupAlpha(hint);
    ASSERT_GT(reached, 0.0f);
    hint.Disappear();
    // Restarts the clock, so the times below count from Disappear and not from Appear.
    Begin();
    RunTo(0.05);
    // A fade-out that first jumped to full alpha would still be above the reached value this
    // early.
    EXPECT_LT(GroupAlpha(hint), reached);
    EXPECT_FALSE(Animating(hint)); // the hand never started
    RunTo(0.2);
    // The hint is destroyed by now and the reference to it dangles, so only the handle may be
    // used.
    EXPECT_FALSE(handle);
    EXPECT_EQ(panelService->Get<TapHandTutorial>(), nullptr);
}

TEST_F(HandTutorialBaseTest, DisappearStopsTheAnimationWhereItIs) {
    auto& hint = Make<TapHandTutorial>();
    engine::Ref<TapHandTutorial> handle(hint);
    hint.Appear();
    Seconds(0.3);
    ASSERT_TRUE(Animating(hint));
    const float scale = ContainerScale(hint);
    hint.Disappear();
    EXPECT_FALSE(Animating(hint));
    Frames(2);
    // Two frames are short enough for the hint to still exist, and an animation left running would
    // already have changed the scale.
    EXPECT_FLOAT_EQ(ContainerScale(hint), scale);
    Seconds(0.2);
    EXPECT_FALSE(handle);
}

TEST_F(HandTutorialBaseTest, TextBoxShowsTheTextAndIsSizedOneFrameLater) {
    auto& hint = Make<TapHandTutorial>();
    hint.Appear();
    EXPECT_FALSE(hint.textArea->GetGameObject().ActiveSelf()); // no text: no box
    Seconds(0.3);

    hint.SetText("Tap here", true);
    EXPECT_TRUE(hint.textArea->GetGameObject().ActiveSelf());
    EXPECT_EQ(hint.textMesh->GetText(), "Tap here");
    EXPECT_EQ(hint.Text(), "Tap here");
    EXPECT_EQ(hint.textArea->GetRectTransform().AnchoredPosition(), glm::vec2(0.0f, -150.0f));
    Frames(1);
    EXPECT_EQ(hint.textArea->GetRectTransform().SizeDelta(), glm::vec2(270.0f, 67.5f));
    // A few frames later the scale punch is under way; after another 0.2 s it must have settled
    // back at 1.
    Frames(3);
    EXPECT_NE(hint.textArea->GetTransform().LocalScale().x, 1.0f); // the punch
    Seconds(0.2);
    EXPECT_FLOAT_EQ(hint.textArea->GetTransform().LocalScale().x, 1.0f);

    // Text made of spaces counts as no text and hides the box.
    hint.SetText("   ", false);
    EXPECT_FALSE(hint.textArea->GetGameObject().ActiveSelf());
}

TEST_F(HandTutorialBaseTest, TextSetBeforeAppearIsShownAtAppear) {
    auto& hint = Make<TapHandTutorial>();
    hint.SetText(std::string("Slide!"));
    hint.Appear();
    EXPECT_TRUE(hint.textArea->GetGameObject().ActiveSelf());
    EXPECT_EQ(hint.textMesh->GetText(), "Slide!");
}

TEST_F(HandTutorialBaseTest, PoolHooksStopTheAnimationAndRestoreDefaults) {
    auto& hint = Make<TapHandTutorial>();
    // A value other than the default is needed here, or the reset to 0.3 after OnDespawn would
    // prove nothing.
    hint.SetDuration(3.0f);
    hint.Appear();
    Seconds(0.3);
    ASSERT_TRUE(Animating(hint));
    hint.OnDespawn();
    EXPECT_FALSE(Animating(hint));
    EXPECT_FLOAT_EQ(hint.Duration(), 0.3f);
}
