#pragma once

#include "engine/core/Color.h"
#include "template/presentation/panels/TextFeedback.h"

namespace templ {

// A coloured text pop-in whose letters spread apart once it has appeared.
class ColoredTextFeedback : public TextFeedback {
public:
    float CharacterSpacing() const { return characterSpacing; }
    void SetCharacterSpacing(float value) { characterSpacing = value; }
    const engine::Color& Color() const { return color; }
    void SetColor(const engine::Color& value) { color = value; }

protected:
    void SetDefaults() override;
    void PreAppear() override;
    void PostAppear() override;
    void PostDisappear() override;

private:
    float characterSpacing = 0.0f;
    engine::Color color = engine::Color::White;
};

} // namespace templ
