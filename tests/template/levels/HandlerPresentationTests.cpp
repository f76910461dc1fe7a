#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/ui/RectTransform.h"

using namespace levels_test;

namespace {

// A shop item whose flags stand for the saved ones: copies of a data set share them.
class FakeItem : public templ::ILevelShopItem {
public:
    explicit FakeItem(std::string name, bool active = false) : name(std::move(name)), active(active) {}
    bool IsActive() const override { return active; }
    void Activate() override { active = true; }
    void Unlock() override { unlocked = true; }
    std::string name;
    bool active = false;
    bool unlocked = false;
};

class FakeShopData : public templ::ILevelShopData {
public:
    std::unique_ptr<templ::ILevelShopData> Copy() const override {
        auto copy = std::make_unique<FakeShopData>();
        copy->items = items;
        copy->buyable = buyable;
        copy->rewarded = rewarded;
        copy->isCopy = true;
        return copy;
    }
    templ::ILevelShopItem* DefaultObject() const override { return items.at(0).get(); }
    std::vector<templ::ILevelShopItem*> BuyableObjects() const override { return Pick(buyable); }
    std::vector<templ::ILevelShopItem*> RewardedObjects() const override { return Pick(rewarded); }

    // items[0] is the default.
    std::vector<std::shared_ptr<FakeItem>> items;
    std::vector<int> buyable;
    std::vector<int> rewarded;
    bool isCopy = false;

private:
    std::vector<templ::ILevelShopItem*> Pick(const std::vector<int>& at) const {
        std::vector<templ::ILevelShopItem*> out;
        for (int i : at)
            out.push_back(items.at(static_cast<std::size_t>(i)).get());
        return out;
    }
};

std::shared_ptr<FakeShopData> MakeShop(const std::vector<bool>& active, std::vector<int> buyable,
                                       std::vector<int> rewarded) {
    auto data = std::make_shared<FakeShopData>();
    for (std::size_t i = 0; i < active.size(); ++i)
        data->items.push_back(std::make_shared<FakeItem>("item" + std::to_string(i), active[i]));
    data->buyable = std::move(buyable);
    data->rewarded = std::move(rewarded);
    return data;
}

class FakeHint : public templ::ILevelTextHint {
public:
    bool Exists() const override { return !gone; }
    void SetText(const std::string& value, bool) override { text = value; }
    void Disappear() override {
        gone = true;
        Calls().push_back("hint gone");
    }
    std::string text;
    bool gone = false;
};

// The flow with recording presentation hooks.
class HandlerPresentation : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        auto& hooks = templ::LevelPresentation::Current();
        hooks.showTextHint = [this](const std::string& text, engine::RectTransform* anchor,
                                    glm::vec2 position) {
            auto hint = std::make_shared<FakeHint>();
            hint->text = text;
            hints.push_back(hint);
            Calls().push_back(
                "hint " + text +
                (anchor ? " at anchor"
                        : " at " + std::to_string(int(position.x)) + "," + std::to_string(int(position.y))));
            return hint;
        };
        hooks.shopInit = [this](templ::ILevelShopData& data) {
            shownData.push_back(&data);
            Calls().push_back(std::string("shop init") +
                              (static_cast<FakeShopData&>(data).isCopy ? " copy" : ""));
        };
        hooks.shopAppear = [](float delay) { Calls().push_back("shop appear " + std::to_string(delay)); };
        hooks.shopDisappear = [] { Calls().push_back("shop disappear"); };
        hooks.shopSetParent = [](engine::RectTransform*) { Calls().push_back("shop parent"); };
    }
    void StartLevelA() {
        BootToLevel();
        Eng().RunFor(0.5);
    }

    std::vector<std::shared_ptr<FakeHint>> hints;
    std::vector<templ::ILevelShopData*> shownData;
};

} // namespace

TEST_F(HandlerPresentation, DefaultHintWithoutAnchorShowsAt0And500AndHidesOnCompletion) {
    levels[0]->defaultTutorialText = "Find the clue";
    StartLevelA();
    EXPECT_EQ(CallsStartingWith("hint"), (std::vector<std::string>{"hint Find the clue at 0,500"}));
    handler->SetDefaultTutorialText("Again");
    EXPECT_EQ(hints.at(0)->text, "Again");
    handler->CompleteLevel(false);
    EXPECT_TRUE(hints.at(0)->gone);
}

TEST_F(HandlerPresentation, HintAnchorComesFromTheMarkerAndEmptyTextShowsNone) {
    engine::RectTransform* anchor = nullptr;
    templ::LevelPresentation::Current().findTextHintAnchor = [&](engine::GameObject& go) {
        anchor = &engine::GameObject::CreateUI("Anchor", &go.GetTransform()).EnsureRectTransform();
        return anchor;
    };
    levels[0]->defaultTutorialText = "Trace it";
    StartLevelA();
    EXPECT_EQ(CallsStartingWith("hint"), (std::vector<std::string>{"hint Trace it at anchor"}));
    EXPECT_EQ(handler->defaultTutorialTextPosition.Get(), anchor);

    levels[1]->defaultTutorialText = "";
    Service<templ::GameService>().WinGame();
    handler = nullptr;
    Calls().clear();
    Service<templ::SceneService>().LoadGameScene(false);
    RunUntil([this] { return handler != nullptr; });
    Eng().RunFor(0.5);
    EXPECT_TRUE(CallsStartingWith("hint").empty());
}

TEST_F(HandlerPresentation, ShopOnStartShowsTheCopyOfSetZeroAtOnce) {
    auto shop = MakeShop({false, false}, {1}, {});
    levels[0]->inGameShopDataSet = {shop};
    levels[0]->showOnStart = true;
    templ::LevelPresentation::Current().findShopAnchor = [](engine::GameObject& go) {
        return &engine::GameObject::CreateUI("ShopAnchor", &go.GetTransform()).EnsureRectTransform();
    };
    StartLevelA();
    EXPECT_EQ(CallsStartingWith("shop"),
              (std::vector<std::string>{"shop disappear", "shop parent", "shop init copy",
                                        "shop appear 0.000000"}));
    ASSERT_EQ(shownData.size(), 1u);
    EXPECT_EQ(shownData[0], handler->CurrentInGameShopDataSet().at(0).get());
    EXPECT_NE(shownData[0], shop.get());
}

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
        TearDown();
        SetUp();
        auto shop = MakeShop(c.active, {1, 2}, {3, 4});
        levels[0]->inGameShopDataSet = {shop};
        std::vector<std::string> announced;
        BootToLevel();
        handler->CurrentInGameShopDataSet().at(0)->OnDataChanged.Add(
            [&](templ::ILevelShopItem* item) { announced.push_back(static_cast<FakeItem*>(item)->name); });
        EXPECT_TRUE(shop->OnDataChanged.Count() == 0);
        Eng().RunFor(0.5);
        EXPECT_EQ(announced, (std::vector<std::string>{c.initial}));
        for (const auto& item : shop->items) {
            const bool isInitial = item->name == c.initial;
            EXPECT_EQ(item->unlocked, isInitial) << item->name;
            if (isInitial) {
                EXPECT_TRUE(item->active);
            }
        }
        // Nothing is deactivated.
        for (std::size_t i = 0; i < c.active.size(); ++i)
            if (c.active[i]) {
                EXPECT_TRUE(shop->items[i]->active);
            }
    }
}

TEST_F(HandlerPresentation, SecondInitAppendsASecondSeriesOfCopies) {
    levels[0]->inGameShopDataSet = {MakeShop({false}, {}, {})};
    BootToLevel();
    auto* first = handler->CurrentInGameShopDataSet().at(0).get();
    handler->SetEnabled(false);
    handler->SetEnabled(true);
    ASSERT_EQ(handler->CurrentInGameShopDataSet().size(), 2u);
    EXPECT_EQ(handler->CurrentInGameShopDataSet().at(0).get(), first);
}

TEST_F(HandlerPresentation, ShopIndexOutsideTheLevelsSetsIsRefusedWithALine) {
    StartLevelA();
    Calls().clear();
    handler->ShowInGameShopUI(2, 0.5f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"shop disappear"}));
    EXPECT_EQ(log.Count("There is no in-game shop data at index 2."), 1);
}

TEST_F(HandlerPresentation, CompletionCarriesTheLevelNumberReadOneFrameLater) {
    StartLevelA();
    std::vector<int> numbers;
    handler->OnLevelComplete().Add([&](int number, bool) { numbers.push_back(number); });
    handler->CompleteLevel(false);
    Service<templ::LevelService>().SetCurrentLevelNumber(6);
    Eng().RunFrames(1);
    EXPECT_EQ(numbers, (std::vector<int>{6}));
    EXPECT_EQ(CallsStartingWith("shop"), (std::vector<std::string>{"shop disappear"}));
}

TEST_F(HandlerPresentation, CompletionWaitsForTheHandlersOwnRoutine) {
    StartLevelA();
    bool released = false;
    handler->WaitUntil = [&]() -> engine::Routine { co_await engine::WaitUntil{[&] { return released; }}; };
    handler->CompleteLevel(true);
    Eng().RunFor(1.0);
    EXPECT_TRUE(Service<templ::GameService>().IsGamePlaying());
    released = true;
    Eng().RunFrames(2);
    EXPECT_TRUE(Service<templ::GameService>().IsGameFailed());
}
