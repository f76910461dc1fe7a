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

// The built-in shapes as the view draws them, with the sizes and vertex counts Mesh documents. Meshes
// that are not primitives carry no vertices here; the view draws them as the box of their bounds
// (UnitBox, scaled and moved onto the bounds).
class Tessellation {
public:
    static MeshData Primitive(PrimitiveType type);
    // A cube from -0.5 to 0.5, like the cube primitive.
    static MeshData UnitBox() { return Primitive(PrimitiveType::Cube); }
};

} // namespace engine
