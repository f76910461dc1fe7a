#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/AnalyticsParameters.h"

namespace {

// The text a value is sent as where an SDK takes texts only: a float reads as the float itself.
TEST(AnalyticsValueTest, TextFormKeepsEachKindsOwnShortestForm) {
    struct Case {
        engine::AnalyticsValue value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0.1f, "0.1"},
        {5.0f, "5"},
        {-2.75f, "-2.75"},
        {0.1, "0.1"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {42, "42"},
        {"text", "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToString(), c.text);
    }
    EXPECT_TRUE(engine::AnalyticsValue(0.1f).IsFloat());
    EXPECT_TRUE(engine::AnalyticsValue(0.1f).IsDouble());
    EXPECT_FALSE(engine::AnalyticsValue(0.1).IsFloat());
    EXPECT_EQ(engine::AnalyticsValue(0.5f), engine::AnalyticsValue(0.5));
}

} // namespace
