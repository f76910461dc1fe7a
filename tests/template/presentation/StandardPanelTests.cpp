/*
 * Checks two ready-made panels: a loading panel that takes its look from the settings and holds a
 * camera on while shown, and a popup that polls for the internet and closes itself when it is
 * found. The loading fixture builds its panel in the scene through MakePanel, while the other
 * shows its popup from a template through a popup service. Both step the engine by frames or
 * seconds to reach the moment under test.
 */
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "template/presentation/panels/LoadingPanel.h"
#include "template/presentation/panels/NoInternetPopup.h"
#include "template/presentation/panels/PopupService.h"

using namespace panel_test;
using engine::GameObject;

namespace {

// Counts how often its object is switched on.
class EnableCounter : public engine::Behaviour {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class LoadingPanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        settings = templ::Zuvo::Settings();
        settings->SetLoadingSprite(&sprite);
        settings->SetLoadingColor({0.2f, 0.4f, 0.6f, 1.0f});
        GameObject& cameraObject = GameObject::Create("TempCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        counter = &cameraObject.AddComponent<EnableCounter>();
        cameraObject.SetActive(false);
        engine::GameObjectUi::Create("Above", &canvas->GetTransform());
        // MakePanel runs this callback while the panel is inactive, so the images, the camera and
        // the settings above are in place when the panel is first enabled.
        panel = &MakePanel<templ::LoadingPanel>("Loading", [this](GameObject& go, templ::LoadingPanel& p) {
            p.loadingImage =
                &engine::GameObjectUi::Create("Image", &go.GetTransform()).AddComponent<engine::Image>();
            p.coloredLoadingImage =
                &engine::GameObjectUi::Create("Colored", &go.GetTransform()).AddComponent<engine::Image>();
            p.tempCamera = camera;
        });
        // Starts the panel beneath Above, so that Appear has to move it to reach the last place.
        panel->GetTransform().SetAsFirstSibling();
        // Drops the enables counted while the camera object was being set up, so that the tests
        // count from zero.
        counter->enables = 0;
    }

    engine::Sprite sprite{"Loading", {64.0f, 64.0f}};
    templ::ZuvoSettings* settings = nullptr;
    engine::Camera* camera = nullptr;
    EnableCounter* counter = nullptr;
    templ::LoadingPanel* panel = nullptr;
};

} // namespace

TEST_F(LoadingPanelTest, TakesItsLookFromTheSettingsWheneverItIsEnabled) {
    EXPECT_EQ(panel->loadingImage->GetSprite(), &sprite);
    EXPECT_EQ(panel->coloredLoadingImage->GetSprite(), &sprite);
    EXPECT_EQ(panel->coloredLoadingImage->GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 1.0f));

    engine::Sprite other{"Other", {32.0f, 32.0f}};
    settings->SetLoadingSprite(&other);
    settings->SetLoadingColor(engine::Color::White);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(panel->coloredLoadingImage->GetSprite(), &other);
    EXPECT_EQ(panel->coloredLoadingImage->GetColor(), engine::Color::White);
}

TEST_F(LoadingPanelTest, CoversItsSiblingsAndKeepsTheCameraOnWhileShown) {
    // The second Appear must change nothing: one enable in total shows that the camera was not
    // switched off and on again.
    panel->Appear();
    panel->Appear();
    EXPECT_EQ(panel->GetTransform().GetSiblingIndex(), canvas->GetTransform().ChildCount() - 1);
    EXPECT_TRUE(camera->GetGameObject().ActiveSelf());
    EXPECT_EQ(counter->enables, 1);
    Frames(2);
    ASSERT_TRUE(panel->IsVisible());
    // The camera has to stay on until the panel has finished disappearing: still on after one
    // frame, off after two.
    panel->Disappear();
    Frames(1);
    EXPECT_TRUE(camera->GetGameObject().ActiveSelf());
    Frames(1);
    EXPECT_FALSE(camera->GetGameObject().ActiveSelf());
}

namespace {

class NoInternetTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        GameObject& root = engine::GameObjectUi::Create("PopupCanvas");
        root.AddComponent<engine::Canvas>();
        popups = &root.AddComponent<templ::PopupService>();
        popups->popupTemplates = {PopupTemplate<templ::NoInternetPopup>("NoInternet")};
    }
    void TearDown() override {
        // Reachability is set through a static call rather than on the engine, so it is put back
        // in case a test left it at NotReachable.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
        PanelTest::TearDown();
    }
    templ::PopupService* popups = nullptr;
};

} // namespace

TEST_F(NoInternetTest, ClosesItselfAtTheFirstCheckThatFindsTheInternet) {
    struct Case {
        engine::NetworkReachability reachability;
        bool closesAtFirstCheck;
    };
    const Case cases[] = {{engine::NetworkReachability::ViaLocalAreaNetwork, true},
                          {engine::NetworkReachability::ViaCarrierDataNetwork, true},
                          {engine::NetworkReachability::NotReachable, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reachability));
        engine::Application::SetInternetReachability(c.reachability);
        auto* popup = popups->Show<templ::NoInternetPopup>();
        // Brackets the first check at about half a second: nothing yet at 0.48, decided by 0.52.
        // Offline, the popup is still up at 1.52, and once the internet is back it has to be
        // closing or closed by 2.02.
        Seconds(0.48);
        EXPECT_FALSE(popup->IsDisappearing());
        Seconds(0.04);
        EXPECT_EQ(popup->IsDisappearing(), c.closesAtFirstCheck);
        if (!c.closesAtFirstCheck) {
            Seconds(1.0);
            EXPECT_TRUE(popup->IsVisible());
            engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
            Seconds(0.5);
            EXPECT_TRUE(popup->IsDisappearing() || !popup->IsVisible());
        }
        Seconds(0.5);
        EXPECT_TRUE(popups->Popups().empty());
    }
}

TEST_F(NoInternetTest, CloseButtonTwiceClosesOnceAndStopsTheCheck) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    auto* popup = popups->Show<templ::NoInternetPopup>();
    int closings = 0;
    popup->onPreDisappear.Add([&] { ++closings; });
    Frames(2);
    popup->OnCloseButtonPressed();
    popup->OnCloseButtonPressed();
    // With the internet back, a check that was still running would find it at about half a second;
    // 0.6 seconds runs past that, and the count must stay at 1.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
    Seconds(0.6);
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(popups->Popups().empty());
}
