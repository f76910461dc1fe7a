/*
 * Owns the SDL window and its OpenGL context, and carries events in and frames out. Open builds
 * the parts in order and returns null at the first failure, leaving the destructor to release what
 * was made. PumpEvents and Present both use FrameRect, so pointer positions are mapped through the
 * same letterbox that the picture is drawn in. Sizes in points (window, pointer) and in pixels
 * (drawable) are kept apart, as they differ on high-density displays.
 */
#include "engine/view/Window.h"

#include <algorithm>
#include <epoxy/gl.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsLibraries.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("Window: no display: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Fit the screen's shape into 90% of the desktop, never larger than the screen itself.
    const float w = float(std::max(Application::ScreenWidth(), 1)),
                h = float(std::max(Application::ScreenHeight(), 1));
    // Filled in beforehand so that a failed bounds query leaves the screen's own size, which gives
    // a scale of 0.9.
    SDL_Rect usable{0, 0, int(w), int(h)};
    SDL_GetDisplayUsableBounds(0, &usable);
    // One scale for both sides keeps the shape: a 1080 x 1920 screen on a 1920 x 1040 desktop gets
    // min(1, 1.6, 0.4875), a window of about 526 x 936.
    const float scale = std::min({1.0f, 0.9f * float(usable.w) / w, 0.9f * float(usable.h) / h});
    auto made = std::unique_ptr<Window>(new Window());
    made->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, int(w * scale)), std::max(1, int(h * scale)),
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!made->window) {
        Log::Warning(std::string("Window: could not open: ") + SDL_GetError());
        return nullptr; // the destructor lets go of the video subsystem
    }
    made->context = SDL_GL_CreateContext(made->window);
    if (!made->context) {
        Log::Warning(std::string("Window: no OpenGL 3.3 context: ") + SDL_GetError());
        return nullptr; // the destructor closes the window
    }
    SDL_GL_MakeCurrent(made->window, made->context);
    KeepGraphicsLibrariesLoaded();
    SDL_GL_SetSwapInterval(0); // the engine paces frames itself
    // The panel sets up its OpenGL backend in its constructor, so the context must be current by
    // now.
    made->panel = std::make_unique<DebugPanel>(made->window, made->context);
    return made;
}

// The panel frees GL objects and so goes before the context, and the context before its window. A
// Window exists only after the video subsystem started, so the last call is always matched, even
// after a failed Open.
Window::~Window() {
    panel.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::vec4 Window::FrameRect() const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sw = float(std::max(Application::ScreenWidth(), 1)),
                sh = float(std::max(Application::ScreenHeight(), 1));
    // The smaller ratio makes the whole frame fit: a 1080 x 1920 screen in an 800 x 960 window
    // scales by 0.5 to 540 x 960, with 130 points free on either side.
    const float scale = std::min(float(ww) / sw, float(wh) / sh);
    const float fw = sw * scale, fh = sh * scale;
    return {(float(ww) - fw) * 0.5f, (float(wh) - fh) * 0.5f, fw, fh};
}

void Window::PumpEvents() {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    // Refreshed before the events are read, so pointer positions follow the window's present size.
    input.SetView({float(ww), float(wh)}, FrameRect());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // What the panel takes does not reach the game.
        if (panel && panel->Handle(event)) continue;
        input.Handle(event);
    }
}

void Window::Present(const SceneRenderer& renderer) {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    const glm::vec4 frame = FrameRect();
    // Drawable pixels per window point, for example 2 on a display with doubled density.
    const float density = float(dw) / float(std::max(ww, 1));
    // The frame rectangle in drawable pixels from the bottom-left.
    const int x0 = int(frame.x * density), x1 = int((frame.x + frame.z) * density);
    // OpenGL counts rows from the bottom, so top and bottom swap: a frame at y 20, 960 high, in a
    // window of 1000 points at density 2 gives y1 = 1960 and y0 = 40.
    const int y1 = dh - int(frame.y * density), y0 = dh - int((frame.y + frame.w) * density);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    // A scissor rectangle left on would cut both the clear and the blit. The clear covers the
    // whole drawable, which paints the bars black.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Only the read side changes; the window's buffer stays the target, and the blit stretches the
    // frame to the rectangle.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, renderer.FrameBuffer());
    glBlitFramebuffer(0, 0, renderer.Width(), renderer.Height(), x0, y0, x1, y1, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (panel) panel->Draw();
    SDL_GL_SwapWindow(window);
}

} // namespace engine
