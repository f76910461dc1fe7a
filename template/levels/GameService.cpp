/*
 * Ties each step of a level to a framework report and a state change. The methods that end a level
 * share one order: read the number and id, report them, raise the number where the level is
 * passed, and set the state last. The report therefore names the level just played, while
 * listeners to the state already find the raised number.
 */
#include "template/levels/GameService.h"

#include <limits>

#include "template/foundation/DataService.h"
#include "template/levels/LevelFramework.h"
#include "template/levels/LevelService.h"

namespace templ {

void GameService::SetCurrentGameState(GameState value) {
    // Stored before the event is raised, so a listener that asks for the current state gets the
    // new one.
    currentGameState = value;
    if (OnGameStateChanged.HasListeners()) OnGameStateChanged.Invoke(value);
}

void GameService::Initialize() {
    BaseService::Initialize();
    SetCurrentGameState(GameState::Ready);
}

GameService::LevelReport GameService::CurrentLevelReport() const {
    LevelReport report;
    if (LevelService* levels = Zuvo::GetService<LevelService>()) {
        report.number = levels->CurrentLevelNumber();
        // With no service or no level, the report keeps number 0 or an empty id.
        if (const ILevel* level = levels->CurrentLevel()) report.id = level->ID();
    }
    return report;
}

void GameService::RaiseLevelNumber() const {
    LevelService* levels = Zuvo::GetService<LevelService>();
    if (!levels) return;
    // The largest number is the last: a wrap round to a negative one would replay the first level.
    const int number = levels->CurrentLevelNumber();
    if (number < std::numeric_limits<int>::max()) levels->SetCurrentLevelNumber(number + 1);
}

void GameService::StartGame() {
    const LevelReport level = CurrentLevelReport();
    LevelFramework::OnGameStarted(level.number, level.id, "");
    if (DataService* data = Zuvo::GetService<DataService>()) data->SetIsNewUser(false);
    SetCurrentGameState(GameState::Playing);
}

void GameService::WinGame() {
    const LevelReport level = CurrentLevelReport();
    LevelFramework::OnGamePlayed(level.number, level.id, true, "", true);
    RaiseLevelNumber();
    SetCurrentGameState(GameState::Won);
}

void GameService::FailGame() {
    const LevelReport level = CurrentLevelReport();
    LevelFramework::OnGamePlayed(level.number, level.id, false, "", true);
    SetCurrentGameState(GameState::Failed);
}

void GameService::SkipGame() {
    const LevelReport level = CurrentLevelReport();
    // Every skipped level has a start record.
    if (!IsGamePlaying()) LevelFramework::OnGameStarted(level.number, level.id, "");
    // After a loss the state is Failed and FailGame has already reported that attempt, so the skip
    // follows a start record of its own.
    LevelFramework::OnGamePlayed(level.number, level.id, false, "skipped", true);
    RaiseLevelNumber();
    SetCurrentGameState(GameState::Skipped);
}

} // namespace templ
