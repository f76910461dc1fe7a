#pragma once

#include "template/foundation/DataService.h"
#include "template/presentation/buttons/SettingToggleButton.h"

namespace templ {

// The player's haptics switch.
class ToggleHapticButton : public SettingToggleButton<DataService, &DataService::IsHapticEnabled,
                                                      &DataService::SetIsHapticEnabled> {};

} // namespace templ
