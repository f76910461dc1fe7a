/*
 * Scripts touches against a running engine and checks which finger events come out, in which frame
 * and with what data. Touches go in through TouchDriver or directly through Input::InjectTouch,
 * and take effect when the engine runs its next frame; Tap, Hold and Drag run the frames they need
 * themselves. The fixture subscribes to four global events before the test body starts and logs
 * them as text lines, so order, frame number and finger index can be compared in one go. Tests
 * with a case table build an Engine for each case instead.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/TouchDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Records every global finger event as "frame kind index".
class FingerEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // Builds one handler per event kind. The kind is kept as a bare pointer, so it has to be a
        // string literal or something else that outlives the subscriptions.
        auto record = [this](const char* kind) {
            return [this, kind](const Finger& f) {
                lines.push_back(std::to_string(Time::FrameCount()) + " " + kind + " " +
                                std::to_string(f.Index()));
            };
        };
        subs.push_back(Input::OnFingerDown().Subscribe(record("down")));
        subs.push_back(Input::OnFingerUpdate().Subscribe(record("update")));
        subs.push_back(Input::OnFingerUp().Subscribe(record("up")));
        subs.push_back(Input::OnFingerTap().Subscribe(record("tap")));
    }

    Engine engine;
    // Built from engine, so engine has to stay declared above it.
    TouchDriver touch{engine};
    Lines lines;
    // Declared last and therefore destroyed first: the handlers write to lines and must be gone
    // before it is.
    std::vector<Subscription> subs;
};

} // namespace

TEST_F(FingerEvents, TapGivesDownAndUpdateThenUpAndTap) {
    // Tap runs two frames. The down frame also carries an update, while the up frame has only the
    // up and the tap.
    touch.Tap({100, 200});
    EXPECT_EQ(lines, (Lines{"1 down 0", "1 update 0", "2 up 0", "2 tap 0"}));
}

TEST_F(FingerEvents, DriverHoldKeepsTheFingerStillForTheTimeAndLiftsItWithoutATap) {
    // Starts at an impossible age, so that an up event that never came cannot pass for a measured
    // value.
    float ageAtUp = -1.0f;
    glm::vec2 upAt{0.0f};
    auto sub = Input::OnFingerUp().Subscribe([&](const Finger& f) {
        ageAtUp = f.Age();
        upAt = f.ScreenPosition();
    });
    // At 60 frames per second, 0.5 s is 30 frames. With the down frame before them the finger is
    // held for 31, so its age at the up is 31 / 60, about 0.517 s.
    touch.Hold({300, 400}, 0.5, 2);
    const float frame = static_cast<float>(engine.FixedStep());
    EXPECT_NEAR(ageAtUp, 0.5f + frame, 1e-4f);
    EXPECT_EQ(upAt, glm::vec2(300, 400));
    // Down in frame 1, an update in each of the 31 held frames, the up in frame 32 and no tap.
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines.front(), "1 down 2");
    // Entry 0 is the down and entry n the update of frame n, so entry 31 belongs to the last held
    // frame.
    EXPECT_EQ(lines[31], "31 update 2");
    EXPECT_EQ(lines.back(), "32 up 2");
}

TEST_F(FingerEvents, HeldFingerUpdatesEveryFrameAndLeavesAfterItsUpFrame) {
    // Down, Move and Up only inject the touch; unlike Tap, they leave running the frame to the
    // caller.
    touch.Down(3, {10, 10});
    engine.RunFrame();
    engine.RunFrames(2); // held still: updates all the same
    touch.Up(3, {10, 10});
    engine.RunFrame();
    EXPECT_EQ(Input::Fingers().size(), 1u); // still listed in its up frame
    // Frame 5 drops the lifted finger from the list and adds no line to the log.
    engine.RunFrame();
    EXPECT_TRUE(Input::Fingers().empty());
    // Held 3 frames (0.05 s): short enough to tap.
    EXPECT_EQ(lines, (Lines{"1 down 3", "1 update 3", "2 update 3", "3 update 3", "4 up 3", "4 tap 3"}));
}

TEST_F(FingerEvents, WithinOneFrameDownsThenUpdatesThenUpsThenTaps) {
    touch.Down(0, {0, 0});
    engine.RunFrame();
    lines.clear();
    // The up goes in before the down, yet the events of finger 1 are expected first: a frame
    // raises its events grouped by kind over all fingers, not in the order of injection.
    touch.Up(0, {0, 0});
    touch.Down(1, {50, 50});
    engine.RunFrame();
    EXPECT_EQ(lines, (Lines{"2 down 1", "2 update 1", "2 up 0", "2 tap 0"}));
}

TEST_F(FingerEvents, TouchThatBeginsAndEndsBetweenFramesIsHeldForOneFrame) {
    touch.Down(0, {5, 5});
    // Both phases arrive before frame 1. The up is put off to frame 2, so the finger is seen down
    // for one frame and its down and up never share a frame.
    touch.Up(0, {5, 5});
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(lines, (Lines{"1 down 0", "1 update 0", "2 up 0", "2 tap 0"}));
}

TEST_F(FingerEvents, CanceledTouchIsLiftedWithoutTap) {
    touch.Down(0, {5, 5});
    engine.RunFrame();
    // Held still for one frame, this touch would tap if it ended normally. A cancel still raises
    // the up, so handlers that pair downs with ups stay balanced.
    Input::InjectTouch(0, TouchPhase::Canceled, {5, 5});
    engine.RunFrame();
    EXPECT_EQ(lines, (Lines{"1 down 0", "1 update 0", "2 up 0"}));
}

TEST_F(FingerEvents, MoveOfUnknownTouchBeginsItAndEndOfUnknownIsIgnored) {
    // A move for an id without a finger counts as its beginning, so 7 gets a down. An end for an
    // unknown id has nothing to lift, so 8 leaves no event.
    Input::InjectTouch(7, TouchPhase::Moved, {1, 1});
    Input::InjectTouch(8, TouchPhase::Ended, {1, 1});
    engine.RunFrame();
    EXPECT_EQ(lines, (Lines{"1 down 7", "1 update 7"}));
}

TEST(FingerTaps, OnlyShortStillTouchesTap) {
    struct Case {
        const char* name;
        double holdSeconds; // extra time held after the down frame
        float movePixels;
        bool taps;
    };
    // The frames around the hold add to the age. A hold of 0.15 s is lifted at about 0.18 s and
    // still taps, one of 0.3 s at about 0.33 s and does not, so the time limit lies between them.
    // The movement limit lies between 10 and 40 pixels.
    const Case cases[] = {
        {"instant", 0.0, 0.0f, true},       {"short hold", 0.15, 0.0f, true}, {"long hold", 0.3, 0.0f, false},
        {"small wobble", 0.0, 10.0f, true}, {"swipe", 0.0, 40.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        TouchDriver touch(engine);
        int taps = 0;
        auto sub = Input::OnFingerTap().Subscribe([&](const Finger&) { ++taps; });
        touch.Down(0, {500, 500});
        engine.RunFrame();
        engine.RunFor(c.holdSeconds);
        // Sent even when movePixels is 0, so that all cases go through the same sequence of
        // frames.
        touch.Move(0, {500 + c.movePixels, 500});
        engine.RunFrame();
        touch.Up(0, {500 + c.movePixels, 500});
        engine.RunFrame();
        EXPECT_EQ(taps, c.taps ? 1 : 0);
    }
}

TEST_F(FingerEvents, TapCountGrowsForQuickTapsAndRestartsAfterAPause) {
    std::vector<int> counts;
    auto sub = Input::OnFingerTap().Subscribe([&](const Finger& f) { counts.push_back(f.TapCount()); });
    // The second tap follows directly and counts as 2. After a second without touches the series
    // is over, so the third counts as 1 again although it hits the same spot.
    touch.Tap({10, 10});
    touch.Tap({10, 10});
    engine.RunFor(1.0);
    touch.Tap({10, 10});
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

TEST_F(FingerEvents, PositionsDeltaAndAgeFollowTheFrames) {
    struct Sample {
        glm::vec2 position, last, delta;
        float age;
        bool down;
    };
    std::vector<Sample> samples;
    auto sub = Input::OnFingerUpdate().Subscribe([&](const Finger& f) {
        // The values are copied out at each update, because the Finger object itself goes on
        // changing from frame to frame.
        samples.push_back({f.ScreenPosition(), f.LastScreenPosition(), f.ScreenDelta(), f.Age(), f.Down()});
    });
    // Two steps from (100, 100) to (130, 140) move the finger by (15, 20) a frame. The down frame
    // and the two steps give three updates; the up frame gives none.
    touch.Drag({{100, 100}, {130, 140}}, 2);
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].position, glm::vec2(100, 100));
    EXPECT_EQ(samples[0].delta, glm::vec2(0, 0));
    EXPECT_TRUE(samples[0].down);
    EXPECT_FLOAT_EQ(samples[0].age, 0.0f);
    EXPECT_EQ(samples[1].position, glm::vec2(115, 120));
    EXPECT_EQ(samples[1].last, glm::vec2(100, 100));
    EXPECT_EQ(samples[2].delta, glm::vec2(15, 20));
    EXPECT_FALSE(samples[2].down);
    // Age counts from the down frame, which itself has age 0, so the third sample is two frames
    // old.
    EXPECT_NEAR(samples[2].age, 2.0f / 60.0f, 1e-5f);
}

TEST(ScaledDelta, IsPixelsTimesReferenceOverScreenDpi) {
    struct Case {
        float dpi;
        glm::vec2 pixels;
        glm::vec2 scaled;
    };
    // The scaled delta is pixels * 200 / dpi. At 400 dpi 30 becomes 15 and -12 becomes -6; at 100
    // dpi both values double.
    const Case cases[] = {
        {200.0f, {30, -12}, {30, -12}},
        {400.0f, {30, -12}, {15, -6}},
        {100.0f, {30, -12}, {60, -24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        Engine engine;
        Application::SetScreen(1080, 1920, c.dpi);
        TouchDriver touch(engine);
        glm::vec2 scaled(0.0f);
        // Keeps only the latest update: the down frame writes a zero delta and the move frame
        // overwrites it.
        auto sub = Input::OnFingerUpdate().Subscribe([&](const Finger& f) { scaled = f.ScaledDelta(); });
        touch.Down(0, {200, 200});
        engine.RunFrame();
        touch.Move(0, glm::vec2(200, 200) + c.pixels);
        engine.RunFrame();
        EXPECT_FLOAT_EQ(scaled.x, c.scaled.x);
        EXPECT_FLOAT_EQ(scaled.y, c.scaled.y);
        EXPECT_FLOAT_EQ(Input::ScalingFactor(), 200.0f / c.dpi);
    }
}

TEST_F(FingerEvents, OverUiFlagsComeFromTheHookAndFiltersUseThem) {
    // The top band of the screen is UI.
    std::vector<std::string> routed;
    UiHooks hooks;
    hooks.isOverUi = [](glm::vec2 p) { return p.y > 1500.0f; };
    hooks.pointerDown = [&](int id, glm::vec2 p) {
        routed.push_back("down " + std::to_string(id) + " " + std::to_string(int(p.y)));
    };
    hooks.pointerMove = [&](int id, glm::vec2 p) {
        routed.push_back("move " + std::to_string(id) + " " + std::to_string(int(p.y)));
    };
    hooks.pointerUp = [&](int id, glm::vec2 p) {
        routed.push_back("up " + std::to_string(id) + " " + std::to_string(int(p.y)));
    };
    Input::SetUiHooks(hooks);

    touch.Down(0, {500, 1600});
    touch.Down(1, {500, 100});
    engine.RunFrame();
    // The pointer is used again after the next frame and then shows the new state, so the finger
    // object has to stay in place while its touch is down.
    const Finger* onUi = Input::FindFinger(0);
    ASSERT_NE(onUi, nullptr);
    EXPECT_TRUE(onUi->StartedOverGui());
    EXPECT_TRUE(onUi->IsOverGui());
    EXPECT_FALSE(Input::FindFinger(1)->StartedOverGui());
    // The first flag leaves out fingers that started over the UI, here finger 0. Without it both
    // are returned, even though finger 0 is still over the UI.
    EXPECT_EQ(Input::GetFingers(true).size(), 1u);
    EXPECT_EQ(Input::GetFingers(false).size(), 2u);

    touch.Move(0, {500, 300});
    engine.RunFrame();
    EXPECT_TRUE(onUi->StartedOverGui());
    EXPECT_FALSE(onUi->IsOverGui());
    // Finger 0 has left the band, so the second flag, which looks at the current position, no
    // longer drops it. The first flag still does, because where a touch started does not change.
    EXPECT_EQ(Input::GetFingers(false, true).size(), 2u);
    EXPECT_EQ(Input::GetFingers(true, false).size(), 1u);

    touch.Up(0, {500, 300});
    engine.RunFrame();
    // Finger 1 never moves and so adds only its down: the move hook is called for real movement,
    // unlike OnFingerUpdate, which comes every frame.
    EXPECT_EQ(routed, (Lines{"down 0 1600", "down 1 100", "move 0 300", "up 0 300"}));
    EXPECT_TRUE(Input::IsPointerOverGui({0, 1700}));
}

TEST_F(FingerEvents, RequiredCountFiltersAllOrNothing) {
    touch.Down(0, {0, 0});
    engine.RunFrame();
    // With one finger down, asking for two gives an empty list and not the one finger there is.
    EXPECT_TRUE(Input::GetFingers(false, false, 2).empty());
    touch.Down(1, {10, 0});
    engine.RunFrame();
    EXPECT_EQ(Input::GetFingers(false, false, 2).size(), 2u);
    EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(FingerEvents, HandlersOfDestroyedObjectsAreNotCalled) {
    class Listener : public Behaviour {
    public:
        void Awake() override { sub = Input::OnFingerDown().Subscribe(this, &Listener::OnFingerDown); }
        void OnFingerDown(const Finger&) { ++*count; }
        // Set by the test after AddComponent, so no finger event may arrive before that.
        int* count = nullptr;
        Subscription sub;
    };
    int count = 0;
    auto& go = GameObject::Create("listener");
    auto& listener = go.AddComponent<Listener>();
    listener.count = &count;
    // Bound without a subscription object too: ends with the object.
    Input::OnFingerDown().Add(&listener, &Listener::OnFingerDown);
    touch.Tap({1, 1});
    // The same method is bound twice, once in Awake and once through Add, so a single tap counts
    // 2. Once the object is destroyed both bindings are dead and the count stays at 2.
    EXPECT_EQ(count, 2);
    Destroy(go);
    engine.RunFrame();
    touch.Tap({1, 1});
    EXPECT_EQ(count, 2);
}
