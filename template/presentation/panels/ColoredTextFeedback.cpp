/*
 * Adds colour and letter spacing to the text pop-in: the colour is set at once before it appears,
 * the spacing is tweened afterwards.
 */
#include "template/presentation/panels/ColoredTextFeedback.h"

#include "engine/tween/ComponentTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace templ {

void ColoredTextFeedback::SetDefaults() {
    TextFeedback::SetDefaults();
    characterSpacing = 0.0f;
    color = engine::Color::White;
}

void ColoredTextFeedback::PreAppear() {
    TextFeedback::PreAppear();
    if (textMesh) textMesh->SetColor(color);
}

void ColoredTextFeedback::PostAppear() {
    TextFeedback::PostAppear();
    // Carries the content's id, so whatever stops the content's tweens stops this one too.
    if (textMesh && content)
        engine::TweenCharacterSpacing(*textMesh, characterSpacing, Duration())
            .SetId(engine::TweenId(*content));
}

void ColoredTextFeedback::PostDisappear() {
    TextFeedback::PostDisappear();
    if (textMesh) textMesh->SetCharacterSpacing(0.0f);
}

} // namespace templ
