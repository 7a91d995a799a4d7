/*
 * Tests the player of short sounds and the controller of background music against a recording
 * device. Sounds are checked by setting a fake clock and counting which requests reach the device.
 * Music is checked by stepping the controller in quarter seconds and comparing the device's volume
 * after each step, so fades, pauses and loop ends appear as lists of numbers. Settings, device and
 * loader are shared between test and controller, and a test steers a change by switching the music
 * setting or holding back a clip.
 */
#include "meta/audio/audio_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "fakes/audio_fakes.h"

namespace {

using contracts::AudioClipConfigData;
using contracts::EBackgroundMusicVolumeFadeMode;
using contracts::ECommonAudio;
using meta::AudioController;
using meta::BackgroundMusicController;

engine::AudioClipPtr ControllerClip(const char* name, float seconds) {
  return std::make_shared<engine::AudioClip>(name, seconds);
}

// One clip is requested at each of the ascending times, and `played` is how many of those requests
// get through.
struct OverlapCase {
  const char* name;
  float overlap;
  std::vector<double> requests;  // game times
  int played;
};

TEST(AudioController, DropsARepeatOfOneClipWithinItsLengthTimesOneMinusOverlap) {
  // The guard runs from the last start that was heard, not from refused requests. In "half" 0
  // plays, 0.5 and 0.99 are refused, 1.0 plays, 1.5 is refused because it is only 0.5 s later, and
  // 2.0 plays: 3.
  const OverlapCase cases[] = {
      // A 2-second clip with the default 0.5 may start again 1 second after it started,
      // exactly then included.
      {"half", 0.5f, {0, 0.5, 0.99, 1.0, 1.5, 2.0}, 3},
      {"no guard", 1.0f, {0, 0, 0.1}, 3},
      {"whole length", 0.0f, {0, 1.9, 2.0}, 2},
  };
  for (const auto& c : cases) {
    // Clock, device and player are new for each case, so neither a guard nor a play count carries
    // over.
    audio_test::FakeTime time;
    audio_test::FakeGameSettings settings;
    engine::NullAudioDevice device;
    AudioController audio(settings, {}, device, time);
    const auto clip = ControllerClip("swipe", 2.0f);
    for (double at : c.requests) {
      time.now = at;
      audio.PlaySound(clip, {c.overlap, 1.0f});
    }
    EXPECT_EQ(device.PlayCount(), c.played) << c.name;
  }
}

TEST(AudioController, GuardsPerClipUsesTheDefaultsAndFollowsTheSoundSetting) {
  audio_test::FakeTime time;
  audio_test::FakeGameSettings settings;
  engine::NullAudioDevice device;
  AudioController audio(settings, {{0.0f, 0.7f}}, device, time);
  audio.Initialize();
  const auto a = ControllerClip("a", 1.0f), b = ControllerClip("b", 1.0f);
  audio.PlaySound(a);
  EXPECT_FLOAT_EQ(device.LastVolume(), 0.7f);
  // Still at time 0, where a second `a` would be refused; `b` passes because each clip has its own
  // guard.
  audio.PlaySound(b);
  audio.PlaySound(a);  // blocked for its whole length by the default
  EXPECT_EQ(device.PlayCount(), 2);
  // Sounds off: still started, at volume 0, and still guarded.
  settings.SetSoundValue(0);
  EXPECT_FLOAT_EQ(device.SoundVolume(), 0.0f);
  // Exactly one clip length after the first start, so the first request passes and the second is
  // refused, muted or not: 2 + 1 = 3.
  time.now = 1.0;
  audio.PlaySound(a);
  audio.PlaySound(a);
  EXPECT_EQ(device.PlayCount(), 3);
  audio.PlaySound(nullptr);
  EXPECT_EQ(device.PlayCount(), 3);
}

// Hands out clips at once, or holds the callbacks until Deliver.
class FakeClipLoader : public contracts::IAssetReferenceLoadController<engine::AudioClip> {
 public:
  // A reference missing from `clips` makes at() throw, so a misspelt name fails the test instead
  // of passing as silence.
  void Load(const std::string& reference, Callback callback) override {
    if (hold)
      held.emplace_back(reference, std::move(callback));
    else
      callback(clips.at(reference));
  }
  // Answers in the order of the requests, which the test with two pending loads relies on. `hold`
  // stays as it was, so later loads still wait.
  void Deliver() {
    for (auto& [reference, callback] : held) callback(clips.at(reference));
    held.clear();
  }
  std::map<std::string, engine::AudioClipPtr> clips{
      {"core", ControllerClip("core", 30)}, {"meta", ControllerClip("meta", 30)}, {"short", ControllerClip("short", 4)}};
  bool hold = false;
  std::vector<std::pair<std::string, Callback>> held;
};

constexpr auto kCore = ECommonAudio::CORE_BACKGROUND;
const auto kMeta = static_cast<ECommonAudio>(11);
constexpr auto kShort = ECommonAudio::INTRO_CLIP;

// The only mode with durations is PlaySound, with half a second down and half a second up. Two
// tracks last 30 s, so their loop fades stay out of the shorter tests, and the third lasts 4 s to
// bring them close.
class BackgroundMusic : public ::testing::Test {
 protected:
  BackgroundMusic()
      : music(settings, {{{EBackgroundMusicVolumeFadeMode::PlaySound, 0.5f, 0.5f}}},
              {{kCore, "core"}, {kMeta, "meta"}, {kShort, "short"}}, device, loader) {
    music.Initialize();
  }
  // The music volume after each of `frames` steps of 0.25 s.
  std::vector<float> Run(int frames) {
    std::vector<float> volumes;
    for (int i = 0; i < frames; ++i) {
      // A quarter second is exact in binary, so full-volume fades give exact values such as 0.75
      // and can be compared with ==.
      music.CustomUpdate(0.25f);
      volumes.push_back(device.MusicVolume());
    }
    return volumes;
  }
  const std::string& Playing() const {
    // Gives the function something lasting to refer to while no music is set.
    static const std::string none;
    return device.CurrentMusic() ? device.CurrentMusic()->Path() : none;
  }

  audio_test::FakeGameSettings settings;
  engine::NullAudioDevice device;
  FakeClipLoader loader;
  BackgroundMusicController music;
};

TEST_F(BackgroundMusic, TheFirstTrackRisesFromSilenceOverASecondWithoutAPause) {
  music.PlayFadingMusic(kCore, AudioClipConfigData{0.5f, 0.6f});
  // The first step still shows the starting volume, so a one-second fade needs five steps, each
  // adding 0.6 * 0.25 = 0.15. The tolerance is there because 0.6 is not exact in binary.
  EXPECT_THAT(Run(6), ::testing::Pointwise(::testing::FloatNear(1e-6f),
                                           std::vector<float>{0.0f, 0.15f, 0.3f, 0.45f, 0.6f, 0.6f}));
  EXPECT_EQ(Playing(), "core");
  EXPECT_EQ(music.CurrentClip(), kCore);
  EXPECT_FALSE(music.IsChanging());
}

TEST_F(BackgroundMusic, AChangeFadesOutPausesAndFadesInOverThreeSeconds) {
  music.PlayFadingMusic(kCore, std::nullopt);
  Run(5);
  music.PlayFadingMusic(kMeta, std::nullopt);
  // Three seconds are twelve steps, plus the first one, which only shows the starting volume.
  const auto volumes = Run(13);
  // Down over the first second, silent through the second, the new track up in the third.
  EXPECT_EQ(volumes,
            (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(Playing(), "meta");
  EXPECT_FALSE(music.IsChanging());
  // The current track again, with other settings too: nothing.
  music.PlayFadingMusic(kMeta, AudioClipConfigData{0.5f, 0.2f});
  EXPECT_FALSE(music.IsChanging());
}

TEST_F(BackgroundMusic, ASoundDipsTheMusicForItsLengthAndBringsItBack) {
  music.PlayFadingMusic(kCore, std::nullopt);
  Run(5);
  music.MuteVolumeWithWaiting(0.5f, EBackgroundMusicVolumeFadeMode::PlaySound);
  // Two steps down to 0, two steps of waiting for the 0.5 s, two steps up, then rest at full
  // volume.
  EXPECT_EQ(Run(8), (std::vector<float>{1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 1.0f}));
  // No wait: down and straight back up.
  music.MuteVolumeWithWaiting(0, EBackgroundMusicVolumeFadeMode::PlaySound);
  EXPECT_EQ(Run(5), (std::vector<float>{1.0f, 0.5f, 0.0f, 0.5f, 1.0f}));
  EXPECT_TRUE(music.IsWaitingForLoop());
  // A mode without durations does nothing.
  music.MuteVolumeWithWaiting(0.5f, static_cast<EBackgroundMusicVolumeFadeMode>(2));
  EXPECT_FALSE(music.IsChanging());
}

TEST_F(BackgroundMusic, PlayOrContinueSwitchesAtOnceAndADipItInterruptsStaysWhereItWas) {
  music.PlayOrContinue(kCore);
  EXPECT_EQ(Playing(), "core");
  EXPECT_FLOAT_EQ(device.MusicVolume(), 1.0f);  // no fade in: the volume the music had
  EXPECT_FALSE(music.IsChanging());
  Run(4);
  music.PlayOrContinue(kCore);  // the current track goes on
  // Four steps of 0.25 s have passed since the start, so a position of 1.0 shows that the repeated
  // call did not restart the track.
  EXPECT_FLOAT_EQ(music.MusicPosition(), 1.0f);
  music.MuteVolumeWithWaiting(0.5f, EBackgroundMusicVolumeFadeMode::PlaySound);
  Run(2);  // 1.0, 0.5
  music.PlayOrContinue(kMeta);
  EXPECT_EQ(Playing(), "meta");
  EXPECT_EQ(music.CurrentClip(), kMeta);
  // The dip was at 0.5 when the switch ended it, and nothing brings the volume back up to 1.
  EXPECT_EQ(Run(3), (std::vector<float>{0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(music.IsWaitingForLoop());
}

TEST_F(BackgroundMusic, APlayOrContinueStillLoadingIsNotCancelledAndStopsTheChangeRunningWhenItsClipComes) {
  loader.hold = true;
  music.PlayOrContinue(kMeta);
  music.PlayFadingMusic(kCore, std::nullopt);
  Run(2);
  loader.Deliver();  // meta arrives first and takes over; core's change is stopped
  Run(8);
  EXPECT_EQ(Playing(), "meta");
  // Core's clip is delivered after meta's, so this also shows that the late clip of a stopped
  // change is not taken.
  EXPECT_EQ(music.CurrentClip(), kMeta);
  EXPECT_FALSE(music.IsChanging());
}

TEST_F(BackgroundMusic, NearTheEndOfEachLoopTheMusicFadesOutWrapsInSilenceAndComesBack) {
  music.PlayOrContinue(kCore);  // 30 s
  // The fades last two seconds, or eight steps of 0.125. Starting from index 112 that gives 0.5 at
  // 116, 0 at 120, 0.5 at 124 and full volume at 128.
  const auto volumes = Run(130);
  EXPECT_FLOAT_EQ(volumes[111], 1.0f);  // 27.75 s in
  EXPECT_FLOAT_EQ(volumes[112], 1.0f);  // 28 s: two seconds before the end the fade starts
  EXPECT_FLOAT_EQ(volumes[116], 0.5f);
  EXPECT_FLOAT_EQ(volumes[120], 0.0f);  // the loop wraps in silence
  EXPECT_FLOAT_EQ(volumes[124], 0.5f);
  EXPECT_FLOAT_EQ(volumes[128], 1.0f);
  EXPECT_FLOAT_EQ(volumes[129], 1.0f);
  EXPECT_TRUE(music.IsWaitingForLoop());
}

TEST_F(BackgroundMusic, ATrackOfFourSecondsFadesWithoutRest) {
  music.PlayOrContinue(kShort);
  // The two fades fill the whole track. A round takes 17 steps because its first one repeats full
  // volume: it starts at 8 and again at 25, so silence falls at 16 and 33, and full volume at 24
  // and 41.
  const auto volumes = Run(42);
  // From 2 s in: down over 2 s, up over 2 s, and at once down again.
  EXPECT_EQ(std::vector<float>(volumes.begin() + 8, volumes.begin() + 10), (std::vector<float>{1.0f, 0.875f}));
  EXPECT_FLOAT_EQ(volumes[16], 0.0f);
  EXPECT_FLOAT_EQ(volumes[24], 1.0f);
  EXPECT_FLOAT_EQ(volumes[25], 1.0f);
  EXPECT_FLOAT_EQ(volumes[26], 0.875f);
  EXPECT_FLOAT_EQ(volumes[33], 0.0f);
  EXPECT_FLOAT_EQ(volumes[41], 1.0f);
}

TEST_F(BackgroundMusic, WithMusicOffTracksStillChangeAtSilenceAndTurningItOnFadesInOverASecond) {
  settings.SetMusicValue(0);
  Run(4);
  music.PlayFadingMusic(kCore, AudioClipConfigData{0.5f, 0.8f});
  EXPECT_EQ(Run(6), std::vector<float>(6, 0.0f));
  EXPECT_EQ(Playing(), "core");
  music.PlayFadingMusic(kMeta, std::nullopt);
  // Enough steps for the whole change of three seconds, which runs its course although nothing is
  // heard.
  Run(13);
  EXPECT_EQ(Playing(), "meta");
  EXPECT_FLOAT_EQ(device.MusicVolume(), 0.0f);
  settings.SetMusicValue(1);
  EXPECT_EQ(Run(5), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(BackgroundMusic, ASettingsChangeWhileWaitingForTheClipCancelsTheChange) {
  music.PlayFadingMusic(kCore, std::nullopt);
  Run(5);
  loader.hold = true;
  music.PlayFadingMusic(kMeta, std::nullopt);
  Run(2);
  settings.SetMusicValue(0);
  loader.Deliver();
  // These values are the fade to silence for the music setting. That it begins at 1.0 shows the
  // old track had not started to fade during the two steps spent waiting for the new clip.
  EXPECT_EQ(Run(6), (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}));
  EXPECT_EQ(Playing(), "core");
  // The cancelled change must leave the recorded track alone as well, so that it agrees with what
  // the device plays.
  EXPECT_EQ(music.CurrentClip(), kCore);
}

}  // namespace
