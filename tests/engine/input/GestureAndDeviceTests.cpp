/*
 * Checks what is built on top of the raw fingers: two-finger gestures, the mouse acting as a
 * finger, keys, and the FingerUpdate component that passes deltas on to handlers. The gesture
 * tests place a probe component in the scene which reads the filtered fingers in each Update and
 * accumulates pinch and twist; a test drives the touches and then reads the totals. The mouse and
 * key tests inject a change, run a frame and read the state right after it, because the down and
 * up flags hold for a single frame.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/FingerFilter.h"
#include "engine/input/FingerUpdate.h"
#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/input/TouchDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Reads the two-finger gesture once per frame, after the input phase.
class GestureProbe : public Behaviour {
public:
    void Update() override {
        const auto fingers = filter.GetFingers();
        // The scale is a ratio to the frame before, so frames combine by multiplying, while twist
        // is an angle per frame and adds up. With one finger the two give 1 and 0 and leave the
        // totals as they were.
        pinchProduct *= Gesture::PinchScale(fingers);
        twistSum += Gesture::TwistDegrees(fingers);
        // There is no centre for an empty list. The last one is then kept, so a test can read it
        // after the fingers have left.
        if (auto c = Gesture::ScreenCenter(fingers)) center = *c;
        counts.push_back(static_cast<int>(fingers.size()));
    }
    FingerFilter filter;
    float pinchProduct = 1.0f;
    float twistSum = 0.0f;
    glm::vec2 center{-1.0f};
    std::vector<int> counts;
};

class Gestures : public ::testing::Test {
protected:
    Engine engine;
    TouchDriver touch{engine};
    // Refers to the live component, so tests can read and reset its totals. It must stay below
    // engine, because members are initialized in the order of declaration.
    GestureProbe& probe = GameObject::Create("probe").AddComponent<GestureProbe>();
};

} // namespace

TEST_F(Gestures, PinchScaleMultipliesToTheSpreadRatio) {
    struct Case {
        float from, to, product;
    };
    for (const Case& c : {Case{200, 400, 2.0f}, Case{400, 100, 0.25f}}) {
        // The probe lives through both cases, so its product has to start again at 1. Spreading
        // from 200 to 400 multiplies up to 2, closing from 400 to 100 to 0.25, whatever the number
        // of steps.
        probe.pinchProduct = 1.0f;
        touch.Pinch({540, 960}, c.from, c.to, 10);
        EXPECT_NEAR(probe.pinchProduct, c.product, 1e-4f);
    }
    EXPECT_EQ(probe.center, glm::vec2(540, 960));
}

TEST_F(Gestures, TwistSumsTheTurnCounterClockwise) {
    // The spread stays at 200, so the scale stays 1 while the pair turns by 90 degrees in 9 steps
    // of 10.
    touch.Pinch({300, 300}, 200, 200, 9, 90.0f);
    EXPECT_NEAR(probe.twistSum, 90.0f, 1e-3f);
    EXPECT_NEAR(probe.pinchProduct, 1.0f, 1e-4f);
    probe.twistSum = 0.0f;
    touch.Pinch({300, 300}, 200, 200, 6, -30.0f, 45.0f);
    EXPECT_NEAR(probe.twistSum, -30.0f, 1e-3f);
}

TEST_F(Gestures, OneFingerHasNoPinchOrTwist) {
    touch.Drag({{0, 0}, {300, 300}}, 5);
    EXPECT_FLOAT_EQ(probe.pinchProduct, 1.0f);
    EXPECT_FLOAT_EQ(probe.twistSum, 0.0f);
    EXPECT_FALSE(Gesture::ScreenCenter({}).has_value());
}

TEST_F(Gestures, FilterWithRequiredCountIgnoresOtherCounts) {
    probe.filter.requiredFingerCount = 2;
    touch.Down(0, {100, 100});
    engine.RunFrame();
    touch.Down(1, {200, 100});
    engine.RunFrame();
    touch.Down(2, {300, 100});
    engine.RunFrame();
    // One, two and three fingers are down in frames 1 to 3. The count has to match exactly, so the
    // third finger empties the list again.
    EXPECT_EQ(probe.counts, (std::vector<int>{0, 2, 0}));
}

TEST(MouseEmulation, ButtonZeroIsFingerZeroWhileNoTouchIsDown) {
    Engine engine;
    std::vector<std::string> events;
    auto down = Input::OnFingerDown().Subscribe([&](const Finger& f) {
        events.push_back("down " + std::to_string(f.Index()) + (f.IsMouse() ? " mouse" : " touch"));
    });
    auto up = Input::OnFingerUp().Subscribe([&](const Finger& f) {
        events.push_back("up " + std::to_string(f.Index()) + (f.IsMouse() ? " mouse" : " touch"));
    });

    Input::InjectMousePosition({100, 100});
    // The position goes in before the press, so the mouse finger starts at (100, 100) and the
    // later move to (160, 100) gives a delta of (60, 0).
    Input::InjectMouseButton(0, true);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::InjectMousePosition({160, 100});
    engine.RunFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    ASSERT_NE(Input::FindFinger(0), nullptr);
    EXPECT_EQ(Input::FindFinger(0)->ScreenDelta(), glm::vec2(60, 0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(160, 100));
    Input::InjectMouseButton(0, false);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The up flag belongs to the release frame alone; one more frame clears it.
    engine.RunFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // A touch held: the mouse adds no finger, and the touch holds button 0.
    Input::InjectTouch(4, TouchPhase::Began, {700, 800});
    engine.RunFrame();
    Input::InjectMouseButton(0, true);
    engine.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::MousePosition(), glm::vec2(700, 800));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The last press of button 0 leaves no line here, since finger 4 was already down.
    EXPECT_EQ(events, (std::vector<std::string>{"down 0 mouse", "up 0 mouse", "down 4 touch"}));
}

TEST(MouseEmulation, TouchLiftsAHeldMouseFingerAndOtherButtonsAreOnlyButtons) {
    Engine engine;
    int taps = 0;
    auto tap = Input::OnFingerTap().Subscribe([&](const Finger&) { ++taps; });
    // A press of button 1 sets its own flags but creates no finger, so the touch count stays 0.
    Input::InjectMouseButton(1, true);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::TouchCount(), 0);

    Input::InjectMouseButton(0, true);
    engine.RunFrame();
    Input::InjectTouch(0, TouchPhase::Began, {5, 5});
    engine.RunFrame();
    const auto& fingers = Input::Fingers();
    // The mouse finger and the new touch both use index 0 and share this frame: the mouse finger
    // is listed first, in its up state, and the touch second, just down. Only IsMouse tells them
    // apart.
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_TRUE(fingers[0]->IsMouse() && fingers[0]->Up());
    EXPECT_TRUE(!fingers[1]->IsMouse() && fingers[1]->Down());
    // The mouse finger was down briefly and did not move, but being lifted by a touch does not
    // count as a tap.
    EXPECT_EQ(taps, 0);
}

TEST(MouseEmulation, ClickWithinOneFrameIsHeldForAFrame) {
    Engine engine;
    TouchDriver touch(engine);
    int taps = 0;
    auto tap = Input::OnFingerTap().Subscribe([&](const Finger& f) { taps += f.IsMouse() ? 1 : 0; });
    Input::InjectMouseButton(0, true);
    // The release is put off by a frame, as it is for touches, so the down and the up flag can
    // each be seen in a frame of their own.
    Input::InjectMouseButton(0, false);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    engine.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    touch.Click({20, 20});
    // One tap comes from the press and release above, the other from Click.
    EXPECT_EQ(taps, 2);
}

TEST(Keys, DownHeldAndUpByCodeAndName) {
    Engine engine;
    // An unknown key name is refused with false.
    EXPECT_FALSE(Input::InjectKey("no such key", true));
    Input::InjectKey("Escape", true);
    Input::InjectKey(KeyCode::A, true);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // Names and codes reach the same key, and case does not matter: "Escape" was injected and
    // "escape" is read below.
    EXPECT_TRUE(Input::GetKeyDown("a"));
    EXPECT_TRUE(Input::AnyKeyDown());
    engine.RunFrame();
    EXPECT_FALSE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("escape"));
    EXPECT_TRUE(Input::AnyKey());
    // Up and down again within one frame: up now, down in the next frame.
    Input::InjectKey(KeyCode::Escape, false);
    Input::InjectKey(KeyCode::Escape, true);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey("f13"));
}

TEST(KeyNames, RoundTrip) {
    for (KeyCode key : {KeyCode::A, KeyCode::Z, KeyCode::Alpha0, KeyCode::Space, KeyCode::F1, KeyCode::F12,
                        KeyCode::LeftShift, KeyCode::PageDown, KeyCode::UpArrow}) {
        auto back = KeyFromName(KeyName(key));
        // Ends the test before an empty optional would be dereferenced.
        ASSERT_TRUE(back.has_value()) << KeyName(key);
        EXPECT_EQ(*back, key);
    }
}

TEST(FingerUpdateComponent, HandsDeltasToHandlersWhileEnabled) {
    Engine engine;
    TouchDriver touch(engine);
    auto& go = GameObject::Create("weapon");
    auto& component = go.AddComponent<FingerUpdate>();
    std::vector<glm::vec2> deltas;
    int fingers = 0;
    auto a = component.onDelta.Subscribe([&](glm::vec2 d) { deltas.push_back(d); });
    auto b = component.onFinger.Subscribe([&](const Finger&) { ++fingers; });

    touch.Drag({{0, 0}, {20, 10}}, 2);
    // The down frame hands over a zero delta, then come two steps of (10, 5). The up frame calls
    // no handler, so onFinger counts 3 as well.
    EXPECT_EQ(deltas, (std::vector<glm::vec2>{{0, 0}, {10, 5}, {10, 5}}));
    EXPECT_EQ(fingers, 3);

    component.SetEnabled(false);
    touch.Drag({{0, 0}, {20, 10}}, 2);
    EXPECT_EQ(deltas.size(), 3u);

    component.SetEnabled(true);
    component.ignoreIfStatic = true;
    component.deltaSpace = FingerUpdate::DeltaSpace::ScreenFraction;
    component.multiplier = 2.0f;
    // The down frame is static and now skipped, so only the one step arrives. Its 108 pixels are
    // 0.1 of a screen 1080 wide, and the multiplier of 2 makes that 0.2.
    touch.Drag({{0, 0}, {108, 0}}, 1);
    ASSERT_EQ(deltas.size(), 4u);
    EXPECT_FLOAT_EQ(deltas[3].x, 0.2f);

    Destroy(go);
    engine.RunFrame();
    touch.Drag({{0, 0}, {20, 10}}, 2);
    EXPECT_EQ(deltas.size(), 4u);
}

TEST(FingerUpdateComponent, FilterSkipsFingersThatStartedOverUi) {
    Engine engine;
    TouchDriver touch(engine);
    UiHooks hooks;
    hooks.isOverUi = [](glm::vec2 p) { return p.x < 100.0f; };
    Input::SetUiHooks(hooks);
    auto& component = GameObject::Create("c").AddComponent<FingerUpdate>();
    component.filter.ignoreStartedOverGui = true;
    int calls = 0;
    auto sub = component.onFinger.Subscribe([&](const Finger&) { ++calls; });
    // Starts at x = 50 over the UI and leaves it. The start decides, so no update gets through
    // even outside the band.
    touch.Drag({{50, 0}, {500, 0}}, 3);
    EXPECT_EQ(calls, 0);
    touch.Drag({{500, 0}, {50, 0}}, 3);
    // This drag starts outside and ends over the UI, which the filter does not mind: the down
    // frame and three steps make 4 calls.
    EXPECT_EQ(calls, 4);
}
