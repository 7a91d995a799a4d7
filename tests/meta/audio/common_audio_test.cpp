/*
 * Checks the way of a common sound from JSON to the player: the reader turns text into a
 * catalogue, LoadCommonAudioClips fills in its clips, and CommonAudioController plays them through
 * AudioController. The playing tests build the catalogue in memory and count plays on a null
 * device, with time set by hand. The content tests read the shipped JSON and the generated sound
 * files, so both content folders must be in place. Where a sound cannot load, the tests also
 * listen to the log, because silence there is part of the rule.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "fakes/audio_fakes.h"
#include "fakes/log_capture.h"
#include "meta/audio/audio_controller.h"
#include "meta/audio/meta_audio.h"

namespace {

using contracts::AudioClipConfigData;
using contracts::ECommonAudio;
using meta::AudioController;
using meta::CommonAudioController;
using meta::CommonAudioDatabaseAsset;

// A clip of a name and a length without a file; the length is what the repeat guard measures by.
engine::AudioClipPtr Clip(const char* name, float seconds) {
  return std::make_shared<engine::AudioClip>(name, seconds);
}

// Plays into a null device through the real player, so the repeat guard is the real one.
struct CommonAudioRig {
  // The default settings are overlap 0.5, then volume 0.9. A sound without settings of its own
  // plays at 0.9, and its clip may repeat after half its length.
  explicit CommonAudioRig(CommonAudioDatabaseAsset database)
      : audio(settings, {{0.5f, 0.9f}}, device, time), common(audio, database) {
    audio.Initialize();
  }
  // The order of these members matters: `audio` is built from time, settings and device, and
  // `common` from `audio`, so each must be declared after what it uses.
  audio_test::FakeTime time;
  audio_test::FakeGameSettings settings;
  engine::NullAudioDevice device;
  AudioController audio;
  CommonAudioController common;
};

TEST(CommonAudioController, PlaysByTheCatalogueWithItsSettingsOrTheDefaultsAndSkipsSoundsWithoutAClip) {
  const auto tap = Clip("tap", 0.2f), bell = Clip("bell", 2.0f);
  CommonAudioDatabaseAsset database;
  // A later entry for one sound replaces the earlier one.
  database.AudioClips = {{ECommonAudio::TAP, "old", Clip("old", 1)},
                         {ECommonAudio::TAP, "tap", tap},
                         {ECommonAudio::GET_COINS, "bell", bell},
                         {ECommonAudio::GET_STAR, "missing", nullptr}};
  // Overlap 1.0, then volume 0.3. Only TAP has an entry, so GET_COINS below shows the fallback to
  // the rig's defaults.
  database.AudioConfigs = {{ECommonAudio::TAP, {1.0f, 0.3f}}};
  CommonAudioRig rig(database);

  rig.common.PlaySound(ECommonAudio::TAP);
  EXPECT_EQ(rig.device.LastPlayed(), "tap");
  EXPECT_FLOAT_EQ(rig.device.LastVolume(), 0.3f);
  rig.common.PlaySound(ECommonAudio::GET_COINS);
  EXPECT_EQ(rig.device.LastPlayed(), "bell");
  EXPECT_FLOAT_EQ(rig.device.LastVolume(), 0.9f);  // the default settings
  rig.common.PlaySound(ECommonAudio::GET_STAR);    // its file did not load
  // This sound has no catalogue entry at all, unlike GET_STAR, whose entry holds a null clip.
  rig.common.PlaySound(ECommonAudio::APPEAR_REWARD);
  rig.common.PlaySound(ECommonAudio::META_BACKGROUND);  // a music track, not a sound
  EXPECT_EQ(rig.device.PlayCount(), 2);
}

// The guard goes by the clip and not by the sound number, so two sounds that share a clip also
// block each other.
TEST(CommonAudioController, TwoSoundsOfOneClipShareItsRepeatGuard) {
  const auto shared = Clip("shared", 2.0f), other = Clip("other", 2.0f);
  CommonAudioDatabaseAsset database;
  database.AudioClips = {{ECommonAudio::OPEN_WINDOW, "shared", shared},
                         {ECommonAudio::CLOSE_WINDOW, "shared", shared},
                         {ECommonAudio::TAP, "other", other}};
  CommonAudioRig rig(database);
  rig.common.PlaySound(ECommonAudio::OPEN_WINDOW);
  rig.common.PlaySound(ECommonAudio::CLOSE_WINDOW);  // blocked: the same clip
  rig.common.PlaySound(ECommonAudio::TAP);           // another clip is never blocked
  EXPECT_EQ(rig.device.PlayCount(), 2);
  // The first play was at 0, so this is exactly the limit: the guard must already be open at 1.0,
  // not only after it.
  rig.time.now = 1.0;  // 2 s x (1 - 0.5)
  rig.common.PlaySound(ECommonAudio::CLOSE_WINDOW);
  EXPECT_EQ(rig.device.PlayCount(), 3);
}

TEST(CommonAudioController, AMissingSoundFileStaysSilentWithoutAWordAndTheRestStillPlay) {
  const auto folder = std::filesystem::temp_directory_path() / "diner_common_audio_test";
  std::filesystem::create_directories(folder);
  {
    // The smallest valid WAV: 0.1 s of silence at 8 kHz.
    std::ofstream out(folder / "tap.wav", std::ios::binary);
    // Writes the number's bytes as they lie in memory; WAV fields are little-endian, so this
    // relies on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 1600 of
    // data. The format is PCM, one channel, 8000 samples a second at 2 bytes each, hence 16000
    // bytes a second, and 1600 / 16000 gives 0.1 s.
    out.write("RIFF", 4), u32(36 + 1600), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(8000), u32(16000);
    u16(2), u16(16), out.write("data", 4), u32(1600);
    out.write(std::string(1600, '\0').data(), 1600);
  }
  // The block above has closed the stream, so the whole file is on disk before the device looks in
  // this folder.
  engine::NullAudioDevice device(engine::AssetPaths(std::vector<std::string>{folder.string()}));
  CommonAudioDatabaseAsset database;
  // Both clips start null, so a clip found after the load was put there by the loader. Nothing
  // writes gone.wav.
  database.AudioClips = {{ECommonAudio::TAP, "tap.wav", nullptr}, {ECommonAudio::GET_STAR, "gone.wav", nullptr}};
  std::vector<std::string> lines;
  // Takes lines of every level, so even an informational line about the missing file fails the
  // test.
  auto logged =
      engine::Log::OnMessage().Subscribe([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  meta::LoadCommonAudioClips(database, device);
  ASSERT_TRUE(database.AudioClips[0].Clip);
  EXPECT_NEAR(database.AudioClips[0].Clip->Length(), 0.1f, 1e-4f);
  EXPECT_FALSE(database.AudioClips[1].Clip);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(lines.empty()) << lines.front();
  std::filesystem::remove_all(folder);
}

TEST(GlobalAudioContent,
     TheShippedCataloguesHaveEveryInterfaceAndHomeSoundAndBothMusicTracksAndTheirFilesAreGenerated) {
  const auto data = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/audio/audio.json", meta::ReadGlobalAudioData);
  ASSERT_TRUE(data) << data.Error().Text();
  // The sets answer which sounds are present, while `files` gathers the paths of all three lists
  // for the one check at the end.
  std::set<ECommonAudio> sounds, tracks;
  std::vector<std::string> files;
  for (const auto& clip : data->CommonAudioDatabase.AudioClips)
    sounds.insert(clip.Audio), files.push_back(clip.ClipPath);
  for (const auto& track : data->CommonAudioDatabase.BackgroundAudioData)
    tracks.insert(track.Audio), files.push_back(track.ClipReference);
  // 10 and 11 are left out: the tests below use those numbers for background tracks, and the
  // tracks are checked by name next.
  for (int value : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14})
    EXPECT_TRUE(sounds.count(static_cast<ECommonAudio>(value))) << "sound " << value;
  EXPECT_TRUE(tracks.count(ECommonAudio::CORE_BACKGROUND));
  EXPECT_TRUE(tracks.count(ECommonAudio::META_BACKGROUND));
  const auto meta =
      engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/audio/meta_audio.json", meta::ReadMetaAudioDatabaseAsset);
  ASSERT_TRUE(meta) << meta.Error().Text();
  std::set<meta::EMetaAudio> homeSounds;
  for (const auto& clip : meta->AudioClips) files.push_back(clip.AssetReference), homeSounds.insert(clip.Audio);
  // Every home-scene sound but the unused BACKGROUND: the code plays some, cutscene steps name any.
  for (int value = 2; value <= 9; ++value)
    EXPECT_TRUE(homeSounds.count(static_cast<meta::EMetaAudio>(value))) << "home sound " << value;
  // Catalogue paths are relative to the generated content folder, not to the one the JSON came
  // from. Asking for the length has the file read rather than merely found.
  for (const auto& file : files)
    EXPECT_TRUE(engine::ReadAudioLength((std::filesystem::path(DINER_GENERATED_CONTENT_DIR) / file).string())) << file;
}

// The error must give the full path to the bad value, with list indexes from 0, so that one entry
// can be found in a long catalogue. In the last case each entry is fine alone; the second repeats
// track 11, so the blame falls on index 1.
TEST(GlobalAudioContent, BadEntriesNameTheirField) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {R"({"_audioClips": {}})", "_audioClips"},
      {R"({"_audioClips": [{"_audio": "TAP", "_clip": "a.wav"}]})", "_audioClips[0]._audio"},
      {R"({"_audioClips": [{"_audio": 1, "_clip": 5}]})", "_audioClips[0]._clip"},
      {R"({"_audioConfigs": [{"_audio": 1, "_config": {"_soundVolume": "loud"}}]})",
       "_audioConfigs[0]._config._soundVolume"},
      {R"({"_backgroundAudioData": [{"_audio": 11, "_clipReference": "a.wav"}, {"_audio": 11, "_clipReference": "b.wav"}]})",
       "_backgroundAudioData[1]._audio"},
  };
  for (const auto& c : cases) {
    const auto read = meta::ReadGlobalAudioData(c.text);
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << read.Error().Text();
  }
}

// One odd number never costs the game every sound: a volume below 0 plays silent, a fade
// of 0 seconds or less ends at once, and a sound number no code plays is never asked for.
TEST(GlobalAudioContent, OddValuesAreReadAsWritten) {
  // Numbers out of the usual range and entries with fields left out must neither fail the read nor
  // be clamped or dropped.
  const auto read = meta::ReadGlobalAudioData(R"({
    "_defaultAudioClipConfig": {"_soundVolume": -0.5},
    "_audioClips": [{"_audio": 0, "_clip": "zero.wav"}, {"_audio": 1, "_clip": "tap.wav"}, {"_audio": 2}],
    "_audioConfigs": [{"_audio": -3, "_config": {"_soundVolume": -1, "_soundOverlapping": 3}}, {"_audio": 4}],
    "_backgroundAudioData": [{"_audio": 99, "_clipReference": "music.ogg"}, {"_audio": 10}],
    "_volumeFadeModes": [{"_mode": 1, "_duration0": -1, "_duration1": -0.25}]})");
  ASSERT_TRUE(read) << read.Error().Text();
  EXPECT_EQ(read->AudioController.DefaultAudioClipConfig.SoundVolume, -0.5f);
  const auto& database = read->CommonAudioDatabase;
  ASSERT_EQ(database.AudioClips.size(), 3u);
  EXPECT_EQ(static_cast<int>(database.AudioClips[0].Audio), 0);
  EXPECT_EQ(database.AudioClips[1].ClipPath, "tap.wav");
  // The entry stays in the list with an empty path.
  EXPECT_EQ(database.AudioClips[2].ClipPath, "") << "a sound without a clip";
  ASSERT_EQ(database.AudioConfigs.size(), 2u);
  EXPECT_EQ(static_cast<int>(database.AudioConfigs[0].Audio), -3);
  EXPECT_EQ(database.AudioConfigs[0].Config.SoundVolume, -1.0f);
  EXPECT_EQ(database.AudioConfigs[0].Config.SoundOverlapping, 3.0f);
  // This default is the entry's own 1.0, not the -0.5 that the same text sets as
  // _defaultAudioClipConfig.
  EXPECT_EQ(database.AudioConfigs[1].Config.SoundVolume, 1.0f) << "no settings of its own: the defaults";
  ASSERT_EQ(database.BackgroundAudioData.size(), 2u);
  // Compared as a number, since the reader keeps a value that need not match a named sound.
  EXPECT_EQ(static_cast<int>(database.BackgroundAudioData[0].Audio), 99);
  EXPECT_EQ(database.BackgroundAudioData[1].ClipReference, "");
  // Sounds without a clip, or whose file does not read, are passed over silently.
  meta::CommonAudioDatabaseAsset loaded = database;
  engine::NullAudioDevice device;
  fakes::LogCapture log;
  // Covers both kinds at once: two paths the device has no file for and one empty path. The
  // capture takes warnings and above.
  meta::LoadCommonAudioClips(loaded, device);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  ASSERT_EQ(read->BackgroundMusic.VolumeFadeModes.size(), 1u);
  EXPECT_EQ(read->BackgroundMusic.VolumeFadeModes[0].Duration0, -1.0f);
  EXPECT_EQ(read->BackgroundMusic.VolumeFadeModes[0].Duration1, -0.25f);
}

// The callback runs only for a loaded clip, so a caller must not wait for an answer to learn of a
// failure. The capture starts at Info here, stricter than its default of Warning.
TEST(AudioClipLoader, AClipThatDoesNotLoadNeverAnswersAndLogsNothing) {
  engine::NullAudioDevice device;
  meta::AudioClipLoadController loader(device);
  fakes::LogCapture log(engine::LogLevel::Info);
  int answers = 0;
  loader.Load("sounds/none/missing.wav", [&answers](const engine::AudioClipPtr&) { ++answers; });
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
