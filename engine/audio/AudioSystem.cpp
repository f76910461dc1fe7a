/*
 * Holds the list of sources and mixers with something running and steps them from a frame hook.
 * Track signs them in, Step advances them and then drops those that are finished or destroyed. The
 * lists hold Refs, which are checked before use because an object may be destroyed while listed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem()
    : hook(FramePhase::Routines, [this] { Step(Time::UnscaledDeltaTime(), Time::FrameCount()); }) {}

AudioSystem& AudioSystem::Current() {
    return Engine::Current().Get<AudioSystem>();
}

void AudioSystem::Track(AudioSource& source) {
    // A second entry would be advanced twice per frame and play at double speed.
    for (auto& s : sources)
        if (s.Get() == &source) return;
    sources.emplace_back(source);
}

void AudioSystem::Track(AudioMixer& mixer) {
    for (auto& m : mixers)
        if (m.Get() == &mixer) return;
    mixers.emplace_back(mixer);
}

void AudioSystem::Step(double seconds, long frame) {
    for (auto& m : mixers)
        if (AudioMixer* mixer = m.Get()) mixer->Advance(seconds, frame);
    // Pruning follows the stepping, so a transition that ends in this frame leaves the list in the
    // same frame.
    std::erase_if(mixers, [](const Ref<AudioMixer>& m) { return !m || !m->IsTransitioning(); });

    for (auto& s : sources)
        if (AudioSource* source = s.Get()) source->Advance(seconds, frame);
    std::erase_if(sources, [](const Ref<AudioSource>& s) { return !s || !s->HasVoices(); });
}

int AudioSystem::ActiveSourceCount() const {
    // A source stopped since the last step is still listed, so its voices are checked again here.
    return static_cast<int>(std::count_if(sources.begin(), sources.end(),
                                          [](const Ref<AudioSource>& s) { return s && s->HasVoices(); }));
}

std::vector<AudioSource*> AudioSystem::Sources() const {
    std::vector<AudioSource*> out;
    for (const auto& ref : sources)
        if (AudioSource* s = ref.Get()) out.push_back(s);
    return out;
}

} // namespace engine
