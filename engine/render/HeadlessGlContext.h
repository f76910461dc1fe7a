#pragma once

#include <string>

namespace engine {

// An OpenGL 3.3 core context without a display: EGL's surfaceless platform on Mesa's software rasteriser
// (llvmpipe), so CI and machines without a screen draw the same pictures as a window. The renderer draws
// into its own frame buffer, so the context needs no surface. Current on the calling thread once made.
class HeadlessGlContext {
public:
    HeadlessGlContext();
    ~HeadlessGlContext();
    HeadlessGlContext(const HeadlessGlContext&) = delete;
    HeadlessGlContext& operator=(const HeadlessGlContext&) = delete;

    // False when no context could be made; Error() says why.
    bool IsValid() const { return context != nullptr; }
    const std::string& Error() const { return error; }
    bool MakeCurrent();

private:
    void* display = nullptr; // EGLDisplay
    void* context = nullptr; // EGLContext
    std::string error;
};

} // namespace engine
