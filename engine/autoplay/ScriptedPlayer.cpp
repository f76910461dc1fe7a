/*
 * Plays the game through injected touches and frame-counted waits, written as coroutines. Object
 * lookups turn a GameObject into a screen point, a raycast at that point decides whether a touch
 * would land there, and the gestures inject touch phases and wait for frames between them. The
 * waits for frames, for seconds and for a touchable object all come down to WaitUntil, which is
 * where PlayerTimeout is thrown. It reads the deadline anew at each check, so moving the deadline
 * also affects a wait already running.
 */
#include "engine/autoplay/ScriptedPlayer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/TouchDriver.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Both edges count as inside: on a 1080 by 1920 screen the point (1080, 1920) still passes.
bool OnScreen(glm::vec2 point) {
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= static_cast<float>(Application::ScreenWidth()) &&
           point.y <= static_cast<float>(Application::ScreenHeight());
}

// Walks up from the candidate, so a child at any depth matches; a null candidate gives false.
bool IsSelfOrChild(const GameObject* candidate, const GameObject& object) {
    for (; candidate; candidate = candidate->Parent())
        if (candidate == &object) return true;
    return false;
}

// Where a rectangle's centre shows; empty when it covers no screen area (a button scaled to 0).
std::optional<glm::vec2> RectPoint(const RectTransform& rect) {
    // With no canvas or no event camera, the camera stays null: the depth check below is skipped
    // and the null goes on to the conversion.
    const Canvas* canvas = rect.GetGameObject().GetComponentInParent<Canvas>();
    const ICanvasCamera* camera = canvas ? canvas->RootCanvas().EventCamera() : nullptr;
    const auto corners = rect.GetWorldCorners();
    glm::vec2 screen[4];
    for (int i = 0; i < 4; ++i) {
        // One corner behind the camera rejects the whole rectangle, because the projection of such
        // a point would put the centre somewhere false.
        if (camera && camera->WorldToScreenPoint(corners[static_cast<size_t>(i)]).z <= 0.0f)
            return std::nullopt;
        screen[i] = RectTransformUtility::WorldToScreenPoint(camera, corners[static_cast<size_t>(i)]);
    }
    // The corners run bottom-left, top-left, top-right, bottom-right.
    const glm::vec2 side = screen[3] - screen[0];
    const glm::vec2 up = screen[1] - screen[0];
    // The cross product is the area in square pixels: a 100 by 50 rectangle gives 5000, one
    // flattened on either axis gives 0. The absolute value lets mirrored rectangles through.
    if (std::abs(side.x * up.y - side.y * up.x) < 1e-3f) return std::nullopt;
    return (screen[0] + screen[2]) * 0.5f;
}

} // namespace

// Inside the parentheses the names mean the parameters, not the members. A bound of 0 or less
// falls back to the default.
ScriptedPlayer::ScriptedPlayer(std::string name, int frameBound)
    : name(std::move(name)), frameBound(frameBound > 0 ? frameBound : DefaultFrameBound) {}

std::optional<glm::vec2> ScriptedPlayer::ScreenPointOf(const GameObject& object, const Camera* camera) {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    std::optional<glm::vec2> point;
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        point = RectPoint(*rect);
    } else {
        if (!camera) camera = Camera::Main();
        if (!camera) return std::nullopt;
        const glm::vec3 screen = camera->WorldToScreenPoint(object.GetTransform().Position());
        if (screen.z <= 0.0f) return std::nullopt;
        point = glm::vec2(screen);
    }
    // Only the centre is tested, so a rectangle whose centre lies at x = -5 gives nothing even
    // while its right part still shows.
    if (!point || !OnScreen(*point)) return std::nullopt;
    return point;
}

std::optional<glm::vec2> ScriptedPlayer::ScreenPointOf(const std::string& objectName, const Camera* camera) {
    const GameObject* object = GameObject::Find(objectName);
    return object ? ScreenPointOf(*object, camera) : std::nullopt;
}

bool ScriptedPlayer::IsTouchable(const GameObject& object, const Camera* camera) {
    const auto point = ScreenPointOf(object, camera);
    if (!point) return false;
    // The raycast needs a point on the screen, so hidden and off-screen objects have already been
    // turned away above.
    const auto hits = EventSystem::Current().RaycastAll(*point);
    if (!object.GetComponent<RectTransform>()) return hits.empty();
    // A hit on a child counts, such as a label lying over its button; a hit on the object's parent
    // does not.
    return !hits.empty() && IsSelfOrChild(hits.front().gameObject.Get(), object);
}

bool ScriptedPlayer::IsTouchable(const std::string& objectName, const Camera* camera) {
    const GameObject* object = GameObject::Find(objectName);
    return object && IsTouchable(*object, camera);
}

Task<> ScriptedPlayer::Press(glm::vec2 screen, int finger) {
    Input::InjectTouch(finger, TouchPhase::Began, screen);
    // Without this wait the finger's next change would be injected into the same frame as this
    // one.
    co_await NextFrameTask();
}

Task<> ScriptedPlayer::Move(glm::vec2 screen, int finger) {
    Input::InjectTouch(finger, TouchPhase::Moved, screen);
    co_await NextFrameTask();
}

Task<> ScriptedPlayer::Release(glm::vec2 screen, int finger) {
    Input::InjectTouch(finger, TouchPhase::Ended, screen);
    co_await NextFrameTask();
}

Task<> ScriptedPlayer::Tap(glm::vec2 screen, int finger) {
    co_await Press(screen, finger);
    co_await Release(screen, finger);
}

Task<> ScriptedPlayer::Hold(glm::vec2 screen, double seconds, int finger) {
    co_await Press(screen, finger);
    Task<> still = WaitSeconds(seconds);
    // A handler may not contain co_await, so on a timeout the lift is only injected, and the
    // exception leaves without waiting for the frame that applies it.
    try {
        co_await still;
    } catch (const PlayerTimeout&) {
        // A hold cut short still lifts its finger, or the game would see it held for ever.
        Input::InjectTouch(finger, TouchPhase::Ended, screen);
        throw;
    }
    co_await Release(screen, finger);
}

Task<> ScriptedPlayer::Drag(std::vector<glm::vec2> path, int frames, int finger) {
    // An empty path has no front or back to touch, so nothing is injected and no frame passes.
    if (path.empty()) co_return;
    frames = std::max(frames, 1);
    co_await Press(path.front(), finger);
    // Starts at 1 because the press already stands at the path's start. With 4 frames the
    // fractions are 0.25, 0.5, 0.75 and 1, so the finger reaches the end before the release, and
    // the whole drag takes 6 frames.
    for (int i = 1; i <= frames; ++i)
        co_await Move(TouchDriver::PointAlong(path, static_cast<float>(i) / static_cast<float>(frames)),
                      finger);
    co_await Release(path.back(), finger);
}

Task<> ScriptedPlayer::Flick(glm::vec2 from, glm::vec2 to, int frames, int finger) {
    frames = std::max(frames, 1);
    co_await Press(from, finger);
    // Stops one step short, since the last move shares the release's frame. With 3 frames the
    // moves here are at 1/3 and 2/3 of the way; with 1 frame the loop does not run.
    for (int i = 1; i < frames; ++i)
        co_await Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), finger);
    // A move does not count as a change of the touch, so both land in the same frame.
    Input::InjectTouch(finger, TouchPhase::Moved, to);
    co_await Release(to, finger);
}

Task<> ScriptedPlayer::Pinch(glm::vec2 center, float startSpread, float endSpread, int frames,
                             float twistDegrees, int firstFinger) {
    frames = std::max(frames, 1);
    // Keeps each finger's latest position, so that it lifts where it stopped.
    glm::vec2 last[2];
    for (int k = 0; k < 2; ++k) {
        last[k] = TouchDriver::PinchPoint(center, startSpread, 0.0f, k);
        Input::InjectTouch(firstFinger + k, TouchPhase::Began, last[k]);
    }
    // One wait for both fingers, so that they go down in the same frame; a wait inside the loop
    // would set them down one after the other.
    co_await NextFrameTask();
    for (int i = 1; i <= frames; ++i) {
        // Spread and twist share this fraction: from 100 to 300 pixels with a 40 degree twist over
        // 4 frames, the first step gives 150 pixels and 10 degrees.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        for (int k = 0; k < 2; ++k) {
            last[k] = TouchDriver::PinchPoint(center, startSpread + (endSpread - startSpread) * t,
                                              twistDegrees * t, k);
            Input::InjectTouch(firstFinger + k, TouchPhase::Moved, last[k]);
        }
        co_await NextFrameTask();
    }
    for (int k = 0; k < 2; ++k)
        Input::InjectTouch(firstFinger + k, TouchPhase::Ended, last[k]);
    co_await NextFrameTask();
}

// The player's waits and steps are made into named tasks before they are awaited: g++ 12 moves the
// temporaries of a co_await expression bitwise, which breaks strings and closures among them.

Task<glm::vec2> ScriptedPlayer::WaitTouchable(std::string objectName, const Camera* camera) {
    // The camera may be destroyed while frames pass, so it is held through a Ref. An empty Ref
    // alone cannot tell that case from no camera given, hence the flag: without it a destroyed
    // camera would be replaced by the main one.
    const Ref<const Camera> view(camera);
    const bool hadCamera = camera != nullptr;
    auto touchable = [objectName, view, hadCamera] {
        // A camera given and since destroyed shows nothing.
        return (!hadCamera || view) && IsTouchable(objectName, view.Get());
    };
    Task<> wait = WaitUntil(objectName + " to be touchable", touchable);
    co_await wait;
    // The dereference rests on the condition just waited for: IsTouchable is true only when
    // ScreenPointOf gives a point.
    co_return *ScreenPointOf(objectName, view.Get());
}

Task<> ScriptedPlayer::TapObject(std::string objectName, const Camera* camera, int finger) {
    Task<glm::vec2> found = WaitTouchable(objectName, camera);
    // The point is taken once; an object that moves between press and release is not followed.
    const glm::vec2 point = co_await found;
    co_await Tap(point, finger);
}

Task<> ScriptedPlayer::DragObject(std::string objectName, std::vector<glm::vec2> offsets, int frames,
                                  const Camera* camera, int finger) {
    Task<glm::vec2> found = WaitTouchable(objectName, camera);
    const glm::vec2 start = co_await found;
    // Offsets count from the start, not from each other: start (100, 200) with offsets (10, 0) and
    // (20, 0) passes through (110, 200) and (120, 200).
    std::vector<glm::vec2> path{start};
    for (const glm::vec2& offset : offsets)
        path.push_back(start + offset);
    Task<> drag = Drag(std::move(path), frames, finger);
    co_await drag;
}

Task<> ScriptedPlayer::WaitUntil(std::string what, std::function<bool()> condition, int bound) {
    if (bound <= 0) bound = frameBound;
    const long start = Time::FrameCount();
    // The condition is tested before the bound, so one that already holds costs no frame, and one
    // that comes true on the very last frame still succeeds. With a bound of 3 it is tested after
    // 0, 1, 2 and 3 frames before the wait gives up.
    while (!condition()) {
        const long waited = Time::FrameCount() - start;
        const bool pastDeadline = deadlineFrame > 0 && Time::FrameCount() >= deadlineFrame;
        if (waited >= bound || pastDeadline) {
            const std::string message = name + ": gave up after " + std::to_string(waited) +
                                        " frames waiting for " + what +
                                        (pastDeadline ? " (the deadline came)" : "");
            Log::Error(message);
            throw PlayerTimeout(message);
        }
        co_await NextFrameTask();
    }
}

Task<> ScriptedPlayer::WaitFrames(int frames) {
    // For 10 frames the condition holds once 10 have passed, while the bound is 11, so only the
    // player's deadline can make this wait fail.
    const long end = Time::FrameCount() + frames;
    // The bound one past the count, short of wrapping round for the largest counts.
    const int bound = frames < std::numeric_limits<int>::max() ? frames + 1 : frames;
    Task<> wait = WaitUntil(
        std::to_string(frames) + " frames", [end] { return Time::FrameCount() >= end; }, bound);
    co_await wait;
}

Task<> ScriptedPlayer::WaitSeconds(double seconds) {
    const double end = Time::UnscaledElapsed() + seconds;
    // Whatever the frame rate, the seconds themselves never count against the bound.
    // Kept within an int (and a NaN or negative time adds nothing), so a long wait never wraps round
    // to a short bound.
    const double most = static_cast<double>(std::numeric_limits<int>::max() - frameBound);
    // Allows 240 frames for each second on top of the usual bound: 2 seconds with the default
    // bound of 600 give 480 + 600 = 1080 frames.
    const double extra = seconds > 0.0 ? std::min(seconds * 240.0, most) : 0.0;
    const int frames = static_cast<int>(extra) + frameBound;
    // The small slack accepts a clock that rounding has left just under the end, rather than
    // waiting one more frame.
    Task<> wait = WaitUntil(
        std::to_string(seconds) + " seconds", [end] { return Time::UnscaledElapsed() >= end - 1e-9; },
        frames);
    co_await wait;
}

} // namespace engine
