#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/di/InjectTraits.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/popups/ZuvoPopup.h"

namespace framework {

// Shows the framework's popups by their exact type from a list of templates, under one parent, and
// keeps the ones shown and not yet closed. Made by the container, one per container.
class ZuvoPopupHandler {
public:
    // Editor data, held by ZuvoPopupHandlerInstaller.
    struct Settings {
        engine::Ref<engine::Transform> transform;   // parent of shown popups
        std::vector<engine::Prefab> popupTemplates; // each one's root is a ZuvoPopup subclass
    };

    static constexpr const char* MissingTemplateText =
        "Popup can not be found on PopupManager List. Please add template to list on PopupManager";

    using Inject = engine::InjectCtor<engine::SignalBus&, const Settings&, ZuvoPopup::Factory&>;
    ZuvoPopupHandler(engine::SignalBus& signalBus, const Settings& settings,
                     ZuvoPopup::Factory& zuvoPopupFactory);
    ~ZuvoPopupHandler();
    ZuvoPopupHandler(const ZuvoPopupHandler&) = delete;
    ZuvoPopupHandler& operator=(const ZuvoPopupHandler&) = delete;

    // Shows the first template whose root type is exactly T (a subclass of T does not match). Without
    // one, logs the error line and shows nothing (null). The popup is listed at once and becomes
    // active and animates after the delay (scaled seconds).
    template <class T>
    T* Show(float delay = 0.0f) {
        static_assert(std::is_base_of_v<ZuvoPopup, T>, "Show<T>: T is a ZuvoPopup");
        const engine::Prefab* found = FindTemplate(typeid(T));
        if (!found) {
            engine::Log::Error(MissingTemplateText);
            return nullptr;
        }
        return dynamic_cast<T*>(Show(*found, delay));
    }
    ZuvoPopup* Show(const engine::Prefab& popupTemplate, float delay = 0.0f);

    // Closes the first shown popup whose type is exactly T; false when there is none.
    template <class T>
    bool Hide() {
        return HideExact(typeid(T));
    }
    // Closes every shown popup, the last shown first.
    void CloseAllPopups();

    // The popups shown and not yet closed, in the order shown. Popups destroyed some other way (or
    // marked for destruction) are left out.
    std::vector<ZuvoPopup*> ActivePopups();

private:
    struct CloseSubscription {
        engine::Ref<ZuvoPopup> popup;
        engine::Subscription subscription;
    };

    const engine::Prefab* FindTemplate(std::type_index type) const;
    bool HideExact(std::type_index type);
    void StartAnimation(ZuvoPopup& popup, float delay);
    void Activate(ZuvoPopup& popup);
    void Remove(const ZuvoPopup* popup);
    void Prune();

    engine::SignalBus& signalBus;
    Settings settings;
    ZuvoPopup::Factory& zuvoPopupFactory;
    std::vector<engine::Ref<ZuvoPopup>> activePopups;
    // One per shown popup; it ends when its popup is gone or the handler is.
    std::vector<CloseSubscription> closeSubscriptions;
    // Delayed activations check it, since they may come due after the handler is gone.
    engine::LifeOwner life;
};

} // namespace framework
