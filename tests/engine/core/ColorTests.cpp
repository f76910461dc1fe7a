/*
 * Checks a float colour and its byte form against tables of known values: HTML text in and out,
 * rounding between floats and bytes, HSV in both directions, and arithmetic. Parsing reports
 * success through its return value and writes the colour to an output argument, which has to keep
 * its old value on failure. Several tests convert there and back, so an error in either direction
 * shows.
 */
#include "engine/core/Color.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace engine {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Color's own namespace
// and not move into the unnamed one below. Without it a failed comparison would print raw bytes.
void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace {

TEST(Color, ParsesHtmlColourTexts) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // Three or four digits are short forms in which each digit is doubled: in #F80 the 8 becomes
    // 0x88, which is 136. Without alpha digits the colour is opaque, 255.
    const Case cases[] = {
        {"#FF8000", {255, 128, 0, 255}},
        {"#ff8000", {255, 128, 0, 255}},
        {"#12345678", {0x12, 0x34, 0x56, 0x78}},
        {"#aBcDeF", {0xAB, 0xCD, 0xEF, 255}},
        {"#F80", {255, 136, 0, 255}},
        {"#F808", {255, 136, 0, 136}},
        {"#000000", {0, 0, 0, 255}},
        {"#FFFFFF00", {255, 255, 255, 0}},
    };
    for (const Case& c : cases) {
        Color color = Color::Magenta;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, color)) << c.text;
        EXPECT_EQ(Color32(color), c.expected) << c.text;
    }
    Color exact;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#FF000080", exact));
    EXPECT_EQ(exact, Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
}

TEST(Color, RejectsMalformedHtmlColourTexts) {
    // Only 3, 4, 6 or 8 hex digits after the hash are accepted. Entries such as "#-12345" and "#FF
    // 800" have six characters there, so a length check alone would let them through.
    const char* const cases[] = {
        "",        "#",        "FF8000",   "#FF800", "#FF",     "#FF80000", "#FF8000001", "#GG8000",
        "#FF 800", " #FF8000", "#FF8000 ", "red",    "#-12345", "0xFF8000", "##FF800",    "#ＦＦ8000",
    };
    for (const char* text : cases) {
        Color color = Color::Cyan;
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color)) << '"' << text << '"';
        EXPECT_EQ(color, Color::Cyan) << "failed parse changed the colour for \"" << text << '"';
    }
}

TEST(Color, WritesUpperCaseHtmlWithoutHash) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1.0f, 0.5f, 0.0f)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0.0f, 0.2f, 1.0f, 0.0f)), "0033FF00");
    // Channels are clamped before they become bytes: 2 gives FF and -1 gives 00. 0.6705883 * 255
    // is about 171, which is AB.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2.0f, -1.0f, 0.6705883f, 1.0f)), "FF00ABFF");
    for (const char* text : {"#1A2B3C4D", "#00FF7F80"}) {
        Color color;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(text, color));
        EXPECT_EQ(std::string("#").append(ColorUtility::ToHtmlStringRGBA(color)), text); // GCC 12 -Wrestrict
    }
}

TEST(Color, Color32ConversionRoundsAndRoundTrips) {
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<uint8_t>(value);
        // Green runs opposite to red and blue, so a swap of green with either of them shows up.
        const Color32 original(byte, static_cast<uint8_t>(255 - value), byte, 255);
        const Color color = original;
        ASSERT_EQ(Color32(color), original) << value;
        ASSERT_FLOAT_EQ(color.r, value / 255.0f);
    }
    struct Case {
        float channel;
        uint8_t expected;
    };
    // Rounding is to the nearest byte, not down: 0.5 * 255 = 127.5 gives 128, 0.499 * 255 = 127.2
    // gives 127, and 0.002 * 255 = 0.51 gives 1.
    const Case cases[] = {{0.0f, 0},   {1.0f, 255}, {0.5f, 128}, {0.499f, 127},
                          {0.002f, 1}, {-0.3f, 0},  {1.7f, 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(Color32(Color(c.channel, 0, 0, 1)).r, c.expected) << c.channel;
    }
}

TEST(Color, HsvConversions) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn, so green at 120 degrees is 1/3. Greys have no hue of their
    // own and report 0.
    const Case cases[] = {
        {Color::Red, 0.0f, 1.0f, 1.0f},
        {Color::Green, 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::Blue, 2.0f / 3.0f, 1.0f, 1.0f},
        {Color::Yellow, 1.0f / 6.0f, 1.0f, 1.0f},
        {Color::Magenta, 5.0f / 6.0f, 1.0f, 1.0f},
        {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
        {Color::Gray, 0.0f, 0.0f, 0.5f},
        {Color::Black, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << ::testing::PrintToString(c.rgb);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        EXPECT_TRUE(Color::Approximately(Color::HSVToRGB(h, s, v), c.rgb.WithAlpha(1.0f), 1e-5f))
            << ::testing::PrintToString(c.rgb);
    }
    // Hue stays below a full turn even for a red with a trace of blue.
    float h, s, v;
    // The raw hue is about -1.7e-8 of a turn. Adding 1 to bring it into range rounds to exactly
    // 1.0f in float, so the conversion has to handle that case to stay below 1.
    Color::RGBToHSV(Color(1.0f, 0.0f, 1e-7f), h, s, v);
    EXPECT_LT(h, 1.0f);
    EXPECT_TRUE(Color::Approximately(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::Red));
    EXPECT_TRUE(Color::Approximately(Color::HSVToRGB(0.5f, 1.0f, 2.0f), Color::Cyan)); // clamped without hdr
    EXPECT_TRUE(Color::Approximately(Color::HSVToRGB(0.5f, 1.0f, 2.0f, true), Color(0, 2, 2)));
}

TEST(Color, ArithmeticLerpAndGrayscale) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f, 0.4f) + Color(0.1f, 0.1f, 0.1f, 0.1f), Color(0.2f, 0.3f, 0.4f, 0.5f));
    EXPECT_EQ(Color::White * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(2.0f * Color(0.25f, 0, 0, 0.5f), Color(0.5f, 0, 0, 1.0f));
    EXPECT_EQ(Color::Red * Color::Yellow, Color::Red);
    // Lerp limits the factor 2 to 1 and stops at white, while LerpUnclamped below goes past its
    // end: grey's 0.5 doubled gives 1.
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 2.0f), Color::White);
    EXPECT_EQ(Color::Lerp(Color::Clear, Color::White, 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::LerpUnclamped(Color::Black, Color::Gray, 2.0f), Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(Color::White.Grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color::Green.Grayscale(), 0.587f);
    EXPECT_EQ(Color(), Color::Clear);
    EXPECT_EQ(Color::Gray, Color::Grey);
    EXPECT_TRUE(Color::Approximately(Color(0.5f, 0.5f, 0.5f), Color(0.50005f, 0.5f, 0.49995f)));
    EXPECT_FALSE(Color::Approximately(Color(0.5f, 0.5f, 0.5f), Color(0.5f, 0.5f, 0.5f, 0.9f)));
}

} // namespace
} // namespace engine
