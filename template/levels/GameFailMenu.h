#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "template/levels/BaseMenu.h"

namespace templ {

// Shown on a loss: names the failed level and counts ten seconds down. The player may retry the level for
// a rewarded video or skip it; when the count-down runs out the level is skipped.
class GameFailMenu : public BaseMenu {
public:
    static constexpr const char* RetryPlacement = "gamefailmenuretry_rewarded";

    // Scene data; levelText may be left unset.
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> countDownImage;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Button> rewardedButton;
    engine::Ref<engine::Text> consolationText;
    std::vector<std::string> consolationTexts;
    std::vector<engine::Ref<engine::Sprite>> emojis;
    engine::Ref<engine::Image> emojiImage;

    void EmptyCountDownImage();
    // Bound to the rewarded button.
    void OnRetryButtonTap();
    // Bound to the no-thanks button; also the end of the count-down.
    void OnNoThanksButtonPressed();
    bool IsClicked() const { return isClicked; }
    // A random consolation text and emoji, the emoji bobbing; nothing in the flow starts it.
    void StartEmojiAnimation();

    void OnDestroy() override;

protected:
    void PreAppear() override;

private:
    engine::Sequence countDownSequence;
    bool isClicked = false;
};

} // namespace templ
