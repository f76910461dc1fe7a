/*
 * Checks which level the level service picks for a given level number, and how it builds its
 * active set and keeps the number. Each test fills the pool and the framework's setup text first,
 * then makes a service on its own object without booting any scenes, and asks it for levels by
 * number or id. Numbers within the list play it in order; beyond it, the repeatable levels come in
 * seeded blocks, or the whole list cycles when none can repeat. The random generator is shared
 * with the rest of the engine, so the tests also check that its state is left as it was.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/core/Random.h"

using namespace levels_test;

namespace {

// A level service on its own object, with the locator and the save store, and the pool and text given.
class LevelChoice : public LevelFlowTest {
protected:
    // Tests that restart through TearDown and SetUp come through here too, so the new engine gets
    // its locator and save store again before a service is made.
    void SetUp() override {
        LevelFlowTest::SetUp();
        MakeLocatorAndSaves();
    }
    // Pool and text of `count` levels L0.. whose ids are listed in `repeatable` can repeat.
    void UseLevels(int count, const std::vector<int>& repeatable) {
        nlohmann::json text = nlohmann::json::array();
        for (int i = 0; i < count; ++i) {
            const std::string id = "L" + std::to_string(i);
            TestLevel* level =
                AddLevel(id, std::find(repeatable.begin(), repeatable.end(), i) != repeatable.end());
            // The pool already holds A, B and C. The text names just the new levels, so the active
            // set has exactly `count` entries.
            setup->levelPool.emplace_back(level);
            text.push_back({{"id", id}});
        }
        SetFramework({{"activeGameSetup", text.dump()}});
    }
    templ::LevelService& MakeService() {
        auto& go = engine::GameObject::Create("LevelService");
        // Inactive until the setup is assigned, because the service builds its set when it starts.
        // The setup text therefore has to be set before this call.
        go.SetActive(false);
        auto& service = go.AddComponent<templ::LevelService>();
        service.dynamicLevelSetup = setup;
        go.SetActive(true);
        return service;
    }
    std::string LevelAt(templ::LevelService& service, int number) {
        service.SetLevelIndex(number);
        service.SetLevel();
        return service.CurrentLevel() ? service.CurrentLevel()->ID() : "none";
    }
    // The documented block order: halves of the repeatable levels, each shuffled from the end with the
    // shared generator seeded 17 × block + 23454.
    static std::vector<std::string> ExpectedBlock(std::vector<std::string> repeatable, int block) {
        // Block 0 is seeded with 23454 and block 1 with 23471. Both halves draw from this one
        // sequence, the first half first, so the order of the two shuffles matters.
        engine::Random::InitState(17 * block + 23454);
        // Integer division leaves the odd level to the second half: 3 levels split into 1 and 2, 5
        // into 2 and 3.
        const std::size_t half = repeatable.size() / 2;
        std::vector<std::string> first(repeatable.begin(), repeatable.begin() + half);
        std::vector<std::string> second(repeatable.begin() + half, repeatable.end());
        for (auto* part : {&first, &second})
            for (int k = static_cast<int>(part->size()); k > 1;) {
                // Drawn before k is lowered, so j can equal the new k and the level then stays
                // where it is. A half with a single level draws nothing.
                const int j = engine::Random::Range(0, k);
                --k;
                std::swap((*part)[j], (*part)[k]);
            }
        first.insert(first.end(), second.begin(), second.end());
        return first;
    }
};

} // namespace

// The index is the number modulo the count: with 5 levels, number 5 gives L0 and number 6 gives
// L1.
TEST_F(LevelChoice, SetWithoutRepeatableLevelsCycles) {
    UseLevels(5, {});
    auto& service = MakeService();
    std::vector<std::string> played;
    for (int n = 0; n <= 6; ++n)
        played.push_back(LevelAt(service, n));
    EXPECT_EQ(played, (std::vector<std::string>{"L0", "L1", "L2", "L3", "L4", "L0", "L1"}));
}

TEST_F(LevelChoice, EachBlockAfterTheFirstPassIsASeededPermutationOfTheRepeatableLevels) {
    UseLevels(6, {1, 3, 4}); // a = L1, b = L3, c = L4
    auto& service = MakeService();
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(LevelAt(service, n), "L" + std::to_string(n));

    // Taken before the picks, so that the comparison below fails if the service seeds the shared
    // generator without putting its state back.
    const engine::Random::State before = engine::Random::GetState();
    std::vector<std::vector<std::string>> blocks;
    // The first pass uses numbers 0 to 5, so block b starts at 6 + 3b; block 2 covers 12 to 14.
    for (int block = 0; block < 4; ++block) {
        std::vector<std::string> order;
        for (int i = 0; i < 3; ++i)
            order.push_back(LevelAt(service, 6 + block * 3 + i));
        blocks.push_back(order);
    }
    EXPECT_EQ(engine::Random::GetState(), before);

    for (int block = 0; block < 4; ++block) {
        SCOPED_TRACE(block);
        std::vector<std::string> sorted = blocks[block];
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::string>{"L1", "L3", "L4"}));
        // The first half holds a alone, so a opens every block.
        EXPECT_EQ(blocks[block][0], "L1");
        EXPECT_EQ(blocks[block], ExpectedBlock({"L1", "L3", "L4"}, block));
    }
    // ExpectedBlock has reseeded the generator itself, so the test restores it here.
    engine::Random::SetState(before);

    // The same orders on another run.
    Eng().RunFrames(1);
    // The new service goes straight to number 6 without playing the first pass, so an equal order
    // shows that the pick depends on the number and not on what was played before.
    auto& again = MakeService();
    for (int block = 0; block < 4; ++block)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(LevelAt(again, 6 + block * 3 + i), blocks[block][i]);
}

TEST_F(LevelChoice, BlocksOfAnOddCountPutTheOddLevelInTheSecondHalf) {
    UseLevels(5, {0, 1, 2, 3, 4});
    auto& service = MakeService();
    for (int block = 0; block < 6; ++block) {
        // These are the first two numbers of the block, for example 10 and 11 for block 1. They
        // are sorted because the order inside a half is shuffled.
        std::vector<std::string> firstHalf{LevelAt(service, 5 + block * 5), LevelAt(service, 6 + block * 5)};
        std::sort(firstHalf.begin(), firstHalf.end());
        EXPECT_EQ(firstHalf, (std::vector<std::string>{"L0", "L1"})) << block;
    }
}

TEST_F(LevelChoice, LevelNumbersFarPastTheListStillPickARepeatableLevel) {
    // A save from a long run: the block seeds of such numbers are past what an int holds.
    UseLevels(3, {1, 2});
    auto& service = MakeService();
    // With 3 levels of which 2 repeat, number 1,000,000,000 lies in block (1,000,000,000 - 3) / 2
    // = 499,999,998. Its seed is 17 × 499,999,998 + 23454 = 8,500,023,420, while a 32-bit int ends
    // at 2,147,483,647.
    for (const int number :
         {1'000'000'000, std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(number);
        const std::string id = LevelAt(service, number);
        EXPECT_TRUE(id == "L1" || id == "L2") << id;
    }
}

TEST_F(LevelChoice, NegativeNumberPlaysTheFirstLevelInsteadOfIndexingOutside) {
    UseLevels(3, {0});
    auto& service = MakeService();
    // In C++ the remainder keeps the sign, so -4 % 3 is -1 and could not serve as an index.
    EXPECT_EQ(LevelAt(service, -4), "L0");
    EXPECT_EQ(log.Count("is below 0"), 1);
}

TEST_F(LevelChoice, LevelIdPicksItsIndexAndAnUnknownIdKeepsTheNumber) {
    UseLevels(4, {});
    auto& service = MakeService();
    service.SetLevelId("L2");
    EXPECT_EQ(service.CurrentLevelNumber(), 2);
    // An unknown id logs a line and leaves the number at 2 instead of going back to 0.
    service.SetLevelId("nope");
    EXPECT_EQ(service.CurrentLevelNumber(), 2);
    EXPECT_EQ(log.Count("There is no level with the id nope"), 1);
}

TEST_F(LevelChoice, ActiveSetIsBuiltOnceFromTheCurrentSetting) {
    // An empty editor text and an empty fallback must not hide a valid setting.
    setup->SetLevelSetupJson("");
    fallbackSet->ClearLevels();
    SetFramework({{"activeGameSetup", R"([{"id":"B"},{"id":"C"}])"}});
    auto& service = MakeService();
    ASSERT_NE(service.CurrentLevelSet(), nullptr);
    EXPECT_EQ(service.CurrentLevelSet()->ID(), "generated_B-C");
    EXPECT_EQ(service.CurrentLevel()->ID(), "B");
    // A count of one shows that the set was built a single time, although it has been read several
    // times by now.
    EXPECT_EQ(log.Count("Active level set is generated_B-C"), 1);
    // The framework's text has replaced the empty one in the setup object.
    EXPECT_EQ(setup->levelSetupJson, R"([{"id":"B"},{"id":"C"}])");
}

TEST_F(LevelChoice, SetupFailuresLeaveNoLevelWithTheirLines) {
    enum class Fault { NoSetup, EmptySet, NoFallback };
    struct Case {
        Fault fault;
        const char* line;
    };
    const std::vector<Case> cases = {
        {Fault::NoSetup, "Dynamic Level Setup object is missing!"},
        {Fault::EmptySet, "Level set is empty!"},
        {Fault::NoFallback, "Fallback level set is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TearDown();
        SetUp();
        // MakeService hands over whatever `setup` holds, so the service gets a null setup in this
        // case.
        if (c.fault == Fault::NoSetup) setup = nullptr;
        if (c.fault == Fault::EmptySet) fallbackSet->ClearLevels();
        if (c.fault == Fault::NoFallback) setup->fallbackList = nullptr;
        log.Clear();
        auto& service = MakeService();
        EXPECT_EQ(service.CurrentLevel(), nullptr);
        EXPECT_EQ(log.Count(c.line), 1);
        // Whatever the cause, the service ends without a set and logs this line once on top of the
        // specific one.
        EXPECT_EQ(log.Count("Level set is null!"), 1);
    }
}

TEST_F(LevelChoice, LevelNumberIsSavedUnderItsKey) {
    auto& service = MakeService();
    service.SetCurrentLevelNumber(7);
    // The save store sits on an object of its own and outlives the service, so the number can be
    // read back from it and by a new service. The default of -1 tells a missing key from a saved
    // value.
    engine::DestroyImmediate(service.GetGameObject());
    EXPECT_EQ(Service<templ::SaveService>().Get<std::int32_t>("Zuvo.LevelService.CurrentLevelNumber", -1), 7);
    EXPECT_EQ(MakeService().CurrentLevelNumber(), 7);
}
