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

// One named background track on its own audio source. It is silent until faded in; playing it fades out
// the other started tracks (a cross-fade). It registers with the music service while enabled.
class MusicComponent : public AudioItem<MusicComponent> {
public:
    using Callback = std::function<void(MusicComponent&)>;

    // Scene data.
    std::string musicName;
    float volume = 0.75f;
    float pitch = 1.0f;
    bool loop = true;
    bool persist = false;

    const std::string& MusicName() const { return musicName; }
    float Volume() const { return volume; }
    float Pitch() const { return pitch; }
    bool Loop() const { return loop; }
    bool Persist() const { return persist; }
    // The volume that Play and UnPause fade to.
    float PreviousVolume() const { return previousVolume; }
    // The music service's flag; without a service music is allowed.
    bool IsMusicEnabled() const;

    MusicComponent& SetDefaults();
    MusicComponent& SetVolume(float value);
    MusicComponent& SetRandomClip();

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

    float previousVolume = 0.75f;
};

} // namespace templ
