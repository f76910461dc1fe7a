/*
 * Drives one audio source from the scene fields: Awake copies them to the source, and later
 * volume, pitch and clip changes touch the source alone. Enabling registers the component with the
 * sound service and disabling takes it out again. Play and UnPause ask for the player's setting
 * first, while Pause and Stop work whatever it says. Without a source these calls do nothing, and
 * the chaining ones still return the component.
 */
#include "template/presentation/audio/SoundComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "template/foundation/SingletonComponent.h"
#include "template/foundation/Zuvo.h"
#include "template/presentation/audio/AudioItemSteps.h"
#include "template/presentation/audio/SoundService.h"

namespace templ {

bool SoundComponent::IsSoundEnabled() const {
    SoundService* service = Zuvo::GetService<SoundService>();
    return !service || service->IsSoundEnabled();
}

void SoundComponent::Awake() {
    SetDefaults();
}

void SoundComponent::OnEnable() {
    // A component with addToService off can still be played directly, but the service does not
    // find it by name or reach it with its group commands.
    if (!addToService) return;
    if (SoundService* service = Zuvo::GetService<SoundService>()) service->Add(*this);
}

void SoundComponent::OnDisable() {
    // Tested before the service is asked for, because at teardown the Zuvo singleton may already
    // be gone.
    if (!SingletonComponent<Zuvo>::HasInstance()) return;
    SoundService* service = Zuvo::GetService<SoundService>();
    // Has goes by name but Remove goes by object, so a duplicate that is disabled takes out only
    // itself.
    if (service && service->Has(soundName)) service->Remove(*this);
}

// Calling it again undoes a faded volume or a random clip, since the source is written afresh from
// the fields. Without a service the output group is set to null.
SoundComponent& SoundComponent::SetDefaults() {
    engine::AudioSource* source = AudioSource();
    if (!source) return *this;
    SoundService* service = Zuvo::GetService<SoundService>();
    source->SetOutputAudioMixerGroup(service ? service->SoundMixerGroup() : nullptr);
    source->SetPlayOnAwake(false);
    source->SetClip(audio::FirstClip(clips));
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->SetLoop(loop);
    source->SetMute(false);
    return *this;
}

SoundComponent& SoundComponent::SetVolume(float value) {
    if (engine::AudioSource* source = AudioSource()) source->SetVolume(value);
    return *this;
}

SoundComponent& SoundComponent::SetRandomClip() {
    engine::AudioSource* source = AudioSource();
    if (!source) return *this;
    // One clip leaves no other to change to, and an empty list has none at all; in both cases the
    // source keeps the clip it has.
    if (clips.size() < 2) {
        engine::Log::Debug("You have only one clip in clips list. Can't set random clip!");
        return *this;
    }
    source->SetClip(audio::RandomOtherClip(clips, source->Clip()));
    return *this;
}

// Without a source no tween is started, so onComplete is not called; do not hang required work on
// it.
SoundComponent& SoundComponent::FadeToVolume(float target, float duration, std::function<void()> onComplete) {
    if (engine::AudioSource* source = AudioSource()) {
        auto tween = audio::FadeVolume(*source, target, duration, *this);
        if (onComplete) tween.OnComplete(std::move(onComplete));
    }
    return *this;
}

SoundComponent& SoundComponent::FadeToPitch(float target, float duration, std::function<void()> onComplete) {
    if (engine::AudioSource* source = AudioSource()) {
        auto tween = audio::FadePitch(*source, target, duration, *this);
        if (onComplete) tween.OnComplete(std::move(onComplete));
    }
    return *this;
}

void SoundComponent::Play() {
    if (!IsSoundEnabled()) return;
    engine::AudioSource* source = AudioSource();
    if (!source) return;
    // A second play over a short sound layers on top of the first instead of cutting it.
    if (source->IsPlaying())
        source->PlayOneShot(source->Clip());
    else
        source->Play();
}

void SoundComponent::Pause() {
    if (engine::AudioSource* source = AudioSource()) source->Pause();
}

void SoundComponent::UnPause() {
    // With the setting off, a paused sound stays paused.
    if (!IsSoundEnabled()) return;
    if (engine::AudioSource* source = AudioSource()) source->UnPause();
}

void SoundComponent::Stop() {
    if (engine::AudioSource* source = AudioSource()) source->Stop();
}

} // namespace templ
