/*
 * Asks the menu service to show this menu, then starts the game from either a tap or the
 * auto-start routine. A tap first clears the button's listeners and cancels the pending routine,
 * so one start is not followed by another from the timer.
 */
#include "template/levels/HomeMenu.h"

#include "engine/ui/Button.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/GameService.h"
#include "template/levels/MenuService.h"

namespace templ {

void HomeMenu::Start() {
    if (MenuService* menus = Zuvo::GetService<MenuService>()) menus->Show<HomeMenu>();
    if (engine::Button* button = backgroundButton.Get())
        button->onClick.Add(this, &HomeMenu::OnPlayButtonClick);
    if (autoStartGame) autoStartRoutine = StartCoroutine(CRStartGame());
}

void HomeMenu::OnPlayButtonClick() {
    if (engine::Button* button = backgroundButton.Get()) button->onClick.Clear();
    StopAutoStart();
    StartGame();
}

void HomeMenu::StartGame() {
    if (GameService* game = Zuvo::GetService<GameService>()) game->StartGame();
}

void HomeMenu::PreDisappear() {
    BaseMenu::PreDisappear();
    StopAutoStart();
}

void HomeMenu::StopAutoStart() {
    StopCoroutine(autoStartRoutine);
    // Emptying the handle keeps a later call, such as PreDisappear after a tap, from using the old
    // routine.
    autoStartRoutine = {};
}

engine::Routine HomeMenu::CRStartGame() {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForSeconds{autoStartDelay};
    StartGame();
}

} // namespace templ
