/*
 * Turns the audio JSON into typed settings and plays sounds and music from them through the audio
 * device. ReadGlobalAudioData fills the database, LoadCommonAudioClips then puts loaded clips into
 * it, and only after that can CommonAudioController be built, since its constructor copies the
 * clips it finds. Short sounds go from CommonAudioController to AudioController, which limits how
 * soon a clip repeats. Music requests mostly just queue steps; CustomUpdate works through them
 * frame by frame, so without it no fade or faded track change moves on. Both players subscribe to
 * the saved settings and adjust their volume when these change.
 */
#include "meta/audio/audio_controller.h"

#include <cmath>

#include "contracts/audio/audio_json.h"
#include "engine/app/application.h"
#include "engine/core/record_codec.h"
#include "storage/player_records.h"

namespace meta {

using contracts::AudioClipConfigData;
using contracts::EBackgroundMusicVolumeFadeMode;
using contracts::ECommonAudio;
using engine::LoadError;

namespace {

// Read as written: a number no code plays is an entry nobody asks for.
engine::Result<ECommonAudio> ReadCommonAudio(const nlohmann::json& entry, const std::string& field) {
  // An entry that is not an object gets the same error as one without the number: for the third
  // clip the path reads "_audioClips[2]._audio".
  if (!entry.is_object()) return LoadError::At(field + "._audio", "missing or not a whole number");
  const auto audio = codec::fields::Whole(entry, "_audio");
  if (!audio) return LoadError::At(field + "._audio", "missing or not a whole number");
  return static_cast<ECommonAudio>(*audio);
}

// The list under `key` (absent: empty), each entry read by `read`.
template <typename Read>
engine::Result<void> ReadList(const nlohmann::json& j, const char* key, Read read) {
  // An absent key is fine, but a key holding null is not: null is no array and ends in the error
  // below. The first entry that fails stops the walk.
  const auto list = j.find(key);
  if (list == j.end()) return {};
  if (!list->is_array()) return LoadError::At(key, "not a list");
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto done = read((*list)[i], std::string(key) + "[" + std::to_string(i) + "]");
    if (!done) return std::move(done.Error());
  }
  return {};
}

// Absent or null reads as no clip: the sound or track is then ignored silently.
engine::Result<std::string> ReadText(const nlohmann::json& entry, const char* key, const std::string& field) {
  const auto it = entry.find(key);
  if (it == entry.end() || it->is_null()) return std::string();
  if (!it->is_string()) return LoadError::At(field + "." + key, "not a file name");
  return it->get<std::string>();
}

// Read as written: a fade of 0 seconds or less ends at once.
engine::Result<float> ReadSeconds(const nlohmann::json& entry, const char* key) {
  const auto it = entry.find(key);
  // Whole numbers pass as well as fractions, so both 2 and 2.5 are read; a number in quotes is
  // refused.
  if (it == entry.end() || !it->is_number()) return LoadError::At(key, "missing or not a number of seconds");
  return it->get<float>();
}

}  // namespace

// One bad field fails the whole read: out is returned only at the end, so a caller never sees a
// half-filled result. Absent sections are no error and leave their defaults or empty lists.
engine::Result<GlobalAudioData> ReadGlobalAudioData(const std::string& text) {
  const auto kept = engine::record_codec::ParseContentText(text);
  const nlohmann::json& j = *kept;
  if (!j.is_object()) return LoadError::At({}, "not a JSON object");
  GlobalAudioData out;
  if (const auto config = j.find("_defaultAudioClipConfig"); config != j.end()) {
    auto read = contracts::ReadAudioClipConfigData(*config);
    if (!read) return std::move(read.Error()).Under("_defaultAudioClipConfig");
    out.AudioController.DefaultAudioClipConfig = *read;
  }
  const auto modes = j.find("_volumeFadeModes");
  if (modes != j.end() && !modes->is_array()) return LoadError::At("_volumeFadeModes", "not a list");
  // The end check comes first in the condition, so an absent list is never dereferenced and simply
  // gives no modes.
  for (std::size_t i = 0; modes != j.end() && i < modes->size(); ++i) {
    const auto& entry = (*modes)[i];
    const std::string field = "_volumeFadeModes[" + std::to_string(i) + "]";
    auto mode = entry.is_object() ? codec::fields::Whole(entry, "_mode") : LoadError::At("_mode", "missing");
    if (!mode) return std::move(mode.Error()).Under(field);
    auto d0 = ReadSeconds(entry, "_duration0");
    if (!d0) return std::move(d0.Error()).Under(field);
    auto d1 = ReadSeconds(entry, "_duration1");
    if (!d1) return std::move(d1.Error()).Under(field);
    out.BackgroundMusic.VolumeFadeModes.push_back({static_cast<EBackgroundMusicVolumeFadeMode>(*mode), *d0, *d1});
  }
  auto& database = out.CommonAudioDatabase;
  auto clips =
      ReadList(j, "_audioClips", [&](const nlohmann::json& entry, const std::string& field) -> engine::Result<void> {
        auto audio = ReadCommonAudio(entry, field);
        if (!audio) return std::move(audio.Error());
        auto clip = ReadText(entry, "_clip", field);
        if (!clip) return std::move(clip.Error());
        // The clip stays null here because this function only parses; LoadCommonAudioClips fills
        // it from the path.
        database.AudioClips.push_back({*audio, *clip, nullptr});
        return {};
      });
  if (!clips) return std::move(clips.Error());
  auto configs =
      ReadList(j, "_audioConfigs", [&](const nlohmann::json& entry, const std::string& field) -> engine::Result<void> {
        auto audio = ReadCommonAudio(entry, field);
        if (!audio) return std::move(audio.Error());
        // Without settings of its own the entry holds the defaults.
        contracts::AudioClipConfigData settings;
        if (const auto config = entry.find("_config"); config != entry.end()) {
          auto read = contracts::ReadAudioClipConfigData(*config);
          if (!read) return std::move(read.Error()).Under(field + "._config");
          settings = *read;
        }
        database.AudioConfigs.push_back({*audio, settings});
        return {};
      });
  if (!configs) return std::move(configs.Error());
  auto tracks = ReadList(j, "_backgroundAudioData",
                         [&](const nlohmann::json& entry, const std::string& field) -> engine::Result<void> {
                           auto audio = ReadCommonAudio(entry, field);
                           if (!audio) return std::move(audio.Error());
                           auto clip = ReadText(entry, "_clipReference", field);
                           if (!clip) return std::move(clip.Error());
                           // Only tracks refuse a repeated sound. Repeated entries in the clip and
                           // config lists are accepted, and CommonAudioController settles them
                           // when it builds its maps.
                           for (const auto& track : database.BackgroundAudioData)
                             if (track.Audio == *audio)
                               return LoadError::At(field + "._audio", "a second track of one sound");
                           database.BackgroundAudioData.push_back({*audio, *clip});
                           return {};
                         });
  if (!tracks) return std::move(tracks.Error());
  return out;
}

// The callback runs before Load returns, both for a kept clip and for one loaded now, so callers
// must be ready for the answer inside their own call.
void AudioClipLoadController::Load(const std::string& reference, Callback callback) {
  if (const auto it = _loaded.find(reference); it != _loaded.end()) {
    if (callback) callback(it->second);
    return;
  }
  // A clip that does not load never answers, silently; asked again later, it is tried again.
  auto clip = _device.LoadClip(reference);
  if (!clip) return;
  // Only successful loads reach the map, which is what lets a failed one be tried again. The
  // reference stays valid if the callback loads further clips, since growing an unordered_map does
  // not move its elements.
  const auto& loaded = _loaded.emplace(reference, *clip).first->second;
  if (callback) callback(loaded);
}

void LoadCommonAudioClips(CommonAudioDatabaseAsset& database, engine::IAudioDevice& device) {
  for (auto& entry : database.AudioClips) {
    // No clip, or one that does not read: the sound is ignored silently.
    if (entry.ClipPath.empty()) continue;
    if (auto clip = device.LoadClip(entry.ClipPath)) entry.Clip = *clip;
  }
}

CommonAudioController::CommonAudioController(contracts::IAudioController& audioController,
                                             const CommonAudioDatabaseAsset& database)
    : _audioController(audioController) {
  // For a repeated sound the last entry with a loaded clip wins; a later entry without one does
  // not wipe out an earlier clip.
  for (const auto& entry : database.AudioClips)
    if (entry.Clip) _clips[entry.Audio] = entry.Clip;
  for (const auto& entry : database.AudioConfigs) _configs[entry.Audio] = entry.Config;
}

// The settings lookup is separate from the clip lookup, so a config entry alone makes no sound.
// Without one, the overload that takes just the clip supplies the defaults.
void CommonAudioController::PlaySound(ECommonAudio audio) {
  const auto clip = _clips.find(audio);
  if (clip == _clips.end()) return;
  const auto config = _configs.find(audio);
  if (config != _configs.end())
    _audioController.PlaySound(clip->second, config->second);
  else
    _audioController.PlaySound(clip->second);
}

AudioController::AudioController(storage::IGameSettingsStorage& settings, const AudioControllerConfig& config,
                                 engine::IAudioDevice& device, engine::ITimeSource& time)
    : _settings(settings), _config(config), _sound(device), _time(time) {
  // Subscribing does not set the volume by itself; Initialize does that for the value already
  // saved.
  _settingsChange = _settings.OnChange.Subscribe([this] { ApplyVolume(); });
}

void AudioController::Initialize() { ApplyVolume(); }

void AudioController::ApplyVolume() { _sound.SetSoundVolume(_settings.SoundValue()); }

void AudioController::PlaySound(const engine::AudioClipPtr& clip) { PlaySound(clip, _config.DefaultAudioClipConfig); }

// A request that comes too early is dropped, not queued. The limit belongs to the clip, so two
// sounds that share one clip object also share the limit.
void AudioController::PlaySound(const engine::AudioClipPtr& clip, const AudioClipConfigData& configData) {
  if (!clip) return;
  const double now = _time.TimeSinceStart();
  const auto next = _nextPlayTimeCash.find(clip);
  if (next != _nextPlayTimeCash.end() && now < next->second) return;
  _sound.PlayOneShot(*clip, configData.SoundVolume);
  // SoundOverlapping is the share of the clip that the next start may overlap. A 2-second clip
  // started at 10 with 0.25 may start again at 10 + 2 * 0.75 = 11.5; with 0 it must play out, and
  // with 1 it may repeat at once. The settings of the play that went out set the gap, not those of
  // the next request.
  _nextPlayTimeCash[clip] = now + clip->Length() * (1.0 - configData.SoundOverlapping);
}

BackgroundMusicController::BackgroundMusicController(
    storage::IGameSettingsStorage& settings, const BackgroundMusicConfig& config,
    const std::vector<BackgroundAudioData>& tracks, engine::IAudioDevice& device,
    contracts::IAssetReferenceLoadController<engine::AudioClip>& loader)
    : _settings(settings), _music(device), _loader(loader) {
  for (const auto& mode : config.VolumeFadeModes) _modes[mode.Mode] = mode;
  // A track without a reference is no track: asking for it does nothing.
  for (const auto& track : tracks)
    if (!track.ClipReference.empty()) _backgroundAudioReferences[track.Audio] = track.ClipReference;
  // The music is held silent from construction until Initialize applies the saved volume.
  _music.SetMusicVolume(0);
  _settingsChange = _settings.OnChange.Subscribe([this] { OnGameSettingsChange(); });
}

void BackgroundMusicController::Initialize() {
  StopRoutine();
  _waitForLoop = false;
  _music.SetMusicVolume(_settings.MusicValue());
}

// Unsubscribing comes first so that a settings change cannot start a new routine after the stop.
// Ending the token then disarms PlayOrContinue callbacks still on their way. The device is not
// told to stop the track.
void BackgroundMusicController::Dispose() {
  _settingsChange.Reset();
  StopRoutine();
  _alive.End();
}

float BackgroundMusicController::GetMusicValue() const {
  const float music = _settings.MusicValue();
  // With settings of its own the track decides the level, and the saved value only switches it on
  // or off: saved 0.3 and track 0.8 give 0.8, saved 0 gives 0. Without them the saved value is
  // used as it is.
  return music > 0 && _currentClipConfig ? _currentClipConfig->SoundVolume : music;
}

// Leaves the volume where the cut-off fade had brought it and does not touch _waitForLoop; callers
// set that themselves where they need to.
void BackgroundMusicController::StopRoutine() {
  _steps.clear();
  _fade.Stop();
  _stepStarted = false;
  // Marked before it is let go, because a callback that has locked the track at that moment still
  // holds it and must see that it is no longer wanted.
  if (_pending) _pending->stopped = true;
  _pending.reset();
}

void BackgroundMusicController::StartRoutine(std::vector<Step> steps) {
  StopRoutine();
  _steps = std::move(steps);
}

// The new volume is read when the fade first runs in CustomUpdate, so several changes between two
// updates end in a single fade to the last value.
void BackgroundMusicController::OnGameSettingsChange() {
  // The loop watch keeps its state: a settings fade is no dip.
  StartRoutine({{Step::Kind::Fade, -1, AdjacentMusicFadeDuration}});
}

void BackgroundMusicController::FadeMusicInOut(float fadeDuration0, float fadeDuration1, float waitDuration) {
  // Turned off for the length of the dip: the position stays inside the end window for many
  // frames, and CustomUpdate would otherwise restart the fade on each of them. The last step turns
  // it on again.
  _waitForLoop = false;
  StartRoutine({{Step::Kind::Fade, 0, fadeDuration0},
                {Step::Kind::Wait, 0, waitDuration},
                {Step::Kind::Fade, -1, fadeDuration1},
                {Step::Kind::ArmLoop}});
}

// The clip must not be null, as its length is read here. The current sound changes only at this
// point, so until then requests are compared with the track that plays, not with one still
// loading. The volume is left to the caller.
void BackgroundMusicController::SetTrack(ECommonAudio audio, std::optional<AudioClipConfigData> config,
                                         const engine::AudioClipPtr& clip) {
  _currentAudio = audio;
  _currentClipConfig = config;
  _music.PlayMusic(clip);
  _clipLength = clip->Length();
  _position = 0;
}

void BackgroundMusicController::PlayOrContinue(ECommonAudio audio) {
  if (audio == _currentAudio) return;
  const auto reference = _backgroundAudioReferences.find(audio);
  if (reference == _backgroundAudioReferences.end()) return;
  // Not part of the routine: later requests do not cancel it, and when the clip comes
  // it takes over from whatever then runs.
  _loader.Load(reference->second, [this, alive = _alive.Watch(), audio](const engine::AudioClipPtr& clip) {
    // The token is tested before anything is called on this, which may no longer exist when the
    // answer comes.
    if (alive && clip) PlayLoadedClip(audio, clip);
  });
}

void BackgroundMusicController::PlayLoadedClip(ECommonAudio audio, const engine::AudioClipPtr& clip) {
  // Without settings of its own the track keeps the volume the music has now.
  SetTrack(audio, std::nullopt, clip);
  // Also drops a faded change still waiting for its clip, so that change cannot replace this track
  // later.
  StopRoutine();
  _waitForLoop = true;
}

// The whole dip takes about Duration0 + waitDuration + Duration1: with 0.5, 3 and 1 the music is
// back after some 4.5 seconds. A mode without an entry in the config leaves the music alone.
void BackgroundMusicController::MuteVolumeWithWaiting(float waitDuration, EBackgroundMusicVolumeFadeMode mode) {
  const auto it = _modes.find(mode);
  if (it == _modes.end()) return;
  FadeMusicInOut(it->second.Duration0, it->second.Duration1, waitDuration);
}

// The old track plays at its volume until the new clip has loaded. Then come one second of
// fade-out, one of silence and one of fade-in, about three in all; with no track before, only the
// fade-in is left.
void BackgroundMusicController::PlayFadingMusic(ECommonAudio clip, std::optional<AudioClipConfigData> clipConfig) {
  if (clip == _currentAudio) return;
  // A loop dip during the wait would start its own routine and so throw away the pending track.
  _waitForLoop = false;
  // The first track of the run comes straight in; a change fades the old one out first.
  StartRoutine({{Step::Kind::AwaitClip},
                {Step::Kind::Fade, 0, AdjacentMusicFadeDuration, true},
                {Step::Kind::Wait, 0, AdjacentMusicFadeDuration, true},
                {Step::Kind::StartTrack},
                {Step::Kind::Fade, -1, AdjacentMusicFadeDuration},
                {Step::Kind::ArmLoop}});
  // Must follow StartRoutine, which clears _pending through StopRoutine; set earlier, the track
  // would be lost.
  _pending = std::make_shared<PendingTrack>();
  _pending->audio = clip;
  _pending->config = clipConfig;
  const auto reference = _backgroundAudioReferences.find(clip);
  // Without a track the routine waits for a clip that never comes, until the next
  // request stops it; the current track plays on.
  if (reference == _backgroundAudioReferences.end()) return;
  // The callback holds only a weak pointer and not this, so it neither keeps a cancelled change
  // alive nor needs the lifetime token.
  std::weak_ptr<PendingTrack> pending = _pending;
  _loader.Load(reference->second, [pending](const engine::AudioClipPtr& loaded) {
    // Only stores the clip, even when the loader answers at once; the change itself waits for the
    // next CustomUpdate.
    if (auto track = pending.lock(); track && !track->stopped) track->clip = loaded;
  });
}

void BackgroundMusicController::CustomUpdate(float deltaTime) {
  // Near the end of each loop the music fades out, wraps to the start in silence and
  // comes back.
  // The device's own position where it has one, so the fade keeps to the sound card's
  // clock; otherwise the time the track has played on the game clock.
  if (const auto played = _music.MusicPosition()) _position = static_cast<float>(*played);
  // Checked before RunRoutine so that the dip begins in this same frame. For a 60-second track it
  // starts at 58, reaches silence around the wrap and is back at full volume about 2 seconds into
  // the next round.
  if (_waitForLoop && _music.CurrentMusic() && std::abs(_position - _clipLength) <= SelfMusicFadeDuration)
    FadeMusicInOut(SelfMusicFadeDuration, SelfMusicFadeDuration, 0);
  RunRoutine(deltaTime);
  // Wraps round the loop: 59.9 + 0.2 in a 60-second track gives 0.1. The length check keeps fmod
  // from dividing by zero, which would turn the position into NaN. A position from the device
  // replaces this value at the next update.
  if (_music.CurrentMusic() && _clipLength > 0) _position = std::fmod(_position + deltaTime, _clipLength);
}

void BackgroundMusicController::RunRoutine(float deltaTime) {
  // Goes on through the steps until one needs more time, so steps that finish at once, such as
  // starting the track, take no frame of their own.
  while (!_steps.empty()) {
    Step& step = _steps.front();
    if (step.onlyWithTrack && !_music.CurrentMusic()) {
      _steps.erase(_steps.begin());
      continue;
    }
    switch (step.kind) {
      case Step::Kind::AwaitClip:
        if (!_pending || !_pending->clip) return;
        break;
      case Step::Kind::StartTrack:
        // AwaitClip stands before this step in the routine, so the pending track and its clip are
        // present. The track's settings must be in place before the fade-in that follows, because
        // GetMusicValue reads them for its target.
        SetTrack(_pending->audio, _pending->config, _pending->clip);
        // Needed for the first track: its fade-out was skipped, so the volume may still be up and
        // the music would come in at full level.
        _music.SetMusicVolume(0);
        _pending.reset();
        break;
      case Step::Kind::ArmLoop: _waitForLoop = true; break;
      case Step::Kind::Wait:
        if (!_stepStarted) {
          _stepStarted = true;
          _waited = 0;
        }
        // Time is added after the test, so a wait of 1 second at 0.25 per frame holds for four
        // calls and the fifth moves on. A wait of 0 passes straight through.
        if (_waited < step.duration) {
          _waited += deltaTime;
          return;
        }
        break;
      case Step::Kind::Fade:
        if (!_stepStarted) {
          _stepStarted = true;
          // Starts from the volume the device has now, so a fade that replaces another goes on
          // without a jump. The target is fixed here, once, for the whole step.
          _fade.Start(_music.MusicVolume(), step.target < 0 ? GetMusicValue() : step.target, step.duration);
        }
        _music.SetMusicVolume(_fade.Advance(deltaTime));
        if (_fade.Running()) return;
        break;
    }
    // The step reference points at this front element, so no case above may start or stop a
    // routine, which would empty the list under it. Clearing _stepStarted makes the next step set
    // up its own timer or fade.
    _steps.erase(_steps.begin());
    _stepStarted = false;
  }
}

}  // namespace meta
