#include "engine/ui/Text.h"
#include "engine/scene/GameObject.h"

#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine {

void Text::Changed() {
    ++version;
    SetLayoutDirty();
}

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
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
    s.characterSpacingEm = characterSpacing / 100.0f;
    s.lineSpacing = lineSpacing;
    s.wrap = wrap;
    s.wrapWidth = wrap ? RectTransform::Of(*this).Size().x : 0.0f;
    return s;
}

bool Text::Wraps() const {
    return horizontalOverflow == HorizontalWrapMode::Wrap;
}

const std::vector<TextLine>& Text::UnwrappedLines() const {
    TextGenerationSettings s = Settings(false);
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
    for (auto& line : WrappedLines())
        out.push_back(
            Utf8::Encode(std::u32string_view(codePoints).substr(line.start, line.end - line.start)));
    return out;
}

} // namespace engine
