#include "engine/render/Tessellation.h"

#include <algorithm>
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

// Two triangles for each cell of a grid of rows x columns vertices starting at `first`; those a pole
// squeezes to nothing are left out (they cover no pixel).
void AddGridIndices(MeshData& m, uint32_t first, int rows, int columns) {
    auto apart = [&](uint32_t a, uint32_t b) {
        return glm::distance(m.positions[a], m.positions[b]) > 1e-6f;
    };
    auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (apart(a, b) && apart(b, c) && apart(c, a)) m.indices.insert(m.indices.end(), {a, b, c});
    };
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            uint32_t a = first + r * columns + c, b = a + columns;
            add(a, b, b + 1);
            add(a, b + 1, a + 1);
        }
}

// A surface of revolution around Y: rows of segments + 1 vertices (the seam doubled for texture
// coordinates); `ring(row)` gives the row's radius, height and normal angle from the top.
void AddRevolution(MeshData& m, int rows, int segments, const std::function<glm::vec3(int)>& ring) {
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int r = 0; r < rows; ++r) {
        const glm::vec3 rhp = ring(r); // radius, height, polar angle of the normal
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * float(s) / float(segments);
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            const glm::vec3 n = glm::vec3(dir.x * std::sin(rhp.z), std::cos(rhp.z), dir.z * std::sin(rhp.z));
            AddVertex(m, glm::vec3(dir.x * rhp.x, rhp.y, dir.z * rhp.x), n,
                      {float(s) / float(segments), 1.0f - float(r) / float(rows - 1)});
        }
    }
    AddGridIndices(m, first, rows, segments + 1);
}

// Segments around the round primitives by level of detail; the arcs from pole to equator are cut as
// finely as the circle round.
constexpr int levelSegments[Tessellation::levels] = {24, 16};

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

MeshData Sphere(int level) {
    MeshData m;
    const int segments = levelSegments[level], rings = level == 0 ? 16 : segments / 2;
    AddRevolution(m, rings + 1, segments, [rings](int r) {
        const float polar = glm::pi<float>() * float(r) / float(rings);
        return glm::vec3(0.5f * std::sin(polar), 0.5f * std::cos(polar), polar);
    });
    return m;
}

MeshData Capsule(int level) {
    MeshData m;
    // Rows 0..upper the upper half sphere down to its equator at y 0.5; the next lower + 1 rows the
    // lower one from its equator at y -0.5; the band between the two equators is the side.
    const int segments = levelSegments[level];
    const int upper = level == 0 ? 9 : segments / 4, lower = level == 0 ? 8 : segments / 4;
    AddRevolution(m, upper + lower + 2, segments, [upper, lower](int r) {
        const bool top = r <= upper;
        const float polar = top ? glm::half_pi<float>() * float(r) / float(upper)
                                : glm::half_pi<float>() * (1.0f + float(r - upper - 1) / float(lower));
        return glm::vec3(0.5f * std::sin(polar), 0.5f * std::cos(polar) + (top ? 0.5f : -0.5f), polar);
    });
    return m;
}

MeshData Cylinder(int level) {
    MeshData m;
    const int segments = levelSegments[level];
    AddRevolution(m, 2, segments,
                  [](int r) { return glm::vec3(0.5f, r == 0 ? 1.0f : -1.0f, glm::half_pi<float>()); });
    for (float y : {1.0f, -1.0f}) {
        const uint32_t centre = static_cast<uint32_t>(m.positions.size());
        AddVertex(m, {0, y, 0}, {0, y, 0}, {0.5f, 0.5f});
        for (int s = 0; s < segments; ++s) {
            const float a = glm::two_pi<float>() * float(s) / float(segments);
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

MeshData Tessellation::Primitive(PrimitiveType type, int level) {
    level = HasLevels(type) ? std::clamp(level, 0, levels - 1) : 0;
    switch (type) {
    case PrimitiveType::Sphere:
        return Sphere(level);
    case PrimitiveType::Capsule:
        return Capsule(level);
    case PrimitiveType::Cylinder:
        return Cylinder(level);
    case PrimitiveType::Cube:
        return Cube();
    case PrimitiveType::Plane:
        return Plane();
    case PrimitiveType::Quad:
        return Quad();
    }
    return Cube();
}

bool Tessellation::HasLevels(PrimitiveType type) {
    return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
}

float Tessellation::LevelError(int level) {
    // The height of the arc over a chord of the circle round; the arcs over the poles are cut as finely
    // (at level 0 more finely).
    return 1.0f - std::cos(glm::pi<float>() / float(levelSegments[std::clamp(level, 0, levels - 1)]));
}

int Tessellation::LevelFor(PrimitiveType type, float radiusPixels) {
    if (!HasLevels(type)) return 0;
    for (int level = levels - 1; level > 0; --level)
        if (LevelError(level) * radiusPixels <= maxErrorPixels) return level;
    return 0;
}

} // namespace engine
