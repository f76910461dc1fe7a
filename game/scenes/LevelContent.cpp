/*
 * Turns a fixed table of mini-games into level assets held by the resource registry.
 * RegisterLevelContent checks each table row against the scenes the level flow can build,
 * registers an asset for each match and puts it into both the dynamic setup's pool and the
 * fallback set. Assets are owned by the registry once moved into it, so the links between them are
 * raw pointers taken before the move. The settings assets must be registered first, because a
 * settings asset that does not load is passed over without a message.
 */
#include "game/scenes/LevelContent.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Primitives.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "game/scenes/LevelFlowScenes.h"
#include "minigames/testminigame/TestMiniGame.h"
#include "template/foundation/ZuvoSettings.h"
#include "template/levels/DynamicLevelSetup.h"
#include "template/levels/GameWonMenu.h"
#include "template/levels/LevelExecutionOrders.h"
#include "template/levels/LevelSet.h"
#include "template/levels/SceneLevel.h"
#include "template/presentation/currency/CurrencyScriptable.h"
#include "template/presentation/shop/InGameShopData.h"

namespace game {

namespace {

using engine::GameObject;

// Mini-game level id and the name of its level scene.
struct MiniGame {
    // Also forms the asset's key: "findclues" is registered as "Levels/findclues".
    const char* id;
    // The bare scene name, which must match a LevelFlowScenes entry letter for letter, or the
    // level is left out.
    const char* scene;
};

// The order of the rows carries over to MiniGameLevelIds, the level pool and the fallback set.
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

// Compares whole names, case included: "TestMiniGame" is found among the level flow's scenes,
// "FindClues" is not.
bool SceneIsBuilt(const std::string& scene) {
    for (const auto& built : LevelFlowScenes())
        if (scene == built.name) return true;
    return false;
}

// The test level's shop: a plain crate by default, a lamp to buy.
templ::InGameShopData* RegisterTestShop() {
    // The builder captures shape by value, so it does not depend on this call's parameter still
    // being alive when the prefab is instantiated.
    auto prop = [](const char* name, engine::PrimitiveType shape) {
        return engine::Prefab::Make<engine::Transform>(name, [shape](GameObject& go) -> engine::Transform& {
            GameObject& model = engine::Primitives::Create(shape, "Model", &go.GetTransform());
            // The root stays at the point where the prop is placed; only the model sits half a
            // unit above it.
            model.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
            return go.GetTransform();
        });
    };
    auto shop = std::make_unique<templ::InGameShopData>();
    shop->dataID = "TestProps";
    // The inner list holds the item's models. TestMiniGameHandler places the first one, and for an
    // item with an empty list it only logs a warning.
    shop->defaultObject = {"crate", 0, nullptr, {prop("Crate", engine::PrimitiveType::Cube)}};
    shop->buyableObjects = {{"lamp", 100, nullptr, {prop("Lamp", engine::PrimitiveType::Sphere)}}};
    // Taken before the move below, which leaves shop empty.
    templ::InGameShopData* made = shop.get();
    engine::Resources::Register("Shops/TestProps", std::move(shop));
    return made;
}

// Returns the concrete type rather than SceneLevel, so the caller can go on filling fields after
// the registry has taken ownership. TLevel needs a constructor taking the id and a bool.
template <class TLevel>
TLevel* RegisterLevel(const std::string& id, const std::string& scene) {
    auto level = std::make_unique<TLevel>(id, true);
    level->scene = ScenePath(scene);
    TLevel* made = level.get();
    engine::Resources::Register("Levels/" + id, std::move(level));
    return made;
}

} // namespace

// Lists all 18 rows of the table, including mini-games whose scene is not built, so an id from
// here does not prove that its level asset is registered.
const std::vector<std::string>& MiniGameLevelIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const auto& game : MiniGames())
            out.emplace_back(game.id);
        return out;
    }();
    return ids;
}

// Must run before the game scene is built, because that scene loads "Levels/DynamicLevelSetup" by
// its key.
void RegisterLevelContent() {
    templ::RegisterLevelExecutionOrders();
    // The framework setting takes the bare scene name, while the template settings below take full
    // scene paths.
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
    auto fallback = std::make_unique<templ::LevelSet>("FallbackLevelSet");
    fallback->data.SetID("fallback");
    for (const auto& game : MiniGames()) {
        // A level whose scene is not built would wait for it for ever: such a level is never picked.
        if (!SceneIsBuilt(game.scene)) {
            engine::Log::Debug(std::string("Mini-game level ") + game.id + " has no scene in this build (" +
                               ScenePath(game.scene) + "); it is left out of the level pool.");
            continue;
        }
        templ::SceneLevel* level = nullptr;
        // Wrapped in std::string to compare the text; two plain char pointers would be compared by
        // address.
        if (std::string(game.id) == TestMiniGameLevelId) {
            auto* test = RegisterLevel<testminigame::TestMiniGame>(game.id, game.scene);
            // The test shop is registered only on this branch, so it exists only when the test
            // scene is built.
            test->inGameShopDataSet = {RegisterTestShop()};
            level = test;
        } else {
            level = RegisterLevel<templ::SceneLevel>(game.id, game.scene);
        }
        setup->levelPool.emplace_back(level);
        fallback->AddLevel(level);
    }
    // The setup points at the set, which the registry owns from the next line on.
    setup->fallbackList = fallback.get();
    engine::Resources::Register("Levels/FallbackLevelSet", std::move(fallback));
    engine::Resources::Register("Levels/DynamicLevelSetup", std::move(setup));
}

} // namespace game
