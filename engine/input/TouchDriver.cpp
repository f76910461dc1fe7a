/*
 * Scripts finger and mouse gestures by injecting input and then running engine frames, so each
 * change is in place before the frame that reads it. Down, Move and Up only inject; the gestures
 * place RunFrame calls between them and return once the last frame has run. Drag and Pinch take
 * their positions from PointAlong and PinchPoint, which keep no state. The driver holds just a
 * reference to the engine, which must outlive it.
 */
#include "engine/input/TouchDriver.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"

namespace engine {

TouchDriver::TouchDriver(Engine& engine) : engine(engine) {}

void TouchDriver::Down(int finger, glm::vec2 screen) {
    Input::InjectTouch(finger, TouchPhase::Began, screen);
}
void TouchDriver::Move(int finger, glm::vec2 screen) {
    Input::InjectTouch(finger, TouchPhase::Moved, screen);
}
void TouchDriver::Up(int finger, glm::vec2 screen) {
    Input::InjectTouch(finger, TouchPhase::Ended, screen);
}

void TouchDriver::Tap(glm::vec2 screen, int finger) {
    Down(finger, screen);
    engine.RunFrame();
    Up(finger, screen);
    engine.RunFrame();
}

// Measures the whole path, then walks it segment by segment, using up the distance. For (0,0),
// (10,0), (10,30) and t = 0.5 the total is 40 and the distance 20: the first segment takes 10, and
// 10/30 of the second gives (10,10).
glm::vec2 TouchDriver::PointAlong(const std::vector<glm::vec2>& path, float t) {
    if (path.empty()) return glm::vec2(0.0f);
    float total = 0.0f;
    for (size_t i = 1; i < path.size(); ++i)
        total += glm::length(path[i] - path[i - 1]);
    // A single point, or points that all coincide, have no length to walk.
    if (total <= 0.0f) return path.back();
    float distance = Mathf::Clamp01(t) * total;
    for (size_t i = 1; i < path.size(); ++i) {
        const float segment = glm::length(path[i] - path[i - 1]);
        // Repeated points make zero-length segments, which are passed over to avoid dividing by
        // zero.
        if (distance <= segment && segment > 0.0f)
            return path[i - 1] + (path[i] - path[i - 1]) * (distance / segment);
        distance -= segment;
    }
    // Rounding in the subtractions can leave a little distance after the last segment.
    return path.back();
}

glm::vec2 TouchDriver::PinchPoint(glm::vec2 center, float spread, float degrees, int which) {
    const float radians = degrees * Mathf::Deg2Rad;
    // A spread of 40 at 0 degrees gives (20,0), so around (100,100) finger 0 stands at (80,100)
    // and finger 1 at (120,100).
    const glm::vec2 half = glm::vec2(std::cos(radians), std::sin(radians)) * (spread * 0.5f);
    return which == 0 ? center - half : center + half;
}

void TouchDriver::Drag(const std::vector<glm::vec2>& path, int frames, int finger) {
    if (path.empty()) return;
    Down(finger, path.front());
    engine.RunFrame();
    // Starts at 1 because Down already gave the first point; 4 frames use t = 0.25, 0.5, 0.75 and
    // 1. With no frames the finger goes straight to the end point at Up.
    for (int i = 1; i <= frames; ++i) {
        Move(finger, PointAlong(path, static_cast<float>(i) / static_cast<float>(frames)));
        engine.RunFrame();
    }
    Up(finger, path.back());
    engine.RunFrame();
}

void TouchDriver::Hold(glm::vec2 screen, double seconds, int finger) {
    Down(finger, screen);
    engine.RunFrame();
    engine.RunFor(seconds);
    Up(finger, screen);
    engine.RunFrame();
}

void TouchDriver::Pinch(glm::vec2 center, float startSpread, float endSpread, int frames, float twistDegrees,
                        float startDegrees, int firstFinger) {
    auto place = [&](float spread, float degrees, int which) {
        return PinchPoint(center, spread, degrees, which);
    };
    Down(firstFinger, place(startSpread, startDegrees, 0));
    Down(firstFinger + 1, place(startSpread, startDegrees, 1));
    engine.RunFrame();
    // Filled with the starting points so that both fingers lift where they went down when there
    // are no move frames.
    glm::vec2 last[2] = {place(startSpread, startDegrees, 0), place(startSpread, startDegrees, 1)};
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        const float spread = startSpread + (endSpread - startSpread) * t;
        const float degrees = startDegrees + twistDegrees * t;
        for (int k = 0; k < 2; ++k) {
            last[k] = place(spread, degrees, k);
            Move(firstFinger + k, last[k]);
        }
        engine.RunFrame();
    }
    Up(firstFinger, last[0]);
    Up(firstFinger + 1, last[1]);
    engine.RunFrame();
}

void TouchDriver::Click(glm::vec2 screen, int button) {
    // The position goes in before the button, so the frame that sees the press already has the
    // pointer there.
    Input::InjectMousePosition(screen);
    Input::InjectMouseButton(button, true);
    engine.RunFrame();
    Input::InjectMouseButton(button, false);
    engine.RunFrame();
}

glm::vec2 TouchDriver::ToScreen(const Camera& camera, const glm::vec3& world) {
    return glm::vec2(camera.WorldToScreenPoint(world));
}

glm::vec2 TouchDriver::ToScreen(const glm::vec3& world) {
    if (const Camera* camera = Camera::Main()) return ToScreen(*camera, world);
    return glm::vec2(Application::ScreenWidth(), Application::ScreenHeight()) * 0.5f;
}

void TouchDriver::TapWorld(const Camera& camera, const glm::vec3& world, int finger) {
    Tap(ToScreen(camera, world), finger);
}

} // namespace engine
