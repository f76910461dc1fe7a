/*
 * Sends touches through a real canvas to check that, without any call to SetUiHooks, fingers reach
 * UI click handlers and carry the over-UI flag. A bar with an image covers one band of the screen;
 * a tap on it has to click once, and a tap below it must reach nothing.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/TouchDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class ClickCounter : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

} // namespace

// The default hooks route fingers to the UI's event system and take the over-UI flags from it.
TEST(InputWithUi, FingersReachTheEventSystemByDefault) {
    Engine engine;
    TouchDriver touch(engine);
    GameObject& canvasObject = GameObjectUi::Create("Canvas");
    canvasObject.AddComponent<CanvasScaler>();
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<GraphicRaycaster>();
    GameObject& bar = GameObjectUi::Create("Bar", &canvasObject.GetTransform());
    RectTransform& rect = GameObjectUi::EnsureRectTransform(bar);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({1080, 420});
    // With anchors and pivot at the zero corner, position and size read directly as a rectangle: x
    // from 0 to 1080 and y from 1500 to 1920. So y = 1700 and 1600 hit the bar and 700 misses it.
    rect.SetAnchoredPosition({0, 1500});
    bar.AddComponent<Image>();
    auto& counter = bar.AddComponent<ClickCounter>();
    engine.RunFrame();

    bool startedOverGui = false;
    auto sub = Input::OnFingerDown().Subscribe([&](const Finger& f) { startedOverGui = f.StartedOverGui(); });
    touch.Tap({540, 1700});
    EXPECT_TRUE(startedOverGui);
    EXPECT_EQ(counter.clicks, 1);
    touch.Tap({540, 700});
    // The flag was left true by the first tap, so false proves that the second down event arrived
    // and was judged afresh.
    EXPECT_FALSE(startedOverGui);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_TRUE(Input::IsPointerOverGui({10, 1600}));
}
