/*
 * Checks two vectors component by component within an absolute tolerance.
 */
#pragma once

#include <glm/glm.hpp>
#include <gtest/gtest.h>

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    /* Non-fatal checks, so one failure still reports the other axes. */
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
