#pragma once

#include <string_view>
#include <vector>

namespace engine {

class Font;

// How a text is measured.
struct TextGenerationSettings {
    const Font* font = nullptr;
    float fontSize = 14.0f;
    // Added between neighbouring characters of a line, in ems.
    float characterSpacingEm = 0.0f;
    // Distance between baselines as a multiple of the font's line height.
    float lineSpacing = 1.0f;
    // Wrap lines to this width; no wrapping when false or when the width is not positive.
    bool wrap = false;
    float wrapWidth = 0.0f;
};

// One laid-out line: code points [start, end) of the text and its width.
struct TextLine {
    size_t start;
    size_t end;
    float width;
};

// Splits text into lines and measures them with the font library's metrics. A line break starts a new
// line (a trailing one gives an empty last line). Wrapping breaks after spaces, which stay at the end of
// the line they follow and do not count towards its width, and on either side of a wide (CJK) character;
// a word wider than the line is broken between characters, with at least one character per line.
class TextGenerator {
public:
    static std::vector<TextLine> Layout(std::u32string_view text, const TextGenerationSettings& settings);
    static float LineHeight(const TextGenerationSettings& settings);
    // First line at the font's line height, each further one at lineSpacing times it; 0 without lines.
    static float Height(size_t lineCount, const TextGenerationSettings& settings);
    static float Width(const std::vector<TextLine>& lines);
};

} // namespace engine
