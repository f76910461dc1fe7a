/*
 * Keeps the new-user flag in the engine's preferences, where a key that was never written reads as
 * 0, meaning new.
 */
#include "framework/startup/ZuvoFrameworkData.h"

#include "engine/core/Preferences.h"

namespace framework {

bool ZuvoFrameworkData::IsNewUser() {
    return engine::Preferences::GetInt(IsNewUserKey, 0) == 0;
}

void ZuvoFrameworkData::SetIsNewUser(bool /*value*/) {
    engine::Preferences::SetInt(IsNewUserKey, 1);
}

void ZuvoFrameworkData::Save() {
    SetIsNewUser(false);
}

} // namespace framework
