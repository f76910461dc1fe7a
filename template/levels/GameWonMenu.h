#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "template/levels/BaseMenu.h"

namespace templ {

class CurrencyService;

// Shown on a win: plays the confetti, pays the level reward as flying "Money" pieces and, when they have
// arrived, reloads the game scene, which moves on to the next level.
class GameWonMenu : public BaseMenu {
public:
    static constexpr const char* RewardCurrencyKey = "Money";
    static constexpr double RewardDelay = 0.35;

    // Scene data.
    std::vector<engine::Ref<engine::ParticleSystem>> conffeties;
    std::vector<engine::Ref<engine::Sprite>> emojis;
    engine::Ref<engine::Image> emojiImage;
    engine::Ref<engine::RectTransform> currencyIcon;

    void PlayConfettis();
    // A random emoji, bobbing, scaling in and rocking; nothing in the flow starts it.
    void StartEmojiAnimation();

protected:
    void PreAppear() override;
    engine::Routine CRAppearProgress() override;

private:
    CurrencyService* currencyService();

    engine::Ref<CurrencyService> _currencyService;
};

} // namespace templ
