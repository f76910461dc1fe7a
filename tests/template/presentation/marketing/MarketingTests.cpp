/*
 * Exercises the tools for recording footage: a saved shadows switch, a hand image that follows the
 * pointer, and an editor aid that simulates a tall device. The fixture builds the service with its
 * hand switched off, and tests reach the hand through the service before turning it on. Pointer
 * input is injected and takes effect when a frame runs. The switches and the hand's look go
 * through the save store, so several tests restart and check what comes back and when it is
 * loaded. The screen and platform settings are shared by the whole process and are put back after
 * use.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Sprite.h"
#include "template/foundation/SaveService.h"
#include "template/foundation/Zuvo.h"
#include "template/presentation/PanelTestSupport.h"
#include "template/presentation/marketing/FingerController.h"
#include "template/presentation/marketing/MarketingService.h"
#include "template/presentation/marketing/SafeAreaEditorSimulation.h"

using engine::GameObject;
using templ::FingerController;
using templ::MarketingService;

namespace {

// A marketing service with a hand under it (inactive, as scenes ship it), two hand sprites and anchors on
// the screen's corners; Restart writes the save file and starts again on the same data folder.
class Marketing : public panel_test::PanelTest {
protected:
    // Runs for every test and again from Restart, so it must build everything anew and leave
    // nothing over from the run before.
    void SetUp() override {
        PanelTest::SetUp();
        // On a restart the old engine instance has been reset by now, so the sprites its images
        // used can be freed.
        sprites.clear();
        // The uneven size and the off-centre pivot are deliberate: a mixed-up axis or a default
        // pivot would show in the checks on the shadow offset and the rotation.
        sprites.push_back(
            std::make_unique<engine::Sprite>("Point", glm::vec2(100.0f, 200.0f), glm::vec2(0.25f, 0.75f)));
        sprites.push_back(std::make_unique<engine::Sprite>("Tap", glm::vec2(50.0f, 50.0f)));
        GameObject& go = GameObject::Create("MarketingService");
        // The object stays off until the hand, images, sprites and anchors are wired, and is
        // turned on as the last step. The service therefore starts with everything in place.
        go.SetActive(false);
        service = &go.AddComponent<MarketingService>();
        service->currentShadowQuality = engine::ShadowQuality::HardOnly;
        GameObject& hand = engine::GameObjectUi::Create("Hand", &go.GetTransform());
        // Off in its own right, so turning on the parent below does not turn on the hand.
        hand.SetActive(false);
        finger = &hand.AddComponent<FingerController>();
        finger->handImage =
            &engine::GameObjectUi::Create("HandImage", &hand.GetTransform()).AddComponent<engine::Image>();
        finger->shadowImage =
            &engine::GameObjectUi::Create("ShadowImage", &hand.GetTransform()).AddComponent<engine::Image>();
        for (auto& s : sprites)
            finger->handSprites.emplace_back(s.get());
        GameObject& bottomLeft = GameObject::Create("BottomLeft", &go.GetTransform());
        GameObject& topRight = GameObject::Create("TopRight", &go.GetTransform());
        // With the other anchor left at its default place and this one at 1080 by 1920, pointer
        // positions and hand positions are the same numbers in these tests.
        topRight.GetTransform().SetPosition({1080.0f, 1920.0f, 0.0f});
        finger->screenPosBottomLeft = &bottomLeft.GetTransform();
        finger->screenPosTopRight = &topRight.GetTransform();
        go.SetActive(true);
    }
    // Writes the save first, since the engine is torn down next. Afterwards service and finger
    // point to new objects, so a reference taken earlier must not be used again.
    void Restart() {
        templ::SaveService::OnQuit();
        engineInstance.reset();
        SetUp();
    }

    float HandAlpha() const { return finger->handImage->GetColor().a; }
    float ShadowAlpha() const { return finger->shadowImage->GetColor().a; }
    float HandScale() const { return finger->handImage->GetTransform().LocalScale().x; }
    glm::vec3 HandAt() const { return finger->handImage->GetTransform().Position(); }
    // Without a button state the button stays as it was, which lets a test drag while holding. The
    // frame at the end is needed for the hand to react.
    void Pointer(glm::vec2 at, std::optional<bool> down = std::nullopt) {
        engine::Input::InjectMousePosition(at);
        if (down) engine::Input::InjectMouseButton(0, *down);
        Frames(1);
    }

    // Owns the sprites; the hand is only handed raw pointers to them.
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    MarketingService* service = nullptr;
    FingerController* finger = nullptr;
};

} // namespace

TEST_F(Marketing, TheServiceStaysAndItsShadowsFlagIsSavedAndAppliedAtStart) {
    Frames(1);
    EXPECT_EQ(templ::Zuvo::GetService<MarketingService>(), service);
    EXPECT_TRUE(service->IsShadowsActive());
    EXPECT_EQ(engine::QualitySettings::Shadows(), engine::ShadowQuality::HardOnly);
    service->SetIsShadowsActive(false);
    EXPECT_EQ(engine::QualitySettings::Shadows(), engine::ShadowQuality::Disable);

    // The setup chooses hard shadows again, so shadows that are off after this can only come from
    // the saved flag.
    Restart();
    Frames(1);
    EXPECT_FALSE(service->IsShadowsActive());
    EXPECT_EQ(engine::QualitySettings::Shadows(), engine::ShadowQuality::Disable);
    service->SetIsShadowsActive(true);
    // Turning shadows on brings back the quality set in currentShadowQuality, not some fixed
    // level.
    EXPECT_EQ(engine::QualitySettings::Shadows(), engine::ShadowQuality::HardOnly);
}

TEST_F(Marketing, AHandShippedInactiveStaysInactiveOnAFreshInstall) {
    // Gives any loading of settings time to run; with nothing saved it must not switch the hand
    // on.
    Frames(3);
    EXPECT_EQ(service->Finger(), finger);
    EXPECT_FALSE(finger->GetGameObject().ActiveSelf());
    EXPECT_FALSE(finger->IsActive());
}

TEST_F(Marketing, AnAlwaysActiveHandShowsAtOnceAndDipsWhilePressed) {
    service->Finger()->SetIsAlwaysActive(true);
    service->Finger()->SetScale(2.0f);
    service->Finger()->SetIsActive(true);
    EXPECT_TRUE(finger->GetGameObject().ActiveSelf());
    // No frame has run yet, so the hand must be fully visible straight from the call, without a
    // fade.
    EXPECT_EQ(HandAlpha(), 1.0f);
    EXPECT_EQ(ShadowAlpha(), 0.25f);
    Frames(1);
    EXPECT_EQ(HandAlpha(), 1.0f);

    Pointer({540.0f, 960.0f}, true);
    Seconds(0.3);
    // A press dips the hand to 0.9 of its own scale: 2.0 * 0.9 = 1.8. The shadow dips with it.
    EXPECT_NEAR(HandScale(), 1.8f, 1e-4f);
    EXPECT_NEAR(finger->shadowImage->GetTransform().LocalScale().x, 1.8f, 1e-4f);
    EXPECT_NEAR(HandAt().x, 540.0f, 1e-3f);
    Pointer({108.0f, 192.0f}, false);
    Seconds(0.3);
    EXPECT_NEAR(HandScale(), 2.0f, 1e-4f);
    // It follows without a press, and its shadow sits down and to the left.
    Pointer({216.0f, 384.0f});
    EXPECT_NEAR(HandAt().x, 216.0f, 1e-3f);
    EXPECT_NEAR(HandAt().y, 384.0f, 1e-3f);
    const glm::vec3 shadowLocal = finger->shadowImage->GetTransform().LocalPosition();
    const glm::vec3 handLocal = finger->handImage->GetTransform().LocalPosition();
    // The offset is a share of the sprite's size times the scale: -0.045 * 100 * 2 = -9 across and
    // -0.045 * 200 * 2 = -18 down.
    EXPECT_NEAR(shadowLocal.x - handLocal.x, -0.045f * 100.0f * 2.0f, 1e-3f);
    EXPECT_NEAR(shadowLocal.y - handLocal.y, -0.045f * 200.0f * 2.0f, 1e-3f);
    EXPECT_EQ(HandAlpha(), 1.0f);
}

TEST_F(Marketing, AHandThatIsNotAlwaysActiveFadesInOnAPressFollowsAndFadesOut) {
    service->Finger()->SetIsActive(true);
    Frames(1);
    // Active but invisible: this kind of hand waits for a press before it shows.
    EXPECT_EQ(HandAlpha(), 0.0f);
    EXPECT_EQ(ShadowAlpha(), 0.0f);

    Pointer({100.0f, 100.0f}, true);
    Seconds(0.4);
    EXPECT_NEAR(HandAlpha(), 1.0f, 1e-4f);
    EXPECT_NEAR(ShadowAlpha(), 0.25f, 1e-4f);
    EXPECT_NEAR(HandScale(), 0.9f, 1e-4f);
    Pointer({300.0f, 400.0f});
    EXPECT_NEAR(HandAt().x, 300.0f, 1e-3f);

    // Lets go at the same spot first, so that the move after it happens with the button up.
    Pointer({300.0f, 400.0f}, false);
    Pointer({900.0f, 900.0f});
    // Not held: it stays where it was let go.
    EXPECT_NEAR(HandAt().x, 300.0f, 1e-3f);
    Seconds(0.4);
    EXPECT_NEAR(HandAlpha(), 0.0f, 1e-4f);
    EXPECT_NEAR(HandScale(), 1.0f, 1e-4f);
}

TEST_F(Marketing, APointerOffTheScreenKeepsTheHandAtTheAnchorEdge) {
    service->Finger()->SetIsAlwaysActive(true);
    service->Finger()->SetIsActive(true);
    // Outside on both axes, and each is limited by itself: -300 becomes 0 and 5000 becomes 1920.
    Pointer({-300.0f, 5000.0f});
    EXPECT_NEAR(HandAt().x, 0.0f, 1e-3f);
    EXPECT_NEAR(HandAt().y, 1920.0f, 1e-3f);
}

TEST_F(Marketing, ImageIndexesWrapIntoTheSpriteList) {
    struct Case {
        int set;
        int expected;
    };
    // There are two sprites, so 2 goes to 0 and 3 to 1. The -1 matters most: the C++ remainder of
    // -1 by 2 is -1, which is no valid index, while the hand must end up at 1.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {-1, 1}};
    FingerController& hand = *service->Finger();
    hand.SetIsActive(true);
    for (const Case& c : cases) {
        hand.SetImageIndex(c.set);
        EXPECT_EQ(hand.ImageIndex(), c.expected) << c.set;
        EXPECT_EQ(finger->handImage->GetSprite(), sprites[static_cast<size_t>(c.expected)].get());
        EXPECT_EQ(finger->shadowImage->GetSprite(), sprites[static_cast<size_t>(c.expected)].get());
    }
    // Without sprites nothing is drawn and nothing divides by zero.
    hand.handSprites.clear();
    hand.SetImageIndex(5);
    EXPECT_EQ(hand.ImageIndex(), 0);
    EXPECT_EQ(finger->handImage->GetSprite(), nullptr);
}

TEST_F(Marketing, TheLookTurnsAboutTheSpritesOwnPivot) {
    FingerController& hand = *service->Finger();
    hand.SetIsActive(true);
    hand.SetScale(1.5f);
    hand.SetRotation(30.0f);
    EXPECT_EQ(finger->handImage->GetRectTransform().Size(), glm::vec2(100.0f, 200.0f));
    // A rect rotates and scales about its pivot, so it has to take over the sprite's pivot for the
    // drawn fingertip to stay in place. The shadow needs the same one to turn along with the hand.
    EXPECT_EQ(finger->handImage->GetRectTransform().Pivot(), glm::vec2(0.25f, 0.75f));
    EXPECT_EQ(finger->shadowImage->GetRectTransform().Pivot(), glm::vec2(0.25f, 0.75f));
    EXPECT_EQ(finger->shadowImage->GetTransform().LocalScale(), glm::vec3(1.5f));
    EXPECT_NEAR(finger->handImage->GetTransform().EulerAngles().z, 30.0f, 1e-3f);
    EXPECT_NEAR(finger->shadowImage->GetTransform().EulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(Marketing, HandSettingsSurviveARestart) {
    FingerController& hand = *service->Finger();
    hand.SetIsActive(true);
    Frames(2);
    // Each value set here differs from what a fresh hand has, so a setting that was not saved
    // shows up after the restart.
    hand.SetIsAlwaysActive(true);
    hand.SetScale(1.25f);
    hand.SetRotation(-15.0f);
    hand.SetImageIndex(1);
    Restart();
    Frames(2);
    // Shipped inactive, the hand has not loaded; asking it for a change loads it first.
    FingerController& again = *service->Finger();
    // The hand was active when saved, yet nothing turns it on by itself, because an inactive hand
    // does not load.
    EXPECT_FALSE(again.GetGameObject().ActiveSelf());
    again.SetIsActive(true);
    Frames(2);
    EXPECT_TRUE(again.GetGameObject().ActiveSelf());
    EXPECT_TRUE(again.IsAlwaysActive());
    EXPECT_EQ(again.Scale(), 1.25f);
    EXPECT_EQ(again.Rotation(), -15.0f);
    EXPECT_EQ(again.ImageIndex(), 1);
    // Full alpha without any press shows that the restored always-active setting is applied, not
    // just stored.
    EXPECT_EQ(HandAlpha(), 1.0f);
}

TEST_F(Marketing, ATurnOnIsNotUndoneByTheSavedSettingsAtTheFirstFrame) {
    FingerController& hand = *service->Finger();
    hand.SetIsActive(true);
    Frames(2);
    // Leaves "off" in the save, the value that could wrongly win after the restart.
    hand.SetIsActive(false);
    Restart();
    service->Finger()->SetIsActive(true);
    // These frames include the hand's first one, where a late load of the saved "off" would switch
    // it off again.
    Frames(2);
    EXPECT_TRUE(finger->GetGameObject().ActiveSelf());
    EXPECT_TRUE(finger->IsActive());
}

TEST_F(Marketing, TheSafeAreaAidSimulatesATallDeviceOnlyInTheEditor) {
    struct Case {
        engine::RuntimePlatform platform;
        int width;
        int height;
        bool stays;
        engine::SafeArea::SimulatedDevice device;
    };
    // Outside the editor the aid removes its own component, even on a tall screen. In the editor
    // it stays, but simulates a device only if the screen is tall, so 1080 by 1920 leaves it at
    // None.
    const Case cases[] = {
        {engine::RuntimePlatform::Android, 1080, 2400, false, engine::SafeArea::SimulatedDevice::None},
        {engine::RuntimePlatform::Editor, 1080, 2340, true, engine::SafeArea::SimulatedDevice::IPhoneX},
        {engine::RuntimePlatform::Editor, 1080, 1920, true, engine::SafeArea::SimulatedDevice::None},
    };
    for (const Case& c : cases) {
        engine::Application::SetPlatform(c.platform);
        engine::Application::SetScreen(c.width, c.height, 200.0f);
        // The simulated device is shared state; without this reset a result from one case could
        // pass as the result of the next.
        engine::SafeArea::SetSimulatedDevice(engine::SafeArea::SimulatedDevice::None);
        GameObject& go = GameObject::Create("SafeArea");
        go.AddComponent<templ::SafeAreaEditorSimulation>();
        Frames(1);
        EXPECT_EQ(go.GetComponent<templ::SafeAreaEditorSimulation>() != nullptr, c.stays) << c.height;
        EXPECT_EQ(engine::SafeArea::GetSimulatedDevice(), c.device) << c.height;
        // This question looks at the screen alone, so it is also true in the Android case, where
        // nothing is simulated.
        EXPECT_EQ(templ::SafeAreaEditorSimulation::IsIPhoneX(), c.height == 2340 || c.height == 2400);
        engine::DestroyImmediate(go);
    }
    // Puts back the platform and screen for the tests that run later in the same process.
    engine::Application::Reset();
}

TEST_F(Marketing, TheHandSavesWhenDestroyedOnlyWhileTheTemplateLives) {
    const std::string key = "Zuvo.MarketingService.FingerController.Scale";
    auto* store = templ::Zuvo::GetService<templ::SaveService>();
    FingerController& hand = *service->Finger();
    hand.SetScale(3.0f);
    hand.SetIsActive(true);
    Frames(1);
    // Still the fallback: changing the scale and running a frame does not write it to the store.
    EXPECT_EQ(store->Get<float>(key, -1.0f), -1.0f);

    GameObject& other = engine::GameObjectUi::Create("OtherHand");
    auto& second = other.AddComponent<FingerController>();
    // Differs from the 3 of the first hand, so the store shows which of the two wrote the shared
    // key.
    second.scale = 2.0f;
    engine::DestroyImmediate(other);
    EXPECT_EQ(store->Get<float>(key, -1.0f), 2.0f);

    // Once the template is going away nothing is saved any more.
    engine::DestroyImmediate(*GameObject::Find("Zuvo"));
    // Takes the first hand down with it. Had that hand saved, the key would now hold 3 instead of
    // 2.
    engine::DestroyImmediate(service->GetGameObject());
    EXPECT_EQ(store->Get<float>(key, -1.0f), 2.0f);
}
