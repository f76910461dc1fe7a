/*
 * Plays scripted touches into the engine's input and checks what the scene does with them. A step
 * of the ScriptedPlayer is a Task that moves on as the engine runs frames, so a test starts a
 * step, runs frames itself or through Finish, then looks at clicks, finger events or positions.
 * Waits are bounded by a count of frames or by a deadline, and a missed bound surfaces as
 * PlayerTimeout when the task's Result is read, not from the frame that reached it. Screen points
 * are in pixels, with y growing upwards.
 */
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/autoplay/ScriptedPlayer.h"
#include "engine/core/Log.h"
#include "engine/input/DragAlongPlane.h"
#include "engine/input/Finger.h"
#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/input/TouchSelectable.h"
#include "engine/input/TouchSelector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestSupport.h"
#include "tests/support/TouchScene.h"
#include "tests/support/VectorAsserts.h"

using namespace engine;
using namespace engine::testing;

namespace {

// The touch scene and an overlay canvas; the player's steps run as tasks while the test steps frames.
class ScriptedPlayerTest : public ::testing::Test {
protected:
    ScriptedPlayerTest() {
        camera = &MakeTouchScene();
        canvas = &uitest::MakeCanvas();
    }

    // Steps frames until the task ends; the frames it took.
    template <class T>
    int Finish(Task<T>& task, int most = 2000) {
        int frames = 0;
        // The limit turns a task that does not end into a failed check instead of a hang. The
        // check below is an EXPECT because ASSERT needs a function that returns void.
        while (!task.IsDone() && frames < most) {
            engine.RunFrame();
            ++frames;
        }
        EXPECT_TRUE(task.IsDone());
        return frames;
    }
    // x and y are the corner with the lowest coordinates: a button at (100, 300) is 200 by 100, so
    // its centre is (200, 350).
    Button& MakeButton(const std::string& name, float x, float y) {
        GameObject& go = uitest::MakeImage(canvas->GetTransform(), name, x, y, 200, 100).GetGameObject();
        auto& button = go.AddComponent<Button>();
        // The name is captured by value because the handler outlives this call.
        button.onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }
    glm::vec2 Screen(const glm::vec3& world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

    Engine engine;
    // The name opens the player's log lines; 120 is the bound in frames for steps that are given
    // none of their own.
    ScriptedPlayer player{"Test player", 120};
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

// Keeps what the fingers did, frame by frame.
class FingerLog : public Behaviour {
public:
    void Awake() override {
        subscriptions.push_back(Input::OnFingerDown().Subscribe(
            *this, [this](const Finger& f) { lines.push_back("down " + std::to_string(f.Index())); }));
        subscriptions.push_back(Input::OnFingerUp().Subscribe(*this, [this](const Finger& f) {
            lines.push_back("up " + std::to_string(f.Index()));
            upDelta = f.ScreenDelta();
            age = f.Age();
        }));
        subscriptions.push_back(
            Input::OnFingerTap().Subscribe(*this, [this](const Finger&) { lines.push_back("tap"); }));
    }
    void Update() override {
        const auto fingers = Input::GetFingers();
        // Scale factors multiply and twist angles add up over the frames, so the totals describe
        // the whole gesture: a spread from 200 to 400 ends at 2 however many frames it takes.
        pinch *= Gesture::PinchScale(fingers);
        twist += Gesture::TwistDegrees(fingers);
    }
    std::vector<std::string> lines;
    glm::vec2 upDelta{0.0f};
    float age = 0.0f;
    float pinch = 1.0f;
    float twist = 0.0f;
    std::vector<Subscription> subscriptions;
};

} // namespace

TEST_F(ScriptedPlayerTest, ProjectsA3DObjectThroughTheCameraAndNothingBehindOrInactive) {
    auto& box = GameObject::Create("box");
    box.GetTransform().SetPosition({2, 0, -1});
    const auto point = ScriptedPlayer::ScreenPointOf("box");
    ASSERT_TRUE(point.has_value());
    EXPECT_TRUE(VecNear(*point, Screen({2, 0, -1}), 1e-3f));
    // Right of the screen centre, below it (the camera looks down with +z up the screen).
    EXPECT_GT(point->x, 540.0f);
    EXPECT_LT(point->y, 960.0f);

    struct Case {
        const char* what;
        glm::vec3 position;
        bool active;
    };
    // The inactive case sits at the origin, within the camera's view, so being inactive is the one
    // reason it has no point.
    for (const Case& c : {Case{"behind the camera", {0, 20, 0}, true},
                          Case{"off the screen", {40, 0, 0}, true}, Case{"inactive", {0, 0, 0}, false}}) {
        box.GetTransform().SetPosition(c.position);
        box.SetActive(c.active);
        EXPECT_FALSE(ScriptedPlayer::ScreenPointOf(box).has_value()) << c.what;
        box.SetActive(true);
    }
    EXPECT_FALSE(ScriptedPlayer::ScreenPointOf("no such object").has_value());
}

TEST_F(ScriptedPlayerTest, ProjectsAUiButtonToItsCentreAndTapsIt) {
    MakeButton("Play", 100, 300);
    engine.RunFrame();
    const auto point = ScriptedPlayer::ScreenPointOf("Play");
    ASSERT_TRUE(point.has_value());
    EXPECT_TRUE(VecNear(*point, {200, 350}, 1e-3f));

    auto tap = player.TapObject("Play");
    const int frames = Finish(tap);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    // Down applied in one frame, up in the next.
    EXPECT_EQ(frames, 2);
}

TEST_F(ScriptedPlayerTest, AButtonIsTouchableOnlyWhenATouchThereWouldReachIt) {
    Button& button = MakeButton("Skip", 100, 300);
    engine.RunFrame();
    EXPECT_TRUE(ScriptedPlayer::IsTouchable("Skip"));

    struct Case {
        const char* what;
        std::function<void()> hide, show;
    };
    CanvasGroup& group = canvas->GetGameObject().AddComponent<CanvasGroup>();
    // The cover has the button's own rectangle and joins the canvas after it, which puts it on
    // top. Its show step finds it by name because it does not exist until hide has run.
    const std::vector<Case> cases = {
        {"scaled to nothing", [&] { button.GetTransform().SetLocalScale(glm::vec3(0.0f)); },
         [&] { button.GetTransform().SetLocalScale(glm::vec3(1.0f)); }},
        {"its group lets touches through", [&] { group.SetBlocksRaycasts(false); },
         [&] { group.SetBlocksRaycasts(true); }},
        {"covered", [&] { uitest::MakeImage(canvas->GetTransform(), "Cover", 100, 300, 200, 100); },
         [&] { GameObject::Find("Cover")->SetActive(false); }},
    };
    for (const auto& c : cases) {
        c.hide();
        engine.RunFrame();
        EXPECT_FALSE(ScriptedPlayer::IsTouchable("Skip")) << c.what;
        c.show();
        engine.RunFrame();
        EXPECT_TRUE(ScriptedPlayer::IsTouchable("Skip")) << c.what;
    }
}

TEST_F(ScriptedPlayerTest, TapObjectWaitsForTheButtonToShowThenTapsOnce) {
    Button& button = MakeButton("NoThanks", 400, 800);
    button.GetTransform().SetLocalScale(glm::vec3(0.0f));
    auto tap = player.TapObject("NoThanks");
    // 30 frames stay below the player's bound of 120, so the tap is still waiting rather than
    // timed out.
    engine.RunFrames(30);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(tap.IsDone());
    button.GetTransform().SetLocalScale(glm::vec3(1.0f));
    Finish(tap);
    EXPECT_EQ(clicks, (std::vector<std::string>{"NoThanks"}));
}

TEST_F(ScriptedPlayerTest, AWaitPastItsFrameBoundFailsWithALineNamingWhatItWaitedFor) {
    LogCapture log;
    int checks = 0;
    // This condition does not come true. It is checked once before a frame is waited for and once
    // after each frame, hence 31 checks for 30 frames.
    auto wait = player.WaitUntil(
        "the door", [&] { return ++checks < 0; }, 30);
    const int frames = Finish(wait);
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(checks, 31);
    EXPECT_THROW(wait.Result(), PlayerTimeout);
    EXPECT_TRUE(log.Contains("Test player: gave up after 30 frames waiting for the door"))
        << log.Texts().back();

    // A step on a button that never shows ends the same way, at the player's own bound; one that
    // comes in time does not.
    MakeButton("Never", 0, 0).GetTransform().SetLocalScale(glm::vec3(0.0f));
    auto tap = player.TapObject("Never");
    EXPECT_EQ(Finish(tap), player.FrameBound());
    EXPECT_THROW(tap.Result(), PlayerTimeout);
    EXPECT_EQ(log.Count("waiting for Never to be touchable"), 1);
    int frame = 0;
    // The sixth check is the first to pass, five frames after the first one.
    auto soon = player.WaitUntil(
        "five frames", [&] { return ++frame > 5; }, 30);
    EXPECT_EQ(Finish(soon), 5);
    EXPECT_NO_THROW(soon.Result());
}

TEST_F(ScriptedPlayerTest, ADragAlongAPathCarriesADragAlongPlaneObjectToItsEnd) {
    auto& box = GameObject::Create("crate");
    box.GetTransform().SetPosition({1, 0, 1});
    box.AddComponent<BoxCollider>();
    box.AddComponent<TouchSelectable>();
    auto& drag = box.AddComponent<DragAlongPlane>();
    // From the crate through a bend to three units further, in screen pixels from where it shows.
    const glm::vec2 start = Screen({1, 0, 1});
    // DragObject takes offsets from where the object shows, not screen points, hence the
    // subtraction.
    const glm::vec2 bend = Screen({3, 0, 1}) - start;
    const glm::vec2 end = Screen({3, 0, 4}) - start;
    auto task = player.DragObject("crate", {bend, end}, 12);
    // Half of the 12 frames, so the finger is still down and moving.
    engine.RunFrames(6);
    EXPECT_TRUE(drag.IsDragging());
    Finish(task);
    ExpectNear(box.GetTransform().Position(), {3, 0, 4}, 0.02f);
    EXPECT_FALSE(drag.IsDragging());
}

TEST_F(ScriptedPlayerTest, ADragAcrossAButtonPressesAndReleasesOnItsHandlers) {
    // Covers x from 100 to 300 and y from 100 to 200: (200, 150) is its centre and (800, 1500)
    // lies well outside.
    MakeButton("Lever", 100, 100);
    // Ends where it began, over the button, so the release clicks; ending off it does not.
    auto back = player.Drag({{200, 150}, {230, 150}, {200, 150}}, 4);
    Finish(back);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Lever"}));
    auto away = player.Drag({{200, 150}, {800, 1500}}, 4);
    Finish(away);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ScriptedPlayerTest, GesturesReachTheFingerEvents) {
    auto& log = GameObject::Create("log").AddComponent<FingerLog>();
    auto tap = player.Tap({300, 300});
    Finish(tap);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down 0", "up 0", "tap"}));

    log.lines.clear();
    // A touch held for a second is too long to count as a tap, so no third line follows.
    auto hold = player.Hold({300, 300}, 1.0);
    Finish(hold);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down 0", "up 0"}));
    EXPECT_GE(log.age, 1.0f);

    // A flick is lifted in the frame of its last move, so the lift still carries the speed.
    log.lines.clear();
    auto flick = player.Flick({300, 300}, {300, 900}, 3);
    // One frame for the press and three for the moves, the lift sharing the last. 600 pixels over
    // three moves leave a delta of 200.
    EXPECT_EQ(Finish(flick), 4);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down 0", "up 0"}));
    EXPECT_NEAR(log.upDelta.y, 200.0f, 1e-3f);

    log.lines.clear();
    // The last argument is the index of the first finger, and the second finger takes the next
    // one: 2 and 3.
    auto pinch = player.Pinch({540, 960}, 200, 400, 10, 45.0f, 2);
    Finish(pinch);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down 2", "down 3", "up 2", "up 3"}));
    EXPECT_NEAR(log.pinch, 2.0f, 1e-3f);
    EXPECT_NEAR(log.twist, 45.0f, 1e-3f);
}

TEST_F(ScriptedPlayerTest, PressMoveAndReleaseEachTakeTheFrameThatAppliesThem) {
    auto& log = GameObject::Create("log").AddComponent<FingerLog>();
    // The player is a parameter, not a capture: the lambda object is gone after this statement,
    // while the coroutine keeps its parameters and runs on over later frames.
    auto steps = [](ScriptedPlayer& p) -> Task<> {
        co_await p.Press({100, 100}, 1);
        EXPECT_EQ(Input::TouchCount(), 1);
        co_await p.Move({160, 100}, 1);
        EXPECT_EQ(Input::FindFinger(1)->ScreenPosition(), glm::vec2(160, 100));
        co_await p.Release({160, 100}, 1);
        EXPECT_EQ(Input::TouchCount(), 0);
    }(player);
    EXPECT_EQ(Finish(steps), 3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down 1", "up 1"}));
}

TEST_F(ScriptedPlayerTest, LongWaitsAreNotCutShortByTheirOwnBound) {
    // Bounds worked out from a huge count or a long time must not wrap round to the player's short one.
    struct Case {
        const char* name;
        std::function<Task<>(ScriptedPlayer&)> wait;
    };
    // Fifteen weeks are 9,072,000 s, some 544 million frames at 60 a second.
    const Case cases[] = {
        {"the most frames", [](ScriptedPlayer& p) { return p.WaitFrames(std::numeric_limits<int>::max()); }},
        {"fifteen weeks of seconds", [](ScriptedPlayer& p) { return p.WaitSeconds(7 * 24 * 3600.0 * 15); }},
        {"a held finger",
         [](ScriptedPlayer& p) {
             return p.Hold({300, 300}, 7 * 24 * 3600.0 * 15);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto wait = c.wait(player);
        // Goes past the player's own bound, so a wait that had fallen back to it would have ended
        // with a "gave up" line.
        engine.RunFrames(player.FrameBound() + 30);
        EXPECT_FALSE(wait.IsDone());
        EXPECT_FALSE(log.Contains("gave up"));
    }
}

TEST_F(ScriptedPlayerTest, AHoldCutShortByTheDeadlineLiftsItsFinger) {
    auto& log = GameObject::Create("log").AddComponent<FingerLog>();
    // The deadline is an absolute frame number, here 20 frames ahead, long before the 600 frames
    // that a 10 s hold needs.
    player.SetDeadlineFrame(Time::FrameCount() + 20);
    auto hold = player.Hold({300, 300}, 10.0);
    Finish(hold);
    EXPECT_THROW(hold.Result(), PlayerTimeout);
    // One more frame lets the lift reach the input; a finger left down would carry over into
    // whatever the player does next.
    engine.RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down 0", "up 0"}));
}
