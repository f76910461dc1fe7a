/*
 * Runs four small level components inside the booted engine and checks what they leave behind: a
 * text, a recorded call or an active flag. Each case builds its objects by hand, fills in the
 * component's fields before it first acts on them, then drives it with frames, clicks or framework
 * events. Booting, frame stepping, services and the list of recorded calls come from
 * LevelFlowTest.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/ui/GameObjectUi.h"
#include "framework/startup/ZuvoFramework.h"
#include "template/levels/LevelIndicatorHandler.h"
#include "template/levels/PlatformDependentHandler.h"
#include "template/levels/RetryButtonHandler.h"
#include "template/levels/RewardedAvailabilityChecker.h"
#include "template/levels/RewardedVideos.h"

using namespace levels_test;

namespace {

using MenuComponentTest = LevelFlowTest;

TEST_F(MenuComponentTest, LevelIndicatorWritesTheOneBasedLevelOnceAtTheEndOfItsFirstFrame) {
    BootToLevel();
    Service<templ::LevelService>().SetCurrentLevelNumber(4);
    auto& go = engine::GameObjectUi::Create("Indicator");
    auto& indicator = go.AddComponent<templ::LevelIndicatorHandler>();
    // The text target is in place before the first frame runs. Level number 4 counts from zero, so
    // it is written as 5.
    indicator.levelText = &go.AddComponent<engine::Text>();
    Eng().RunFrames(1);
    EXPECT_EQ(indicator.levelText->GetText(), "关卡5");
    // A component that wrote again would now show 6; two more frames with the old text show that
    // it does not follow later changes.
    Service<templ::LevelService>().SetCurrentLevelNumber(5);
    Eng().RunFrames(2);
    EXPECT_EQ(indicator.levelText->GetText(), "关卡5");
}

TEST_F(MenuComponentTest, RetryButtonReloadsTheGameSceneOnceAtTheSameLevel) {
    BootToLevel();
    Eng().RunFor(0.5);
    auto& retry = engine::GameObject::Create("Retry").AddComponent<templ::RetryButtonHandler>();
    Calls().clear();
    retry.OnRetryButtonClick();
    // Comes in the same frame as the first click and must add no second interstitial.
    retry.OnRetryButtonClick();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"interstitial gamescenereloaded_interstitial"}));
    EXPECT_EQ(Service<templ::LevelService>().CurrentLevelNumber(), 0);
    EXPECT_TRUE(CallsStartingWith("played").empty());
}

TEST_F(MenuComponentTest, RewardedAvailabilitySwitchesBothGroupsWhileEnabled) {
    bool available = true;
    // This callback goes on answering true throughout, so the later switch to false can come only
    // from the event's argument.
    templ::RewardedVideos::Current().has = [&] { return available; };
    BootToLevel();
    std::vector<engine::GameObject*> on{&engine::GameObject::Create("On1"),
                                        &engine::GameObject::Create("On2")};
    engine::GameObject* off = &engine::GameObject::Create("Off");
    auto& go = engine::GameObject::Create("Checker");
    // Kept inactive until both lists are filled, so that the component does not enable with
    // nothing to switch.
    go.SetActive(false);
    auto& checker = go.AddComponent<templ::RewardedAvailabilityChecker>();
    checker.onRewardedObjects = {on[0], on[1]};
    checker.offRewardedObjects = {off};
    go.SetActive(true);
    const auto expect = [&](bool hasRewarded) {
        EXPECT_EQ(on[0]->ActiveSelf(), hasRewarded);
        EXPECT_EQ(on[1]->ActiveSelf(), hasRewarded);
        EXPECT_EQ(off->ActiveSelf(), !hasRewarded);
    };
    expect(true);
    framework::ZuvoFramework::OnRewardedAvailabilityChanged().Invoke(false);
    expect(false);
    // Disabled, it hears nothing; enabled again, it catches up.
    checker.SetEnabled(false);
    framework::ZuvoFramework::OnRewardedAvailabilityChanged().Invoke(true);
    expect(false);
    checker.SetEnabled(true);
    expect(true);
}

TEST_F(MenuComponentTest, PlatformDependentObjectStaysOnlyOnATickedPlatform) {
    struct Case {
        engine::RuntimePlatform platform;
        bool isIOS;
        bool isAndroid;
        bool staysActive;
    };
    const std::vector<Case> cases = {
        {engine::RuntimePlatform::Android, false, true, true},
        {engine::RuntimePlatform::Android, true, false, false},
        {engine::RuntimePlatform::IPhonePlayer, true, false, true},
        {engine::RuntimePlatform::IPhonePlayer, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.isIOS) + std::to_string(c.isAndroid));
        engine::Application::SetPlatform(c.platform);
        auto& go = engine::GameObject::Create("Platform");
        // The ticks must be set before the object goes active, or the handler could judge the
        // platform by its default flags.
        go.SetActive(false);
        auto& handler = go.AddComponent<templ::PlatformDependentHandler>();
        handler.isIOS = c.isIOS;
        handler.isAndroid = c.isAndroid;
        go.SetActive(true);
        EXPECT_EQ(go.ActiveSelf(), c.staysActive);
    }
    // The platform is static and the last case leaves it at IPhonePlayer, which later tests would
    // inherit.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
}

} // namespace
