/*
 * Turns a popup template into a live, injected popup by handing it to the container.
 */
#include "framework/popups/ZuvoPopupFactory.h"

namespace framework {

ZuvoPopup& ZuvoPopupFactory::Create(const engine::Prefab& popupTemplate) {
    return container.InstantiatePrefabForComponent<ZuvoPopup>(popupTemplate);
}

} // namespace framework
