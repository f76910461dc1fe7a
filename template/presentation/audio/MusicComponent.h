#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace templ {

// One named background track on its own audio source. It is silent until faded in; playing it fades out
// the other started tracks (a cross-fade). It registers with the music service while enabled.
class MusicComponent : public engine::Behaviour {
public:
    using Callback = std::function<void(MusicComponent&)>;

    // Scene data.
    std::string musicName;
    float volume = 0.75f;
    float pitch = 1.0f;
    bool loop = true;
    bool persist = false;
    std::vector<engine::Ref<engine::AudioClip>> clips;

    const std::string& MusicName() const { return musicName; }
    float Volume() const { return volume; }
    float Pitch() const { return pitch; }
    bool Loop() const { return loop; }
    bool Persist() const { return persist; }
    const std::vector<engine::Ref<engine::AudioClip>>& Clips() const { return clips; }
    // The volume that Play and UnPause fade to.
    float PreviousVolume() const { return previousVolume; }
    // The source on the own object (added when the object has none), looked up once.
    engine::AudioSource* AudioSource();
    // The music service's flag; without a service music is allowed.
    bool IsMusicEnabled() const;

    MusicComponent& SetDefaults();
    MusicComponent& SetClip(engine::AudioClip* clip);
    MusicComponent& SetVolume(float value);
    MusicComponent& SetPitch(float value);
    MusicComponent& SetLoop(bool value);
    MusicComponent& SetMute(bool value);
    MusicComponent& SetRandomClip();
    MusicComponent& SetRandomPitch(float minPitch, float maxPitch);
    MusicComponent& SetRandomVolume(float minVolume, float maxVolume);

    void FadeToVolume(float volume, float duration = 0.5f, Callback onComplete = {});
    void FadeToPitch(float pitch, float duration = 0.5f, Callback onComplete = {});
    void Play(bool stopAll = true, float crossFadeDuration = 1.0f);
    void Pause(float fadeOutDuration = 1.0f);
    void UnPause(float fadeInDuration = 1.0f);
    void Stop(float fadeOutDuration = 1.0f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Fades the source's volume and runs `atEnd` on the source when the fade completes.
    void Fade(float to, float duration, void (engine::AudioSource::*atEnd)());

    engine::Ref<engine::AudioSource> audioSource;
    bool lookedUp = false;
    float previousVolume = 0.75f;
};

} // namespace templ
