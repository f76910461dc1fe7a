/*
 * Drives one test level to a chosen result as a coroutine: wait, press the debug option, then wait
 * until the matching menu is visible.
 */
#include "minigames/testminigame/TestMiniGamePlayer.h"

#include <string>

#include "engine/debug/DebugOptionsRegistry.h"
#include "engine/scene/Find.h"
#include "template/levels/GameFailMenu.h"
#include "template/levels/GameWonMenu.h"

namespace testminigame {

namespace {
template <class TMenu>
bool IsShown() {
    // A menu that does not exist yet counts as not shown, so the wait simply goes on.
    const TMenu* menu = engine::FindObjectOfType<TMenu>();
    return menu && menu->IsVisible();
}
} // namespace

engine::Task<> TestMiniGamePlayer::Play(engine::ScriptedPlayer& player, bool win) {
    // Named before it is awaited: g++ 12 breaks strings and closures among a co_await's temporaries.
    engine::Task<> look = player.WaitSeconds(LookSeconds);
    co_await look;
    const std::string option = win ? WinOption : FailOption;
    // A missing option fails at once, instead of leaving the wait below to run for a menu that
    // cannot come.
    if (!engine::DebugOptionsRegistry::Invoke(option))
        throw engine::PlayerTimeout(player.Name() + ": the debug button " + option + " is not there");
    engine::Task<> result =
        win ? player.WaitUntil("the won menu", [] { return IsShown<templ::GameWonMenu>(); })
            : player.WaitUntil("the fail menu", [] { return IsShown<templ::GameFailMenu>(); });
    co_await result;
}

} // namespace testminigame
