/*
 * Plays one music track whose volume changes are mostly fades. Awake prepares a silent source, and
 * enabling and disabling add the track to the music service and remove it. Play and UnPause fade
 * up to previousVolume, while Stop and Pause fade to 0 and then halt the source. The service also
 * holds the list of active tracks, which Play uses to stop the others.
 */
#include "template/presentation/audio/MusicComponent.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "template/foundation/SingletonComponent.h"
#include "template/foundation/Zuvo.h"
#include "template/presentation/audio/AudioItemSteps.h"
#include "template/presentation/audio/AudioNames.h"
#include "template/presentation/audio/MusicService.h"

namespace templ {

// With no music service registered, music counts as on.
bool MusicComponent::IsMusicEnabled() const {
    MusicService* service = Zuvo::GetService<MusicService>();
    return !service || service->IsMusicEnabled();
}

void MusicComponent::Awake() {
    if (persist) engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    SetDefaults();
}

void MusicComponent::OnEnable() {
    if (MusicService* service = Zuvo::GetService<MusicService>()) service->Add(*this);
}

void MusicComponent::OnDisable() {
    // Once the Zuvo singleton is gone, as at shutdown, no service lookup is tried.
    if (!SingletonComponent<Zuvo>::HasInstance()) return;
    if (MusicService* service = Zuvo::GetService<MusicService>()) service->Remove(*this);
}

MusicComponent& MusicComponent::SetDefaults() {
    // Remembered here because the source itself is set to 0 below; the first Play fades up to this
    // value.
    previousVolume = volume;
    engine::AudioSource* source = AudioSource();
    if (!source) return *this;
    MusicService* service = Zuvo::GetService<MusicService>();
    source->SetOutputAudioMixerGroup(service ? service->MusicMixerGroup() : nullptr);
    source->SetPlayOnAwake(false);
    source->SetClip(audio::FirstClip(clips));
    // Silent until faded in.
    source->SetVolume(0.0f);
    source->SetPitch(pitch);
    source->SetLoop(loop);
    source->SetMute(false);
    return *this;
}

MusicComponent& MusicComponent::SetVolume(float value) {
    previousVolume = value;
    if (engine::AudioSource* source = AudioSource()) source->SetVolume(value);
    return *this;
}

MusicComponent& MusicComponent::SetRandomClip() {
    engine::AudioSource* source = AudioSource();
    if (source && clips.size() >= 2) source->SetClip(audio::RandomOtherClip(clips, source->Clip()));
    return *this;
}

void MusicComponent::FadeToVolume(float target, float duration, Callback onComplete) {
    // Stored even when there is no source or the fade is cut short, so a later Play or UnPause
    // heads for this volume.
    previousVolume = target;
    engine::AudioSource* source = AudioSource();
    if (!source) return;
    auto tween = audio::FadeVolume(*source, target, duration, *this);
    // Capturing this relies on the link to this component made in FadeVolume: the tween dies with
    // the component, so the callback cannot reach a destroyed one.
    if (onComplete) tween.OnComplete([this, onComplete = std::move(onComplete)] { onComplete(*this); });
}

void MusicComponent::FadeToPitch(float target, float duration, Callback onComplete) {
    engine::AudioSource* source = AudioSource();
    if (!source) return;
    auto tween = audio::FadePitch(*source, target, duration, *this);
    if (onComplete) tween.OnComplete([this, onComplete = std::move(onComplete)] { onComplete(*this); });
}

// Leaves previousVolume alone, unlike FadeToVolume. A track at 0.8 that is paused down to 0
// therefore still returns to 0.8.
void MusicComponent::Fade(float to, float duration, void (engine::AudioSource::*atEnd)()) {
    engine::AudioSource* source = AudioSource();
    if (!source) return;
    auto tween = audio::FadeVolume(*source, to, duration, *this);
    // The tween dies with the source, so the end step never reaches a destroyed one.
    if (atEnd) tween.OnComplete([source, atEnd] { (source->*atEnd)(); });
}

void MusicComponent::Play(bool stopAll, float crossFadeDuration) {
    MusicService* service = Zuvo::GetService<MusicService>();
    // The track joins the active list even while music is off; just the sound waits for the check
    // further down.
    if (service) service->AddActive(*this);
    const bool enabled = IsMusicEnabled();
    if (stopAll && service) {
        for (MusicComponent* other : service->ActiveMusicList()) {
            // Tracks of the same name are left playing, and outer spaces do not count: "Menu" and
            // " Menu " match.
            if (other == this || audio::NamesMatch(other->MusicName(), musicName)) continue;
            // While music is off the others are paused and silent already.
            if (enabled)
                other->Stop(crossFadeDuration);
            else
                service->RemoveActive(*other);
        }
    }
    if (!enabled) return;
    engine::AudioSource* source = AudioSource();
    // A track that is already sounding is not restarted or silenced; the fade below takes over
    // from its present volume and replaces a fade-out still running.
    if (source && !source->IsPlaying()) {
        source->SetVolume(0.0f);
        source->Play();
    }
    Fade(previousVolume, crossFadeDuration, nullptr);
    if (!loop && service) service->CleanUp();
}

void MusicComponent::Stop(float fadeOutDuration) {
    // Leaves the active list at once, though the track can be heard until the fade ends.
    if (MusicService* service = Zuvo::GetService<MusicService>()) service->RemoveActive(*this);
    Fade(0.0f, fadeOutDuration, &engine::AudioSource::Stop);
}

// Does not take the track off the active list, unlike Stop.
void MusicComponent::Pause(float fadeOutDuration) {
    Fade(0.0f, fadeOutDuration, &engine::AudioSource::Pause);
}

void MusicComponent::UnPause(float fadeInDuration) {
    if (!IsMusicEnabled()) return;
    engine::AudioSource* source = AudioSource();
    if (!source) return;
    // A track that never started (or has ended) starts over; a paused one resumes where it was.
    if (std::abs(source->Time()) <= std::numeric_limits<float>::epsilon())
        source->Play();
    else
        source->UnPause();
    Fade(previousVolume, fadeInDuration, nullptr);
}

} // namespace templ
