#pragma once

#include <map>

#include <SDL.h>
#include <glm/glm.hpp>

namespace engine {

// Turns a window's SDL events into the engine's input and application state: the mouse (buttons 0 to 2,
// its position) and touches (ids from 1 up, so they never meet the mouse's finger 0) at screen pixels,
// keys, focus loss and gain as focus, minimising and restoring as pause, closing as quit. Mouse events
// SDL makes up from touches are dropped: the touches come on their own.
//
// Window points map onto the screen through the letterbox the frame is shown in.
class WindowInput {
public:
    // The window's size in points and the frame's rectangle in it (points, from the top-left).
    void SetView(glm::vec2 windowSize, glm::vec4 frameRect);
    // A window point in screen pixels (origin bottom-left, Application::ScreenWidth/Height).
    glm::vec2 ToScreen(glm::vec2 windowPoint) const;

    // False for events it has no use for.
    bool Handle(const SDL_Event& event);
    bool QuitRequested() const { return quitRequested; }

private:
    glm::vec2 windowSize{1.0f};
    glm::vec4 frameRect{0.0f, 0.0f, 1.0f, 1.0f};
    std::map<SDL_FingerID, int> touchIds;
    bool quitRequested = false;
};

} // namespace engine
