/*
 * Builds a game with two currencies and the counters that show them. SetUp works in a fixed order:
 * the assets are registered, listed in the settings, a subclass may add scene data, and only then
 * is the currency service created, so it wakes with everything in place. MakeCounter and
 * ShownCounter add panels on top of that, and FlyingPieces looks up the pieces in flight under the
 * canvas. Restart saves, drops the engine and goes through SetUp again, which lets a test check
 * what survives a new session.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/core/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/foundation/SaveService.h"
#include "template/foundation/Zuvo.h"
#include "template/presentation/currency/CurrencyPanelHandler.h"
#include "template/presentation/currency/CurrencyScriptable.h"
#include "template/presentation/currency/CurrencyService.h"
#include "template/presentation/currency/ZuvoFlowHandler.h"
#include "template/presentation/currency/ZuvoFlowPiece.h"

namespace currency_test {

// The flying piece: a small UI object.
inline engine::Prefab PieceTemplate() {
    return engine::Prefab::Make<templ::ZuvoFlowPiece>("Coin",
                                                      [](engine::GameObject& go) -> templ::ZuvoFlowPiece& {
                                                          // Done before the component is added, so the piece
                                                          // is a UI object with a rect transform from the
                                                          // moment it exists.
                                                          engine::GameObjectUi::EnsureRectTransform(go);
                                                          return go.AddComponent<templ::ZuvoFlowPiece>();
                                                      });
}

// The panel test's engine with a currency service whose currency 0 is "Money" (and a second one,
// "Gems"); Restart writes the save file and starts a new engine on the same data folder.
class CurrencyTest : public panel_test::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // Restart comes through here too, so the random sequence begins again from the same seed
        // after each restart.
        engine::Random::InitState(7);
        money = MakeAsset("Money");
        gems = MakeAsset("Gems");
        templ::Zuvo::Settings()->SetCurrencyScriptables({money, gems});
        BeforeServices();
        service = &engine::GameObject::Create("CurrencyService").AddComponent<templ::CurrencyService>();
    }
    // Scene data set before the services wake.
    virtual void BeforeServices() {}

    // The save file has to be written while the old engine is still there. SetUp is virtual, so a
    // subclass's setup is repeated as well. The fixture's money, gems and service are assigned
    // anew; pointers a test took earlier, such as a counter or a currency, belong to the old
    // session and must be fetched again.
    void Restart() {
        templ::SaveService::OnQuit();
        engineInstance.reset();
        SetUp();
    }

    // The key serves both as the currency's key and as its resource name. The asset is filled
    // before ownership passes to Resources, and the returned pointer comes from loading it back
    // under that name.
    templ::CurrencyScriptable* MakeAsset(const std::string& key) {
        auto asset = std::make_unique<templ::CurrencyScriptable>();
        asset->key = key;
        asset->zuvoPiece = piece;
        engine::Resources::Register<templ::CurrencyScriptable>(key, std::move(asset));
        return engine::Resources::Load<templ::CurrencyScriptable>(key);
    }

    // Looks the currency up on each call, so it follows the service across a Restart. It needs the
    // service to be awake and to know "Money".
    templ::ZuvoCurrency& Money() { return *service->GetCurrency("Money"); }
    templ::SaveService& Store() { return *templ::Zuvo::GetService<templ::SaveService>(); }

    // A counter of the asset with its text, icon (at iconAt, in the canvas's local space) and background,
    // and a flow handler on its object.
    templ::CurrencyPanelHandler& MakeCounter(const std::string& name, templ::CurrencyScriptable* asset,
                                             glm::vec2 iconAt = {0.0f, 800.0f}) {
        // The lambda wires the counter's references to objects it creates under the counter
        // itself, so the text, icon and background belong to that counter's hierarchy.
        return MakePanel<templ::CurrencyPanelHandler>(
            name, [&](engine::GameObject& go, templ::CurrencyPanelHandler& counter) {
                go.AddComponent<engine::Canvas>();
                go.AddComponent<engine::CanvasGroup>();
                go.AddComponent<templ::ZuvoFlowHandler>();
                counter.currencyScriptable = asset;
                auto& text = engine::GameObjectUi::Create("Text", &go.GetTransform());
                counter.currencyText = &text.AddComponent<engine::Text>();
                auto& icon = engine::GameObjectUi::Create("Icon", &go.GetTransform());
                counter.currencyIcon = &icon.AddComponent<engine::Image>();
                icon.GetTransform().SetLocalPosition({iconAt.x, iconAt.y, 0.0f});
                auto& background = engine::GameObjectUi::Create("Background", &go.GetTransform());
                counter.backgroundRect = background.GetComponent<engine::RectTransform>();
                counter.backgroundWidthModifier = 40.0f;
            });
    }
    // The counter shown, its appear routine run.
    templ::CurrencyPanelHandler& ShownCounter(const std::string& name, templ::CurrencyScriptable* asset) {
        // Leaves out the icon position, so the counter gets the default of (0, 800).
        templ::CurrencyPanelHandler& counter = MakeCounter(name, asset);
        counter.Appear();
        Frames(3);
        return counter;
    }
    static std::string TextOf(const templ::CurrencyPanelHandler& counter) {
        return counter.currencyText->GetText();
    }
    // The pieces out of the pool now, in spawn order.
    std::vector<templ::ZuvoFlowPiece*> FlyingPieces() {
        std::vector<templ::ZuvoFlowPiece*> out;
        // The pool is asked about each piece because being under the canvas does not prove that a
        // piece is in use.
        for (auto* p : canvas->GetGameObject().GetComponentsInChildren<templ::ZuvoFlowPiece>())
            if (engine::ObjectPool::IsSpawned(p->GetGameObject())) out.push_back(p);
        return out;
    }

    // Initialised with the fixture, before SetUp runs, because MakeAsset hands it to both
    // currencies.
    engine::Prefab piece = PieceTemplate();
    templ::CurrencyScriptable* money = nullptr;
    templ::CurrencyScriptable* gems = nullptr;
    templ::CurrencyService* service = nullptr;
};

} // namespace currency_test
