#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace templ {

// The result menus' emoji: a random sprite that bobs up 25 units and back every second, without end; the
// won menu's also scales in and rocks. Nothing in the level flow starts it; scene animations may.
struct MenuEmoji {
    static void Animate(engine::Image* emojiImage, const std::vector<engine::Ref<engine::Sprite>>& emojis,
                        bool withScaleAndRock);
};

} // namespace templ
