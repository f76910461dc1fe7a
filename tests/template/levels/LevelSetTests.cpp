/*
 * Checks how a setup text is turned into the set of levels to play, and when the fallback set
 * takes its place. The tests set the text on the setup object, read the set once or more and
 * compare its ids in order, together with the lines logged on the way. No scene is booted, because
 * the setup object and its pool come straight from the fixture. Each read builds the set again and
 * logs again, so the log counts depend on the number of reads. The last test calls the text reader
 * alone, without an engine.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"

using namespace levels_test;

namespace {

const char* const kInvalid =
    "Specified string is not a valid JSON string that defines a level set, switching to fallback level set.";

// A missing set gives an empty list and a level that no longer exists gives "null", so a
// comparison reports either one instead of crashing.
std::vector<std::string> Ids(const templ::LevelSetData* set) {
    std::vector<std::string> ids;
    if (set)
        for (const auto& level : set->levels)
            ids.push_back(level ? level->ID() : "null");
    return ids;
}

// One text with the result expected of it. The error count is compared exactly, so an additional
// error line fails the case as well.
struct BuildCase {
    const char* name;
    std::string text;
    std::vector<std::string> ids; // of the set returned
    std::string setId;
    std::string line; // a line the build logs ("" none expected beyond the set)
    int errorLines;   // error lines logged by one build
};

class LevelSetBuild : public LevelFlowTest, public ::testing::WithParamInterface<BuildCase> {};

} // namespace

TEST_P(LevelSetBuild, TextGivesTheSetOrTheFallbackWithItsLine) {
    const BuildCase& c = GetParam();
    setup->SetLevelSetupJson(c.text);
    // Read once and kept, since a second read would log its lines again and break the counts
    // below.
    const templ::LevelSetData* set = setup->LevelSet();
    EXPECT_EQ(Ids(set), c.ids);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->ID(), c.setId);
    if (!c.line.empty()) {
        EXPECT_EQ(log.Count(c.line), 1) << c.line;
    }
    EXPECT_EQ(static_cast<int>(log.Texts(engine::LogLevel::Error).size()), c.errorLines);
}

// Text that does not have the expected shape is dropped as a whole: a numeric id in the second
// entry also loses the valid A before it. A missing, null or unknown id costs just its own entry,
// and a repeated id counts once, so B, A, B, X gives B, A. The fallback comes in when nothing
// usable is left. Order follows the text and not the pool, and the generated set's id joins the
// level ids with dashes.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelSetBuild,
    ::testing::Values(
        BuildCase{"DefaultText", "default", {"A", "B", "C"}, "fallback", kInvalid, 2},
        BuildCase{"EmptyArray",
                  "[]",
                  {"A", "B", "C"},
                  "fallback",
                  "Deserialized list is empty, switching to fallback level set.",
                  1},
        BuildCase{"DuplicatesAndUnknownIds",
                  R"([{"id":"B"},{"id":"A"},{"id":"B"},{"id":"X"}])",
                  {"B", "A"},
                  "generated_B-A",
                  "",
                  0},
        BuildCase{"OtherMembersIgnored", R"([{"id":"C","name":"chalk","n":3}])", {"C"}, "generated_C", "", 0},
        BuildCase{"EntryWithoutOrWithNullIdSkipped",
                  R"([{"name":"x"},{"id":null},{"id":"A"}])",
                  {"A"},
                  "generated_A",
                  "",
                  0},
        BuildCase{
            "OnlyUnknownIds",
            R"([{"id":"X"},{"id":""}])",
            {"A", "B", "C"},
            "fallback",
            "There are no levels with IDs that matches the JSON definition. Switching to fallback level set.",
            0},
        BuildCase{"ObjectNotArray", R"({"id":"A"})", {"A", "B", "C"}, "fallback", kInvalid, 2},
        BuildCase{"ArrayOfNonObjects", R"(["A","B"])", {"A", "B", "C"}, "fallback", kInvalid, 2},
        BuildCase{"NumericId", R"([{"id":"A"},{"id":5}])", {"A", "B", "C"}, "fallback", kInvalid, 2},
        BuildCase{"EmptyText",
                  "",
                  {"A", "B", "C"},
                  "fallback",
                  "Level json is null or empty! Using Fallback level list.",
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFlowTest, ForcedFallbackIsReturnedWithoutReadingTheText) {
    setup->forceFallbackList = true;
    // Reading this text would log two errors, as the DefaultText case expects, so the empty log
    // shows that it was never read.
    setup->SetLevelSetupJson("default");
    EXPECT_EQ(Ids(setup->LevelSet()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(LevelFlowTest, EmptyPoolFallsBackWithItsLine) {
    setup->levelPool.clear();
    setup->SetLevelSetupJson(R"([{"id":"A"}])");
    EXPECT_EQ(Ids(setup->LevelSet()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(log.Count("Level dictionary is empty. Using Fallback level list."), 1);
}

TEST_F(LevelFlowTest, FirstPoolLevelOfAnIdWinsAndDestroyedLevelsAreSkipped) {
    TestLevel* twin = AddLevel("D");
    // The level is registered as LevelD but now carries the id A. Matching goes by this field and
    // not by the resource name.
    twin->id = "A";
    // Placed ahead of the original A, so the pool has two levels with that id and the first one
    // must be picked.
    setup->levelPool.insert(setup->levelPool.begin(), engine::Ref<templ::BaseLevel>(twin));
    setup->SetLevelSetupJson(R"([{"id":"A"},{"id":"B"}])");
    const templ::LevelSetData* set = setup->LevelSet();
    ASSERT_EQ(Ids(set).size(), 2u);
    EXPECT_EQ(set->levels[0].Get(), twin);

    // Unregistering destroys level B while the pool still holds its Ref, so the build has to step
    // over a dead entry.
    engine::Resources::Unregister("LevelB");
    EXPECT_EQ(Ids(setup->LevelSet()), (std::vector<std::string>{"A"}));
}

TEST_F(LevelFlowTest, EveryReadRebuildsTheGeneratedSetInPlace) {
    setup->SetLevelSetupJson(R"([{"id":"A"}])");
    const templ::LevelSetData* first = setup->LevelSet();
    setup->SetLevelSetupJson(R"([{"id":"C"},{"id":"B"}])");
    const templ::LevelSetData* second = setup->LevelSet();
    // The same object is filled again on each read, so a pointer kept from an earlier read shows
    // the newer levels: `first` now lists C and B.
    EXPECT_EQ(first, second);
    EXPECT_EQ(Ids(first), (std::vector<std::string>{"C", "B"}));
}

TEST_F(LevelFlowTest, MissingFallbackIsAnErrorAndNoSet) {
    setup->fallbackList = nullptr;
    // An empty array asks for the fallback, which has just been removed, so there is no set to
    // return.
    setup->SetLevelSetupJson("[]");
    EXPECT_EQ(setup->LevelSet(), nullptr);
    EXPECT_EQ(log.Count("Fallback level set is missing"), 1);
}

TEST(HandWrittenLevelSetReader, KeepsIdPiecesAndGivesNoneWithoutThem) {
    struct Case {
        std::string input;
        std::vector<std::string> ids; // empty: none
    };
    // Members next to the id are ignored, and an id with a colon in it is not recovered.
    const std::vector<Case> cases = {
        {R"([{"id":"A"}, {"id": "B"}])", {"A", "B"}},
        {R"([{"id":"A","n":"1"}])", {"A"}},
        {"", {}},
        {"[ ]", {}},
        {R"([{"name":"A"}])", {}},
        {R"([{"id":"a:b"}])", {}},
    };
    for (const auto& c : cases) {
        auto entries = templ::DynamicLevelSetup::Deserialize(c.input);
        std::vector<std::string> ids;
        if (entries)
            for (const auto& e : *entries)
                ids.push_back(e.id);
        EXPECT_EQ(ids, c.ids) << c.input;
        // Input without a usable id gives no value at all, as opposed to a list with no entries.
        EXPECT_EQ(entries.has_value(), !c.ids.empty()) << c.input;
    }
}
