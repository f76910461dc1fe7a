/*
 * Checks the service that makes panels from templates under a canvas, and the one that does the
 * same for popups, by driving a headless engine and reading the resulting objects. The first
 * fixture fills the panel service's template list; the second adds another canvas with its own
 * popup service. Tests create or show panels, run frames or seconds so that appearing and
 * disappearing can progress, then look at visibility, sibling order and the services' lists. The
 * base SetUp has to run first, since it builds the engine, canvas and panel service.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/Image.h"
#include "template/presentation/panels/FadePanelExtension.h"
#include "template/presentation/panels/LoadingPopup.h"
#include "template/presentation/panels/PopupService.h"
#include "template/presentation/panels/SettingsPopup.h"
#include "template/presentation/panels/TransitionPopup.h"

using namespace panel_test;
using engine::GameObject;

namespace {

class PanelServiceTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The order of this list matters: Create takes the first entry whose panel is of the asked
        // type or derived from it. OtherPanel comes first so that asking for BasePanel gives
        // Other, and Noting comes before Derived because a DerivedNotingPanel would also satisfy a
        // request for NotingPanel.
        panelService->panelTemplates = {
            Template<OtherPanel>("Other"),
            Template<NotingPanel>(
                "Noting",
                [](GameObject& go, NotingPanel&) {
                    go.GetComponent<engine::RectTransform>()->SetAnchoredPosition({12.0f, 34.0f});
                }),
            Template<DerivedNotingPanel>("Derived"),
        };
        // Puts a child under the canvas beforehand, so that being the last sibling differs from
        // being the first: the first panel made gets index 1 of 2 children, not index 0 of 1.
        engine::GameObjectUi::Create("Sibling", &canvas->GetTransform());
    }
};

} // namespace

TEST_F(PanelServiceTest, CreatePicksTheFirstTemplateOfTheTypeUnderTheCanvasAsTheLastSibling) {
    struct Case {
        const char* expectedName;
        std::function<templ::IPanel*()> create;
    };
    const Case cases[] = {
        {"Noting(Clone)", [this] { return panelService->Create<NotingPanel>(); }},
        {"Derived(Clone)", [this] { return panelService->Create<DerivedNotingPanel>(); }},
        {"Other(Clone)", [this] { return panelService->Create<templ::BasePanel>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedName);
        templ::IPanel* made = c.create();
        ASSERT_NE(made, nullptr);
        auto& object = dynamic_cast<templ::BasePanel&>(*made).GetGameObject();
        EXPECT_EQ(object.Name(), c.expectedName);
        EXPECT_TRUE(made->IsInitialized());
        EXPECT_EQ(panelService->Panels().back(), made);
        EXPECT_EQ(object.GetTransform().Parent(), &canvas->GetTransform());
        EXPECT_EQ(object.GetTransform().GetSiblingIndex(), canvas->GetTransform().ChildCount() - 1);
    }
    auto* noting = GameObject::Find("Noting(Clone)");
    ASSERT_NE(noting, nullptr);
    EXPECT_EQ(noting->GetComponent<engine::RectTransform>()->AnchoredPosition(), glm::vec2(12.0f, 34.0f));
}

TEST_F(PanelServiceTest, CreateUsesAGivenTemplateOrCanvasAndAnswersNullWithout) {
    // An empty list gives null without an Error entry in the log; the popup service's Show, tested
    // below, does log a missing template.
    panelService->panelTemplates.clear();
    EXPECT_EQ(panelService->Create<NotingPanel>(), nullptr);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());

    engine::Prefab given = Template<NotingPanel>("Given");
    auto* made = panelService->Create<NotingPanel>(given);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "Given(Clone)");

    GameObject& otherRoot = engine::GameObjectUi::Create("OtherCanvas");
    auto& other = otherRoot.AddComponent<engine::Canvas>();
    auto* elsewhere = panelService->Create<NotingPanel>(&other, &given);
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_EQ(elsewhere->GetTransform().Parent(), &other.GetTransform());
}

TEST_F(PanelServiceTest, GetAnswersTheNewestLivePanelOfTheType) {
    auto* first = panelService->Create<NotingPanel>();
    auto* second = panelService->Create<NotingPanel>();
    EXPECT_EQ(panelService->Get<NotingPanel>(), second);
    engine::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(panelService->Get<NotingPanel>(), first);
    // The remaining panel is a plain NotingPanel, and a lookup by a derived type must not return a
    // base object.
    EXPECT_EQ(panelService->Get<DerivedNotingPanel>(), nullptr);
}

TEST_F(PanelServiceTest, ShowHideAndIsVisibleActOnTheNewestAndNeverCreate) {
    // The template list does hold a NotingPanel, so an empty panel list afterwards shows that Show
    // did not create one. Hide with no panel must also pass quietly.
    panelService->Show<NotingPanel>();
    EXPECT_TRUE(panelService->Panels().empty());
    EXPECT_FALSE(panelService->IsVisible<NotingPanel>());
    panelService->Hide<NotingPanel>();

    auto* older = panelService->Create<NotingPanel>();
    auto* newer = panelService->Create<NotingPanel>();
    EXPECT_FALSE(panelService->IsAnyVisible()); // on screen but never appeared
    panelService->Show<NotingPanel>();
    Frames(2);
    EXPECT_TRUE(newer->IsVisible());
    EXPECT_FALSE(older->IsVisible());
    EXPECT_TRUE(panelService->IsVisible<NotingPanel>());
    EXPECT_TRUE(panelService->IsAnyVisible());
    panelService->Hide<NotingPanel>();
    Frames(2);
    EXPECT_FALSE(panelService->IsAnyVisible());
}

TEST_F(PanelServiceTest, CanvasOfTheSceneStaysWhenTheServiceObjectHasNone) {
    GameObject& elsewhere = GameObject::Create("Services");
    // Switching the object off first delays the service's waking until SetActive(true), after the
    // canvas is assigned. The object carries no Canvas, so waking must not replace the assigned
    // one with null.
    elsewhere.SetActive(false);
    auto& service = elsewhere.AddComponent<templ::PopupService>();
    service.SetCanvas(canvas);
    elsewhere.SetActive(true);
    EXPECT_EQ(service.GetCanvas(), canvas);
}

namespace {

class PopupServiceTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        GameObject& root = engine::GameObjectUi::Create("PopupCanvas");
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::GraphicRaycaster>();
        popups = &root.AddComponent<templ::PopupService>();
        popups->popupTemplates = {PopupTemplate<templ::SettingsPopup>("Settings"),
                                  PopupTemplate<templ::LoadingPopup>("Loading")};
    }
    templ::PopupService* popups = nullptr;
};

} // namespace

TEST_F(PopupServiceTest, EveryShowMakesANewPopupAndHideClosesTheNewest) {
    auto* first = popups->Show<templ::SettingsPopup>();
    auto* second = popups->Show<templ::SettingsPopup>();
    ASSERT_TRUE(first && second);
    EXPECT_GT(second->GetTransform().GetSiblingIndex(), first->GetTransform().GetSiblingIndex());
    Seconds(0.5);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());
    EXPECT_EQ(popups->Popups().size(), 2u);
    EXPECT_EQ(popups->Get<templ::SettingsPopup>(), second);

    // The handle turns false once the popup is destroyed, whereas the raw pointer would dangle
    // after the close.
    engine::Ref<templ::SettingsPopup> newer(second);
    popups->Hide<templ::SettingsPopup>();
    Seconds(0.5);
    EXPECT_FALSE(newer);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_TRUE(popups->IsVisible<templ::SettingsPopup>());
}

TEST_F(PopupServiceTest, BackgroundTapClosesThePopupWhichGoesAFifthOfASecondLater) {
    auto* popup = popups->Show<templ::LoadingPopup>();
    engine::Ref<templ::LoadingPopup> handle(popup);
    Seconds(0.5);
    ASSERT_TRUE(popups->IsAnyVisible());

    Tap({540.0f, 960.0f});
    EXPECT_TRUE(popup->IsDisappearing());
    bool ended = false;
    // The popup is still disappearing, so a handler added now is in time for the event, and the
    // removal delay can be counted from it: alive after 0.08 seconds, gone after 0.12.
    popup->onPostDisappear.Add([&] { ended = true; });
    while (!ended)
        Frames(1);
    EXPECT_FALSE(popups->IsAnyVisible());
    Seconds(0.08);
    EXPECT_TRUE(handle);
    Seconds(0.04);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(popups->Popups().empty());
}

TEST_F(PopupServiceTest, MissingTemplateIsLoggedAndShowsNothing) {
    EXPECT_EQ(popups->Show<templ::TransitionPopup>(), nullptr);
    EXPECT_TRUE(log.Contains(templ::PopupService::MissingTemplateText));
    EXPECT_FALSE(popups->IsVisible<templ::TransitionPopup>());
}

TEST_F(PopupServiceTest, HideAllClosesEveryPopupAndOnlyPopups) {
    popups->HideAll(); // none: nothing happens
    // This panel belongs to the panel service on the other canvas, so it has to outlast the popup
    // service's HideAll. emplace_back returns the stored prefab, whose address is valid for this
    // call.
    auto* panel = panelService->Create<NotingPanel>(
        nullptr, &panelService->panelTemplates.emplace_back(Template<NotingPanel>("Plain")));
    panel->Appear();
    popups->Show<templ::SettingsPopup>();
    popups->Show<templ::LoadingPopup>();
    Seconds(0.5);
    EXPECT_EQ(popups->Popups().size(), 2u);
    popups->HideAll();
    Seconds(0.5);
    EXPECT_TRUE(popups->Popups().empty());
    EXPECT_TRUE(panel->IsVisible());
}
