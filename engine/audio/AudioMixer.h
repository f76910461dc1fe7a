#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/NamedObject.h"

namespace engine {

// A mixer asset: a tree of groups under "Master" and a list of snapshots, the first of which ("Snapshot",
// made with the mixer) is in force at the start.
//
// Transitions: TransitionToSnapshot(s, seconds) takes every group's snapshot-driven volume from its value at
// the call to s's value, linearly in decibels, over `seconds` of unscaled time (sound does not slow with
// the game). The audio system steps it once per frame in the routines phase, starting with the frame after
// the call, so a one-second transition made before frame 1 is halfway after 30 frames at 60 frames per
// second and complete after 60. A new transition starts from wherever the last one had got to.
//
// Exposed parameters: a name bound to a group's volume (ExposeVolume). SetFloat overrides the snapshots
// for that group until ClearFloat gives it back to them.
class AudioMixer : public NamedObject {
public:
    explicit AudioMixer(std::string name = "AudioMixer");
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMixerGroup& Master() const { return *groups.front(); }
    // Under the master group when no parent is given.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return groups; }
    // Groups whose path ("Master/Music") contains the text; an empty text gives every group.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    AudioMixerGroup* FindGroup(std::string_view name) const;

    AudioMixerSnapshot& AddSnapshot(std::string name);
    const std::vector<std::unique_ptr<AudioMixerSnapshot>>& Snapshots() const { return snapshots; }
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
    // The snapshot last transitioned to (the target while a transition runs).
    AudioMixerSnapshot& CurrentSnapshot() const { return *current; }
    bool IsTransitioning() const { return transitioning; }

    void TransitionToSnapshot(AudioMixerSnapshot& snapshot, float seconds);

    void ExposeVolume(AudioMixerGroup& group, std::string parameter);
    // False when no parameter of that name is exposed.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;
    bool ClearFloat(std::string_view parameter);

    // Moves a running transition on; the audio system calls it once per frame.
    void Advance(double seconds, long frame);

private:
    AudioMixerGroup* Exposed(std::string_view parameter) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots;
    AudioMixerSnapshot* current = nullptr;
    std::unordered_map<std::string, AudioMixerGroup*> exposed;

    bool transitioning = false;
    double transitionElapsed = 0.0;
    double transitionLength = 0.0;
    long transitionFrame = 0;
    std::unordered_map<const AudioMixerGroup*, float> transitionFrom;
};

} // namespace engine
