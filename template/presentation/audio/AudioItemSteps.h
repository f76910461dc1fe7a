#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace templ::audio {

// The steps the sound and music items share.

// Kills the source's running tweens and tweens its volume (pitch) to `to`. The tween dies silently with
// the source or with `owner`, so no fade ever reaches a destroyed source or item.
engine::Tween FadeVolume(engine::AudioSource& source, float to, float duration, const engine::Object& owner);
engine::Tween FadePitch(engine::AudioSource& source, float to, float duration, const engine::Object& owner);

// A uniformly random clip of the list other than `current`. When every clip is `current`, `current`
// itself: the item keeps sounding instead of falling silent.
engine::AudioClip* RandomOtherClip(const std::vector<engine::Ref<engine::AudioClip>>& clips,
                                   engine::AudioClip* current);

// The first live clip of the list, or none.
engine::AudioClip* FirstClip(const std::vector<engine::Ref<engine::AudioClip>>& clips);

} // namespace templ::audio
