/*
 * Finds the UI graphics under a screen point and turns raw pointer input into handler calls on
 * their objects. The down, move and up calls share one map entry per pointer, which carries the
 * press target and drag target from the down call to the later ones. A move of a held pointer
 * leads to ProcessDrag, and Release ends a press for an up as well as for a repeated down.
 * Handlers run between these steps and may destroy objects, so the entry keeps its targets as Ref
 * and the code reads them again between events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// False when a mask at or above the object clips the point away: what is not drawn is not hit.
// Presses of the same object closer together than this count as one multi-click.
constexpr double multiClickSeconds = 0.3;

// A hit plus two keys used only for sorting. cameraDepth stays 0 for overlay hits, which OnTop
// never compares by depth with camera hits.
struct Candidate {
    RaycastResult result;
    bool overlay;
    float cameraDepth;
};

// Orders hits front to back; each key decides only when the earlier ones tie. An overlay hit with
// sorting order 0 beats a camera hit with order 50, and of two hits that differ only in depth, 7
// comes before 4.
bool OnTop(const Candidate& a, const Candidate& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
    return a.result.depth > b.result.depth;
}

// Counts an event in progress for the length of a scope, early returns included. CancelPointer
// erases an entry only at count 0, because callers further up the stack still hold a reference to
// it.
struct Busy {
    explicit Busy(int& count) : count(count) { ++count; }
    ~Busy() { --count; }
    int& count;
};

} // namespace

EventSystem& EventSystem::Current() {
    return Engine::Current().Get<EventSystem>();
}

// Collects a Candidate for each graphic that passes all checks during one walk of the world, then
// sorts them and drops the sort keys. An object with two passing graphics gives two results.
std::vector<RaycastResult> EventSystem::RaycastAll(const glm::vec2& screenPosition) const {
    Canvas::UpdateCanvases();
    std::vector<Candidate> hits;
    int depth = 0;
    World::Current().ForEachObject(
        [&](GameObject& go) {
            // Counts each visited object, with or without a graphic, so later objects in the walk
            // get higher numbers and sort in front.
            int order = depth++;
            for (auto& c : go.Components()) {
                auto* graphic = dynamic_cast<Graphic*>(c.get());
                if (!graphic || !graphic->RaycastTarget() || !ComponentQuery::Takes(*graphic)) continue;
                Canvas* canvas = graphic->GetCanvas();
                if (!canvas) continue;
                // The raycaster is looked up on the graphic's own canvas, while the render mode
                // below comes from the root canvas. A raycaster on the root alone does not serve a
                // nested canvas.
                auto* raycaster = ComponentQuery::FirstActive<GraphicRaycaster>(canvas->GetGameObject());
                if (!raycaster || !CanvasGroup::AllowsRaycasts(go)) continue;
                const Canvas& root = canvas->RootCanvas();
                ICanvasCamera* camera = canvas->EventCamera();
                // Further down, a null camera marks the hit as overlay, which would put a
                // world-space canvas in front of all camera canvases, so it is left out instead.
                if (root.GetRenderMode() == RenderMode::WorldSpace && !camera) continue;

                glm::vec2 fraction;
                glm::vec3 world;
                float distance;
                RectTransform& rect = graphic->GetRectTransform();
                // Project must succeed before the fraction is read; the short circuit keeps
                // FractionInside away from an unset value.
                if (!RectTransformUtility::Project(rect, screenPosition, camera, fraction, world, distance) ||
                    !RectTransformUtility::FractionInside(fraction))
                    continue;
                if (camera && raycaster->IgnoreReversedGraphics()) {
                    // The front of a UI rectangle looks down its negative z: towards a camera looking along
                    // +z.
                    glm::vec3 forward = rect.Forward();
                    // With a view direction of (0, 0, 1), a rectangle whose forward is (0, 0, 1)
                    // gives 1 and stays, one turned half round gives -1 and is dropped, and one
                    // seen edge-on gives 0 and is dropped too.
                    if (glm::dot(camera->ScreenPointToRay(screenPosition).Direction(), forward) <= 0.0f)
                        continue;
                }
                if (!graphic->IsRaycastLocationValid(screenPosition, camera)) continue;
                if (!Mask::PassesMasks(*graphic, screenPosition, camera)) continue;

                Candidate hit;
                hit.result.gameObject = Ref<GameObject>(&go);
                hit.result.graphic = Ref<Graphic>(graphic);
                hit.result.canvas = Ref<Canvas>(canvas);
                hit.result.sortingOrder = canvas->EffectiveSortingOrder();
                hit.result.depth = order;
                hit.result.distance = distance;
                hit.result.screenPosition = screenPosition;
                hit.result.worldPosition = world;
                hit.overlay = camera == nullptr;
                hit.cameraDepth = camera ? camera->CanvasCameraDepth() : 0.0f;
                hits.push_back(hit);
            }
            return true;
        },
        false);
    // Graphics on the same object share a depth, and the stable sort keeps them in component
    // order.
    std::stable_sort(hits.begin(), hits.end(), OnTop);
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (auto& h : hits)
        out.push_back(h.result);
    return out;
}

RaycastResult EventSystem::Topmost(const glm::vec2& position) const {
    auto hits = RaycastAll(position);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsOverUI(const glm::vec2& screenPosition) const {
    return !RaycastAll(screenPosition).empty();
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second;
}

// The map is ordered by id, so the first pressed entry is the lowest held id: with 2 and 5 held, 2
// is used. The hit test runs afresh at the stored position, so UI that changed since the last
// event counts as it is now.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId == -1) {
        pointerId = lastActive;
        for (auto& [id, data] : pointers)
            if (data.pressed) {
                pointerId = id;
                break;
            }
    }
    const PointerEventData* data = Pointer(pointerId);
    return data && IsOverUI(data->position);
}

// Makes the entry on first use and marks the pointer as last active. The reference stays valid
// while handlers add other pointers, because std::map does not move its elements.
PointerEventData& EventSystem::State(int pointerId) {
    lastActive = pointerId;
    auto [it, made] = pointers.try_emplace(pointerId);
    if (made) it->second.pointerId = pointerId;
    return it->second;
}

void EventSystem::PointerDown(int pointerId, const glm::vec2& screenPosition) {
    if (!enabled) return;
    Busy guard(busy);
    PointerEventData& data = State(pointerId);
    // A second down without an up first closes the old press, using the hit stored by the last
    // event; otherwise the old target would never get its up or end-drag.
    if (data.pressed) Release(data);
    data.position = screenPosition;
    data.delta = glm::vec2(0.0f);
    data.pressPosition = screenPosition;
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.used = false;
    data.pointerCurrentRaycast = Topmost(screenPosition);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pointerEnter = data.pointerCurrentRaycast.gameObject;

    GameObject* target = data.pointerCurrentRaycast.gameObject.Get();
    Ref<GameObject> previousPress = data.pointerPress;
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        target, data, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
    // A handler may have destroyed the target.
    target = data.pointerCurrentRaycast.gameObject.Get();
    // pressed is also null when the down handler destroyed its own object, since ExecuteHierarchy
    // checks the object's lifetime after the call.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);

    double now = Time::UnscaledElapsed();
    if (pressed && previousPress.Get() == pressed && now - data.clickTime < multiClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;

    data.pointerPress = Ref<GameObject>(pressed);
    data.rawPointerPress = Ref<GameObject>(target);
    // The drag target is fixed here and may differ from the pressed object: a press on a button
    // inside a draggable list stores the button in pointerPress and the list in pointerDrag.
    data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(target));
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag,
            "OnInitializePotentialDrag");
}

void EventSystem::PointerMove(int pointerId, const glm::vec2& screenPosition) {
    if (!enabled) return;
    Busy guard(busy);
    Move(State(pointerId), screenPosition);
}

void EventSystem::Move(PointerEventData& data, const glm::vec2& position) {
    // Must come before position is overwritten: a move from (100, 50) to (104, 47) gives (4, -3).
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = Topmost(position);
    data.pointerEnter = data.pointerCurrentRaycast.gameObject;
    if (data.pressed) ProcessDrag(data);
}

// Starts the drag when it is due, then sends a drag event. Without a live drag target it returns
// at once, so the pressed object stays eligible for a click however far the pointer moves.
void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        glm::vec2 moved = data.position - data.pressPosition;
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths to avoid a root. With a threshold of 10, a move of (7, 7) gives
        // 98 and waits, while (6, 8) gives exactly 100 and starts the drag.
        if (data.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
        // Set after the begin-drag call, so those handlers still see dragging as false.
        data.dragging = true;
    }
    GameObject* press = data.pointerPress.Get();
    // The drag takes the press away from a different object. Clearing pointerPress keeps later
    // moves and Release from sending it a second up. An object that is both pressed and dragged
    // skips this block and can still be clicked.
    if (press && press != data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp,
                                                  "OnPointerUp");
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    if (GameObject* dragNow = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(dragNow, data, &IDragHandler::OnDrag, "OnDrag");
}

void EventSystem::PointerUp(int pointerId, const glm::vec2& screenPosition) {
    if (!enabled) return;
    Busy guard(busy);
    PointerEventData& data = State(pointerId);
    // An up without a press only updates the position and delta; it sends nothing and leaves the
    // stored hit alone.
    if (!data.pressed) {
        data.delta = screenPosition - data.position;
        data.position = screenPosition;
        return;
    }
    if (screenPosition != data.position)
        Move(data, screenPosition);
    else
        data.delta = glm::vec2(0.0f);
    // Needed even after Move, whose drag handlers may have moved or destroyed what was under the
    // pointer.
    data.pointerCurrentRaycast = Topmost(screenPosition);
    data.pointerEnter = data.pointerCurrentRaycast.gameObject;
    Release(data);
}

// Sends the closing events while the entry still describes the press and clears it only
// afterwards, so handlers can read the press and drag targets.
void EventSystem::Release(PointerEventData& data) {
    if (GameObject* press = data.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp,
                                                  "OnPointerUp");
    GameObject* under = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(under);
    GameObject* press = data.pointerPress.Get();
    // Both sides are handler objects, so pressing a button's label and releasing over its icon
    // still clicks the button. An object both pressed and dragged gets the click here, and then no
    // drop is sent.
    if (press && press == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick,
                                                     "OnPointerClick");
    } else if (data.pointerDrag && data.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(data.pointerCurrentRaycast.gameObject.Get(), data,
                                                      &IDropHandler::OnDrop, "OnDrop");
    }
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag, "OnEndDrag");
    data.pressed = false;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::CancelPointer(int pointerId) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return;
    PointerEventData& data = it->second;
    bool dragging = data.pressed && data.dragging;
    // Copied first because the entry is cleared before the call. The end-drag handler therefore
    // sees pressed and dragging as false here, whereas in Release both are still true.
    Ref<GameObject> drag = data.pointerDrag;
    data.pressed = data.dragging = data.eligibleForClick = false;
    data.pointerPress = data.rawPointerPress = data.pointerDrag = nullptr;
    if (dragging && drag)
        ExecuteEvents::Execute<IEndDragHandler>(drag.Get(), data, &IEndDragHandler::OnEndDrag, "OnEndDrag");
    // A handler may be running for this pointer further up the stack; its state then stays, unpressed.
    if (busy == 0) pointers.erase(pointerId);
}

} // namespace engine
