#include "template/foundation/DataService.h"

#include "engine/haptics/Haptics.h"

namespace templ {

void DataService::SetIsHapticEnabled(bool value) {
    isHapticEnabled = value;
    engine::Haptics::SetHapticsActive(value);
    if (OnHapticStatusChanged.HasListeners()) OnHapticStatusChanged.Invoke(isHapticEnabled);
    if (!isHapticEnabled) engine::Haptics::StopAll();
}

void DataService::Initialize() {
    BaseService::Initialize();
    // The flag loaded from the last run applies from the first frame.
    engine::Haptics::SetHapticsActive(isHapticEnabled);
}

} // namespace templ
