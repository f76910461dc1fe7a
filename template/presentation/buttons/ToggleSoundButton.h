#pragma once

#include "template/presentation/audio/SoundService.h"
#include "template/presentation/buttons/SettingToggleButton.h"

namespace templ {

// The player's sound switch.
class ToggleSoundButton : public SettingToggleButton<SoundService, &SoundService::IsSoundEnabled,
                                                     &SoundService::SetIsSoundEnabled> {};

} // namespace templ
