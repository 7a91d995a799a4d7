#pragma once
// The game's sound player and its one music track, in the project scope for the whole
// run: every scene's sounds go through AudioController, and BackgroundMusicController
// changes and dips the music. Volumes follow the player's saved settings.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "contracts/audio/audio.h"
#include "contracts/fetchables/asset_reference.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"

namespace engine {
class ITimeSource;
}
namespace storage {
class IGameSettingsStorage;
}

namespace meta {

struct AudioControllerConfig {
  contracts::AudioClipConfigData DefaultAudioClipConfig;
};

struct BackgroundMusicVolumeFadeModeData {
  contracts::EBackgroundMusicVolumeFadeMode Mode = contracts::EBackgroundMusicVolumeFadeMode::PlaySound;
  float Duration0 = 0;  // down to silence
  float Duration1 = 0;  // back to the music volume
};

struct BackgroundAudioData {
  contracts::ECommonAudio Audio = contracts::ECommonAudio::CORE_BACKGROUND;
  std::string ClipReference;
};

struct BackgroundMusicConfig {
  std::vector<BackgroundMusicVolumeFadeModeData> VolumeFadeModes;
};

struct CommonAudioClipData {
  contracts::ECommonAudio Audio = contracts::ECommonAudio::TAP;
  // The file under the asset folders, and the clip read from it when the sounds were
  // loaded (none when it could not be).
  std::string ClipPath;
  engine::AudioClipPtr Clip;
};

struct CommonAudioConfigData {
  contracts::ECommonAudio Audio = contracts::ECommonAudio::TAP;
  contracts::AudioClipConfigData Config;
};

// The interface sounds, held loaded, and the music tracks, loaded when first asked for.
struct CommonAudioDatabaseAsset {
  std::vector<CommonAudioClipData> AudioClips;
  std::vector<CommonAudioConfigData> AudioConfigs;
  std::vector<meta::BackgroundAudioData> BackgroundAudioData;
};

// Reads every interface sound's clip through the device; a sound without a clip, or whose
// clip cannot be read, stays silent without a word.
void LoadCommonAudioClips(CommonAudioDatabaseAsset& database, engine::IAudioDevice& device);

// content/audio/audio.json: the default sound settings, the sound catalogue with its
// music tracks, and the fade modes.
struct GlobalAudioData {
  AudioControllerConfig AudioController;
  BackgroundMusicConfig BackgroundMusic;
  CommonAudioDatabaseAsset CommonAudioDatabase;
};
engine::Result<GlobalAudioData> ReadGlobalAudioData(const std::string& text);

// Loads clips through the sound device once each and keeps them for the run.
class AudioClipLoadController : public contracts::IAssetReferenceLoadController<engine::AudioClip>,
                                public engine::IDisposable {
 public:
  explicit AudioClipLoadController(engine::IAudioDevice& device) : _device(device) {}
  void Load(const std::string& reference, Callback callback) override;
  void Dispose() override { _loaded.clear(); }

 private:
  engine::IAudioDevice& _device;
  std::unordered_map<std::string, engine::AudioClipPtr> _loaded;
};

class AudioController : public contracts::IAudioController,
                        public app::ICommonInitializable,
                        public engine::IDisposable {
 public:
  AudioController(storage::IGameSettingsStorage& settings, const AudioControllerConfig& config,
                  engine::IAudioDevice& device, engine::ITimeSource& time);
  void PlaySound(const engine::AudioClipPtr& clip, const contracts::AudioClipConfigData& configData) override;
  void PlaySound(const engine::AudioClipPtr& clip) override;
  void Initialize() override;
  void Dispose() override { _settingsChange.Reset(); }

 private:
  void ApplyVolume();

  storage::IGameSettingsStorage& _settings;
  AudioControllerConfig _config;
  engine::IAudioDevice& _sound;
  engine::ITimeSource& _time;
  // The earliest game time each clip may start again; one entry per clip ever played.
  std::unordered_map<engine::AudioClipPtr, double> _nextPlayTimeCash;
  engine::Subscription _settingsChange;
};

class CommonAudioController : public contracts::ICommonAudioController {
 public:
  CommonAudioController(contracts::IAudioController& audioController, const CommonAudioDatabaseAsset& database);
  // A sound without a clip is not played; one without settings plays with the defaults.
  void PlaySound(contracts::ECommonAudio audio) override;

 private:
  contracts::IAudioController& _audioController;
  std::map<contracts::ECommonAudio, engine::AudioClipPtr> _clips;
  std::map<contracts::ECommonAudio, contracts::AudioClipConfigData> _configs;
};

// One track at a time. Volume changes run as one ramp at a time on the game clock: a
// new request stops the running one.
class BackgroundMusicController : public contracts::IBackgroundMusicController,
                                  public app::IUpdatable,
                                  public app::ICommonInitializable,
                                  public engine::IDisposable {
 public:
  BackgroundMusicController(storage::IGameSettingsStorage& settings, const BackgroundMusicConfig& config,
                            const std::vector<BackgroundAudioData>& tracks, engine::IAudioDevice& device,
                            contracts::IAssetReferenceLoadController<engine::AudioClip>& loader);

  void PlayOrContinue(contracts::ECommonAudio audio) override;
  void MuteVolumeWithWaiting(float waitDuration, contracts::EBackgroundMusicVolumeFadeMode mode) override;
  void PlayFadingMusic(contracts::ECommonAudio clip, std::optional<contracts::AudioClipConfigData> clipConfig) override;
  void CustomUpdate(float deltaTime) override;
  void Initialize() override;
  void Dispose() override;

  // The track now on the source; 0 before the first.
  contracts::ECommonAudio CurrentClip() const { return _currentAudio; }
  // Waiting for a clip, fading, or paused between fades.
  bool IsChanging() const { return !_steps.empty(); }
  // Whether the fade near the end of each loop is due to start.
  bool IsWaitingForLoop() const { return _waitForLoop; }
  // Seconds into the current track: the device's position, or where it has none, the
  // game time since the track started, round its loop.
  float MusicPosition() const { return _position; }

  static constexpr float AdjacentMusicFadeDuration = 1.0f;
  static constexpr float SelfMusicFadeDuration = 2.0f;

 private:
  // One step of the running routine: a fade to a volume, a pause, waiting for a clip to
  // load, or starting the loaded track.
  struct Step {
    enum class Kind { Fade, Wait, AwaitClip, StartTrack, ArmLoop } kind = Kind::Fade;
    float target = 0;  // Fade: the end volume; below 0: the music volume at the step's start
    float duration = 0;
    // Skipped when the source holds no track yet (the fade-out before the first one).
    bool onlyWithTrack = false;
  };
  void StartRoutine(std::vector<Step> steps);
  void StopRoutine();
  float GetMusicValue() const;
  void OnGameSettingsChange();
  // Down to silence, a pause, back up to the music volume, then the loop watch again.
  void FadeMusicInOut(float fadeDuration0, float fadeDuration1, float waitDuration);
  void PlayLoadedClip(contracts::ECommonAudio audio, const engine::AudioClipPtr& clip);
  void SetTrack(contracts::ECommonAudio audio, std::optional<contracts::AudioClipConfigData> config,
                const engine::AudioClipPtr& clip);
  void RunRoutine(float deltaTime);

  storage::IGameSettingsStorage& _settings;
  engine::IAudioDevice& _music;
  contracts::IAssetReferenceLoadController<engine::AudioClip>& _loader;
  std::map<contracts::EBackgroundMusicVolumeFadeMode, BackgroundMusicVolumeFadeModeData> _modes;
  std::map<contracts::ECommonAudio, std::string> _backgroundAudioReferences;
  contracts::ECommonAudio _currentAudio = static_cast<contracts::ECommonAudio>(0);
  std::optional<contracts::AudioClipConfigData> _currentClipConfig;

  std::vector<Step> _steps;  // the running routine, next step first
  engine::VolumeFade _fade;
  bool _stepStarted = false;
  float _waited = 0;
  // The track the routine changes to, and its clip once loaded (shared with the
  // loader's callback, which may come after the routine was stopped).
  struct PendingTrack {
    contracts::ECommonAudio audio{};
    std::optional<contracts::AudioClipConfigData> config;
    engine::AudioClipPtr clip;
    bool stopped = false;
  };
  std::shared_ptr<PendingTrack> _pending;
  bool _waitForLoop = false;
  float _position = 0;
  float _clipLength = 0;
  // Clips of PlayOrContinue that arrive after the controller is gone do nothing.
  engine::LifetimeToken _alive;
  engine::Subscription _settingsChange;
};

}  // namespace meta
