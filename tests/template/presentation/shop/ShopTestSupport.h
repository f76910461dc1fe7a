/*
 * Fixture for shop tests that builds a shop service on the currency tests' engine, hands it a
 * prefab for a three-button strip, and prepares one data set for it. The sprites are created first
 * because both the prefab and the data borrow raw pointers to them. Requests for a rewarded video
 * are queued by a hook instead of being answered, and Answer completes them oldest first. A test
 * opens the strip, taps buttons, answers any pending video, and then reads button backgrounds and
 * active objects to see the outcome.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "template/presentation/CurrencyTestSupport.h"
#include "template/presentation/shop/InGameShopBuyableButton.h"
#include "template/presentation/shop/InGameShopData.h"
#include "template/presentation/shop/InGameShopDefaultButton.h"
#include "template/presentation/shop/InGameShopHandler.h"
#include "template/presentation/shop/InGameShopRewardedButton.h"
#include "template/presentation/shop/InGameShopService.h"
#include "template/presentation/shop/ShopRewardedVideo.h"

namespace shop_test {

// A shop button of kind T with its background, icon and UI button, its tap bound to OnButtonSelected.
template <class T>
T& MakeButton(const std::string& name, engine::Transform& parent, engine::Sprite* defaultBg,
              engine::Sprite* selectedBg) {
    engine::GameObject& go = engine::GameObjectUi::Create(name, &parent);
    // T needs the members filled in below and an OnButtonSelected method; a kind lacking one of
    // them fails to compile.
    T& button = go.AddComponent<T>();
    button.backGround = &go.AddComponent<engine::Image>();
    engine::Button& ui = go.AddComponent<engine::Button>();
    // The lambda refers to the component itself, so it may run only while the button is alive.
    ui.onClick.Add(button, [&button] { button.OnButtonSelected(); });
    button.icon = &engine::GameObjectUi::Create("Icon", &go.GetTransform()).AddComponent<engine::Image>();
    button.defaultBg = defaultBg;
    button.selectedBg = selectedBg;
    return button;
}

// The engine of the currency tests with a shop service whose strip has the three buttons and their
// badges, and a rewarded-video answer the test gives by hand.
class ShopTest : public currency_test::CurrencyTest {
protected:
    // Order matters here: StripTemplate reads the two background pointers and MakeData reads
    // previews 0 to 2, so calling either before the sprites exist would capture null or index an
    // empty vector.
    void BeforeServices() override {
        defaultBg = std::make_unique<engine::Sprite>("Default", glm::vec2(10.0f));
        selectedBg = std::make_unique<engine::Sprite>("Selected", glm::vec2(10.0f));
        previews.clear();
        for (const char* n : {"Plain", "Gold", "Neon"})
            previews.push_back(std::make_unique<engine::Sprite>(n, glm::vec2(64.0f)));
        placements.clear();
        answers.clear();
        templ::ShopRewardedVideo::SetRequestForTests(
            [this](const std::string& placement, std::function<void(bool)> onComplete) {
                // Both vectors are pushed together, but only answers shrinks later, so placements
                // keeps the full request history in order.
                placements.push_back(placement);
                answers.push_back(std::move(onComplete));
            });
        auto& go = engine::GameObject::Create("InGameShopService");
        shop = &go.AddComponent<templ::InGameShopService>();
        shop->inGameShopHandler = StripTemplate();
        // The canvas is dereferenced here, so the base fixture must have created it by now.
        shop->defaultParent = canvas->GetComponent<engine::RectTransform>();
        data = MakeData();
    }

    engine::Prefab StripTemplate() {
        engine::Sprite* normal = defaultBg.get();
        engine::Sprite* selected = selectedBg.get();
        // The pointers are captured by value because the lambda can run after this function has
        // returned. The sprites must outlive the strips built from it.
        return engine::Prefab::Make<templ::InGameShopHandler>(
            "Strip", [normal, selected](engine::GameObject& go) -> templ::InGameShopHandler& {
                engine::GameObjectUi::EnsureRectTransform(go);
                go.AddComponent<engine::CanvasGroup>().SetAlpha(0.8f);
                auto& strip = go.AddComponent<templ::InGameShopHandler>();
                engine::Transform& root = go.GetTransform();
                auto& plain = MakeButton<templ::InGameShopDefaultButton>("Default", root, normal, selected);
                auto& buyable = MakeButton<templ::InGameShopBuyableButton>("Buyable", root, normal, selected);
                buyable.normalButton = &engine::GameObjectUi::Create("Price", &buyable.GetTransform());
                buyable.rewardedButton = &engine::GameObjectUi::Create("Video", &buyable.GetTransform());
                buyable.lockIcon = &engine::GameObjectUi::Create("Lock", &buyable.GetTransform());
                // The price text is a component of the normalButton object itself, not of a child.
                buyable.purchaseText = &buyable.normalButton->AddComponent<engine::Text>();
                auto& rewarded =
                    MakeButton<templ::InGameShopRewardedButton>("Rewarded", root, normal, selected);
                rewarded.rewardedButton = &engine::GameObjectUi::Create("Video", &rewarded.GetTransform());
                rewarded.lockIcon = &engine::GameObjectUi::Create("Lock", &rewarded.GetTransform());
                // This order fixes the indices used below: 0 plain, 1 buyable, 2 rewarded. Buyable
                // and Rewarded cast by index, and a changed order makes them throw std::bad_cast.
                strip.buttons = {&plain, &buyable, &rewarded};
                return strip;
            });
    }

    // A lamp shop: the plain lamp, a gold lamp for 60 and a neon lamp for a video.
    std::unique_ptr<templ::InGameShopData> MakeData(int price = 60) {
        auto made = std::make_unique<templ::InGameShopData>();
        made->dataID = "Lamps";
        made->defaultObject = {"Plain Lamp", 0, previews[0].get(), {}};
        // There are two buyable entries for a single buyable button, and the second has no preview
        // sprite, which exercises a null preview.
        made->buyableObjects = {{"Gold Lamp", price, previews[1].get(), {}}, {"Spare", 5, nullptr, {}}};
        made->rewardedObjects = {{"Neon Lamp", 0, previews[2].get(), {}}};
        return made;
    }

    // The strip for the data set, faded in.
    templ::InGameShopHandler& OpenStrip() {
        shop->SetParent();
        shop->Init(*data);
        shop->Appear();
        Seconds(0.3);
        return *shop->SpawnedHandler();
    }
    // The spawned strip is dereferenced unchecked, so open one first. An index outside 0 to 2
    // throws.
    templ::InGameShopButtonBase& ButtonOf(int index) { return *shop->SpawnedHandler()->buttons.at(index); }
    templ::InGameShopBuyableButton& Buyable() {
        return dynamic_cast<templ::InGameShopBuyableButton&>(ButtonOf(1));
    }
    templ::InGameShopRewardedButton& Rewarded() {
        return dynamic_cast<templ::InGameShopRewardedButton&>(ButtonOf(2));
    }
    // A tap on the button, as the UI gives it (nothing while it is disabled).
    void Tap(templ::InGameShopButtonBase& button) { button.GetButton()->Press(); }
    bool Selectable(templ::InGameShopButtonBase& button) { return button.GetButton()->Interactable(); }
    bool ShowsSelected(templ::InGameShopButtonBase& button) {
        // Sprites are compared by address, so a background without a sprite counts as not
        // selected.
        return button.backGround->GetSprite() == selectedBg.get();
    }
    // Which of the three objects are active, in button order.
    std::vector<bool> Active() {
        // Only the first entry of each list is read, so the state of "Spare" does not show up in
        // the result.
        return {data->DefaultObject().IsActive(), data->BuyableObjects()[0].IsActive(),
                data->RewardedObjects()[0].IsActive()};
    }
    void Answer(bool rewarded) {
        // A failed ASSERT returns from this helper only; the calling test carries on with the
        // failure recorded.
        ASSERT_FALSE(answers.empty());
        // The callback leaves the queue before it runs, so it may request another video and push
        // to answers without disturbing the call in progress. With A and B queued, Answer(true)
        // runs A and leaves B at the front.
        auto answer = std::move(answers.front());
        answers.erase(answers.begin());
        answer(rewarded);
    }

    // Not owned: the component belongs to the game object created in BeforeServices.
    templ::InGameShopService* shop = nullptr;
    std::unique_ptr<templ::InGameShopData> data;
    std::unique_ptr<engine::Sprite> defaultBg;
    std::unique_ptr<engine::Sprite> selectedBg;
    // Owner of the sprites that the data entries point to, so it has to stay filled while the data
    // is in use.
    std::vector<std::unique_ptr<engine::Sprite>> previews;
    std::vector<std::string> placements;
    std::vector<std::function<void(bool)>> answers;
};

} // namespace shop_test
