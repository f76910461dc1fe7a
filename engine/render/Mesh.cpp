/*
 * Holds mesh data and checks it on the way in: colours, blend-shape offsets and geometry are
 * compared by list size, and a mismatch is logged and refused with the old data left in place.
 * Built-in shapes get a vertex count and bounds but no positions, while CreateGrid computes real
 * ones and passes them through SetGeometry. Set the vertex count before colours or offsets, since
 * they are measured against it.
 */
#include "engine/render/Mesh.h"

#include <memory>

#include "engine/core/Log.h"

namespace engine {

Mesh::Mesh(std::string name, int vertexCount, const Bounds& bounds)
    : NamedObject(std::move(name)), vertexCount(vertexCount < 0 ? 0 : vertexCount), bounds(bounds) {}

int Mesh::PrimitiveVertexCount(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Sphere:
        // Segments have one more row of vertices than their number, as both ends count: 24 x 16
        // segments give 25 * 17 = 425.
        return 25 * 17;
    case PrimitiveType::Capsule:
        return 25 * 19;
    case PrimitiveType::Cylinder:
        return 25 * 2 + 25 * 2;
    case PrimitiveType::Cube:
        return 24;
    case PrimitiveType::Plane:
        return 11 * 11;
    case PrimitiveType::Quad:
        return 4;
    }
    return 0;
}

Bounds Mesh::PrimitiveBounds(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Sphere:
        // Bounds are given as centre and full size, so flat shapes have a size of 0 along their
        // normal.
        return Bounds(glm::vec3(0.0f), glm::vec3(1.0f));
    case PrimitiveType::Capsule:
        return Bounds(glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 1.0f));
    case PrimitiveType::Cylinder:
        return Bounds(glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 1.0f));
    case PrimitiveType::Cube:
        return Bounds(glm::vec3(0.0f), glm::vec3(1.0f));
    case PrimitiveType::Plane:
        return Bounds(glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 10.0f));
    case PrimitiveType::Quad:
        return Bounds(glm::vec3(0.0f), glm::vec3(1.0f, 1.0f, 0.0f));
    }
    return Bounds();
}

std::unique_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    // Indexed by the enum's value, so the names must stay in the order of PrimitiveType.
    static const char* const names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    auto mesh = std::make_unique<Mesh>(names[static_cast<int>(type)], PrimitiveVertexCount(type),
                                       PrimitiveBounds(type));
    mesh->primitive = type;
    return mesh;
}

void Mesh::SetVertexCount(int count) {
    if (count < 0) count = 0;
    if (count != vertexCount) {
        // The old lists no longer match one entry per vertex. The shapes keep their names and
        // indices and lose only their offsets.
        colors.clear();
        for (auto& deltas : blendShapeDeltas)
            deltas.clear();
    }
    vertexCount = count;
}

bool Mesh::SetColors(std::vector<Color> values) {
    // An empty list passes and removes the colours.
    if (!values.empty() && static_cast<int>(values.size()) != vertexCount) {
        Log::Error("Mesh " + Name() + ": " + std::to_string(values.size()) + " vertex colours for " +
                       std::to_string(vertexCount) + " vertices",
                   this);
        return false;
    }
    colors = std::move(values);
    return true;
}

int Mesh::AddBlendShape(std::string name) {
    blendShapes.push_back(std::move(name));
    // Names and offsets are parallel lists that must grow together, because one index serves both.
    blendShapeDeltas.emplace_back();
    return static_cast<int>(blendShapes.size()) - 1;
}

const std::string& Mesh::GetBlendShapeName(int index) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    if (index < 0 || index >= BlendShapeCount()) return none;
    return blendShapes[static_cast<size_t>(index)];
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
    // With duplicate names the lowest index wins.
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i] == name) return static_cast<int>(i);
    return -1;
}

bool Mesh::SetGeometry(std::vector<glm::vec3> positions, std::vector<glm::vec2> uvs,
                       std::vector<int> indices) {
    // Every check comes before the first member is written, so a refused call changes nothing.
    if (!uvs.empty() && uvs.size() != positions.size()) {
        Log::Error("Mesh " + Name() + ": the UVs must be one per vertex");
        return false;
    }
    // With 4 positions an index of 4 is refused, and a list of 5 indices is refused at its first
    // entry. An empty list passes.
    for (int i : indices)
        if (i < 0 || i >= static_cast<int>(positions.size()) || indices.size() % 3 != 0) {
            Log::Error("Mesh " + Name() + ": triangle indices must be triples of vertex indices");
            return false;
        }
    if (static_cast<int>(positions.size()) != vertexCount) colors.clear();
    vertexCount = static_cast<int>(positions.size());
    if (!positions.empty()) {
        // Starts as a point at the first vertex, so the origin is not drawn in: x values 5 and 7
        // give 5 to 7, not 0 to 7. Without positions the old bounds stay.
        Bounds b(positions.front(), glm::vec3(0.0f));
        for (const glm::vec3& p : positions)
            b.Encapsulate(p);
        bounds = b;
    }
    vertices = std::move(positions);
    uv = std::move(uvs);
    triangles = std::move(indices);
    return true;
}

std::unique_ptr<Mesh> Mesh::CreateGrid(float size, int cells) {
    // At least one cell, as the count is a divisor below.
    cells = cells < 1 ? 1 : cells;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<int> indices;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            // Runs from 0 to 1 across the grid and serves as the UV: size 10 with 2 cells puts the
            // vertices at -5, 0 and 5.
            const glm::vec2 t(static_cast<float>(x) / cells, static_cast<float>(z) / cells);
            positions.emplace_back((t.x - 0.5f) * size, 0.0f, (t.y - 0.5f) * size);
            uvs.push_back(t);
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // A row has cells + 1 vertices, so i + cells + 1 is the neighbour in the next row.
            // With 2 cells the first square gives (0, 3, 1) and (1, 3, 4), whose edges run +Z then
            // +X in the first triangle, which makes it face +Y.
            const int i = z * (cells + 1) + x;
            indices.insert(indices.end(), {i, i + cells + 1, i + 1, i + 1, i + cells + 1, i + cells + 2});
        }
    auto mesh = std::make_unique<Mesh>("Grid");
    mesh->SetGeometry(std::move(positions), std::move(uvs), std::move(indices));
    return mesh;
}

bool Mesh::SetBlendShapeDeltas(int index, std::vector<glm::vec3> deltas) {
    if (index < 0 || index >= BlendShapeCount()) {
        Log::Error("Mesh " + Name() + ": no blend shape " + std::to_string(index));
        return false;
    }
    // An empty list passes and removes the shape's offsets.
    if (!deltas.empty() && static_cast<int>(deltas.size()) != vertexCount) {
        Log::Error("Mesh " + Name() + ": blend shape offsets need one per vertex");
        return false;
    }
    blendShapeDeltas[static_cast<size_t>(index)] = std::move(deltas);
    return true;
}

const std::vector<glm::vec3>& Mesh::GetBlendShapeDeltas(int index) const {
    static const std::vector<glm::vec3> none;
    if (index < 0 || index >= BlendShapeCount()) return none;
    return blendShapeDeltas[static_cast<size_t>(index)];
}

} // namespace engine
