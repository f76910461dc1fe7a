/*
 * Steps the engine frame by frame and compares the loading screen's alpha, state and images, and
 * the shine's position, with values worked out from elapsed time. The fixture builds a UIHandler
 * hierarchy by hand; a test first adjusts the settings or the time step, then calls Make, then
 * runs frames. The shine test needs no loading screen and drives its effect on an object of its
 * own.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ProgressBarShineEffect.h"
#include "framework/startup/UIHandler.h"

using namespace framework;

namespace {

class IntroMarker : public engine::Behaviour {};

// The loading screen as the boot scene lays it out, injected with settings before it wakes.
class LoadingScreenTest : public ::testing::Test {
protected:
    // The root stays inactive while components are added, references are wired and Construct
    // injects the settings, so the handler wakes with everything in place. Settings changes a test
    // wants to see at waking therefore have to come before this call.
    UIHandler& Make() {
        auto& root = engine::GameObjectUi::Create("LoadingCanvas");
        root.SetActive(false);
        ui = &root.AddComponent<UIHandler>();
        ui->introCanvasRoot = &engine::GameObjectUi::Create("Intro", &root.GetTransform()).GetTransform();
        ui->backgroundImage = &Image("Background", root);
        auto& logo = engine::GameObjectUi::Create("Logo", &root.GetTransform());
        ui->logoGroup = &logo.AddComponent<engine::CanvasGroup>();
        auto& zuvo = Image("ZuvoLogo", logo);
        ui->zuvoElement = {&zuvo.GetGameObject(), &zuvo};
        auto& company = Image("CompanyLogo", logo);
        ui->companyElement = {&company.GetGameObject(), &company};
        auto& loading = engine::GameObjectUi::Create("Loading", &root.GetTransform());
        ui->loadingGroup = &loading.AddComponent<engine::CanvasGroup>();
        ui->loadingImagePlaceholder = &Image("LoadingImage", loading);
        ui->loadingAnimator = &loading.AddComponent<engine::Animator>();
        ui->Construct(settings);
        root.SetActive(true);
        return *ui;
    }

    static engine::Image& Image(const char* name, engine::GameObject& parent) {
        return engine::GameObjectUi::Create(name, &parent.GetTransform()).AddComponent<engine::Image>();
    }

    float LoadingAlpha() const { return ui->loadingGroup->Alpha(); }

    engine::Engine engine;
    ZuvoFrameworkSettings settings;
    // Null until Make runs, so LoadingAlpha and direct uses of ui are valid only after it.
    UIHandler* ui = nullptr;
};

TEST_F(LoadingScreenTest, FadesInOverAQuarterSecondThenReportsLoadingOneAndAHalfSecondsLater) {
    Make();
    EXPECT_EQ(UIHandler::State(), UIHandler::UIState::ShowingLogo);
    engine.RunFrames(1); // Start: the fade begins at alpha 0
    EXPECT_FLOAT_EQ(LoadingAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(ui->logoGroup->Alpha(), 0.0f);
    // Six frames of 1/60 s give 0.1 s, and 0.1 / 0.25 is an alpha of 0.4.
    engine.RunFrames(6); // t = 0.1 s
    EXPECT_NEAR(LoadingAlpha(), 0.4f, 1e-4);
    engine.RunFrames(9); // t = 0.25 s
    EXPECT_NEAR(LoadingAlpha(), 1.0f, 1e-4);
    // Two spare frames carry the fade past its end, so the exact comparison with 1 doesn't depend
    // on how the summed frame times round.
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(LoadingAlpha(), 1.0f);

    // About 0.28 s of fade time has passed, so this reaches roughly 1.68 s, just short of 0.25 +
    // 1.5 = 1.75 s. The next 0.15 s crosses that point.
    engine.RunFor(1.4);
    EXPECT_EQ(UIHandler::State(), UIHandler::UIState::ShowingLogo);
    engine.RunFor(0.15);
    EXPECT_EQ(UIHandler::State(), UIHandler::UIState::Loading);
}

TEST_F(LoadingScreenTest, AFrameLongerThanTheFadeReachesFullAlphaAfterOneFrame) {
    // One step is longer than the whole fade: 0.3 / 0.25 would be 1.2, so the expected alpha of 1
    // also shows that the value is capped.
    engine.SetFixedStep(0.3);
    Make();
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(LoadingAlpha(), 0.0f);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(LoadingAlpha(), 1.0f);
    engine.RunFrames(6); // past 1.5 s
    EXPECT_EQ(UIHandler::State(), UIHandler::UIState::Loading);
}

TEST_F(LoadingScreenTest, IntroTemplateReplacesTheDefaultAnimationAndSpritesFillTheLogos) {
    // The marker component has no behaviour; finding it below introCanvasRoot later proves that
    // the template was instantiated there.
    settings.IntroTemplate = engine::Prefab::Make<IntroMarker>(
        "Intro", [](engine::GameObject& go) -> IntroMarker& { return go.AddComponent<IntroMarker>(); });
    engine::Sprite logo("Logo", {64.0f, 64.0f});
    // Only this sprite is set, which leaves the company element as the case without one.
    settings.LogoSprite = &logo;
    Make();
    engine.RunFrames(1);
    EXPECT_NE(ui->introCanvasRoot->GetGameObject().GetComponentInChildren<IntroMarker>(), nullptr);
    EXPECT_FALSE(ui->loadingAnimator->Enabled());
    EXPECT_FALSE(ui->loadingImagePlaceholder->Enabled());
    EXPECT_EQ(ui->zuvoElement.image->GetSprite(), &logo);
    // Both elements end hidden, whether or not they had a sprite.
    EXPECT_FALSE(ui->zuvoElement.root->ActiveSelf());
    EXPECT_FALSE(ui->companyElement.root->ActiveSelf());
    EXPECT_EQ(ui->backgroundImage->GetColor(), settings.LoadingScreenBackground());
}

TEST_F(LoadingScreenTest, WithoutAnIntroTheDefaultAnimationStaysOn) {
    Make();
    engine.RunFrames(1);
    EXPECT_TRUE(ui->loadingAnimator->Enabled());
    EXPECT_TRUE(ui->loadingImagePlaceholder->Enabled());
}

TEST(ProgressBarShineEffectTest, SweepsFromStartToEndThenPausesAndStartsAgain) {
    engine::Engine engine;
    engine.RunFrames(1);
    auto& go = engine::GameObjectUi::Create("Shine");
    auto& rect = engine::GameObjectUi::EnsureRectTransform(go);
    // A y other than 0 lets the later checks show that the sweep changes x alone.
    rect.SetAnchoredPosition({0.0f, 12.0f});
    auto& shine = go.AddComponent<ProgressBarShineEffect>();
    // Short times keep the arithmetic simple: at 60 frames a second the sweep takes 30 frames and
    // the pause 15.
    shine.traverseDuration = 0.5f;
    shine.loopDelay = 0.25f;
    engine.RunFrames(1); // Start: first step, t = 1/60
    // The sweep runs from -320 to 320, and one frame is 1/30 of it: -320 + 640 / 30 is about
    // -298.7.
    EXPECT_NEAR(rect.AnchoredPosition().x, -320.0f + 640.0f / 30.0f, 1e-3);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 12.0f);
    engine.RunFrames(14); // t = 0.25 s: the middle
    EXPECT_NEAR(rect.AnchoredPosition().x, 0.0f, 1e-3);
    engine.RunFrames(15); // t = 0.5 s: the end, where it rests
    EXPECT_NEAR(rect.AnchoredPosition().x, 320.0f, 1e-3);
    // Fourteen frames are about 0.233 s, still inside the 0.25 s pause.
    engine.RunFrames(14);
    EXPECT_NEAR(rect.AnchoredPosition().x, 320.0f, 1e-3) << "waiting out the loop delay";
    // Seventeen frames past the end exceed the 15-frame pause by about two. Even three steps into
    // the new sweep x would be -320 + 64 = -256, so the bound of -250 tolerates a frame of
    // rounding.
    engine.RunFrames(3);
    EXPECT_LT(rect.AnchoredPosition().x, -250.0f) << "the sweep starts again from the start";
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 12.0f);
}

} // namespace
