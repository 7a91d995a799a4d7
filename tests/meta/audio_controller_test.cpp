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

engine::AudioClipPtr Clip(const char* name, float seconds) {
  return std::make_shared<engine::AudioClip>(name, seconds);
}

struct OverlapCase {
  const char* name;
  float overlap;
  std::vector<double> requests;  // game times
  int played;
};

TEST(AudioController, DropsARepeatOfOneClipWithinItsLengthTimesOneMinusOverlap) {
  const OverlapCase cases[] = {
      // A 2-second clip with the default 0.5 may start again 1 second after it started,
      // exactly then included.
      {"half", 0.5f, {0, 0.5, 0.99, 1.0, 1.5, 2.0}, 3},
      {"no guard", 1.0f, {0, 0, 0.1}, 3},
      {"whole length", 0.0f, {0, 1.9, 2.0}, 2},
  };
  for (const auto& c : cases) {
    audio_test::FakeTime time;
    audio_test::FakeGameSettings settings;
    engine::NullAudioDevice device;
    AudioController audio(settings, {}, device, time);
    const auto clip = Clip("swipe", 2.0f);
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
  const auto a = Clip("a", 1.0f), b = Clip("b", 1.0f);
  audio.PlaySound(a);
  EXPECT_FLOAT_EQ(device.LastVolume(), 0.7f);
  audio.PlaySound(b);
  audio.PlaySound(a);  // blocked for its whole length by the default
  EXPECT_EQ(device.PlayCount(), 2);
  // Sounds off: still started, at volume 0, and still guarded.
  settings.SetSoundValue(0);
  EXPECT_FLOAT_EQ(device.SoundVolume(), 0.0f);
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
  void Load(const std::string& reference, Callback callback) override {
    if (hold)
      held.emplace_back(reference, std::move(callback));
    else
      callback(clips.at(reference));
  }
  void Deliver() {
    for (auto& [reference, callback] : held) callback(clips.at(reference));
    held.clear();
  }
  std::map<std::string, engine::AudioClipPtr> clips{{"core", Clip("core", 30)}, {"meta", Clip("meta", 30)}};
  bool hold = false;
  std::vector<std::pair<std::string, Callback>> held;
};

constexpr auto kCore = ECommonAudio::CORE_BACKGROUND;
const auto kMeta = static_cast<ECommonAudio>(11);

class BackgroundMusic : public ::testing::Test {
 protected:
  BackgroundMusic()
      : music(settings, {{{EBackgroundMusicVolumeFadeMode::PlaySound, 0.5f, 0.5f}}}, {{kCore, "core"}, {kMeta, "meta"}},
              device, loader) {
    music.Initialize();
  }
  // The music volume after each of `frames` steps of 0.25 s.
  std::vector<float> Run(int frames) {
    std::vector<float> volumes;
    for (int i = 0; i < frames; ++i) {
      music.CustomUpdate(0.25f);
      volumes.push_back(device.MusicVolume());
    }
    return volumes;
  }
  const std::string& Playing() const {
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
  EXPECT_EQ(Run(8), (std::vector<float>{1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 1.0f}));
  // A mode without durations does nothing.
  music.MuteVolumeWithWaiting(0.5f, static_cast<EBackgroundMusicVolumeFadeMode>(2));
  EXPECT_FALSE(music.IsChanging());
}

TEST_F(BackgroundMusic, ASettingsChangeWhileWaitingForTheClipCancelsTheChange) {
  music.PlayFadingMusic(kCore, std::nullopt);
  Run(5);
  loader.hold = true;
  music.PlayFadingMusic(kMeta, std::nullopt);
  Run(2);
  settings.SetMusicValue(0);
  loader.Deliver();
  EXPECT_EQ(Run(6), (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}));
  EXPECT_EQ(Playing(), "core");
  EXPECT_EQ(music.CurrentClip(), kCore);
}

}  // namespace
