/*
 * Reads the level's sound catalogue from JSON, plays a sound by its key and turns board events
 * into such keys. Reading stops at the first bad entry and reports where it sits. The controller
 * copies the catalogue into maps when built; a play request then goes from the clip map through a
 * load callback to the audio player. The handler knows nothing of clips: it subscribes to the
 * board's events and passes sound keys to the controller's interface. Its match counter is shared
 * by two events, one raising it and the other setting it back to zero.
 */
#include "board/presentation/audio/core_audio_controller.h"

#include <nlohmann/json.hpp>

#include "board/goals/victory_controller.h"
#include "board/input/block_input.h"
#include "board/loop/interaction_context.h"
#include "board/loop/match/block_match.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model.h"
#include "board/model/board_kinds.h"
#include "board/model/content_kinds.h"
#include "board/model/level_goal_model.h"
#include "board/ports/board_announcements.h"
#include "board/sequences/level_finish.h"
#include "contracts/audio/audio_json.h"
#include "engine/core/record_codec.h"

namespace board {

using engine::LoadError;

namespace {

// The list under `key` (absent: empty), each entry read by `read` into `out`.
template <typename T, typename Read>
engine::Result<void> ReadList(const nlohmann::json& j, const char* key, std::vector<T>& out, Read read) {
  // The result is unwrapped twice, once for the result and once for what it points to, so list
  // refers to the parsed array and its entries are not copied.
  auto found = codec::fields::List(j, key);
  if (!found) return std::move(found.Error());
  const nlohmann::json& list = **found;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    // The index goes into the error's field, so a failure names the entry as well as the list.
    const std::string field = codec::fields::Index(key, i);
    if (!entry.is_object()) return LoadError::At(field, "not an object");
    auto item = read(entry);
    // The first bad entry ends the read. Entries already pushed stay in out, and the caller drops
    // them with its own half-filled content when it passes the error on.
    if (!item) return std::move(item.Error()).Under(field);
    out.push_back(std::move(*item));
  }
  return {};
}

// Sounds are numbered from 1.
engine::Result<ECoreAudio> ReadAudio(const nlohmann::json& entry, const char* key) {
  auto value = codec::fields::Whole(entry, key);
  if (!value) return std::move(value.Error());
  // Zero is refused along with negatives, which leaves ECoreAudio{} free to mean no sound, as the
  // tap subscription below relies on.
  if (*value < 1) return LoadError::At(key, "no sound numbered " + std::to_string(*value));
  return static_cast<ECoreAudio>(*value);
}

}  // namespace

engine::Result<CoreAudioContent> ReadCoreAudioContent(const std::string& text) {
  // j refers into what kept holds, so kept has to live until the end of the function.
  const auto kept = engine::record_codec::ParseContentText(text);
  const nlohmann::json& j = *kept;
  // A discarded parse result is not an object either, so this one test would refuse it too.
  if (!j.is_object()) return LoadError::At({}, "not a JSON object");
  CoreAudioContent out;
  // The three lists are read independently and are not checked against each other. A config or a
  // damage sound may name a sound with no clip; Play then returns without a sound.
  auto clips = ReadList(j, "_audioClips", out.Database.AudioClips,
                        [](const nlohmann::json& e) -> engine::Result<CoreAudioClipData> {
                          auto audio = ReadAudio(e, "_audio");
                          if (!audio) return std::move(audio.Error());
                          const auto clip = e.find("_clipReference");
                          // The order matters: the end must be ruled out before the iterator is
                          // followed, and the type checked before get, which throws on a value
                          // that is not a string.
                          if (clip == e.end() || !clip->is_string() || clip->get<std::string>().empty())
                            return LoadError::At("_clipReference", "missing or not a file name");
                          return CoreAudioClipData{*audio, clip->get<std::string>()};
                        });
  if (!clips) return std::move(clips.Error());
  auto configs = ReadList(j, "_audioConfigs", out.Database.AudioConfigs,
                          [](const nlohmann::json& e) -> engine::Result<CoreAudioConfigData> {
                            auto audio = ReadAudio(e, "_audio");
                            if (!audio) return std::move(audio.Error());
                            const auto config = e.find("_config");
                            // The test here is for presence; the content is judged by the audio
                            // contract's own reader, whose errors are put under this field.
                            if (config == e.end()) return LoadError::At("_config", "missing");
                            auto read = contracts::ReadAudioClipConfigData(*config);
                            if (!read) return std::move(read.Error()).Under("_config");
                            return CoreAudioConfigData{*audio, *read};
                          });
  if (!configs) return std::move(configs.Error());
  auto damage = ReadList(j, "_blockDamageSounds", out.HandlerConfig.BlockDamageSounds,
                         [](const nlohmann::json& e) -> engine::Result<BlockDamageAudioData> {
                           auto audio = ReadAudio(e, "_audioType");
                           if (!audio) return std::move(audio.Error());
                           // Written as its number only; a number that names no kind is refused.
                           auto number = codec::fields::Whole(e, "_blockType");
                           if (!number) return std::move(number.Error());
                           // KindValue takes JSON, so the number is wrapped again after Whole has
                           // checked it.
                           auto type = codec::KindValue(nlohmann::json(*number), BlockKinds());
                           if (!type) return std::move(type.Error()).Under("_blockType");
                           return BlockDamageAudioData{*audio, *type};
                         });
  if (!damage) return std::move(damage.Error());
  return out;
}

CoreAudioController::CoreAudioController(
    contracts::IAudioController& audio, contracts::IBackgroundMusicController& backgroundMusic,
    contracts::IAssetReferenceLoadController<engine::AudioClip>& assetReferenceLoadController,
    const CoreAudioDatabaseAsset& database)
    : _audio(audio), _backgroundMusic(backgroundMusic), _assetReferenceLoadController(assetReferenceLoadController) {
  // A sound listed twice keeps its last entry: clip a and then clip b under sound 5 leave b. The
  // maps hold copies, so this constructor does not need the database to outlive it.
  for (const auto& clip : database.AudioClips) _clips[clip.Audio] = clip.ClipReference;
  for (const auto& config : database.AudioConfigs) _configs[config.Audio] = config.Config;
}

CoreAudioController::~CoreAudioController() = default;

void CoreAudioController::Initialize() {
  // BACKGROUND is looked up here for its settings alone; the track asked for is CORE_BACKGROUND.
  // Without an entry the music starts with nullopt in place of settings.
  const auto config = _configs.find(ECoreAudio::BACKGROUND);
  _backgroundMusic.PlayFadingMusic(contracts::ECommonAudio::CORE_BACKGROUND,
                                   config == _configs.end() ? std::nullopt : std::optional(config->second));
  // Clips are read when their sound is first asked for (bench/board_clips.cpp times that
  // read against a frame), not with the scene.
}

void CoreAudioController::PlaySound(ECoreAudio audio) { Play(audio, false); }

void CoreAudioController::PlaySoundWithMusicMute(ECoreAudio audio) { Play(audio, true); }

// Both public methods end here. The mute flag travels with the callback because the dip lasts as
// long as the clip, and that length is known once the clip has arrived.
void CoreAudioController::Play(ECoreAudio audio, bool muteMusic) {
  const auto reference = _clips.find(audio);
  // A sound without a clip is silent, and the music is not muted for it either.
  if (reference == _clips.end()) return;
  _assetReferenceLoadController.Load(
      reference->second, [this, alive = _alive.Watch(), audio, muteMusic](const engine::AudioClipPtr& clip) {
        // The token is tested before anything else, because once the controller is destroyed this
        // dangles and no member may be touched. A null clip also leaves the music alone.
        if (!alive || !clip) return;
        CoreAudioController& controller = *this;
        // The music dips even when the player then drops a repeat of the clip.
        if (muteMusic)
          controller._backgroundMusic.MuteVolumeWithWaiting(clip->Length(),
                                                            contracts::EBackgroundMusicVolumeFadeMode::PlaySound);
        // Settings are optional per sound: without an entry the overload that takes the clip alone
        // is used.
        const auto config = controller._configs.find(audio);
        if (config != controller._configs.end())
          controller._audio.PlaySound(clip, config->second);
        else
          controller._audio.PlaySound(clip);
      });
}

// Required sources come as references and optional ones as pointers, where null just adds no
// subscription. The callbacks capture a bare this, so the subscriptions must not outlive the
// handler; as the last member declared, their list is the first destroyed.
CoreAudioHandler::CoreAudioHandler(ICoreAudioController& audioController, const CoreAudioHandlerConfig& config,
                                   BoardAnnouncements& announcements, IBlockDamageController& blockDamageController,
                                   IBlockMatchController& blockMatchController, IBlockInputController& inputController,
                                   IInteractionContext& interactionContext, ICarpetSpreaderController* carpetSpreader,
                                   IJellyLevelDataModel* jelly, IBlockJamMechanic* jam, ILevelGoalModel* levelGoalModel,
                                   IVictoryController* victoryController, ILevelFinishController* levelFinishController)
    : _audioController(audioController) {
  // Two entries for the same block type leave the later one's sound.
  for (const auto& entry : config.BlockDamageSounds) _blockDamageSounds[entry.BlockType] = entry.AudioType;
  _subscriptions.push_back(
      announcements.OnSound.Subscribe([this](ECoreAudio sound) { _audioController.PlaySound(sound); }));
  _subscriptions.push_back(blockMatchController.OnMatchSound.Subscribe([this] { OnMatchSound(); }));
  // A counted move starts a new series. The swap's own match is found before its move is
  // counted, so it sounds with the count the previous move's cascade left.
  _subscriptions.push_back(interactionContext.OnActionInput.Subscribe([this](bool action) {
    // A false report leaves the series running where it stands.
    if (action) _matchCount = 0;
  }));
  _subscriptions.push_back(inputController.OnTouchView.Subscribe([this](IBlockModel* block) {
    if (!block) return;
    // A block whose type has no kind, or whose kind carries the zero sound, is tapped in silence.
    const BoardBlockKind* kind = FindBlockKind(block->CurrentType());
    if (kind && kind->tapSound != ECoreAudio{}) _audioController.PlaySound(kind->tapSound);
  }));
  _subscriptions.push_back(
      blockDamageController.OnBlockDamage.Subscribe([this](IBlockModel&, const BlockDamageInfo& damageInfo) {
        // The key is the damaged module, not the type of the block passed along. find is used
        // because operator[] would insert a zero sound for a module without an entry.
        const auto sound = _blockDamageSounds.find(damageInfo.DamagedModule);
        if (sound != _blockDamageSounds.end()) _audioController.PlaySound(sound->second);
      }));
  if (carpetSpreader != nullptr)
    _subscriptions.push_back(
        carpetSpreader->OnCarpetSpread.Subscribe([this] { _audioController.PlaySound(ECoreAudio::CARPET_GROW); }));
  // A scene without jelly or jam has none of their sounds.
  if (jelly != nullptr)
    _subscriptions.push_back(jelly->OnJellyChange.Subscribe([this](IJellyModel&, bool damage) {
      // Changes not flagged as damage make no sound.
      if (damage) _audioController.PlaySound(ECoreAudio::JELLY_DAMAGE);
    }));
  if (jam != nullptr)
    _subscriptions.push_back(
        jam->OnBlockGrown.Subscribe([this] { _audioController.PlaySound(ECoreAudio::FOAM_GROW); }));
  // Every change that leaves a goal done sounds, a later one past 0 again.
  if (levelGoalModel != nullptr)
    _subscriptions.push_back(
        levelGoalModel->OnGoalAmountChange.Subscribe([this, levelGoalModel](IGoalModel&, EGoalType goal, std::int32_t) {
          // The amount left is asked of the model, so the model must live as long as this
          // subscription. Anything below 1 counts as done, 0 and -2 alike.
          if (levelGoalModel->GetGoalAmountLeft(goal) < 1) _audioController.PlaySound(ECoreAudio::GOAL_COMPLETED);
        }));
  if (victoryController != nullptr)
    _subscriptions.push_back(victoryController->OnLoose.Subscribe(
        [this] { _audioController.PlaySoundWithMusicMute(ECoreAudio::MOVES_OUT); }));
  // A level left by a pause or before any move ends without a verdict.
  if (levelFinishController != nullptr)
    _subscriptions.push_back(levelFinishController->OnBeforeLevelFinish.Subscribe([this](ELevelFinishCondition end) {
      if (end == ELevelFinishCondition::Success)
        _audioController.PlaySoundWithMusicMute(ECoreAudio::VICTORY);
      else if (end == ELevelFinishCondition::MovesFail || end == ELevelFinishCondition::QuitFail)
        _audioController.PlaySoundWithMusicMute(ECoreAudio::FAIL);
    }));
}

// After a reset, successive matches play MATCH_3, then AUTOMATCH_1 to AUTOMATCH_4, and AUTOMATCH_4
// again from there on. With five entries last is 4, so the count runs 0, 1, 2, 3, 4 and stays.
void CoreAudioHandler::OnMatchSound() {
  static constexpr ECoreAudio kSeries[] = {ECoreAudio::MATCH_3, ECoreAudio::AUTOMATCH_1, ECoreAudio::AUTOMATCH_2,
                                           ECoreAudio::AUTOMATCH_3, ECoreAudio::AUTOMATCH_4};
  // The cast to a signed type gives std::min two arguments of the same type.
  constexpr std::int32_t last = static_cast<std::int32_t>(std::size(kSeries)) - 1;
  _audioController.PlaySound(kSeries[std::min(_matchCount, last)]);
  // Counting stops at the top of the series, so a long cascade cannot overflow it.
  if (_matchCount < last) ++_matchCount;
}

// Ends the listening. The match count is kept, so MatchCount still answers afterwards, and a
// second call finds both containers empty and changes nothing.
void CoreAudioHandler::Dispose() {
  _subscriptions.clear();
  _blockDamageSounds.clear();
}

}  // namespace board
