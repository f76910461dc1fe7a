/*
 * Extends the panel scene with a sound and a music service and builds the items they play. The
 * services are created in SetUp, before any item, so that an item can be found by name once it is
 * switched on. Each item is put together on an inactive object, which gives its component the name
 * and clips before it wakes.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "template/presentation/audio/MusicComponent.h"
#include "template/presentation/audio/MusicService.h"
#include "template/presentation/audio/SoundComponent.h"
#include "template/presentation/audio/SoundService.h"

namespace panel_test {

// The panel scene with a sound and a music service, and helpers that make sound items and tracks the way
// a scene builds them.
class AudioTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // A fixed seed makes whatever the audio code draws at random repeat from run to run.
        engine::Random::InitState(11);
        sounds = &engine::GameObject::Create("Sounds").AddComponent<templ::SoundService>();
        music = &engine::GameObject::Create("Music").AddComponent<templ::MusicService>();
    }

    // The items hold plain pointers to their clips, so clipStore owns them. It stores unique_ptrs
    // because growing the vector then leaves the clips at their addresses.
    engine::AudioClip& Clip(const std::string& name, float seconds = 1.0f) {
        clipStore.push_back(std::make_unique<engine::AudioClip>(name, seconds));
        return *clipStore.back();
    }
    templ::SoundComponent& MakeSound(const std::string& name, float clipSeconds = 1.0f) {
        engine::GameObject& go = engine::GameObject::Create("Sound " + name);
        go.SetActive(false);
        auto& sound = go.AddComponent<templ::SoundComponent>();
        sound.soundName = name;
        sound.clips = {&Clip(name, clipSeconds)};
        go.SetActive(true);
        return sound;
    }
    templ::MusicComponent& MakeTrack(const std::string& name, float clipSeconds = 10.0f, bool loop = true,
                                     bool persist = false) {
        engine::GameObject& go = engine::GameObject::Create("Track " + name);
        go.SetActive(false);
        auto& track = go.AddComponent<templ::MusicComponent>();
        track.musicName = name;
        track.loop = loop;
        // Set before activation, like the name and the loop flag, so the track wakes with its
        // final settings.
        track.persist = persist;
        track.clips = {&Clip(name, clipSeconds)};
        go.SetActive(true);
        return track;
    }
    // Expects an item that already has its audio source, since the pointer is dereferenced
    // directly.
    static engine::AudioSource& Source(templ::SoundComponent& sound) { return *sound.AudioSource(); }
    static engine::AudioSource& Source(templ::MusicComponent& track) { return *track.AudioSource(); }

    std::vector<std::unique_ptr<engine::AudioClip>> clipStore;
    templ::SoundService* sounds = nullptr;
    templ::MusicService* music = nullptr;
};

} // namespace panel_test
