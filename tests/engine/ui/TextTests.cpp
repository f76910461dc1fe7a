/*
 * Checks text measuring, line breaking, font fallback, UTF-8 decoding and link lookup against real
 * font metrics. Expected widths are worked out by hand as the sum of the glyph advances in design
 * units, divided by 2048 and multiplied by the font size. The tests build Text objects through
 * MakeText under one overlay canvas, change one property and ask for sizes or lines. Tests on
 * missing fonts point the current FontLibrary at files that do not exist before they measure
 * anything.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

using namespace engine;
using namespace engine::uitest;

namespace {

// Advances of DejaVu Sans and WenQuanYi Micro Hei in design units (2048 per em), read from the fonts.
constexpr float em = 2048.0f;
// The advances of H, e, l, l and o add up to 5191, so at size 40 the word is 5191 / 2048 * 40 =
// 101.4 units wide.
constexpr float hello = 1540 + 1260 + 569 + 569 + 1253; // "Hello" in DejaVu Sans
constexpr float space = 651;
constexpr float question = 1087;
// A line is 1.164 em high, which is 23.28 units at size 20.
constexpr float dejaVuLineHeight = 2384 / em;
constexpr float helloMicroHei = 1436 + 1096 + 530 + 530 + 1182;

class TextTest : public ::testing::Test {
protected:
    // Each call adds a new object to the canvas, so a test can hold several Texts at once. The
    // default width of 1000 is wide enough that the texts here wrap only where a test passes a
    // smaller one.
    Text& MakeText(const std::string& value, int size, float width = 1000.0f) {
        RectTransform& rect = MakeRect(canvas.GetTransform(), "Text", 0, 0, width, 100);
        Text& text = rect.GetGameObject().AddComponent<Text>();
        text.SetFontSize(size);
        text.SetText(value);
        return text;
    }

    // Declared before canvas because members are built in that order, and the engine has to exist
    // when MakeCanvas creates its objects.
    Engine engine;
    Canvas& canvas = MakeCanvas();
};

} // namespace

TEST_F(TextTest, PreferredWidthComesFromTheFontsAdvancesAndGrowsWithTextAndSpacing) {
    struct Case {
        const char* text;
        int size;
        float spacing;
        float width;
    };
    // Spacing belongs to the gaps between characters, not to the characters: "Hello" has 4 gaps,
    // while "H" has none and keeps its plain width even with a spacing of 50.
    const Case cases[] = {
        {"Hello", 40, 0, hello / em * 40},
        {"Hello", 20, 0, hello / em * 20},
        {"Hello Hello", 20, 0, (2 * hello + space) / em * 20},
        // 10 hundredths of an em between each of the 4 neighbouring pairs.
        {"Hello", 40, 10, hello / em * 40 + 4 * 0.1f * 40},
        {"Hello", 40, -5, hello / em * 40 - 4 * 0.05f * 40},
        {"H", 40, 50, 1540 / em * 40},
        {"", 40, 10, 0},
        // The widest line counts.
        {"Hello\nHello Hello", 20, 0, (2 * hello + space) / em * 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Text& text = MakeText(c.text, c.size);
        text.SetCharacterSpacing(c.spacing);
        EXPECT_NEAR(text.PreferredWidth(), c.width, 1e-3f);
    }
}

TEST_F(TextTest, ChineseTextIsMeasuredWithTheFallbackFont) {
    // Stops here when the fallback font is not installed, because the widths below are its real
    // advances.
    ASSERT_TRUE(FontLibrary::Current().Fallback().IsAvailable()) << FontLibrary::fallbackFontPath;
    Text& text = MakeText("她怎么死的?", 50);
    // Five CJK characters of one em each from the fallback font; the question mark from the default font.
    EXPECT_NEAR(text.PreferredWidth(), 5 * 50 + question / em * 50, 1e-3f);
    EXPECT_FALSE(FontLibrary::Current().Default().HasGlyph(U'她'));
    EXPECT_TRUE(FontLibrary::Current().Fallback().HasGlyph(U'她'));
}

TEST_F(TextTest, PreferredHeightCountsLinesAndWrapsToTheRectWidth) {
    Text& lines = MakeText("a\nb\n", 20);
    // The newline at the end opens a third, empty line, and that line counts.
    EXPECT_NEAR(lines.PreferredHeight(), 3 * dejaVuLineHeight * 20, 1e-3f);
    lines.SetLineSpacing(2.0f);
    // Line spacing scales the lines after the first one: 1 + 2 * 2 = 5 line heights, or 116.4
    // units.
    EXPECT_NEAR(lines.PreferredHeight(), (1 + 2 * 2) * dejaVuLineHeight * 20, 1e-3f);

    // "Hello Hello" (107.7) fits in 120 units, a third "Hello" does not.
    Text& wrapped = MakeText("Hello Hello Hello", 20, 120);
    // The space at the break stays in the first line's string, yet the rendered width below leaves
    // it out and counts just the space between the two words.
    EXPECT_EQ(wrapped.Lines(), (std::vector<std::string>{"Hello Hello ", "Hello"}));
    EXPECT_NEAR(wrapped.PreferredHeight(), 2 * dejaVuLineHeight * 20, 1e-3f);
    EXPECT_NEAR(wrapped.RenderedSize().x, (2 * hello + space) / em * 20, 1e-3f);
    // The preferred width ignores wrapping: three words and two spaces on one line, 164.8 units.
    EXPECT_NEAR(wrapped.PreferredWidth(), (3 * hello + 2 * space) / em * 20, 1e-3f);

    wrapped.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(wrapped.LineCount(), 1);

    // A word wider than the line breaks between characters; CJK text breaks anywhere.
    Text& longWord = MakeText("HelloHello", 20, 60);
    // At size 20 "Hello" takes 50.7 units, and a following "H" would bring the line to 65.7, past
    // the 60 allowed.
    EXPECT_EQ(longWord.Lines(), (std::vector<std::string>{"Hello", "Hello"}));
    Text& chinese = MakeText("她怎么死的", 50, 120);
    // Two characters take 100 of the 120 units; a third would need 150.
    EXPECT_EQ(chinese.Lines(), (std::vector<std::string>{"她怎", "么死", "的"}));
}

TEST_F(TextTest, MissingFontFilesFallBackToApproximateMetricsWithOneWarningEach) {
    LogCapture log;
    FontLibrary& fonts = FontLibrary::Current();
    fonts.SetDefaultFontPath("/nonexistent/Default.ttf");
    fonts.SetFallbackFontPath("/nonexistent/Fallback.ttc");
    Text& text = MakeText("Hello 中", 10);
    // Without a font file a letter counts 0.55 em, a space 0.3 em and a CJK character 1 em, which
    // gives 4.05 em or 40.5 units at size 10.
    EXPECT_NEAR(text.PreferredWidth(), (5 * 0.55f + 0.3f + 1.0f) * 10, 1e-4f);
    EXPECT_NEAR(text.PreferredHeight(), 1.2f * 10, 1e-4f);
    // Measures a second text so that a warning given per measurement, and not per font file, would
    // show up in the counts.
    text.SetText("Hello again");
    text.PreferredWidth();
    EXPECT_EQ(log.Count("/nonexistent/Default.ttf"), 1);
    EXPECT_EQ(log.Count("/nonexistent/Fallback.ttc"), 1);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
}

TEST_F(TextTest, AMissingDefaultFontIsReplacedByTheFallbackFont) {
    LogCapture log;
    FontLibrary::Current().SetDefaultFontPath("/nonexistent/Default.ttf");
    Text& text = MakeText("Hello", 40);
    // The advances tell the fonts apart: 93.2 units with the fallback font, where DejaVu Sans
    // would give 101.4.
    EXPECT_NEAR(text.PreferredWidth(), helloMicroHei / em * 40, 1e-3f);
}

TEST_F(TextTest, Utf8DecodesValidTextAndReplacesBrokenSequences) {
    struct Case {
        std::string bytes;
        std::u32string codePoints;
    };
    const Case cases[] = {
        {"abc", U"abc"},
        {"她?", U"她?"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\x80z", U"a\uFFFDz"},       // stray continuation byte
        {"\xE4\xB8", U"\uFFFD"},       // cut short
        {"\xC0\xAF", U"\uFFFD"},       // overlong
        {"\xED\xA0\x80x", U"\uFFFDx"}, // surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.codePoints) << c.bytes;
        // A replaced sequence has lost its bytes, so the way back through Encode is checked just
        // for input that decoded without U+FFFD.
        if (c.codePoints.find(U'\uFFFD') == std::u32string::npos) {
            EXPECT_EQ(Utf8::Encode(c.codePoints), c.bytes);
        }
    }
}

TEST(TextLinkTest, ParseGivesEachIdAndTheCodePointsOfItsText) {
    const auto links = TextLink::Parse(Utf8::Decode("é <link=\"a\">AB</link> <link='b'>C</link><link=c>D"));
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].id, "a");
    // Positions are code points of the whole text, tags included: "é", a space and the ten
    // characters of the opening tag put "A" at 12. The end is one past the last character, hence
    // 14.
    EXPECT_EQ(links[0].start, 12u); // "é" is one code point
    EXPECT_EQ(links[0].end, 14u);
    EXPECT_EQ(links[1].id, "b");
    EXPECT_EQ(links[1].end - links[1].start, 1u);
    EXPECT_EQ(links[2].id, "c"); // no closing tag: runs to the end
    EXPECT_TRUE(TextLink::Parse(U"no links <b>here</b>").empty());
}

TEST_F(TextTest, TheLinkUnderAPointIsTheOneWhoseCharactersItTouches) {
    const std::string prefix = "ab <link=\"first\">";
    Text& text = MakeText(prefix + "CD</link>\n<link=\"second\">down</link>", 16);
    ASSERT_EQ(text.LineCount(), 2);
    // Tags take up room like any other characters here, so measuring the text up to a point gives
    // that point's x on the line.
    const float start = MakeText(prefix, 16).PreferredWidth();
    const float end = MakeText(prefix + "CD", 16).PreferredWidth();
    // Lines hang from the top of the 100-unit-high rectangle. At size 16 a line is 18.6 units
    // high, so the middles of the two lines lie at about 90.7 and 72.1.
    const float firstLine = 100 - text.LineHeight() / 2;
    const float secondLine = 100 - text.LineHeight() * 1.5f;
    struct Case {
        glm::vec2 point;
        int link;
    };
    const std::vector<Case> cases = {
        {{(start + end) / 2, firstLine}, 0},
        {{start - 1, firstLine}, -1},   // the tag's ">"
        {{end + 1, firstLine}, -1},     // the closing tag
        {{2, firstLine}, -1},           // "ab"
        {{20, secondLine}, -1},         // the second link's opening tag
        {{(start + end) / 2, 5}, -1},   // below both lines, still on the rectangle
        {{(start + end) / 2, 150}, -1}, // off the rectangle
    };
    for (const Case& c : cases)
        EXPECT_EQ(text.FindIntersectingLink(c.point, nullptr), c.link) << c.point.x << "," << c.point.y;

    const float tag = MakeText("<link=\"second\">", 16).PreferredWidth();
    const float down = MakeText("<link=\"second\">down", 16).PreferredWidth();
    EXPECT_EQ(text.FindIntersectingLink({(tag + down) / 2, secondLine}, nullptr), 1);
    EXPECT_EQ(text.Links()[1].id, "second");
}
