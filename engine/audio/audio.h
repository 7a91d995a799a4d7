#pragma once
// Sound and music playback. A clip is a WAV or Ogg Vorbis file found under the asset
// roots; its length is read from the file's own header by every back end alike, so a
// headless run (NullAudioDevice: silent, nothing decoded) times everything exactly as a
// run with a sound card (SdlAudioDevice, on SDL_mixer).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/load_result.h"
#include "engine/render/asset_paths.h"

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string path, float length) : _path(std::move(path)), _length(length) {}
  // The path it was asked for by (relative to the asset roots).
  const std::string& Path() const { return _path; }
  // Seconds.
  float Length() const { return _length; }

  // What the back end decoded; none in the null back end.
  std::shared_ptr<void> decoded;

 private:
  std::string _path;
  float _length;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// The length of a WAV (PCM) or Ogg Vorbis file in seconds, from its header alone.
Result<float> ReadAudioLength(const std::string& file);
// The clip at `path` under `roots`, with its length and nothing decoded.
Result<AudioClipPtr> ReadAudioClip(const AssetPaths& roots, const std::string& path);

class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;
  // Resolves `path` under the asset roots and loads it.
  virtual Result<AudioClipPtr> LoadClip(const std::string& path) = 0;
  // Starts the clip once; sounds overlap freely. `volume` (0..1) is scaled by the
  // sound volume.
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
  // Also applies to sounds already playing.
  virtual void SetSoundVolume(float volume) = 0;
  virtual float SoundVolume() const = 0;
  // One music track at a time, looping, from its start; replaces the current one.
  virtual void PlayMusic(const AudioClipPtr& clip) = 0;
  virtual void StopMusic() = 0;
  virtual const AudioClip* CurrentMusic() const = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual float MusicVolume() const = 0;
  // Seconds into the current track's loop, where the back end knows it (a silent one
  // does not play, so it has no position).
  virtual std::optional<double> MusicPosition() const { return std::nullopt; }
};

// A linear volume ramp advanced by the caller's clock: music fades that follow game
// time, never wall time.
class VolumeFade {
 public:
  void Start(float from, float to, float duration);
  // The volume to show this step, then `deltaTime` seconds pass; the end volume once
  // the ramp is over (at once for a duration of 0).
  float Advance(float deltaTime);
  bool Running() const { return _running; }
  void Stop() { _running = false; }

 private:
  float _from = 0, _to = 0, _duration = 0, _elapsed = 0;
  bool _running = false;
};

// Silent; clips still load their length from the file. Counts what it was asked to
// play, for headless checks.
class NullAudioDevice final : public IAudioDevice {
 public:
  explicit NullAudioDevice(AssetPaths roots = {}) : _roots(std::move(roots)) {}
  AssetPaths& Roots() { return _roots; }

  Result<AudioClipPtr> LoadClip(const std::string& path) override;
  void PlayOneShot(const AudioClip& clip, float volume) override;
  void SetSoundVolume(float volume) override { _soundVolume = volume; }
  float SoundVolume() const override { return _soundVolume; }
  void PlayMusic(const AudioClipPtr& clip) override { _music = clip; }
  void StopMusic() override { _music.reset(); }
  const AudioClip* CurrentMusic() const override { return _music.get(); }
  void SetMusicVolume(float volume) override { _musicVolume = volume; }
  float MusicVolume() const override { return _musicVolume; }

  std::int64_t PlayCount() const { return _playCount; }
  // How often the clip at `path` was played; sounds of one frame do not hide each other.
  std::int64_t PlayCountOf(const std::string& path) const {
    const auto found = _playsByPath.find(path);
    return found == _playsByPath.end() ? 0 : found->second;
  }
  const std::string& LastPlayed() const { return _lastPlayed; }
  float LastVolume() const { return _lastVolume; }

 private:
  AssetPaths _roots;
  float _soundVolume = 1, _musicVolume = 1, _lastVolume = 0;
  AudioClipPtr _music;
  std::int64_t _playCount = 0;
  std::map<std::string, std::int64_t> _playsByPath;
  std::string _lastPlayed;
};

// SDL_mixer. Create answers nothing when no audio device opens (the reason is logged
// and written to `error`); callers then use a NullAudioDevice.
class SdlAudioDevice final : public IAudioDevice {
 public:
  static std::unique_ptr<SdlAudioDevice> Create(AssetPaths roots, std::string* error = nullptr);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  Result<AudioClipPtr> LoadClip(const std::string& path) override;
  void PlayOneShot(const AudioClip& clip, float volume) override;
  void SetSoundVolume(float volume) override;
  float SoundVolume() const override { return _soundVolume; }
  void PlayMusic(const AudioClipPtr& clip) override;
  void StopMusic() override;
  const AudioClip* CurrentMusic() const override { return _music.get(); }
  void SetMusicVolume(float volume) override;
  float MusicVolume() const override { return _musicVolume; }
  std::optional<double> MusicPosition() const override;

 private:
  explicit SdlAudioDevice(AssetPaths roots) : _roots(std::move(roots)) {}
  AssetPaths _roots;
  float _soundVolume = 1, _musicVolume = 1;
  AudioClipPtr _music;
  std::shared_ptr<void> _musicStream;
  bool _open = false;
};

}  // namespace engine
