#pragma once

#include <memory>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/view/DebugPanel.h"
#include "engine/view/WindowInput.h"

namespace engine {

class SceneRenderer;

// The game's window: SDL2 video with an OpenGL 3.3 core context, portrait like the screen
// (Application::ScreenWidth/Height) and scaled down to fit the desktop, resizable. It shows the
// renderer's frame letterboxed in it, the debug panel over that, and routes events to the debug panel,
// then to the game (WindowInput).
class Window {
public:
    // Null (with a warning line) when no display can be had.
    static std::unique_ptr<Window> Open(const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads every pending event.
    void PumpEvents();
    bool QuitRequested() const { return input.QuitRequested(); }
    // Shows the renderer's last frame, then the debug panel, and swaps.
    void Present(const SceneRenderer& renderer);

    SDL_Window* Handle() const { return window; }
    DebugPanel& Panel() { return *panel; }
    WindowInput& Input() { return input; }
    // The frame's rectangle in the window, in points from the top-left.
    glm::vec4 FrameRect() const;

private:
    Window() = default;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<DebugPanel> panel;
    WindowInput input;
};

} // namespace engine
