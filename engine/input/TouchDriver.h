#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Camera;
class Engine;

// Drives touches through Input's injection for tests, stepping the engine frame by frame with RunFrame.
// The gestures put the finger down in one frame, move it over the following frames and lift it in a
// frame of its own, so handlers see down, updates and up as a player's touch would give them.
class TouchDriver {
public:
    explicit TouchDriver(Engine& engine);

    // Raw steps: inject only; the next RunFrame applies them.
    void Down(int finger, glm::vec2 screen);
    void Move(int finger, glm::vec2 screen);
    void Up(int finger, glm::vec2 screen);

    // Down (frame 1), up (frame 2): a tap. Runs 2 frames.
    void Tap(glm::vec2 screen, int finger = 0);
    // Down at path[0] (frame 1), then `frames` frames moving along the path at an even speed (by length),
    // reaching the last point in the last of them, then up there in a frame of its own. Runs frames + 2.
    void Drag(const std::vector<glm::vec2>& path, int frames, int finger = 0);
    // Down, held still for `seconds` (RunFor), then up. The finger's age at the up is seconds + one frame.
    void Hold(glm::vec2 screen, double seconds, int finger = 0);
    // Two fingers (`firstFinger` and firstFinger + 1) on either side of `center`, `startSpread` pixels
    // apart along a line at `startDegrees` (0 = horizontal). Down together in frame 1, then over `frames`
    // frames the spread goes to `endSpread` and the line turns by `twistDegrees` (counter-clockwise),
    // then both up. Runs frames + 2.
    void Pinch(glm::vec2 center, float startSpread, float endSpread, int frames, float twistDegrees = 0.0f,
               float startDegrees = 0.0f, int firstFinger = 0);

    // The same gestures with the mouse standing in for finger 0.
    void Click(glm::vec2 screen, int button = 0);

    // Where a world point shows on the screen through the camera (pixels; z dropped).
    static glm::vec2 ToScreen(const Camera& camera, const glm::vec3& world);
    // Through the main camera; the screen centre when there is none.
    static glm::vec2 ToScreen(const glm::vec3& world);
    void TapWorld(const Camera& camera, const glm::vec3& world, int finger = 0);

    // Along a polyline at an even speed; t in [0, 1].
    static glm::vec2 PointAlong(const std::vector<glm::vec2>& path, float t);
    // Where finger `which` (0 or 1) of a pinch stands: half the spread from the centre, along a line at
    // `degrees` (finger 0 on the side opposite the angle).
    static glm::vec2 PinchPoint(glm::vec2 center, float spread, float degrees, int which);

private:
    Engine& engine;
};

} // namespace engine
