#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// The same nine anchors as UI text.
using TextAnchor3D = TextAnchor;
enum class TextAlignment3D { Left, Center, Right };

// Text placed in the world (a label on a prop), drawn by a later view from this state. fontSize 0 means the
// font's own size; characterSize scales the glyphs in world units.
class TextMesh : public Component {
public:
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    Color GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { fontSize = value < 0 ? 0 : value; }
    float CharacterSize() const { return characterSize; }
    void SetCharacterSize(float value) { characterSize = value; }
    TextAnchor3D Anchor() const { return anchor; }
    void SetAnchor(TextAnchor3D value) { anchor = value; }
    TextAlignment3D Alignment() const { return alignment; }
    void SetAlignment(TextAlignment3D value) { alignment = value; }
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value) { lineSpacing = value; }

private:
    std::string text;
    Color color = Color::White;
    int fontSize = 0;
    float characterSize = 1.0f;
    TextAnchor3D anchor = TextAnchor3D::UpperLeft;
    TextAlignment3D alignment = TextAlignment3D::Left;
    float lineSpacing = 1.0f;
};

} // namespace engine
