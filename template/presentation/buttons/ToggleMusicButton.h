#pragma once

#include "template/presentation/audio/MusicService.h"
#include "template/presentation/buttons/SettingToggleButton.h"

namespace templ {

// The player's music switch.
class ToggleMusicButton : public SettingToggleButton<MusicService, &MusicService::IsMusicEnabled,
                                                     &MusicService::SetIsMusicEnabled> {};

} // namespace templ
