/*
 * Finds sound items by name and passes group commands to the live registered ones. Names may
 * repeat: a lookup gives the earliest match, while the group commands reach the duplicates too.
 * StopAll and PauseAll act straight on the sources, but UnPauseAll goes through the component,
 * which refuses while sound is off. Switching the setting on restarts nothing.
 */
#include "template/presentation/audio/SoundService.h"

#include <algorithm>

#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Log.h"
#include "template/presentation/audio/AudioNames.h"
#include "template/presentation/audio/SoundComponent.h"

namespace templ {

void SoundService::SetIsSoundEnabled(bool value) {
    // Stored before the event is raised, so a listener that asks IsSoundEnabled gets the new
    // value.
    isSoundEnabled = value;
    if (OnSoundStatusChanged.HasListeners()) OnSoundStatusChanged.Invoke(value);
    if (!isSoundEnabled) StopAll();
}

std::vector<SoundComponent*> SoundService::SoundList() const {
    return audio::LiveItems(soundList);
}

void SoundService::Add(SoundComponent& sound) {
    // Looks for this very object, so enabling a component again does not register it twice.
    if (std::find(soundList.begin(), soundList.end(), engine::Ref<SoundComponent>(&sound)) != soundList.end())
        return;
    // Duplicates stay registered; the earlier one keeps answering to the name.
    if (Find(sound.SoundName())) engine::Log::Debug("Multiple sound items added: " + sound.SoundName());
    soundList.emplace_back(&sound);
}

void SoundService::Remove(SoundComponent& sound) {
    // Once the first item of a name is removed, the next one registered under that name answers to
    // it.
    std::erase_if(soundList, [&sound](const engine::Ref<SoundComponent>& s) { return s.Get() == &sound; });
}

SoundComponent* SoundService::Find(std::string_view name) const {
    return audio::FindNamed(soundList, name, &SoundComponent::SoundName);
}

bool SoundService::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

SoundComponent* SoundService::Get(std::string_view name) const {
    SoundComponent* found = Find(name);
    if (!found) engine::Log::Debug("Can't find sound: " + std::string(name));
    return found;
}

void SoundService::Play(std::string_view name) {
    // A miss has been logged by Get already, so nothing more is said here.
    if (SoundComponent* sound = Get(name)) sound->Play();
}

void SoundService::StopAll() {
    for (SoundComponent* sound : SoundList())
        if (engine::AudioSource* source = sound->AudioSource()) source->Stop();
}

void SoundService::PauseAll() {
    for (SoundComponent* sound : SoundList())
        if (engine::AudioSource* source = sound->AudioSource()) source->Pause();
}

void SoundService::UnPauseAll() {
    for (SoundComponent* sound : SoundList())
        sound->UnPause();
}

void SoundService::TransitionToSnapshot(engine::AudioMixerSnapshot* snapshot, float duration) {
    if (snapshot) snapshot->TransitionTo(duration);
}

} // namespace templ
