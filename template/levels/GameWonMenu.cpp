/*
 * Celebrates a win, pays the reward and leaves through a reload of the game scene. The appear
 * coroutine reaches that reload directly when the currency or its counter is missing; otherwise it
 * hands the reload to the payment as a callback.
 */
#include "template/levels/GameWonMenu.h"

#include <glm/vec2.hpp>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/MenuEmoji.h"
#include "template/levels/SceneService.h"
#include "template/presentation/currency/CurrencyService.h"
#include "template/presentation/currency/ZuvoCurrency.h"

namespace templ {

void GameWonMenu::PreAppear() {
    BaseMenu::PreAppear();
    PlayConfettis();
}

void GameWonMenu::PlayConfettis() {
    for (const auto& confetti : conffeties)
        if (engine::ParticleSystem* particles = confetti.Get()) particles->Play();
}

void GameWonMenu::StartEmojiAnimation() {
    MenuEmoji::Animate(emojiImage.Get(), emojis, true);
}

CurrencyService* GameWonMenu::currencyService() {
    // Looked up on first need and searched for again if the reference is empty.
    if (!_currencyService) _currencyService = Zuvo::GetService<CurrencyService>();
    return _currencyService.Get();
}

engine::Routine GameWonMenu::CRAppearProgress() {
    // Holds the payment back for a moment after the coroutine starts.
    co_await engine::WaitForSeconds{RewardDelay};
    CurrencyService* currencies = currencyService();
    ZuvoCurrency* money = currencies ? currencies->GetCurrency(RewardCurrencyKey) : nullptr;
    if (!money) {
        // Without the reward currency the level still moves on.
        engine::Log::Warning(std::string("There is no currency \"") + RewardCurrencyKey +
                                 "\" to pay the level reward; reloading the game scene.",
                             this);
        SceneService::ReloadGameScene();
        co_return;
    }
    // The reload waits for the counter's pieces; with no counter to fly them it would never come.
    const bool counterListens = money->OnCurrencyUpdateZuvoFlow.HasListeners();
    // The reward is added whether or not a counter listens; only the way to the reload differs.
    // Listeners are checked before this call, so changes to them during the payment cannot alter
    // the choice.
    money->AddCurrency(currencies->LevelCompleteCurrency(), glm::vec2(0.0f, -320.0f),
                       &SceneService::ReloadGameScene, 0);
    if (!counterListens) {
        engine::Log::Warning(std::string("No counter shows \"") + RewardCurrencyKey +
                                 "\"; reloading the game scene without the flying pieces.",
                             this);
        SceneService::ReloadGameScene();
    }
}

} // namespace templ
