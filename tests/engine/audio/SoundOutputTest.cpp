/*
 * Renders playing sources into 16-bit sample buffers and judges the sound by its loudest sample.
 * The clips here are given just a name and a length; ClipSynth picks a kind of sound from these
 * and can generate its samples. AudioMixdown mixes what the sources are playing at that moment.
 * Running the engine moves the sources on, while Mix asks for a stretch of output.
 */
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixdown.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// The samples are widened to int because the magnitude of -32768 does not fit in int16_t. An empty
// buffer gives 0, the same as silence.
int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

class SoundOutput : public ::testing::Test {
protected:
    AudioSource& Play(AudioClip& clip, bool loop = false) {
        auto& source = GameObject::Create("speaker").AddComponent<AudioSource>();
        source.SetClip(&clip);
        source.SetLoop(loop);
        source.Play();
        return source;
    }

    Engine engine;
    AudioMixdown mixdown;
    AudioClip chime{"Confetti", 0.5f};
};

} // namespace

// A length of 0 shows the name deciding by itself. Siren matches no name rule, so 10 s makes it
// music and 1 s a tone.
TEST(ClipSynth, KindFollowsTheNameThenTheLength) {
    struct Case {
        const char* name;
        float length;
        SoundKind kind;
    } cases[] = {
        {"ButtonTap", 0, SoundKind::Click}, {"PopupAppear", 0, SoundKind::Pop},
        {"Confetti", 0, SoundKind::Chime},  {"LevelComplete", 0, SoundKind::Chime},
        {"Menu", 0, SoundKind::Music},      {"GamePlay", 30, SoundKind::Music},
        {"Siren", 10, SoundKind::Music},    {"Siren", 1, SoundKind::Tone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipSynth::KindOf(c.name, c.length), c.kind) << c.name;
}

TEST(ClipSynth, GeneratedClipsLastTheClipsLengthAndStayInRange) {
    for (SoundKind kind :
         {SoundKind::Click, SoundKind::Pop, SoundKind::Chime, SoundKind::Music, SoundKind::Tone}) {
        const auto given = ClipSynth::Generate(kind, 0.25f);
        EXPECT_EQ(given.size(), size_t(0.25f * ClipSynth::sampleRate));
        EXPECT_FALSE(ClipSynth::Generate(kind, 0.0f).empty()); // the kind's own length
        EXPECT_TRUE(std::all_of(given.begin(), given.end(), [](float v) { return v >= -1 && v <= 1; }));
        EXPECT_TRUE(std::any_of(given.begin(), given.end(), [](float v) { return std::abs(v) > 0.05f; }));
    }
}

TEST_F(SoundOutput, PlayingSourcesAreHeardAtTheirVolumeAndSilentWhenMutedOrPaused) {
    EXPECT_EQ(Peak(mixdown.Mix(0.1)), 0); // nothing plays
    auto& source = Play(chime);
    const auto loud = mixdown.Mix(0.1);
    EXPECT_EQ(loud.size(), size_t(0.1 * ClipSynth::sampleRate) * 2);
    const int full = Peak(loud);
    EXPECT_GT(full, 3000);

    source.SetVolume(0.5f);
    // No engine frame has run, so a new mixdown renders the same opening stretch as the first one
    // did and the peaks can be compared.
    AudioMixdown again;
    EXPECT_NEAR(Peak(again.Mix(0.1)), full / 2, full / 50);
    source.SetMute(true);
    EXPECT_EQ(Peak(mixdown.Mix(0.1)), 0);
    source.SetMute(false);
    source.Pause();
    EXPECT_EQ(Peak(mixdown.Mix(0.1)), 0);
}

TEST_F(SoundOutput, OneShotsAreHeardUntilTheirClipEnds) {
    auto& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    AudioClip tap("ButtonTap", 0.05f);
    source.PlayOneShot(&tap);
    EXPECT_GT(Peak(mixdown.Mix(0.02)), 0);
    engine.RunFor(0.1); // past the clip's end
    EXPECT_EQ(Peak(mixdown.Mix(0.05)), 0);
}

TEST_F(SoundOutput, LoopingMusicKeepsPlayingPastItsEnd) {
    AudioClip music("Menu", 1.0f);
    Play(music, true);
    // Halfway through the second pass; without looping the 1 s clip would have ended.
    engine.RunFor(1.5);
    EXPECT_GT(Peak(mixdown.Mix(0.2)), 1000);
}

// Cutting each 333.3 down to 333 would lose 48 frames over 144 calls, so the fraction has to carry
// over from call to call.
TEST_F(SoundOutput, FramesOfOddLengthsAddUpToTheSampleRate) {
    size_t frames = 0;
    for (int i = 0; i < 144; ++i)
        frames += mixdown.Mix(1.0 / 144.0).size() / 2; // 333.3 each
    EXPECT_EQ(frames, size_t(ClipSynth::sampleRate));
}
