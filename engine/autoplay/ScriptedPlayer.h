#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/time/Task.h"

namespace engine {

class Camera;
class GameObject;

// Ends a scripted player's step when what it waited for did not come within the step's frame bound.
class PlayerTimeout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays the game as a person at the screen would: finds where a named object shows, touches it through
// Input's injection (nothing else reaches the game), and waits for what a player could see before the
// next move. Every step is a task resumed by the frame loop, so one script runs inside the game's own
// loop (headless or windowed) and in a test that steps frames. Injected changes are applied by the next
// frame's input phase; a step returns after the frame that saw its last change.
//
// A wait that passes its frame bound logs an error line naming what it waited for and fails its task
// with PlayerTimeout, which ends the awaiting script too. The player must outlive its steps.
class ScriptedPlayer {
public:
    static constexpr int DefaultFrameBound = 600;

    // `name` starts its log lines.
    explicit ScriptedPlayer(std::string name = "Scripted player", int frameBound = DefaultFrameBound);

    const std::string& Name() const { return name; }
    int FrameBound() const { return frameBound; }
    // No wait of this player goes past this frame (Time::FrameCount); 0: none. A script sets it to bound
    // a whole stretch of play, such as a level, whatever its steps wait for.
    void SetDeadlineFrame(long frame) { deadlineFrame = frame; }
    long DeadlineFrame() const { return deadlineFrame; }

    // --- where things show (pixels from the bottom-left corner)
    // A UI rectangle's centre through its root canvas's event camera, else the object's position through
    // `camera` (the main camera when null). Empty when the object is inactive, a rectangle has no area
    // on the screen (scale 0), the point lies behind the camera or off the screen, or there is no camera.
    static std::optional<glm::vec2> ScreenPointOf(const GameObject& object, const Camera* camera = nullptr);
    // The first active object with the name.
    static std::optional<glm::vec2> ScreenPointOf(const std::string& objectName,
                                                  const Camera* camera = nullptr);
    // A touch at its screen point would reach it: for UI, the topmost UI hit there is the object or one
    // of its children; for a 3D object, no UI covers the point.
    static bool IsTouchable(const GameObject& object, const Camera* camera = nullptr);
    static bool IsTouchable(const std::string& objectName, const Camera* camera = nullptr);

    // --- raw steps: one change, then the frame that applies it
    Task<> Press(glm::vec2 screen, int finger = 0);
    Task<> Move(glm::vec2 screen, int finger = 0);
    Task<> Release(glm::vec2 screen, int finger = 0);

    // --- gestures
    // Down in one frame, up in the next.
    Task<> Tap(glm::vec2 screen, int finger = 0);
    // Down, held still for `seconds` of unscaled time, then up.
    Task<> Hold(glm::vec2 screen, double seconds, int finger = 0);
    // Down at path[0], along the path at an even speed over `frames` frames, up at its end in a frame of
    // its own.
    Task<> Drag(std::vector<glm::vec2> path, int frames, int finger = 0);
    // A quick straight stroke lifted while still moving: down, `frames` moving frames, up at `to` in the
    // frame of the last move.
    Task<> Flick(glm::vec2 from, glm::vec2 to, int frames = 3, int finger = 0);
    // Fingers `firstFinger` and the next on either side of `center`, `startSpread` pixels apart
    // horizontally, down together; over `frames` frames the spread goes to `endSpread` and the line turns
    // by `twistDegrees` counter-clockwise; then both up.
    Task<> Pinch(glm::vec2 center, float startSpread, float endSpread, int frames, float twistDegrees = 0.0f,
                 int firstFinger = 0);

    // --- on named objects: waits (within the bound) until the object is touchable, then acts on it
    Task<> TapObject(std::string objectName, const Camera* camera = nullptr, int finger = 0);
    // Drags from the object's point through the offsets given (pixels from that point).
    Task<> DragObject(std::string objectName, std::vector<glm::vec2> offsets, int frames,
                      const Camera* camera = nullptr, int finger = 0);

    // --- waits
    // Checks the condition after every frame (and once at once); after `frameBound` frames (the player's
    // bound when 0 or less) without it, or at the deadline frame, logs and fails with PlayerTimeout.
    Task<> WaitUntil(std::string what, std::function<bool()> condition, int frameBound = 0);
    Task<> WaitFrames(int frames);
    // Unscaled seconds, as a person waits; bound like WaitUntil beyond the seconds themselves.
    Task<> WaitSeconds(double seconds);

private:
    // Waits until the object is touchable; its screen point then.
    Task<glm::vec2> WaitTouchable(std::string objectName, const Camera* camera);

    std::string name;
    int frameBound;
    long deadlineFrame = 0;
};

} // namespace engine
