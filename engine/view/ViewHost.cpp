/*
 * Puts together the parts for the chosen mode and runs them once a frame from the render-phase
 * hook. Start tries the window first and falls back to a headless context, then builds the
 * renderer on whichever context it got. Which pointers are set afterwards decides what Frame does,
 * so there is no separate mode flag.
 */
#include "engine/view/ViewHost.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/time/Time.h"
#include "engine/view/ScreenshotRecorder.h"
#include "engine/view/SoundOutput.h"
#include "engine/view/Window.h"

namespace engine {

// The hook goes to the current engine, the one given (there is one at a time).
std::unique_ptr<ViewHost> ViewHost::Start(Engine& /*engine*/, const ViewOptions& options) {
    auto host = std::unique_ptr<ViewHost>(new ViewHost());
    // The hook holds a plain pointer to the host. That stays good when the unique_ptr is moved,
    // since the host itself does not move, but the hook must not outlive it.
    auto hookUp = [h = host.get()] { h->hook = PhaseHook(FramePhase::Render, [h] { h->Frame(); }); };
    if (options.window) host->window = Window::Open(Application::ProductName());
    if (!host->window) {
        if (options.window) Log::Warning("ViewHost: no window, running headless");
        if (options.screenshotFolder.empty()) {
            hookUp();
            return host; // nothing to draw
        }
        host->headless = std::make_unique<HeadlessGlContext>();
        if (!host->headless->IsValid()) {
            Log::Error("ViewHost: no OpenGL for screenshots: " + host->headless->Error());
            return nullptr;
        }
    }
    // Built only now because the renderer needs a current OpenGL context, from the window or the
    // headless one.
    host->renderer = std::make_unique<SceneRenderer>();
    if (!host->renderer->IsValid()) return nullptr;
    if (!options.screenshotFolder.empty())
        host->screenshots =
            std::make_unique<ScreenshotRecorder>(options.screenshotFolder, options.screenshotEvery);
    if (host->window) host->sound = std::make_unique<SoundOutput>();
    // Hooked up last, so Frame does not run on a half-built host.
    hookUp();
    return host;
}

ViewHost::~ViewHost() {
    // The hook goes first, so no frame can call into parts that are being taken down.
    hook.Reset();
    // GL objects go before their context.
    renderer.reset();
    sound.reset();
    window.reset();
    headless.reset();
}

int ViewHost::ScreenshotCount() const {
    return screenshots ? screenshots->Count() : 0;
}

void ViewHost::Frame() {
    if (window) {
        window->PumpEvents();
        // The quit request stays set once made, so the second test keeps Quit from being called
        // again each frame.
        if (window->QuitRequested() && !Application::IsQuitting()) Application::Quit();
    }
    if (sound) sound->Step(Time::UnscaledDeltaTime());
    if (!renderer) return;
    const double now = Time::UnscaledElapsed();
    const bool shoot = screenshots && screenshots->Due(now);
    // Headless frames between screenshots are not drawn at all.
    if (!window && !shoot) return;
    renderer->Render();
    // The picture is read back from the renderer before Present, so it has neither the letterbox
    // bars nor the debug panel.
    if (shoot) screenshots->Take(renderer->ReadBack(), now);
    if (window) window->Present(*renderer);
}

} // namespace engine
