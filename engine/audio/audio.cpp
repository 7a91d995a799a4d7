#include "engine/audio/audio.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

std::uint32_t U32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// RIFF chunks: "fmt " gives the frame size and rate, "data" the sample bytes.
Result<float> WavLength(const std::vector<unsigned char>& b) {
  std::size_t at = 12;
  std::uint32_t rate = 0, blockAlign = 0;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = U32(&b[at + 4]);
    const char* id = reinterpret_cast<const char*>(&b[at]);
    if (std::memcmp(id, "fmt ", 4) == 0 && at + 8 + 16 <= b.size()) {
      rate = U32(&b[at + 8 + 4]);
      blockAlign = U16(&b[at + 8 + 12]);
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (rate == 0 || blockAlign == 0) return LoadError::At("fmt", "no sample rate or frame size before the data");
      // A header may claim more data than the file holds; the file's end is the truth.
      const std::size_t bytes = std::min<std::size_t>(size, b.size() - (at + 8));
      return static_cast<float>(static_cast<double>(bytes / blockAlign) / rate);
    }
    at += 8 + size + (size & 1);
  }
  return LoadError::At("data", "no sample data");
}

// The identification header names the rate; the last page's granule position is the
// number of samples.
Result<float> OggLength(const std::vector<unsigned char>& b) {
  const unsigned char vorbis[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  const auto id = std::search(b.begin(), b.end(), std::begin(vorbis), std::end(vorbis));
  if (id == b.end() || std::distance(id, b.end()) < 16) return LoadError::At({}, "not an Ogg Vorbis stream");
  const std::uint32_t rate = U32(&*(id + 12));
  if (rate == 0) return LoadError::At("rate", "zero sample rate");
  for (std::size_t at = b.size() >= 14 ? b.size() - 14 : 0;; --at) {
    if (std::memcmp(&b[at], "OggS", 4) == 0) {
      const std::uint64_t granule = U32(&b[at + 6]) | std::uint64_t(U32(&b[at + 10])) << 32;
      return static_cast<float>(static_cast<double>(granule) / rate);
    }
    if (at == 0) break;
  }
  return LoadError::At({}, "no Ogg page");
}

}  // namespace

Result<float> ReadAudioLength(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return LoadError{file, {}, "cannot be opened"};
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Result<float> length = LoadError::At({}, "neither a WAV nor an Ogg file");
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(&bytes[8], "WAVE", 4) == 0)
    length = WavLength(bytes);
  else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    length = OggLength(bytes);
  if (!length) length.Error() = std::move(length.Error()).InFile(file);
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
  _lastPlayed = clip.Path();
  _lastVolume = volume;
}

}  // namespace engine
