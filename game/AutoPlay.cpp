#include "game/AutoPlay.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "minigames/testminigame/TestMiniGamePlayer.h"
#include "template/levels/GameFailMenu.h"
#include "template/levels/GamePlayMenu.h"
#include "template/levels/GameService.h"
#include "template/levels/HomeMenu.h"
#include "template/levels/ILevel.h"
#include "template/levels/LevelService.h"

namespace game {

namespace {

using engine::ScriptedPlayer;

constexpr int FramesPerSecond = 60;

template <class TMenu>
TMenu* ShownMenu() {
    TMenu* menu = engine::FindObjectOfType<TMenu>();
    return menu && menu->IsVisible() ? menu : nullptr;
}

engine::GameObject* HomeBackground() {
    templ::HomeMenu* home = ShownMenu<templ::HomeMenu>();
    engine::Button* button = home ? home->backgroundButton.Get() : nullptr;
    return button ? &button->GetGameObject() : nullptr;
}

// The fail menu's button a player reaches for, once a touch there would reach it.
engine::GameObject* FailMenuButton(bool retry) {
    templ::GameFailMenu* fail = ShownMenu<templ::GameFailMenu>();
    engine::Button* button =
        fail ? (retry ? fail->rewardedButton.Get() : fail->noThanksButton.Get()) : nullptr;
    return button && ScriptedPlayer::IsTouchable(button->GetGameObject()) ? &button->GetGameObject()
                                                                          : nullptr;
}

// Plays one level of a mini-game to a win or a loss, returning once the result menu shows.
using MiniGamePlayer = engine::Task<> (*)(ScriptedPlayer&, bool win);

// Each mini-game brings its own player, by level id.
MiniGamePlayer PlayerOf(const std::string& levelId) {
    static const std::map<std::string, MiniGamePlayer> players = {
        {"testminigame", &testminigame::TestMiniGamePlayer::Play},
    };
    if (auto found = players.find(levelId); found != players.end()) return found->second;
    // The debug panel's Win and Fail end any level, as a tester would end it.
    engine::Log::Warning("Autoplay: mini-game " + levelId +
                         " has no player; the tester's Win and Fail end it.");
    return &testminigame::TestMiniGamePlayer::Play;
}

const char* ResultName(AutoPlay::Plan plan, bool advanced) {
    if (plan == AutoPlay::Plan::Win) return "won";
    return advanced ? "failed-skipped" : "failed-retried";
}

struct LevelSeen {
    long number = 0; // 1-based; one past the largest saved level number too
    std::string id = "-";
};

LevelSeen CurrentLevel() {
    LevelSeen seen;
    if (const templ::LevelService* levels = engine::FindObjectOfType<templ::LevelService>()) {
        seen.number = static_cast<long>(levels->CurrentLevelNumber()) + 1;
        if (const templ::ILevel* level = levels->CurrentLevel()) seen.id = level->ID();
    }
    return seen;
}

void PrintLine(const LevelSeen& level, const char* result, double seconds) {
    std::printf("level %ld %s %s %.3f\n", level.number, level.id.c_str(), result, seconds);
    std::fflush(stdout);
}

} // namespace

AutoPlay::AutoPlay(int levels, std::optional<std::uint64_t> seed)
    : levels(levels), plans(Choices(levels, seed ? *seed : std::random_device{}())), player("Autoplay") {}

std::vector<AutoPlay::Plan> AutoPlay::Choices(int levels, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<Plan> out;
    while (static_cast<int>(out.size()) < levels) {
        std::vector<Plan> block{Plan::Win, Plan::FailThenSkip, Plan::FailThenRetry};
        std::shuffle(block.begin(), block.end(), random);
        out.insert(out.end(), block.begin(), block.end());
    }
    out.resize(static_cast<std::size_t>(std::max(levels, 0)));
    return out;
}

void AutoPlay::Start() {
    running = Run();
}

engine::Task<> AutoPlay::Run() {
    for (int i = 0; i < levels; ++i) {
        const double started = engine::Time::UnscaledElapsed();
        std::string failure;
        try {
            co_await PlayLevel(plans[static_cast<std::size_t>(i)]);
        } catch (const engine::PlayerTimeout&) {
            failure = "did not end in time";
        } catch (const std::exception& error) {
            // Anything else that stops the script stops the run too, rather than leave it running on.
            failure = std::string("stopped: ") + error.what();
        }
        if (!failure.empty()) {
            PrintLine(CurrentLevel(), "timeout", engine::Time::UnscaledElapsed() - started);
            engine::Log::Error("Autoplay: level " + std::to_string(i + 1) + " of " + std::to_string(levels) +
                               " " + failure + "; the run stops.");
            exitCode = TimedOutExitCode;
            break;
        }
    }
    done = true;
}

engine::Task<> AutoPlay::PlayLevel(Plan plan) {
    const long bound = static_cast<long>(LevelBoundSeconds * FramesPerSecond);
    // Whatever a step waits for, the level as a whole ends by this frame.
    player.SetDeadlineFrame(engine::Time::FrameCount() + bound);
    const int waitBound = static_cast<int>(bound);
    auto playing = [] { return ShownMenu<templ::GamePlayMenu>() != nullptr; };

    // Every wait is a named task before it is awaited: g++ 12 breaks strings and closures among a
    // co_await's temporaries.
    auto homeOrPlaying = [playing] {
        return playing() || (HomeBackground() && ScriptedPlayer::IsTouchable(*HomeBackground()));
    };
    engine::Task<> home = player.WaitUntil("the home menu", homeOrPlaying, waitBound);
    co_await home;
    if (!playing()) co_await player.Tap(*ScriptedPlayer::ScreenPointOf(*HomeBackground()));
    engine::Task<> start = player.WaitUntil("the level to start", playing, waitBound);
    co_await start;

    const LevelSeen level = CurrentLevel();
    const double started = engine::Time::UnscaledElapsed();
    engine::Ref<templ::GameService> game(engine::FindObjectOfType<templ::GameService>());

    co_await PlayerOf(level.id)(player, plan == Plan::Win);
    if (plan == Plan::FailThenSkip) {
        engine::Task<> skip = player.WaitUntil(
            "the fail menu's skip button", [] { return FailMenuButton(false) != nullptr; }, waitBound);
        co_await skip;
        co_await player.Tap(*ScriptedPlayer::ScreenPointOf(*FailMenuButton(false)));
    } else if (plan == Plan::FailThenRetry) {
        // A video that is not ready pays nothing and leaves the button for another try, as long as the
        // fail menu shows.
        auto failMenuGone = [] { return ShownMenu<templ::GameFailMenu>() == nullptr; };
        auto retryOrGone = [failMenuGone] { return failMenuGone() || FailMenuButton(true) != nullptr; };
        while (true) {
            engine::Task<> ready = player.WaitUntil("the fail menu's retry button", retryOrGone, waitBound);
            co_await ready;
            if (failMenuGone()) break;
            co_await player.Tap(*ScriptedPlayer::ScreenPointOf(*FailMenuButton(true)));
            engine::Task<> pause = player.WaitSeconds(RetryPauseSeconds);
            co_await pause;
            if (failMenuGone()) break;
        }
    }
    auto nextLevel = [game, playing] {
        return !game && engine::FindObjectOfType<templ::GameService>() &&
               (ShownMenu<templ::HomeMenu>() || playing());
    };
    engine::Task<> next = player.WaitUntil("the next level's game scene", nextLevel, waitBound);
    co_await next;
    PrintLine(level, ResultName(plan, CurrentLevel().number != level.number),
              engine::Time::UnscaledElapsed() - started);
}

} // namespace game
