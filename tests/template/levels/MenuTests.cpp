/*
 * Checks how menus follow the game state, with the menus built into the game scene and the clock
 * moved frame by frame. BuildMenus fills the fixture's pointers while the scene loads; a test then
 * changes the game state or finishes the level, and the MenuService swaps the current menu. Timed
 * tests measure from the frame where a menu begins to appear and look a few frames before and
 * after an expected moment. Reloads are read from recorded interstitial calls, and a rewarded
 * video ends when the test calls the stored callback.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/scene/Destroy.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/GameObjectUi.h"
#include "template/levels/GameFailMenu.h"
#include "template/levels/GamePlayMenu.h"
#include "template/levels/GameWonMenu.h"
#include "template/levels/HomeMenu.h"
#include "template/levels/MenuService.h"
#include "template/levels/MiniGameCanvasHandler.h"
#include "template/levels/RewardedVideos.h"
#include "template/presentation/currency/CurrencyScriptable.h"
#include "template/presentation/currency/CurrencyService.h"
#include "template/presentation/currency/ZuvoCurrency.h"

using namespace levels_test;
using templ::GameState;

namespace {

// A second menu type for the state Failed.
class OtherFailMenu : public templ::BaseMenu {};

// The level flow with the game's menus in its game scene: home, gameplay (Playing), won (Won) and fail
// (Failed) on the menu canvas.
class MenuFlowTest : public LevelFlowTest {
protected:
    // Runs more than once in a test that loops over cases, so the menu pointers go back to null.
    // Waiting for home to be non-null would otherwise succeed at once on the menu of the previous
    // case.
    void SetUp() override {
        LevelFlowTest::SetUp();
        home = nullptr;
        play = nullptr;
        won = nullptr;
        fail = nullptr;
        rewardedPlacements.clear();
        extraGameScene = [this] { BuildMenus(); };
        // Replaces the video with a recorder. The callback is kept and not called, so a test
        // decides when the video ends and whether it pays: pendingRewarded(true) or
        // pendingRewarded(false). A later request overwrites the stored callback.
        templ::RewardedVideos::Current().show = [this](const std::string& placement,
                                                       std::function<void(bool)> onComplete) {
            rewardedPlacements.push_back(placement);
            pendingRewarded = std::move(onComplete);
        };
    }

    template <class T>
    T& Menu(engine::GameObject& canvas, const char* name, GameState state) {
        // Canvas and CanvasGroup go on first, so they are already there when the menu component is
        // added.
        engine::GameObject& go = engine::GameObjectUi::Create(name, &canvas.GetTransform());
        go.AddComponent<engine::Canvas>();
        go.AddComponent<engine::CanvasGroup>();
        auto& menu = go.AddComponent<T>();
        menu.gameState = state;
        return menu;
    }

    // The order of creation counts: GameFailMenu is the first menu bound to Failed, and the test
    // that adds further menus for that state relies on it.
    void BuildMenus() {
        engine::GameObject& canvas = engine::GameObjectUi::Create("MenuCanvas");
        canvas.AddComponent<engine::Canvas>();
        menuService = &canvas.AddComponent<templ::MenuService>();
        home = &Menu<templ::HomeMenu>(canvas, "HomeMenu", GameState::Ready);
        // Copied while the scene is being built, so a test has to change homeAutoStart before it
        // boots.
        home->autoStartGame = homeAutoStart;
        home->backgroundButton =
            &engine::GameObjectUi::Create("Background", &home->GetTransform()).AddComponent<engine::Button>();
        play = &Menu<templ::GamePlayMenu>(canvas, "GamePlayMenu", GameState::Playing);
        won = &Menu<templ::GameWonMenu>(canvas, "GameWonMenu", GameState::Won);
        fail = &Menu<templ::GameFailMenu>(canvas, "GameFailMenu", GameState::Failed);
        fail->levelText =
            &engine::GameObjectUi::Create("Level", &fail->GetTransform()).AddComponent<engine::Text>();
        fail->countDownImage =
            &engine::GameObjectUi::Create("CountDown", &fail->GetTransform()).AddComponent<engine::Image>();
        engine::GameObject& noThanks = engine::GameObjectUi::Create("NoThanks", &fail->GetTransform());
        // Starts at scale zero, so a later scale above zero means that the menu has brought the
        // button in.
        noThanks.GetTransform().SetLocalScale(glm::vec3(0.0f));
        fail->noThanksButton = &noThanks.AddComponent<engine::Button>();
        fail->rewardedButton =
            &engine::GameObjectUi::Create("Rewarded", &fail->GetTransform()).AddComponent<engine::Button>();
    }

    // Boots, lets the level start and fails it; runs to the frame where the fail menu begins to appear
    // and answers the time of that frame.
    double FailLevel() {
        BootToLevel();
        Eng().RunFor(0.5);
        // The argument true ends the level as a loss; the tests of the won menu pass false.
        handler->CompleteLevel(true);
        RunUntil([this] { return fail && fail->IsAppearing(); });
        return engine::Time::Elapsed();
    }
    // Runs until `seconds` after `from`, less or more than a frame.
    void RunTo(double from, double seconds) {
        // Stops at the first frame on or after the target and runs none if that time has already
        // passed. The 1e-9 absorbs rounding in the summed frame times, which could otherwise cost
        // an extra frame when the target falls exactly on one.
        while (engine::Time::Elapsed() < from + seconds - 1e-9)
            Eng().RunFrames(1);
    }
    float NoThanksScale() const { return fail->noThanksButton->GetTransform().LocalScale().x; }
    float RewardedScale() const { return fail->rewardedButton->GetTransform().LocalScale().x; }
    float Fill() const { return fail->countDownImage->FillAmount(); }
    // Counts a reload by the interstitial it asks for, so it shows up as soon as it is requested,
    // before the scene is replaced. A reload made without ads would not be counted.
    int Reloads() const {
        return static_cast<int>(CallsStartingWith("interstitial gamescenereloaded").size());
    }

    // Borrowed pointers: the components belong to their scene objects, and BuildMenus overwrites
    // these each time it runs.
    templ::MenuService* menuService = nullptr;
    templ::HomeMenu* home = nullptr;
    templ::GamePlayMenu* play = nullptr;
    templ::GameWonMenu* won = nullptr;
    templ::GameFailMenu* fail = nullptr;
    bool homeAutoStart = true;
    std::vector<std::string> rewardedPlacements;
    std::function<void(bool)> pendingRewarded;
};

TEST_F(MenuFlowTest, HomeMenuShowsItselfAndTheGameplayMenuReplacesItOnPlaying) {
    BootToLevel();
    Eng().RunFrames(2);
    EXPECT_EQ(menuService->CurrentMenu(), home);
    // Half a second is long enough for the game to start and for both menus to finish their
    // change, so the final visible states can be checked and not the transitions.
    Eng().RunFor(0.5);
    EXPECT_EQ(menuService->CurrentMenu(), play);
    EXPECT_TRUE(play->IsVisible());
    EXPECT_FALSE(home->IsVisible());
}

TEST_F(MenuFlowTest, WonAfterPlayingHidesTheGameplayMenuInTheFrameAndShowsTheWonMenuAtItsEnd) {
    BootToLevel();
    Eng().RunFor(0.5);
    std::vector<std::string> seen;
    // The event hands over an IMenu, which is cast across to Component to reach the object's name.
    // A reference cast throws if the menu is not a component, so a wrong type cannot pass
    // unnoticed.
    auto sub = menuService->OnMenuStateChanged.Subscribe([&](templ::IMenu& menu) {
        seen.push_back(dynamic_cast<engine::Component&>(menu).GetGameObject().Name());
    });
    Service<templ::GameService>().WinGame();
    // No frame has run since WinGame: hiding acts inside the state change, while showing waits for
    // the end of the frame. Until then CurrentMenu still answers the menu that is on its way out.
    EXPECT_TRUE(play->IsDisappearing());
    EXPECT_FALSE(won->IsAppearing());
    EXPECT_EQ(menuService->CurrentMenu(), play);
    Eng().RunFrames(1);
    EXPECT_EQ(menuService->CurrentMenu(), won);
    EXPECT_EQ(seen, (std::vector<std::string>{"GameWonMenu"}));
    // Playing again finds the state's menu current and changes nothing.
    Service<templ::GameService>().SetCurrentGameState(GameState::Won);
    Eng().RunFrames(1);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(MenuFlowTest, TwoStateChangesInOneFrameShowBothMenusInOrderAndTheLaterStaysCurrent) {
    BootToLevel();
    Eng().RunFor(0.5);
    std::vector<std::string> seen;
    auto sub = menuService->OnMenuStateChanged.Subscribe([&](templ::IMenu& menu) {
        seen.push_back(dynamic_cast<engine::Component&>(menu).GetGameObject().Name());
    });
    auto& game = Service<templ::GameService>();
    // Both changes fall before the frame's end, so two menus are waiting to be shown. The current
    // menu is still the gameplay menu at the second change, and the won menu is therefore not
    // hidden by it.
    game.SetCurrentGameState(GameState::Won);
    game.SetCurrentGameState(GameState::Failed);
    Eng().RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"GameWonMenu", "GameFailMenu"}));
    EXPECT_EQ(menuService->CurrentMenu(), fail);
    EXPECT_TRUE(won->IsAppearing() || won->IsVisible());
}

TEST_F(MenuFlowTest, TheFirstMenuBoundToAStateDecidesTheTypeAndTheLastOfThatTypeIsShown) {
    templ::BaseMenu* lastOfFirstType = nullptr;
    // Replaces the fixture's builder, so it calls BuildMenus itself, and first. Failed then has
    // three menus in the order GameFailMenu, OtherFailMenu, GameFailMenu: the first fixes the
    // type, and the third is the last of that type.
    extraGameScene = [&] {
        BuildMenus();
        engine::GameObject& canvas = *engine::GameObject::Find("MenuCanvas");
        Menu<OtherFailMenu>(canvas, "OtherFail", GameState::Failed);
        lastOfFirstType = &Menu<templ::GameFailMenu>(canvas, "SecondFail", GameState::Failed);
    };
    BootToLevel();
    Eng().RunFor(0.5);
    Service<templ::GameService>().FailGame();
    Eng().RunFrames(1);
    EXPECT_EQ(menuService->CurrentMenu(), lastOfFirstType);
}

TEST_F(MenuFlowTest, ShowHideAndHideAllOnlyActWhereThereIsSomethingToChange) {
    // Keeps the home menu from starting the game, so that it stays current while the calls below
    // are tried on it.
    homeAutoStart = false;
    BootToLevel();
    Eng().RunFrames(3);
    ASSERT_EQ(menuService->CurrentMenu(), home);
    ASSERT_TRUE(home->IsVisible());
    int events = 0;
    auto sub = menuService->OnMenuStateChanged.Subscribe([&](templ::IMenu&) { ++events; });
    // The home menu is already current, so asking for it again must raise no event, even after a
    // frame has given a delayed show its chance.
    menuService->Show<templ::HomeMenu>();
    Eng().RunFrames(1);
    EXPECT_EQ(events, 0);
    menuService->Hide<templ::GameWonMenu>();
    EXPECT_FALSE(home->IsDisappearing());
    // Nothing is visible but the home menu; a forced HideAll tells every menu anyway.
    menuService->HideAll();
    EXPECT_TRUE(home->IsDisappearing());
    EXPECT_FALSE(won->IsDisappearing());
    menuService->HideAll(true);
    EXPECT_TRUE(won->IsDisappearing());
    EXPECT_TRUE(fail->IsDisappearing());
}

TEST_F(MenuFlowTest, HomeMenuAutoStartsAtTheEndOfItsFirstFramePlusADelayUnlessTappedFirst) {
    struct Case {
        bool autoStart;
        bool tap;
        std::vector<double> expectedStartsAfterMenuStart;
    };
    const double frame = 1.0 / 60;
    // The end of the menu's first frame plus 0.1 s: the frame that reaches it.
    const double autoStartAt = 0.1 + frame / 2;
    for (const Case& c :
         {Case{true, false, {autoStartAt}}, Case{true, true, {0.0}}, Case{false, false, {}}}) {
        SCOPED_TRACE(std::to_string(c.autoStart) + " " + std::to_string(c.tap));
        // The framework wraps SetUp and TearDown around the whole test, not around each case, so
        // the loop runs them itself to give every case a fresh engine. The case's settings must
        // follow SetUp and come before Boot.
        TearDown();
        SetUp();
        // Without a level controller only the menu starts the game.
        controllerCount = 0;
        homeAutoStart = c.autoStart;
        std::vector<double> startTimes;
        auto& hooks = templ::LevelFramework::Current();
        hooks.onGameStarted = [&](int, const std::string&, const std::string&) {
            startTimes.push_back(engine::Time::Elapsed());
        };
        Boot();
        RunUntil([this] { return home != nullptr; });
        Eng().RunFrames(1); // the menu's Start
        const double menuStart = engine::Time::Elapsed();
        if (c.tap) home->backgroundButton->onClick.Invoke();
        Eng().RunFor(1.0);
        // A second tap does nothing: the listeners are gone.
        if (c.tap) home->backgroundButton->onClick.Invoke();
        // Also catches a double start: a tap followed by the automatic start would give two times
        // where one is expected. The sizes have to agree before the loop uses one index for both
        // lists.
        ASSERT_EQ(startTimes.size(), c.expectedStartsAfterMenuStart.size());
        // For the automatic start the expected value is 0.1 s plus half a frame and the margin is
        // half a frame, so times from 0.1 to about 0.1167 s pass, a window of one frame. For the
        // tap the expected 0 means that the game starts within the click.
        for (std::size_t i = 0; i < startTimes.size(); ++i)
            EXPECT_NEAR(startTimes[i] - menuStart, c.expectedStartsAfterMenuStart[i], frame / 2 + 1e-6);
    }
}

// Follows the whole count-down, in seconds after the menu begins to appear: the no-thanks button
// grows from 3.0 and is full by 3.3, the image is empty at 10.5, the rewarded button has shrunk
// away by 10.75, and the skip comes at 11.0. Each moment is checked a frame or two to either side,
// so changing one duration shifts the checks after it.
TEST_F(MenuFlowTest, FailMenuNamesTheFailedLevelAndCountsDownToASkip) {
    const double shownAt = FailLevel();
    EXPECT_EQ(fail->levelText->GetText(), "LEVEL 1");
    RunTo(shownAt, 3.0 - 2.0 / 60);
    EXPECT_EQ(NoThanksScale(), 0.0f);
    RunTo(shownAt, 3.0 + 2.0 / 60);
    EXPECT_GT(NoThanksScale(), 0.0f);
    RunTo(shownAt, 3.3);
    EXPECT_FLOAT_EQ(NoThanksScale(), 1.0f);
    RunTo(shownAt, 10.5 - 2.0 / 60);
    EXPECT_GT(Fill(), 0.0f);
    EXPECT_FLOAT_EQ(RewardedScale(), 1.0f);
    RunTo(shownAt, 10.5 + 1.0 / 60);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    RunTo(shownAt, 10.75 + 1.0 / 60);
    EXPECT_NEAR(RewardedScale(), 0.0f, 1e-5);
    RunTo(shownAt, 11.0 - 2.0 / 60);
    EXPECT_FALSE(Service<templ::GameService>().IsGameSkipped());
    EXPECT_EQ(Reloads(), 0);
    RunTo(shownAt, 11.0 + 1.0 / 60);
    EXPECT_EQ(CallsStartingWith("played").back(), "played 0 A lost 'skipped' ad");
    // The skip moves on from level number 0 to 1, whereas a paid retry stays at 0.
    EXPECT_EQ(Service<templ::LevelService>().CurrentLevelNumber(), 1);
    EXPECT_EQ(Reloads(), 1);
}

TEST_F(MenuFlowTest, SkipTappedAt5SecondsSkipsOnceAndTheCountDownsEndDoesNothing) {
    const double shownAt = FailLevel();
    RunTo(shownAt, 5.0);
    fail->OnNoThanksButtonPressed();
    EXPECT_TRUE(fail->IsDisappearing());
    EXPECT_EQ(Service<templ::LevelService>().CurrentLevelNumber(), 1);
    EXPECT_EQ(Reloads(), 1);
    // The skip has used up the menu's one choice, so neither a second skip nor a retry may act;
    // the retry would otherwise ask for a video.
    fail->OnNoThanksButtonPressed();
    fail->OnRetryButtonTap();
    EXPECT_TRUE(rewardedPlacements.empty());
    // Five seconds plus seven passes the count-down's end at 11, where a second skip would show
    // up.
    Eng().RunFor(7.0);
    EXPECT_EQ(CallsStartingWith("played 0 A lost 'skipped'").size(), 1u);
    EXPECT_EQ(Reloads(), 1);
}

TEST_F(MenuFlowTest, RetryPaidReloadsTheSameLevelAndRetryNotPaidLetsThePlayerChooseAgain) {
    const double shownAt = FailLevel();
    fail->OnRetryButtonTap();
    // Dropped because the first tap's video has not ended yet, so one placement is recorded and
    // not two.
    fail->OnRetryButtonTap();
    EXPECT_EQ(rewardedPlacements, (std::vector<std::string>{"gamefailmenuretry_rewarded"}));
    // The video ends early: nothing changes, and the player may retry again.
    pendingRewarded(false);
    EXPECT_FALSE(fail->IsClicked());
    EXPECT_EQ(Reloads(), 0);
    fail->OnRetryButtonTap();
    ASSERT_EQ(rewardedPlacements.size(), 2u);
    // While the second video plays the count-down's end finds the menu busy.
    RunTo(shownAt, 11.5);
    // At 11.5 s the count-down's end at 11.0 has passed without a skip, because the pending video
    // still holds the menu's click.
    EXPECT_FALSE(Service<templ::GameService>().IsGameSkipped());
    pendingRewarded(true);
    EXPECT_EQ(Reloads(), 1);
    EXPECT_EQ(Service<templ::LevelService>().CurrentLevelNumber(), 0);
    EXPECT_EQ(CallsStartingWith("played").size(), 1u);
}

TEST_F(MenuFlowTest, CountDownEndNeverReachesADestroyedFailMenu) {
    const double shownAt = FailLevel();
    // From here on the test must not use fail. Running to 12.0 s goes past the count-down's end at
    // 11, which would skip the level if it outlived its menu.
    engine::Destroy(fail->GetGameObject());
    RunTo(shownAt, 12.0);
    EXPECT_FALSE(Service<templ::GameService>().IsGameSkipped());
    EXPECT_EQ(Reloads(), 0);
}

TEST_F(MenuFlowTest, WonMenuReloadsAfterTheRewardDelayEvenWithoutAMoneyCounter) {
    BootToLevel();
    Eng().RunFor(0.5);
    handler->CompleteLevel(false);
    RunUntil([this] { return won->IsAppearing(); });
    const double shownAt = engine::Time::Elapsed();
    RunTo(shownAt, 0.35);
    EXPECT_EQ(Reloads(), 0);
    RunTo(shownAt, 0.35 + 3.0 / 60);
    EXPECT_EQ(Reloads(), 1);
    // The logged line marks the reload that had no counter to wait for; the next test, where a
    // counter answers, expects none.
    EXPECT_EQ(log.Count("reloading the game scene"), 1);
}

TEST_F(MenuFlowTest, WonMenuPaysMoneyFromBelowTheCentreAndReloadsOnlyWhenThePiecesHaveArrived) {
    auto money = std::make_unique<templ::CurrencyScriptable>();
    money->key = "Money";
    // The settings take a reference from the raw pointer while money still owns the object.
    // Registering it moves the ownership away and leaves money null, so the two steps cannot
    // change places.
    zuvoSettings->SetCurrencyScriptables({engine::Ref<templ::CurrencyScriptable>(money.get())});
    engine::Resources::Register("Currencies/Money", std::move(money));
    extraGameScene = [this] {
        BuildMenus();
        engine::GameObject::Create("CurrencyService")
            .AddComponent<templ::CurrencyService>()
            .levelCompleteCurrency = 50;
    };
    BootToLevel();
    Eng().RunFor(0.5);
    templ::ZuvoCurrency* currency = Service<templ::CurrencyService>().GetCurrency("Money");
    ASSERT_NE(currency, nullptr);
    // A counter that takes the pieces and says when they have arrived.
    std::vector<glm::vec2> from;
    std::function<void()> arrived;
    // Stores onComplete without calling it, which leaves the pieces in flight for as long as the
    // test wants.
    auto counter = currency->OnCurrencyUpdateZuvoFlow.Subscribe(
        [&](double, glm::vec2 senderPos, std::function<void()> onComplete, std::uint32_t) {
            from.push_back(senderPos);
            arrived = std::move(onComplete);
        });
    handler->CompleteLevel(false);
    RunUntil([this] { return won->IsAppearing(); });
    const double shownAt = engine::Time::Elapsed();
    RunTo(shownAt, 0.35 - 2.0 / 60);
    EXPECT_TRUE(from.empty());
    RunTo(shownAt, 0.35 + 2.0 / 60);
    ASSERT_EQ(from, (std::vector<glm::vec2>{{0.0f, -320.0f}}));
    // The 50 are credited as soon as the pieces set off; what waits for their arrival is the
    // reload.
    EXPECT_EQ(currency->Currency(), 50.0);
    // A full second goes far past the 0.35 s delay, so a reload driven by time alone would be seen
    // here.
    Eng().RunFor(1.0);
    EXPECT_EQ(Reloads(), 0);
    ASSERT_TRUE(arrived);
    arrived();
    EXPECT_EQ(Reloads(), 1);
    EXPECT_EQ(log.Count("reloading the game scene"), 0);
}

TEST_F(MenuFlowTest, MiniGameCanvasFadesOutOnWinThenSwitchesOff) {
    BootToLevel();
    engine::GameObject& go = engine::GameObjectUi::Create("MiniGameCanvas");
    auto& canvas = go.AddComponent<engine::Canvas>();
    auto& group = go.AddComponent<engine::CanvasGroup>();
    go.AddComponent<templ::MiniGameCanvasHandler>();
    // No won menu, so no reload takes the canvas away.
    won->gameState = GameState::Paused;
    Eng().RunFor(0.5);
    Service<templ::GameService>().WinGame();
    // At 0.1 s the fade is still under way and the canvas must stay on to be drawn; 0.2 s later it
    // has ended and the canvas is off.
    Eng().RunFor(0.1);
    EXPECT_GT(group.Alpha(), 0.0f);
    EXPECT_LT(group.Alpha(), 1.0f);
    EXPECT_TRUE(canvas.Enabled());
    Eng().RunFor(0.2);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(canvas.Enabled());
    EXPECT_FALSE(group.BlocksRaycasts());
    EXPECT_FALSE(group.Interactable());
    // The reverse fade switches the canvas on as it starts.
    go.GetComponent<templ::MiniGameCanvasHandler>()->Appear();
    EXPECT_TRUE(canvas.Enabled());
    EXPECT_TRUE(group.Interactable());
    Eng().RunFor(0.3);
    EXPECT_EQ(group.Alpha(), 1.0f);
}

TEST_F(MenuFlowTest, WonMenuEmojiTakesOneOfItsSpritesScalesInAndBobs) {
    BootToLevel();
    auto sprite = std::make_unique<engine::Sprite>("Happy", glm::vec2(64.0f, 64.0f));
    // With a single sprite in the list the choice is certain. The list holds a plain pointer, so
    // the local sprite has to live until the test has finished with the image.
    won->emojis = {sprite.get()};
    auto& image = engine::GameObjectUi::Create("Emoji", &won->GetTransform()).AddComponent<engine::Image>();
    won->emojiImage = &image;
    const glm::vec2 start = image.GetComponent<engine::RectTransform>()->AnchoredPosition();
    won->StartEmojiAnimation();
    EXPECT_EQ(image.GetSprite(), sprite.get());
    Eng().RunFor(0.5);
    EXPECT_NEAR(image.GetTransform().LocalScale().x, 1.0f, 1e-4);
    // One second after the start the bob is at its top, 25 units up, and at two seconds it is back
    // at the start height. The margin of 0.5 allows for the frame not landing exactly on the
    // turning point.
    Eng().RunFor(0.5);
    EXPECT_NEAR(image.GetComponent<engine::RectTransform>()->AnchoredPosition().y, start.y + 25.0f, 0.5f);
    Eng().RunFor(1.0);
    EXPECT_NEAR(image.GetComponent<engine::RectTransform>()->AnchoredPosition().y, start.y, 0.5f);
}

} // namespace
