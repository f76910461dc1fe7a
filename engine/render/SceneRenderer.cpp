/*
 * Draws cameras, meshes, sprites, particles, texts and UI canvases with OpenGL into an off-screen
 * target, which ReadBack returns as a picture. Render sizes that target, drops GPU copies of
 * destroyed textures, draws the cameras that fill render textures, then the screen's, and last the
 * overlay canvases. DrawWorld sends meshes as instanced groups; the rest goes through one quad
 * queue, filled by EmitQuad and drawn by Flush. Queued quads take the matrix, texture and GL state
 * in force at the flush, so a change of any of these needs a flush first. The OpenGL context must
 * be current throughout.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <epoxy/gl.h>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tessellation.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Built once per variant (LIT, TEXTURED, VERTEX_COLORS defined or not). The software rasteriser runs
// both sides of a branch on a uniform and sets up every varying of every triangle on the calling
// thread, so a program carries only what its draws need. The light's angle is worked out per vertex
// and only cut off at zero per pixel: one value to interpolate instead of a normal to interpolate and
// normalise. Inside a triangle the interpolated normal falls short of unit length by little more than
// Tessellation::LevelError, and the light by as much of itself.
const char* meshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
// Per instance: the draws of one mesh with one program and texture go as one instanced draw.
layout(location = 4) in mat4 aMvp;
layout(location = 8) in vec4 aTint;
flat out vec4 vTint;
#ifdef LIT
layout(location = 1) in vec3 aNormal;
layout(location = 9) in mat3 aNormalMatrix;
uniform vec3 uLightDirection;
out float vDiffuse;
#endif
#ifdef TEXTURED
layout(location = 2) in vec2 aUv;
layout(location = 12) in vec4 aUvTransform;
out vec2 vUv;
#endif
#ifdef VERTEX_COLORS
layout(location = 3) in vec4 aColor;
out vec4 vColor;
#endif
void main() {
    gl_Position = aMvp * vec4(aPosition, 1.0);
    vTint = aTint;
#ifdef LIT
    vDiffuse = dot(normalize(aNormalMatrix * aNormal), -uLightDirection);
#endif
#ifdef TEXTURED
    vUv = aUv * aUvTransform.zw + aUvTransform.xy;
#endif
#ifdef VERTEX_COLORS
    vColor = aColor;
#endif
})";

// Multiplies in what the variant has. The 0.35 stays on faces turned away from the light; a white
// light of intensity 1 head on gives 1.35, which the 8-bit target cuts to 1. Alpha is left unlit.
const char* meshFragmentShader = R"(
flat in vec4 vTint;
#ifdef LIT
uniform vec3 uLightColor;
in float vDiffuse;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef VERTEX_COLORS
in vec4 vColor;
#endif
out vec4 fragColor;
void main() {
    vec4 base = vTint;
#ifdef VERTEX_COLORS
    base *= vColor;
#endif
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
#ifdef LIT
    base.rgb *= vec3(0.35) + uLightColor * max(vDiffuse, 0.0);
#endif
    fragColor = base;
})";

// Positions arrive in world space, with the object's transform already applied, so one matrix
// serves a whole batch.
const char* uiVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
// One colour a quad: not interpolated.
flat out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
})";

// Variants: plain colour, TEXTURED, GLYPHS (coverage in the red channel).
const char* uiFragmentShader = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#if defined(GLYPHS)
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
#elif defined(TEXTURED)
    fragColor = vColor * texture(uTexture, vUv);
#else
    fragColor = vColor;
#endif
})";

// Returns 0, after logging, when the shader does not compile. GLSL wants #version ahead of
// everything else, so it leads the first string, followed by the variant's defines; the body is
// the second string.
unsigned Compile(GLenum kind, const std::string& defines, const char* source) {
    const unsigned shader = glCreateShader(kind);
    const std::string head = "#version 330 core\n" + defines;
    const char* sources[2] = {head.c_str(), source};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("SceneRenderer: shader did not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds one variant from two sources that see the same defines, or returns 0. If one stage fails,
// the other is deleted so that it does not leak.
unsigned Link(const char* vertex, const char* fragment, const std::string& defines = "") {
    const unsigned vs = Compile(GL_VERTEX_SHADER, defines, vertex),
                   fs = Compile(GL_FRAGMENT_SHADER, defines, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("SceneRenderer: shader program did not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

glm::vec4 Vec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// RGBA rows from the top to rows from the bottom, or back.
void FlipRows(const uint8_t* from, uint8_t* to, int width, int height) {
    const size_t row = size_t(width) * 4;
    // Output row y comes from row height - 1 - y: with height 3, row 0 is read from row 2. The
    // buffers must not overlap, and each holds width * height * 4 bytes.
    for (int y = 0; y < height; ++y)
        std::copy_n(from + size_t(height - 1 - y) * row, row, to + size_t(y) * row);
}

bool Visible(const Camera& camera, const GameObject& object) {
    const int layer = object.Layer();
    // Layers outside 0 to 31 have no bit in the mask and count as visible, which also keeps the
    // shift in range. A mask of 5 (binary 101) shows layers 0 and 2.
    return layer < 0 || layer > 31 || ((camera.CullingMask() >> layer) & 1) != 0;
}

int Uniform(unsigned program, const char* name) {
    // Gives -1 for a uniform the variant does not have. OpenGL ignores glUniform calls on -1, so
    // callers need no check.
    return glGetUniformLocation(program, name);
}

std::vector<std::u32string> SplitLines(std::string_view text) {
    // Starting with one line means that empty text gives one empty line, and "a\n" gives two.
    std::vector<std::u32string> lines(1);
    for (char32_t c : Utf8::Decode(text)) {
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// A point of the rectangle given by its corners (bottom-left, top-left, top-right, bottom-right) at
// normalised (u, v).
glm::vec3 Bilinear(const std::array<glm::vec3, 4>& c, glm::vec2 p) {
    // The width runs from c[0] to c[3], the height from c[0] to c[1]. c[2] is not read, so the
    // corners must form a parallelogram, as a transformed rectangle does.
    return c[0] + (c[3] - c[0]) * p.x + (c[1] - c[0]) * p.y;
}

// Where the ray from `centre` at `angle` leaves the unit square.
glm::vec2 SquareExit(glm::vec2 centre, float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    // Becomes the smallest distance to a side the ray heads for: from (0.5, 0.5) at angle 0 that
    // is the right side, t = 0.5, and the exit is (1, 0.5).
    float t = 1e9f;
    // The 1e-6 limits treat a ray along a side as parallel to it. From (0, 0) at pi / 2 the cosine
    // comes out near -4e-8; without the limit the left side would give t = 0 and the ray would end
    // where it began.
    if (d.x > 1e-6f) t = std::min(t, (1.0f - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
    return glm::clamp(centre + d * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

// The radius of a sphere round the primitive (of the unit box for other meshes).
float BoundingRadius(PrimitiveType type) {
    // Values for scale 1: the cylinder's sqrt(1.25) is a radius of 0.5 with a half height of 1,
    // the plane's sqrt(50) has half sides of 5. Too small a value would cull objects still in
    // view.
    switch (type) {
    case PrimitiveType::Sphere:
        return 0.5f;
    case PrimitiveType::Capsule:
        return 1.0f;
    case PrimitiveType::Cylinder:
        return std::sqrt(1.25f);
    case PrimitiveType::Plane:
        return std::sqrt(50.0f);
    case PrimitiveType::Quad:
        return std::sqrt(0.5f);
    case PrimitiveType::Cube:
        break;
    }
    return std::sqrt(0.75f);
}

// The six planes of a view-projection, pointing inwards.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::mat4 t = glm::transpose(viewProjection);
        for (int axis = 0; axis < 3; ++axis) {
            // After the transpose t[i] is row i of the matrix. A visible point has -w <= x <= w,
            // thus w + x >= 0 and w - x >= 0: two planes an axis.
            planes[axis * 2] = t[3] + t[axis];
            planes[axis * 2 + 1] = t[3] - t[axis];
        }
        // With unit normals the plane equation yields a distance in world units, which can be
        // compared with a radius. The floor avoids a division by zero.
        for (glm::vec4& p : planes)
            p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
    }
    // True when the sphere lies wholly behind one plane. A sphere past a corner of the view may be
    // behind no single plane and is then kept; that costs a draw but loses nothing visible.
    bool Outside(const glm::vec3& centre, float radius) const {
        return std::any_of(std::begin(planes), std::end(planes), [&](const glm::vec4& p) {
            return glm::dot(glm::vec3(p), centre) + p.w < -radius;
        });
    }

private:
    glm::vec4 planes[6];
};

} // namespace

// Builds the programs, shared buffers and fixed textures. `valid` is set on the last step, so a
// program that fails to build returns before it, and Render relies on that flag.
SceneRenderer::SceneRenderer() {
    // The index is a set of bits: 1 lit, 2 textured, 4 vertex colours, so 3 is lit and textured.
    // DrawWorld composes the same number, and the two must agree.
    for (int i = 0; i < 8; ++i) {
        MeshProgram& p = meshPrograms[i];
        p.id = Link(meshVertexShader, meshFragmentShader,
                    std::string(i & 1 ? "#define LIT\n" : "") + (i & 2 ? "#define TEXTURED\n" : "") +
                        (i & 4 ? "#define VERTEX_COLORS\n" : ""));
        if (!p.id) return;
        p.lightDirection = Uniform(p.id, "uLightDirection");
        p.lightColor = Uniform(p.id, "uLightColor");
        glUseProgram(p.id);
        glUniform1i(Uniform(p.id, "uTexture"), 0);
    }
    // Flush picks by this order: 0 plain, 1 textured, 2 glyphs.
    const char* uiDefines[3] = {"", "#define TEXTURED\n", "#define GLYPHS\n"};
    for (int i = 0; i < 3; ++i) {
        uiPrograms[i] = Link(uiVertexShader, uiFragmentShader, uiDefines[i]);
        if (!uiPrograms[i]) return;
        glUseProgram(uiPrograms[i]);
        glUniform1i(Uniform(uiPrograms[i], "uTexture"), 0);
    }
    glUseProgram(0);
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &colorVbo);
    glGenBuffers(1, &morphVbo);
    glGenBuffers(1, &instanceVbo);
    // The vertex array records the layout and its source buffer, so Flush can refill uiVbo without
    // describing it again.
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, color));
    glBindVertexArray(0);

    // One white pixel stands for no texture. Multiplying by it changes nothing, and its id tells
    // DrawWorld and Flush that the untextured program will do.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &glyphTexture);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    // Storage alone; GlyphTexture fills it from the atlas.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::pageSize, GlyphAtlas::pageSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    valid = glGetError() == GL_NO_ERROR;
    if (!valid) Log::Error("SceneRenderer: the context could not make the renderer's objects");
}

SceneRenderer::~SceneRenderer() {
    for (auto& [type, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [key, t] : textures)
        glDeleteTextures(1, &t.id);
    for (auto& [key, rt] : renderTextures)
        Free(rt.target);
    Free(screen);
    glDeleteTextures(1, &whiteTexture);
    glDeleteTextures(1, &glyphTexture);
    glDeleteBuffers(1, &uiVbo);
    glDeleteBuffers(1, &colorVbo);
    glDeleteBuffers(1, &morphVbo);
    glDeleteBuffers(1, &instanceVbo);
    glDeleteVertexArrays(1, &uiVao);
    for (const MeshProgram& p : meshPrograms)
        if (p.id) glDeleteProgram(p.id);
    for (unsigned p : uiPrograms)
        if (p) glDeleteProgram(p);
}

// Resetting to an empty Target clears fbo, which Resize and Read take to mean that there is
// nothing there.
void SceneRenderer::Free(Target& target) {
    if (target.fbo) glDeleteFramebuffers(1, &target.fbo);
    if (target.color) glDeleteTextures(1, &target.color);
    if (target.depthStencil) glDeleteRenderbuffers(1, &target.depthStencil);
    target = Target();
}

// Does nothing when the size is unchanged, so it can be called every frame. Otherwise the old
// objects go, the new ones start with undefined contents, and the new frame buffer is left bound.
// The minimum of 1 avoids a zero-sized attachment, which would make the frame buffer incomplete.
void SceneRenderer::Resize(Target& target, int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (target.fbo && target.width == w && target.height == h) return;
    Free(target);
    target.width = w;
    target.height = h;
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &target.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              target.depthStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("SceneRenderer: frame buffer incomplete");
}

void SceneRenderer::Render() {
    if (!valid) return;
    width = std::max(Application::ScreenWidth(), 1);
    height = std::max(Application::ScreenHeight(), 1);
    Resize(screen, width, height);
    // Done before any quad is queued: quads hold UVs into the atlas, and a reset in mid-frame
    // could put other glyphs under them.
    if (atlas.Full()) atlas.Reset();
    // Forget what was destroyed.
    for (auto it = textures.begin(); it != textures.end();) {
        // The maps are keyed by address. A new texture could be allocated where a destroyed one
        // stood and inherit its entry, so entries whose reference reads null are removed before
        // drawing.
        if (it->second.texture.Get()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = textures.erase(it);
    }
    for (auto it = renderTextures.begin(); it != renderTextures.end();) {
        if (it->second.texture.Get()) {
            ++it;
            continue;
        }
        Free(it->second.target);
        it = renderTextures.erase(it);
    }

    std::vector<Camera*> cameras = Camera::AllCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    // Black where no camera clears the screen (a full clear costs the software rasteriser a millisecond).
    const bool screenCleared = std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) {
        // Counts base cameras that clear the screen's colour. One that clears depth alone, or
        // draws into a texture, would leave last frame's colours, so the clear below steps in.
        return c->RenderType() == CameraRenderType::Base && !c->TargetTexture() &&
               (c->ClearFlags() == CameraClearFlags::Skybox ||
                c->ClearFlags() == CameraClearFlags::SolidColor);
    });
    glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
    glViewport(0, 0, width, height);
    glClearStencil(0);
    if (!screenCleared) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // Render textures first, so that the screen's cameras and canvases show this frame's pictures.
    for (bool toTextures : {true, false}) {
        for (Camera* camera : cameras) {
            if (camera->RenderType() != CameraRenderType::Base) continue;
            RenderTexture* texture = camera->TargetTexture();
            if ((texture != nullptr) != toTextures) continue;
            const Target* target = &screen;
            if (texture) {
                // Made on first use. The reference stored in it is what the sweep above tests in
                // later frames.
                auto& entry = renderTextures[texture];
                entry.texture = texture;
                Resize(entry.target, texture->Width(), texture->Height());
                texture->Create();
                target = &entry.target;
            }
            DrawCamera(*camera, *target, false);
            // Stacked cameras draw onto the same target right after their base, in stack order, so
            // a later one covers an earlier one.
            for (Camera* overlay : camera->CameraStack())
                if (overlay->IsActiveAndEnabled()) DrawCamera(*overlay, *target, true);
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
    glViewport(0, 0, width, height);
    std::vector<Canvas*> overlays;
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        // A camera-space canvas whose WorldCamera is no Camera would be drawn by no DrawCamera
        // call, so it counts as an overlay.
        const bool overlay = canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay ||
                             (canvas->GetRenderMode() == RenderMode::ScreenSpaceCamera &&
                              !dynamic_cast<Camera*>(canvas->WorldCamera()));
        if (overlay) overlays.push_back(canvas);
    }
    // One unit is one pixel, with the origin at the lower left. The wide z range keeps elements
    // moved along z from being clipped.
    DrawCanvases(overlays, glm::ortho(0.0f, float(width), 0.0f, float(height), -100000.0f, 100000.0f));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::DrawCamera(Camera& camera, const Target& target, bool overlay) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, target.width, target.height);
    const Color bg = camera.BackgroundColor();
    switch (camera.ClearFlags()) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
        // A base camera's clear writes alpha 1 whatever the background says; a stacked one writes
        // the background's own alpha.
        glClearColor(bg.r, bg.g, bg.b, overlay ? bg.a : 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    // Fresh depth, even when the flags clear nothing, so that nearer objects of the base camera do
    // not hide those of a stacked one.
    if (overlay) glClear(GL_DEPTH_BUFFER_BIT);
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    DrawWorld(camera, viewProjection, {target.width, target.height});

    std::vector<Canvas*> canvases;
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas() ||
            !Visible(camera, canvas->GetGameObject()))
            continue;
        const RenderMode mode = canvas->GetRenderMode();
        // A world-space canvas is drawn by each camera that sees its layer, a camera-space one by
        // its own camera. DrawCanvases turns the depth test off, so both cover what DrawWorld
        // drew.
        if ((mode == RenderMode::ScreenSpaceCamera && canvas->WorldCamera() == &camera) ||
            mode == RenderMode::WorldSpace)
            canvases.push_back(canvas);
    }
    DrawCanvases(canvases, viewProjection);
}

// The first active directional light found is used and the others are ignored. The direction is
// the way the light travels, which is why the shader negates it.
SceneRenderer::Light SceneRenderer::FindLight(const Camera& camera) const {
    for (engine::Light* light : FindObjectsOfType<engine::Light>()) {
        if (!light->IsActiveAndEnabled() || light->Type() != LightType::Directional) continue;
        const Color c = light->GetColor();
        return {glm::normalize(light->GetTransform().Forward()),
                glm::vec3(c.r, c.g, c.b) * light->Intensity()};
    }
    // Without such a light, a grey one that turns with the camera and shines down and to one side,
    // so that faces in view still differ in brightness.
    const Transform& t = camera.GetTransform();
    return {glm::normalize(t.Rotation() * glm::vec3(0.3f, -0.6f, 1.0f)), glm::vec3(0.75f)};
}

// Returns the uploaded mesh of a primitive at a level of detail, made on first use. DrawWorld
// keeps pointers to the results while it asks for more, so the container must not move its
// elements as it grows.
const SceneRenderer::GpuMesh& SceneRenderer::PrimitiveMesh(PrimitiveType type, int level) {
    const int key = static_cast<int>(type) * Tessellation::levels + level;
    auto it = meshes.find(key);
    if (it != meshes.end()) return it->second;
    const MeshData data = Tessellation::Primitive(type, level);
    std::vector<float> interleaved;
    // Eight floats a vertex: position, normal and UV, at byte offsets 0, 12 and 24 of 32.
    interleaved.reserve(data.positions.size() * 8);
    for (size_t i = 0; i < data.positions.size(); ++i) {
        interleaved.insert(interleaved.end(),
                           {data.positions[i].x, data.positions[i].y, data.positions[i].z, data.normals[i].x,
                            data.normals[i].y, data.normals[i].z, data.uvs[i].x, data.uvs[i].y});
    }
    GpuMesh m;
    m.indexCount = static_cast<int>(data.indices.size());
    m.vertexCount = static_cast<int>(data.positions.size());
    // Kept in main memory too, as the base that Morph adds its deltas to.
    m.positions = data.positions;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.ebo);
    // Bound while the vertex array is: the array remembers its index buffer, so draws need to bind
    // the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)(6 * sizeof(float)));
    // Vertex colours (attribute 3) are streamed for the draws that have them; the per-instance
    // attributes (4 to 12) are pointed into the frame's instance buffer draw by draw.
    for (unsigned a = 4; a <= 12; ++a) {
        // A matrix takes one attribute a column: the mvp has 4 to 7, the tint 8, the normal matrix
        // 9 to 11 and the UV transform 12. Divisor 1 advances them once an instance, not once a
        // vertex.
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return meshes.emplace(key, m).first->second;
}

// Streams blend-shaped positions and points attribute 0 at them; false means that nothing was
// changed. The mesh's vertex array must be bound, and the caller has to point attribute 0 back
// after the draw, because other draws share that array.
bool SceneRenderer::Morph(const Renderer& renderer, const Mesh& mesh, const GpuMesh& gpu) {
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer);
    if (!skinned || mesh.VertexCount() != gpu.vertexCount) return false;
    std::vector<glm::vec3> positions;
    for (int i = 0; i < mesh.BlendShapeCount(); ++i) {
        // Weights are percentages: 50 adds half of each delta, and the deltas of several shapes
        // add up.
        const float weight = skinned->GetBlendShapeWeight(i) / 100.0f;
        const auto& deltas = mesh.GetBlendShapeDeltas(i);
        if (weight == 0.0f || deltas.empty()) continue;
        if (positions.empty()) positions = gpu.positions;
        for (size_t v = 0; v < positions.size(); ++v)
            positions[v] += deltas[v] * weight;
    }
    if (positions.empty()) return false;
    glBindBuffer(GL_ARRAY_BUFFER, morphVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(positions.size() * sizeof(glm::vec3)), positions.data(),
                 GL_STREAM_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    return true;
}

// Gives the GL texture to sample, uploading the pixels when their version has changed. The white
// pixel stands in for null, for a texture without pixels and for a render texture that has no
// target yet.
unsigned SceneRenderer::TextureOf(Texture* texture) {
    if (!texture) return whiteTexture;
    if (auto* rt = dynamic_cast<RenderTexture*>(texture)) {
        auto it = renderTextures.find(rt);
        return it != renderTextures.end() ? it->second.target.color : whiteTexture;
    }
    if (texture->Pixels().empty()) return whiteTexture;
    GpuTexture& entry = textures[texture];
    if (!entry.id) glGenTextures(1, &entry.id);
    entry.texture = texture;
    if (entry.version != texture->PixelsVersion()) {
        entry.version = texture->PixelsVersion();
        // Rows from the bottom for OpenGL.
        const int w = texture->Width(), h = texture->Height();
        std::vector<uint8_t> flipped(texture->Pixels().size());
        FlipRows(texture->Pixels().data(), flipped.data(), w, h);
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        // The wrap mode stays at OpenGL's default, repeat, so a texture scale of 2 shows the
        // picture twice across a mesh.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    return entry.id;
}

unsigned SceneRenderer::GlyphTexture() {
    if (atlas.Dirty()) {
        glBindTexture(GL_TEXTURE_2D, glyphTexture);
        // Rows are packed single bytes; the default alignment of 4 would expect padding after a
        // row whose width is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::pageSize, GlyphAtlas::pageSize, GL_RED,
                        GL_UNSIGNED_BYTE, atlas.Pixels().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        atlas.MarkUploaded();
    }
    return glyphTexture;
}

// Draws what the camera sees apart from canvases: meshes, collected, sorted and grouped, then
// sprites, particles and 3D texts as blended quads. `pixels` is the target's size, used to choose
// levels of detail.
void SceneRenderer::DrawWorld(Camera& camera, const glm::mat4& viewProjection, glm::ivec2 pixels) {
    // `alone` keeps a draw out of instanced groups, `program` is the variant index, and `instance`
    // is its place in meshInstances, needed because sorting moves the draws.
    struct Draw {
        Renderer* renderer;
        Mesh* mesh;
        const GpuMesh* gpu;
        float distance;
        bool translucent, mirrored, alone;
        unsigned texture;
        int program;
        size_t instance;
    };
    std::vector<Draw> draws;
    meshInstances.clear();
    const glm::vec3 eye = camera.GetTransform().Position();
    const Frustum frustum(viewProjection);
    // Pixels per unit of clip space over w, the larger of the two axes.
    const glm::mat4 projection = camera.ProjectionMatrix();
    // A 60 degree view has projection[1][1] = 1.732, so 1080 rows give 0.5 * 1.732 * 1080 = 935.
    const float pixelsPerClip = 0.5f * std::max(std::abs(projection[0][0]) * float(pixels.x),
                                                std::abs(projection[1][1]) * float(pixels.y));
    for (Renderer* r : FindObjectsOfType<Renderer>()) {
        if (!r->IsActiveAndEnabled() || !Visible(camera, r->GetGameObject())) continue;
        Mesh* mesh = nullptr;
        const bool skinned = dynamic_cast<SkinnedMeshRenderer*>(r) != nullptr;
        // A MeshRenderer takes its mesh from the MeshFilter beside it, a skinned one holds its
        // own. Other renderers are left without a mesh and skipped here.
        if (dynamic_cast<MeshRenderer*>(r)) {
            if (auto* filter = r->GetComponent<MeshFilter>()) mesh = filter->SharedMesh();
        } else if (skinned) {
            mesh = static_cast<SkinnedMeshRenderer*>(r)->SharedMesh();
        }
        if (!mesh) continue;
        const PrimitiveType type = mesh->Primitive().value_or(PrimitiveType::Cube);
        glm::mat4 model = r->GetTransform().LocalToWorldMatrix();
        // Not a primitive: a unit cube is stretched over the mesh's bounds. The minimum of 1e-4
        // keeps the matrix of a flat mesh invertible, which the normal matrix below needs.
        if (!mesh->Primitive()) {
            const Bounds& b = mesh->GetBounds();
            model = model * glm::translate(glm::mat4(1.0f), b.center) *
                    glm::scale(glm::mat4(1.0f), glm::max(b.Size(), glm::vec3(1e-4f)));
        }
        const glm::vec3 centre(model[3]);
        // The longest axis stands for all three, so uneven scales err on the large side: a box of
        // 1 by 2 by 4 gets sqrt(0.75) * 4 = 3.46 where 2.29 would do.
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        const float radius = BoundingRadius(type) * scale;
        // Wholly outside the view: not drawn. Blend shapes may move vertices out of the bounds.
        if (!skinned && frustum.Outside(centre, radius)) continue;
        const GpuMesh* gpu = &PrimitiveMesh(type, 0);
        const Material* material = r->SharedMaterial();
        MeshInstance instance;
        instance.mvp = viewProjection * model;
        // The inverse transpose keeps normals at right angles to the surface when the axes are
        // scaled unevenly.
        instance.normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        instance.tint = material ? Vec(material->GetColor()) : glm::vec4(1.0f);
        bool lit = true;
        Texture* texture = nullptr;
        if (material) {
            texture = material->MainTexture();
            instance.uvTransform =
                glm::vec4(material->GetTextureOffset("_MainTex"), material->GetTextureScale("_MainTex"));
            // Tests the start of the name, since rfind from position 0 can match nowhere else:
            // "Unlit/Color" is unlit, "My/Unlit" is lit.
            lit = material->ShaderName().rfind("Unlit", 0) != 0;
        }
        const auto& colors = mesh->Colors();
        const bool ownColors = !colors.empty() && static_cast<int>(colors.size()) == gpu->vertexCount;
        // Small on the screen, a round primitive is drawn coarser; vertex colours and blend shapes are
        // per vertex of the full mesh.
        if (!ownColors && !skinned && Tessellation::HasLevels(type)) {
            // The centre's clip-space w, from the fourth row of the matrix: under a perspective
            // camera, its distance along the view.
            const float w = glm::dot(glm::vec4(viewProjection[0][3], viewProjection[1][3],
                                               viewProjection[2][3], viewProjection[3][3]),
                                     glm::vec4(centre, 1.0f));
            // The nearest point of the bounds sets the size; a mesh reaching the camera keeps level 0.
            const float depth = projection[3][3] != 0.0f ? 1.0f : w - radius;
            // An orthographic camera has depth 1 here, as size does not shrink with distance. At
            // zero or below, the division would give no usable size.
            if (depth > 1e-3f) {
                // The argument is the radius on the screen in pixels: scale 1 at depth 10 with 935
                // pixels a clip unit is 0.5 * 935 / 10, about 47.
                const int level = Tessellation::LevelFor(type, 0.5f * scale * pixelsPerClip / depth);
                if (level > 0) gpu = &PrimitiveMesh(type, level);
            }
        }
        if (!colors.empty() && !ownColors) {
            // Colours for vertices the box does not have: their average tints it.
            glm::vec4 tint(0.0f);
            // Two red and two blue vertices average to (0.5, 0, 0.5).
            for (const Color& c : colors)
                tint += Vec(c);
            instance.tint *= tint / float(colors.size());
        }
        const unsigned textureId = TextureOf(texture);
        // The material colour's alpha decides alone; alpha in the texture or the vertex colours
        // does not make a draw translucent.
        const bool translucent = material && material->GetColor().a < 0.999f;
        draws.push_back({r, mesh, gpu, glm::distance(eye, r->GetTransform().Position()), translucent,
                         // A mirroring transform turns the winding round.
                         glm::determinant(glm::mat3(model)) < 0.0f,
                         // Streamed vertex colours or blend-shaped positions are the draw's own.
                         translucent || ownColors || skinned, textureId,
                         (lit ? 1 : 0) + (textureId != whiteTexture ? 2 : 0) + (ownColors ? 4 : 0),
                         meshInstances.size()});
        // Has to follow the push above, which took the size before it as this instance's index.
        meshInstances.push_back(instance);
    }
    // Opaque ones by mesh, program and texture, so each such group is one instanced draw, near to far
    // within it so the depth test spares the shading of what is hidden; then the translucent ones far
    // to near.
    auto key = [](const Draw& d) { return std::tuple(d.alone, d.gpu, d.program, d.texture, d.mirrored); };
    // Equal keys end up side by side, which the grouping loop below depends on. Translucent draws
    // ignore the key, because blending needs their order by distance.
    std::stable_sort(draws.begin(), draws.end(), [&](const Draw& a, const Draw& b) {
        if (a.translucent != b.translucent) return !a.translucent;
        if (a.translucent) return a.distance > b.distance;
        if (key(a) != key(b)) return key(a) < key(b);
        return a.distance < b.distance;
    });
    // The instances in drawing order, uploaded once for the camera.
    std::vector<MeshInstance> ordered;
    ordered.reserve(draws.size());
    // From here draw i reads instance i, so a group is one unbroken run in the buffer.
    for (const Draw& d : draws)
        ordered.push_back(meshInstances[d.instance]);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ordered.size() * sizeof(MeshInstance)), ordered.data(),
                 GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Back faces are culled: the software rasteriser spends most of a busy frame setting up triangles.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Alpha gets a factor of 1 of its own: drawing 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 =
    // 1. With the colour's factor it would be 0.75 and the target would turn see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Light light = FindLight(camera);
    for (const MeshProgram& p : meshPrograms) {
        // Uniforms belong to a program, so each one is given the light; the unlit variants lack
        // them and ignore the calls.
        glUseProgram(p.id);
        glUniform3fv(p.lightDirection, 1, glm::value_ptr(light.direction));
        glUniform3fv(p.lightColor, 1, glm::value_ptr(light.color));
    }
    int program = -1;
    glActiveTexture(GL_TEXTURE0);
    // Each round draws one group, from `first` up to but not including `end`: keys A A A B give 0
    // to 3, then 3 to 4.
    for (size_t first = 0, end = 0; first < draws.size(); first = end) {
        const Draw& d = draws[first];
        end = first + 1;
        if (!d.alone)
            while (end < draws.size() && key(draws[end]) == key(d))
                ++end;
        if (program != d.program) {
            program = d.program;
            glUseProgram(meshPrograms[program].id);
        }
        glFrontFace(d.mirrored ? GL_CW : GL_CCW);
        glBindTexture(GL_TEXTURE_2D, d.texture);
        glBindVertexArray(d.gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // OpenGL 3.3 has no draw that starts at a given instance, so the per-instance pointers
        // move to the group's first one: for first = 3, three MeshInstance sizes into the buffer.
        const size_t at = first * sizeof(MeshInstance);
        // glVertexAttribPointer takes the buffer bound at the call, so these calls come before the
        // colour and morph buffers are bound.
        auto point = [&](unsigned attribute, int size, size_t offset) {
            glVertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  reinterpret_cast<const void*>(at + offset));
        };
        for (unsigned c = 0; c < 4; ++c)
            point(4 + c, 4, offsetof(MeshInstance, mvp) + c * sizeof(glm::vec4));
        point(8, 4, offsetof(MeshInstance, tint));
        for (unsigned c = 0; c < 3; ++c)
            point(9 + c, 3, offsetof(MeshInstance, normalMatrix) + c * sizeof(glm::vec3));
        point(12, 4, offsetof(MeshInstance, uvTransform));
        const bool ownColors = (d.program & 4) != 0;
        if (ownColors) {
            const auto& colors = d.mesh->Colors();
            // One colour a vertex, in the order of the uploaded mesh; bit 4 was set after the
            // counts had been found equal.
            glBindBuffer(GL_ARRAY_BUFFER, colorVbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(colors.size() * sizeof(Color)), colors.data(),
                         GL_STREAM_DRAW);
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Color), nullptr);
        }
        // Translucent surfaces test depth without writing it, so they do not block what is drawn
        // after them.
        glDepthMask(d.translucent ? GL_FALSE : GL_TRUE);
        // Blending reads the target back for every pixel: only where it shows.
        if (d.translucent)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        const bool morphed = Morph(*d.renderer, *d.mesh, *d.gpu);
        glDrawElementsInstanced(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(end - first));
        // The vertex array is shared by every draw of this primitive, so the colour and morph
        // pointers are undone. Otherwise the next object would be drawn with this one's data.
        if (ownColors) glDisableVertexAttribArray(3);
        if (morphed) {
            glBindBuffer(GL_ARRAY_BUFFER, d.gpu->vbo);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
        }
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    // The quads below need culling off: a flipped sprite or a quad seen from behind has its
    // winding turned round.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);

    // Sprites, particles and 3D texts: unlit, blended, tested against the meshes' depth.
    SetUiViewProjection(viewProjection);
    glDepthMask(GL_FALSE);
    std::vector<SpriteRenderer*> sprites;
    for (SpriteRenderer* s : FindObjectsOfType<SpriteRenderer>())
        if (s->IsActiveAndEnabled() && s->GetSprite() && Visible(camera, s->GetGameObject()))
            sprites.push_back(s);
    // Sorting order decides, not distance; sprites of equal order stay in the order they were
    // found.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](auto* a, auto* b) { return a->SortingOrder() < b->SortingOrder(); });
    for (SpriteRenderer* s : sprites) {
        const Sprite& sprite = *s->GetSprite();
        // Pixels to world units: 200 by 100 pixels at 100 a unit is 2 by 1. Other draw modes
        // stretch the whole sprite over the renderer's size.
        const glm::vec2 size =
            s->DrawMode() == SpriteDrawMode::Simple ? sprite.Size() / sprite.PixelsPerUnit() : s->Size();
        const glm::vec2 pivot = sprite.NormalisedPivot();
        const glm::mat4 m = s->GetTransform().LocalToWorldMatrix();
        glm::vec3 corners[4];
        const glm::vec2 at[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            // The pivot becomes the local origin and the flips mirror about it: with pivot 0.25
            // and width 2, x runs from -0.5 to 1.5, and flipped from 0.5 to -1.5.
            glm::vec2 p = (at[i] - pivot) * size;
            if (s->FlipX()) p.x = -p.x;
            if (s->FlipY()) p.y = -p.y;
            corners[i] = glm::vec3(m * glm::vec4(p, 0.0f, 1.0f));
        }
        Texture* texture = sprite.GetTexture();
        glm::vec2 uvMin(0.0f), uvMax(1.0f);
        if (texture && texture->Width() > 0 && texture->Height() > 0) {
            const glm::vec2 ts(texture->Width(), texture->Height());
            // The sprite's pixels as a share of the texture: x = 64 and a width of 64 in 256 is u
            // from 0.25 to 0.5.
            uvMin = glm::vec2(sprite.GetRect().x, sprite.GetRect().y) / ts;
            uvMax = uvMin + sprite.Size() / ts;
        }
        const glm::vec2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
        SetUiTexture(TextureOf(texture), false);
        EmitQuad(corners, uvs, Vec(s->GetColor()));
    }
    const glm::mat4 view = camera.WorldToCameraMatrix();
    // The camera's right and up in world space, so that particle quads face it. The w of 0 leaves
    // the translation out.
    const glm::vec3 right = glm::vec3(glm::inverse(view) * glm::vec4(1, 0, 0, 0));
    const glm::vec3 up = glm::vec3(glm::inverse(view) * glm::vec4(0, 1, 0, 0));
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) {
        if (!ps->IsActiveAndEnabled() || !Visible(camera, ps->GetGameObject())) continue;
        const ParticleMainModule& main = ps->Main();
        const glm::vec3 origin = ps->GetTransform().Position();
        SetUiTexture(whiteTexture, false);
        const auto& left = ps->ParticleLifetimesLeft();
        for (size_t i = 0; i < left.size(); ++i) {
            // No per-particle positions are kept: each flies out along a fixed direction of its own.
            const float age = std::max(main.startLifetime - left[i], 0.0f);
            // Direction follows from the index, so a particle keeps it from frame to frame while
            // its index stays the same. With r below, dir has unit length: index 0 gives z = 1 and
            // r = 0, straight up.
            const float a = float(i) * 2.39996f, z = 1.0f - 2.0f * std::fmod(float(i) * 0.618034f, 1.0f);
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            const glm::vec3 dir(r * std::cos(a), z, r * std::sin(a));
            // At age 2 with speed 5 and gravity modifier 1 a particle is 10 units out along dir
            // and 4.9 * 4 = 19.6 lower.
            const glm::vec3 centre = origin + dir * main.startSpeed * age +
                                     glm::vec3(0, -4.9f, 0) * main.gravityModifier * age * age;
            const float h = main.startSize * 0.5f;
            const glm::vec3 corners[4] = {centre - (right + up) * h, centre + (up - right) * h,
                                          centre + (right + up) * h, centre + (right - up) * h};
            const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            glm::vec4 color = Vec(main.startColor);
            // Fades out evenly: 3 of 5 seconds left gives 0.6 of the alpha. A lifetime of zero
            // skips the division.
            if (main.startLifetime > 0.0f) color.w *= std::clamp(left[i] / main.startLifetime, 0.0f, 1.0f);
            EmitQuad(corners, uvs, color);
        }
    }
    for (TextMesh* tm : FindObjectsOfType<TextMesh>()) {
        if (!tm->GetGameObject().ActiveInHierarchy() || !Visible(camera, tm->GetGameObject())) continue;
        Font& font = FontLibrary::Current().Default();
        // One em is a tenth of the font size in world units at character size 1.
        const float fontSize = float(tm->FontSize() > 0 ? tm->FontSize() : 13) * 0.1f * tm->CharacterSize();
        const auto lines = SplitLines(tm->Text());
        const float lineHeight = FontLibrary::Current().LineHeightEm(font) * fontSize * tm->LineSpacing();
        // The widest line is the width of the block, within which shorter lines are aligned.
        float widest = 0.0f;
        for (const auto& line : lines) {
            float w = 0.0f;
            for (char32_t c : line)
                w += FontLibrary::Current().AdvanceEm(font, c) * fontSize;
            widest = std::max(widest, w);
        }
        const float total = lineHeight * float(lines.size());
        // Puts the block's anchor point at the object's origin: a block 4 wide with a horizontal
        // share of 0.5 starts at -2.
        const float left = -HorizontalAlignment(tm->Anchor()) * widest;
        const float top = VerticalAlignmentFromTop(tm->Anchor()) * total;
        const float align = tm->Alignment() == TextAlignment3D::Left     ? 0.0f
                            : tm->Alignment() == TextAlignment3D::Center ? 0.5f
                                                                         : 1.0f;
        // Glyphs are rasterised at 48 pixels whatever their size on the screen, and the limit of
        // -1e30 cuts no line off.
        EmitText(lines, font, fontSize, lineHeight, 0.0f, 48, tm->GetTransform().LocalToWorldMatrix(), left,
                 top, widest, align, Vec(tm->GetColor()), -1e30f);
    }
    // The queued quads still need depth writes off. The mask goes back on afterwards because
    // glClear obeys it too.
    Flush();
    glDepthMask(GL_TRUE);
}

// Sets the matrix of the quads to come. The queue has to be empty, or quads already in it would be
// drawn with the new matrix. EmitGraphic works out text sizes from the copy kept here.
void SceneRenderer::SetUiViewProjection(const glm::mat4& viewProjection) {
    uiViewProjection = viewProjection;
    for (unsigned p : uiPrograms) {
        glUseProgram(p);
        glUniformMatrix4fv(Uniform(p, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    }
}

// A batch has one texture and one shader, so a change sends the queued quads first, while repeats
// join the same draw.
void SceneRenderer::SetUiTexture(unsigned texture, bool glyphs) {
    if (texture == uiTexture && glyphs == uiGlyphs) return;
    Flush();
    uiTexture = texture;
    uiGlyphs = glyphs;
}

// Corners run bottom-left, top-left, top-right, bottom-right and become triangles 0-1-2 and 0-2-3.
// Fully transparent quads are dropped, which DrawStencilRect has to mind.
void SceneRenderer::EmitQuad(const glm::vec3 corners[4], const glm::vec2 uvs[4], const glm::vec4& color) {
    if (color.w <= 0.0f) return;
    for (int i : {0, 1, 2, 0, 2, 3})
        uiVertices.push_back({corners[i], uvs[i], color});
}

void SceneRenderer::Flush() {
    if (uiVertices.empty()) return;
    // Glyphs come first, then a real texture; id 0 and the white pixel both mean the plain-colour
    // program.
    glUseProgram(uiPrograms[uiGlyphs ? 2 : uiTexture && uiTexture != whiteTexture ? 1 : 0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, uiTexture ? uiTexture : whiteTexture);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVertices.size() * sizeof(UiVertex)), uiVertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(uiVertices.size()));
    glBindVertexArray(0);
    uiVertices.clear();
}

// Draws the trees under the given roots over what the target holds. On return the queue is empty,
// depth test and depth writes are on and the stencil test is off.
void SceneRenderer::DrawCanvases(const std::vector<Canvas*>& roots, const glm::mat4& viewProjection) {
    // Nested canvases that sort on their own are drawn as batches of their own.
    std::vector<Canvas*> batches;
    for (Canvas* root : roots) {
        batches.push_back(root);
        for (Canvas* nested : root->GetComponentsInChildren<Canvas>())
            if (nested != root && nested->IsActiveAndEnabled() && nested->OverrideSorting())
                batches.push_back(nested);
    }
    // On equal order the canvas listed earlier stays underneath, so a root comes before its own
    // nested canvases.
    std::stable_sort(batches.begin(), batches.end(), [](const Canvas* a, const Canvas* b) {
        return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
    });
    SetUiViewProjection(viewProjection);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The stencil test runs only inside masks: for every other pixel it would cost the software
    // rasteriser a read of the depth-stencil buffer. Masks give back what they take from the stencil, so
    // one clear before the first mask keeps it 0 between them.
    glDisable(GL_STENCIL_TEST);
    stencilCleared = false;
    for (Canvas* batch : batches) {
        // Each batch starts outside any mask, even a nested canvas whose parents have one.
        int level = 0;
        DrawUiTree(batch->GetGameObject(), *batch, level);
        Flush();
    }
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Adds a mask's rectangle to the stencil or takes it away again; `level` is the number of masks
// around it. The object must have a RectTransform, as the cast below is unchecked; DrawUiTree
// tests for it beforehand.
void SceneRenderer::DrawStencilRect(GameObject& object, bool increment, int level) {
    // Quads queued so far belong to the old stencil state.
    Flush();
    if (increment && level == 0) {
        // The clear waits for the first outermost mask of a DrawCanvases call, so canvases without
        // masks do not pay for it.
        if (!stencilCleared) glClear(GL_STENCIL_BUFFER_BIT);
        stencilCleared = true;
        glEnable(GL_STENCIL_TEST);
    }
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Touches the pixels already inside all outer masks. An outer mask turns 0 into 1; one inside
    // it turns 1 into 2 and skips pixels still at 0, so the result is the overlap. Removal turns 2
    // back into 1.
    glStencilFunc(GL_EQUAL, increment ? level : level + 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, increment ? GL_INCR : GL_DECR);
    const auto c = static_cast<RectTransform&>(object.GetTransform()).GetWorldCorners();
    const glm::vec3 corners[4] = {c[0], c[1], c[2], c[3]};
    const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The queue is empty, so the texture is swapped directly and put back below. The quad is
    // opaque so that EmitQuad keeps it; with colour writes off it does not show.
    const unsigned texture = uiTexture;
    const bool glyphs = uiGlyphs;
    uiTexture = whiteTexture;
    uiGlyphs = false;
    EmitQuad(corners, uvs, glm::vec4(1.0f));
    Flush();
    uiTexture = texture;
    uiGlyphs = glyphs;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // From here on quads show where the stencil equals the number of masks around them, and they
    // leave it unchanged.
    glStencilFunc(GL_EQUAL, increment ? level + 1 : level, 0xFF);
    if (!increment && level == 0) glDisable(GL_STENCIL_TEST);
}

// Queues an object's graphics and then its children, so children cover their parent and later
// siblings cover earlier ones. `stencilLevel` counts the enclosing masks and has its old value
// again on return.
void SceneRenderer::DrawUiTree(GameObject& object, const Canvas& batch, int& stencilLevel) {
    if (!object.ActiveInHierarchy()) return;
    // Such a canvas has a batch of its own in DrawCanvases; walking into it here would draw it
    // twice.
    if (auto* canvas = object.GetComponent<Canvas>();
        canvas && canvas != &batch && canvas->IsActiveAndEnabled() && canvas->OverrideSorting())
        return;
    const Mask* mask = object.GetComponent<Mask>();
    // A mask clips by its rectangle: without one (a plain transform) it clips nothing.
    if (mask && (!mask->IsActiveAndEnabled() || !dynamic_cast<RectTransform*>(&object.GetTransform())))
        mask = nullptr;
    // Comes before the mask's rectangle, so the mask's own graphic is clipped by the masks around
    // it and not by itself.
    if (!mask || mask->ShowMaskGraphic()) EmitGraphic(object);
    if (mask) {
        DrawStencilRect(object, true, stencilLevel);
        ++stencilLevel;
    }
    for (const auto& child : object.Children())
        DrawUiTree(*child, batch, stencilLevel);
    if (mask) {
        // Lowered first, so the removal gets the same level as the matching call above.
        --stencilLevel;
        DrawStencilRect(object, false, stencilLevel);
    }
}

// Queues quads for each active graphic of the object, in component order. Images, raw images and
// texts are handled; another kind of graphic adds nothing.
void SceneRenderer::EmitGraphic(GameObject& object) {
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        const RectTransform& rt = graphic->GetRectTransform();
        glm::vec4 color = Vec(graphic->GetColor());
        // Takes the place of the colour's own alpha and is not multiplied with it.
        color.w = graphic->EffectiveAlpha();
        if (color.w <= 0.0f) continue;
        const auto corners = rt.GetWorldCorners();
        if (auto* image = dynamic_cast<Image*>(graphic)) {
            const Sprite* sprite = image->GetSprite();
            Texture* texture = sprite ? sprite->GetTexture() : nullptr;
            // The whole texture, unless the sprite names a part of it. With no sprite TextureOf
            // gives the white pixel and the image is a plain coloured rectangle.
            glm::vec2 uvMin(0.0f), uvMax(1.0f), texSize(1.0f);
            if (sprite && texture && texture->Width() > 0 && texture->Height() > 0) {
                texSize = glm::vec2(texture->Width(), texture->Height());
                uvMin = glm::vec2(sprite->GetRect().x, sprite->GetRect().y) / texSize;
                uvMax = uvMin + sprite->Size() / texSize;
            }
            SetUiTexture(TextureOf(texture), false);
            // Draws the part of the rectangle from p0 to p1, given as shares of its size, with UVs
            // from t0 to t1.
            auto emit = [&](glm::vec2 p0, glm::vec2 p1, glm::vec2 t0, glm::vec2 t1) {
                const glm::vec3 q[4] = {Bilinear(corners, p0), Bilinear(corners, {p0.x, p1.y}),
                                        Bilinear(corners, p1), Bilinear(corners, {p1.x, p0.y})};
                const glm::vec2 uv[4] = {t0, {t0.x, t1.y}, t1, {t1.x, t0.y}};
                EmitQuad(q, uv, color);
            };
            auto uvAt = [&](glm::vec2 p) { return uvMin + (uvMax - uvMin) * p; };
            glm::vec2 lo(0.0f), hi(1.0f);
            const glm::vec2 size = rt.Size();
            if (image->PreserveAspect() && sprite && sprite->Size().x > 0 && sprite->Size().y > 0 &&
                size.x > 0 && size.y > 0) {
                // A square sprite in a 200 by 100 rectangle has want = 1 and have = 2, so x runs
                // from 0.25 to 0.75 and the picture is centred with its shape kept.
                const float want = sprite->Size().x / sprite->Size().y, have = size.x / size.y;
                if (have > want) {
                    lo.x = 0.5f - 0.5f * want / have;
                    hi.x = 1.0f - lo.x;
                } else {
                    lo.y = 0.5f - 0.5f * have / want;
                    hi.y = 1.0f - lo.y;
                }
            }
            const ImageType type = image->GetType();
            if (type == ImageType::Sliced && sprite && sprite->Border() != glm::vec4(0.0f) && size.x > 0 &&
                size.y > 0) {
                const glm::vec4 b = sprite->Border(); // left, bottom, right, top in sprite pixels
                const float units = image->PixelsPerUnit() > 0 ? 1.0f / image->PixelsPerUnit() : 1.0f;
                // Borders as shares of the rectangle: 10 pixels at 1 a unit in a width of 100 put
                // the first cut at 0.1. The cap of 0.5 keeps opposite borders from crossing in a
                // small rectangle.
                const float xs[4] = {0, std::min(b.x * units / size.x, 0.5f),
                                     1 - std::min(b.z * units / size.x, 0.5f), 1};
                const float ys[4] = {0, std::min(b.y * units / size.y, 0.5f),
                                     1 - std::min(b.w * units / size.y, 0.5f), 1};
                const glm::vec2 s = sprite->Size();
                // The same cuts as shares of the sprite: 10 of 40 pixels is 0.25.
                const float us[4] = {0, b.x / s.x, 1 - b.z / s.x, 1};
                const float vs[4] = {0, b.y / s.y, 1 - b.w / s.y, 1};
                // Nine pieces: the corners keep their size, the edges stretch along one axis and
                // the middle along both.
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 3; ++x)
                        emit({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, uvAt({us[x], vs[y]}),
                             uvAt({us[x + 1], vs[y + 1]}));
            } else if (type == ImageType::Tiled && sprite && sprite->Size().x > 0 && sprite->Size().y > 0 &&
                       size.x > 0 && size.y > 0) {
                // The sprite at its own size, repeated from the lower-left corner; the last row and
                // column cut off. Thousands of tiles are drawn as one stretched picture instead.
                const float units = image->PixelsPerUnit() > 0 ? 1.0f / image->PixelsPerUnit() : 1.0f;
                // One tile as a share of the rectangle: 30 pixels at 1 a unit in a width of 100 is
                // 0.3, so ceil(3.33) = 4 columns. The 1e-4 stops rounding from adding an empty
                // column to an exact fit.
                const glm::vec2 tile = sprite->Size() * units / size;
                const glm::ivec2 count(int(std::ceil(1.0f / tile.x - 1e-4f)),
                                       int(std::ceil(1.0f / tile.y - 1e-4f)));
                if (long(count.x) * count.y > 4096) {
                    emit(lo, hi, uvMin, uvMax);
                } else {
                    for (int y = 0; y < count.y; ++y)
                        for (int x = 0; x < count.x; ++x) {
                            const glm::vec2 p0 = glm::vec2(x, y) * tile;
                            const glm::vec2 p1 = glm::min(p0 + tile, glm::vec2(1.0f));
                            // A cut tile shows the matching part of the sprite: the fourth above
                            // covers 0.9 to 1, a third of a tile, and gets a third of the UVs.
                            emit(p0, p1, uvMin, uvAt((p1 - p0) / tile));
                        }
                }
            } else if (type == ImageType::Filled && image->GetFillMethod() <= FillMethod::Vertical) {
                // Straight fills cut the UVs along with the rectangle, so the picture is uncovered
                // and not squeezed. An amount of 0.25 from origin 0 draws shares 0 to 0.25, from
                // the other side 0.75 to 1.
                const float f = image->FillAmount();
                const int axis = image->GetFillMethod() == FillMethod::Horizontal ? 0 : 1;
                glm::vec2 p0(0.0f), p1(1.0f);
                if (image->FillOrigin() == 0)
                    p1[axis] = f;
                else
                    p0[axis] = 1.0f - f;
                emit(lo + (hi - lo) * p0, lo + (hi - lo) * p1, uvAt(p0), uvAt(p1));
            } else if (type == ImageType::Filled) {
                // Radial fills: a fan from the centre (360), an edge's middle (180) or a corner (90).
                const FillMethod method = image->GetFillMethod();
                const int origin = image->FillOrigin();
                const float pi = 3.14159265f;
                glm::vec2 centre(0.5f);
                float start = 0.0f, range = 2 * pi;
                if (method == FillMethod::Radial360) {
                    const float starts[4] = {-pi / 2, pi, pi / 2, 0}; // from the bottom, left, top, right
                    start = starts[origin & 3];
                } else if (method == FillMethod::Radial180) {
                    const glm::vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
                    const float starts[4] = {pi, pi / 2, 0, -pi / 2};
                    centre = centres[origin & 3];
                    start = starts[origin & 3];
                    range = pi;
                } else {
                    const glm::vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                    const float starts[4] = {pi / 2, 0, -pi / 2, pi};
                    centre = centres[origin & 3];
                    start = starts[origin & 3];
                    range = pi / 2;
                }
                const float sweep = range * image->FillAmount() * (image->FillClockwise() ? -1.0f : 1.0f);
                if (method != FillMethod::Radial360 && image->FillClockwise()) start += range;
                // Pieces of at most pi / 32, so a full circle takes 64 and a quarter 16; the floor
                // of 1 keeps the divisions by `steps` valid when nothing is filled.
                const int steps = std::max(1, int(std::ceil(std::abs(sweep) / (pi / 32))));
                for (int i = 0; i < steps; ++i) {
                    const glm::vec2 a = SquareExit(centre, start + sweep * float(i) / steps);
                    const glm::vec2 b = SquareExit(centre, start + sweep * float(i + 1) / steps);
                    const glm::vec2 pts[3] = {centre, a, b};
                    glm::vec3 q[4];
                    glm::vec2 uv[4];
                    // The last point is used twice, which makes the quad's second triangle empty
                    // and leaves centre, a, b.
                    for (int k = 0; k < 4; ++k) {
                        const glm::vec2 p = pts[std::min(k, 2)];
                        q[k] = Bilinear(corners, lo + (hi - lo) * p);
                        uv[k] = uvAt(p);
                    }
                    EmitQuad(q, uv, color);
                }
            } else {
                emit(lo, hi, uvMin, uvMax);
            }
        } else if (auto* raw = dynamic_cast<RawImage*>(graphic)) {
            SetUiTexture(TextureOf(raw->GetTexture()), false);
            // May reach beyond 0 to 1 or have a negative size; the corners take it as it stands.
            const Rect r = raw->UvRect();
            const glm::vec3 q[4] = {corners[0], corners[1], corners[2], corners[3]};
            const glm::vec2 uv[4] = {
                {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
            EmitQuad(q, uv, color);
        } else if (auto* text = dynamic_cast<Text*>(graphic)) {
            std::vector<std::u32string> lines;
            for (const std::string& line : text->Lines())
                lines.push_back(Utf8::Decode(line));
            const Rect rect = rt.GetRect();
            const glm::mat4 toWorld = rt.GetTransform().LocalToWorldMatrix();
            // Rasterise at the size the text covers on the target, so it stays sharp.
            const float worldPerUnit = glm::length(glm::vec3(toWorld[0]));
            // The clip-space length of one em along the text's x axis. On an overlay canvas, size
            // 20 at scale 1.5 spans 60 / width in clip space, and half the width times that is 30
            // pixels.
            const glm::vec4 clipX =
                uiViewProjection * glm::vec4(glm::vec3(toWorld[0]) * float(text->FontSize()), 0);
            int pixelSize = int(std::lround(std::abs(clipX.x) * 0.5f * float(width)));
            // Text that comes out with no width along x falls back to its font size. The clamp
            // then bounds the glyph bitmaps.
            if (pixelSize <= 0 || worldPerUnit <= 0) pixelSize = text->FontSize();
            pixelSize = std::clamp(pixelSize, 4, 160);
            const float total = text->RenderedSize().y;
            // Shares out the free height: 40 of text in a height of 100, at a share of 0.5, starts
            // 30 below the top edge.
            const float top =
                rect.y + rect.height - VerticalAlignmentFromTop(text->Alignment()) * (rect.height - total);
            const float bottom =
                text->VerticalOverflow() == VerticalWrapMode::Truncate ? rect.y - 0.01f : -1e30f;
            EmitText(lines, text->GetFont(), float(text->FontSize()), text->LineHeight(),
                     text->CharacterSpacing() / 100.0f, pixelSize, toWorld, rect.x, top, rect.width,
                     HorizontalAlignment(text->Alignment()), color, bottom);
        }
    }
}

// Lays out lines in the local space of `toWorld` and queues one quad a glyph. `top` is the upper
// edge of the first line, `align` the share of the free width put on the left, and `pixelSize`
// sets the sharpness of the glyphs but not their size.
void SceneRenderer::EmitText(const std::vector<std::u32string>& lines, const Font& font, float fontSize,
                             float lineHeight, float spacingEm, int pixelSize, const glm::mat4& toWorld,
                             float left, float top, float width, float align, const glm::vec4& color,
                             float bottomLimit) {
    FontLibrary& library = FontLibrary::Current();
    const float ascent = (font.IsAvailable() ? font.AscentEm() : 0.8f) * fontSize;
    const float descent = (font.IsAvailable() ? font.DescentEm() : 0.2f) * fontSize;
    // Font size 10 rasterised at 20 pixels gives 0.5, so a glyph 12 pixels wide covers 6 units.
    const float scale = fontSize / float(pixelSize); // local units per glyph pixel
    for (size_t i = 0; i < lines.size(); ++i) {
        // With top 100, size 10, ascent 0.8 and line height 12 the baselines are 92, 80 and so on.
        const float baseline = top - ascent - float(i) * lineHeight;
        // The first line that would reach below the limit ends the text, as later ones lie lower
        // still.
        if (baseline - descent < bottomLimit) break;
        const std::u32string& line = lines[i];
        // Spacing counts between characters but not after the last, which would push centred and
        // right-aligned lines to the left.
        float lineWidth = 0.0f;
        for (size_t k = 0; k < line.size(); ++k)
            lineWidth += library.AdvanceEm(font, line[k]) * fontSize +
                         (k + 1 < line.size() ? spacingEm * fontSize : 0);
        float pen = left + (width - lineWidth) * align;
        for (char32_t c : line) {
            const Font* face = &font;
            // The fallback is used when it has the glyph; if neither font does, nothing is drawn
            // but the pen still moves on.
            if (!font.HasGlyph(c) && library.Fallback().HasGlyph(c)) face = &library.Fallback();
            if (face->HasGlyph(c)) {
                const GlyphAtlas::Glyph& g = atlas.Get(*face, pixelSize, c);
                if (g.valid && g.size.x > 0 && g.size.y > 0) {
                    // Comes after atlas.Get, so that a glyph just added is uploaded before the
                    // batch is drawn.
                    SetUiTexture(GlyphTexture(), true);
                    const float x0 = pen + g.bearing.x * scale, y1 = baseline + g.bearing.y * scale;
                    const float x1 = x0 + g.size.x * scale, y0 = y1 - g.size.y * scale;
                    const glm::vec3 q[4] = {glm::vec3(toWorld * glm::vec4(x0, y0, 0, 1)),
                                            glm::vec3(toWorld * glm::vec4(x0, y1, 0, 1)),
                                            glm::vec3(toWorld * glm::vec4(x1, y1, 0, 1)),
                                            glm::vec3(toWorld * glm::vec4(x1, y0, 0, 1))};
                    // The atlas keeps its rows from the top, so the lower corners take uvMax.y.
                    const glm::vec2 uv[4] = {
                        {g.uvMin.x, g.uvMax.y}, g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax};
                    EmitQuad(q, uv, color);
                }
            }
            pen += library.AdvanceEm(font, c) * fontSize + spacingEm * fontSize;
        }
    }
}

// Copies a target's colour into a picture, or returns an empty one when the target was not made
// yet. Leaves the default frame buffer bound.
Picture SceneRenderer::Read(const Target& target) {
    if (!target.fbo) return {};
    Picture picture(target.width, target.height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows from the bottom to rows from the top, in place.
    const size_t row = size_t(target.width) * 4;
    // Swaps rows from both ends inwards; with an odd height the middle row stays where it is.
    for (int y = 0, other = target.height - 1; y < other; ++y, --other)
        std::swap_ranges(picture.pixels.begin() + ptrdiff_t(size_t(y) * row),
                         picture.pixels.begin() + ptrdiff_t(size_t(y + 1) * row),
                         picture.pixels.begin() + ptrdiff_t(size_t(other) * row));
    return picture;
}

Picture SceneRenderer::ReadBack() const {
    return Read(screen);
}

Picture SceneRenderer::ReadBack(const RenderTexture& texture) const {
    auto it = renderTextures.find(&texture);
    // Empty for a render texture that has no entry, since drawing by a camera is what makes one.
    return it == renderTextures.end() ? Picture() : Read(it->second.target);
}

} // namespace engine
