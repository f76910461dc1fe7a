/*
 * Lays out a text on demand and answers size, line and hit-test queries from the result. Setters
 * that affect line breaking or measurement raise a version number, and two caches, one wrapped and
 * one not, are rebuilt when a query finds them out of date. Hit testing repeats the layout's
 * arithmetic to place each character, then matches the character found against the parsed links.
 */
#include "engine/ui/Text.h"
#include "engine/scene/GameObject.h"

#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Utf8.h"

namespace engine {

// Raising the version makes both cached layouts stale. Alignment does not come through here,
// because it moves lines without changing their breaks or widths.
void Text::Changed() {
    ++version;
    SetLayoutDirty();
}

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    // Line and link positions are indexes into these code points, not into the UTF-8 bytes, so the
    // two strings must change together.
    codePoints = Utf8::Decode(text);
    Changed();
}

Font& Text::GetFont() const {
    if (Font* f = font.Get()) return *f;
    return FontLibrary::Current().Default();
}

void Text::SetFont(Font* value) {
    if (font.Get() == value) return;
    font = Ref<Font>(value);
    Changed();
}

void Text::SetFontSize(int value) {
    if (value == fontSize) return;
    fontSize = value;
    Changed();
}

void Text::SetCharacterSpacing(float value) {
    if (value == characterSpacing) return;
    characterSpacing = value;
    Changed();
}

void Text::SetLineSpacing(float value) {
    if (value == lineSpacing) return;
    lineSpacing = value;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode value) {
    if (value == horizontalOverflow) return;
    horizontalOverflow = value;
    Changed();
}

TextGenerationSettings Text::Settings(bool wrap) const {
    TextGenerationSettings s;
    s.font = &GetFont();
    s.fontSize = static_cast<float>(fontSize);
    // Hundredths of an em become ems: a spacing of 5 gives 0.05, which at font size 20 is 1 unit
    // between characters.
    s.characterSpacingEm = characterSpacing / 100.0f;
    s.lineSpacing = lineSpacing;
    s.wrap = wrap;
    // The rectangle is read only when wrapping, so unwrapped measurements do not depend on its
    // size.
    s.wrapWidth = wrap ? RectTransform::Of(*this).Size().x : 0.0f;
    return s;
}

bool Text::Wraps() const {
    return horizontalOverflow == HorizontalWrapMode::Wrap;
}

const std::vector<TextLine>& Text::UnwrappedLines() const {
    TextGenerationSettings s = Settings(false);
    // The font is compared as well because a destroyed font changes what GetFont returns without
    // raising the version. The cache starts at version 0 and the text at 1, so the first query
    // always lays out.
    if (unwrapped.version != version || unwrapped.font != s.font) {
        unwrapped.lines = TextGenerator::Layout(codePoints, s);
        unwrapped.version = version;
        unwrapped.font = s.font;
    }
    return unwrapped.lines;
}

const std::vector<TextLine>& Text::WrappedLines() const {
    if (!Wraps()) return UnwrappedLines();
    TextGenerationSettings s = Settings(true);
    // Resizing the rectangle does not raise the version, so the width has to be compared here.
    if (wrapped.version != version || wrapped.font != s.font || wrapped.width != s.wrapWidth) {
        wrapped.lines = TextGenerator::Layout(codePoints, s);
        wrapped.version = version;
        wrapped.font = s.font;
        wrapped.width = s.wrapWidth;
    }
    return wrapped.lines;
}

float Text::PreferredWidth() const {
    return TextGenerator::Width(UnwrappedLines());
}

float Text::PreferredHeight() const {
    // The line count depends on wrapping but the height of a line does not, hence the unwrapped
    // settings.
    return TextGenerator::Height(WrappedLines().size(), Settings(false));
}

float Text::LineHeight() const {
    return TextGenerator::LineHeight(Settings(false));
}

glm::vec2 Text::RenderedSize() const {
    const auto& lines = WrappedLines();
    return {TextGenerator::Width(lines), TextGenerator::Height(lines.size(), Settings(false))};
}

std::vector<std::string> Text::Lines() const {
    std::vector<std::string> out;
    // A line's range includes the spaces it was broken after, so they appear in the string though
    // its width leaves them out. Line breaks are in no range.
    for (auto& line : WrappedLines())
        out.push_back(
            Utf8::Encode(std::u32string_view(codePoints).substr(line.start, line.end - line.start)));
    return out;
}

size_t Text::CharacterAt(const glm::vec2& local) const {
    const std::vector<TextLine>& lines = WrappedLines();
    if (lines.empty()) return std::u32string::npos;
    const Rect rect = RectTransform::Of(*this).GetRect();
    const TextGenerationSettings settings = Settings(false);
    const float lineHeight = TextGenerator::LineHeight(settings);
    const float blockHeight = TextGenerator::Height(lines.size(), settings);
    // The free height is shared out by the alignment: with the top at 50, height 100 and a block
    // of 40, middle alignment starts the block at 50 - 60 * 0.5 = 20.
    const float blockTop = rect.YMax() - (rect.height - blockHeight) * VerticalAlignmentFromTop(alignment);
    const float gap = settings.characterSpacingEm * settings.fontSize;
    FontLibrary& fonts = FontLibrary::Current();

    for (size_t i = 0; i < lines.size(); ++i) {
        // With line height 20 and spacing 1.5, tops lie 30 apart, so the 10 units between two
        // lines hit nothing. With spacing below 1 lines overlap, and the upper one is tried first.
        const float top = blockTop - static_cast<float>(i) * lineSpacing * lineHeight;
        if (local.y > top || local.y < top - lineHeight) continue;
        const TextLine& line = lines[i];
        float x = rect.XMin() + (rect.width - line.width) * HorizontalAlignment(alignment);
        for (size_t c = line.start; c < line.end; ++c) {
            const char32_t cp = codePoints[c];
            // Must match the advances LineBreaker sums, control characters at zero included, or
            // hits drift away from the measured widths.
            const float advance = cp < 0x20 ? 0.0f : fonts.AdvanceEm(*settings.font, cp) * settings.fontSize;
            // The gap after a character belongs to no character, so a point in it finds nothing.
            if (advance > 0.0f && local.x >= x && local.x <= x + advance) return c;
            x += advance + gap;
        }
    }
    return std::u32string::npos;
}

// Maps the point into the rectangle's local space, finds the character there, then the link whose
// range holds it. The cheap exits come first: without links nothing is projected or laid out.
int Text::FindIntersectingLink(const glm::vec2& screenPoint, const ICanvasCamera* camera) const {
    const std::vector<TextLink> links = Links();
    if (links.empty()) return -1;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform::Of(*this), screenPoint,
                                                                  camera, local))
        return -1;
    const size_t hit = CharacterAt(local);
    if (hit == std::u32string::npos) return -1;
    // Both sides count code points of the text as written, so they compare directly; the end is
    // exclusive.
    for (size_t i = 0; i < links.size(); ++i)
        if (hit >= links[i].start && hit < links[i].end) return static_cast<int>(i);
    return -1;
}

} // namespace engine
