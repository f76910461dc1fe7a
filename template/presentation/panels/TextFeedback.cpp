/*
 * Stores the text apart from its label and writes it there as each appearance starts.
 */
#include "template/presentation/panels/TextFeedback.h"

#include "engine/ui/Text.h"

namespace templ {

void TextFeedback::SetDefaults() {
    BaseFeedback::SetDefaults();
    text = DefaultText;
}

void TextFeedback::PreAppear() {
    BaseFeedback::PreAppear();
    if (textMesh) textMesh->SetText(text);
}

} // namespace templ
