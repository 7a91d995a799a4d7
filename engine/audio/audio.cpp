#include "engine/audio/audio.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/parsed_files.h"

namespace engine {

namespace {

std::uint32_t U32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::vector<unsigned char> ReadAt(std::ifstream& in, std::uint64_t at, std::size_t count) {
  std::vector<unsigned char> bytes(count);
  in.clear();
  in.seekg(static_cast<std::streamoff>(at));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

// RIFF chunks: "fmt " gives the frame size and rate, "data" the sample bytes. Only the
// chunk headers are read: the samples of a long track are never loaded for its length.
Result<float> WavLength(std::ifstream& in, std::uint64_t fileSize) {
  std::uint64_t at = 12;
  std::uint32_t rate = 0, blockAlign = 0;
  while (at + 8 <= fileSize) {
    const auto header = ReadAt(in, at, 8);
    if (header.size() < 8) break;
    const std::uint32_t size = U32(&header[4]);
    const char* id = reinterpret_cast<const char*>(header.data());
    if (std::memcmp(id, "fmt ", 4) == 0) {
      const auto fmt = ReadAt(in, at + 8, 16);
      if (fmt.size() == 16) {
        rate = U32(&fmt[4]);
        blockAlign = U16(&fmt[12]);
      }
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (rate == 0 || blockAlign == 0) return LoadError::At("fmt", "no sample rate or frame size before the data");
      // A header may claim more data than the file holds; the file's end is the truth.
      const std::uint64_t bytes = std::min<std::uint64_t>(size, fileSize - (at + 8));
      return static_cast<float>(static_cast<double>(bytes / blockAlign) / rate);
    }
    at += 8 + std::uint64_t(size) + (size & 1);
  }
  return LoadError::At("data", "no sample data");
}

// The identification header (in the first page) names the rate; the last page's
// granule position is the number of samples. An Ogg page is at most 65307 bytes, so
// the last one starts within the file's last 64 KiB.
Result<float> OggLength(std::ifstream& in, std::uint64_t fileSize) {
  const auto head = ReadAt(in, 0, static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, 4096)));
  const unsigned char vorbis[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  const auto id = std::search(head.begin(), head.end(), std::begin(vorbis), std::end(vorbis));
  if (id == head.end() || std::distance(id, head.end()) < 16) return LoadError::At({}, "not an Ogg Vorbis stream");
  const std::uint32_t rate = U32(&*(id + 12));
  if (rate == 0) return LoadError::At("rate", "zero sample rate");
  constexpr std::uint64_t kTail = 65536 + 14;
  const std::uint64_t tailStart = fileSize > kTail ? fileSize - kTail : 0;
  const auto b = ReadAt(in, tailStart, static_cast<std::size_t>(fileSize - tailStart));
  if (b.size() >= 14) {
    for (std::size_t at = b.size() - 14;; --at) {
      if (std::memcmp(&b[at], "OggS", 4) == 0) {
        const std::uint64_t granule = U32(&b[at + 6]) | std::uint64_t(U32(&b[at + 10])) << 32;
        return static_cast<float>(static_cast<double>(granule) / rate);
      }
      if (at == 0) break;
    }
  }
  return LoadError::At({}, "no Ogg page");
}

Result<float> ReadUnkeptAudioLength(const std::string& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return LoadError{file, {}, "cannot be opened"};
  const std::streamoff end = in.tellg();
  const std::uint64_t fileSize = end > 0 ? static_cast<std::uint64_t>(end) : 0;
  const auto magic = ReadAt(in, 0, 12);
  Result<float> length = LoadError::At({}, "neither a WAV nor an Ogg file");
  if (magic.size() >= 12 && std::memcmp(magic.data(), "RIFF", 4) == 0 && std::memcmp(&magic[8], "WAVE", 4) == 0)
    length = WavLength(in, fileSize);
  else if (magic.size() >= 4 && std::memcmp(magic.data(), "OggS", 4) == 0)
    length = OggLength(in, fileSize);
  if (!length) length.Error() = std::move(length.Error()).InFile(file);
  return length;
}

}  // namespace

Result<float> ReadAudioLength(const std::string& file) {
  // Every game of a process asks for the same shipped sounds: a file untouched since its
  // length was read is not opened again.
  auto& lengths = ParsedFiles<float>::Process();
  if (const auto kept = lengths.FindUnchanged(file)) return *kept;
  auto length = ReadUnkeptAudioLength(file);
  if (length) lengths.Keep(file, std::string(), std::make_shared<const float>(*length));
  return length;
}

Result<AudioClipPtr> ReadAudioClip(const AssetPaths& roots, const std::string& path) {
  const auto file = roots.Resolve(path);
  if (!file) return LoadError{path, {}, "not found under the asset folders"};
  auto length = ReadAudioLength(*file);
  if (!length) return std::move(length.Error());
  return std::make_shared<AudioClip>(path, *length);
}

void VolumeFade::Start(float from, float to, float duration) {
  _from = from;
  _to = to;
  _duration = duration;
  _elapsed = 0;
  _running = true;
}

float VolumeFade::Advance(float deltaTime) {
  if (!_running) return _to;
  if (_elapsed >= _duration) {
    _running = false;
    return _to;
  }
  // The first step shows the start volume, as a frame routine would.
  const float volume = _from + (_to - _from) * std::clamp(_elapsed / _duration, 0.0f, 1.0f);
  _elapsed += deltaTime;
  return volume;
}

Result<AudioClipPtr> NullAudioDevice::LoadClip(const std::string& path) { return ReadAudioClip(_roots, path); }

void NullAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
  ++_playCount;
  ++_playsByPath[clip.Path()];
  _lastPlayed = clip.Path();
  _lastVolume = volume;
}

}  // namespace engine
