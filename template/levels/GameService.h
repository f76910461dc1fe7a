#pragma once

#include <string>

#include "engine/core/Event.h"
#include "template/foundation/BaseService.h"
#include "template/levels/GameState.h"

namespace templ {

// Holds the state of the running level and announces every assignment of it, also one that does not
// change the value. Starting and ending a level also reports it to the framework and, on a win or a
// skip, moves the level service's saved level number on. Saves nothing: a new game scene starts in
// Ready.
class GameService : public BaseService<GameService> {
public:
    static constexpr bool kOnePerObject = true;

    // Listeners may be added and removed while a raise runs.
    engine::ConcurrentEvent<GameState> OnGameStateChanged;

    GameState CurrentGameState() const { return currentGameState; }
    void SetCurrentGameState(GameState value);

    bool IsGamePlaying() const { return currentGameState == GameState::Playing; }
    bool IsGamePaused() const { return currentGameState == GameState::Paused; }
    bool IsGameWon() const { return currentGameState == GameState::Won; }
    bool IsGameFailed() const { return currentGameState == GameState::Failed; }
    bool IsGameSkipped() const { return currentGameState == GameState::Skipped; }

    std::string SaveKeyPrefix() const override { return "Zuvo.GameService."; }
    void Initialize() override;

    void InitGame() { SetCurrentGameState(GameState::Ready); }
    void PauseGame() { SetCurrentGameState(GameState::Paused); }
    void ResumeGame() { SetCurrentGameState(GameState::Playing); }
    void StartGame();
    void WinGame();
    void FailGame();
    void SkipGame();

private:
    // The level number and id the framework is told about, from the level service.
    struct LevelReport {
        int number = 0;
        std::string id;
    };
    LevelReport CurrentLevelReport() const;
    void RaiseLevelNumber() const;

    GameState currentGameState = GameState::Ready;
};

} // namespace templ
