/*
 * Taps buttons and checks the feedback they give: sounds, haptics, log lines and events, including
 * the order in which these come. Behaviour common to buttons is tested through DefaultButton,
 * while ButtonSound and ButtonHaptic are components tested on their own. TapOn performs the press
 * and release, and Playing, Haptics and the log then tell what it caused. Earlier haptic records
 * are cleared before a tap wherever the whole list is compared.
 */
#include <gtest/gtest.h>

#include "../ButtonTestSupport.h"
#include "engine/scene/Destroy.h"
#include "template/presentation/buttons/ButtonHaptic.h"
#include "template/presentation/buttons/ButtonSound.h"
#include "template/presentation/buttons/DefaultButton.h"

using namespace panel_test;
using C = templ::SoundType::Common;

namespace {

class BaseButtonTest : public ButtonTest {
protected:
    // Notes each event with what had sounded, vibrated and been logged by then.
    void Watch(templ::BaseButton& button) {
        // The plus or minus is decided inside the listener, so "down +" proves that the sound had
        // started before the event was raised. A check made after the tap could not tell the
        // order.
        button.onPointerDownEvent.Add(
            [this] { seen.push_back(std::string("down ") + (Playing(C::ButtonDown) ? "+" : "-")); });
        button.onPointerUpEvent.Add(
            [this] { seen.push_back(std::string("up ") + (Playing(C::ButtonUp) ? "+" : "-")); });
        button.onPointerClickEvent.Add([this] {
            const bool heard = Playing(C::ButtonTap);
            // The whole haptic list must be a single Selection, so one stray vibration is enough
            // to give "click -". The log text below holds the class name, so a plus also needs a
            // DefaultButton without a description of its own.
            const bool felt = Haptics() == std::vector<engine::HapticTypes>{engine::HapticTypes::Selection};
            const bool logged = log.Contains("Button clicked: DefaultButton");
            seen.push_back(std::string("click ") + (heard && felt && logged ? "+" : "-"));
        });
    }
    std::vector<std::string> seen;
};

} // namespace

TEST_F(BaseButtonTest, TapOnInteractableButtonSoundsVibratesLogsThenRaisesClick) {
    auto& button = MakeButton<templ::DefaultButton>("Play");
    Watch(button);
    ClearHaptics();
    TapOn(button);
    EXPECT_EQ(seen, (std::vector<std::string>{"down +", "up +", "click +"}));
    EXPECT_FALSE(Playing(C::ButtonInactive));
}

TEST_F(BaseButtonTest, TapOnNonInteractableButtonOnlySoundsInactiveAndWarns) {
    auto& button = MakeButton<templ::DefaultButton>("Locked");
    Watch(button);
    button.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
    ClearHaptics();
    TapOn(button);
    // There is no click entry: a locked button still gives its down and up sounds and events, but
    // the click event is held back.
    EXPECT_EQ(seen, (std::vector<std::string>{"down +", "up +"}));
    EXPECT_TRUE(Playing(C::ButtonInactive));
    EXPECT_FALSE(Playing(C::ButtonTap));
    EXPECT_EQ(Haptics(), std::vector<engine::HapticTypes>{engine::HapticTypes::Warning});
    EXPECT_EQ(log.Count("Button clicked: "), 0);
}

TEST_F(BaseButtonTest, FlagsSwitchOffEachFeedback) {
    auto& button = MakeButton<templ::DefaultButton>("Quiet");
    button.playClickSound = false;
    button.playDownSound = false;
    button.playUpSound = false;
    button.triggerHaptic = false;
    button.logEvent = false;
    int clicks = 0;
    button.onPointerClickEvent.Add([&] { ++clicks; });
    ClearHaptics();
    TapOn(button);
    // The counted click shows that the tap did arrive, so the silence checked below comes from the
    // flags and not from a miss.
    EXPECT_EQ(clicks, 1);
    for (const char* name : {C::ButtonDown, C::ButtonUp, C::ButtonTap})
        EXPECT_FALSE(Playing(name)) << name;
    EXPECT_TRUE(Haptics().empty());
    EXPECT_EQ(log.Count("Button clicked: "), 0);
}

TEST_F(BaseButtonTest, LogLineNamesTheDescriptionOrElseTheClass) {
    auto& plain = MakeButton<templ::DefaultButton>("Plain");
    EXPECT_EQ(plain.Description(), "DefaultButton");
    plain.description = "Settings";
    TapOn(plain);
    EXPECT_TRUE(log.Contains("Button clicked: Settings"));
}

TEST_F(BaseButtonTest, WithoutSoundServiceTheClickStillGoesOn) {
    // The service goes before the button is made and tapped, so the button's sounds have nowhere
    // to go. The failed lookup is logged and the click event still follows.
    engine::DestroyImmediate(sounds->GetGameObject());
    auto& button = MakeButton<templ::DefaultButton>("Alone");
    int clicks = 0;
    button.onPointerClickEvent.Add([&] { ++clicks; });
    TapOn(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(log.Count("There is no service like : "), 0);
}

TEST_F(BaseButtonTest, HiddenButtonGetsNoTaps) {
    auto& button = MakeButton<templ::DefaultButton>("Hidden");
    int clicks = 0;
    button.onPointerClickEvent.Add([&] { ++clicks; });
    // The position is read before the button is hidden, and Tap is given the bare point, so the
    // tap lands where the button was.
    const glm::vec2 at = Centre(*button.GetComponent<engine::RectTransform>());
    button.SetActive(false);
    Tap(at);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ButtonSoundPlaysTapWhateverTheInteractableFlag) {
    auto& add = MakeButton<templ::ButtonSound>("Tap");
    // Only the flag of the engine's button is turned off. ButtonSound does not heed it and still
    // plays the tap sound, the one sound of the three that it plays with its default settings.
    add.GetComponent<engine::Button>()->SetInteractable(false);
    TapOn(add);
    EXPECT_TRUE(Playing(C::ButtonTap));
    EXPECT_FALSE(Playing(C::ButtonDown));
    EXPECT_FALSE(Playing(C::ButtonUp));

    // The second button sits at another place, so a tap on it does not land on the first one.
    auto& all = MakeButton<templ::ButtonSound>("All", {200.0f, 300.0f});
    all.playTapSound = false;
    all.playDownSound = true;
    all.playUpSound = true;
    // Silences the tap sound left over from the first button, which could otherwise still be
    // playing when its absence is checked below.
    sounds->StopAll();
    TapOn(all);
    EXPECT_FALSE(Playing(C::ButtonTap));
    EXPECT_TRUE(Playing(C::ButtonDown));
    EXPECT_TRUE(Playing(C::ButtonUp));
}

TEST_F(ButtonTest, ButtonHapticVibratesAtPressAndRelease) {
    auto& haptic = MakeButton<templ::ButtonHaptic>("Buzz");
    ClearHaptics();
    TapOn(haptic);
    // One impact belongs to the press and one to the release, so a single tap gives two.
    EXPECT_EQ(Haptics(), (std::vector<engine::HapticTypes>{engine::HapticTypes::SoftImpact,
                                                           engine::HapticTypes::SoftImpact}));
    haptic.HapticFix();
    // Only the last event is looked at, because the recorder still holds those of the tap.
    EXPECT_EQ(engine::Haptics::Recorder()->Events().back().kind, engine::HapticEventKind::Vibrate);
}
