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

// content/audio/audio.json: the default sound settings, the music tracks and the fade
// modes.
struct GlobalAudioData {
  AudioControllerConfig AudioController;
  BackgroundMusicConfig BackgroundMusic;
  std::vector<BackgroundAudioData> BackgroundAudio;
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

  void MuteVolumeWithWaiting(float waitDuration, contracts::EBackgroundMusicVolumeFadeMode mode) override;
  void PlayFadingMusic(contracts::ECommonAudio clip, std::optional<contracts::AudioClipConfigData> clipConfig) override;
  void CustomUpdate(float deltaTime) override;
  void Initialize() override;
  void Dispose() override;

  // The track now on the source; 0 before the first.
  contracts::ECommonAudio CurrentClip() const { return _currentAudio; }
  // Waiting for a clip, fading, or paused between fades.
  bool IsChanging() const { return !_steps.empty(); }

  static constexpr float AdjacentMusicFadeDuration = 1.0f;

 private:
  // One step of the running routine: a fade to a volume, a pause, waiting for a clip to
  // load, or starting the loaded track.
  struct Step {
    enum class Kind { Fade, Wait, AwaitClip, StartTrack } kind = Kind::Fade;
    float target = 0;  // Fade: the end volume; below 0: the music volume at the step's start
    float duration = 0;
  };
  void StartRoutine(std::vector<Step> steps);
  void StopRoutine();
  float GetMusicValue() const;
  void OnGameSettingsChange();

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
  engine::Subscription _settingsChange;
};

}  // namespace meta
