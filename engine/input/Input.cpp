/*
 * Buffers injected raw events behind a mutex and turns them into per-frame finger, button and key
 * state, once per Step. Step first ages the old state, swaps the queue out and lets Apply change
 * what is held. It then works out taps and the pointer position, and last calls the UI hooks and
 * finger events, so handlers see finished state. The mutex guards the queue alone, so setters and
 * queries must not run on another thread alongside Step. Button and key queries compare two
 * snapshots, taken before and after the batch.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// One queue entry belongs to one touch, the mouse or one key; changes of the same one must not
// cancel each other out within a frame.
uint64_t EntityKey(int kind, int id) {
    // The id goes through uint32_t so that a negative one does not sign-extend over the kind bits:
    // kind 1 with id -1 gives 0x1FFFFFFFF.
    return (static_cast<uint64_t>(kind) << 32) | static_cast<uint32_t>(id);
}

// A key that has had no event has no entry and reads as up; the lookup does not add one.
bool Held(const std::unordered_map<int, bool>& keys, int code) {
    auto it = keys.find(code);
    return it != keys.end() && it->second;
}

// Buttons outside the mouse's range read as never pressed.
template <size_t N>
bool Pressed(const std::array<bool, N>& buttons, int button) {
    return button >= 0 && static_cast<size_t>(button) < N && buttons[static_cast<size_t>(button)];
}

} // namespace

// The hook captures this, so the object must stay at one address for as long as the hook is
// registered.
Input::Input() : hook(FramePhase::Input, [this] { Step(); }), uiHooks(EventSystemHooks()) {}

Input& Input::Current() {
    return Engine::Current().Get<Input>();
}

// --- injection

void Input::InjectTouch(int id, TouchPhase phase, glm::vec2 screenPosition) {
    Input& in = Current();
    std::lock_guard guard(in.queueMutex);
    in.queue.push_back({RawEvent::Kind::Touch, id, phase, false, screenPosition});
}

void Input::InjectMouseButton(int button, bool down) {
    Input& in = Current();
    std::lock_guard guard(in.queueMutex);
    // The phase is only a filler here; Apply reads just the id and down for buttons.
    in.queue.push_back({RawEvent::Kind::MouseButton, button, TouchPhase::Began, down, {}});
}

void Input::InjectMousePosition(glm::vec2 screenPosition) {
    Input& in = Current();
    std::lock_guard guard(in.queueMutex);
    in.queue.push_back({RawEvent::Kind::MousePosition, 0, TouchPhase::Moved, false, screenPosition});
}

void Input::InjectKey(KeyCode key, bool down) {
    Input& in = Current();
    std::lock_guard guard(in.queueMutex);
    in.queue.push_back({RawEvent::Kind::Key, static_cast<int>(key), TouchPhase::Began, down, {}});
}

bool Input::InjectKey(std::string_view name, bool down) {
    auto key = KeyFromName(name);
    if (!key) return false;
    InjectKey(*key, down);
    return true;
}

// --- the input phase

void Input::Step() {
    // Unscaled time keeps the tap limits in real seconds when game time is slowed or paused.
    const float dt = Time::UnscaledDeltaTime();
    const double now = Time::UnscaledElapsed();
    const float scaling = ScalingFactor();

    // Fingers lifted last frame leave; the rest carry their state into this frame.
    for (auto it = fingers.begin(); it != fingers.end();) {
        // A lifted finger stays listed for the frame of its release, then its object goes to the
        // pool for Begin to reuse. A Finger pointer kept longer may come to describe another
        // finger.
        if (!(*it)->set) {
            pool.push_back(*it);
            it = fingers.erase(it);
        } else {
            ++it;
        }
    }
    for (Finger* f : fingers) {
        // Everything left in the list was held at the end of the last frame. This must run before
        // the batch is applied, or the previous position would be lost.
        f->lastSet = true;
        f->lastScreenPosition = f->screenPosition;
        f->tap = false;
        f->tapCount = 0;
        f->age += dt;
    }
    // The snapshots are taken before any event is applied; the Down and Up queries are the
    // difference between them and the new state.
    buttonsLast = buttonsNow;
    keysLast = keysNow;

    std::vector<RawEvent> batch;
    {
        std::lock_guard guard(queueMutex);
        // Swapping keeps the lock short and lets handlers inject later in this Step without
        // deadlock. What they inject waits for the next Step.
        batch.swap(queue);
    }
    std::vector<RawEvent> deferred;
    std::unordered_set<uint64_t> changed;
    std::unordered_set<uint64_t> blocked;
    std::vector<Finger*> canceled;
    bool mouseMoved = false;
    for (const RawEvent& e : batch) {
        uint64_t key = 0;
        bool changes = false;
        switch (e.kind) {
        case RawEvent::Kind::Touch: {
            key = EntityKey(0, e.id);
            const bool held = FindSet(e.id, false) != nullptr;
            const bool lifting = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
            // Only beginning or ending a hold counts as a change. Moves of a held touch, and a
            // lift of one that is not held, do not use up the touch's one change per frame.
            changes = lifting ? held : !held;
            break;
        }
        case RawEvent::Kind::MouseButton:
            // All mouse buttons and the mouse position share one key, so a move queued after a
            // deferred click waits with it and the click lands where it was made. Two buttons
            // pressed in one batch go down on successive frames.
            key = EntityKey(1, 0);
            changes = e.id >= 0 && e.id < mouseButtonCount && mouseHeld[static_cast<size_t>(e.id)] != e.down;
            break;
        case RawEvent::Kind::MousePosition:
            key = EntityKey(1, 0);
            break;
        case RawEvent::Kind::Key:
            key = EntityKey(2, e.id);
            changes = Held(keysNow, e.id) != e.down;
            break;
        }
        // Once one event of a key is deferred, all its later ones follow, which keeps their order.
        // For Began, Moved, Ended, Began of one touch, the first two apply now, Ended waits as a
        // second change, and the last Began waits because the key is blocked.
        if (blocked.count(key) || (changes && changed.count(key))) {
            blocked.insert(key);
            deferred.push_back(e);
            continue;
        }
        if (changes) changed.insert(key);
        if (e.kind == RawEvent::Kind::MousePosition) mouseMoved = true;
        Apply(e, canceled);
    }
    if (!deferred.empty()) {
        std::lock_guard guard(queueMutex);
        // Deferred events go to the front because other threads may have queued newer ones since
        // the swap.
        queue.insert(queue.begin(), deferred.begin(), deferred.end());
    }

    bool anyTouch = false;
    for (Finger* f : fingers) {
        f->scalingFactor = scaling;
        // Tested again each frame at the current position, unlike startedOverGui, which Begin sets
        // once.
        f->overGui = OverUi(f->screenPosition);
        if (f->set && !f->mouse) anyTouch = true;
        if (!f->Up() || Contains(canceled, f)) continue;
        // The limits differ at the edge: an age equal to tapThreshold still taps, while a distance
        // equal to tapMoveThreshold does not.
        if (f->age > tapThreshold || f->ScaledDistanceFromStart() >= tapMoveThreshold) continue;
        TapRecord& record = taps[f->index];
        // Records are kept by finger index, so they outlive the Finger object. With the default
        // interval, releases at 10.0, 10.4 and 11.0 s count 1, 2 and 1, as the last gap of 0.6 s
        // is too long.
        record.count = (record.count > 0 && now - record.time <= multiTapInterval) ? record.count + 1 : 1;
        record.time = now;
        f->tap = true;
        f->tapCount = record.count;
    }

    // Touches are added to a copy, so mouseHeld keeps the real button state and button 0 does not
    // stick when the touch ends.
    buttonsNow = mouseHeld;
    if (anyTouch) buttonsNow[0] = true;

    // Without mouse movement the pointer stays where the last finger left it, instead of jumping
    // back to an old mouse position.
    if (mouseMoved) pointerPosition = mousePosition;
    const Finger* pointer = nullptr;
    for (Finger* f : fingers)
        if (f->set) {
            pointer = f;
            break;
        }
    // With nothing held, the list can contain only fingers lifted this frame, so the pointer takes
    // the release position.
    if (!pointer && !fingers.empty()) pointer = fingers.front();
    if (pointer) pointerPosition = pointer->screenPosition;

    // Copies: a handler may inject, but must not see the list change under it.
    const std::vector<Finger*> frame = fingers;
    // The hooks are copied too, so a handler that calls SetUiHooks does not destroy the function
    // being run; the new hooks take effect in the next Step.
    const UiHooks hooks = uiHooks;
    for (Finger* f : frame) {
        if (f->Down()) {
            // The press is reported where it started, and any movement from the same batch follows
            // as a move. A touch that begins at (10, 10) and moves to (14, 10) gives a down at the
            // first point and a move to the second.
            if (hooks.pointerDown) hooks.pointerDown(f->index, f->startScreenPosition);
            if (hooks.pointerMove && f->screenPosition != f->startScreenPosition)
                hooks.pointerMove(f->index, f->screenPosition);
        } else if (f->screenPosition != f->lastScreenPosition && hooks.pointerMove) {
            hooks.pointerMove(f->index, f->screenPosition);
        }
        if (!f->Up()) continue;
        if (Contains(canceled, f) && hooks.pointerCancel)
            hooks.pointerCancel(f->index);
        else if (hooks.pointerUp)
            hooks.pointerUp(f->index, f->screenPosition);
    }
    // Separate passes make every down handler run before the first update handler, and so on
    // through up and tap, even with several fingers.
    for (Finger* f : frame)
        if (f->Down()) fingerDown.Invoke(*f);
    for (Finger* f : frame)
        if (f->set) fingerUpdate.Invoke(*f);
    for (Finger* f : frame)
        if (f->Up()) fingerUp.Invoke(*f);
    for (Finger* f : frame)
        if (f->tap) fingerTap.Invoke(*f);
}

void Input::Apply(const RawEvent& e, std::vector<Finger*>& canceled) {
    switch (e.kind) {
    case RawEvent::Kind::Touch: {
        Finger* f = FindSet(e.id, false);
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
            if (!f) return;
            Lift(*f, e.position);
            if (e.phase == TouchPhase::Canceled) canceled.push_back(f);
            return;
        }
        if (f) {
            f->screenPosition = e.position;
            return;
        }
        // The mouse finger ends where it was and is marked as canceled, so the switch to touch is
        // not taken for a tap or click.
        if (Finger* m = FindSet(0, true)) {
            Lift(*m, m->screenPosition);
            canceled.push_back(m);
        }
        Begin(e.id, false, e.position);
        return;
    }
    case RawEvent::Kind::MouseButton: {
        if (e.id < 0 || e.id >= mouseButtonCount) return;
        // The real button state is stored before the finger rules below, so it stays true even
        // when a touch keeps the mouse from having a finger.
        mouseHeld[static_cast<size_t>(e.id)] = e.down;
        if (e.id != 0) return;
        Finger* m = FindSet(0, true);
        if (e.down && !m) {
            const bool touchHeld = std::any_of(fingers.begin(), fingers.end(),
                                               [](const Finger* f) { return f->set && !f->mouse; });
            // A press made during a touch gets no finger, and the touch's end does not create one;
            // that takes another down event.
            if (!touchHeld) Begin(0, true, mousePosition);
        } else if (!e.down && m) {
            Lift(*m, mousePosition);
        }
        return;
    }
    case RawEvent::Kind::MousePosition:
        mousePosition = e.position;
        // The position is recorded even with no button held, because the next press begins its
        // finger there.
        if (Finger* m = FindSet(0, true)) m->screenPosition = e.position;
        return;
    case RawEvent::Kind::Key:
        keysNow[e.id] = e.down;
        return;
    }
}

bool Input::Contains(const std::vector<Finger*>& list, const Finger* f) {
    return std::find(list.begin(), list.end(), f) != list.end();
}

// Fingers lifted this frame are passed over. The mouse flag is needed because the mouse finger and
// a touch can both have index 0.
Finger* Input::FindSet(int index, bool mouse) {
    for (Finger* f : fingers)
        if (f->set && f->index == index && f->mouse == mouse) return f;
    return nullptr;
}

// Storage owns the objects, while fingers and pool only borrow pointers. Each object has its own
// allocation, so the pointers stay valid as storage grows. A reused object is reset in full first,
// so nothing of its former finger remains.
Finger& Input::Begin(int index, bool mouse, glm::vec2 position) {
    Finger* f = nullptr;
    if (!pool.empty()) {
        f = pool.back();
        pool.pop_back();
    } else {
        storage.push_back(std::make_unique<Finger>());
        f = storage.back().get();
    }
    *f = Finger();
    f->index = index;
    f->mouse = mouse;
    f->screenPosition = f->lastScreenPosition = f->startScreenPosition = position;
    f->set = true;
    f->lastSet = false;
    f->startedOverGui = OverUi(position);
    fingers.push_back(f);
    return *f;
}

// Only marks the finger as released. It stays in the list so this frame's up and tap events can
// still report it; the next Step removes it.
void Input::Lift(Finger& finger, glm::vec2 position) {
    finger.screenPosition = position;
    finger.set = false;
}

bool Input::OverUi(glm::vec2 position) const {
    return uiHooks.isOverUi && uiHooks.isOverUi(position);
}

// --- queries

const std::vector<Finger*>& Input::Fingers() {
    return Current().fingers;
}

std::vector<const Finger*> Input::GetFingers(bool ignoreStartedOverGui, bool ignoreIsOverGui,
                                             int requiredCount) {
    std::vector<const Finger*> out;
    for (const Finger* f : Current().fingers) {
        if (!f->set) continue;
        if (ignoreStartedOverGui && f->startedOverGui) continue;
        if (ignoreIsOverGui && f->overGui) continue;
        out.push_back(f);
    }
    // The count is checked after the filters. With a required count of 2, three held fingers of
    // which one is filtered out give two; three that all pass give an empty list.
    if (requiredCount > 0 && static_cast<int>(out.size()) != requiredCount) out.clear();
    return out;
}

const Finger* Input::FindFinger(int index) {
    const Finger* lifted = nullptr;
    for (const Finger* f : Current().fingers) {
        if (f->index != index) continue;
        // A held finger wins over an earlier lifted one. Both can have index 0 in the frame a
        // touch replaces the mouse finger.
        if (f->set) return f;
        if (!lifted) lifted = f;
    }
    return lifted;
}

int Input::TouchCount() {
    const auto& list = Current().fingers;
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Finger* f) { return f->set; }));
}

Event<const Finger&>& Input::OnFingerDown() {
    return Current().fingerDown;
}
Event<const Finger&>& Input::OnFingerUpdate() {
    return Current().fingerUpdate;
}
Event<const Finger&>& Input::OnFingerUp() {
    return Current().fingerUp;
}
Event<const Finger&>& Input::OnFingerTap() {
    return Current().fingerTap;
}

float Input::TapThreshold() {
    return Current().tapThreshold;
}
void Input::SetTapThreshold(float seconds) {
    Current().tapThreshold = seconds;
}
float Input::TapMoveThreshold() {
    return Current().tapMoveThreshold;
}
void Input::SetTapMoveThreshold(float scaledUnits) {
    Current().tapMoveThreshold = scaledUnits;
}
float Input::MultiTapInterval() {
    return Current().multiTapInterval;
}
void Input::SetMultiTapInterval(float seconds) {
    Current().multiTapInterval = seconds;
}

float Input::ScalingFactor() {
    const float dpi = Application::ScreenDpi();
    // A 400 dpi screen gives 0.5, so a 40 pixel drag measures 20 units. An unknown density of zero
    // or less leaves pixels unscaled.
    return dpi > 0.0f ? ReferenceDpi / dpi : 1.0f;
}

bool Input::GetMouseButton(int button) {
    return Pressed(Current().buttonsNow, button);
}

bool Input::GetMouseButtonDown(int button) {
    Input& in = Current();
    // An edge lasts until the next Step, so every caller within the frame gets the same answer.
    return Pressed(in.buttonsNow, button) && !Pressed(in.buttonsLast, button);
}

bool Input::GetMouseButtonUp(int button) {
    Input& in = Current();
    return !Pressed(in.buttonsNow, button) && Pressed(in.buttonsLast, button);
}

glm::vec2 Input::MousePosition() {
    return Current().pointerPosition;
}

bool Input::GetKey(KeyCode key) {
    return Held(Current().keysNow, static_cast<int>(key));
}

bool Input::GetKeyDown(KeyCode key) {
    Input& in = Current();
    return Held(in.keysNow, static_cast<int>(key)) && !Held(in.keysLast, static_cast<int>(key));
}

bool Input::GetKeyUp(KeyCode key) {
    Input& in = Current();
    return !Held(in.keysNow, static_cast<int>(key)) && Held(in.keysLast, static_cast<int>(key));
}

bool Input::GetKey(std::string_view name) {
    auto key = KeyFromName(name);
    return key && GetKey(*key);
}

bool Input::GetKeyDown(std::string_view name) {
    auto key = KeyFromName(name);
    return key && GetKeyDown(*key);
}

bool Input::GetKeyUp(std::string_view name) {
    auto key = KeyFromName(name);
    return key && GetKeyUp(*key);
}

bool Input::AnyKey() {
    // Released keys keep their entry with the value false, so a non-empty map does not mean that a
    // key is held.
    for (const auto& [code, held] : Current().keysNow)
        if (held) return true;
    return false;
}

bool Input::AnyKeyDown() {
    Input& in = Current();
    // Each key is compared with its own last state, so a new press counts even while another key
    // stays held.
    for (const auto& [code, held] : in.keysNow)
        if (held && !Held(in.keysLast, code)) return true;
    return false;
}

void Input::SetUiHooks(UiHooks hooks) {
    Current().uiHooks = std::move(hooks);
}
const UiHooks& Input::GetUiHooks() {
    return Current().uiHooks;
}
bool Input::IsPointerOverGui(glm::vec2 screenPosition) {
    return Current().OverUi(screenPosition);
}

} // namespace engine
