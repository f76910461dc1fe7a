#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Prefab.h"
#include "minigames/testminigame/TestMiniGame.h"
#include "minigames/testminigame/TestMiniGameHandler.h"
#include "template/levels/LevelTestSupport.h"

using namespace levels_test;

namespace {

// The level flow playing one test level "T" whose shop offers a default and one buyable model.
class TestMiniGameTest : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        testHandler = nullptr;
        parent = nullptr;
        auto data = std::make_unique<templ::InGameShopData>();
        data->dataID = "Props";
        data->defaultObject = {"plain", 0, nullptr, {Model("Plain")}};
        data->buyableObjects = {{"fancy", 10, nullptr, {Model("Fancy")}}};
        shopData = data.get();
        engine::Resources::Register("Shops/TestProps", std::move(data));
        auto made = std::make_unique<testminigame::TestMiniGame>("T");
        made->scene = LevelScenePath("T");
        made->inGameShopDataSet = {shopData};
        engine::Resources::Register("LevelT", std::move(made));
        fallbackSet->data.ClearLevels();
        fallbackSet->AddLevel(engine::Resources::Load<testminigame::TestMiniGame>("LevelT"));
        engine::SceneManager::Register(LevelScenePath("T"), [this](engine::Scene&) {
            parent = &engine::GameObject::Create("Default");
            engine::GameObject& go = engine::GameObject::Create("TestMiniGame");
            go.SetActive(false);
            testHandler = &go.AddComponent<testminigame::TestMiniGameHandler>();
            testHandler->defaultObject = parent;
            go.SetActive(true);
        });
    }

    static engine::Prefab Model(const std::string& name) {
        return engine::Prefab::Make<engine::Transform>(
            name, [](engine::GameObject& go) -> engine::Transform& { return go.GetTransform(); });
    }
    std::vector<std::string> PlacedNames() const {
        std::vector<std::string> names;
        const engine::Transform& transform = parent->GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i)
            names.push_back(transform.GetChild(i).GetGameObject().Name());
        return names;
    }

    templ::InGameShopData* shopData = nullptr;
    testminigame::TestMiniGameHandler* testHandler = nullptr;
    engine::GameObject* parent = nullptr;
};

TEST_F(TestMiniGameTest, LevelStartPlacesOneModelAndAChoiceReplacesIt) {
    Boot();
    RunUntil([this] { return testHandler != nullptr; });
    Eng().RunFor(0.5);
    EXPECT_EQ(log.Count("Test mini game started"), 1);
    EXPECT_EQ(PlacedNames(), (std::vector<std::string>{"Plain(Clone)"}));
    auto& copy = *testHandler->CurrentInGameShopDataSet().at(0);
    copy.OnDataChanged.Invoke(copy.BuyableObjects().at(0));
    Eng().RunFrames(1);
    EXPECT_EQ(PlacedNames(), (std::vector<std::string>{"Fancy(Clone)"}));
    // A later Playing starts nothing again, so a choice still leaves one model.
    Service<templ::GameService>().StartGame();
    copy.OnDataChanged.Invoke(copy.DefaultObject());
    Eng().RunFrames(1);
    EXPECT_EQ(PlacedNames(), (std::vector<std::string>{"Plain(Clone)"}));
}

TEST_F(TestMiniGameTest, ItNeverCompletesByItselfAndLogsItsCompletion) {
    Boot();
    RunUntil([this] { return testHandler != nullptr; });
    Eng().RunFor(30.0);
    EXPECT_TRUE(Service<templ::GameService>().IsGamePlaying());
    testHandler->CompleteLevel(false);
    Eng().RunFrames(1);
    EXPECT_EQ(log.Count("Test mini game completed"), 1);
    EXPECT_TRUE(Service<templ::GameService>().IsGameWon());
}

} // namespace
