#pragma once

#include "engine/ui/Canvas.h"
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/time/Routine.h"
#include "template/foundation/BaseService.h"
#include "template/levels/GameState.h"
#include "template/levels/IMenu.h"

namespace templ {

// Shows the menu bound to each new game state and hides the one that was showing; gives typed access to
// the menus. It keeps no list: the menus are the panels of the panel registry that are menus, in the
// order they registered.
class MenuService : public BaseService<MenuService> {
public:
    static constexpr bool kOnePerObject = true;

    // The menu just made current, raised after it was told to appear.
    engine::ConcurrentEvent<IMenu&> OnMenuStateChanged;

    // The canvas on the service's own object, looked up on first read.
    engine::Canvas* Canvas();
    void SetCanvas(engine::Canvas* value) { canvas = value; }
    std::vector<IMenu*> Menus() const;
    // Null when none is current or it was destroyed.
    IMenu* CurrentMenu() const;
    void SetCurrentMenu(IMenu* menu);

    // The last menu that is a T.
    template <class T>
    T* Get() const {
        std::vector<IMenu*> menus = Menus();
        for (auto it = menus.rbegin(); it != menus.rend(); ++it)
            if (T* found = dynamic_cast<T*>(*it)) return found;
        return nullptr;
    }
    // The last menu of exactly the target's class.
    IMenu* Get(const IMenu& targetMenu) const { return GetOfType(typeid(targetMenu)); }

    template <class T>
    void Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
        StartCoroutine(CRShow(
            typeid(T), std::nullopt, [this] { return static_cast<IMenu*>(Get<T>()); }, delay, duration));
    }
    template <class T>
    void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
        if (!dynamic_cast<T*>(CurrentMenu())) return;
        if (T* menu = Get<T>()) menu->Disappear(delay, duration);
    }
    template <class T>
    bool IsVisible() const {
        T* menu = Get<T>();
        return menu && menu->IsVisible();
    }
    bool IsAnyVisible() const;
    void HideAll(bool forceHide = false);
    static bool IsNull(const IMenu* menu);

    void Initialize() override;
    void DeInitialize() override;

private:
    void OnGameStateChanged(GameState state);
    IMenu* GetOfType(std::type_index type) const;
    // exactType: the type asked for; a current menu of exactly that class (or of the target's class)
    // stays. lookup finds the incoming menu at the end of the frame.
    engine::Routine CRShow(std::type_index exactType, std::optional<std::type_index> targetType,
                           std::function<IMenu*()> lookup, std::optional<float> delay,
                           std::optional<float> duration);

    engine::Ref<engine::Canvas> canvas;
    IMenu* currentMenu = nullptr;
    engine::WeakLife currentMenuLife;
    engine::Subscription gameStateSubscription;
};

} // namespace templ
