/*
 * Keeps a mixer's groups and snapshots and moves group volumes between snapshots. A transition
 * records each group's present value, then Advance blends from there towards the current snapshot,
 * called by the audio system or directly when the change is immediate. Exposed parameters write a
 * separate override, so a running transition goes on underneath without being heard in that group.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/time/Time.h"

namespace engine {

void AudioMixerSnapshot::TransitionTo(float seconds) {
    mixer->TransitionToSnapshot(*this, seconds);
}

AudioMixer::AudioMixer(std::string name) : NamedObject(std::move(name)) {
    // Master comes first because Master() returns the front group, and AddGroup falls back on it.
    // The first snapshot must exist before AddGroup reads current.
    groups.push_back(std::make_unique<AudioMixerGroup>("Master", *this, nullptr));
    snapshots.push_back(std::make_unique<AudioMixerSnapshot>("Snapshot", *this));
    current = snapshots.front().get();
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    // A parent from another mixer is treated like a missing one, so the chain of parents stays
    // within this mixer.
    if (!parent || &parent->Mixer() != this) parent = &Master();
    groups.push_back(std::make_unique<AudioMixerGroup>(std::move(name), *this, parent));
    // The group is held by unique_ptr, so this reference stays valid when the vector grows.
    AudioMixerGroup& group = *groups.back();
    group.snapshotDb = current->GroupVolume(group);
    return group;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (auto& g : groups)
        if (g->Path().find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    // Names need not be unique; the group added first wins.
    for (auto& g : groups)
        if (g->Name() == name) return g.get();
    return nullptr;
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string name) {
    snapshots.push_back(std::make_unique<AudioMixerSnapshot>(std::move(name), *this));
    return *snapshots.back();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (auto& s : snapshots)
        if (s->Name() == name) return s.get();
    return nullptr;
}

void AudioMixer::TransitionToSnapshot(AudioMixerSnapshot& snapshot, float seconds) {
    // A snapshot of another mixer is ignored, and a running transition is left as it was.
    if (&snapshot.Mixer() != this) return;
    current = &snapshot;
    transitionFrom.clear();
    // Starting from the snapshot-driven values, not the overrides, lets a new transition take over
    // smoothly from an unfinished one.
    for (auto& g : groups)
        transitionFrom[g.get()] = g->snapshotDb;
    transitionElapsed = 0.0;
    // Without a frame loop nothing would ever step it: it applies at once.
    transitionLength = Engine::Exists() ? seconds : 0.0f;
    transitionFrame = Engine::Exists() ? Time::FrameCount() : 0;
    transitioning = true;
    if (transitionLength <= 0.0) {
        // Advance refuses the frame the transition started in, so the next frame number is passed
        // to make it finish here. With length 0 the blend factor is 1 at once.
        Advance(0.0, transitionFrame + 1);
        return;
    }
    AudioSystem::Current().Track(*this);
}

void AudioMixer::Advance(double seconds, long frame) {
    if (!transitioning || frame <= transitionFrame) return;
    transitionElapsed += seconds;
    double t = transitionLength <= 0.0 ? 1.0 : std::min(1.0, transitionElapsed / transitionLength);
    // A step that lands within rounding of the end finishes the transition exactly.
    if (transitionLength > 0.0 && transitionElapsed >= transitionLength - 1e-6) t = 1.0;
    for (auto& g : groups) {
        // A group added after the transition began has no recorded start, so its present value is
        // used.
        auto from = transitionFrom.find(g.get());
        float start = from == transitionFrom.end() ? g->snapshotDb : from->second;
        float end = current->GroupVolume(*g);
        // From 0 dB to -20 dB over one second, 0.25 s gives t = 0.25 and -5 dB.
        g->snapshotDb = static_cast<float>(start + (end - start) * t);
    }
    if (t >= 1.0) {
        transitioning = false;
        transitionFrom.clear();
    }
}

void AudioMixer::ExposeVolume(AudioMixerGroup& group, std::string parameter) {
    if (&group.Mixer() != this) return;
    exposed[std::move(parameter)] = &group;
}

AudioMixerGroup* AudioMixer::Exposed(std::string_view parameter) const {
    auto it = exposed.find(std::string(parameter));
    return it == exposed.end() ? nullptr : it->second;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    AudioMixerGroup* group = Exposed(parameter);
    if (!group) return false;
    group->overrideDb = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    AudioMixerGroup* group = Exposed(parameter);
    if (!group) return false;
    value = group->VolumeDb();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    AudioMixerGroup* group = Exposed(parameter);
    if (!group) return false;
    // The group falls back to its snapshot value, including whatever a transition did to it in the
    // meantime.
    group->overrideDb.reset();
    return true;
}

} // namespace engine
