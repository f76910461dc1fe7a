#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "template/foundation/BaseService.h"

namespace engine {
class RectTransform;
}

namespace templ {

class InGameShopData;
class InGameShopHandler;

// Shows the shop strip of one data set at a time, fading it in and out.
class InGameShopService : public BaseService<InGameShopService> {
public:
    static constexpr bool kOnePerObject = true;
    static constexpr float FadeTime = 0.2f;

    // Scene data: the strip template (its root an InGameShopHandler) and the parent used by default.
    engine::Prefab inGameShopHandler;
    engine::Ref<engine::RectTransform> defaultParent;

    // The given parent, or defaultParent when none (or destroyed).
    void SetParent(engine::RectTransform* parent = nullptr);
    // The service start stays reachable beside the shop's own Init, so the locator can start it.
    using BaseService::Init;
    // A new strip under the parent, set up for the data set. A strip still shown is not hidden: callers
    // hide it first.
    void Init(InGameShopData& inGameShop);
    void Appear(float delay = 0.0f);
    // Fades the shown strip out and destroys it.
    void Disappear();

    InGameShopHandler* SpawnedHandler() const { return spawnedInGameShopHandler.Get(); }
    InGameShopData* InGameShop() const { return inGameShop.Get(); }

private:
    engine::Ref<InGameShopHandler> spawnedInGameShopHandler;
    engine::Ref<engine::RectTransform> parent;
    engine::Ref<InGameShopData> inGameShop;
};

} // namespace templ
