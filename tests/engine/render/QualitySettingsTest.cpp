/*
 * Checks the quality levels, a list with one current index that is reached through static calls.
 * Moving to a level applies that level's values, overwriting what was set directly, except for
 * expensive ones such as anti-aliasing, which change only on request. Indices outside the list are
 * brought back to its nearest end. Each test has its own engine and counts on starting from the
 * default levels.
 */
#include <gtest/gtest.h>

#include "engine/render/QualitySettings.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {
class Quality : public ::testing::Test {
protected:
    Engine engine;
};
} // namespace

TEST_F(Quality, DefaultLevels) {
    EXPECT_EQ(QualitySettings::Names(),
              (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
    // The index counts from zero, so 2 is the third name.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::CurrentLevelName(), "Medium");
    EXPECT_EQ(QualitySettings::Shadows(), ShadowQuality::HardOnly);
}

TEST_F(Quality, StepsStopAtBothEnds) {
    struct Step {
        bool up;
        int expected;
    };
    // Starts from the default level 2. The second step to 5 and the second to 0 ask for a level
    // past the end and must stay put, so 11 steps make 9 changes.
    Step steps[] = {{true, 3},  {true, 4},  {true, 5},  {true, 5},  {false, 4}, {false, 3},
                    {false, 2}, {false, 1}, {false, 0}, {false, 0}, {true, 1}};
    for (Step s : steps) {
        if (s.up)
            QualitySettings::IncreaseLevel(true);
        else
            QualitySettings::DecreaseLevel(true);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), s.expected);
    }
    EXPECT_EQ(QualitySettings::CurrentLevelName(), "Low");
    EXPECT_EQ(QualitySettings::LevelChangeCount(), 9); // the two steps past an end changed nothing
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    QualitySettings::SetQualityLevel(-4);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST_F(Quality, ExpensiveChangesOnlyWhenAsked) {
    QualitySettings::SetQualityLevel(5, true);
    EXPECT_EQ(QualitySettings::AntiAliasing(), 8);
    // The level drops to 4 but anti-aliasing keeps the 8 of level 5, as the expensive part was not
    // asked for.
    QualitySettings::DecreaseLevel(false);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(QualitySettings::AntiAliasing(), 8);
    EXPECT_FALSE(QualitySettings::LastChangeAppliedExpensive());
    // Now level 3 is applied in full, so anti-aliasing catches up.
    QualitySettings::DecreaseLevel(true);
    EXPECT_EQ(QualitySettings::AntiAliasing(), 2);
    EXPECT_TRUE(QualitySettings::LastChangeAppliedExpensive());
}

TEST_F(Quality, ShadowsFollowLevelsAndCanBeSetDirectly) {
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::Shadows(), ShadowQuality::Disable);
    QualitySettings::SetShadows(ShadowQuality::All);
    EXPECT_EQ(QualitySettings::Shadows(), ShadowQuality::All);
    QualitySettings::IncreaseLevel();
    EXPECT_EQ(QualitySettings::Shadows(), ShadowQuality::Disable); // the level's own value again
    // Too high a count is cut to 4.
    QualitySettings::SetVSyncCount(9);
    EXPECT_EQ(QualitySettings::VSyncCount(), 4);
}

TEST_F(Quality, GameDefinedLevels) {
    // The second argument is the index to start on, here the last level, so the increase below has
    // nowhere to go.
    QualitySettings::SetLevels({{"Fast", ShadowQuality::Disable}, {"Fancy", ShadowQuality::All}}, 1);
    EXPECT_EQ(QualitySettings::CurrentLevelName(), "Fancy");
    QualitySettings::IncreaseLevel();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // An empty list would leave no level to be on, so the two levels stay in place.
    QualitySettings::SetLevels({}, 0); // ignored
    EXPECT_EQ(QualitySettings::Levels().size(), 2u);
}

TEST_F(Quality, TargetFrameRateLeavesTheSimulatedStepAlone) {
    EXPECT_EQ(Time::TargetFrameRate(), -1); // the platform default until the game sets one
    Time::SetTargetFrameRate(30);
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    engine.RunFrame();
    // Only real-time pacing waits for the target; simulated frames keep the fixed step.
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), static_cast<float>(engine.FixedStep()));
}
