/*
 * Builds the context in the constructor as a chain of EGL steps, from the extension check to
 * making it current. The first step that fails stores and logs its message and returns with
 * context null. The destructor undoes whatever was reached.
 */
#include "engine/render/HeadlessGlContext.h"

#include <cstdlib>
#include <epoxy/egl.h>

#include "engine/core/Log.h"
#include "engine/render/GraphicsLibraries.h"

namespace engine {

// The final 0 lets a LIBGL_ALWAYS_SOFTWARE already in the environment win.
HeadlessGlContext::HeadlessGlContext() {
    // The software rasteriser even where a render node exists: pictures must not depend on the machine.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        Log::Error("HeadlessGlContext: " + error);
        return;
    }
    EGLDisplay dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
        error = "could not open the surfaceless EGL display";
        Log::Error("HeadlessGlContext: " + error);
        return;
    }
    // Stored as soon as it is initialised, so the destructor terminates it even when a later step
    // fails.
    display = dpy;
    // EGL starts out bound to OpenGL ES, and eglCreateContext follows the bound API, so this must
    // come first.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL has no desktop OpenGL";
        Log::Error("HeadlessGlContext: " + error);
        return;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no config is not an error yet: with a null one, eglCreateContext decides whether it
    // can do without.
    if (!eglChooseConfig(dpy, configAttributes, &config, 1, &count) || count == 0) config = nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttributes);
    if (ctx == EGL_NO_CONTEXT) {
        error = "could not make an OpenGL 3.3 core context";
        Log::Error("HeadlessGlContext: " + error);
        return;
    }
    context = ctx;
    KeepGraphicsLibrariesLoaded();
    if (!MakeCurrent()) {
        eglDestroyContext(dpy, ctx);
        // Null makes IsValid report false and keeps the destructor from destroying the context a
        // second time.
        context = nullptr;
        error = "could not make the context current without a surface";
        Log::Error("HeadlessGlContext: " + error);
    }
}

HeadlessGlContext::~HeadlessGlContext() {
    if (!display) return;
    // A context that is still current is only marked for deletion, so it is released first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context) eglDestroyContext(display, context);
    eglTerminate(display);
}

bool HeadlessGlContext::MakeCurrent() {
    return context && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
}

} // namespace engine
