/*
 * Fades a canvas out over 0.25 s once the game is won or failed, and can fade it back in. The
 * state notice arrives through a subscription made each time the component is enabled. Both fades
 * carry the canvas group's instance id, so starting one first ends the other.
 */
#include "template/levels/MiniGameCanvasHandler.h"

#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "template/foundation/SingletonComponent.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/GameService.h"

namespace templ {

void MiniGameCanvasHandler::Awake() {
    canvas = GetComponent<engine::Canvas>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
}

void MiniGameCanvasHandler::OnEnable() {
    if (GameService* game = Zuvo::GetService<GameService>())
        gameStateSubscription =
            game->OnGameStateChanged.Subscribe(*this, [this](GameState state) { OnGameStateChanged(state); });
}

void MiniGameCanvasHandler::OnDisable() {
    if (SingletonComponent<Zuvo>::HasInstance() && Zuvo::GetService<GameService>())
        gameStateSubscription.Reset();
}

void MiniGameCanvasHandler::OnGameStateChanged(GameState state) {
    if (state == GameState::Won || state == GameState::Failed) Disappear();
}

// The canvas keeps its state while the alpha falls; the completion step switches it off, and the
// self check skips that step if the component is gone by then.
void MiniGameCanvasHandler::Disappear() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    engine::Tweens::KillById(engine::TweenId(group->GetInstanceID()));
    engine::TweenFade(*group, 0.0f, FadeDuration)
        .SetId(engine::TweenId(group->GetInstanceID()))
        .OnComplete([self = engine::Ref<MiniGameCanvasHandler>(this)] {
            if (self) self->SetCanvasState(false);
        });
}

void MiniGameCanvasHandler::Appear() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // A fade-out still running would otherwise switch the canvas off after it has just been turned
    // on.
    engine::Tweens::KillById(engine::TweenId(group->GetInstanceID()));
    SetCanvasState(true);
    engine::TweenFade(*group, 1.0f, FadeDuration).SetId(engine::TweenId(group->GetInstanceID()));
}

void MiniGameCanvasHandler::SetCanvasState(bool isEnabled) {
    if (engine::Canvas* own = canvas.Get()) own->SetEnabled(isEnabled);
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetBlocksRaycasts(isEnabled);
        group->SetInteractable(isEnabled);
    }
}

} // namespace templ
