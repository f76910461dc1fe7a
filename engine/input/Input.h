#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/input/Finger.h"
#include "engine/input/KeyCode.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/PhaseHook.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// How input reaches the UI layer without this layer depending on it. Every member may be empty.
struct UiHooks {
    // True when a pointer at this screen point would land on UI that takes pointers.
    std::function<bool(glm::vec2 screenPosition)> isOverUi;
    // Pointer routing: called in the input phase, before the finger events of the same frame, with the
    // finger index as the pointer id.
    std::function<void(int pointerId, glm::vec2 screenPosition)> pointerDown;
    std::function<void(int pointerId, glm::vec2 screenPosition)> pointerMove;
    std::function<void(int pointerId, glm::vec2 screenPosition)> pointerUp;
    // A touch the system cancelled: no release (falls back to pointerUp when empty).
    std::function<void(int pointerId)> pointerCancel;
};

// Touches, the mouse and the keyboard of the current engine (a per-engine subsystem; the static calls
// reach Engine::Current()'s).
//
// Raw events come in through the Inject calls (tests, the window; any thread) and wait in a queue that
// the frame's input phase applies, in arrival order. A change that would undo another change of the same
// touch, mouse or key made earlier in the same queue (a touch that begins and ends between two frames, a
// click within one frame) waits for the next frame, so every press is seen held for at least one frame.
//
// Then, in the input phase, in this order:
//   1. pointer down / move / up to the UI hooks, for every finger that went down, moved or was lifted;
//   2. OnFingerDown for each finger that went down, in the order they went down;
//   3. OnFingerUpdate for every held finger (the down frame included, not the frame it is lifted), also
//      when it did not move and also over UI;
//   4. OnFingerUp for each finger lifted;
//   5. OnFingerTap for each of those that was a tap (Finger::Tap()).
//
// Mouse emulation: while no touch is held, the mouse's button 0 is finger 0 (Finger::IsMouse()); a touch
// that begins while it is held lifts it (no tap). The other way round, a held touch also holds mouse
// button 0 and moves the pointer: MousePosition() is the first held finger's position, or the mouse.
//
// Scaled units: pixels × 200 / Application::ScreenDpi(), so a drag measures the same on every screen.
class Input : public EngineSubsystem {
public:
    static constexpr float ReferenceDpi = 200.0f;

    // Made by the engine: hooks Step into the input phase of Engine::Current().
    Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input& Current();

    // --- injection (safe from any thread once the subsystem exists; make it on the main thread first)
    // Moved or Stationary for an id that is not down begins it; Began for one that is down moves it;
    // Ended or Canceled for one that is not down is ignored. Canceled never taps.
    static void InjectTouch(int id, TouchPhase phase, glm::vec2 screenPosition);
    static void InjectMouseButton(int button, bool down);
    static void InjectMousePosition(glm::vec2 screenPosition);
    static void InjectKey(KeyCode key, bool down);
    // False (and nothing queued) when the name is unknown.
    static bool InjectKey(std::string_view name, bool down);

    // --- fingers
    // Held fingers and those lifted this frame, in the order they went down.
    static const std::vector<Finger*>& Fingers();
    // Held fingers that pass the tests; empty when requiredCount > 0 and a different number passes.
    static std::vector<const Finger*> GetFingers(bool ignoreStartedOverGui = false,
                                                 bool ignoreIsOverGui = false, int requiredCount = 0);
    // The held finger with this index (else one lifted this frame), or null.
    static const Finger* FindFinger(int index);
    // Held fingers.
    static int TouchCount();

    // Global finger events (see the order above). Subscriptions of scene objects end with them.
    static Event<const Finger&>& OnFingerDown();
    static Event<const Finger&>& OnFingerUpdate();
    static Event<const Finger&>& OnFingerUp();
    static Event<const Finger&>& OnFingerTap();

    // --- tap rules (unscaled seconds, scaled units)
    static float TapThreshold();
    static void SetTapThreshold(float seconds); // 0.2 s
    static float TapMoveThreshold();
    static void SetTapMoveThreshold(float scaledUnits); // 25
    static float MultiTapInterval();
    static void SetMultiTapInterval(float seconds); // 0.5 s from one tap's release to the next
    // ReferenceDpi / screen dpi (1 on the headless 200 dpi screen).
    static float ScalingFactor();

    // --- mouse (buttons 0..2) and pointer
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The pointer: the first held finger, else the finger lifted this frame, else where the mouse or the
    // last touch left it.
    static glm::vec2 MousePosition();

    // --- keys
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Unknown names read false.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool AnyKey();
    static bool AnyKeyDown();

    // --- UI
    // By default the hooks are EventSystemHooks(); tests may put their own (or empty ones) in place.
    static void SetUiHooks(UiHooks hooks);
    static const UiHooks& GetUiHooks();
    // Through the isOverUi hook; false without one.
    static bool IsPointerOverGui(glm::vec2 screenPosition);
    // Hooks that route every finger to the current engine's EventSystem (pointer id = finger index) and
    // ask it IsOverUI.
    static UiHooks EventSystemHooks();

    // The input phase; the engine calls it.
    void Step();

private:
    struct RawEvent {
        enum class Kind { Touch, MouseButton, MousePosition, Key } kind;
        int id = 0;
        TouchPhase phase = TouchPhase::Began;
        bool down = false;
        glm::vec2 position{0.0f};
    };
    struct TapRecord {
        double time = 0;
        int count = 0;
    };
    static constexpr int mouseButtonCount = 3;

    void Apply(const RawEvent& e, std::vector<Finger*>& canceled);
    static bool Contains(const std::vector<Finger*>& list, const Finger* f);
    Finger* FindSet(int index, bool mouse);
    Finger& Begin(int index, bool mouse, glm::vec2 position);
    void Lift(Finger& finger, glm::vec2 position);
    bool OverUi(glm::vec2 position) const;

    PhaseHook hook;

    std::mutex queueMutex;
    std::vector<RawEvent> queue;

    std::vector<Finger*> fingers; // held and lifted this frame, in down order
    std::vector<std::unique_ptr<Finger>> storage;
    std::vector<Finger*> pool;
    std::unordered_map<int, TapRecord> taps;

    std::array<bool, mouseButtonCount> mouseHeld{};  // the real buttons
    std::array<bool, mouseButtonCount> buttonsNow{}; // with button 0 also held by touches
    std::array<bool, mouseButtonCount> buttonsLast{};
    glm::vec2 mousePosition{0.0f};
    glm::vec2 pointerPosition{0.0f};
    std::unordered_map<int, bool> keysNow;
    std::unordered_map<int, bool> keysLast;

    float tapThreshold = 0.2f;
    float tapMoveThreshold = 25.0f;
    float multiTapInterval = 0.5f;
    UiHooks uiHooks;

    Event<const Finger&> fingerDown;
    Event<const Finger&> fingerUpdate;
    Event<const Finger&> fingerUp;
    Event<const Finger&> fingerTap;
};

} // namespace engine
