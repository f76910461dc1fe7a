/*
 * Spawns a shop strip from its template, fades it in and later fades it out and destroys it.
 * SetParent comes before Init, which creates the strip; Appear and Disappear then act on that
 * strip and do nothing when there is none.
 */
#include "template/presentation/shop/InGameShopService.h"

#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "template/presentation/shop/InGameShopData.h"
#include "template/presentation/shop/InGameShopHandler.h"

namespace templ {

void InGameShopService::SetParent(engine::RectTransform* value) {
    // Init reads the parent once, so a later call does not move a strip already made.
    parent = value ? value : defaultParent.Get();
}

void InGameShopService::Init(InGameShopData& data) {
    inGameShop = &data;
    if (!inGameShopHandler || !inGameShopHandler.Is<InGameShopHandler>()) {
        engine::Log::Error("The in-game shop has no strip template.", this);
        spawnedInGameShopHandler = nullptr;
        return;
    }
    engine::RectTransform* under = parent.Get();
    spawnedInGameShopHandler =
        inGameShopHandler.InstantiateAs<InGameShopHandler>(under ? &under->GetTransform() : nullptr);
    if (InGameShopHandler* strip = spawnedInGameShopHandler.Get()) strip->SetButtons(data);
}

void InGameShopService::Appear(float delay) {
    InGameShopHandler* strip = spawnedInGameShopHandler.Get();
    if (!strip) return;
    engine::CanvasGroup* group = strip->GetComponent<engine::CanvasGroup>();
    if (!group) return;
    // The fade ends at the template's own alpha, not at 1: a group set to 0.8 goes to 0 and back
    // to 0.8. It has to be read before it is cleared.
    const float alpha = group->Alpha();
    group->SetAlpha(0.0f);
    engine::TweenFade(*group, alpha, FadeTime).SetDelay(delay);
}

void InGameShopService::Disappear() {
    InGameShopHandler* strip = spawnedInGameShopHandler.Get();
    if (!strip) return;
    engine::Ref<InGameShopHandler> fading(strip);
    // Holds its own reference to the strip, because Init may put a new one in the member during
    // the fade; the comparison below then leaves the new one in place.
    auto remove = [this, fading] {
        InGameShopHandler* gone = fading.Get();
        if (!gone) return;
        if (spawnedInGameShopHandler == gone) spawnedInGameShopHandler = nullptr;
        engine::Destroy(gone->GetGameObject());
    };
    engine::CanvasGroup* group = strip->GetComponent<engine::CanvasGroup>();
    if (!group) {
        remove();
        return;
    }
    // A fade-in still running would drive the same alpha against this one.
    engine::Tweens::KillByTarget(*group);
    engine::TweenFade(*group, 0.0f, FadeTime).SetLink(*this).OnComplete(remove);
}

} // namespace templ
