#pragma once

#include "support/VectorAsserts.h"

// Camera math goes through projections: compare to a thousandth.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    engine::testing::ExpectNear(actual, expected, tolerance);
}
