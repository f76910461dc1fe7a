#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Mesh.h"
#include "engine/render/Picture.h"

namespace engine {

class Camera;
class Canvas;
class Font;
class GameObject;
class Renderer;
class RenderTexture;
class Texture;

// Draws the world with OpenGL 3.3 core into its own frame buffer at the screen's size
// (Application::ScreenWidth/Height): first the cameras that draw into render textures, then the base
// cameras by depth, each followed by its overlay stack, then the screen-overlay canvases in drawing order.
// A window shows that frame buffer; headless runs read it back. Needs a current context (a window's or a
// HeadlessGlContext) for its whole life.
//
// Per camera: clear as the camera says; meshes (primitives tessellated, other meshes as the box of their
// bounds) with the material's "_Color", "_MainTex" and vertex colours, lit by the first enabled
// directional light (a soft light from above the camera when there is none; shaders named "Unlit..."
// are not lit), depth-tested, opaque ones first and then the translucent ones back to front;
// skinned meshes moved by their blend-shape weights times the shapes' vertex offsets
// (Mesh::SetBlendShapeDeltas, for meshes whose vertices the renderer draws, i.e. primitives); then sprite
// renderers by sorting order, particles and 3D texts; then the canvases placed through this camera.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False when the context lacks what the renderer needs (shaders did not build).
    bool IsValid() const { return valid; }

    void Render();
    int Width() const { return width; }
    int Height() const { return height; }
    // The last frame, rows from the top.
    Picture ReadBack() const;
    // What the cameras drew into the texture at the last Render; an empty picture when none did.
    Picture ReadBack(const RenderTexture& texture) const;
    // The frame buffer holding the last frame, for a window to show.
    unsigned FrameBuffer() const { return screen.fbo; }

private:
    struct Target {
        unsigned fbo = 0, color = 0, depthStencil = 0;
        int width = 0, height = 0;
    };
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0, vertexCount = 0;
        std::vector<glm::vec3> positions; // for blend shapes
    };
    struct GpuTexture {
        Ref<Texture> texture;
        unsigned id = 0;
        uint64_t version = ~uint64_t(0);
    };
    struct RenderTextureTarget {
        Ref<RenderTexture> texture;
        Target target;
    };
    struct UiVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct MeshInstance {
        glm::mat4 mvp{1.0f};
        glm::vec4 tint{1.0f};
        glm::mat3 normalMatrix{1.0f};
        glm::vec4 uvTransform{0, 0, 1, 1};
    };
    struct Light {
        glm::vec3 direction;
        glm::vec3 color;
    };

    static Picture Read(const Target& target);
    void Resize(Target& target, int w, int h);
    void Free(Target& target);
    void DrawCamera(Camera& camera, const Target& target, bool overlay);
    // Meshes wholly outside the view are left out; round primitives small on the screen are drawn at a
    // coarser level of detail (Tessellation::LevelFor) of the target's pixels.
    void DrawWorld(Camera& camera, const glm::mat4& viewProjection, glm::ivec2 pixels);
    void DrawCanvases(const std::vector<Canvas*>& canvases, const glm::mat4& viewProjection);
    void DrawUiTree(GameObject& object, const Canvas& batch, int& stencilLevel);
    void EmitGraphic(GameObject& object);
    void EmitText(const std::vector<std::u32string>& lines, const Font& font, float fontSize,
                  float lineHeight, float spacingEm, int pixelSize, const glm::mat4& toWorld, float left,
                  float top, float width, float align, const glm::vec4& color, float bottomLimit);
    void EmitQuad(const glm::vec3 corners[4], const glm::vec2 uvs[4], const glm::vec4& color);
    void SetUiViewProjection(const glm::mat4& viewProjection);
    void SetUiTexture(unsigned texture, bool glyphs);
    void Flush();
    void DrawStencilRect(GameObject& object, bool increment, int level);

    // Streams the blend-shaped positions of a skinned mesh in place of the mesh's own; false when it has
    // none to apply.
    bool Morph(const Renderer& renderer, const Mesh& mesh, const GpuMesh& gpu);
    unsigned TextureOf(Texture* texture);
    unsigned GlyphTexture();
    const GpuMesh& PrimitiveMesh(PrimitiveType type, int level);
    Light FindLight(const Camera& camera) const;

    bool valid = false;
    int width = 0, height = 0;
    Target screen;
    struct MeshProgram {
        unsigned id = 0;
        int lightDirection = -1, lightColor = -1;
    };
    // Indexed by lit (1) + textured (2) + vertex colours (4).
    MeshProgram meshPrograms[8];
    // Plain colour, textured, glyph coverage.
    unsigned uiPrograms[3] = {};
    unsigned uiVao = 0, uiVbo = 0, colorVbo = 0, morphVbo = 0, instanceVbo = 0;
    std::vector<MeshInstance> meshInstances;
    unsigned whiteTexture = 0, glyphTexture = 0;
    // By primitive type and level of detail.
    std::map<int, GpuMesh> meshes;
    std::map<const Texture*, GpuTexture> textures;
    std::map<const RenderTexture*, RenderTextureTarget> renderTextures;
    GlyphAtlas atlas;
    std::vector<UiVertex> uiVertices;
    unsigned uiTexture = 0;
    bool uiGlyphs = false;
    bool stencilCleared = false;
    glm::mat4 uiViewProjection{1.0f};
};

} // namespace engine
