#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/GameService.h"
#include "template/levels/ISceneLevelHandler.h"
#include "template/levels/LevelCompleteNotice.h"
#include "template/levels/LevelService.h"
#include "template/levels/SceneLevel.h"
#include "template/levels/SceneLevelController.h"
#include "template/presentation/shop/InGameShopData.h"
#include "template/presentation/shop/InGameShopPosition.h"
#include "template/presentation/shop/InGameShopService.h"
#include "template/presentation/tutorials/TextTutorial.h"
#include "template/presentation/tutorials/TextTutorialPosition.h"
#include "template/presentation/tutorials/TutorialService.h"

namespace templ {

// The base of every mini-game handler; T is the mini-game's level asset type. Enabled, it registers with
// the scene-level controller, which hands it the level (Init) and starts the game 0.2 s later. The first
// Playing after Init starts the level (the LevelStarted hook, the default hint, the shop, the initial
// shop items); later Playing notices of the same level reach the framework through the game service but
// start nothing again. The mini-game ends the level with CompleteLevel, which acts once; one frame later
// OnLevelComplete carries the result to the controller.
//
// Overrides of Init, LevelStarted and LevelCompleted call the base first. Disable work of a mini-game goes
// in LevelHandlerDisabled; the base's own disable step always runs.
template <class T>
class BaseSceneLevelHandler : public engine::Behaviour, public ISceneLevelHandler<T> {
    static_assert(std::is_base_of_v<SceneLevel, T>);

public:
    // Scene data, optional: the default hint's anchor and the shop panel's parent; unset, Init takes them
    // from the marker components on this object or its children.
    engine::Ref<engine::RectTransform> defaultTutorialTextPosition;
    engine::Ref<engine::RectTransform> defaultInGameShopPosition;
    // Waited for before the completion is reported; unset, the wait is one frame.
    std::function<engine::Routine()> WaitUntil;

    engine::Event<int>& OnLevelStart() final { return onLevelStart; }
    engine::Event<int, bool>& OnLevelComplete() final { return onLevelComplete; }

    // A second Init comes from the same level scene (the handler enabled again): the level still completes
    // once, so levelCompleteDone stays, and the shop copies of this Init follow the earlier ones.
    void Init(T* level) override {
        currentLevel = level;
        levelStartDone = false;
        if (!defaultTutorialTextPosition) defaultTutorialTextPosition = MarkedRect<TextTutorialPosition>();
        PrepareInGameShopData();
    }

    T* CurrentLevel() const { return currentLevel.Get(); }
    T* GetCurrentLevel() const { return currentLevel.Get(); }
    // This level's copies of the level's shop data sets, in order.
    const std::vector<std::unique_ptr<InGameShopData>>& CurrentInGameShopDataSet() const {
        return currentInGameShopDataset;
    }
    TextTutorial* DefaultTextTutorial() const { return defaultTextTutorial.Get(); }
    bool IsLevelStarted() const { return levelStartDone; }
    bool IsLevelCompleted() const { return levelCompleteDone; }

    // Runs the level start once per Init.
    void StartLevel() {
        if (levelStartDone) return;
        levelStartDone = true;
        if (LevelService* levels = Zuvo::GetService<LevelService>())
            if (onLevelStart.HasListeners()) onLevelStart.Invoke(levels->CurrentLevelNumber());
        LevelStarted();
        ShowDefaultTutorialText();
        ShowInGameShopOnStart();
        InvokeInitialDataChanges();
    }

    // Ends the level; later calls do nothing.
    void CompleteLevel(bool isFail) {
        if (levelCompleteDone) {
            engine::Log::Debug("Level is already completed.", this);
            return;
        }
        levelCompleteDone = true;
        HideDefaultTextTutorial();
        LevelCompleted(isFail);
        HideInGameShopUI();
        StartCoroutine(CRLevelComplete(isFail));
    }

    void ShowInGameShopUI(int index = 0, float delay = 0.0f) {
        HideInGameShopUI();
        if (index < 0 || index >= static_cast<int>(currentInGameShopDataset.size())) {
            engine::Log::Warning("There is no in-game shop data at index " + std::to_string(index) + ".",
                                 this);
            return;
        }
        InGameShopData* data = currentInGameShopDataset[static_cast<std::size_t>(index)].get();
        InGameShopService* shop = Zuvo::GetService<InGameShopService>();
        if (!data || !shop) return;
        if (defaultInGameShopPosition) shop->SetParent(defaultInGameShopPosition.Get());
        shop->Init(*data);
        shop->Appear(delay);
    }

    void HideInGameShopUI() {
        if (InGameShopService* shop = Zuvo::GetService<InGameShopService>()) shop->Disappear();
    }

    void ShowDefaultTutorialText() {
        HideDefaultTextTutorial();
        T* level = currentLevel.Get();
        if (!level || level->DefaultTutorialText().empty()) return;
        TutorialService* tutorials = Zuvo::GetService<TutorialService>();
        defaultTextTutorial = tutorials ? tutorials->Create<TextTutorial>() : nullptr;
        TextTutorial* hint = defaultTextTutorial.Get();
        if (!hint) return;
        hint->SetText(level->DefaultTutorialText());
        if (defaultTutorialTextPosition)
            hint->SetAnchor(defaultTutorialTextPosition.Get());
        else
            hint->SetAppearPosition(glm::vec2(0.0f, 500.0f));
        hint->Appear();
    }

    void SetDefaultTutorialText(const std::string& text, bool withAnimation = true) {
        if (TextTutorial* hint = defaultTextTutorial.Get()) hint->SetText(text, withAnimation);
    }

    void HideDefaultTextTutorial() {
        TextTutorial* hint = defaultTextTutorial.Get();
        if (!hint) return;
        hint->Disappear();
    }

    void OnEnable() final {
        if (LevelService* levels = Zuvo::GetService<LevelService>()) {
            if (auto* controller = levels->GetController<SceneLevelController>())
                controller->RegisterLevelHandler<T>(*this, *this);
            else
                engine::Log::Warning("There is no SceneLevelController to register " +
                                         GetGameObject().Name() + " with.",
                                     this);
        }
        if (GameService* game = Zuvo::GetService<GameService>())
            gameStateSubscription = game->OnGameStateChanged.Subscribe(
                *this, [this](GameState state) { OnGameStateChanged(state); });
    }

    void OnDisable() final {
        gameStateSubscription.Reset();
        LevelHandlerDisabled();
    }

protected:
    virtual void LevelStarted() {}
    virtual void LevelCompleted(bool /*isFail*/) {}
    // A mini-game's own disable work.
    virtual void LevelHandlerDisabled() {}

    virtual engine::Routine CRLevelComplete(bool isFail) {
        return LevelCompleteNotice::Send(WaitUntil, onLevelComplete, isFail);
    }

private:
    void OnGameStateChanged(GameState state) {
        if (state == GameState::Playing) StartLevel();
    }

    void ShowInGameShopOnStart() {
        if (T* level = currentLevel.Get(); level && level->ShowOnStart()) ShowInGameShopUI(0, 0.0f);
    }

    // The rectangle of the first marker M on this object or its children, or null.
    template <class M>
    engine::RectTransform* MarkedRect() const {
        M* marker = GetGameObject().template GetComponentInChildren<M>();
        return marker ? marker->template GetComponent<engine::RectTransform>() : nullptr;
    }

    void PrepareInGameShopData() {
        if (!defaultInGameShopPosition) defaultInGameShopPosition = MarkedRect<InGameShopPosition>();
        T* level = currentLevel.Get();
        if (!level) return;
        for (const auto& data : level->InGameShopDataSet()) {
            if (!data) continue;
            std::unique_ptr<InGameShopData> copy = data->Clone();
            UpgradeableObject* initial = nullptr;
            for (auto& item : copy->BuyableObjects())
                if (item.IsActive()) {
                    initial = &item;
                    break;
                }
            if (!initial)
                for (auto& item : copy->RewardedObjects())
                    if (item.IsActive()) {
                        initial = &item;
                        break;
                    }
            if (!initial) initial = &copy->DefaultObject();
            initial->Activate();
            initial->Unlock();
            currentInGameShopDataset.push_back(std::move(copy));
            initialObjects.push_back(initial);
        }
    }

    void InvokeInitialDataChanges() {
        for (std::size_t i = 0; i < currentInGameShopDataset.size(); ++i) {
            InGameShopData& data = *currentInGameShopDataset[i];
            if (data.OnDataChanged.HasListeners()) data.OnDataChanged.Invoke(*initialObjects[i]);
        }
    }

    engine::Event<int, bool> onLevelComplete;
    engine::Event<int> onLevelStart;
    engine::Ref<T> currentLevel;
    engine::Ref<TextTutorial> defaultTextTutorial;
    std::vector<std::unique_ptr<InGameShopData>> currentInGameShopDataset;
    // At the index of each copy, the item of that copy that was active when the level was prepared.
    std::vector<UpgradeableObject*> initialObjects;
    engine::Subscription gameStateSubscription;
    bool levelStartDone = false;
    bool levelCompleteDone = false;
};

} // namespace templ
