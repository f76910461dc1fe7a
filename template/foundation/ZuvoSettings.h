#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/NamedObject.h"
#include "engine/ui/Sprite.h"
#include "template/foundation/SaveFormat.h"
#include "template/foundation/SceneReference.h"

namespace templ {

class CurrencyScriptable;

// The template's settings asset, registered with engine::Resources under the name "ZuvoSettings" and read
// through Zuvo::Settings(). The game's content code fills it in once, before the first scene loads; nothing
// changes it while the game runs.
class ZuvoSettings : public engine::NamedObject {
public:
    static constexpr const char* ResourceName = "ZuvoSettings";

    ZuvoSettings() : engine::NamedObject("ZuvoSettings") {}

    // Save
    SaveFormat GetSaveFormat() const { return saveFormat; }
    void SetSaveFormat(SaveFormat value) { saveFormat = value; }

    // Loading
    engine::Sprite* LoadingSprite() const { return loadingSprite.Get(); }
    void SetLoadingSprite(engine::Sprite* value) { loadingSprite = value; }
    const engine::Color& LoadingColor() const { return loadingColor; }
    void SetLoadingColor(const engine::Color& value) { loadingColor = value; }

    // Scenes
    const std::vector<SceneReference>& PermanentScenes() const { return permanentScenes; }
    void SetPermanentScenes(std::vector<SceneReference> value) { permanentScenes = std::move(value); }
    const SceneReference& MainScene() const { return mainScene; }
    void SetMainScene(SceneReference value) { mainScene = std::move(value); }
    const SceneReference& InitialScene() const { return initialScene; }
    void SetInitialScene(SceneReference value) { initialScene = std::move(value); }
    const SceneReference& GameScene() const { return gameScene; }
    void SetGameScene(SceneReference value) { gameScene = std::move(value); }
    const SceneReference& MetaScene() const { return metaScene; }
    void SetMetaScene(SceneReference value) { metaScene = std::move(value); }

    // Currencies, one per entry in list order; the currency assets are owned by the resources.
    const std::vector<engine::Ref<CurrencyScriptable>>& CurrencyScriptables() const {
        return currencyScriptables;
    }
    void SetCurrencyScriptables(std::vector<engine::Ref<CurrencyScriptable>> value) {
        currencyScriptables = std::move(value);
    }

private:
    SaveFormat saveFormat = SaveFormat::JSON;
    engine::Ref<engine::Sprite> loadingSprite;
    engine::Color loadingColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<SceneReference> permanentScenes;
    SceneReference mainScene;
    SceneReference initialScene;
    SceneReference gameScene;
    SceneReference metaScene;
    std::vector<engine::Ref<CurrencyScriptable>> currencyScriptables;
};

} // namespace templ
