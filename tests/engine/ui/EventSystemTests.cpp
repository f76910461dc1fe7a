/*
 * Checks the path of a pointer from a screen position to the handlers: a raycast picks the topmost
 * graphic, the event goes to the nearest parent that handles it, and press, drag and release then
 * decide between click and drop. The tests feed positions to the current event system and compare
 * the exact order of calls with a shared log that the small handler classes write to. Later tests
 * cover buttons, toggles, pointer queries, masks, and handlers that throw or destroy objects
 * during an event.
 */
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace engine::uitest;

namespace {

using Calls = std::vector<std::string>;
// Shared by the handler classes and the listeners, which is why the button listeners need no
// captures. It outlives a single test, so it has to be emptied before each one; otherwise the
// comparisons would see the entries of the test before.
Calls calls;

// Records every pointer event it gets as "<label>.<event>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    explicit Recorder(std::string label) : label(std::move(label)) {}
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override {
        Note("Up");
        if (destroyObjectOnUp) DestroyImmediate(GetGameObject()); // nothing of this is touched afterwards
    }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Note("Drag");
        // Kept so that a test can check that the delta is the step since the last move and not the
        // way from the press.
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(PointerEventData&) override { Note("Drop"); }

    std::string label;
    std::function<void(const std::string&)> onEvent;
    glm::vec2 lastDelta{0.0f};
    bool destroyObjectOnUp = false;

private:
    // The entry is written before the callback runs, so an event whose callback throws or destroys
    // something still shows up in the log.
    void Note(const std::string& what) {
        calls.push_back(label + "." + what);
        // Calling an empty std::function throws, so recorders without a callback have to skip it.
        if (onEvent) onEvent(what);
    }
};

// Handles only clicks.
class ClickOnly : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { calls.push_back("ClickOnly.Click"); }
};

// Handles presses and clicks but no drags, like a button.
class PressOnly : public Behaviour,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { calls.push_back("press.Down"); }
    void OnPointerUp(PointerEventData&) override { calls.push_back("press.Up"); }
    void OnPointerClick(PointerEventData&) override { calls.push_back("press.Click"); }
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }

    EventSystem& Events() { return EventSystem::Current(); }
    // Press and release share one position, so the pointer never moves and a drag cannot begin.
    void Tap(glm::vec2 p) {
        Events().PointerDown(0, p);
        Events().PointerUp(0, p);
    }
    // Hits are sorted from the topmost down, so the first one is the object that would receive the
    // event.
    std::string TopName(glm::vec2 p) {
        auto hits = Events().RaycastAll(p);
        return hits.empty() ? "none" : hits.front().gameObject->Name();
    }

    Engine engine;
};

} // namespace

// Each case builds the same scene, applies one change and names the object that must be hit first.
// On the lower canvas \"front\" covers part of \"back\"; \"top\" lies at the same place on a
// canvas with a higher order. An answer of \"front\" therefore means that the change took \"top\"
// out of the way without hurting the canvas below.
TEST(EventSystemRouting, PointReachesTheTopmostRaycastTarget) {
    struct Scene {
        Canvas* low;
        Canvas* high;
        Image* back;
        Image* front;
        Image* top;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        const char* expected;
        // Inside all three images; the cases that need another place give their own.
        glm::vec2 point{50, 50};
    };
    const Case cases[] = {
        {"later sibling on top", [](Scene&) {}, "top"},
        {"higher sorting order on top even when earlier in the hierarchy",
         [](Scene& s) { s.low->SetSortingOrder(5); }, "front"},
        {"same order: the later canvas", [](Scene& s) { s.high->SetSortingOrder(0); }, "top"},
        {"disabled raycaster: the canvas receives nothing",
         [](Scene& s) { s.high->GetComponent<GraphicRaycaster>()->SetEnabled(false); }, "front"},
        {"raycaster marked for destruction",
         [](Scene& s) { Destroy(*s.high->GetComponent<GraphicRaycaster>()); }, "front"},
        {"raycaster destroyed", [](Scene& s) { DestroyImmediate(*s.high->GetComponent<GraphicRaycaster>()); },
         "front"},
        {"canvas disabled", [](Scene& s) { s.high->SetEnabled(false); }, "front"},
        {"group not blocking raycasts passes through",
         [](Scene& s) { s.top->GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
         "front"},
        {"a group on the canvas covers all its graphics",
         [](Scene& s) {
             // Both canvases need a group here: with only the higher one let through, the hit
             // would fall to \"front\" on the lower canvas.
             s.high->GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
             s.low->GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
         },
         "none"},
        {"inner group ignoring its parents blocks again",
         [](Scene& s) {
             s.high->GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
             // The new group blocks raycasts by default and cuts off the canvas group above it, so
             // the image is hit again.
             s.top->GetGameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
         },
         "top"},
        {"disabled group has no say",
         [](Scene& s) {
             // Blocking is switched off before the group is disabled, so the image can only be hit
             // if the disabled group is skipped.
             auto& g = s.top->GetGameObject().AddComponent<CanvasGroup>();
             g.SetBlocksRaycasts(false);
             g.SetEnabled(false);
         },
         "top"},
        {"not a raycast target passes through", [](Scene& s) { s.top->SetRaycastTarget(false); }, "front"},
        {"disabled graphic", [](Scene& s) { s.top->SetEnabled(false); }, "front"},
        {"inactive object", [](Scene& s) { s.top->GetGameObject().SetActive(false); }, "front"},
        {"scale 0",
         [](Scene& s) {
             s.top->GetTransform().SetLocalScale({0, 0, 0});
         },
         "front"},
        {"scale 0 on one axis",
         [](Scene& s) {
             // Flattened to a line: the width is still there, but the rectangle has no area left
             // to hit.
             s.top->GetTransform().SetLocalScale({1, 0, 1});
         },
         "front"},
        {"scale 0 on a parent",
         [](Scene& s) {
             // The image keeps its own scale and only the parent is scaled to 0, so the hit test
             // has to take the whole chain of transforms into account.
             RectTransform& holder = MakeRect(s.high->GetTransform(), "holder", 0, 0, 100, 100);
             s.top->GetTransform().SetParent(&holder);
             holder.SetLocalScale({0, 0, 0});
         },
         "front"},
        {"outside the top image", [](Scene&) {}, "back", {150, 150}},
        {"edge counts as inside", [](Scene&) {}, "top", {100, 100}},
        {"outside everything", [](Scene&) {}, "none", {500, 500}},
        {"world canvas without camera receives nothing",
         [](Scene& s) { s.high->SetRenderMode(RenderMode::WorldSpace); }, "front"},
        {"rotated rectangle",
         [](Scene& s) {
             // The point (95, 5) is close to a corner of the unrotated square, so a test that left
             // out the rotation would still answer \"top\". Turned by 45 degrees, the square no
             // longer covers it.
             s.top->GetTransform().SetLocalEulerAngles({0, 0, 45});
         },
         "front",
         {95, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // Lives for one pass of the loop, so no case sees the canvases or changes of another.
        Engine engine;
        Scene s;
        s.low = &MakeCanvas("Low", 0);
        s.back = &MakeImage(s.low->GetTransform(), "back", 0, 0, 200, 200);
        s.front = &MakeImage(s.low->GetTransform(), "front", 0, 0, 100, 100);
        s.high = &MakeCanvas("High", 1);
        s.top = &MakeImage(s.high->GetTransform(), "top", 0, 0, 100, 100);
        c.change(s);
        auto hits = EventSystem::Current().RaycastAll(c.point);
        EXPECT_EQ(hits.empty() ? std::string("none") : hits.front().gameObject->Name(), c.expected);
        // The yes or no query has to agree with the full raycast in each case.
        EXPECT_EQ(EventSystem::Current().IsOverUI(c.point), std::string(c.expected) != "none");
    }
}

TEST_F(EventSystemTest, CameraCanvasesAreHitThroughTheirCameraAndOverlaysStayOnTop) {
    GameObject& camObject = GameObject::Create("Camera");
    auto& camera = camObject.AddComponent<FakeCamera>();
    Canvas& cameraCanvas = MakeCanvas("CameraCanvas", 10);
    cameraCanvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    cameraCanvas.SetWorldCamera(&camera);
    MakeImage(cameraCanvas.GetTransform(), "inCamera", 0, 0, 100, 100);
    EXPECT_EQ(TopName({50, 50}), "inCamera");
    EXPECT_EQ(TopName({150, 50}), "none");
    // Along the ray from the eye to the canvas plane 100 in front: the point is 49 and 91 units off axis.
    auto hit = Events().RaycastAll({50, 50}).front();
    // The distance runs along the slanted ray and not along the view axis: (50 - 540) × 100 / 1000
    // = -49 and (50 - 960) × 100 / 1000 = -91, which gives a length of about 143.8 instead of 100.
    EXPECT_NEAR(hit.distance, std::sqrt(49.0f * 49 + 91 * 91 + 100 * 100), 1e-2f);
    EXPECT_TRUE(Near(hit.worldPosition, {-49, -91, 100}));

    // Its order of 0 is below the camera canvas's 10, so it wins by being an overlay and not by
    // sorting order.
    Canvas& overlay = MakeCanvas("Overlay", 0);
    MakeImage(overlay.GetTransform(), "inOverlay", 0, 0, 100, 100);
    EXPECT_EQ(TopName({50, 50}), "inOverlay");

    // A world canvas placed in front of the camera: a 200×200 board at z 50, centred on the view.
    Canvas& world = MakeCanvas("World", 0);
    world.SetRenderMode(RenderMode::WorldSpace);
    world.SetWorldCamera(&camera);
    RectTransform& board = world.GetRectTransform();
    board.SetSizeDelta({200, 200});
    board.SetPosition({0, 0, 50});
    world.GetGameObject().AddComponent<Image>();
    // Both other canvases are switched off so that only the world canvas can answer the queries
    // below.
    overlay.SetEnabled(false);
    cameraCanvas.SetEnabled(false);
    // 100 units at distance 50 with a focal length of 1000 px: 2000 px from the centre.
    EXPECT_EQ(TopName({540 + 1900, 960}), "World");
    EXPECT_EQ(TopName({540 + 2100, 960}), "none");
    // Seen from behind it is ignored.
    camObject.GetTransform().SetPosition({0, 0, 100});
    EXPECT_EQ(TopName({540, 960}), "none");
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlingParentAndAllItsHandlers) {
    Canvas& canvas = MakeCanvas();
    GameObject& button = MakeImage(canvas.GetTransform(), "button", 0, 0, 100, 100).GetGameObject();
    button.AddComponent<Recorder>("first");
    button.AddComponent<Recorder>("second");
    auto& off = button.AddComponent<Recorder>("disabled");
    // Disabled after it was added, so the object holds three handlers of which two may be called.
    off.SetEnabled(false);
    // The hit graphic is a child without handlers: its label.
    MakeImage(button.GetTransform(), "label", 10, 10, 50, 50);
    EXPECT_EQ(TopName({20, 20}), "label");
    Tap({20, 20});
    // Each event reaches all enabled handlers in the order they were added before the next event
    // starts.
    EXPECT_EQ(calls,
              (Calls{"first.Down", "second.Down", "first.Up", "second.Up", "first.Click", "second.Click"}));
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedObject) {
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.GetTransform(), "a", 0, 0, 100, 100).GetGameObject().AddComponent<Recorder>("a");
    MakeImage(canvas.GetTransform(), "b", 200, 0, 100, 100).GetGameObject().AddComponent<Recorder>("b");

    Events().PointerDown(0, {50, 50});
    // The 200 px jump is beyond the threshold, so the drag starts within the release itself. The
    // up still goes to the pressed object, the drop to the one under the pointer, and the end of
    // the drag comes last. There is no click.
    Events().PointerUp(0, {250, 50}); // the release far away is first a move: a drag of a, dropped on b
    EXPECT_EQ(calls, (Calls{"a.Down", "a.BeginDrag", "a.Drag", "a.Up", "b.Drop", "a.EndDrag"}));

    calls.clear();
    // Out of reach for these moves, so what follows shows the click rule without any drag. Leaving
    // the object and coming back before the release still counts as a click.
    Events().SetPixelDragThreshold(1000);
    Events().PointerDown(0, {50, 50});
    Events().PointerMove(0, {250, 50});
    Events().PointerMove(0, {60, 50});
    Events().PointerUp(0, {60, 50});
    EXPECT_EQ(calls, (Calls{"a.Down", "a.Up", "a.Click"}));

    calls.clear();
    Events().PointerDown(0, {50, 50});
    // Released over the other object: the pressed one gets its up but no click, and the other one
    // hears nothing, as no drag was under way to drop.
    Events().PointerUp(0, {250, 50});
    EXPECT_EQ(calls, (Calls{"a.Down", "a.Up"}));
}

TEST_F(EventSystemTest, DragBeginsAtTheThresholdAndTheDraggedParentTakesOverFromThePressedChild) {
    Canvas& canvas = MakeCanvas();
    // A scroll area that drags, with an item that only clicks.
    GameObject& area = MakeImage(canvas.GetTransform(), "area", 0, 0, 500, 500).GetGameObject();
    auto& recorder = area.AddComponent<Recorder>("area");
    MakeImage(area.GetTransform(), "item", 0, 0, 100, 100).GetGameObject().AddComponent<ClickOnly>();

    Events().PointerDown(0, {10, 10});
    EXPECT_EQ(calls, (Calls{"area.Down"})); // the down handler is the area, and it takes the press
    Events().PointerMove(0, {17, 10});
    EXPECT_EQ(calls.size(), 1u) << "7 px is below the default 10 px";
    // 6 px across and 8 px up make exactly 10 px, so reaching the threshold is enough to begin the
    // drag.
    Events().PointerMove(0, {16, 18}); // 10 px from the press
    EXPECT_EQ(calls, (Calls{"area.Down", "area.BeginDrag", "area.Drag"}));
    // Measured from the last move at (17, 10), although that move raised no drag event: 16 - 17 =
    // -1 and 18 - 10 = 8.
    EXPECT_TRUE(Near(recorder.lastDelta, {-1, 8}));
    Events().PointerMove(0, {16, 18}); // no movement, no drag event
    Events().PointerMove(0, {30, 18});
    Events().PointerUp(0, {30, 18});
    // The area holds the press as well as the drag, so its up waits for the release. The pointer
    // is still over the item, whose nearest parent that takes drops is the area itself.
    EXPECT_EQ(calls, (Calls{"area.Down", "area.BeginDrag", "area.Drag", "area.Drag", "area.Up", "area.Drop",
                            "area.EndDrag"}));
    EXPECT_FALSE(Events().Pointer(0)->dragging);
}

TEST_F(EventSystemTest, PressedObjectLosesTheClickWhenAParentDragBegins) {
    Canvas& canvas = MakeCanvas();
    GameObject& area = MakeImage(canvas.GetTransform(), "area", 0, 0, 400, 400).GetGameObject();
    area.AddComponent<Recorder>("area");
    MakeImage(area.GetTransform(), "item", 0, 0, 100, 100).GetGameObject().AddComponent<PressOnly>();
    Events().SetPixelDragThreshold(32);

    // Any pointer id has to work the same way, so this one is not 0.
    Events().PointerDown(3, {10, 10});
    // 30 px from the press and still below the threshold of 32; the next move to x 42 reaches it
    // exactly.
    Events().PointerMove(3, {40, 10});
    EXPECT_EQ(calls, (Calls{"press.Down"}));
    Events().PointerMove(3, {42, 10});
    Events().PointerMove(3, {20, 10}); // back over the pressed item
    Events().PointerUp(3, {20, 10});
    // The item got its up when the drag began, and no click at the release.
    EXPECT_EQ(calls, (Calls{"press.Down", "area.BeginDrag", "press.Up", "area.Drag", "area.Drag", "area.Drop",
                            "area.EndDrag"}));
}

TEST_F(EventSystemTest, ClickOnlyObjectTakesThePressWithoutADownHandler) {
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.GetTransform(), "item", 0, 0, 100, 100).GetGameObject().AddComponent<ClickOnly>();
    Events().PointerDown(0, {10, 10});
    // No object above the item handles a press, so the click handler is recorded as the pressed
    // object. Without that the release would have nothing to compare with and the click would be
    // lost.
    EXPECT_EQ(Events().Pointer(0)->pointerPress->Name(), "item");
    Events().PointerUp(0, {12, 10});
    EXPECT_EQ(calls, (Calls{"ClickOnly.Click"}));
}

TEST_F(EventSystemTest, ButtonRaisesClickListenersInOrderOnlyWhileInteractable) {
    Canvas& canvas = MakeCanvas();
    GameObject& go = MakeImage(canvas.GetTransform(), "button", 0, 0, 100, 100).GetGameObject();
    auto& button = go.AddComponent<Button>();
    button.onClick.Add([] { calls.push_back("one"); });
    button.onClick.Add([] { calls.push_back("two"); });
    button.onClick.Add([] { calls.push_back("three"); });

    Tap({50, 50});
    EXPECT_EQ(calls, (Calls{"one", "two", "three"}));

    struct Step {
        const char* name;
        std::function<void()> block, unblock;
    };
    // Placed on the canvas, above the button, so the group has to act on the button through the
    // hierarchy.
    CanvasGroup& group = canvas.GetGameObject().AddComponent<CanvasGroup>();
    // Each step pairs a way to block the button with its undo, so every pass begins with a working
    // button.
    const Step steps[] = {
        {"not interactable", [&] { button.SetInteractable(false); }, [&] { button.SetInteractable(true); }},
        {"group not interactable", [&] { group.SetInteractable(false); },
         [&] { group.SetInteractable(true); }},
        {"button disabled", [&] { button.SetEnabled(false); }, [&] { button.SetEnabled(true); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        calls.clear();
        step.block();
        Tap({50, 50});
        // A direct press obeys the same conditions as a tap, so a blocked button stays silent on
        // both paths.
        button.Press();
        EXPECT_TRUE(calls.empty());
        step.unblock();
        Tap({50, 50});
        EXPECT_EQ(calls, (Calls{"one", "two", "three"}));
    }

    calls.clear();
    button.onClick.Clear();
    Tap({50, 50});
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventSystemTest, ButtonIsPressedBetweenDownAndUp) {
    Canvas& canvas = MakeCanvas();
    auto& button =
        MakeImage(canvas.GetTransform(), "button", 0, 0, 100, 100).GetGameObject().AddComponent<Button>();
    // Press and release are sent one by one because the state has to be read in between.
    Events().PointerDown(0, {50, 50});
    EXPECT_TRUE(button.IsPressed());
    Events().PointerUp(0, {50, 50});
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(EventSystemTest, ToggleFlipsOnClickAndReportsChanges) {
    Canvas& canvas = MakeCanvas();
    GameObject& go = MakeImage(canvas.GetTransform(), "toggle", 0, 0, 100, 100).GetGameObject();
    auto& toggle = go.AddComponent<Toggle>();
    Image& check = MakeImage(go.GetTransform(), "check", 10, 10, 20, 20);
    // The toggle switches this graphic on and off with its own state, which the checks below read
    // through Enabled.
    toggle.SetCheckGraphic(&check);
    std::vector<bool> values;
    toggle.onValueChanged.Add([&](bool on) { values.push_back(on); });

    EXPECT_TRUE(toggle.IsOn());
    Tap({50, 50});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.Enabled());
    Tap({50, 50});
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    EXPECT_TRUE(check.Enabled());

    toggle.SetIsOn(true); // no change, no event
    // Changes the state in silence, so the count stays at 2. The following SetIsOn(true) is then a
    // real change and adds the third value.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(values.size(), 2u);
    toggle.SetIsOn(true);
    EXPECT_EQ(values, (std::vector<bool>{false, true, true}));

    toggle.SetInteractable(false);
    Tap({50, 50});
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(EventSystemTest, PointerOverUiFollowsEachPointersLastPosition) {
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.GetTransform(), "panel", 0, 0, 100, 100);
    // No pointer has been seen yet, and an unknown id is answered with false as well.
    EXPECT_FALSE(Events().IsPointerOverGameObject());
    EXPECT_FALSE(Events().IsPointerOverGameObject(4));

    Events().PointerDown(1, {50, 50});
    Events().PointerDown(2, {500, 500});
    EXPECT_TRUE(Events().IsPointerOverGameObject(1));
    EXPECT_FALSE(Events().IsPointerOverGameObject(2));
    // Pointers 1 and 2 are both held, so the query without an id answers for pointer 1, which is
    // over the panel.
    EXPECT_TRUE(Events().IsPointerOverGameObject()) << "the primary pointer is the lowest one held";

    Events().PointerUp(1, {50, 50});
    EXPECT_FALSE(Events().IsPointerOverGameObject()) << "now pointer 2 is the only one held";
    Events().PointerUp(2, {500, 500});
    // No pointer is held any more, so one that only moved can answer the query without an id.
    Events().PointerMove(7, {20, 20}); // a hovering mouse
    EXPECT_TRUE(Events().IsPointerOverGameObject());

    // The answer is fresh: hiding the panel frees the pointer.
    canvas.GetGameObject().SetActive(false);
    EXPECT_FALSE(Events().IsPointerOverGameObject(7));
}

TEST_F(EventSystemTest, HandlersMayDestroyObjectsAndThrowWithoutStoppingTheOthers) {
    Canvas& canvas = MakeCanvas();
    GameObject& go = MakeImage(canvas.GetTransform(), "target", 0, 0, 100, 100).GetGameObject();
    auto& first = go.AddComponent<Recorder>("first");
    go.AddComponent<Recorder>("second");
    auto& third = go.AddComponent<Recorder>("third");
    // Logs its event first and then throws; the exception has to be caught and logged without
    // keeping the second handler from its turn.
    first.onEvent = [&](const std::string& what) {
        if (what == "Down") throw std::runtime_error("boom");
    };
    Recorder* victim = &third;
    engine.RunFrame();
    // Components come back in the order they were added, so index 1 is the second recorder. It
    // destroys the third while the same event is still being delivered, so the third must be
    // skipped.
    go.GetComponents<Recorder>()[1]->onEvent = [&](const std::string& what) {
        if (what == "Down") DestroyImmediate(*victim);
    };

    // Has to exist before the press, because it counts the messages logged from then on.
    LogCapture log;
    Events().PointerDown(0, {50, 50});
    EXPECT_EQ(calls, (Calls{"first.Down", "second.Down"}));
    EXPECT_EQ(log.Count("Exception in OnPointerDown: boom"), 1);

    calls.clear();
    go.GetComponents<Recorder>()[1]->destroyObjectOnUp = true;
    // The second recorder destroys its own object during the up, so no click may follow, although
    // the release is over the pressed object.
    Events().PointerUp(0, {50, 50});
    EXPECT_EQ(calls, (Calls{"first.Up", "second.Up"}));
    EXPECT_EQ(GameObject::Find("target"), nullptr);
    // One more frame shows that the engine can go on after the object vanished in the middle of an
    // event.
    engine.RunFrame();
}

TEST_F(EventSystemTest, DisabledEventSystemIgnoresPointers) {
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.GetTransform(), "a", 0, 0, 100, 100).GetGameObject().AddComponent<Recorder>("a");
    // Neither half of the tap may leave anything behind: after enabling, the next tap gives
    // exactly one down, up and click.
    Events().SetEnabled(false);
    Tap({50, 50});
    EXPECT_TRUE(calls.empty());
    Events().SetEnabled(true);
    Tap({50, 50});
    EXPECT_EQ(calls, (Calls{"a.Down", "a.Up", "a.Click"}));
}

TEST_F(EventSystemTest, AWorldCanvasWithoutItsOwnCameraHitTestsThroughTheMainCamera) {
    GameObject& camObject = GameObject::Create("main");
    // The tag is what makes this the main camera, which the canvas falls back to as it has none of
    // its own.
    camObject.SetTag("MainCamera");
    camObject.AddComponent<Camera>();
    Canvas& world = MakeCanvas("World", 0);
    world.SetRenderMode(RenderMode::WorldSpace);
    RectTransform& board = world.GetRectTransform();
    board.SetSizeDelta({200, 200});
    board.SetPosition({0, 0, 50});
    world.GetGameObject().AddComponent<Image>();
    EXPECT_EQ(TopName({540, 960}), "World");
    Destroy(camObject);
    // Destroy takes effect with the frame. After that there is no camera left to cast a ray
    // through.
    engine.RunFrame();
    EXPECT_EQ(TopName({540, 960}), "none");
}

TEST_F(EventSystemTest, MasksClipThePointerToTheirRectangle) {
    Canvas& canvas = MakeCanvas();
    Image& window = MakeImage(canvas.GetTransform(), "window", 0, 0, 100, 100);
    // Taken out of the raycast so that only the child can be hit; otherwise the window could
    // answer in its place.
    window.SetRaycastTarget(false);
    Mask& mask = window.GetGameObject().AddComponent<Mask>();
    MakeImage(window.GetTransform(), "inside", 0, 0, 200, 200);
    EXPECT_EQ(TopName({50, 50}), "inside");
    EXPECT_EQ(TopName({150, 150}), "none"); // drawn clipped away, so not there for the pointer
    // The child is 200×200, so (150, 150) was inside it all along and only the mask kept the
    // pointer out.
    mask.SetEnabled(false);
    EXPECT_EQ(TopName({150, 150}), "inside");
}
