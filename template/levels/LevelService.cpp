/*
 * Picks the level for the current number and passes it to the single level controller. Initialize
 * sets the order: collect controllers, choose the level, initialize the controller with it, then
 * load the level or the meta scene. SetController needs the level that SetLevel chose, and loading
 * needs the controller that SetController stored. Changing the number alone does not change the
 * chosen level; SetLevel and SetController must run again for that.
 */
#include "template/levels/LevelService.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "template/foundation/DataService.h"
#include "template/foundation/extensions/IEnumerableExtensions.h"
#include "template/levels/LevelFramework.h"
#include "template/levels/SceneService.h"

namespace templ {

namespace {
// Seed of a block of repeated levels: the same order on every run.
int RepeatSeed(int block) {
    // Unsigned: the far blocks of a long-played save wrap round instead of overflowing.
    return static_cast<int>(17u * static_cast<unsigned>(block) + 23454u);
}
} // namespace

ILevelController* LevelService::CurrentLevelController() const {
    // The raw interface pointer cannot tell whether its component still exists, so the owner
    // reference is tested first.
    return currentLevelControllerOwner ? currentLevelController : nullptr;
}

const LevelSetData* LevelService::CurrentLevelSet() {
    // Drops the cached pointer once its asset is gone, before anything reads it; the next line
    // then looks the set up afresh.
    if (!currentLevelSetOwner) currentLevelSet = nullptr;
    if (!currentLevelSet) currentLevelSet = GetActiveLevelSet();
    return currentLevelSet;
}

void LevelService::Initialize() {
    BaseService::Initialize();
    levelControllers.clear();
    for (ILevelController* controller : GetGameObject().GetComponentsInChildren<ILevelController>())
        levelControllers.push_back({dynamic_cast<engine::Component*>(controller), controller});
    SetLevel();
    SetController();
    SceneService* scenes = Zuvo::GetService<SceneService>();
    DataService* data = Zuvo::GetService<DataService>();
    // A returning user goes to the meta scene when the scene service asks for it. A new user, or a
    // missing service, leads straight to the level.
    if (scenes && scenes->ShouldLoadMetaScene() && data && !data->IsNewUser())
        scenes->LoadMetaScene(false);
    else
        LoadLevel();
}

void LevelService::DeInitialize() {
    StopAllCoroutines();
    BaseService::DeInitialize();
}

const LevelSetData* LevelService::GetActiveLevelSet() {
    if (!dynamicLevelSetup) {
        engine::Log::Warning("Dynamic Level Setup object is missing!");
        return nullptr;
    }
    // The text is written first, so the set tested is the one built from the current setting.
    if (auto* settings = LevelFramework::Settings())
        dynamicLevelSetup->SetLevelSetupJson(settings->ActiveGameSetup());
    const LevelSetData* set = dynamicLevelSetup->LevelSet();
    if (!set) {
        engine::Log::Debug(
            "There seems to be no level set in level sets list! Did you forget to assign one?");
        return nullptr;
    }
    if (set->levels.empty()) {
        engine::Log::Warning("Level set is empty!");
        return nullptr;
    }
    engine::Log::Debug("Active level set is " + set->ID());
    // The set is recognised by address. If it is the fallback list's own data, that asset's life
    // decides how long the pointer may be used; otherwise the setup's does.
    const bool isFallback =
        dynamicLevelSetup->fallbackList && set == &dynamicLevelSetup->fallbackList->Data();
    currentLevelSetOwner = isFallback ? engine::Ref<engine::Object>(dynamicLevelSetup->fallbackList.Get())
                                      : engine::Ref<engine::Object>(dynamicLevelSetup.Get());
    return set;
}

void LevelService::SetLevel() {
    const LevelSetData* set = CurrentLevelSet();
    if (!set) {
        engine::Log::Warning("Level set is null!");
        return;
    }
    std::vector<engine::Ref<BaseLevel>> levels;
    // Empty entries are left out before counting, so the modulo steps below cannot land on one.
    for (const auto& level : set->levels)
        if (level) levels.push_back(level);
    if (levels.empty()) {
        engine::Log::Warning("There are no levels!");
        return;
    }
    int n = currentLevelNumber;
    if (n < 0) {
        engine::Log::Warning("Level number " + std::to_string(n) + " is below 0, playing the first level.");
        // Corrects only the local copy; the saved number stays as it was.
        n = 0;
    }
    const int count = static_cast<int>(levels.size());
    std::vector<engine::Ref<BaseLevel>> repeatable;
    for (const auto& level : levels)
        if (level->CanRepeat()) repeatable.push_back(level);
    const int r = static_cast<int>(repeatable.size());
    // With 10 levels, 5 of them repeatable, number 17 gives over 7, block 1 and index 2. If none
    // is repeatable, the plain modulo at the end cycles the whole set.
    if (r > 0 && n >= count) {
        const int over = n - count;
        const int block = over / r;
        const int index = over % r;
        // The generator is shared, so its state is put back after the shuffles; otherwise the
        // fixed seed would also decide later random results elsewhere.
        const engine::Random::State saved = engine::Random::GetState();
        engine::Random::InitState(RepeatSeed(block));
        // Each half is shuffled on its own. With two or more repeatable entries, a block ends in
        // the second half and the next begins in the first, so the same entry does not come twice
        // in a row. With 5 entries the halves hold 2 and 3.
        const int half = r / 2;
        std::vector<engine::Ref<BaseLevel>> first(repeatable.begin(), repeatable.begin() + half);
        std::vector<engine::Ref<BaseLevel>> second(repeatable.begin() + half, repeatable.end());
        IEnumerableExtensions::Shuffle(first);
        IEnumerableExtensions::Shuffle(second);
        engine::Random::SetState(saved);
        first.insert(first.end(), second.begin(), second.end());
        currentLevel = first[static_cast<std::size_t>(index)];
        return;
    }
    currentLevel = levels[static_cast<std::size_t>(n % count)];
}

void LevelService::SetController() {
    if (levelControllers.empty()) {
        engine::Log::Error("There are no level controllers!");
        return;
    }
    if (levelControllers.size() > 1) {
        engine::Log::Error("There are more than one level controller! Leave only one level controller on "
                           "LevelService.");
        return;
    }
    if (!currentLevel) {
        engine::Log::Warning("Current level is null. Can not load level!");
        return;
    }
    // Owner and pointer are set together, because CurrentLevelController trusts the pointer only
    // while the owner lives.
    currentLevelControllerOwner = levelControllers.front().owner;
    currentLevelController = levelControllers.front().controller;
    if (!CurrentLevelController()) {
        engine::Log::Warning("Current level controller is null. Can not load level!");
        return;
    }
    currentLevelController->Initialize(currentLevel.Get());
}

void LevelService::LoadLevel() {
    if (ILevelController* controller = CurrentLevelController()) controller->LoadLevel();
}

void LevelService::UnloadLevel() {
    if (ILevelController* controller = CurrentLevelController()) controller->UnloadLevel();
}

void LevelService::SetLevelId(const std::string& levelId) {
    const LevelSetData* set = CurrentLevelSet();
    if (set) {
        const auto& levels = set->levels;
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (levels[i] && levels[i]->ID() == levelId) {
                currentLevelNumber = static_cast<std::int32_t>(i);
                return;
            }
    }
    engine::Log::Warning("There is no level with the id " + levelId + " in the current level set.");
}

} // namespace templ
