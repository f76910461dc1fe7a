#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/autoplay/ScriptedPlayer.h"
#include "engine/time/Task.h"

namespace game {

// `casework --autoplay N`: plays N levels by itself, through touches alone where the screen offers
// something to touch, and prints one line per level on stdout:
//   level <number> <mini-game> <result> <seconds>
// number 1-based as the level indicator shows it; result one of won, failed-skipped, failed-retried,
// timeout; seconds of game time from the level's start to the next level's game scene, to the
// millisecond. The seed decides the player's choices: every three levels hold one win, one loss skipped
// and one loss retried for a rewarded video, in a seeded order.
class AutoPlay {
public:
    enum class Plan { Win, FailThenSkip, FailThenRetry };

    // Game seconds a level may take, from the home menu to the next level's; the first level's share
    // also covers the start-up.
    static constexpr double LevelBoundSeconds = 120.0;
    static constexpr int TimedOutExitCode = 1;
    // Game seconds between two taps on the retry button while no video has paid.
    static constexpr double RetryPauseSeconds = 1.0;

    AutoPlay(int levels, std::optional<std::uint64_t> seed);
    AutoPlay(const AutoPlay&) = delete;
    AutoPlay& operator=(const AutoPlay&) = delete;

    // Begins playing in the frame loop of the current engine.
    void Start();
    bool IsDone() const { return done; }
    // 0 once every level ended; TimedOutExitCode after a level that did not.
    int ExitCode() const { return exitCode; }

    // The choices for `levels` levels from the seed.
    static std::vector<Plan> Choices(int levels, std::uint64_t seed);

private:
    engine::Task<> Run();
    engine::Task<> PlayLevel(Plan plan);

    int levels;
    std::vector<Plan> plans;
    engine::ScriptedPlayer player;
    engine::Task<> running;
    bool done = false;
    int exitCode = 0;
};

} // namespace game
