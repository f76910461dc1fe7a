#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "template/foundation/BaseService.h"

namespace engine {
class AudioMixerSnapshot;
}

namespace templ {

class MusicComponent;

// The registry of music tracks by name, the list of started tracks and the keeper of the player's music
// setting: switching it off fades every started track out and pauses it, switching it on fades them back.
class MusicService : public BaseService<MusicService> {
public:
    static constexpr bool kOnePerObject = true;

    static constexpr float CleanUpInterval = 1.0f;

    // Scene data: the output group of every track.
    engine::Ref<engine::AudioMixerGroup> musicMixerGroup;
    engine::Event<bool> OnMusicStatusChanged;

    bool IsMusicEnabled() const { return isMusicEnabled; }
    // Raises OnMusicStatusChanged on every assignment, then fades the started tracks in or out.
    void SetIsMusicEnabled(bool value);
    engine::AudioMixerGroup* MusicMixerGroup() const { return musicMixerGroup.Get(); }
    // Live entries, in registration (start) order.
    std::vector<MusicComponent*> MusicList() const;
    std::vector<MusicComponent*> ActiveMusicList() const;
    void SetMusicList(const std::vector<MusicComponent*>& list);
    void SetActiveMusicList(const std::vector<MusicComponent*>& list);
    bool IsActive(const MusicComponent& music) const;
    void AddActive(MusicComponent& music);
    void RemoveActive(const MusicComponent& music);

    void Add(MusicComponent& music);
    void Remove(MusicComponent& music);
    bool Has(std::string_view name) const;
    // The first registered track of that name; logs the miss.
    MusicComponent* Get(std::string_view name) const;
    void Play(std::string_view name);
    void StopAll();
    void PauseAll();
    void UnPauseAll();
    // Starts the routine that drops ended non-looping tracks, unless it runs already.
    void CleanUp();
    bool IsCleaningUp() const { return cleanUpRoutine.IsRunning(); }
    void TransitionToSnapshot(engine::AudioMixerSnapshot* snapshot, float duration);

    std::string SaveKeyPrefix() const override { return "Zuvo.MusicService."; }
    std::vector<SavedAs> SavedFields() override { return {{"IsMusicEnabled", isMusicEnabled}}; }

private:
    MusicComponent* Find(std::string_view name) const;
    engine::Routine CRCleanUp();

    std::vector<engine::Ref<MusicComponent>> musicList;
    std::vector<engine::Ref<MusicComponent>> activeMusicList;
    engine::RoutineHandle cleanUpRoutine;
    bool isMusicEnabled = true;
};

} // namespace templ
