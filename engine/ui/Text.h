#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextLink.h"

namespace engine {

class Font;
class ICanvasCamera;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A UTF-8 text in a rectangle, measured with real font metrics (FontLibrary): its font, then the
// fallback font for characters it lacks (the game's Chinese texts), then approximate metrics when font
// files are missing.
//
// As a layout element: preferred width = the widest line without wrapping; preferred height = the lines
// wrapped to the rectangle's current width (when wrapping) times the line height (see TextGenerator);
// minimum sizes 0. A change of text, font, size, spacing or wrapping marks the layout for the frame's
// layout pass, so a content-size fitter on the text (or a group above it) has the new size after it.
//
// characterSpacing is in hundredths of an em, added between neighbouring characters of a line.
//
// Rich-text links (<link="id">text</link>, see TextLink) are drawn as written, markup included; a link's
// hit area is the characters of its text as laid out.
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    // The font set, or the engine's default font when none is set or it has been destroyed.
    Font& GetFont() const;
    void SetFont(Font* value);
    int FontSize() const { return fontSize; }
    void SetFontSize(int value);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }
    float CharacterSpacing() const { return characterSpacing; }
    void SetCharacterSpacing(float value);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode value) { verticalOverflow = value; }

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }

    // The text as laid out in the current rectangle: widest line × height of all lines.
    glm::vec2 RenderedSize() const;
    // The lines as laid out in the current rectangle.
    std::vector<std::string> Lines() const;
    int LineCount() const { return static_cast<int>(WrappedLines().size()); }
    float LineHeight() const;

    // The links of the text, in order.
    std::vector<TextLink> Links() const { return TextLink::Parse(codePoints); }
    // The index (into Links) of the link under the screen point, -1 when none. The point is mapped through
    // the camera (null for screen-space canvases).
    int FindIntersectingLink(const glm::vec2& screenPoint, const ICanvasCamera* camera) const;
    // The code point under a point of the rectangle's local space, as the text lays itself out; npos when
    // the point is on no character.
    size_t CharacterAt(const glm::vec2& localPoint) const;

private:
    TextGenerationSettings Settings(bool wrap) const;
    const std::vector<TextLine>& UnwrappedLines() const;
    const std::vector<TextLine>& WrappedLines() const;
    bool Wraps() const;
    void Changed();

    std::string text;
    std::u32string codePoints;
    Ref<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float characterSpacing = 0.0f;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    struct Cache {
        uint64_t version = 0;
        const Font* font = nullptr;
        float width = -1.0f;
        std::vector<TextLine> lines;
    };
    uint64_t version = 1;
    mutable Cache unwrapped;
    mutable Cache wrapped;
};

} // namespace engine
