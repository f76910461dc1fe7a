#include "game/scenes/LevelContent.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "game/scenes/LevelFlowScenes.h"
#include "template/foundation/ZuvoSettings.h"
#include "template/levels/DynamicLevelSetup.h"
#include "template/levels/GameWonMenu.h"
#include "template/levels/LevelExecutionOrders.h"
#include "template/levels/LevelSet.h"
#include "template/levels/SceneLevel.h"
#include "template/presentation/currency/CurrencyScriptable.h"

namespace game {

namespace {

// Mini-game level id and the name of its level scene.
struct MiniGame {
    const char* id;
    const char* scene;
};

const std::vector<MiniGame>& MiniGames() {
    static const std::vector<MiniGame> games = {
        {"findclues", "FindClues"},
        {"followfootprints", "FollowFootprints"},
        {"chalkoutline", "ChalkOutline"},
        {"weaponfingerprint", "WeaponFingerprint"},
        {"fingernailscrape", "FingernailScrape"},
        {"cluerunner", "ClueRunner"},
        {"policelineup", "PoliceLineup"},
        {"liedetector", "LieDetector"},
        {"photofit", "Photofit"},
        {"chatmaster", "ChatMaster"},
        {"labstack", "LabStack"},
        {"causeofdeath", "CauseOfDeath"},
        {"corpsemakeup", "CorpseMakeup"},
        {"facefix", "FaceFix"},
        {"ikmorgue", "IkMorgue"},
        {"coffinragdoll", "CoffinRagdoll"},
        {"crematorium", "Crematorium"},
        {"testminigame", "TestMiniGame"},
    };
    return games;
}

templ::SceneLevel* RegisterLevel(const std::string& id, const std::string& scene) {
    auto level = std::make_unique<templ::SceneLevel>(id, true);
    level->scene = ScenePath(scene);
    templ::SceneLevel* made = level.get();
    engine::Resources::Register("Levels/" + id, std::move(level));
    return made;
}

} // namespace

const std::vector<std::string>& MiniGameLevelIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const auto& game : MiniGames())
            out.emplace_back(game.id);
        return out;
    }();
    return ids;
}

void RegisterLevelContent() {
    templ::RegisterLevelExecutionOrders();
    if (auto* settings = engine::Resources::Load<framework::ZuvoFrameworkSettings>(
            framework::ZuvoFrameworkSettings::ResourceName))
        settings->SceneToLoadOnReady = PermanentSceneName;
    if (auto* settings = engine::Resources::Load<templ::ZuvoSettings>(templ::ZuvoSettings::ResourceName)) {
        settings->SetMainScene(ScenePath(PermanentSceneName));
        settings->SetInitialScene(ScenePath(GameSceneName));
        settings->SetGameScene(ScenePath(GameSceneName));
        // The one currency: the won menu's level reward ("Money") and the shop's prices.
        auto money = std::make_unique<templ::CurrencyScriptable>();
        money->key = templ::GameWonMenu::RewardCurrencyKey;
        money->willAbbrivate = true;
        templ::CurrencyScriptable* made = money.get();
        engine::Resources::Register("Currencies/Money", std::move(money));
        settings->SetCurrencyScriptables({engine::Ref<templ::CurrencyScriptable>(made)});
    }

    auto setup = std::make_unique<templ::DynamicLevelSetup>("DynamicLevelSetup");
    for (const auto& game : MiniGames())
        setup->levelPool.emplace_back(RegisterLevel(game.id, game.scene));
    // Until the mini-games bring their scenes, the fallback plays the one level scene that exists.
    templ::SceneLevel* standIn = RegisterLevel("standin", StandInLevelSceneName);
    standIn->canRepeat = true;
    setup->levelPool.emplace_back(standIn);
    auto fallback = std::make_unique<templ::LevelSet>("FallbackLevelSet");
    fallback->data.SetID("fallback");
    fallback->AddLevel(standIn);
    setup->fallbackList = fallback.get();
    engine::Resources::Register("Levels/FallbackLevelSet", std::move(fallback));
    engine::Resources::Register("Levels/DynamicLevelSetup", std::move(setup));
}

} // namespace game
