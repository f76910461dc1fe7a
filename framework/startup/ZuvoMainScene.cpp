/*
 * Assembles the boot scene in code. Build makes the popup canvas first, then the scene context
 * with its two installers, which take the canvas transform and the templates, and lastly the boot
 * handler and the loading screen. The popup templates are prefabs whose build functions create the
 * objects and wire them into the component's fields, and BuildLoadingScreen does the same for
 * UIHandler and ProgressBar. These pointers tie the parts together, so an object added here must
 * also be stored in the field that uses it.
 */
#include "framework/startup/ZuvoMainScene.h"

#include "engine/di/SceneContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/analytics/ProgressionAnalyticsComponent.h"
#include "framework/consent/CustomUIToggle.h"
#include "framework/consent/PopupGDPR.h"
#include "framework/popups/ZuvoPopupHandlerInstaller.h"
#include "framework/startup/ProgressBar.h"
#include "framework/startup/ProgressBarShineEffect.h"
#include "framework/startup/UIHandler.h"
#include "framework/startup/UpdatePopup.h"
#include "framework/startup/ZuvoFrameworkHandler.h"
#include "framework/startup/ZuvoFrameworkHandlerInstaller.h"

namespace framework {

namespace {

// This template goes to the boot installer's settings; the handler that Build places in the scene
// is a separate object with the same name.
engine::Prefab HandlerTemplate() {
    return engine::Prefab::Make<ZuvoFrameworkHandler>("ZuvoFramework",
                                                      [](engine::GameObject& go) -> ZuvoFrameworkHandler& {
                                                          return go.AddComponent<ZuvoFrameworkHandler>();
                                                      });
}

engine::Prefab ProgressionAnalyticsTemplate() {
    return engine::Prefab::Make<ProgressionAnalyticsComponent>(
        "ProgressionAnalytics", [](engine::GameObject& go) -> ProgressionAnalyticsComponent& {
            return go.AddComponent<ProgressionAnalyticsComponent>();
        });
}

engine::Prefab MakeUpdatePopupTemplate() {
    return engine::Prefab::Make<UpdatePopup>("UpdatePopup", [](engine::GameObject& go) -> UpdatePopup& {
        engine::GameObjectUi::EnsureRectTransform(go);
        // Switched off before the parts are added, so the popup is inactive while its fields are
        // still being filled.
        go.SetActive(false);
        auto& background =
            engine::GameObjectUi::Create("Background", &go.GetTransform()).AddComponent<engine::Image>();
        background.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
        auto& content = engine::GameObjectUi::Create("Content", &go.GetTransform());
        auto& text =
            engine::GameObjectUi::Create("Message", &content.GetTransform()).AddComponent<engine::Text>();
        // The text goes in with its placeholders {0}, {1} and {2} still unfilled; {2} stands where
        // the name of the store belongs.
        text.SetText(ZuvoMainScene::UpdateMessage);
        auto& popup = go.AddComponent<UpdatePopup>();
        popup.background = &background;
        popup.popupContent = &content;
        popup.content = &text;
        // App Store first, Google Play second, the same iOS-then-Android order as the per-platform
        // values; swapping them would name the wrong store.
        popup.storeText = {"the App Store", "Google Play"};
        return popup;
    });
}

// The toggle, its look and the background image share one object, while the knob gets a child of
// its own, so it can be placed apart from the background.
CustomUIToggle& AddSwitch(const std::string& name, engine::Transform& parent) {
    auto& go = engine::GameObjectUi::Create(name, &parent);
    go.AddComponent<engine::Toggle>();
    auto& look = go.AddComponent<CustomUIToggle>();
    look.background = &go.AddComponent<engine::Image>();
    look.midground = &engine::GameObjectUi::Create("Knob", &go.GetTransform()).AddComponent<engine::Image>();
    return look;
}

engine::Prefab MakeConsentPopupTemplate() {
    return engine::Prefab::Make<PopupGDPR>("PopupGDPR", [](engine::GameObject& go) -> PopupGDPR& {
        engine::GameObjectUi::EnsureRectTransform(go);
        go.SetActive(false);
        // Added before the children, because the parts are stored in its fields as they are made
        // and the button needs its address.
        auto& popup = go.AddComponent<PopupGDPR>();
        engine::Transform& root = go.GetTransform();
        popup.headerText = &engine::GameObjectUi::Create("Header", &root).AddComponent<engine::Text>();
        popup.headerText->SetText(ZuvoMainScene::ConsentHeader);
        popup.contentText = &engine::GameObjectUi::Create("Content", &root).AddComponent<engine::Text>();
        popup.contentText->SetText(ZuvoMainScene::ConsentMessage);
        auto& ok = engine::GameObjectUi::Create("Ok", &root);
        ok.AddComponent<engine::Image>();
        popup.okButton = &ok.AddComponent<engine::Button>();
        // The popup is passed as the listener object, so a tap calls OnOkButtonTap on this very
        // popup.
        popup.okButton->onClick.Add(&popup, &PopupGDPR::OnOkButtonTap);
        popup.overFifteenToggle = &AddSwitch("OverFifteen", root);
        popup.consentConfirmToggle = &AddSwitch("Consent", root);
        popup.warningText = &engine::GameObjectUi::Create("Warning", &root);
        return popup;
    });
}

engine::Image& AddImage(const std::string& name, engine::Transform& parent) {
    return engine::GameObjectUi::Create(name, &parent).AddComponent<engine::Image>();
}

void BuildLoadingScreen() {
    auto& canvasObject = engine::GameObjectUi::Create("LoadingCanvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& ui = canvasObject.AddComponent<UIHandler>();
    engine::Transform& root = canvasObject.GetTransform();

    ui.backgroundImage = &AddImage("Background", root);
    ui.introCanvasRoot = &engine::GameObjectUi::Create("Intro", &root).GetTransform();

    auto& logo = engine::GameObjectUi::Create("Logo", &root);
    // Both logos hang under this group, and the loading picture and bar under loadingGroup, so
    // each set can be shown or faded as a whole.
    ui.logoGroup = &logo.AddComponent<engine::CanvasGroup>();
    // The pairs hold the addresses of the two elements, so the loop writes into ui itself and not
    // into copies.
    for (auto [element, name] :
         {std::pair{&ui.zuvoElement, "ZuvoLogo"}, std::pair{&ui.companyElement, "CompanyLogo"}}) {
        engine::Image& image = AddImage(name, logo.GetTransform());
        element->root = &image.GetGameObject();
        element->image = &image;
    }

    auto& loading = engine::GameObjectUi::Create("Loading", &root);
    ui.loadingGroup = &loading.AddComponent<engine::CanvasGroup>();
    ui.loadingImagePlaceholder = &AddImage("LoadingImage", loading.GetTransform());

    auto& barObject = engine::GameObjectUi::Create("ProgressBar", &loading.GetTransform());
    engine::Image& barBackground = AddImage("BarBackground", barObject.GetTransform());
    engine::Image& filler = AddImage("Filler", barObject.GetTransform());
    // A filled image is drawn only up to its fill amount: at one half, a horizontal fill shows
    // half the width of the bar.
    filler.SetType(engine::ImageType::Filled);
    filler.SetFillMethod(engine::FillMethod::Horizontal);
    auto& shine = engine::GameObjectUi::Create("Shine", &barObject.GetTransform());
    shine.AddComponent<ProgressBarShineEffect>();
    auto& bar = barObject.AddComponent<ProgressBar>();
    // ProgressBar takes the same image twice, as filler and as fillerImage, so replace both
    // together.
    bar.filler = &filler;
    bar.backgroundImage = &barBackground;
    bar.fillerImage = &filler;
}

} // namespace

engine::Prefab ZuvoMainScene::UpdatePopupTemplate() {
    return MakeUpdatePopupTemplate();
}

engine::Prefab ZuvoMainScene::ConsentPopupTemplate() {
    return MakeConsentPopupTemplate();
}

void ZuvoMainScene::Build(engine::Scene&) {
    auto& popupCanvas = engine::GameObjectUi::Create("PopupCanvas");
    // A canvas with a higher sorting order is drawn later, so 100 puts popups over the loading
    // canvas, which sets no order.
    popupCanvas.AddComponent<engine::Canvas>().SetSortingOrder(100);

    auto& contextObject = engine::GameObject::Create("SceneContext");
    auto& context = contextObject.AddComponent<engine::SceneContext>();
    auto& bootInstaller = contextObject.AddComponent<ZuvoFrameworkHandlerInstaller>();
    bootInstaller.settings.zuvoFrameworkTemplate = HandlerTemplate();
    bootInstaller.settings.progressionAnalyticsTemplate = ProgressionAnalyticsTemplate();
    auto& popupInstaller = contextObject.AddComponent<ZuvoPopupHandlerInstaller>();
    popupInstaller.popupHandlerSettings.transform = &popupCanvas.GetTransform();
    popupInstaller.popupHandlerSettings.popupTemplates = {UpdatePopupTemplate(), ConsentPopupTemplate()};
    // Both installers already have their settings when the context receives them, the boot
    // installer ahead of the popup installer.
    context.AddInstaller(bootInstaller);
    context.AddInstaller(popupInstaller);

    engine::GameObject::Create("ZuvoFramework").AddComponent<ZuvoFrameworkHandler>();
    BuildLoadingScreen();
}

} // namespace framework
