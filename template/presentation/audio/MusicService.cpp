/*
 * Registered tracks sit in one list and started tracks in another; the group commands StopAll,
 * PauseAll and UnPauseAll walk only the started one. A play request by name goes through Get to
 * the track, which is told to cross-fade on its own source. Switching the music setting stores the
 * flag, tells the listeners and then fades the started tracks, in that order. The clean-up routine
 * polls the started list until it is empty.
 */
#include "template/presentation/audio/MusicService.h"

#include <algorithm>

#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "template/presentation/audio/AudioNames.h"
#include "template/presentation/audio/MusicComponent.h"

namespace templ {

namespace {
std::vector<engine::Ref<MusicComponent>> Refs(const std::vector<MusicComponent*>& list) {
    return {list.begin(), list.end()};
}

// Compares the object itself, not its name, so two tracks that share a name count as different
// entries.
bool Holds(const std::vector<engine::Ref<MusicComponent>>& list, const MusicComponent& music) {
    return std::any_of(list.begin(), list.end(), [&music](const auto& m) { return m.Get() == &music; });
}
} // namespace

void MusicService::SetIsMusicEnabled(bool value) {
    isMusicEnabled = value;
    if (OnMusicStatusChanged.HasListeners()) OnMusicStatusChanged.Invoke(value);
    // The flag is read again after the event, so a listener that sets it to another value also
    // decides which way the tracks fade here.
    if (isMusicEnabled)
        UnPauseAll();
    else
        PauseAll();
}

std::vector<MusicComponent*> MusicService::MusicList() const {
    return audio::LiveItems(musicList);
}

std::vector<MusicComponent*> MusicService::ActiveMusicList() const {
    return audio::LiveItems(activeMusicList);
}

void MusicService::SetMusicList(const std::vector<MusicComponent*>& list) {
    musicList = Refs(list);
}

void MusicService::SetActiveMusicList(const std::vector<MusicComponent*>& list) {
    activeMusicList = Refs(list);
}

bool MusicService::IsActive(const MusicComponent& music) const {
    return Holds(activeMusicList, music);
}

void MusicService::AddActive(MusicComponent& music) {
    // A track that is already listed keeps its place, so starting it twice does not give it two
    // entries.
    if (!IsActive(music)) activeMusicList.emplace_back(&music);
}

void MusicService::RemoveActive(const MusicComponent& music) {
    // Also drops entries whose track is gone, so dead references do not pile up.
    std::erase_if(activeMusicList, [&music](const auto& m) { return m.Get() == &music || !m; });
}

void MusicService::Add(MusicComponent& music) {
    // This test has to come before the name test: a track added again would otherwise find its own
    // name, count as a duplicate and, if persistent, be destroyed.
    if (Holds(musicList, music)) return;
    if (!Find(music.MusicName())) {
        musicList.emplace_back(&music);
        return;
    }
    // The first track of a name is the one that plays; a persistent copy from a reloaded scene goes.
    engine::Log::Debug("Multiple music items added: " + music.MusicName());
    if (music.Persist()) {
        engine::Log::Debug("Destroying duplicate: " + music.MusicName());
        // Ended at the end of this frame: the copy is still inside its own enable step here.
        engine::Destroy(music.GetGameObject());
    }
}

void MusicService::Remove(MusicComponent& music) {
    // A duplicate that Add turned away is not in the list, so removing it leaves the registered
    // track of that name alone.
    if (!Holds(musicList, music)) return;
    music.Stop(1.0f);
    std::erase_if(musicList, [&music](const auto& m) { return m.Get() == &music || !m; });
}

MusicComponent* MusicService::Find(std::string_view name) const {
    return audio::FindNamed(musicList, name, &MusicComponent::MusicName);
}

bool MusicService::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

MusicComponent* MusicService::Get(std::string_view name) const {
    MusicComponent* found = Find(name);
    if (!found) engine::Log::Debug("Can't find music: " + std::string(name));
    return found;
}

void MusicService::Play(std::string_view name) {
    MusicComponent* track = Get(name);
    if (!track) {
        engine::Log::Debug("Can't find music: " + std::string(name));
        return;
    }
    track->Play(true, 1.0f);
}

void MusicService::StopAll() {
    // The loop runs over a fresh vector, so a track may leave the started list while it is being
    // stopped.
    for (MusicComponent* music : ActiveMusicList())
        music->Stop(1.0f);
}

void MusicService::PauseAll() {
    for (MusicComponent* music : ActiveMusicList())
        music->Pause(1.0f);
}

void MusicService::UnPauseAll() {
    for (MusicComponent* music : ActiveMusicList())
        music->UnPause(1.0f);
}

void MusicService::CleanUp() {
    if (cleanUpRoutine.IsRunning()) return;
    cleanUpRoutine = StartCoroutine(CRCleanUp());
}

engine::Routine MusicService::CRCleanUp() {
    while (!ActiveMusicList().empty()) {
        for (MusicComponent* music : ActiveMusicList()) {
            engine::AudioSource* source = music->AudioSource();
            // A missing source counts as ended. With checks one second apart, a non-looping track
            // that ends 0.3 seconds after a check is stopped about 0.7 seconds later.
            if (!music->Loop() && !(source && source->IsPlaying())) music->Stop(1.0f);
        }
        co_await engine::WaitForSeconds{CleanUpInterval};
    }
}

void MusicService::TransitionToSnapshot(engine::AudioMixerSnapshot* snapshot, float duration) {
    if (snapshot) snapshot->TransitionTo(duration);
}

} // namespace templ
