/*
 * Waits for the end of the frame, then reads the level number from the level service and writes
 * the caption.
 */
#include "template/levels/LevelIndicatorHandler.h"

#include <string>

#include "engine/ui/Text.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/LevelService.h"

namespace templ {

void LevelIndicatorHandler::Start() {
    StartCoroutine(CRSetLevelText());
}

engine::Routine LevelIndicatorHandler::CRSetLevelText() {
    co_await engine::WaitForEndOfFrame{};
    LevelService* levels = Zuvo::GetService<LevelService>();
    // Number 4 shows as 5; without a level service the caption shows 1.
    if (engine::Text* text = levelText.Get())
        text->SetText("关卡" + std::to_string((levels ? levels->CurrentLevelNumber() : 0) + 1));
}

} // namespace templ
