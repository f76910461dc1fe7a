/*
 * Links the game state, the mini-games among the child objects and the listeners of the level.
 * Init resolves the level's order into miniGames; the Playing state leads to LevelStarted, and
 * from there StartNextMinigame and OnMiniGameCompleted pass control back and forth through
 * subscriptions on the current mini-game until LevelCompleted. miniGameIndex holds the position,
 * and the two done flags let the start and the completion take effect once per Init. Events of the
 * current mini-game are raised again as level events. Services are looked up at each use, and the
 * work that needs a missing one is skipped.
 */
#pragma once

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/BaseMiniGameHandler.h"
#include "template/levels/CameraService.h"
#include "template/levels/GameService.h"
#include "template/levels/IMiniGameLevelHandler.h"
#include "template/levels/LevelCompleteNotice.h"
#include "template/levels/LevelService.h"
#include "template/levels/MiniGameLevel.h"
#include "template/levels/MiniGameLevelController.h"
#include "template/levels/StepAds.h"

namespace templ {

// The level handler of a step-based level; T is its level asset type. Enabled, it registers with the
// step-based controller, which hands it the level and starts the game. The first Playing after Init plays
// the mini-games of the level's order one after the other; a failed step fails the level, and the end of
// the last mini-game wins it. The result is reported one frame later.
template <class T>
class BaseMiniGameLevelHandler : public engine::Behaviour, public IMiniGameLevelHandler<T> {
    // FetchMinigames reads MiniGameOrder() from T.
    static_assert(std::is_base_of_v<MiniGameLevel, T>);

public:
    // Waited for before the result is reported; unset, the wait is one frame.
    std::function<engine::Routine()> WaitUntil;

    engine::Event<int>& OnLevelStart() final { return onLevelStart; }
    // Sends the mini-game's id, then its position in the played list; the two differ whenever ids
    // are not numbered in playing order from 0.
    engine::Event<int, int>& OnMiniGameStart() final { return onMiniGameStart; }
    engine::Event<int>& OnStepStart() final { return onStepStart; }
    engine::Event<int, bool>& OnStepComplete() final { return onStepComplete; }
    engine::Event<int, int, bool>& OnMiniGameComplete() final { return onMiniGameComplete; }
    engine::Event<int, bool>& OnLevelComplete() final { return onLevelComplete; }

    T* GetCurrentLevel() const { return currentLevel.Get(); }
    BaseMiniGameHandler* CurrentMiniGame() const { return currentMiniGame.Get(); }
    // Equals MiniGameCountInLevel() once the last mini-game has completed, so it is not a valid
    // position at that point.
    int MiniGameIndex() const { return miniGameIndex; }
    int MiniGameCountInLevel() const { return miniGameCountInLevel; }

    // Clears both done flags, so the same handler can play again. The camera service is told last,
    // when Init of each matched mini-game has already switched its cameras off.
    void Init(T* level) override {
        currentLevel = level;
        levelStartDone = false;
        levelCompleteDone = false;
        FetchMinigames();
        if (CameraService* cameras = Zuvo::GetService<CameraService>()) cameras->LevelLoaded();
    }

    void OnEnable() final {
        if (LevelService* levels = Zuvo::GetService<LevelService>()) {
            if (auto* controller = levels->GetController<MiniGameLevelController>())
                controller->RegisterLevelHandler<T>(*this, *this);
            else
                engine::Log::Warning("There is no MiniGameLevelController to register " +
                                         GetGameObject().Name() + " with.",
                                     this);
        }
        if (GameService* game = Zuvo::GetService<GameService>())
            gameStateSubscription = game->OnGameStateChanged.Subscribe(
                *this, [this](GameState state) { OnGameStateChange(state); });
    }

    // While disabled the handler misses state changes; levelStartDone is kept, so enabling it
    // again does not by itself allow a second start.
    void OnDisable() final { gameStateSubscription.Reset(); }

    // Editing aid: orders the direct children by the number before the first "-" of their names, gives
    // each that number as its mini-game id, and removes children that are no mini-game. A name that does
    // not start with a whole number stops the ordering with an error.
    void UpdateHierarchy() {
        // Ordering happens only after every name has been parsed. A bad name therefore leaves
        // positions and ids as they were, though children already passed to Destroy stay
        // destroyed.
        std::vector<std::pair<int, BaseMiniGameHandler*>> ordered;
        engine::Transform& own = GetTransform();
        // Collected before the loop that destroys, so the walk by index does not depend on when a
        // destroyed child leaves its parent.
        std::vector<engine::GameObject*> children;
        for (int i = 0; i < own.ChildCount(); ++i)
            children.push_back(&own.GetChild(i).GetGameObject());
        for (engine::GameObject* child : children) {
            auto* miniGame = child->template GetComponent<BaseMiniGameHandler>();
            if (!miniGame) {
                engine::Destroy(*child);
                continue;
            }
            const std::string& name = child->Name();
            // Without a "-" the whole name is taken. "12-Intro" gives "12" and "7" gives "7",
            // while "-4" gives an empty text, which fails to parse.
            const std::string leading = name.substr(0, name.find('-'));
            int number = 0;
            const auto [end, error] =
                std::from_chars(leading.data(), leading.data() + leading.size(), number);
            // The second test rejects trailing characters: "3a-x" parses as 3 but stops before the
            // "a". A number too large for int fails the first test.
            if (error != std::errc() || end != leading.data() + leading.size()) {
                engine::Log::Error("Mini game object name \"" + name + "\" does not start with a number.",
                                   this);
                return;
            }
            ordered.emplace_back(number, miniGame);
        }
        // Stable, so children with equal numbers keep their present order.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < ordered.size(); ++i) {
            // Positions are dense while ids keep the number from the name: "10-a" and "2-b" end up
            // as id 2 at position 0 and id 10 at position 1.
            ordered[i].second->GetTransform().SetSiblingIndex(static_cast<int>(i));
            ordered[i].second->SetMiniGameId(ordered[i].first);
        }
    }

protected:
    // An override has to call this one, or no mini-game is started.
    virtual void LevelStarted() {
        miniGameIndex = 0;
        if (miniGameCountInLevel == 0) {
            engine::Log::Warning("The level has no mini game to play; it is won at once.", this);
            LevelCompleted(false);
            return;
        }
        StartNextMinigame();
    }

    // The first result counts; later calls return at the guard. The guard sits in this body, so an
    // override's own work still runs on a repeated call. The camera service hears the result at
    // once, while onLevelComplete is left to the coroutine.
    virtual void LevelCompleted(bool isFail) {
        if (levelCompleteDone) return;
        levelCompleteDone = true;
        if (CameraService* cameras = Zuvo::GetService<CameraService>()) {
            if (isFail)
                cameras->LevelFailed();
            else
                cameras->LevelWon();
        }
        StartCoroutine(LevelCompleteNotice::Send(WaitUntil, onLevelComplete, isFail));
    }

private:
    void OnGameStateChange(GameState state) {
        if (state != GameState::Playing || levelStartDone) return;
        // Set before the listeners run, so a Playing notice raised from one of them cannot start
        // the level twice.
        levelStartDone = true;
        if (onLevelStart.HasListeners()) onLevelStart.Invoke(LevelNumber());
        LevelStarted();
    }

    static int LevelNumber() {
        LevelService* levels = Zuvo::GetService<LevelService>();
        // Listeners receive level number 0 when there is no LevelService.
        return levels ? levels->CurrentLevelNumber() : 0;
    }

    // The mini-games of the level's order; an id no child carries is skipped.
    void FetchMinigames() {
        // With children 1, 2 and 3 and an order of 3, 7, 1, the list becomes 3, 1 and the count 2.
        // An id listed twice gives two entries for the same handler, and if several children share
        // an id the first candidate is taken.
        miniGames.clear();
        T* level = currentLevel.Get();
        if (!level) return;
        std::vector<BaseMiniGameHandler*> candidates =
            GetGameObject().template GetComponentsInChildren<BaseMiniGameHandler>(true);
        for (int id : level->MiniGameOrder()) {
            BaseMiniGameHandler* match = nullptr;
            for (BaseMiniGameHandler* candidate : candidates)
                if (candidate->MiniGameId() == id) {
                    match = candidate;
                    break;
                }
            if (!match) {
                engine::Log::Warning("There is no mini game with id " + std::to_string(id) + " in " +
                                         GetGameObject().Name() + "; it is skipped.",
                                     this);
                continue;
            }
            match->Init(*this);
            miniGames.emplace_back(match);
        }
        miniGameCountInLevel = static_cast<int>(miniGames.size());
    }

    // Needs miniGameIndex below the count. Clearing the subscriptions first stops the previous
    // mini-game from being heard.
    void StartNextMinigame() {
        miniGameSubscriptions.clear();
        BaseMiniGameHandler* next = miniGames[static_cast<std::size_t>(miniGameIndex)].Get();
        currentMiniGame = next;
        if (!next) {
            engine::Log::Warning(
                "Mini game " + std::to_string(miniGameIndex) + " is gone; the level is lost.", this);
            LevelCompleted(true);
            return;
        }
        if (onMiniGameStart.HasListeners()) onMiniGameStart.Invoke(next->MiniGameId(), miniGameIndex);
        // The completion subscription must stay first in the list, because OnMiniGameCompleted
        // releases it through front().
        miniGameSubscriptions.push_back(next->OnMiniGameComplete.Subscribe(
            *this, [this](int id, bool isFail) { OnMiniGameCompleted(id, isFail); }));
        miniGameSubscriptions.push_back(
            next->OnStepStart.Subscribe(*this, [this](int step) { OnStepStarted(step); }));
        miniGameSubscriptions.push_back(next->OnStepComplete.Subscribe(
            *this, [this](int step, bool isFail) { OnStepCompleted(step, isFail); }));
        // Comes last, after all three subscriptions: the first step start is raised inside this
        // call, and a mini-game without steps even completes in it and may already have started
        // the next one.
        next->Activate();
    }

    void OnStepStarted(int stepIndex) {
        if (CameraService* cameras = Zuvo::GetService<CameraService>()) {
            BaseMiniGameHandler* miniGame = currentMiniGame.Get();
            // The mini-game sets its current step before raising OnStepStart, so this yields the
            // new step's camera when it has one.
            cameras->StepStarted(miniGame ? miniGame->GetVirtualCamera() : nullptr);
        }
        if (onStepStart.HasListeners()) onStepStart.Invoke(stepIndex);
    }

    void OnStepCompleted(int stepIndex, bool isFailed) {
        // A mini-game stops at a failed step without reporting its own completion, so the level
        // has to be ended here.
        if (isFailed) LevelCompleted(true);
        if (onStepComplete.HasListeners()) onStepComplete.Invoke(stepIndex, isFailed);
    }

    void OnMiniGameCompleted(int miniGameId, bool isFail) {
        // Releases the completion listener, so a repeated completion of this mini-game cannot
        // advance the index again.
        if (!miniGameSubscriptions.empty()) miniGameSubscriptions.front().Reset();
        // Read before the operations, which may start the next mini-game or end the level; the ad
        // follows them.
        const bool showAd = StepAds::ShouldShow(&framework::ZuvoFrameworkSettings::HasAdOnMiniGameComplete);
        MiniGameCompleteOperations(miniGameId, isFail);
        if (showAd) StepAds::Show("minigamecompleted_interstitial");
    }

    void MiniGameCompleteOperations(int miniGameId, bool isFail) {
        if (onMiniGameComplete.HasListeners()) onMiniGameComplete.Invoke(miniGameId, miniGameIndex, isFail);
        // Incremented after the event, so listeners get the index of the finished mini-game. With
        // two mini-games, finishing index 0 starts index 1, and finishing index 1 wins the level.
        ++miniGameIndex;
        if (miniGameIndex < miniGameCountInLevel)
            StartNextMinigame();
        else
            LevelCompleted(false);
    }

    engine::Event<int> onLevelStart;
    engine::Event<int, int> onMiniGameStart;
    engine::Event<int> onStepStart;
    engine::Event<int, bool> onStepComplete;
    engine::Event<int, int, bool> onMiniGameComplete;
    engine::Event<int, bool> onLevelComplete;
    engine::Ref<T> currentLevel;
    // References rather than plain pointers: a mini-game may be gone by its turn, which
    // StartNextMinigame checks.
    std::vector<engine::Ref<BaseMiniGameHandler>> miniGames;
    engine::Ref<BaseMiniGameHandler> currentMiniGame;
    int miniGameIndex = 0;
    int miniGameCountInLevel = 0;
    std::vector<engine::Subscription> miniGameSubscriptions;
    engine::Subscription gameStateSubscription;
    bool levelStartDone = false;
    bool levelCompleteDone = false;
};

} // namespace templ
