/*
 * Taps toggle buttons and checks that their state, look, events and sounds change together and in
 * the right order. The sound, music and haptic toggles switch a setting held by a service, while
 * the default toggle keeps a state of its own. The settings toggle also resizes a frame, turns an
 * icon and closes again after five seconds. The sliding look is a separate component that follows
 * the toggle on its object. Timed checks count from the last Begin.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "../ButtonTestSupport.h"
#include "engine/ui/Text.h"
#include "template/presentation/buttons/CustomToggleButtonBehaviour.h"
#include "template/presentation/buttons/DefaultToggleButton.h"
#include "template/presentation/buttons/ToggleHapticButton.h"
#include "template/presentation/buttons/ToggleMusicButton.h"
#include "template/presentation/buttons/ToggleSettingsButton.h"
#include "template/presentation/buttons/ToggleSoundButton.h"

using namespace panel_test;
using C = templ::SoundType::Common;

namespace {

// The events list is shared by the toggles a test makes through MakeToggle, and it keeps their on
// and off events in the order raised. The listeners write into the fixture, so they rely on it
// outliving the toggles' events.
class ToggleTest : public ButtonTest {
protected:
    // Gives the toggle a label and an icon that follow its state, and notes its events.
    template <class T>
    T& MakeToggle(const std::string& name, glm::vec2 at = {540.0f, 960.0f}) {
        T& toggle = MakeButton<T>(name, at);
        toggle.useText = true;
        // The template keyword is needed because the expression depends on T. Without it the
        // compiler would read the bracket after AddComponent as a less-than sign.
        toggle.buttonText = &engine::GameObject::CreateUI("Label", &toggle.GetTransform())
                                 .template AddComponent<engine::Text>();
        toggle.useColor = true;
        toggle.buttonIcon = &engine::GameObject::CreateUI("Icon", &toggle.GetTransform())
                                 .template AddComponent<engine::Image>();
        toggle.onToggleOnEvent.Add([this] { events.push_back("on"); });
        toggle.onToggleOffEvent.Add([this] { events.push_back("off"); });
        return toggle;
    }
    std::vector<std::string> events;
};

} // namespace

TEST_F(ToggleTest, SoundSwitchOffStopsSoundsAndPlaysNothing) {
    auto& toggle = MakeToggle<templ::ToggleSoundButton>("Sound");
    Frames(1);
    EXPECT_EQ(toggle.buttonText->GetText(), "ON"); // the service's value from the first frame
    std::vector<bool> raised;
    sounds->OnSoundStatusChanged.Add([&](bool value) { raised.push_back(value); });
    // The sound lasts ten seconds, so it would still be running at the check if the switch had not
    // stopped it.
    auto& loop = MakeSound("Loop", 10.0f);
    sounds->Play("Loop");

    TapOn(toggle);
    EXPECT_FALSE(sounds->IsSoundEnabled());
    EXPECT_EQ(raised, std::vector<bool>{false});
    EXPECT_FALSE(Source(loop).IsPlaying());
    // The list covers the press, release and click sounds as well as both toggle sounds. None may
    // be heard after the tap, including any that began before the service was switched off.
    for (const char* name : {C::ButtonDown, C::ButtonUp, C::ButtonTap, C::ButtonDisabled, C::ButtonEnabled})
        EXPECT_FALSE(Playing(name)) << name;
    EXPECT_EQ(events, std::vector<std::string>{"off"});
    EXPECT_EQ(toggle.buttonText->GetText(), "OFF");
    EXPECT_EQ(toggle.buttonIcon->GetColor(), toggle.disabledColor);
}

TEST_F(ToggleTest, SoundSwitchOnTurnsTheServiceOnBeforeItsOwnSound) {
    // The service is off before the toggle exists, so the toggle must pick up that value in its
    // first frame and show OFF.
    sounds->SetIsSoundEnabled(false);
    auto& toggle = MakeToggle<templ::ToggleSoundButton>("Sound");
    Frames(1);
    EXPECT_EQ(toggle.buttonText->GetText(), "OFF");
    TapOn(toggle);
    EXPECT_TRUE(sounds->IsSoundEnabled());
    EXPECT_TRUE(Playing(C::ButtonEnabled)); // the service was switched first, so the sound could play
    EXPECT_EQ(events, std::vector<std::string>{"on"});
    EXPECT_EQ(toggle.buttonText->GetText(), "ON");
}

TEST_F(ToggleTest, MusicSwitchOnFadesStartedMusicInAndSoundsEnabled) {
    auto& menu = MakeTrack("Menu");
    menu.Play();
    // The track reaches full volume first, then the switch below starts a fade-out. The later wait
    // of 1.5 s completes it, and the ASSERT makes sure that the tap meets paused music.
    Seconds(1.5);
    music->SetIsMusicEnabled(false);
    auto& toggle = MakeToggle<templ::ToggleMusicButton>("Music");
    Seconds(1.5);
    ASSERT_TRUE(Source(menu).IsPaused());
    EXPECT_EQ(toggle.buttonText->GetText(), "OFF");

    // Begin stands before the tap, so the 1.05 s include the tap itself and still leave the fade
    // its full second.
    Begin();
    TapOn(toggle);
    EXPECT_TRUE(music->IsMusicEnabled());
    EXPECT_TRUE(Playing(C::ButtonEnabled));
    EXPECT_TRUE(Source(menu).IsPlaying());
    EXPECT_EQ(toggle.buttonText->GetText(), "ON");
    RunTo(1.05);
    EXPECT_FLOAT_EQ(Source(menu).Volume(), 0.75f);
}

TEST_F(ToggleTest, HapticSwitchFlipsTheSetting) {
    // The haptic setting lives in this service, so it is created before the toggle that works on
    // it.
    auto& data = engine::GameObject::Create("Data").AddComponent<templ::DataService>();
    auto& toggle = MakeToggle<templ::ToggleHapticButton>("Haptics");
    Frames(1);
    // The setting starts out on, so the first tap turns it off, in the service and in the engine
    // alike, and the second turns it on again.
    TapOn(toggle);
    EXPECT_FALSE(data.IsHapticEnabled());
    EXPECT_FALSE(engine::Haptics::HapticsActive());
    EXPECT_EQ(events, std::vector<std::string>{"off"});
    TapOn(toggle);
    EXPECT_TRUE(data.IsHapticEnabled());
    EXPECT_EQ(events, (std::vector<std::string>{"off", "on"}));
}

TEST_F(ToggleTest, PlainToggleSoundsItsOldStateThenFlips) {
    auto& toggle = MakeToggle<templ::DefaultToggleButton>("Plain");
    Frames(1);
    EXPECT_EQ(toggle.buttonText->GetText(), ""); // no look before the first click
    TapOn(toggle);
    // The sound belongs to the state being left: the toggle was off, so ButtonDisabled is heard
    // although this tap turns it on. The sound toggle differs, playing ButtonEnabled when it goes
    // on.
    EXPECT_TRUE(Playing(C::ButtonDisabled));
    EXPECT_TRUE(toggle.ToggleState());
    EXPECT_EQ(events, std::vector<std::string>{"on"});
    EXPECT_EQ(toggle.buttonText->GetText(), "ON");
    EXPECT_EQ(toggle.buttonIcon->GetColor(), toggle.enabledColor);
}

TEST_F(ToggleTest, NonInteractableToggleStillFlips) {
    auto& toggle = MakeToggle<templ::DefaultToggleButton>("Locked");
    toggle.SetInteractable(false);
    ClearHaptics();
    TapOn(toggle);
    EXPECT_TRUE(Playing(C::ButtonInactive));
    EXPECT_EQ(Haptics(), std::vector<engine::HapticTypes>{engine::HapticTypes::Warning});
    // The lock changes only the feedback here. A plain button withholds its click event when
    // locked, but the toggle changes state, raises its event and updates its look.
    EXPECT_TRUE(toggle.ToggleState());
    EXPECT_EQ(events, std::vector<std::string>{"on"});
    EXPECT_EQ(toggle.buttonText->GetText(), "ON");
}

TEST_F(ToggleTest, InitializeShowsOnlyTheLookPartsInUse) {
    auto& toggle = MakeToggle<templ::DefaultToggleButton>("Parts");
    toggle.useText = false;
    toggle.useObject = true;
    // Both objects are supplied so that Initialize can show one and hide the other: false must
    // leave only the second active, and true only the first.
    toggle.enabledObject = &engine::GameObject::Create("OnObject");
    toggle.disabledObject = &engine::GameObject::Create("OffObject");
    engine::Sprite onSprite{"On", {10.0f, 10.0f}};
    engine::Sprite offSprite{"Off", {10.0f, 10.0f}};
    toggle.useIcon = true;
    toggle.enabledIcon = &onSprite;
    toggle.disabledIcon = &offSprite;
    toggle.Initialize(false);
    // Text is not in use, so the label's whole object is hidden. The icon stays visible because
    // both its colour and its sprite are in use.
    EXPECT_FALSE(toggle.buttonText->GetGameObject().ActiveSelf());
    EXPECT_TRUE(toggle.buttonIcon->GetGameObject().ActiveSelf());
    EXPECT_EQ(toggle.buttonIcon->GetSprite(), &offSprite);
    EXPECT_FALSE(toggle.enabledObject->ActiveSelf());
    EXPECT_TRUE(toggle.disabledObject->ActiveSelf());
    // Initialize sets the look without raising an event, so listeners hear only of later changes.
    EXPECT_TRUE(events.empty());
    toggle.Initialize(true);
    EXPECT_EQ(toggle.buttonIcon->GetSprite(), &onSprite);
    EXPECT_TRUE(toggle.enabledObject->ActiveSelf());
    EXPECT_FALSE(toggle.disabledObject->ActiveSelf());
    // With text unused the answer is false even though a label is set. With text in use and no
    // label it becomes true.
    EXPECT_FALSE(toggle.IsButtonTextRequired());
    toggle.useText = true;
    toggle.buttonText = nullptr;
    EXPECT_TRUE(toggle.IsButtonTextRequired());
}

TEST_F(ToggleTest, SettingsGroupOpensClosesAndClosesByItself) {
    auto& settings = MakeToggle<templ::ToggleSettingsButton>("Settings");
    settings.iconTransform =
        engine::GameObject::CreateUI("Gear", &settings.GetTransform()).GetComponent<engine::RectTransform>();
    settings.parentTransform =
        engine::GameObject::CreateUI("Frame", &canvas->GetTransform()).GetComponent<engine::RectTransform>();
    // The frame starts at its closed size, so growing to a height of 256 and shrinking back to 128
    // are both real changes.
    settings.parentTransform->SetSizeDelta(settings.minSize);
    auto angle = [&] { return glm::degrees(glm::eulerAngles(settings.iconTransform->LocalRotation()).z); };

    Begin();
    TapOn(settings);
    EXPECT_TRUE(settings.ToggleState());
    EXPECT_TRUE(Playing(C::ButtonEnabled));
    EXPECT_EQ(events, std::vector<std::string>{"on"});
    RunTo(0.35);
    EXPECT_EQ(settings.parentTransform->SizeDelta(), glm::vec2(128.0f, 256.0f));
    // Half a turn can come out of the Euler conversion as 180 or -180 degrees, so the sign is
    // dropped before comparing.
    EXPECT_NEAR(std::abs(angle()), 180.0f, 0.5f);
    // The state flips by itself shortly after five seconds, but the frame needs time to shrink, so
    // its size is read only at 5.5 s.
    RunTo(5.1);
    EXPECT_FALSE(settings.ToggleState()); // closed by itself
    RunTo(5.5);
    EXPECT_EQ(settings.parentTransform->SizeDelta(), glm::vec2(128.0f, 128.0f));

    // A click at 2 s closes at once; an opening at 3 s stays open until 8 s.
    Begin();
    TapOn(settings);
    RunTo(2.0);
    TapOn(settings);
    EXPECT_FALSE(settings.ToggleState());
    EXPECT_TRUE(Playing(C::ButtonDisabled));
    RunTo(3.0);
    TapOn(settings);
    // The first opening would have closed at 5 s. Being open at 7.9 s shows that the click at 2 s
    // cancelled that timer, and 8.1 s is just past 3 + 5.
    RunTo(7.9);
    EXPECT_TRUE(settings.ToggleState());
    RunTo(8.1);
    EXPECT_FALSE(settings.ToggleState());
    // Only clicks raise the events; closing by itself does not.
    EXPECT_EQ(events, (std::vector<std::string>{"on", "on", "off", "on"}));
}

TEST_F(ToggleTest, SlidingLookFollowsTheToggleWithItsDelay) {
    auto& toggle = MakeButton<templ::DefaultToggleButton>("Slider");
    engine::GameObject& go = toggle.GetGameObject();
    // Creates a child at the given local position and returns its transform, which serves as a
    // mark for the ball or as the ball itself.
    auto place = [&](const char* name, glm::vec3 at) -> engine::Transform* {
        engine::GameObject& mark = engine::GameObject::CreateUI(name, &go.GetTransform());
        mark.GetTransform().SetLocalPosition(at);
        return &mark.GetTransform();
    };
    // The object is inactive while the component is added and filled in, so the component wakes
    // only when its references are set. Activating the object first would let it start with empty
    // ones.
    go.SetActive(false);
    auto& look = go.AddComponent<templ::CustomToggleButtonBehaviour>();
    look.ballOnPosition = place("OnPlace", {40.0f, 0.0f, 0.0f});
    look.ballOffPosition = place("OffPlace", {-40.0f, 0.0f, 0.0f});
    look.ball = place("Ball", {0.0f, 0.0f, 0.0f});
    look.background = &engine::GameObject::CreateUI("Back", &go.GetTransform()).AddComponent<engine::Image>();
    look.onText = &engine::GameObject::CreateUI("On", &go.GetTransform()).AddComponent<engine::Text>();
    look.offText = &engine::GameObject::CreateUI("Off", &go.GetTransform()).AddComponent<engine::Text>();
    go.SetActive(true);
    Frames(1);
    // The ball was placed at 0 and the toggle is off, so the starting look puts it straight at the
    // off mark, with no slide from the middle.
    EXPECT_EQ(look.ball->LocalPosition(), glm::vec3(-40.0f, 0.0f, 0.0f));
    EXPECT_EQ(look.background->GetColor(), look.offBackgroundColor);
    // Comparing in 8-bit channels keeps float rounding out of the result.
    EXPECT_EQ(engine::Color32(look.onBackgroundColor), engine::Color32(234, 250, 231, 255));
    EXPECT_FLOAT_EQ(look.onText->GetColor().a, 0.0f);

    TapOn(toggle);
    Begin(); // the click came in this frame
    RunTo(0.04);
    EXPECT_FLOAT_EQ(look.ball->LocalPosition().x, -40.0f); // waits out its delay
    // This moment lies between the end of the label fade and the arrival of the ball, so one check
    // can see the first finished and the second still moving.
    RunTo(0.19);
    EXPECT_FLOAT_EQ(look.onText->GetColor().a, 1.0f); // the label fade ended at 0.18 s
    EXPECT_LT(look.ball->LocalPosition().x, 40.0f);   // the ball is still on its way
    RunTo(0.26);
    EXPECT_FLOAT_EQ(look.ball->LocalPosition().x, 40.0f);
    EXPECT_EQ(look.background->GetColor(), look.onBackgroundColor);

    look.SetEnabled(false);
    // This tap turns the toggle off again, which would send the ball to -40. Staying at 40 shows
    // that a disabled look has stopped listening.
    TapOn(toggle);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(look.ball->LocalPosition().x, 40.0f); // no longer follows
}
