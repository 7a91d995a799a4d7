#include "meta/audio/audio_controller.h"

#include <nlohmann/json.hpp>

#include "contracts/audio/audio_json.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "storage/player_records.h"

namespace meta {

using contracts::AudioClipConfigData;
using contracts::EBackgroundMusicVolumeFadeMode;
using contracts::ECommonAudio;
using engine::LoadError;

namespace {

engine::Result<float> ReadSeconds(const nlohmann::json& entry, const char* key) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_number() || it->get<float>() < 0)
    return LoadError::At(key, "missing or not a number of seconds (0 or more)");
  return it->get<float>();
}

}  // namespace

engine::Result<GlobalAudioData> ReadGlobalAudioData(const std::string& text) {
  const auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return LoadError::At({}, "not a JSON object");
  GlobalAudioData out;
  if (const auto config = j.find("_defaultAudioClipConfig"); config != j.end()) {
    auto read = contracts::ReadAudioClipConfigData(*config);
    if (!read) return std::move(read.Error()).Under("_defaultAudioClipConfig");
    out.AudioController.DefaultAudioClipConfig = *read;
  }
  const auto modes = j.find("_volumeFadeModes");
  if (modes != j.end() && !modes->is_array()) return LoadError::At("_volumeFadeModes", "not a list");
  for (std::size_t i = 0; modes != j.end() && i < modes->size(); ++i) {
    const auto& entry = (*modes)[i];
    const std::string field = "_volumeFadeModes[" + std::to_string(i) + "]";
    const auto mode = entry.is_object() ? entry.find("_mode") : entry.end();
    if (mode == entry.end() || !mode->is_number_integer()) return LoadError::At(field + "._mode", "not a whole number");
    auto d0 = ReadSeconds(entry, "_duration0");
    if (!d0) return std::move(d0.Error()).Under(field);
    auto d1 = ReadSeconds(entry, "_duration1");
    if (!d1) return std::move(d1.Error()).Under(field);
    out.BackgroundMusic.VolumeFadeModes.push_back(
        {static_cast<EBackgroundMusicVolumeFadeMode>(mode->get<int>()), *d0, *d1});
  }
  const auto tracks = j.find("_backgroundAudioData");
  if (tracks != j.end() && !tracks->is_array()) return LoadError::At("_backgroundAudioData", "not a list");
  for (std::size_t i = 0; tracks != j.end() && i < tracks->size(); ++i) {
    const auto& entry = (*tracks)[i];
    const auto audio = entry.is_object() ? entry.find("_audio") : entry.end();
    const auto clip = entry.is_object() ? entry.find("_clipReference") : entry.end();
    if (audio == entry.end() || !audio->is_number_integer() || clip == entry.end() || !clip->is_string())
      return LoadError::At("_backgroundAudioData[" + std::to_string(i) + "]",
                           "needs a whole-number _audio and a text _clipReference");
    out.BackgroundAudio.push_back({static_cast<ECommonAudio>(audio->get<int>()), clip->get<std::string>()});
  }
  return out;
}

void AudioClipLoadController::Load(const std::string& reference, Callback callback) {
  if (const auto it = _loaded.find(reference); it != _loaded.end()) {
    if (callback) callback(it->second);
    return;
  }
  auto clip = _device.LoadClip(reference);
  if (!clip) {
    // Asked again later, it is tried again.
    engine::Log::Warning("AudioClipLoadController: " + clip.Error().Text());
    return;
  }
  const auto& loaded = _loaded.emplace(reference, *clip).first->second;
  if (callback) callback(loaded);
}

AudioController::AudioController(storage::IGameSettingsStorage& settings, const AudioControllerConfig& config,
                                 engine::IAudioDevice& device, engine::ITimeSource& time)
    : _settings(settings), _config(config), _sound(device), _time(time) {
  _settingsChange = _settings.OnChange.Subscribe([this] { ApplyVolume(); });
}

void AudioController::Initialize() { ApplyVolume(); }

void AudioController::ApplyVolume() { _sound.SetSoundVolume(_settings.SoundValue()); }

void AudioController::PlaySound(const engine::AudioClipPtr& clip) { PlaySound(clip, _config.DefaultAudioClipConfig); }

void AudioController::PlaySound(const engine::AudioClipPtr& clip, const AudioClipConfigData& configData) {
  if (!clip) return;
  const double now = _time.TimeSinceStart();
  const auto next = _nextPlayTimeCash.find(clip);
  if (next != _nextPlayTimeCash.end() && now < next->second) return;
  _sound.PlayOneShot(*clip, configData.SoundVolume);
  _nextPlayTimeCash[clip] = now + clip->Length() * (1.0 - configData.SoundOverlapping);
}

BackgroundMusicController::BackgroundMusicController(
    storage::IGameSettingsStorage& settings, const BackgroundMusicConfig& config,
    const std::vector<BackgroundAudioData>& tracks, engine::IAudioDevice& device,
    contracts::IAssetReferenceLoadController<engine::AudioClip>& loader)
    : _settings(settings), _music(device), _loader(loader) {
  for (const auto& mode : config.VolumeFadeModes) _modes[mode.Mode] = mode;
  for (const auto& track : tracks) _backgroundAudioReferences[track.Audio] = track.ClipReference;
  _music.SetMusicVolume(0);
  _settingsChange = _settings.OnChange.Subscribe([this] { OnGameSettingsChange(); });
}

void BackgroundMusicController::Initialize() {
  StopRoutine();
  _music.SetMusicVolume(_settings.MusicValue());
}

void BackgroundMusicController::Dispose() {
  _settingsChange.Reset();
  StopRoutine();
}

float BackgroundMusicController::GetMusicValue() const {
  const float music = _settings.MusicValue();
  return music > 0 && _currentClipConfig ? _currentClipConfig->SoundVolume : music;
}

void BackgroundMusicController::StopRoutine() {
  _steps.clear();
  _fade.Stop();
  _stepStarted = false;
  if (_pending) _pending->stopped = true;
  _pending.reset();
}

void BackgroundMusicController::StartRoutine(std::vector<Step> steps) {
  StopRoutine();
  _steps = std::move(steps);
}

void BackgroundMusicController::OnGameSettingsChange() {
  StartRoutine({{Step::Kind::Fade, -1, AdjacentMusicFadeDuration}});
}

void BackgroundMusicController::MuteVolumeWithWaiting(float waitDuration, EBackgroundMusicVolumeFadeMode mode) {
  const auto it = _modes.find(mode);
  if (it == _modes.end()) return;
  StartRoutine({{Step::Kind::Fade, 0, it->second.Duration0},
                {Step::Kind::Wait, 0, waitDuration},
                {Step::Kind::Fade, -1, it->second.Duration1}});
}

void BackgroundMusicController::PlayFadingMusic(ECommonAudio clip, std::optional<AudioClipConfigData> clipConfig) {
  if (clip == _currentAudio) return;
  std::vector<Step> steps{{Step::Kind::AwaitClip}};
  // The first track of the run comes straight in; a change fades the old one out first.
  if (_music.CurrentMusic()) {
    steps.push_back({Step::Kind::Fade, 0, AdjacentMusicFadeDuration});
    steps.push_back({Step::Kind::Wait, 0, AdjacentMusicFadeDuration});
  }
  steps.push_back({Step::Kind::StartTrack});
  steps.push_back({Step::Kind::Fade, -1, AdjacentMusicFadeDuration});
  StartRoutine(std::move(steps));
  _pending = std::make_shared<PendingTrack>();
  _pending->audio = clip;
  _pending->config = clipConfig;
  const auto reference = _backgroundAudioReferences.find(clip);
  // Without a track the routine waits for a clip that never comes, until the next
  // request stops it; the current track plays on.
  if (reference == _backgroundAudioReferences.end()) return;
  std::weak_ptr<PendingTrack> pending = _pending;
  _loader.Load(reference->second, [pending](const engine::AudioClipPtr& loaded) {
    if (auto track = pending.lock(); track && !track->stopped) track->clip = loaded;
  });
}

void BackgroundMusicController::CustomUpdate(float deltaTime) {
  while (!_steps.empty()) {
    Step& step = _steps.front();
    switch (step.kind) {
      case Step::Kind::AwaitClip:
        if (!_pending || !_pending->clip) return;
        break;
      case Step::Kind::StartTrack:
        _currentAudio = _pending->audio;
        _currentClipConfig = _pending->config;
        _music.PlayMusic(_pending->clip);
        _music.SetMusicVolume(0);
        _pending.reset();
        break;
      case Step::Kind::Wait:
        if (!_stepStarted) {
          _stepStarted = true;
          _waited = 0;
        }
        if (_waited < step.duration) {
          _waited += deltaTime;
          return;
        }
        break;
      case Step::Kind::Fade:
        if (!_stepStarted) {
          _stepStarted = true;
          _fade.Start(_music.MusicVolume(), step.target < 0 ? GetMusicValue() : step.target, step.duration);
        }
        _music.SetMusicVolume(_fade.Advance(deltaTime));
        if (_fade.Running()) return;
        break;
    }
    _steps.erase(_steps.begin());
    _stepStarted = false;
  }
}

}  // namespace meta
