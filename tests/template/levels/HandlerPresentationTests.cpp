/*
 * Tests what a level handler shows, namely the hint text and the in-game shop, and how it
 * completes a level. A test first edits the level data or registers a marked scene, then boots the
 * flow, because the handler reads both while its level loads. After that it lets time run and
 * inspects the handler, the shop service and the log. Shop assets are registered as resources,
 * while the handler works on copies of them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/RectTransform.h"
#include "template/presentation/shop/InGameShopPosition.h"
#include "template/presentation/tutorials/TextTutorialPosition.h"

using namespace levels_test;

namespace {

// The flow with the real hint and shop services; level A's shop is registered as an asset.
class HandlerPresentation : public LevelFlowTest {
protected:
    // A shop of five items: 0 the default, 1 and 2 buyable, 3 and 4 rewarded; `active` as saved.
    templ::InGameShopData* MakeShop(const std::vector<bool>& active) {
        auto data = std::make_unique<templ::InGameShopData>();
        data->dataID = "Props";
        data->defaultObject = {"item0", 0, nullptr, {}};
        data->buyableObjects = {{"item1", 10, nullptr, {}}, {"item2", 20, nullptr, {}}};
        data->rewardedObjects = {{"item3", 0, nullptr, {}}, {"item4", 0, nullptr, {}}};
        // The plain pointer is taken before the move; it stays usable because the resource
        // registry now owns the object.
        templ::InGameShopData* made = data.get();
        engine::Resources::Register("Shops/Props", std::move(data));
        // The flags are only remembered here, since they cannot be written yet; ApplySavedFlags
        // writes them later.
        pendingActive = active;
        return made;
    }
    // Saved flags need the save store, which exists once the permanent scene is up.
    void ApplySavedFlags(templ::InGameShopData& data) {
        // This order defines the index in the flag list: default, two buyable, two rewarded.
        std::vector<templ::UpgradeableObject*> items{&data.defaultObject, &data.buyableObjects[0],
                                                     &data.buyableObjects[1], &data.rewardedObjects[0],
                                                     &data.rewardedObjects[1]};
        // A shorter or empty flag list leaves the remaining items untouched.
        for (std::size_t i = 0; i < items.size() && i < pendingActive.size(); ++i)
            items[i]->SetIsActive(pendingActive[i]);
    }
    // Level A's scene with a marker M on a child of its handler's object; `marker` gets its rectangle.
    template <class M>
    void RegisterMarkedLevelA(engine::RectTransform*& marker, glm::vec3 at = {}) {
        // The marker pointer is captured by reference and filled when the scene loads, so the
        // caller's variable must still exist then.
        engine::SceneManager::Register(LevelScenePath("A"), [this, &marker, at](engine::Scene&) {
            auto& go = engine::GameObjectUi::Create("HandlerA");
            // The handler's object stays inactive until the marked child is attached, so the
            // handler can find it when it wakes.
            go.SetActive(false);
            auto& child = engine::GameObjectUi::Create("Marker", &go.GetTransform());
            child.GetComponent<engine::RectTransform>()->SetLocalPosition(at);
            child.AddComponent<M>();
            marker = child.GetComponent<engine::RectTransform>();
            handler = &go.AddComponent<TestHandler>();
            go.SetActive(true);
        });
    }
    // The half second after booting gives the handler time to start and to show its hint or shop.
    void StartLevelA() {
        BootToLevel();
        Eng().RunFor(0.5);
    }

    std::vector<bool> pendingActive;
};

} // namespace

TEST_F(HandlerPresentation, DefaultHintWithoutAnchorShowsAt0And500AndGoesOnCompletion) {
    levels[0]->defaultTutorialText = "Find the clue";
    StartLevelA();
    templ::TextTutorial* hint = handler->DefaultTextTutorial();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Text(), "Find the clue");
    // The position used when the scene offers no anchor.
    EXPECT_EQ(hint->AppearPositions(), (std::vector<glm::vec2>{{0.0f, 500.0f}}));
    EXPECT_TRUE(hint->IsVisible());
    // The reference turns empty when the hint is destroyed, so it can be tested afterwards where a
    // plain pointer would dangle.
    engine::Ref<templ::TextTutorial> kept(hint);
    handler->CompleteLevel(false);
    Eng().RunFor(1.0);
    EXPECT_FALSE(kept);
}

TEST_F(HandlerPresentation, HintAnchorComesFromTheMarkerAndEmptyTextShowsNone) {
    engine::RectTransform* anchor = nullptr;
    RegisterMarkedLevelA<templ::TextTutorialPosition>(anchor, {40.0f, 80.0f, 0.0f});
    levels[0]->defaultTutorialText = "Trace it";
    StartLevelA();
    EXPECT_EQ(handler->defaultTutorialTextPosition.Get(), anchor);
    ASSERT_NE(handler->DefaultTextTutorial(), nullptr);
    // The anchor's local position is used without its z value.
    EXPECT_EQ(handler->DefaultTextTutorial()->AppearPositions(), (std::vector<glm::vec2>{{40.0f, 80.0f}}));

    levels[1]->defaultTutorialText = "";
    // Winning moves the level number on, so the next load uses the second level, whose text is
    // empty.
    Service<templ::GameService>().WinGame();
    // Cleared so that the wait below ends with the new scene's handler and not with the old one.
    handler = nullptr;
    Service<templ::SceneService>().LoadGameScene(false);
    RunUntil([this] { return handler != nullptr; });
    Eng().RunFor(0.5);
    // Proves that the new handler has really started; otherwise the missing hint would mean
    // nothing.
    EXPECT_EQ(handler->started, 1);
    EXPECT_EQ(handler->DefaultTextTutorial(), nullptr);
}

TEST_F(HandlerPresentation, ShopOnStartShowsTheCopyOfSetZeroAtOnce) {
    templ::InGameShopData* asset = MakeShop({});
    levels[0]->inGameShopDataSet = {asset};
    levels[0]->showOnStart = true;
    StartLevelA();
    ASSERT_NE(shop->SpawnedHandler(), nullptr);
    // The shop service receives the handler's copy, and the asset itself stays out of play.
    EXPECT_EQ(shop->InGameShop(), handler->CurrentInGameShopDataSet().at(0).get());
    EXPECT_NE(shop->InGameShop(), asset);
    EXPECT_EQ(shop->SpawnedHandler()->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);

    // Completion fades it out and removes it.
    engine::Ref<templ::InGameShopHandler> strip(shop->SpawnedHandler());
    handler->CompleteLevel(false);
    Eng().RunFor(0.5);
    EXPECT_FALSE(strip);
}

TEST_F(HandlerPresentation, ShopStripGoesUnderTheMarkedRectangle) {
    engine::RectTransform* place = nullptr;
    RegisterMarkedLevelA<templ::InGameShopPosition>(place);
    levels[0]->inGameShopDataSet = {MakeShop({})};
    StartLevelA();
    handler->ShowInGameShopUI(0, 0.25f);
    ASSERT_NE(shop->SpawnedHandler(), nullptr);
    // The strip is already parented when the call returns; no frame has to run for it.
    EXPECT_EQ(shop->SpawnedHandler()->GetTransform().Parent(), place);
}

// Runs the rule that picks the first shown item for three sets of saved flags. In the second case
// items 2 and 3 are both active, and the buyable item 2 wins over the rewarded item 3.
TEST_F(HandlerPresentation, InitialItemIsTheActiveBuyableElseTheActiveRewardedElseTheDefault) {
    struct Case {
        const char* name;
        std::vector<bool> active; // item 0 default, 1-2 buyable, 3-4 rewarded
        std::string initial;
    };
    const std::vector<Case> cases = {
        {"none active", {false, false, false, false, false}, "item0"},
        {"buyable over rewarded", {false, false, true, true, false}, "item2"},
        {"rewarded", {false, false, false, false, true}, "item4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture by hand so that saved flags and scenes from one case do not reach
        // the next. The test framework's own setup and teardown enclose the loop, which keeps the
        // calls paired.
        TearDown();
        SetUp();
        templ::InGameShopData* asset = MakeShop(c.active);
        levels[0]->inGameShopDataSet = {asset};
        // The level is prepared when its scene loads: the saved flags go in first.
        engine::SceneManager::Register(LevelScenePath("A"), [this, asset](engine::Scene&) {
            ApplySavedFlags(*asset);
            handler = &engine::GameObject::Create("HandlerA").AddComponent<TestHandler>();
        });
        std::vector<std::string> announced;
        // StartLevelA would be too late here: the listener has to be attached after the copy
        // exists but before the half second in which the initial item is announced.
        BootToLevel();
        handler->CurrentInGameShopDataSet().at(0)->OnDataChanged.Add(
            [&](templ::UpgradeableObject& item) { announced.push_back(item.objectID); });
        // The listener sits on the copy, and the asset's own event stays without any.
        EXPECT_EQ(asset->OnDataChanged.Count(), 0);
        Eng().RunFor(0.5);
        // Exactly one announcement, for the chosen item.
        EXPECT_EQ(announced, (std::vector<std::string>{c.initial}));
        std::vector<templ::UpgradeableObject*> items{&asset->defaultObject, &asset->buyableObjects[0],
                                                     &asset->buyableObjects[1], &asset->rewardedObjects[0],
                                                     &asset->rewardedObjects[1]};
        for (std::size_t i = 0; i < items.size(); ++i) {
            const bool isInitial = items[i]->objectID == c.initial;
            // Read from the asset although the handler used a copy, so the unlocked and active
            // flags are shared between the two.
            EXPECT_EQ(items[i]->IsUnlocked(), isInitial) << items[i]->objectID;
            // Nothing is deactivated.
            EXPECT_EQ(items[i]->IsActive(), c.active[i] || isInitial) << items[i]->objectID;
        }
    }
}

TEST_F(HandlerPresentation, SecondInitAppendsASecondSeriesOfCopies) {
    levels[0]->inGameShopDataSet = {MakeShop({})};
    BootToLevel();
    auto* first = handler->CurrentInGameShopDataSet().at(0).get();
    // Switching the handler off and on runs its initialisation again.
    handler->SetEnabled(false);
    handler->SetEnabled(true);
    ASSERT_EQ(handler->CurrentInGameShopDataSet().size(), 2u);
    // The new copy goes behind the old one, so index 0 still leads to the object that was handed
    // out before.
    EXPECT_EQ(handler->CurrentInGameShopDataSet().at(0).get(), first);
}

TEST_F(HandlerPresentation, ShopIndexOutsideTheLevelsSetsIsRefusedWithALine) {
    StartLevelA();
    handler->ShowInGameShopUI(2, 0.5f);
    EXPECT_EQ(shop->SpawnedHandler(), nullptr);
    // The log line names the refused index, and no strip is spawned.
    EXPECT_EQ(log.Count("There is no in-game shop data at index 2."), 1);
}

TEST_F(HandlerPresentation, CompletionCarriesTheLevelNumberReadOneFrameLater) {
    StartLevelA();
    std::vector<int> numbers;
    handler->OnLevelComplete().Add([&](int number, bool) { numbers.push_back(number); });
    handler->CompleteLevel(false);
    // Changed after the completion call but before the next frame. Listeners get 6, so the number
    // is not captured at the moment of the call.
    Service<templ::LevelService>().SetCurrentLevelNumber(6);
    Eng().RunFrames(1);
    EXPECT_EQ(numbers, (std::vector<int>{6}));
}

TEST_F(HandlerPresentation, CompletionWaitsForTheHandlersOwnRoutine) {
    StartLevelA();
    bool released = false;
    // The lambda's captures live in the closure, not in the coroutine, so the handler's WaitUntil
    // must not be replaced while the routine is running.
    handler->WaitUntil = [&]() -> engine::Routine { co_await engine::WaitUntil{[&] { return released; }}; };
    handler->CompleteLevel(true);
    Eng().RunFor(1.0);
    // A full second passes and the game is still being played, which shows that the routine holds
    // back the result.
    EXPECT_TRUE(Service<templ::GameService>().IsGamePlaying());
    released = true;
    Eng().RunFrames(2);
    // The argument true given to CompleteLevel marks a failed level, and it survives the wait.
    EXPECT_TRUE(Service<templ::GameService>().IsGameFailed());
}
