#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "template/presentation/audio/AudioItem.h"

namespace templ {

// One named sound effect on its own audio source. It registers with the sound service while enabled and
// plays only while the player's sound setting is on; a play over a running sound overlaps it.
class SoundComponent : public AudioItem<SoundComponent> {
public:
    // Scene data.
    std::string soundName;
    bool addToService = true;
    float volume = 0.75f;
    float pitch = 1.0f;
    bool loop = false;

    const std::string& SoundName() const { return soundName; }
    float Volume() const { return volume; }
    float Pitch() const { return pitch; }
    bool Loop() const { return loop; }
    // The sound service's flag; without a service sounds are allowed.
    bool IsSoundEnabled() const;

    SoundComponent& SetDefaults();
    SoundComponent& SetVolume(float value);
    SoundComponent& SetRandomClip();
    // Neither changes the volume or pitch fields, only the source.
    SoundComponent& FadeToVolume(float volume, float duration = 0.5f, std::function<void()> onComplete = {});
    SoundComponent& FadeToPitch(float pitch, float duration = 0.5f, std::function<void()> onComplete = {});

    void Play();
    void Pause();
    void UnPause();
    void Stop();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace templ
