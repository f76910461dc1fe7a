#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "template/foundation/BaseService.h"

namespace engine {
class AudioMixerSnapshot;
}

namespace templ {

class SoundComponent;

// The registry of sound items by name and the keeper of the player's sound setting: while it is off
// nothing starts and switching it off stops everything.
class SoundService : public BaseService<SoundService> {
public:
    static constexpr bool kOnePerObject = true;

    // Scene data: the output group of every sound item.
    engine::Ref<engine::AudioMixerGroup> soundMixerGroup;
    engine::Event<bool> OnSoundStatusChanged;

    bool IsSoundEnabled() const { return isSoundEnabled; }
    // Raises OnSoundStatusChanged on every assignment, then stops everything when the flag reads off.
    void SetIsSoundEnabled(bool value);
    engine::AudioMixerGroup* SoundMixerGroup() const { return soundMixerGroup.Get(); }
    // The live registered items, in registration order.
    std::vector<SoundComponent*> SoundList() const;

    void Add(SoundComponent& sound);
    void Remove(SoundComponent& sound);
    bool Has(std::string_view name) const;
    // The first registered item of that name; logs the miss.
    SoundComponent* Get(std::string_view name) const;
    void Play(std::string_view name);
    void StopAll();
    void PauseAll();
    void UnPauseAll();
    void TransitionToSnapshot(engine::AudioMixerSnapshot* snapshot, float duration);

    std::string SaveKeyPrefix() const override { return "Zuvo.SoundService."; }
    std::vector<SavedAs> SavedFields() override { return {{"IsSoundEnabled", isSoundEnabled}}; }

private:
    SoundComponent* Find(std::string_view name) const;

    std::vector<engine::Ref<SoundComponent>> soundList;
    bool isSoundEnabled = true;
};

} // namespace templ
