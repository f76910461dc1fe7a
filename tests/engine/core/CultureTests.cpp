/*
 * Pins down the text the game shows for numbers, booleans and letter case, mostly through tables
 * of input and expected output. Numbers go through a format string and take their separators from
 * a culture, either passed in or the current one, which is shared state that the fixture resets
 * after each test. Formats that are not supported fall back to the shortest text that reads back
 * to the same value, and separate tests check that text for doubles and floats. The rest covers
 * case mapping beyond ASCII and the cultures the platform supplies.
 */
#include "engine/core/Culture.h"
#include "engine/core/PlatformCultures.h"
#include "engine/core/Random.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

class CultureTest : public ::testing::Test {
protected:
    // SetCurrent changes the culture for later tests too, so it is undone here even if an ASSERT
    // ended the test early.
    void TearDown() override { Culture::Reset(); }

    // Swaps the two separators of the default culture, so 1234.5 reads as 1.234,5 and any code
    // that writes a fixed dot or comma shows up.
    static CultureInfo CommaDecimals() {
        CultureInfo c;
        // Built from characters: GCC 12 warns -Wrestrict falsely on assigning these short literals.
        c.name = std::string("de-DE", 5);
        c.decimalSeparator = std::string(1, ',');
        c.groupSeparator = std::string(1, '.');
        return c;
    }
};

TEST_F(CultureTest, DefaultCultureReadsAsTheGameExpects) {
    const auto& c = Culture::Current();
    EXPECT_EQ(c.decimalSeparator, ".");
    EXPECT_EQ(c.groupSeparator, ",");
    EXPECT_EQ(c.monthNames[11], "December");
    EXPECT_EQ(Culture::Invariant().name, "");
    EXPECT_EQ(Culture::Invariant().decimalSeparator, ".");
}

TEST_F(CultureTest, NumberFormats) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding works on the decimal digits a reader sees, not on the binary value: 1.005 is stored
    // slightly below that, yet N2 gives 1.01. A negative number that rounds to zero loses its
    // sign, so -0.4 gives "0" while -0.5 gives "-1". In custom formats # drops a zero that 0 would
    // keep, and a comma after the last digit divides by a thousand: 1234567 with "#,##0," gives
    // 1,235.
    const Case cases[] = {
        // Grouped, rounded half away from zero.
        {999, "N0", "999"},
        {999.6, "N0", "1,000"},
        {-5000, "N0", "-5,000"},
        {1234567.5, "N0", "1,234,568"},
        {0.5, "N0", "1"},
        {-0.5, "N0", "-1"},
        {2.5, "N0", "3"},
        {0, "N0", "0"},
        {-0.4, "N0", "0"},
        {1e20, "N0", "100,000,000,000,000,000,000"},
        {1234.56, "N1", "1,234.6"},
        {1234.5, "N2", "1,234.50"},
        {0.005, "N2", "0.01"},
        {1.005, "N2", "1.01"},
        {1, "N", "1.00"},
        {-1234.5, "n1", "-1,234.5"},
        // Fixed point.
        {2.5, "F0", "3"},
        {2.25, "F1", "2.3"},
        {1234.5, "F2", "1234.50"},
        {-0.001, "F2", "0.00"},
        {0.123456789, "f5", "0.12346"},
        {3, "F", "3.00"},
        // Custom.
        {0, "#", ""},
        {0.4, "#", ""},
        {0.5, "#", "1"},
        {1234.5, "#", "1235"},
        {-7.5, "#", "-8"},
        {0, "0", "0"},
        {12.5, "0", "13"},
        {1, "0.0", "1.0"},
        {0.05, "0.0", "0.1"},
        {-0.04, "0.0", "0.0"},
        {999.5, "0.00", "999.50"},
        {12.345, "0.00", "12.35"},
        {179.76931348623157, "0.00", "179.77"},
        {0, "#.##", ""},
        {1.5, "#.##", "1.5"},
        {0.5, "#.##", ".5"},
        {2, "#.##", "2"},
        {3.14159, "#.##", "3.14"},
        {0, "#,##0", "0"},
        {999, "#,##0", "999"},
        {1234567.89, "#,##0", "1,234,568"},
        {-1234567.89, "#,##0.0", "-1,234,567.9"},
        {7, "000", "007"},
        {1234567, "#,##0,", "1,235"},
        {2, "0.0x", "2.0x"},
        {1234, "'$'#,##0", "$1,234"},
        {-5, "\\#0", "-#5"},
        {3, "Level 0", "Level 3"},
        // Anything else: shortest round-trip text.
        {0.1, "G", "0.1"},
        {12.5, "E2", "12.5"},
        {1.5, "", "1.5"},
        {0.5, "0%", "0.5"},
        {1.5, "0;(0)", "1.5"},
        {1234, "0.0E+0", "1234"},
        {2.5, "N100", "2.5"},
        {1e20, "R", "1E+20"},
        {std::nan(""), "N0", "NaN"},
        {inf, "#", "Infinity"},
        {-inf, "0.00", "-Infinity"},
    };
    for (const auto& c : cases) {
        // Names the format and the value in a failure, since many rows share the same expected
        // text.
        SCOPED_TRACE(std::string(c.format) + " of " + Format::Double(c.value));
        EXPECT_EQ(Format::Number(c.value, c.format), c.expected);
    }
}

TEST_F(CultureTest, NumberOfFloatsAndIntegersUsesTheirOwnDigits) {
    // 1.005f widened to double is 1.00499999523..., but reads as 1.005.
    EXPECT_EQ(Format::Number(1.005f, "0.00"), "1.01");
    EXPECT_EQ(Format::Number(12345.0f / 1000.0f, "0.00"), "12.35");
    EXPECT_EQ(Format::Number(0.1f, "G"), "0.1");

    EXPECT_EQ(Format::Number(1234567, "N0"), "1,234,567");
    EXPECT_EQ(Format::Number(0, "#"), "");
    EXPECT_EQ(Format::Number(-42, "0.0"), "-42.0");
    // The lowest 64-bit value has no positive counterpart in its own type, so its digits cannot be
    // had by simply negating it.
    EXPECT_EQ(Format::Number(std::numeric_limits<std::int64_t>::min(), "N0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(Format::Number(std::numeric_limits<std::uint64_t>::max(), "#,##0"),
              "18,446,744,073,709,551,615");
    // This is 2^53 + 1, which a double cannot hold; a detour through double would end in 992.
    EXPECT_EQ(Format::Number(9007199254740993LL, "#"), "9007199254740993"); // past double precision
    EXPECT_EQ(Format::Number(77, "X"), "77");
}

TEST_F(CultureTest, NumbersFollowTheCurrentCulture) {
    const auto de = CommaDecimals();
    EXPECT_EQ(Format::Number(1234.5, "N1", de), "1.234,5");
    EXPECT_EQ(Format::Number(123.456, "0.00", de), "123,46");
    EXPECT_EQ(Format::Double(0.5, de), "0,5");

    // From here the formats without a culture argument follow the one just set, until Reset brings
    // the dot back.
    Culture::SetCurrent(de);
    EXPECT_EQ(Format::Number(1234567.0, "N0"), "1.234.567");
    EXPECT_EQ(Format::Float(2.5f), "2,5");
    Culture::Reset();
    EXPECT_EQ(Format::Float(2.5f), "2.5");
}

TEST_F(CultureTest, ShortestRoundTripText) {
    struct DoubleCase {
        double value;
        const char* expected;
    };
    // Plain digits are used from 0.0001 up to, but not including, 1e15; outside that range the
    // text has an exponent with a sign and at least two digits, as in 1E-05. Unlike
    // Format::Number, this keeps the sign of negative zero.
    const DoubleCase doubles[] = {
        {0.1, "0.1"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0 / 3.0, "0.3333333333333333"},
        {100000000000000.0, "100000000000000"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {5e-324, "5E-324"},
        {DBL_MAX, "1.7976931348623157E+308"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : doubles)
        EXPECT_EQ(Format::Double(c.value), c.expected);

    struct FloatCase {
        float value;
        const char* expected;
    };
    // Floats need their own shortest digits: widened to double first, 0.1f would print as
    // 0.10000000149011612.
    const FloatCase floats[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {FLT_MAX, "3.4028235E+38"},
        {1e-7f, "1E-07"},
        {-1.5f, "-1.5"},
    };
    for (const auto& c : floats)
        EXPECT_EQ(Format::Float(c.value), c.expected);
}

TEST_F(CultureTest, ShortestTextReadsBackToTheSameValue) {
    // A fixed seed makes every run test the same values, so a failure can be repeated.
    Random::InitState(11);
    for (int i = 0; i < 5000; ++i) {
        // Random bits, not random numbers in a range, reach all magnitudes, including the very
        // small subnormal values. Patterns that turn out to be infinity or NaN are skipped below,
        // as NaN does not equal even itself.
        std::uint64_t bits = (static_cast<std::uint64_t>(Random::NextUInt()) << 32) | Random::NextUInt();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        std::uint32_t fbits = Random::NextUInt();
        float f;
        std::memcpy(&f, &fbits, sizeof f);
        if (std::isfinite(d)) {
            auto text = Format::Double(d);
            // strtod expects a dot in the default C locale, so this relies on the default culture
            // being current.
            ASSERT_EQ(std::strtod(text.c_str(), nullptr), d) << text;
        }
        if (std::isfinite(f)) {
            auto text = Format::Float(f);
            ASSERT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
        }
    }
}

TEST_F(CultureTest, BoolAndIntTexts) {
    EXPECT_EQ(Format::Bool(true), "True");
    EXPECT_EQ(Format::Bool(false), "False");
    EXPECT_EQ(Format::Int(-42), "-42");
    EXPECT_EQ(Format::Int(1234567), "1234567");
    EXPECT_EQ(Format::Int(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Format::Int(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST_F(CultureTest, InvariantCaseMappingFollowsUnicode) {
    struct Case {
        std::string text;
        std::string upper;
        std::string lower;
    };
    // Mapping can change the length: ß becomes SS in upper case, so the result cannot be written
    // over the input byte by byte. Lowering leaves ß alone.
    const std::vector<Case> cases = {
        {"abc XYZ 09_", "ABC XYZ 09_", "abc xyz 09_"},
        {"straße é", "STRASSE É", "straße é"},
        {"ÀÉÎ Q", "ÀÉÎ Q", "àéî q"},
        {"Ωμέγα", "ΩΜΈΓΑ", "ωμέγα"},
        {"", "", ""},
        // Bytes that are not UTF-8 stay as they are around the letters that change.
        {"a\xff\xc3z", "A\xff\xc3Z", "a\xff\xc3z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Culture::ToUpperInvariant(c.text), c.upper) << c.text;
        EXPECT_EQ(Culture::ToLowerInvariant(c.text), c.lower) << c.text;
    }
}

TEST_F(CultureTest, InvariantTitleCase) {
    struct Case {
        std::string text;
        std::string title;
    };
    // A word wholly in capitals is kept as an acronym would be, so QUICK stays while fOX becomes
    // Fox. A letter after a digit starts a word, giving 1St; a hyphen separates words but an
    // apostrophe does not. The single character ǆ has a title form, ǅ, that differs from its upper
    // case.
    const std::vector<Case> cases = {
        {"the QUICK brown fOX", "The QUICK Brown Fox"},
        {"élan vital", "Élan Vital"},
        {"ÉCOLE normale", "ÉCOLE Normale"},
        {"1st place", "1St Place"},
        {"2024", "2024"},
        {"o'neil-smith", "O'neil-Smith"},
        {"ǆungla", "ǅungla"},
        {"  spaced\tout ", "  Spaced\tOut "},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Culture::ToTitleCaseInvariant(c.text), c.title) << c.text;
}

TEST_F(CultureTest, PlatformCulturesNameARegionWithItsCurrency) {
    const std::vector<SpecificCulture>& cultures = PlatformCultures::Specific();
    ASSERT_GT(cultures.size(), 100u);
    // Points into the list, which is held by reference and not changed here. The ASSERT after the
    // loop stops the test before a null pointer is used if en-US is absent.
    const SpecificCulture* us = nullptr;
    for (const SpecificCulture& c : cultures) {
        EXPECT_FALSE(c.region.name.empty()) << c.name;
        EXPECT_EQ(c.region.isoCurrencySymbol.size(), 3u) << c.name;
        EXPECT_NE(c.name.find('-'), std::string::npos) << c.name;
        if (c.name == "en-US") us = &c;
    }
    ASSERT_NE(us, nullptr);
    EXPECT_EQ(us->region.name, "US");
    EXPECT_EQ(us->region.isoCurrencySymbol, "USD");
    EXPECT_EQ(us->region.currencySymbol, "$");
}

} // namespace
} // namespace engine
