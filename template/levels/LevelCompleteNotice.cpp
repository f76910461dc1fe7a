/*
 * Waits, then raises the level-complete event with the current level number.
 */
#include "template/levels/LevelCompleteNotice.h"

#include "template/foundation/Zuvo.h"
#include "template/levels/LevelService.h"

namespace templ {

engine::Routine LevelCompleteNotice::Send(std::function<engine::Routine()> waitUntil,
                                          engine::Event<int, bool>& onLevelComplete, bool isFail) {
    if (waitUntil)
        co_await waitUntil();
    else
        co_await engine::NextFrame{};
    // Checked after the wait, so listeners that left meanwhile count as gone. Without a level
    // service the number sent is 0.
    if (!onLevelComplete.HasListeners()) co_return;
    LevelService* levels = Zuvo::GetService<LevelService>();
    onLevelComplete.Invoke(levels ? levels->CurrentLevelNumber() : 0, isFail);
}

} // namespace templ
