#pragma once
// The home scene's own sounds (characters, scene objects, dialogs, panels), loaded by
// reference the first time each is asked for and played on the game's one sound
// source; and the start of the home scene's music.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "contracts/audio/audio.h"
#include "contracts/fetchables/asset_reference.h"
#include "engine/core/load_result.h"

namespace meta {

enum class EMetaAudio : std::int32_t {
  BACKGROUND = 1,
  TAP_CHARACTER = 2,
  TAP_CHEST = 3,
  BUBBLE_APPEAR = 4,
  APPEAR_DIALOG = 5,
  EVENT_STORY_PROGRESS_PANEL_APPEAR = 6,
  QUEST_BAR_FILL = 7,
  RADIO = 8,
  STEPS = 9,
};

class IMetaAudioController {
 public:
  virtual ~IMetaAudioController() = default;
  virtual void PlaySound(EMetaAudio audio) = 0;
};

struct MetaAudioClipData {
  EMetaAudio Audio = EMetaAudio::BACKGROUND;
  std::string AssetReference;
};

struct MetaAudioConfigData {
  EMetaAudio Audio = EMetaAudio::BACKGROUND;
  contracts::AudioClipConfigData Config;
};

// content/audio/meta_audio.json: "_audioClips" ("_audio", "_assetReference") and
// "_audioConfigs" ("_audio", "_config"); each sound at most once in each list.
struct MetaAudioDatabaseAsset {
  std::vector<MetaAudioClipData> AudioClips;
  std::vector<MetaAudioConfigData> AudioConfigs;
};
engine::Result<MetaAudioDatabaseAsset> ReadMetaAudioDatabaseAsset(const std::string& text);

class MetaAudioController : public IMetaAudioController, public app::ICommonInitializable {
 public:
  MetaAudioController(contracts::IAudioController& audioController, const MetaAudioDatabaseAsset& database,
                      contracts::IBackgroundMusicController& backgroundMusicController,
                      contracts::IAssetReferenceLoadController<engine::AudioClip>& assetReferenceLoadController);
  // Plays once the clip has loaded; a clip that arrives after the scene was left still
  // plays, on the sound source that outlives every scene.
  void PlaySound(EMetaAudio audio) override;
  // Brings in the home scene's music (kept when it plays already).
  void Initialize() override;

 private:
  contracts::IAudioController& _audioController;
  contracts::IBackgroundMusicController& _backgroundMusicController;
  contracts::IAssetReferenceLoadController<engine::AudioClip>& _assetReferenceLoadController;
  std::map<EMetaAudio, std::string> _clips;
  std::map<EMetaAudio, contracts::AudioClipConfigData> _configs;
};

}  // namespace meta
