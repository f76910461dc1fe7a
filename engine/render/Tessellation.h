#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Triangles of one mesh: per-vertex position, normal and texture coordinate, and indices (three a
// triangle). Seen from outside, every triangle winds counter-clockwise on the screen of a camera's
// left-handed view, so back faces can be culled.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
};

// The built-in shapes as the view draws them, with the sizes and vertex counts Mesh documents (level 0).
// Meshes that are not primitives carry no vertices here; the view draws them as the box of their bounds
// (UnitBox, scaled and moved onto the bounds).
//
// The round ones (sphere, capsule, cylinder) also come coarser, for when they are small on the screen:
// level 1 with 16 segments round instead of 24, a third of the triangles for the software rasteriser
// to set up. It is used only while its outline stays within maxErrorPixels of the true shape, so it
// draws the picture of level 0 but for pixels along the outline. (Coarser levels still showed in the
// light at sizes where their outline kept within a pixel.)
class Tessellation {
public:
    static constexpr int levels = 2;
    // How far an outline may fall inside the true one, in pixels.
    static constexpr float maxErrorPixels = 1.0f;

    static MeshData Primitive(PrimitiveType type, int level = 0);
    static bool HasLevels(PrimitiveType type);
    // The largest gap between the round shape and its tessellation at that level, as a part of the
    // shape's radius.
    static float LevelError(int level);
    // The coarsest level whose gap stays within maxErrorPixels for a round shape whose radius covers
    // radiusPixels on the screen; 0 for the shapes without levels.
    static int LevelFor(PrimitiveType type, float radiusPixels);
    // A cube from -0.5 to 0.5, like the cube primitive.
    static MeshData UnitBox() { return Primitive(PrimitiveType::Cube); }
};

} // namespace engine
