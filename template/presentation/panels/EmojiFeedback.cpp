/*
 * Looks up the sprite for the chosen emoji type just before each appearance.
 */
#include "template/presentation/panels/EmojiFeedback.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace templ {

void EmojiFeedback::SetDefaults() {
    BaseFeedback::SetDefaults();
    emojiType = EmojiType::CryingFace;
}

void EmojiFeedback::PreAppear() {
    BaseFeedback::PreAppear();
    if (!image) return;
    engine::Sprite* sprite = nullptr;
    // The first entry of the type wins, even if its sprite reference is empty; later duplicates
    // are ignored.
    for (const EmojiDetail& detail : emojiSprites)
        if (detail.type == emojiType) {
            sprite = detail.emojiSprite.Get();
            break;
        }
    image->SetSprite(sprite);
}

} // namespace templ
