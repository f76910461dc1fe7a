/*
 * Checks that the tween shortcuts for components and materials move the right property to the
 * right value while an Engine runs frames. The two broad tests start linear one-second tweens,
 * look at 0.5 s for the midpoint of start and end, and look again at 1.1 s for the end value
 * itself. The others cover text that changes in whole steps and a target destroyed in mid-tween.
 * Start values that a test does not set are the components' defaults, so a changed default would
 * shift the expected midpoints.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
class ComponentTweens : public ::testing::Test {
protected:
    // Declared before ui because members are initialised in declaration order, and the initialiser
    // of ui already creates an object.
    Engine engine;
    GameObject& ui = GameObjectUi::Create("ui");
};
} // namespace

TEST_F(ComponentTweens, LinearShortcutsReachTheirPropertyHalfwayAndAtTheEnd) {
    auto& group = ui.AddComponent<CanvasGroup>();
    auto& image = ui.AddComponent<Image>();
    auto& source = GameObject::Create("audio").AddComponent<AudioSource>();
    auto& camera = GameObject::Create("camera").AddComponent<Camera>();
    Material material("m");
    material.SetFloat("_Glow", 0.0f);
    image.SetFillAmount(0.0f);
    camera.SetFieldOfView(60.0f);
    // Alpha is not set beforehand: the expected 0.5 relies on a default of 1. The same goes for
    // the volume below, and for the anchored position, which must start at 0.
    TweenFade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    TweenFillAmount(image, 1.0f, 1.0f).SetEase(Ease::Linear);
    TweenVolume(source, 0.0f, 1.0f).SetEase(Ease::Linear);
    TweenFieldOfView(camera, 40.0f, 1.0f).SetEase(Ease::Linear);
    TweenFloat(material, "_Glow", 2.0f, 1.0f).SetEase(Ease::Linear);
    TweenAnchorPos(RectTransform::Of(image), {100, 0}, 1.0f).SetEase(Ease::Linear);
    engine.RunFor(0.5);
    EXPECT_NEAR(group.Alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(image.FillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(source.Volume(), 0.5f, 0.02f);
    // The tolerances allow for being one frame off. A frame is 1/60 of the way, which is 0.33 on
    // this range of 20, 0.017 on a range of 1 and 1.7 on a range of 100.
    EXPECT_NEAR(camera.FieldOfView(), 50.0f, 0.4f);
    EXPECT_NEAR(material.GetFloat("_Glow"), 1.0f, 0.04f);
    EXPECT_NEAR(RectTransform::Of(image).AnchoredPosition().x, 50.0f, 2.0f);
    // Brings the total to 1.1 s, safely past the end, so the end values can be compared without a
    // frame's tolerance.
    engine.RunFor(0.6);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 40.0f);
}

TEST_F(ComponentTweens, ColourSizeSpacingPitchAndIntensityShortcuts) {
    auto& tinted = ui.AddComponent<Image>();
    auto& faded = GameObjectUi::Create("faded").AddComponent<Image>();
    // Different values in each channel, so that a fade writing to red, green or blue would show.
    faded.SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    auto& text = GameObjectUi::Create("text").AddComponent<Text>();
    auto& rect = RectTransform::Of(text);
    rect.SetSizeDelta({100, 40});
    auto& source = GameObject::Create("audio").AddComponent<AudioSource>();
    auto& light = GameObject::Create("light").AddComponent<Light>();
    light.SetIntensity(1.0f);
    Material material("m");
    material.SetColor("_EmissionColor", Color::Black);

    TweenColor(tinted, Color(0.0f, 0.0f, 1.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    TweenFade(faded, 0.0f, 1.0f).SetEase(Ease::Linear);
    TweenSizeDelta(rect, {300, 80}, 1.0f).SetEase(Ease::Linear);
    TweenCharacterSpacing(text, 10.0f, 1.0f).SetEase(Ease::Linear);
    TweenPitch(source, 2.0f, 1.0f).SetEase(Ease::Linear);
    TweenIntensity(light, 3.0f, 1.0f).SetEase(Ease::Linear);
    TweenColor(material, "_EmissionColor", Color(1.0f, 0.5f, 0.0f, 1.0f), 1.0f).SetEase(Ease::Linear);

    engine.RunFor(0.5);
    // The image starts as opaque white, so red goes 1 to 0 and reads 0.5, blue goes 1 to 1 and
    // must not move, and alpha goes 1 to 0.
    EXPECT_NEAR(tinted.GetColor().r, 0.5f, 0.02f);
    EXPECT_NEAR(tinted.GetColor().b, 1.0f, 1e-5f);
    EXPECT_NEAR(tinted.GetColor().a, 0.5f, 0.02f);
    // A fade touches the alpha only.
    EXPECT_NEAR(faded.GetColor().a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(faded.GetColor().g, 0.4f);
    EXPECT_NEAR(rect.SizeDelta().x, 200.0f, 4.0f);
    EXPECT_NEAR(rect.SizeDelta().y, 60.0f, 1.0f);
    EXPECT_NEAR(text.CharacterSpacing(), 5.0f, 0.2f);
    EXPECT_NEAR(source.Pitch(), 1.5f, 0.02f);
    EXPECT_NEAR(light.Intensity(), 2.0f, 0.04f);
    // Green runs from 0 to 0.5, so halfway it is 0.25.
    EXPECT_NEAR(material.GetColor("_EmissionColor").g, 0.25f, 0.01f);
    // Only the named property moves.
    EXPECT_EQ(material.GetColor(), Color::White);

    engine.RunFor(0.6);
    EXPECT_EQ(tinted.GetColor(), Color(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(faded.GetColor(), Color(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(300, 80));
    EXPECT_FLOAT_EQ(text.CharacterSpacing(), 10.0f);
    EXPECT_FLOAT_EQ(source.Pitch(), 2.0f);
    EXPECT_FLOAT_EQ(light.Intensity(), 3.0f);
    EXPECT_EQ(material.GetColor("_EmissionColor"), Color(1.0f, 0.5f, 0.0f, 1.0f));
}

TEST_F(ComponentTweens, CounterAndTypedTextWriteWholeNumbersAndWholeCharacters) {
    auto& counter = ui.AddComponent<Text>();
    TweenCounter(counter, 0, 2500, 1.0f).SetEase(Ease::Linear);
    auto& typed = GameObjectUi::Create("typed").AddComponent<Text>();
    // Four code points, the last two of three bytes each.
    TweenTypeText(typed, "ab\xE6\xA1\x88\xE4\xBB\xB6", 4.0f);
    // The last argument of TweenTypeText is a speed of four characters a second, so 0.55 s gives
    // 2.2 characters, of which the two whole ones are shown.
    engine.RunFor(0.55);
    EXPECT_EQ(typed.GetText(), "ab");
    // At 1.05 s all four characters are due. Counting bytes instead would give only 4 of the 8 and
    // cut the third character apart.
    engine.RunFor(0.5);
    // The counter writes its number with a thousands separator.
    EXPECT_EQ(counter.GetText(), "2,500");
    EXPECT_EQ(typed.GetText(), "ab\xE6\xA1\x88\xE4\xBB\xB6");
}

TEST_F(ComponentTweens, DestroyedTargetEndsTheTweenWithoutTouchingIt) {
    auto& image = ui.AddComponent<Image>();
    bool completed = false;
    TweenFillAmount(image, 0.0f, 1.0f).OnComplete([&] { completed = true; });
    engine.RunFrames(5);
    // The image goes with the object that holds it, about 0.08 s into a tween of 1 s. The 1.5 s
    // that follow would be enough to complete it, so a false flag shows that the tween was ended
    // rather than left waiting.
    Destroy(ui);
    engine.RunFor(1.5); // ASan catches any write into the freed image
    EXPECT_FALSE(completed);
}
