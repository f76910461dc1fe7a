/*
 * Checks how the music service starts, cross-fades, switches off and cleans up its tracks. The
 * tests register components through MakeTrack, act on the service or a component, then read the
 * service's lists and the track's audio source. Time is moved by hand: Begin marks a start, RunTo
 * goes to a moment counted from it, and Seconds and Frames step onwards. The volume 0.75 that
 * recurs is the level a track fades up to unless a test sets another.
 */
#include <gtest/gtest.h>

#include "../AudioTestSupport.h"
#include "engine/scene/Destroy.h"
#include "template/presentation/audio/MusicType.h"

using namespace panel_test;
using templ::MusicType;

namespace {

// Active asks the service anew at each call, so a test sees the list as it stands at that moment,
// compared by component address.
class MusicServiceTest : public AudioTest {
protected:
    std::vector<templ::MusicComponent*> Active() const { return music->ActiveMusicList(); }
};

} // namespace

TEST_F(MusicServiceTest, TrackIsSilentUntilPlayedThenFadesInOverOneSecond) {
    auto& menu = MakeTrack(MusicType::Common::Menu);
    EXPECT_FLOAT_EQ(Source(menu).Volume(), 0.0f);
    EXPECT_FALSE(Source(menu).IsPlaying());
    EXPECT_TRUE(Source(menu).Loop());

    Begin();
    music->Play(MusicType::Common::Menu);
    EXPECT_TRUE(Source(menu).IsPlaying());
    // Halfway, the volume is only bounded, so the check holds for a curved fade as well as a
    // straight one. Exact equality waits until just past the full second, when the last step has
    // been taken.
    RunTo(0.5);
    EXPECT_GT(Source(menu).Volume(), 0.1f);
    EXPECT_LT(Source(menu).Volume(), 0.75f);
    RunTo(1.02);
    EXPECT_FLOAT_EQ(Source(menu).Volume(), 0.75f);
    EXPECT_EQ(Active(), std::vector<templ::MusicComponent*>{&menu});
}

TEST_F(MusicServiceTest, PlayingAnotherTrackCrossFadesOverOneSecond) {
    auto& gameplay = MakeTrack(MusicType::Common::GamePlay);
    auto& menu = MakeTrack(MusicType::Common::Menu);
    music->Play(MusicType::Common::GamePlay);
    // Waiting 1.5 s outlasts the one-second fade-in, so the cross-fade starts from full volume.
    // The ASSERT ends the test if it does not, since the bounds further down would then mean
    // nothing.
    Seconds(1.5);
    ASSERT_FLOAT_EQ(Source(gameplay).Volume(), 0.75f);

    Begin();
    music->Play(MusicType::Common::Menu);
    EXPECT_EQ(Active(), std::vector<templ::MusicComponent*>{&menu}); // the old one has left already
    RunTo(0.5);
    EXPECT_TRUE(Source(gameplay).IsPlaying()); // audible while it fades out
    EXPECT_GT(Source(gameplay).Volume(), 0.0f);
    EXPECT_LT(Source(gameplay).Volume(), 0.75f);
    EXPECT_GT(Source(menu).Volume(), 0.0f);
    RunTo(1.05);
    // The old source ends up stopped, not just silent. The active list dropped it at the call to
    // Play, so that list does not tell whether a source can still be heard.
    EXPECT_FALSE(Source(gameplay).IsPlaying());
    EXPECT_FLOAT_EQ(Source(gameplay).Volume(), 0.0f);
    EXPECT_FLOAT_EQ(Source(menu).Volume(), 0.75f);
}

TEST_F(MusicServiceTest, PlayingThePlayingTrackAgainDoesNotRestartIt) {
    auto& menu = MakeTrack(MusicType::Common::Menu);
    menu.Play();
    Seconds(2.0);
    const float at = Source(menu).Time();
    // Lowering the source by hand makes the second Play visible: it must bring 0.1 back to 0.75
    // without touching the time. The time read above is about 2, so about 3 is expected after
    // another 1.1 s, where a restart would give about 1.1.
    Source(menu).SetVolume(0.1f);
    music->Play(MusicType::Common::Menu);
    Seconds(1.1);
    EXPECT_GT(Source(menu).Time(), at + 1.0f);
    EXPECT_FLOAT_EQ(Source(menu).Volume(), 0.75f); // faded from where it was
}

TEST_F(MusicServiceTest, SwitchingOffFadesOutAndPausesAndOnFadesBackWhereItWas) {
    auto& menu = MakeTrack(MusicType::Common::Menu);
    std::vector<bool> raised;
    music->OnMusicStatusChanged.Add([&](bool value) { raised.push_back(value); });
    menu.Play();
    Seconds(2.0);
    // This sets the component's own volume, which is the level that switching music back on has to
    // reach: 0.3 at the end, not 0.75.
    menu.SetVolume(0.3f);

    Begin();
    music->SetIsMusicEnabled(false);
    RunTo(0.5);
    EXPECT_TRUE(Source(menu).IsPlaying());
    RunTo(1.05);
    EXPECT_TRUE(Source(menu).IsPaused());
    EXPECT_FLOAT_EQ(Source(menu).Volume(), 0.0f);
    // The time is read once the track is paused, then a second passes. A source that ran on would
    // be a full second ahead, far outside the tolerance of 1e-4.
    const float pausedAt = Source(menu).Time();
    Seconds(1.0);

    Begin();
    music->SetIsMusicEnabled(true);
    EXPECT_TRUE(Source(menu).IsPlaying());
    EXPECT_NEAR(Source(menu).Time(), pausedAt, 1e-4f); // resumed, not restarted
    RunTo(1.05);
    EXPECT_FLOAT_EQ(Source(menu).Volume(), 0.3f);
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
    EXPECT_EQ(Active(), std::vector<templ::MusicComponent*>{&menu});
}

TEST_F(MusicServiceTest, PlayWhileOffJoinsSilentlyAndStartsFromTheBeginningWhenOn) {
    auto& gameplay = MakeTrack(MusicType::Common::GamePlay);
    auto& menu = MakeTrack(MusicType::Common::Menu);
    gameplay.Play();
    Seconds(1.5);
    music->SetIsMusicEnabled(false);
    // The wait lets the fade-out finish, so the gameplay track is paused, not merely fading, when
    // the menu track takes its place in the list.
    Seconds(1.5);

    music->Play(MusicType::Common::Menu);
    EXPECT_EQ(Active(), std::vector<templ::MusicComponent*>{&menu}); // the paused one is dropped
    EXPECT_FALSE(Source(menu).IsPlaying());

    Begin();
    music->SetIsMusicEnabled(true);
    EXPECT_TRUE(Source(menu).IsPlaying());
    EXPECT_FLOAT_EQ(Source(menu).Time(), 0.0f);
    EXPECT_TRUE(Source(gameplay).IsPaused()); // no longer started, so left alone
    RunTo(1.05);
    EXPECT_FLOAT_EQ(Source(menu).Volume(), 0.75f);
}

TEST_F(MusicServiceTest, EndedNonLoopingTrackIsCleanedUpWithinASecond) {
    // The clip lasts half a second and does not loop. At 0.6 s it has ended but is still listed,
    // at 1.6 s the cleanup has removed it, and at 2.7 s the cleanup itself has stopped because the
    // list is empty.
    auto& jingle = MakeTrack("Jingle", 0.5f, false);
    jingle.Play();
    EXPECT_TRUE(music->IsCleaningUp());
    Seconds(0.6);
    EXPECT_FALSE(Source(jingle).IsPlaying());
    ASSERT_EQ(Active().size(), 1u);
    Seconds(1.0);
    EXPECT_TRUE(Active().empty());
    Seconds(1.1);
    EXPECT_FALSE(music->IsCleaningUp());

    // Playing after the cleanup has stopped must start it again, or this second run would stay
    // listed after its end.
    jingle.Play();
    EXPECT_TRUE(music->IsCleaningUp());
}

TEST_F(MusicServiceTest, DuplicateNamesAreIgnoredAndPersistentCopiesDestroyed) {
    auto& menu = MakeTrack(MusicType::Common::Menu, 10.0f, true, true);
    menu.Play();
    auto& plain = MakeTrack(MusicType::Common::Menu);
    // A Ref turns false once its object is destroyed, whereas the plain C++ reference would
    // dangle. That is why the handles are tested after the frame.
    engine::Ref<templ::MusicComponent> plainHandle(plain);
    EXPECT_TRUE(log.Contains("Multiple music items added: Menu"));
    EXPECT_FALSE(log.Contains("Destroying duplicate: Menu"));
    EXPECT_EQ(music->MusicList(), std::vector<templ::MusicComponent*>{&menu});

    // The copy made with the last flag set is destroyed, and the destruction shows after a frame.
    // The plain duplicate above is only kept out of the list and lives on.
    auto& copy = MakeTrack(MusicType::Common::Menu, 10.0f, true, true);
    engine::Ref<templ::MusicComponent> copyHandle(copy);
    EXPECT_TRUE(log.Contains("Destroying duplicate: Menu"));
    Frames(1);
    EXPECT_FALSE(copyHandle);
    EXPECT_TRUE(plainHandle);
    Seconds(0.5);
    EXPECT_TRUE(Source(menu).IsPlaying());
    EXPECT_EQ(music->MusicList(), std::vector<templ::MusicComponent*>{&menu});
}

TEST_F(MusicServiceTest, MissingTrackIsLoggedTwice) {
    music->Play("Nothing");
    // A single call logs the message twice, and the exact count pins that.
    EXPECT_EQ(log.Count("Can't find music: Nothing"), 2);
}

TEST_F(MusicServiceTest, DisablingATrackFadesItOutAndUnregistersIt) {
    auto& menu = MakeTrack(MusicType::Common::Menu);
    menu.Play();
    Seconds(1.5);
    // The source is kept by reference because the last check concerns it, not the component that
    // is switched off.
    engine::AudioSource& source = Source(menu);
    // Only the component goes, so its source plays on through the fade-out.
    menu.SetEnabled(false);
    EXPECT_TRUE(music->MusicList().empty());
    EXPECT_TRUE(Active().empty());
    Seconds(1.1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MusicServiceTest, FadesNeverReachADestroyedSource) {
    auto& menu = MakeTrack(MusicType::Common::Menu);
    auto& other = MakeTrack(MusicType::Common::GamePlay);
    menu.Play();
    Frames(10);
    int completed = 0;
    menu.FadeToVolume(0.1f, 0.5f, [&](templ::MusicComponent&) { ++completed; });
    // The source vanishes at once while the fade above is still under way. Its callback must then
    // stay silent, so completed remains 0.
    engine::DestroyImmediate(Source(menu));
    other.Play(); // cross-fades the started one, whose source is gone
    // Off and on follow each other without a frame between them, and the surviving track must
    // still finish at full volume.
    music->SetIsMusicEnabled(false);
    music->SetIsMusicEnabled(true);
    Seconds(2.0);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(Source(other).Volume(), 0.75f);
}
