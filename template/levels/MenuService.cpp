/*
 * Finds the menus among the panel service's panels and keeps track of the current one. A game
 * state change looks for the first menu naming that state and starts CRShow, which sends the
 * outgoing menu away, waits for the end of the frame, then makes the new menu current and lets it
 * appear. The current menu is held with a lifetime token, since the menu object may be destroyed
 * meanwhile.
 */
#include "template/levels/MenuService.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "template/foundation/SingletonComponent.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/GameService.h"
#include "template/presentation/panels/PanelService.h"

namespace templ {

engine::Canvas* MenuService::Canvas() {
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    return canvas.Get();
}

std::vector<IMenu*> MenuService::Menus() const {
    std::vector<IMenu*> menus;
    PanelService* panels = Zuvo::GetService<PanelService>();
    if (!panels) return menus;
    for (IPanel* panel : panels->Panels())
        if (auto* menu = dynamic_cast<IMenu*>(panel)) menus.push_back(menu);
    return menus;
}

IMenu* MenuService::CurrentMenu() const {
    return engine::IsAlive(currentMenuLife) ? currentMenu : nullptr;
}

void MenuService::SetCurrentMenu(IMenu* menu) {
    auto* object = dynamic_cast<engine::Object*>(menu);
    // A menu that is not an engine object has no lifetime to watch, so it is stored as no menu.
    currentMenu = object ? menu : nullptr;
    currentMenuLife = object ? object->Lifetime() : engine::WeakLife();
}

bool MenuService::IsNull(const IMenu* menu) {
    auto* object = dynamic_cast<const engine::Object*>(menu);
    return !object || !engine::IsAlive(object->Lifetime());
}

bool MenuService::IsAnyVisible() const {
    for (IMenu* menu : Menus())
        if (menu->IsVisible()) return true;
    return false;
}

void MenuService::HideAll(bool forceHide) {
    for (IMenu* menu : Menus())
        if (forceHide || menu->IsVisible()) menu->Disappear();
}

void MenuService::Initialize() {
    BaseService::Initialize();
    canvas = GetComponent<engine::Canvas>();
    if (GameService* game = Zuvo::GetService<GameService>())
        gameStateSubscription =
            game->OnGameStateChanged.Subscribe(*this, [this](GameState state) { OnGameStateChanged(state); });
}

void MenuService::DeInitialize() {
    BaseService::DeInitialize();
    // The instance is tested first, so the service lookup is not made during shutdown once Zuvo is
    // gone.
    if (SingletonComponent<Zuvo>::HasInstance() && Zuvo::GetService<GameService>())
        gameStateSubscription.Reset();
}

void MenuService::OnGameStateChanged(GameState state) {
    for (IMenu* menu : Menus()) {
        if (menu->GetGameState() != state) continue;
        std::type_index type = typeid(*menu);
        // IMenu is abstract, so no menu has it as its exact type; only the second type can match
        // in CRShow. The lookup captures the type instead of the pointer, as the menu could be
        // gone after the wait.
        StartCoroutine(CRShow(
            typeid(IMenu), type, [this, type] { return GetOfType(type); }, std::nullopt, std::nullopt));
        return;
    }
}

IMenu* MenuService::GetOfType(std::type_index type) const {
    // Searches from the back, so among several menus of one class the last listed wins.
    std::vector<IMenu*> menus = Menus();
    for (auto it = menus.rbegin(); it != menus.rend(); ++it)
        if (std::type_index(typeid(**it)) == type) return *it;
    return nullptr;
}

engine::Routine MenuService::CRShow(std::type_index exactType, std::optional<std::type_index> targetType,
                                    std::function<IMenu*()> lookup, std::optional<float> delay,
                                    std::optional<float> duration) {
    if (IMenu* outgoing = CurrentMenu()) {
        std::type_index current = typeid(*outgoing);
        // Showing the class that is already current does nothing: no second appearance and no
        // event.
        if (current == exactType || (targetType && current == *targetType)) co_return;
        // The outgoing menu takes the delay, never the duration.
        outgoing->Disappear(delay, std::nullopt);
    }
    co_await engine::WaitForEndOfFrame{};
    // Looked up only after the wait. If nothing is found, the current menu becomes null and the
    // routine ends without an event.
    SetCurrentMenu(lookup());
    IMenu* incoming = CurrentMenu();
    if (!incoming) co_return;
    incoming->Appear(delay, duration);
    if (OnMenuStateChanged.HasListeners()) OnMenuStateChanged.Invoke(*incoming);
}

} // namespace templ
