#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/NamedObject.h"

#include <glm/glm.hpp>

namespace engine {

// The built-in shapes, each one unit across (the plane ten) and centred on its origin.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// Geometry as recorded state: which primitive it is (a later view tessellates it), how many vertices it has,
// its bounds, its vertex colours and its blend shapes. Custom meshes give their vertex count and bounds.
//
// Primitive sizes: cube, sphere and quad 1 unit (the quad in the XY plane, facing -Z), capsule and cylinder
// 1 across and 2 tall, plane 10 x 10 in the XZ plane. Vertex counts follow the view's tessellation: cube 24
// (4 per face), quad 4, plane 121 (a 10 x 10 grid), sphere 425 (24 x 16 segments), capsule 475 (24 x 18),
// cylinder 100 (24 segments, sides and caps).
class Mesh : public NamedObject {
public:
    explicit Mesh(std::string name = "Mesh", int vertexCount = 0, const Bounds& bounds = Bounds());
    static std::unique_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    static int PrimitiveVertexCount(PrimitiveType type);
    static Bounds PrimitiveBounds(PrimitiveType type);

    std::optional<PrimitiveType> Primitive() const { return primitive; }
    int VertexCount() const { return vertexCount; }
    // A different count drops the vertex colours and the blend-shape offsets.
    void SetVertexCount(int count);
    const Bounds& GetBounds() const { return bounds; }
    void SetBounds(const Bounds& value) { bounds = value; }

    // Empty, or one per vertex.
    const std::vector<Color>& Colors() const { return colors; }
    // Refused with an error line (false) unless empty or one per vertex.
    bool SetColors(std::vector<Color> values);

    int BlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // Returns the new shape's index.
    int AddBlendShape(std::string name);
    // Empty for an index out of range.
    const std::string& GetBlendShapeName(int index) const;
    // -1 when no shape has that name.
    int GetBlendShapeIndex(std::string_view name) const;
    void ClearBlendShapes() {
        blendShapes.clear();
        blendShapeDeltas.clear();
    }
    // How far each vertex moves with the shape at full weight (100): empty, or one offset per vertex
    // (refused with an error line, false, otherwise or for an index out of range).
    bool SetBlendShapeDeltas(int index, std::vector<glm::vec3> deltas);
    // Empty for an index out of range or a shape without offsets.
    const std::vector<glm::vec3>& GetBlendShapeDeltas(int index) const;

    // Optional geometry for colliders and painting: positions, one UV per vertex (or none) and triangles as
    // index triples. Setting it sets the vertex count and the bounds; a bad index or UV count is refused with
    // an error line (false).
    bool SetGeometry(std::vector<glm::vec3> positions, std::vector<glm::vec2> uvs, std::vector<int> indices);
    const std::vector<glm::vec3>& Vertices() const { return vertices; }
    const std::vector<glm::vec2>& Uv() const { return uv; }
    const std::vector<int>& Triangles() const { return triangles; }
    // A flat grid in the XZ plane facing +Y, size across, cells per side, UVs 0..1 over it.
    static std::unique_ptr<Mesh> CreateGrid(float size, int cells);

private:
    std::optional<PrimitiveType> primitive;
    int vertexCount;
    Bounds bounds;
    std::vector<Color> colors;
    std::vector<std::string> blendShapes;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<int> triangles;
    std::vector<std::vector<glm::vec3>> blendShapeDeltas; // one list per shape
};

} // namespace engine
