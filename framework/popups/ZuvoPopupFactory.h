#pragma once

#include "engine/di/DiContainer.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Prefab.h"
#include "framework/popups/ZuvoPopup.h"

namespace framework {

// Serves ZuvoPopup::Factory: the container builds the template, injects the new tree before any of it
// wakes (so the popup's Construct has run) and hands back its ZuvoPopup.
class ZuvoPopupFactory : public engine::IFactory<const engine::Prefab&, ZuvoPopup> {
public:
    using Inject = engine::InjectCtor<engine::DiContainer&>;
    explicit ZuvoPopupFactory(engine::DiContainer& container) : container(container) {}

    ZuvoPopup& Create(const engine::Prefab& popupTemplate) override;

private:
    engine::DiContainer& container;
};

} // namespace framework
