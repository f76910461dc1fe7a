/*
 * Three buttons share one helper, so their records differ only in status and carry the same fixed
 * level arguments.
 */
#include "framework/testscene/PopupMisc.h"

#include "framework/startup/ZuvoFramework.h"

namespace framework {

namespace {

void Track(ProgressionStatus status) {
    ZuvoFramework::TrackProgression(status, "0", "level", 1, "LevelId");
}

} // namespace

void PopupMisc::TestGameStart() {
    Track(ProgressionStatus::Start);
}

void PopupMisc::TestGameFail() {
    Track(ProgressionStatus::Fail);
}

void PopupMisc::TestGameComplete() {
    Track(ProgressionStatus::Complete);
}

} // namespace framework
