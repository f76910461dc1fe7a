#include "engine/render/Tessellation.h"

#include <cmath>
#include <functional>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

void AddVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

// Two triangles for each cell of a grid of rows x columns vertices starting at `first`.
void AddGridIndices(MeshData& m, uint32_t first, int rows, int columns) {
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            uint32_t a = first + r * columns + c, b = a + columns;
            m.indices.insert(m.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
}

// A surface of revolution around Y: rows of 25 vertices (24 segments, the seam doubled for texture
// coordinates); `ring(row)` gives the row's radius, height and normal angle from the top.
void AddRevolution(MeshData& m, int rows, const std::function<glm::vec3(int)>& ring) {
    constexpr int segments = 24;
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int r = 0; r < rows; ++r) {
        const glm::vec3 rhp = ring(r); // radius, height, polar angle of the normal
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * float(s) / segments;
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            const glm::vec3 n = glm::vec3(dir.x * std::sin(rhp.z), std::cos(rhp.z), dir.z * std::sin(rhp.z));
            AddVertex(m, glm::vec3(dir.x * rhp.x, rhp.y, dir.z * rhp.x), n,
                      {float(s) / segments, 1.0f - float(r) / float(rows - 1)});
        }
    }
    AddGridIndices(m, first, rows, segments + 1);
}

MeshData Cube() {
    MeshData m;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes across the face with u x v = -n, so that every face winds the same way.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::cross(glm::vec3(0, 1, 0), n);
        const glm::vec3 v = glm::cross(u, n);
        const uint32_t first = static_cast<uint32_t>(m.positions.size());
        const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (const glm::vec2& c : corners)
            AddVertex(m, n * 0.5f + u * c.x + v * c.y, n, c + 0.5f);
        m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return m;
}

MeshData Quad() {
    MeshData m;
    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const glm::vec2& c : corners)
        AddVertex(m, {c.x, c.y, 0.0f}, {0, 0, -1}, c + 0.5f);
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

MeshData Plane() {
    MeshData m;
    constexpr int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            AddVertex(m, {float(x) - 5.0f, 0.0f, 5.0f - float(z)}, {0, 1, 0},
                      {float(x) / cells, float(z) / cells});
    AddGridIndices(m, 0, cells + 1, cells + 1);
    return m;
}

MeshData Sphere() {
    MeshData m;
    constexpr int rings = 16;
    AddRevolution(m, rings + 1, [](int r) {
        const float polar = glm::pi<float>() * float(r) / rings;
        return glm::vec3(0.5f * std::sin(polar), 0.5f * std::cos(polar), polar);
    });
    return m;
}

MeshData Capsule() {
    MeshData m;
    // Rows 0..9 the upper half sphere down to its equator at y 0.5; rows 10..18 the lower one from its
    // equator at y -0.5; the band between rows 9 and 10 is the side.
    AddRevolution(m, 19, [](int r) {
        const bool upper = r <= 9;
        const float polar = upper ? glm::half_pi<float>() * float(r) / 9.0f
                                  : glm::half_pi<float>() * (1.0f + float(r - 10) / 8.0f);
        return glm::vec3(0.5f * std::sin(polar), 0.5f * std::cos(polar) + (upper ? 0.5f : -0.5f), polar);
    });
    return m;
}

MeshData Cylinder() {
    MeshData m;
    AddRevolution(m, 2, [](int r) { return glm::vec3(0.5f, r == 0 ? 1.0f : -1.0f, glm::half_pi<float>()); });
    constexpr int segments = 24;
    for (float y : {1.0f, -1.0f}) {
        const uint32_t centre = static_cast<uint32_t>(m.positions.size());
        AddVertex(m, {0, y, 0}, {0, y, 0}, {0.5f, 0.5f});
        for (int s = 0; s < segments; ++s) {
            const float a = glm::two_pi<float>() * float(s) / segments;
            AddVertex(m, {0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0, y, 0},
                      {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            const uint32_t next = centre + 1 + (s + 1) % segments;
            if (y > 0)
                m.indices.insert(m.indices.end(), {centre, centre + 1 + s, next});
            else
                m.indices.insert(m.indices.end(), {centre, next, centre + 1 + s});
        }
    }
    return m;
}

} // namespace

MeshData Tessellation::Primitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Sphere:
        return Sphere();
    case PrimitiveType::Capsule:
        return Capsule();
    case PrimitiveType::Cylinder:
        return Cylinder();
    case PrimitiveType::Cube:
        return Cube();
    case PrimitiveType::Plane:
        return Plane();
    case PrimitiveType::Quad:
        return Quad();
    }
    return Cube();
}

} // namespace engine
