/*
 * Sends increments and scene loads through ProgressEvent and checks how the bar's target and its
 * visible fill respond. CurrentFillAmount gives the target at once, while the filler image catches
 * up over the following frames, so the tests read both. An increment animates towards a clamped
 * sum, whereas a scene load makes the bar copy the operation's progress; each kind of send takes
 * over from the other.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/Image.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ProgressBar.h"
#include "framework/startup/ProgressEvent.h"

using namespace framework;

namespace {

// A bar with its three images, injected with settings whose colours it should take, fed only through
// ProgressEvent as the start-up feeds it.
class ProgressBarTest : public ::testing::Test {
protected:
    // The root is inactive until the images are assigned and Construct has run, so the bar wakes
    // with its references and settings ready. The filler starts at 0.7 so that an empty bar
    // afterwards can only come from the bar's own reset.
    void SetUp() override {
        engine.RunFrames(1);
        settings.BackgroundColor = engine::Color(0.1f, 0.2f, 0.3f, 0.4f);
        settings.FillerColor = engine::Color(0.9f, 0.8f, 0.7f, 1.0f);
        auto& root = engine::GameObjectUi::Create("Bar");
        root.SetActive(false);
        background =
            &engine::GameObjectUi::Create("Background", &root.GetTransform()).AddComponent<engine::Image>();
        filler = &engine::GameObjectUi::Create("Filler", &root.GetTransform()).AddComponent<engine::Image>();
        filler->SetFillAmount(0.7f);
        bar = &root.AddComponent<ProgressBar>();
        bar->filler = filler;
        bar->backgroundImage = background;
        bar->fillerImage = filler;
        bar->Construct(settings);
        root.SetActive(true);
    }

    engine::Engine engine;
    ZuvoFrameworkSettings settings;
    ProgressBar* bar = nullptr;
    engine::Image* background = nullptr;
    engine::Image* filler = nullptr;
};

TEST_F(ProgressBarTest, WakesEmptyInTheSettingsColours) {
    EXPECT_FLOAT_EQ(filler->FillAmount(), 0.0f);
    EXPECT_EQ(background->GetColor(), settings.BackgroundColor);
    EXPECT_EQ(filler->GetColor(), settings.FillerColor);
}

// Each increment adds to the target, not to the visible fill: 0.2 + 0.1 + 0.1 gives 0.4 even
// though the image has not yet reached 0.2 when the second one arrives.
TEST_F(ProgressBarTest, QuickIncrementsRestartFromTheShownFillAndSettleOnTheirSum) {
    ProgressEvent::Invoke(0.2f);
    engine.RunFrames(3);
    const float shown = filler->FillAmount();
    EXPECT_GT(shown, 0.0f);
    EXPECT_LT(shown, 0.2f);
    ProgressEvent::Invoke(0.1f);
    // The new animation starts from what is shown, not from 0 or from the old target.
    EXPECT_FLOAT_EQ(filler->FillAmount(), shown);
    EXPECT_FLOAT_EQ(bar->CurrentFillAmount(), 0.3f);
    ProgressEvent::Invoke(0.1f);
    EXPECT_FLOAT_EQ(bar->CurrentFillAmount(), 0.4f);
    // A quarter of a second after the last increment the fill is still on its way; the next
    // quarter plus two spare frames must finish it.
    engine.RunFor(0.25);
    EXPECT_GT(filler->FillAmount(), shown);
    EXPECT_LT(filler->FillAmount(), 0.4f);
    engine.RunFor(0.25 + 2.0 / 60.0);
    EXPECT_FLOAT_EQ(filler->FillAmount(), 0.4f) << "settled within the fill duration";
}

TEST_F(ProgressBarTest, TargetIsClampedToTheBar) {
    struct Case {
        float first, second, expected;
    };
    // The sums overshoot on both sides: 0.8 + 0.5 = 1.3 is held at 1, and 0.1 - 0.5 = -0.4 is held
    // at 0.
    for (const Case& c : {Case{0.8f, 0.5f, 1.0f}, Case{0.1f, -0.5f, 0.0f}}) {
        // Works as a reset only because the target is clamped on every send. Without that, -5 +
        // 0.8 + 0.5 would leave it at -3.7 instead of 1.
        ProgressEvent::Invoke(-5.0f); // back to 0 first
        ProgressEvent::Invoke(c.first);
        ProgressEvent::Invoke(c.second);
        EXPECT_FLOAT_EQ(bar->CurrentFillAmount(), c.expected);
        engine.RunFor(0.6);
        EXPECT_FLOAT_EQ(filler->FillAmount(), c.expected);
    }
}

// A load discards the 0.4 built up by increments and shows the operation's own progress, without
// adding the two or animating between them.
TEST_F(ProgressBarTest, SceneLoadDropsTheBarAndFollowsItWithoutFillingIt) {
    ProgressEvent::Invoke(0.4f);
    engine.RunFrames(5);
    auto first = std::make_shared<engine::AsyncOperation>();
    first->SetProgress(0.3f);
    ProgressEvent::Invoke(first);
    EXPECT_FLOAT_EQ(bar->CurrentFillAmount(), 0.3f) << "the follower reads at once";
    engine.RunFrames(1);
    first->SetProgress(0.6f);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(filler->FillAmount(), 0.6f);

    // A second load replaces the first follower.
    auto second = std::make_shared<engine::AsyncOperation>();
    // The new operation has made no progress, so the bar falls from 0.6 to 0 in this call, before
    // another frame runs.
    ProgressEvent::Invoke(second);
    EXPECT_FLOAT_EQ(filler->FillAmount(), 0.0f);
    // Both operations advance, but the bar must show 0.5; a 0.9 would mean that the first follower
    // was still running.
    first->SetProgress(0.9f);
    second->SetProgress(0.5f);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(filler->FillAmount(), 0.5f);

    // Finishing does not fill the bar: the follower stops once the operation is done and leaves
    // the 0.5 it read before.
    second->Finish();
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(filler->FillAmount(), 0.5f) << "the last progress read while not done";
}

TEST_F(ProgressBarTest, IncrementDuringALoadAnimatesFromTheLastProgressRead) {
    auto load = std::make_shared<engine::AsyncOperation>();
    load->SetProgress(0.5f);
    ProgressEvent::Invoke(load);
    engine.RunFrames(1);
    // Builds on the progress read from the load, 0.5 + 0.2 = 0.7, and ends the following, so the
    // 0.9 set below never reaches the image.
    ProgressEvent::Invoke(0.2f);
    EXPECT_FLOAT_EQ(bar->CurrentFillAmount(), 0.7f);
    load->SetProgress(0.9f);
    engine.RunFor(0.6);
    EXPECT_FLOAT_EQ(filler->FillAmount(), 0.7f) << "the follower stopped";
}

TEST_F(ProgressBarTest, DestroyedBarStopsListeningAndSendsAreLost) {
    engine::Destroy(bar->GetGameObject());
    engine.RunFrames(1);
    EXPECT_FALSE(engine.Get<ProgressEvent>().OnProgress.HasListeners());
    EXPECT_FALSE(engine.Get<ProgressEvent>().OnSceneProgress.HasListeners());
    // With no listeners left, both kinds of send must simply return; nothing is checked after them
    // because there is no bar to read.
    ProgressEvent::Invoke(0.5f);
    ProgressEvent::Invoke(std::make_shared<engine::AsyncOperation>());
    engine.RunFrames(1);
}

} // namespace
