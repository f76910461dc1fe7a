/*
 * Breaks text into lines and measures them. Layout hands the text to a line breaker, which first
 * sums the character advances so that the width of any range is a subtraction. It then takes the
 * paragraphs between line breaks one by one, either emitting each whole or wrapping it token by
 * token. The height and width helpers work from the resulting lines, using the same font fallback
 * to the library's default.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

namespace {

// Rounding in the sums must not push a text that exactly fits onto a new line.
constexpr float fitTolerance = 1e-3f;

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Serves a single Layout call: it keeps references to the settings and the output list, and a view
// of the text, so these must outlive it.
class LineBreaker {
public:
    LineBreaker(std::u32string_view text, const TextGenerationSettings& s, std::vector<TextLine>& out)
        : text(text), settings(s), lines(out), prefix(text.size() + 1, 0.0f) {
        FontLibrary& fonts = FontLibrary::Current();
        const Font& font = s.font ? *s.font : fonts.Default();
        for (size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            float advance = (c < 0x20) ? 0.0f : fonts.AdvanceEm(font, c) * s.fontSize;
            // prefix[i] is the total advance of the characters before i, without spacing, which is
            // why it has one entry more than the text.
            prefix[i + 1] = prefix[i] + advance;
        }
        gap = s.characterSpacingEm * s.fontSize;
    }

    float Width(size_t a, size_t b) const {
        if (b <= a) return 0.0f;
        // Spacing falls only between characters: three of advance 10 with a gap of 2 measure 30 +
        // 2 * 2 = 34.
        return prefix[b] - prefix[a] + gap * static_cast<float>(b - a - 1);
    }

    void Run() {
        size_t start = 0;
        for (;;) {
            size_t end = text.find(U'\n', start);
            if (end == std::u32string_view::npos) end = text.size();
            if (settings.wrap && settings.wrapWidth > 0.0f)
                Wrap(start, end);
            else
                Emit(start, end, end);
            // A line break found at the very end leaves end one short of the size, so the loop
            // runs once more and emits the empty last line.
            if (end == text.size()) break;
            start = end + 1;
        }
    }

private:
    void Emit(size_t a, size_t contentEnd, size_t end) { lines.push_back({a, end, Width(a, contentEnd)}); }

    // One wide character, or a run up to the next space or wide character. Callers pass a
    // non-space i below b, so the result is always past i.
    size_t TokenEnd(size_t i, size_t b) const {
        if (FontLibrary::IsWide(text[i])) return i + 1;
        size_t j = i;
        while (j < b && !IsSpace(text[j]) && !FontLibrary::IsWide(text[j]))
            ++j;
        return j;
    }

    bool Fits(size_t a, size_t b) const { return Width(a, b) <= settings.wrapWidth + fitTolerance; }

    // Greedy wrapping: tokens join the line while they fit. With advances of 10, no gap and width
    // 50, "ab cdef" would need 70, so it gives [0, 3) with width 20, its space not counted, and
    // [3, 7) with width 40.
    void Wrap(size_t a, size_t b) {
        size_t before = lines.size();
        size_t lineStart = a; // leading spaces stay on a paragraph's first line only
        size_t contentEnd = a;
        bool empty = true;
        size_t i = a;
        while (i < b) {
            if (IsSpace(text[i])) {
                ++i;
                continue;
            }
            size_t j = TokenEnd(i, b);
            if (Fits(lineStart, j)) {
                contentEnd = j;
                empty = false;
                i = j;
                continue;
            }
            if (!empty) {
                // The token starts the next line; the spaces before it end this one.
                Emit(lineStart, contentEnd, i);
                // i stays on the token, which is tried again on the empty line; if it is still too
                // wide, it reaches the splitting below.
                lineStart = contentEnd = i;
                empty = true;
                continue;
            }
            // Alone and still too wide: as many characters as fit, at least one.
            size_t k = i;
            while (k < j && Fits(lineStart, k + 1))
                ++k;
            // Without this a width narrower than one character would never advance i, and the loop
            // would not end.
            if (k == i) k = i + 1;
            Emit(lineStart, k, k);
            lineStart = contentEnd = i = k;
        }
        // Emits the unfinished last line. A paragraph that is empty or all spaces still gets one
        // line, there with its spaces counted in the width.
        if (!empty)
            Emit(lineStart, contentEnd, b);
        else if (lines.size() == before)
            Emit(a, b, b);
    }

    std::u32string_view text;
    const TextGenerationSettings& settings;
    std::vector<TextLine>& lines;
    std::vector<float> prefix;
    float gap = 0.0f;
};

} // namespace

std::vector<TextLine> TextGenerator::Layout(std::u32string_view text,
                                            const TextGenerationSettings& settings) {
    std::vector<TextLine> lines;
    // Run would emit one empty line for an empty text; returning here gives no lines and so a
    // height of 0.
    if (text.empty()) return lines;
    LineBreaker(text, settings, lines).Run();
    return lines;
}

float TextGenerator::LineHeight(const TextGenerationSettings& settings) {
    FontLibrary& fonts = FontLibrary::Current();
    const Font& font = settings.font ? *settings.font : fonts.Default();
    return fonts.LineHeightEm(font) * settings.fontSize;
}

float TextGenerator::Height(size_t lineCount, const TextGenerationSettings& settings) {
    // The count is unsigned, so subtracting 1 from zero would wrap round to a huge number.
    if (lineCount == 0) return 0.0f;
    // Three lines of height 20 at spacing 1.5 give 20 * (1 + 2 * 1.5) = 80.
    return LineHeight(settings) * (1.0f + static_cast<float>(lineCount - 1) * settings.lineSpacing);
}

float TextGenerator::Width(const std::vector<TextLine>& lines) {
    float width = 0.0f;
    for (auto& line : lines)
        width = std::max(width, line.width);
    return width;
}

} // namespace engine
