#pragma once

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "template/levels/GameState.h"

namespace templ {

// Fades a mini-game's own canvas out when the level is won or failed, so the result menu reads clearly.
class MiniGameCanvasHandler : public engine::Behaviour {
public:
    static constexpr float FadeDuration = 0.25f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Disappear();
    // The reverse: canvas on as the fade starts, alpha to 1; nothing in the flow calls it.
    void Appear();
    void SetCanvasState(bool isEnabled);

private:
    void OnGameStateChanged(GameState state);

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Subscription gameStateSubscription;
};

} // namespace templ
