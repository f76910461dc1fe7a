#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "template/presentation/panels/BaseFeedback.h"
#include "template/presentation/panels/EmojiType.h"

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace templ {

// A pop-in showing an emoji picked by type from its sprite list.
class EmojiFeedback : public BaseFeedback {
public:
    struct EmojiDetail {
        engine::Ref<engine::Sprite> emojiSprite;
        EmojiType type = EmojiType::BeamingFace;
    };

    engine::Ref<engine::Image> image;
    std::vector<EmojiDetail> emojiSprites;

    const std::vector<EmojiDetail>& EmojiSprites() const { return emojiSprites; }
    // Shown from the next appearance on.
    void SetEmoji(EmojiType value) { emojiType = value; }

protected:
    void SetDefaults() override;
    // No matching sprite shows an empty image.
    void PreAppear() override;

private:
    EmojiType emojiType = EmojiType::CryingFace;
};

} // namespace templ
