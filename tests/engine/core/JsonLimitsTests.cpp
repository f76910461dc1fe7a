/*
 * Checks how JsonLimits bounds nesting depth and how it narrows doubles to floats. Small helpers
 * build documents of an exact depth as text, as a JSON value or as MessagePack bytes, and the
 * first three tests hand them to the matching check at the bound and one level past it. An empty
 * result means the document passes, a filled one that it is refused. Many inputs are malformed on
 * purpose, because the checks judge depth alone.
 */
#include "engine/core/JsonLimits.h"

#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
namespace {

const int kMax = JsonLimits::MaxDepth;

// The depth covers only the brackets written here; levels that `inner` opens come on top, and it
// may leave them unclosed.
std::string Nested(int depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

std::string Packed(const nlohmann::json& value) {
    auto bytes = nlohmann::json::to_msgpack(value);
    return std::string(bytes.begin(), bytes.end());
}

// The empty array at the core is already level one, so the loop wraps it depth - 1 times: a depth
// of 3 gives [[[]]]. A depth below 1 still gives one level.
nlohmann::json NestedValue(int depth) {
    nlohmann::json value = nlohmann::json::array();
    for (int i = 1; i < depth; ++i)
        value = nlohmann::json::array({std::move(value)});
    return value;
}

TEST(JsonLimitsTest, TextUpToTheBoundPassesAndOneLevelMoreIsRefused) {
    struct Case {
        const char* name;
        std::string text;
        bool refused;
    };
    // The mixed case opens kMax / 2 arrays and kMax / 2 + 1 objects, which is one past the bound
    // as long as kMax is even. The two arrays side by side would reach 2 * kMax if closing a level
    // did not lower the count.
    const std::vector<Case> cases = {
        {"the bound", Nested(kMax), false},
        {"one more", Nested(kMax + 1), true},
        {"objects count as levels", std::string(kMax, '{') + std::string(kMax, '}'), false},
        {"objects inside arrays", Nested(kMax / 2, std::string(kMax / 2 + 1, '{')), true},
        {"brackets in strings do not count", "[\"" + std::string(10000, '[') + "\"]", false},
        {"an escaped quote does not end the string", "[\"\\\"" + std::string(10000, '{') + "\"]", false},
        {"a closed level frees its place", Nested(kMax) + "," + Nested(kMax), false},
        {"the crash case: 65 000 levels", Nested(65000), true},
        {"no JSON at all", "not json", false},
        {"stray closing brackets", "]]]]" + Nested(kMax), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refused = JsonLimits::CheckText(c.text);
        EXPECT_EQ(refused.has_value(), c.refused);
        if (refused) {
            EXPECT_EQ(*refused, "nested deeper than " + std::to_string(kMax) + " levels");
        }
    }
}

TEST(JsonLimitsTest, MessagePackUpToTheBoundPassesAndOneLevelMoreIsRefused) {
    // Strings and binary blobs whose bytes look like array heads are skipped whole.
    const nlohmann::json blob = nlohmann::json::binary(std::vector<std::uint8_t>(300, 0x91));
    struct Case {
        const char* name;
        std::string bytes;
        bool refused;
    };
    // The map around an array takes one level itself, hence kMax - 1 inside it for a pass. The ten
    // cut-short bytes read as three complete three-byte heads and a lone fourth one, so they stay
    // shallow. The huge count announces 4294967295 elements but opens a single level.
    const std::vector<Case> cases = {
        {"the bound", Packed(NestedValue(kMax)), false},
        {"one more", Packed(NestedValue(kMax + 1)), true},
        {"maps count as levels", Packed(nlohmann::json{{"a", NestedValue(kMax - 1)}}), false},
        {"a map one too deep", Packed(nlohmann::json{{"a", NestedValue(kMax)}}), true},
        {"array heads inside a string", Packed(nlohmann::json::array({std::string(300, '\x91')})), false},
        {"array heads inside a blob", Packed(nlohmann::json::array({blob})), false},
        {"siblings do not add up",
         Packed(nlohmann::json::array({NestedValue(kMax - 1), NestedValue(kMax - 1), 1.5, "x"})), false},
        {"the crash case: 90 000 one-element arrays", std::string(90000, '\x91') + '\xc0', true},
        {"cut short", std::string(10, '\xdc'), false},
        {"a head that is never used", "\xc1", false},
        {"a huge count with nothing behind it", "\xdd\xff\xff\xff\xff", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonLimits::CheckMessagePack(c.bytes).has_value(), c.refused);
    }
}

TEST(JsonLimitsTest, ParsedValuesAreMeasuredTheSameWay) {
    EXPECT_FALSE(JsonLimits::CheckValue(NestedValue(kMax)));
    EXPECT_TRUE(JsonLimits::CheckValue(NestedValue(kMax + 1)));
    // The object is level one, so the kMax arrays below it reach kMax + 1; the shallow sibling
    // must not hide that.
    EXPECT_TRUE(JsonLimits::CheckValue(nlohmann::json{{"k", 1}, {"deep", NestedValue(kMax)}}));
    EXPECT_FALSE(JsonLimits::CheckValue(nlohmann::json("text")));
    // The three checks agree on the same document.
    for (int depth : {kMax, kMax + 1}) {
        const nlohmann::json value = NestedValue(depth);
        EXPECT_EQ(JsonLimits::CheckText(value.dump()).has_value(), depth > kMax);
        EXPECT_EQ(JsonLimits::CheckMessagePack(Packed(value)).has_value(), depth > kMax);
    }
}

TEST(JsonLimitsTest, NumbersReadIntoAFloatOnlyWhenTheyRoundToAFiniteOne) {
    const float largest = std::numeric_limits<float>::max();
    struct Case {
        double value;
        bool fits;
        float expected;
    };
    // The largest float is about 3.40282347e38, and doubles below roughly 3.40282357e38 still
    // round to it. So 3.4028235e38 fits although it is slightly larger, while 3.4028236e38 would
    // round to infinity and is refused. At the small end 1e-45 rounds to the smallest subnormal,
    // not to zero.
    const std::vector<Case> cases = {
        {0.1, true, 0.1f},
        {-2.5, true, -2.5f},
        {1e-45, true, 1e-45f},
        {largest, true, largest},
        {3.4028235e38, true, largest}, // the largest float's shortest text
        {-3.4028235e38, true, -largest},
        {3.4028236e38, false, 0},
        {1e39, false, 0},
        {-1e300, false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
        {std::numeric_limits<double>::quiet_NaN(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        float out = 0;
        EXPECT_EQ(JsonLimits::ToFloat(c.value, out), c.fits);
        // The output is compared only on success; what a refused call leaves in it is not part of
        // this test.
        if (c.fits) {
            EXPECT_EQ(out, c.expected);
        }
    }
}

} // namespace
} // namespace engine
