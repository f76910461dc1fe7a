#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace templ {

// What a sound item and a music track share: their clips and the audio source on their own object, and
// the setters that change that source. Self is the item class, so chained setters keep its type.
template <class Self>
class AudioItem : public engine::Behaviour {
public:
    // Scene data: the first clip is the source's at creation.
    std::vector<engine::Ref<engine::AudioClip>> clips;

    const std::vector<engine::Ref<engine::AudioClip>>& Clips() const { return clips; }
    // The source on the own object (added when the object has none), looked up once; null once destroyed.
    engine::AudioSource* AudioSource() {
        if (!lookedUp) {
            lookedUp = true;
            audioSource = &GetGameObject().template GetOrAddComponent<engine::AudioSource>();
        }
        return audioSource.Get();
    }

    Self& SetClip(engine::AudioClip* clip) {
        if (engine::AudioSource* source = AudioSource()) source->SetClip(clip);
        return Me();
    }
    Self& SetPitch(float value) {
        if (engine::AudioSource* source = AudioSource()) source->SetPitch(value);
        return Me();
    }
    Self& SetLoop(bool value) {
        if (engine::AudioSource* source = AudioSource()) source->SetLoop(value);
        return Me();
    }
    Self& SetMute(bool value) {
        if (engine::AudioSource* source = AudioSource()) source->SetMute(value);
        return Me();
    }
    Self& SetRandomPitch(float minPitch, float maxPitch) {
        return SetPitch(engine::Random::Range(minPitch, maxPitch));
    }
    Self& SetRandomVolume(float minVolume, float maxVolume) {
        return Me().SetVolume(engine::Random::Range(minVolume, maxVolume));
    }

protected:
    Self& Me() { return static_cast<Self&>(*this); }

private:
    engine::Ref<engine::AudioSource> audioSource;
    bool lookedUp = false;
};

} // namespace templ
