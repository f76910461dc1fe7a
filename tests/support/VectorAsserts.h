/*
 * Gives tests tolerant comparisons of GLM vectors and makes GoogleTest print the values readably
 * when one fails. The PrintTo overloads sit in namespace glm so that argument-dependent lookup
 * finds them, also for the PrintToString calls in VecNear. VecNear judges the difference as a
 * whole, ExpectNear one component at a time.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <ostream>

namespace glm {

// Readable failure messages for GLM values.
inline void PrintTo(const vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const quat& q, std::ostream* os) {
    *os << "(x " << q.x << ", y " << q.y << ", z " << q.z << ", w " << q.w << ")";
}

} // namespace glm

namespace engine::testing {

// Returns a result instead of failing by itself, so it belongs inside EXPECT_TRUE or ASSERT_TRUE.
// Being off by 0.08 on two axes is a distance of about 0.113 and fails a tolerance of 0.1, though
// each axis alone would pass.
inline ::testing::AssertionResult VecNear(const glm::vec3& actual, const glm::vec3& expected,
                                          float tolerance) {
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual) << ", expected "
                                         << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult VecNear(const glm::vec2& actual, const glm::vec2& expected,
                                          float tolerance) {
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual) << ", expected "
                                         << ::testing::PrintToString(expected);
}

// Each component within the tolerance, each one reported on its own.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace engine::testing
