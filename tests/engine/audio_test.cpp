/*
 * Builds small WAV and Ogg files byte by byte, writes them to a temporary folder and checks the
 * length that is read back from their headers. The same files feed a null audio device, which
 * resolves clips under its roots and records what was played. The generated board sounds are read
 * from disk as they are, and the volume fade is stepped by hand with no audio involved.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Appends the low byte first, as WAV and Ogg store numbers, whatever the byte order of the host:
// 8000 (0x1F40) becomes 40 1F 00 00.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
void PutText(Bytes& b, const char* s) {
  for (; *s; ++s) b.push_back(static_cast<unsigned char>(*s));
}

// A PCM WAV whose data chunk says `claimed` bytes and holds `held`, with an extra chunk
// before "fmt " as some writers put one.
Bytes Wav(std::uint32_t rate, std::uint16_t channels, std::uint32_t claimed, std::uint32_t held) {
  Bytes b;
  PutText(b, "RIFF");
  // The RIFF size stays 0, so the lengths expected below hold only for a reader that does not
  // depend on it.
  Put32(b, 0);
  PutText(b, "WAVE");
  PutText(b, "LIST");
  Put32(b, 3);
  PutText(b, "abc");
  b.push_back(0);  // padding of the odd-sized chunk
  PutText(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, channels);
  Put32(b, rate);
  // Bytes per second at 16 bits a sample. For 8000 Hz mono this is 16000, so 16000 bytes of data
  // last one second; stereo doubles the rate and halves the time.
  Put32(b, rate * channels * 2);
  Put16(b, static_cast<std::uint16_t>(channels * 2));
  Put16(b, 16);
  PutText(b, "data");
  Put32(b, claimed);
  b.resize(b.size() + held, 0);
  return b;
}

// Two Ogg pages: the Vorbis identification header, then `middle` bytes of sound, then a
// last page at `granule`.
Bytes Ogg(std::uint32_t rate, std::uint64_t granule, std::size_t middle = 0) {
  Bytes b;
  auto page = [&](std::uint64_t position) {
    PutText(b, "OggS");
    b.push_back(0);
    b.push_back(0);
    // The 64-bit granule position goes out as two 32-bit halves, low half first, which together
    // form one little-endian number.
    Put32(b, static_cast<std::uint32_t>(position));
    Put32(b, static_cast<std::uint32_t>(position >> 32));
    b.resize(b.size() + 13, 0);  // serial, sequence, checksum, one segment
  };
  page(0);
  b.push_back(1);
  PutText(b, "vorbis");
  Put32(b, 0);
  b.push_back(2);
  Put32(b, rate);
  b.resize(b.size() + 16 + middle, 0);
  page(granule);
  b.resize(b.size() + 20, 0);
  return b;
}

// Gives each test a folder named after the test, so that tests running side by side do not
// overwrite each other's files. TearDown removes it with everything in it.
class AudioFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("diner_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& name, const Bytes& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is returned. It does not create folders: a name such as "sounds/tick.wav"
    // needs its folder made first.
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return (dir / name).string();
  }
  std::filesystem::path dir;
};

TEST_F(AudioFiles, LengthComesFromTheHeaderOfEachKind) {
  // WAV seconds are the bytes held divided by the byte rate: cut.wav holds 8000 bytes at 16000 a
  // second, so 0.5, although its header claims 4 seconds. Ogg seconds are the last granule divided
  // by the sample rate: 132300 / 22050 = 6.
  const struct {
    const char* name;
    Bytes bytes;
    float seconds;
  } cases[] = {
      {"mono.wav", Wav(8000, 1, 16000, 16000), 1.0f},
      {"stereo.wav", Wav(8000, 2, 16000, 16000), 0.5f},
      // A header that claims more than the file holds: the file's end counts.
      {"cut.wav", Wav(8000, 1, 64000, 8000), 0.5f},
      {"music.ogg", Ogg(22050, 44100 * 3), 6.0f},
      // Only the head and the tail of a long track are read.
      {"long.ogg", Ogg(44100, 44100 * 90, 3 << 20), 90.0f},
      {"long.wav", Wav(44100, 2, 44100 * 4 * 30, 44100 * 4 * 30), 30.0f},
  };
  for (const auto& c : cases) {
    const auto length = engine::ReadAudioLength(Write(c.name, c.bytes));
    ASSERT_TRUE(length) << c.name << ": " << length.Error().Text();
    EXPECT_FLOAT_EQ(*length, c.seconds) << c.name;
  }
}

TEST_F(AudioFiles, UnreadableFilesNameTheFileAndTheReason) {
  Bytes noData = Wav(8000, 1, 0, 0);
  // With no samples held, the file ends in "data" and its four-byte size. Cutting these 8 bytes
  // leaves a valid format chunk with no data chunk after it.
  noData.resize(noData.size() - 8);  // drop the data chunk's header
  const struct {
    const char* name;
    Bytes bytes;
    const char* reason;
  } cases[] = {
      {"text.wav", {'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an Ogg file"},
      {"nodata.wav", noData, "no sample data"},
      {"opus.ogg", {'O', 'g', 'g', 'S', 0, 0, 0, 0}, "not an Ogg Vorbis stream"},
  };
  for (const auto& c : cases) {
    const std::string file = Write(c.name, c.bytes);
    const auto length = engine::ReadAudioLength(file);
    ASSERT_FALSE(length) << c.name;
    EXPECT_EQ(length.Error().file, file);
    EXPECT_NE(length.Error().reason.find(c.reason), std::string::npos) << length.Error().Text();
  }
  EXPECT_FALSE(engine::ReadAudioLength((dir / "missing.wav").string()));
}

TEST_F(AudioFiles, NullDeviceLoadsLengthsUnderItsRootsAndCountsWhatItPlays) {
  std::filesystem::create_directories(dir / "sounds");
  Write("sounds/tick.wav", Wav(8000, 1, 4000, 4000));
  // The first root does not exist, so the clip is found only if the lookup goes on to the second.
  engine::NullAudioDevice device(engine::AssetPaths({(dir / "missing_root").string(), dir.string()}));
  auto clip = device.LoadClip("sounds/tick.wav");
  ASSERT_TRUE(clip) << clip.Error().Text();
  EXPECT_FLOAT_EQ((*clip)->Length(), 0.25f);
  EXPECT_EQ((*clip)->Path(), "sounds/tick.wav");
  device.PlayOneShot(**clip, 0.5f);
  EXPECT_EQ(device.PlayCount(), 1);
  EXPECT_EQ(device.LastPlayed(), "sounds/tick.wav");
  const auto missing = device.LoadClip("sounds/none.wav");
  ASSERT_FALSE(missing);
  // The error gives the path as the caller asked for it, not one joined to a root.
  EXPECT_EQ(missing.Error().file, "sounds/none.wav");
}

TEST(GeneratedSounds, EveryBoardSoundReadsWithALength) {
  const std::filesystem::path folder = std::filesystem::path(DINER_GENERATED_CONTENT_DIR) / "sounds/board";
  ASSERT_TRUE(std::filesystem::exists(folder));
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".wav") continue;
    const auto length = engine::ReadAudioLength(entry.path().string());
    ASSERT_TRUE(length) << length.Error().Text();
    EXPECT_GT(*length, 0.05f) << entry.path();
    ++count;
  }
  // Without this count, a folder with no WAV files would pass with nothing checked.
  EXPECT_GT(count, 0);
}

TEST(VolumeFade, ShowsTheStartFirstThenRampsOnTheCallersClockToTheEnd) {
  engine::VolumeFade fade;
  fade.Start(1.0f, 0.0f, 1.0f);
  std::vector<float> steps;
  while (fade.Running()) steps.push_back(fade.Advance(0.25f));
  // The first Advance returns the start value without using up its step, so a one-second fade in
  // quarter steps yields five values, not four. Running turns false once the end value has been
  // handed out.
  EXPECT_EQ(steps, (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
  fade.Start(0.2f, 0.8f, 0.0f);
  // A fade of zero duration skips the start value: the first Advance already gives the target.
  EXPECT_FLOAT_EQ(fade.Advance(0.02f), 0.8f);
  EXPECT_FALSE(fade.Running());
}

}  // namespace
