/*
 * Drives a MetaAudioController through a real AudioController onto a device that only records,
 * with a loader that holds each clip until the test releases it. A request goes from the
 * controller to the loader, and on Deliver from the callback to the player, which applies the
 * repeat guard and volume before the device counts a play. The rig's clock decides whether a
 * repeat is refused, so tests set it before asking again. The content tests at the end need none
 * of this and only parse JSON text.
 */
#include "meta/audio/meta_audio.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "fakes/audio_fakes.h"
#include "meta/audio/audio_controller.h"

namespace {

using contracts::AudioClipConfigData;
using contracts::ECommonAudio;
using meta::EMetaAudio;

// Holds every load until Deliver, then answers all callers of a reference with one clip.
class HeldMetaClipLoader : public contracts::IAssetReferenceLoadController<engine::AudioClip> {
 public:
  // Every call is counted, including those answered at once from `loaded`, so `loads` tells how
  // often a clip was asked for and not how often it was fetched.
  void Load(const std::string& reference, Callback callback) override {
    ++loads[reference];
    if (const auto it = loaded.find(reference); it != loaded.end()) return callback(it->second);
    held.emplace_back(reference, std::move(callback));
  }
  void Deliver() {
    // The queue is moved out first, so a callback that calls Load again can append to `held`
    // without disturbing this loop.
    auto waiting = std::move(held);
    for (auto& [reference, callback] : waiting) {
      auto& clip = loaded[reference];
      // Callers waiting on one reference share a single clip object, one second long. That length
      // is what the repeat guard works with.
      if (!clip) clip = std::make_shared<engine::AudioClip>(reference, 1.0f);
      callback(clip);
    }
  }
  std::map<std::string, int> loads;
  std::map<std::string, engine::AudioClipPtr> loaded;
  std::vector<std::pair<std::string, Callback>> held;
};

class TrackRecorder : public contracts::IBackgroundMusicController {
 public:
  void MuteVolumeWithWaiting(float, contracts::EBackgroundMusicVolumeFadeMode) override {}
  // Keeps only whether settings came with the track, which is all the home music test asks about.
  void PlayFadingMusic(ECommonAudio clip, std::optional<AudioClipConfigData> config) override {
    tracks.push_back({clip, config.has_value()});
  }
  std::vector<std::pair<ECommonAudio, bool>> tracks;
};

meta::MetaAudioDatabaseAsset Catalogue() {
  // TAP_CHEST has no settings entry and so falls back to the player's defaults, while
  // BUBBLE_APPEAR brings overlap 1 and volume 0.4.
  return {{{EMetaAudio::TAP_CHEST, "chest"}, {EMetaAudio::BUBBLE_APPEAR, "bubble"}},
          {{EMetaAudio::BUBBLE_APPEAR, {1.0f, 0.4f}}}};
}

struct MetaAudioRig {
  // The default overlap of 0.5 makes a one-second clip refuse repeats for 1 * (1 - 0.5) = 0.5 s.
  // The constructor is given settings, device and time, so those members must stay declared above
  // `player`.
  MetaAudioRig() : player(settings, {{0.5f, 0.9f}}, device, time) { player.Initialize(); }
  std::unique_ptr<meta::MetaAudioController> MakeController() {
    return std::make_unique<meta::MetaAudioController>(player, Catalogue(), music, loader);
  }
  audio_test::FakeTime time;
  audio_test::FakeGameSettings settings;
  engine::NullAudioDevice device;
  meta::AudioController player;
  TrackRecorder music;
  HeldMetaClipLoader loader;
};

TEST(MetaAudioController, StartingTheSceneBringsInTheHomeMusicWithoutSettingsOfItsOwn) {
  MetaAudioRig rig;
  rig.MakeController()->Initialize();
  ASSERT_EQ(rig.music.tracks.size(), 1u);
  EXPECT_EQ(rig.music.tracks[0].first, ECommonAudio::META_BACKGROUND);
  EXPECT_FALSE(rig.music.tracks[0].second);
}

TEST(MetaAudioController, AFirstRequestPlaysWhenItsClipHasLoadedAndRequestsDuringTheLoadMeetTheRepeatGuard) {
  MetaAudioRig rig;
  auto controller = rig.MakeController();
  controller->PlaySound(EMetaAudio::TAP_CHEST);
  controller->PlaySound(EMetaAudio::TAP_CHEST);
  controller->PlaySound(EMetaAudio::BUBBLE_APPEAR);  // no guard: SoundOverlapping 1
  controller->PlaySound(EMetaAudio::BUBBLE_APPEAR);
  controller->PlaySound(EMetaAudio::RADIO);  // no clip: nothing, not even a load
  EXPECT_EQ(rig.device.PlayCount(), 0);
  EXPECT_EQ(rig.loader.loads.count("radio"), 0u);
  rig.loader.Deliver();
  // All callbacks run at time 0. The second chest falls inside its 0.5 s guard and is dropped,
  // while the bubbles have a guard of zero length: 1 + 2 = 3.
  EXPECT_EQ(rig.device.PlayCount(), 3);  // one chest, two bubbles
  EXPECT_FLOAT_EQ(rig.device.LastVolume(), 0.4f);
  // Loaded now: a later request plays during the call, with the default settings.
  rig.time.now = 5;
  controller->PlaySound(EMetaAudio::TAP_CHEST);
  EXPECT_EQ(rig.device.LastPlayed(), "chest");
  EXPECT_FLOAT_EQ(rig.device.LastVolume(), 0.9f);
}

TEST(MetaAudioController, AClipThatArrivesAfterTheSceneWasLeftStillPlays) {
  MetaAudioRig rig;
  auto controller = rig.MakeController();
  controller->PlaySound(EMetaAudio::BUBBLE_APPEAR);
  // The load callback is still waiting here, so it must work without the controller. The player it
  // ends in belongs to the rig and lives on.
  controller.reset();
  rig.loader.Deliver();
  EXPECT_EQ(rig.device.LastPlayed(), "bubble");
}

TEST(MetaAudioContent, BadEntriesNameTheirField) {
  // In turn: a sound given as text instead of a number, a reference that is no string, a sound
  // listed twice, which is reported at its second entry, and a wrong type deep inside a config.
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {R"({"_audioClips": [{"_audio": "TAP", "_assetReference": "a.wav"}]})", "_audioClips[0]._audio"},
      {R"({"_audioClips": [{"_audio": 2, "_assetReference": 5}]})", "_audioClips[0]._assetReference"},
      {R"({"_audioClips": [{"_audio": 2, "_assetReference": "a"}, {"_audio": 2, "_assetReference": "b"}]})",
       "_audioClips[1]._audio"},
      {R"({"_audioConfigs": [{"_audio": 2, "_config": {"_soundVolume": "x"}}]})",
       "_audioConfigs[0]._config._soundVolume"},
  };
  for (const auto& c : cases) {
    const auto read = meta::ReadMetaAudioDatabaseAsset(c.text);
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << read.Error().Text();
  }
}

// The reader does not check ranges: sounds 0 and -1 and a volume of -2 come through unchanged, and
// missing fields take their defaults.
TEST(MetaAudioContent, OddNumbersAreReadAsWritten) {
  const auto read = meta::ReadMetaAudioDatabaseAsset(R"({
    "_audioClips": [{"_audio": 0, "_assetReference": "zero.wav"}, {"_audio": 2, "_assetReference": "tap.wav"},
                    {"_audio": 3}],
    "_audioConfigs": [{"_audio": -1, "_config": {"_soundVolume": -2}}, {"_audio": 3}]})");
  ASSERT_TRUE(read) << read.Error().Text();
  ASSERT_EQ(read->AudioClips.size(), 3u);
  EXPECT_EQ(static_cast<int>(read->AudioClips[0].Audio), 0);
  EXPECT_EQ(read->AudioClips[1].AssetReference, "tap.wav");
  EXPECT_EQ(read->AudioClips[2].AssetReference, "") << "a sound without a reference";
  ASSERT_EQ(read->AudioConfigs.size(), 2u);
  EXPECT_EQ(static_cast<int>(read->AudioConfigs[0].Audio), -1);
  EXPECT_EQ(read->AudioConfigs[0].Config.SoundVolume, -2.0f);
  EXPECT_EQ(read->AudioConfigs[1].Config.SoundVolume, 1.0f) << "no settings of its own: the defaults";
}

}  // namespace
