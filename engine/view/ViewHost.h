#pragma once

#include <filesystem>
#include <memory>

#include "engine/runtime/Engine.h"
#include "engine/runtime/PhaseHook.h"

namespace engine {

class HeadlessGlContext;
class SceneRenderer;
class ScreenshotRecorder;
class SoundOutput;
class Window;

struct ViewOptions {
    // Try for a window (with sound and the debug panel); headless when false or no display can be had.
    bool window = true;
    // Where screenshots go; none when empty.
    std::filesystem::path screenshotFolder;
    double screenshotEvery = 1.0;
};

// What the player sees and hears, hooked into the engine's render phase: each frame it reads the
// window's events, draws the world (SceneRenderer), writes due screenshots, plays the frame's sound and
// shows the frame. Headless, it draws only when there are screenshots to take. Closing the window quits
// the application.
class ViewHost {
public:
    // Null (with an error line) when pictures are wanted but no OpenGL context can be had at all.
    static std::unique_ptr<ViewHost> Start(Engine& engine, const ViewOptions& options);
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    bool Windowed() const { return window != nullptr; }
    Window* GetWindow() const { return window.get(); }
    SceneRenderer* Renderer() const { return renderer.get(); }
    int ScreenshotCount() const;
    // One frame's view work; the render-phase hook calls it.
    void Frame();

private:
    ViewHost() = default;

    PhaseHook hook;
    std::unique_ptr<Window> window;
    std::unique_ptr<HeadlessGlContext> headless;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<ScreenshotRecorder> screenshots;
    std::unique_ptr<SoundOutput> sound;
};

} // namespace engine
