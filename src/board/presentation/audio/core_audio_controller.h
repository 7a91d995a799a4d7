#pragma once
// The level's sounds: the catalogue of clips and their settings, the controller that
// plays a sound by name (loading its clip the first time) and starts the level's music,
// and the handler that turns board events without a sound of their own into sounds.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "board/model/block_type.h"
#include "board/ports/core_audio.h"
#include "contracts/audio/audio.h"
#include "contracts/fetchables/asset_reference.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"

namespace board {

class BoardAnnouncements;
class IBlockDamageController;
class IBlockJamMechanic;
class IJellyLevelDataModel;
class IBlockMatchController;
class ICarpetSpreaderController;
class IBlockInputController;
class IInteractionContext;
class ILevelGoalModel;
class IVictoryController;
class ILevelFinishController;

struct CoreAudioClipData {
  ECoreAudio Audio{};
  std::string ClipReference;
};

struct CoreAudioConfigData {
  ECoreAudio Audio{};
  contracts::AudioClipConfigData Config;
};

struct CoreAudioDatabaseAsset {
  std::vector<CoreAudioClipData> AudioClips;
  std::vector<CoreAudioConfigData> AudioConfigs;
};

struct BlockDamageAudioData {
  ECoreAudio AudioType{};
  EBlockType BlockType{};
};

struct CoreAudioHandlerConfig {
  std::vector<BlockDamageAudioData> BlockDamageSounds;
};

// content/board/audio.json: "_audioClips", "_audioConfigs" and "_blockDamageSounds".
struct CoreAudioContent {
  CoreAudioDatabaseAsset Database;
  CoreAudioHandlerConfig HandlerConfig;
};
engine::Result<CoreAudioContent> ReadCoreAudioContent(const std::string& text);

class CoreAudioController : public ICoreAudioController, public app::ICommonInitializable {
 public:
  CoreAudioController(contracts::IAudioController& audio, contracts::IBackgroundMusicController& backgroundMusic,
                      contracts::IAssetReferenceLoadController<engine::AudioClip>& assetReferenceLoadController,
                      const CoreAudioDatabaseAsset& database);
  ~CoreAudioController() override;

  void PlaySound(ECoreAudio audio) override;
  void PlaySoundWithMusicMute(ECoreAudio audio) override;
  // Starts the level's music.
  void Initialize() override;

 private:
  void Play(ECoreAudio audio, bool muteMusic);

  contracts::IAudioController& _audio;
  contracts::IBackgroundMusicController& _backgroundMusic;
  contracts::IAssetReferenceLoadController<engine::AudioClip>& _assetReferenceLoadController;
  std::map<ECoreAudio, std::string> _clips;
  std::map<ECoreAudio, contracts::AudioClipConfigData> _configs;
  // A clip that arrives after the scene ended finds this gone and plays nothing.
  engine::LifetimeToken _alive;
};

class CoreAudioHandler : public engine::IDisposable {
 public:
  CoreAudioHandler(ICoreAudioController& audioController, const CoreAudioHandlerConfig& config,
                   BoardAnnouncements& announcements, IBlockDamageController& blockDamageController,
                   IBlockMatchController& blockMatchController, IBlockInputController& inputController,
                   IInteractionContext& interactionContext, ICarpetSpreaderController* carpetSpreader = nullptr,
                   IJellyLevelDataModel* jelly = nullptr, IBlockJamMechanic* jam = nullptr,
                   ILevelGoalModel* levelGoalModel = nullptr, IVictoryController* victoryController = nullptr,
                   ILevelFinishController* levelFinishController = nullptr);
  void Dispose() override;

  // Plain-match sounds since the count was last reset.
  std::int32_t MatchCount() const { return _matchCount; }

 private:
  void OnMatchSound();

  ICoreAudioController& _audioController;
  std::map<EBlockType, ECoreAudio> _blockDamageSounds;
  std::int32_t _matchCount = 0;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace board
