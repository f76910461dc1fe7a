/*
 * Checks rays, planes, boxes and rectangles against values worked out by hand. Results that pass
 * through a normalisation or a root are compared with a tolerance, simple sums exactly. Several
 * cases sit on a boundary, because the types differ there: a box includes all its faces, while a
 * rectangle leaves out its far edges. Ray directions are normalised, so the distances returned by
 * the ray tests are true lengths.
 */
#include "engine/core/Bounds.h"
#include "engine/core/Plane.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vectors.h"
#include "support/VectorAsserts.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using engine::testing::VecNear;

TEST(Ray, KeepsDirectionUnitLength) {
    const Ray ray(glm::vec3(1, 2, 3), glm::vec3(0, 0, 10));
    EXPECT_EQ(ray.Direction(), Vectors::Forward);
    // The direction was given with length 10 but is stored with length 1, so 2.5 moves z from 3 to
    // 5.5, not to 28.
    EXPECT_TRUE(VecNear(ray.GetPoint(2.5f), glm::vec3(1, 2, 5.5f), 1e-6f));
    Ray other;
    other.SetDirection(glm::vec3(3, 4, 0));
    // The length of (3, 4, 0) is 5, so the parts become 3/5 and 4/5.
    EXPECT_TRUE(VecNear(other.Direction(), glm::vec3(0.6f, 0.8f, 0), 1e-6f));
}

TEST(Plane, RaycastHitsMissesAndParallel) {
    const Plane ground(Vectors::Up, glm::vec3(0, 1, 0)); // y = 1
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    // enter is the signed distance along the ray. The slanted ray drops 2 units at 45 degrees and
    // so travels 2 * sqrt(2). Pointing away gives -4, the plane lying behind the origin, and
    // counts as a miss. A parallel ray gives 0, even inside the plane.
    const Case cases[] = {
        {"straight down from above", Ray({0, 5, 0}, {0, -1, 0}), true, 4.0f},
        {"slanted from above", Ray({0, 3, 0}, {0, -1, 1}), true, 2.0f * std::sqrt(2.0f)},
        {"from below upwards", Ray({2, -1, 7}, {0, 1, 0}), true, 2.0f},
        {"pointing away", Ray({0, 5, 0}, {0, 1, 0}), false, -4.0f},
        {"parallel above", Ray({0, 5, 0}, {1, 0, 0}), false, 0.0f},
        {"parallel in the plane", Ray({0, 1, 0}, {0, 0, 1}), false, 0.0f},
    };
    for (const Case& c : cases) {
        // An unlikely start value, which shows that Raycast writes enter on a miss too.
        float enter = 123.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.name;
        if (c.hit) {
            EXPECT_NEAR(c.ray.GetPoint(enter).y, 1.0f, 1e-5f) << c.name;
        }
    }
}

TEST(Plane, DistancesSidesAndConstruction) {
    const Plane plane(glm::vec3(0, 0, 2), glm::vec3(0, 0, 3)); // z = 3, normal +Z
    EXPECT_EQ(plane.normal, Vectors::Forward);
    // distance is the negated dot product of the normal and a point on the plane: -(1 * 3) = -3. A
    // point's signed distance is then its dot product with the normal plus this, so z = 10 gives
    // 7.
    EXPECT_FLOAT_EQ(plane.distance, -3.0f);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint(glm::vec3(5, 5, 10)), 7.0f);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint(glm::vec3(0, 0, 1)), -2.0f);
    EXPECT_TRUE(plane.GetSide(glm::vec3(0, 0, 4)));
    EXPECT_FALSE(plane.GetSide(glm::vec3(0, 0, 2)));
    EXPECT_FALSE(plane.SameSide(glm::vec3(0, 0, 4), glm::vec3(0, 0, 2)));
    // The point is 11 behind the plane and moves along the normal alone, so x and y stay.
    EXPECT_TRUE(VecNear(plane.ClosestPointOnPlane(glm::vec3(1, 2, -8)), glm::vec3(1, 2, 3), 1e-6f));
    // Flipping swaps the sides, so the 7 measured at z = 10 becomes -7.
    EXPECT_FLOAT_EQ(plane.Flipped().GetDistanceToPoint(glm::vec3(0, 0, 10)), -7.0f);

    // Three points: normal = cross(b - a, c - a).
    const Plane fromPoints(glm::vec3(0, 2, 0), glm::vec3(0, 2, 1), glm::vec3(1, 2, 0));
    // Here b - a is +Z and c - a is +X, and their cross product is +Y. Swapping b and c would turn
    // the normal down.
    EXPECT_TRUE(VecNear(fromPoints.normal, Vectors::Up, 1e-6f));
    EXPECT_FLOAT_EQ(fromPoints.GetDistanceToPoint(glm::vec3(9, 5, -4)), 3.0f);
}

TEST(Bounds, EncapsulateGrowsJustEnough) {
    // The second argument is the full size, not the half size.
    Bounds bounds(glm::vec3(0), glm::vec3(2)); // -1..1
    bounds.Encapsulate(glm::vec3(3, 0, 0));
    EXPECT_EQ(bounds.Min(), glm::vec3(-1, -1, -1));
    EXPECT_EQ(bounds.Max(), glm::vec3(3, 1, 1));
    // The box grew on one side only, so its centre moves to (-1 + 3) / 2 = 1.
    EXPECT_EQ(bounds.center, glm::vec3(1, 0, 0));
    EXPECT_EQ(bounds.Size(), glm::vec3(4, 2, 2));

    bounds.Encapsulate(glm::vec3(0, 0, 0)); // already inside: no change
    EXPECT_EQ(bounds.Max(), glm::vec3(3, 1, 1));

    // Each axis grows on its own: x reaches down to -5 and y up to 4, while z already covers 0 to
    // 0.5.
    bounds.Encapsulate(Bounds::FromMinMax(glm::vec3(-5, 0, 0), glm::vec3(-4, 4, 0.5f)));
    EXPECT_EQ(bounds.Min(), glm::vec3(-5, -1, -1));
    EXPECT_EQ(bounds.Max(), glm::vec3(3, 4, 1));

    // Starting from an empty box at the origin, the origin stays included.
    Bounds empty;
    empty.Encapsulate(glm::vec3(2, 2, 2));
    EXPECT_EQ(empty.Min(), glm::vec3(0));
    EXPECT_EQ(empty.Max(), glm::vec3(2));

    Bounds grown(glm::vec3(0), glm::vec3(2));
    // The amount is added to the whole size, half on each side: 2 + 1 = 3.
    grown.Expand(1.0f);
    EXPECT_EQ(grown.Size(), glm::vec3(3));
}

TEST(Bounds, ContainmentIntersectionAndClosestPoint) {
    const Bounds box = Bounds::FromMinMax(glm::vec3(0), glm::vec3(2, 4, 6));
    EXPECT_TRUE(box.Contains(glm::vec3(1, 2, 3)));
    EXPECT_TRUE(box.Contains(glm::vec3(2, 4, 6))); // faces count as inside
    EXPECT_FALSE(box.Contains(glm::vec3(2.01f, 1, 1)));
    EXPECT_TRUE(box.Intersects(Bounds::FromMinMax(glm::vec3(2, 0, 0), glm::vec3(3, 1, 1)))); // touching
    EXPECT_FALSE(box.Intersects(Bounds::FromMinMax(glm::vec3(2.1f, 0, 0), glm::vec3(3, 1, 1))));
    EXPECT_EQ(box.ClosestPoint(glm::vec3(1, 1, 1)), glm::vec3(1, 1, 1));
    // Each coordinate is clamped to the box separately: -3 becomes 0, 5 becomes 4, and 2 stays.
    EXPECT_EQ(box.ClosestPoint(glm::vec3(-3, 5, 2)), glm::vec3(0, 4, 2));
    // The offsets from that closest point are 3 and 1, so the squared distance is 9 + 1 = 10.
    EXPECT_FLOAT_EQ(box.SqrDistance(glm::vec3(-3, 5, 2)), 10.0f);
}

TEST(Bounds, IntersectRay) {
    const Bounds box(glm::vec3(0), glm::vec3(2)); // -1..1
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float distance;
    };
    // The distance is to the entry point, and 0 when the ray starts inside. The diagonal ray goes
    // from (-3, -3) to (-1, -1), 2 on each axis, hence 2 * sqrt(2). Running exactly along an edge
    // still counts as a hit.
    const Case cases[] = {
        {"head on", Ray({0, 0, -5}, {0, 0, 1}), true, 4.0f},
        {"diagonal", Ray({-3, -3, 0}, {1, 1, 0}), true, 2.0f * std::sqrt(2.0f)},
        {"from inside", Ray({0.5f, 0, 0}, {1, 0, 0}), true, 0.0f},
        {"box behind", Ray({0, 0, 5}, {0, 0, 1}), false, 0.0f},
        {"passes beside", Ray({0, 2, -5}, {0, 0, 1}), false, 0.0f},
        {"parallel to a slab, outside it", Ray({-5, 1.5f, 0}, {1, 0, 0}), false, 0.0f},
        {"grazes an edge", Ray({-5, 1, 1}, {1, 0, 0}), true, 4.0f},
    };
    for (const Case& c : cases) {
        float distance = -1.0f;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit) << c.name;
        // The distance is checked for hits alone; the table's 0 for a miss is just a filler.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f) << c.name;
        }
        EXPECT_EQ(box.IntersectRay(c.ray), c.hit) << c.name;
    }
}

TEST(Rect, EdgesContainmentAndOverlap) {
    const Rect rect(10, 20, 100, 50);
    EXPECT_EQ(rect.XMax(), 110.0f);
    EXPECT_EQ(rect.YMax(), 70.0f);
    EXPECT_EQ(rect.Center(), glm::vec2(60, 45));
    EXPECT_EQ(rect.Size(), glm::vec2(100, 50));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 110, 70), rect);

    struct Case {
        glm::vec2 point;
        bool inside;
    };
    // The near edges belong to the rectangle and the far ones do not: (10, 20) is inside, but x =
    // 110 and y = 70 are outside. Rectangles laid side by side therefore never share a point.
    const Case cases[] = {{{10, 20}, true},   {{60, 45}, true},  {{109.9f, 69.9f}, true},
                          {{110, 45}, false}, {{60, 70}, false}, {{9.9f, 45}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(rect.Contains(c.point), c.inside) << ::testing::PrintToString(c.point);
    }

    // The common area is x 100 to 110 and y 60 to 70.
    EXPECT_TRUE(rect.Overlaps(Rect(100, 60, 50, 50)));
    EXPECT_FALSE(rect.Overlaps(Rect(110, 20, 10, 10))); // sharing an edge is not overlapping
    // One rectangle wholly inside the other also overlaps, although no edges cross.
    EXPECT_TRUE(Rect(0, 0, 10, 10).Overlaps(Rect(2, 2, 2, 2)));

    Rect moved = rect;
    // Moves the corner and keeps the size: 0 - 100 / 2 = -50 and 0 - 50 / 2 = -25.
    moved.SetCenter(glm::vec2(0, 0));
    EXPECT_EQ(moved, Rect(-50, -25, 100, 50));
}

} // namespace
} // namespace engine
