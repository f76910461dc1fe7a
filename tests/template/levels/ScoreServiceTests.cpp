/*
 * Checks how the score service derives its previous, final and best values from a run of added
 * points, and which of them outlive the object. Final and best pass from one ScoreService to the
 * next through saved keys, so destroying the object and creating another stands in for a new
 * session. The fixture keeps a pointer to the save service for reading those keys directly and for
 * clearing them between cases.
 */
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "template/levels/ScoreService.h"

using namespace levels_test;

namespace {

class Scores : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        saves = &MakeLocatorAndSaves();
    }
    templ::ScoreService& Make() {
        return engine::GameObject::Create("ScoreService").AddComponent<templ::ScoreService>();
    }
    templ::SaveService* saves = nullptr;
};

} // namespace

TEST_F(Scores, AdditionsKeepPreviousFinalAndBest) {
    struct Case {
        std::vector<int> adds;
        // With adds 4, -10, 2 the current score goes 4, 0 (clamped from -6), 2. Previous is the
        // value before the last add, 0; final follows current at 2; best keeps the peak, 4.
        double current, previous, final, best;
    };
    const std::vector<Case> cases = {
        {{-5}, 0, 0, 0, 0},
        {{10, -3}, 7, 10, 7, 10},
        {{4, -10, 2}, 2, 0, 2, 4},
    };
    for (const auto& c : cases) {
        auto& score = Make();
        int added = 0;
        score.OnScoreAdded.Add([&] { ++added; });
        for (int amount : c.adds)
            score.Add(amount);
        EXPECT_EQ(score.CurrentScore(), c.current);
        EXPECT_EQ(score.PreviousScore(), c.previous);
        EXPECT_EQ(score.FinalScore(), c.final);
        EXPECT_EQ(score.BestScore(), c.best);
        // An add that is clamped away still raises the event: {-5} leaves the score at 0 but
        // counts one.
        EXPECT_EQ(added, static_cast<int>(c.adds.size()));
        engine::DestroyImmediate(score.GetGameObject());
        // A new service starts from the saved best, so the 10 of the second case would otherwise
        // replace the 4 expected in the third.
        saves->Set<double>("Zuvo.ScoreService.BestScore", 0.0);
        saves->Set<double>("Zuvo.ScoreService.FinalScore", 0.0);
    }
}

TEST_F(Scores, CurrentScoreSetterClampsAndBestSetterDoesNot) {
    auto& score = Make();
    score.SetCurrentScore(-2);
    EXPECT_EQ(score.CurrentScore(), 0);
    score.SetBestScore(-2);
    EXPECT_EQ(score.BestScore(), -2);
}

TEST_F(Scores, FinalAndBestAreSavedAndResetSavesZeros) {
    auto& score = Make();
    score.Add(12);
    engine::DestroyImmediate(score.GetGameObject());
    // The default of -1 tells a key that was never written from a saved zero.
    EXPECT_EQ(saves->Get<double>("Zuvo.ScoreService.BestScore", -1.0), 12.0);
    EXPECT_EQ(saves->Get<double>("Zuvo.ScoreService.FinalScore", -1.0), 12.0);

    auto& again = Make();
    EXPECT_EQ(again.BestScore(), 12.0);
    EXPECT_EQ(again.CurrentScore(), 0.0);
    int resets = 0;
    again.OnScoreReset.Add([&] { ++resets; });
    again.Reset();
    EXPECT_EQ(resets, 1);
    engine::DestroyImmediate(again.GetGameObject());
    EXPECT_EQ(saves->Get<double>("Zuvo.ScoreService.BestScore", -1.0), 0.0);
}
