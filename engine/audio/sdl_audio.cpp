/*
 * Plays short sounds and one looping music track through SDL_mixer. LoadClip attaches only a file
 * name to the clip; the samples are decoded at the first PlayOneShot, while PlayMusic opens the
 * same file as a stream. Create brings the subsystem and mixer up, and the destructor takes them
 * down in the opposite order.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Sounds of a busy board overlap a lot; a channel more than needed costs nothing.
constexpr int kChannels = 32;

// Scales 0..1 to the mixer's 0..128, rounding to nearest: 0.7 gives 89.6 + 0.5, cut to 90. Values
// outside the range are clamped first.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Sits behind AudioClip::decoded. PlayOneShot and PlayMusic cast that pointer back to this type,
// so nothing else may be stored there for this device.
struct SdlClip {
  std::string file;
  Mix_Chunk* chunk = nullptr;
  ~SdlClip() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Create(AssetPaths roots, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<SdlAudioDevice> {
    const std::string text = what + ": " + SDL_GetError();
    Log::Warning("SdlAudioDevice: " + text);
    if (error) *error = text;
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio subsystem");
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("no audio device");
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(std::move(roots)));
  device->_open = true;
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (!_open) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // The stream's deleter calls Mix_FreeMusic, so it has to run before the mixer is closed.
  _musicStream.reset();
  _music.reset();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Result<AudioClipPtr> SdlAudioDevice::LoadClip(const std::string& path) {
  auto clip = ReadAudioClip(_roots, path);
  if (!clip) return clip;
  auto decoded = std::make_shared<SdlClip>();
  decoded->file = *_roots.Resolve(path);
  (*clip)->decoded = decoded;
  return clip;
}

void SdlAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
  auto* decoded = static_cast<SdlClip*>(clip.decoded.get());
  if (!decoded) return;
  // Decoded on first play: a music track loaded as a clip never is.
  if (!decoded->chunk) decoded->chunk = Mix_LoadWAV(decoded->file.c_str());
  if (!decoded->chunk) {
    Log::Warning("SdlAudioDevice: " + decoded->file + ": " + SDL_GetError());
    return;
  }
  // -1 takes any free channel and 0 means no repeats. With all channels busy the call returns -1
  // and this sound is dropped.
  const int channel = Mix_PlayChannel(-1, decoded->chunk, 0);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioDevice::SetSoundVolume(float volume) {
  // The master volume multiplies with each sound's own: 0.5 here and 0.5 in PlayOneShot play at a
  // quarter. Music is not affected.
  _soundVolume = volume;
  Mix_MasterVolume(MixVolume(volume));
}

void SdlAudioDevice::PlayMusic(const AudioClipPtr& clip) {
  auto* decoded = clip ? static_cast<SdlClip*>(clip->decoded.get()) : nullptr;
  if (!decoded) return;
  Mix_HaltMusic();
  Mix_Music* stream = Mix_LoadMUS(decoded->file.c_str());
  if (!stream) {
    Log::Warning("SdlAudioDevice: " + decoded->file + ": " + SDL_GetError());
    return;
  }
  // Frees the previous stream, which Mix_HaltMusic has already stopped. The deleter restores the
  // type that shared_ptr<void> forgets.
  _musicStream = std::shared_ptr<void>(stream, [](void* m) { Mix_FreeMusic(static_cast<Mix_Music*>(m)); });
  _music = clip;
  Mix_VolumeMusic(MixVolume(_musicVolume));
  Mix_PlayMusic(stream, -1);
}

void SdlAudioDevice::StopMusic() {
  Mix_HaltMusic();
  _musicStream.reset();
  _music.reset();
}

std::optional<double> SdlAudioDevice::MusicPosition() const {
  if (!_musicStream) return std::nullopt;
  // Below 0 where the decoder cannot tell.
  const double position = Mix_GetMusicPosition(static_cast<Mix_Music*>(_musicStream.get()));
  if (position < 0) return std::nullopt;
  return position;
}

void SdlAudioDevice::SetMusicVolume(float volume) {
  _musicVolume = volume;
  Mix_VolumeMusic(MixVolume(volume));
}

}  // namespace engine
