/*
 * Follows the board's sounds from game event to played clip. CoreAudioHandler listens to matches,
 * touches, damage, layers, goals, the level's end and announced sounds, and asks an
 * ICoreAudioController for each sound; CoreAudioController looks the sound up in a catalogue,
 * loads its clip and passes it to the player, muting the music on request. The handler tests raise
 * events on inert fakes and read a recording controller, while the controller tests use a
 * recording player, recording music and a clip loader that can hold its answers. The last tests
 * wire everything through the installer and check the shipped catalogue and its reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board_test_support.h"
#include "board/fakes/damage_fakes.h"
#include "board/goals/level_goals.h"
#include "board/goals/victory_controller.h"
#include "board/input/block_input.h"
#include "board/layers/jelly/jelly_model.h"
#include "board/loop/interaction_context.h"
#include "board/loop/match/block_match.h"
#include "board/model/block_damage_controller.h"
#include "board/ports/board_announcements.h"
#include "board/presentation/audio/core_audio_controller.h"
#include "board/presentation/audio/core_audio_installer.h"
#include "board/sequences/level_finish.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"

namespace {

using namespace board;
using contracts::AudioClipConfigData;

// Does nothing by itself: the tests raise the events inherited from the interface, and the handler
// reacts to those.
class FakeMatchController : public IBlockMatchController {
 public:
  bool TryMatch(IBlockModel&, const std::vector<IBlockModel*>*) override { return false; }
  IBlockModel* GetWaitBlockTryMatch(IBlockModel&) override { return nullptr; }
};

using FakeDamageController = board_fakes::SilentDamageController;

class FakeInput : public IBlockInputController {
 public:
  void SetEnabled(bool) override {}
  void ResetSelect() override {}
};

// Keeps the two routes apart, so a test can tell a plain sound from one that also mutes the music.
class RecordingCoreAudio : public ICoreAudioController {
 public:
  void PlaySound(ECoreAudio audio) override { played.push_back(audio); }
  void PlaySoundWithMusicMute(ECoreAudio audio) override { muted.push_back(audio); }
  std::vector<ECoreAudio> played, muted;
};

struct HandlerFixture {
  explicit HandlerFixture(CoreAudioHandlerConfig config = {})
      : handler(audio, config, announcements, damage, match, input, context) {}
  RecordingCoreAudio audio;
  BoardAnnouncements announcements;
  FakeDamageController damage;
  FakeMatchController match;
  FakeInput input;
  InteractionContext context;
  // Declared last because it is built from the members above and, being destroyed first, cannot
  // outlive the events it listens to.
  CoreAudioHandler handler;
};

struct CascadeCase {
  const char* name;
  // m: a plain match; a: a counted move; t: an input that is no move (a tool, a swap
  // back); s: the board settles.
  const char* events;
  std::vector<ECoreAudio> sounds;
};

// The sound depends on how many matches came since the last counted move: the first gives MATCH_3,
// the second to fifth AUTOMATCH_1 to AUTOMATCH_4, and later ones stay at AUTOMATCH_4. In "mamtm"
// the move resets the count after the first match, so the next two give MATCH_3 and AUTOMATCH_1
// despite the tool between them.
TEST(CoreAudioHandler, PlainMatchesClimbTheSeriesUntilTheNextCountedMove) {
  using enum ECoreAudio;
  const CascadeCase cases[] = {
      // The swap's own match, then five cascade matches and a sixth at the top.
      {"long cascade", "mammmmmm", {MATCH_3, MATCH_3, AUTOMATCH_1, AUTOMATCH_2, AUTOMATCH_3, AUTOMATCH_4, AUTOMATCH_4}},
      // The next swap's own match sounds with the count the cascade left, as its move is
      // counted after it; the board settling between moves resets nothing.
      {"next move",
       "mammmmmsmam",
       {MATCH_3, MATCH_3, AUTOMATCH_1, AUTOMATCH_2, AUTOMATCH_3, AUTOMATCH_4, AUTOMATCH_4, MATCH_3}},
      // An input that is no move leaves the count alone.
      {"tool", "mamtm", {MATCH_3, MATCH_3, AUTOMATCH_1}},
  };
  for (const auto& c : cases) {
    HandlerFixture f;
    for (const char* e = c.events; *e; ++e) {
      if (*e == 'm') f.match.OnMatchSound.Raise();
      // The flag tells a counted move from other input; true resets the series and false must not.
      if (*e == 'a') f.context.OnActionInput.Raise(true);
      if (*e == 't') f.context.OnActionInput.Raise(false);
      if (*e == 's') f.context.OnFreeMechanics.Raise(true);
    }
    EXPECT_EQ(f.audio.played, c.sounds) << c.name;
  }
}

TEST(CoreAudioHandler, TouchesSoundByTheTouchedBlocksType) {
  BlockModelFactory factory(board_test::ContentBlocks().factory);
  const struct {
    EBlockType type;
    std::optional<ECoreAudio> sound;
  } cases[] = {
      {EBlockType::DONUT, ECoreAudio::BEAR_TAP},
      {EBlockType::ICE, ECoreAudio::ICE_TAP},
      {EBlockType::CHAIN, ECoreAudio::CHAIN_TAP},
      {EBlockType::CHIP, std::nullopt},
      {EBlockType::BOX, std::nullopt},
  };
  for (const auto& c : cases) {
    HandlerFixture f;
    // Ice and chains are layers over a chip.
    const bool overlay = c.type == EBlockType::ICE || c.type == EBlockType::CHAIN;
    auto block = factory.CreateBlock(overlay ? EBlockType::CHIP : c.type, {0, 0}, 1, EChipType::RED, EBombType::NONE);
    // A layer needs a finished chip to sit on, so the chip is made first and then wrapped.
    if (overlay) block = factory.CreateBlockWithModel(block, c.type, 1);
    ASSERT_TRUE(block);
    // Confirms that the block reports its top layer; otherwise an iced chip would be tested as a
    // plain, silent one.
    ASSERT_EQ(block->CurrentType(), c.type);
    f.input.OnTouchView.Raise(block.get());
    EXPECT_EQ(f.audio.played, c.sound ? std::vector{*c.sound} : std::vector<ECoreAudio>{}) << static_cast<int>(c.type);
  }
  HandlerFixture empty;
  empty.input.OnTouchView.Raise(nullptr);
  EXPECT_TRUE(empty.audio.played.empty());
}

TEST(CoreAudioHandler, DamageSoundsFollowTheDamagedLayerAndTheLaterEntryWins) {
  // BOX is listed twice on purpose: BOX_BREAK_1 replaces BOX_DAMAGE instead of playing beside it.
  // CHIP has no entry, so three damage events give two sounds.
  HandlerFixture f({{{ECoreAudio::BOX_DAMAGE, EBlockType::BOX},
                     {ECoreAudio::ICE_DAMAGE, EBlockType::ICE},
                     {ECoreAudio::BOX_BREAK_1, EBlockType::BOX}}});
  BlockModelFactory factory(board_test::ContentBlocks().factory);
  auto block = factory.CreateBlock(EBlockType::CHIP, {0, 0}, 1, EChipType::RED, EBombType::NONE);
  for (EBlockType layer : {EBlockType::BOX, EBlockType::CHIP, EBlockType::ICE}) {
    BlockDamageInfo info;
    // The block stays a plain chip throughout; the sound is chosen by the layer named in the
    // damage info, not by the block's own type.
    info.DamagedModule = layer;
    f.damage.OnBlockDamage.Raise(*block, info);
  }
  EXPECT_EQ(f.audio.played, (std::vector{ECoreAudio::BOX_BREAK_1, ECoreAudio::ICE_DAMAGE}));
  f.handler.Dispose();
  // Without Dispose this match would add a MATCH_3 and bring the count to three.
  f.match.OnMatchSound.Raise();
  f.input.OnTouchView.Raise(block.get());
  EXPECT_EQ(f.audio.played.size(), 2u);
}

// The layers' own events: every jelly change a blast made, and every growth of the jam.
TEST(CoreAudioHandler, JellyDamageAndJamGrowthSoundOncePerEvent) {
  RecordingCoreAudio audio;
  FakeDamageController damage;
  FakeMatchController match;
  FakeInput input;
  InteractionContext context;
  JellyLevelDataModel jelly;
  struct Jam : IBlockJamMechanic {
  } jam;
  BoardAnnouncements announcements;
  CoreAudioHandler handler(audio, {}, announcements, damage, match, input, context, nullptr, &jelly, &jam);
  // The last argument is false, so laying the jelly is silent. The two changes marked true, 2 to 1
  // and 1 to 0, sound once each, the removal included.
  jelly.SetJelly({0, 0}, 2, false);
  jelly.SetJelly({0, 0}, 1, true);
  jelly.SetJelly({0, 0}, 0, true);
  jam.OnBlockGrown.Raise();
  EXPECT_EQ(audio.played, (std::vector{ECoreAudio::JELLY_DAMAGE, ECoreAudio::JELLY_DAMAGE, ECoreAudio::FOAM_GROW}));
  handler.Dispose();
  jam.OnBlockGrown.Raise();
  EXPECT_EQ(audio.played.size(), 3u);
}

// The rules' own sounds arrive as announcements and play in the order the rules raised them,
// among the handler's own; a disposed handler hears none.
class FakeVictory : public IVictoryController {
 public:
  EGameState State() const override { return EGameState::UNKNOWN; }
  void SetState(EGameState) override {}
  void ResetState() override {}
  void ForceWin() override {}
  void ForceLose() override {}
};

class FakeFinish : public ILevelFinishController {
 public:
  bool WillFailOnQuitNow() const override { return false; }
  void AskQuit() override {}
};

struct EndFixture {
  EndFixture()
      : handler(audio, {}, announcements, damage, match, input, context, nullptr, nullptr, nullptr, &goals, &victory,
                &finish) {
    // Set after the handler is built, so the handler already listens while the goals are filled
    // in; that must not sound either.
    goals.SetGoals({{EGoalType::ChipRed, 2}});
  }
  RecordingCoreAudio audio;
  BoardAnnouncements announcements;
  FakeDamageController damage;
  FakeMatchController match;
  FakeInput input;
  InteractionContext context;
  LevelGoalModel goals;
  FakeVictory victory;
  FakeFinish finish;
  CoreAudioHandler handler;
};

TEST(CoreAudioHandler, AGoalChangeThatLeavesItDoneSoundsEveryTime) {
  EndFixture f;
  // The two chips still needed go 2 to 1 in silence, 1 to 0 with a sound, back to 1 in silence,
  // and to 0 with a second sound. Completion is judged at each change and not remembered.
  f.goals.TryModifyGoalAmount(EGoalType::ChipRed, -1);
  EXPECT_TRUE(f.audio.played.empty());
  f.goals.TryModifyGoalAmount(EGoalType::ChipRed, -1);
  f.goals.TryModifyGoalAmount(EGoalType::ChipRed, 1);
  f.goals.TryModifyGoalAmount(EGoalType::ChipRed, -1);
  EXPECT_EQ(f.audio.played, (std::vector<ECoreAudio>{ECoreAudio::GOAL_COMPLETED, ECoreAudio::GOAL_COMPLETED}));
  EXPECT_TRUE(f.audio.muted.empty());
}

TEST(CoreAudioHandler, TheLevelsEndSoundsWithTheMusicMuted) {
  using enum ELevelFinishCondition;
  // Running out of moves and failing the level are separate events with separate sounds: OnLoose
  // gives MOVES_OUT, and FAIL waits for the finish condition. Minimize and Quit end the level
  // without a sound.
  const struct {
    const char* name;
    bool loss;
    std::optional<ELevelFinishCondition> end;
    std::vector<ECoreAudio> muted;
  } cases[] = {
      {"loss", true, std::nullopt, {ECoreAudio::MOVES_OUT}},
      {"win", false, Success, {ECoreAudio::VICTORY}},
      {"moves fail", false, MovesFail, {ECoreAudio::FAIL}},
      {"quit fail", false, QuitFail, {ECoreAudio::FAIL}},
      {"minimize", false, Minimize, {}},
      {"quit", false, Quit, {}},
  };
  for (const auto& c : cases) {
    EndFixture f;
    if (c.loss) f.victory.OnLoose.Raise();
    if (c.end) f.finish.OnBeforeLevelFinish.Raise(*c.end);
    EXPECT_EQ(f.audio.muted, c.muted) << c.name;
    // An end sound sent down the plain route as well would be heard twice.
    EXPECT_TRUE(f.audio.played.empty()) << c.name;
  }
}

TEST(CoreAudioHandler, PlaysTheSoundsTheRulesAnnounceInTheirOrder) {
  HandlerFixture f;
  f.announcements.OnSound.Raise(ECoreAudio::SWIPE);
  f.match.OnMatchSound.Raise();
  f.announcements.OnSound.Raise(ECoreAudio::BOOSTER_COMBO_SPAWN);
  // A sound given by its bare number passes through unchanged; 103 is ROULETTE_TAPE in the number
  // table further down.
  f.announcements.OnSound.Raise(ECoreAudio{103});
  EXPECT_EQ(f.audio.played,
            (std::vector{ECoreAudio::SWIPE, ECoreAudio::MATCH_3, ECoreAudio::BOOSTER_COMBO_SPAWN, ECoreAudio{103}}));
  EXPECT_TRUE(f.audio.muted.empty());
  f.handler.Dispose();
  f.announcements.OnSound.Raise(ECoreAudio::SWIPE);
  EXPECT_EQ(f.audio.played.size(), 4u);
}

class RecordingPlayer : public contracts::IAudioController {
 public:
  void PlaySound(const engine::AudioClipPtr& clip, const AudioClipConfigData& config) override {
    played.push_back({clip->Path(), config.SoundVolume});
  }
  // An empty volume marks the overload without settings, so a test can see that a sound had no
  // configuration of its own.
  void PlaySound(const engine::AudioClipPtr& clip) override { played.push_back({clip->Path(), std::nullopt}); }
  std::vector<std::pair<std::string, std::optional<float>>> played;
};

class RecordingMusic : public contracts::IBackgroundMusicController {
 public:
  void MuteVolumeWithWaiting(float wait, contracts::EBackgroundMusicVolumeFadeMode mode) override {
    mutes.push_back({wait, mode});
  }
  void PlayFadingMusic(contracts::ECommonAudio clip, std::optional<AudioClipConfigData> config) override {
    tracks.push_back({clip, config ? std::optional(config->SoundVolume) : std::nullopt});
  }
  std::vector<std::pair<float, contracts::EBackgroundMusicVolumeFadeMode>> mutes;
  std::vector<std::pair<contracts::ECommonAudio, std::optional<float>>> tracks;
};

class FakeClipLoader : public contracts::IAssetReferenceLoadController<engine::AudioClip> {
 public:
  void Load(const std::string& reference, Callback callback) override {
    ++loads;
    references.push_back(reference);
    // By default the callback runs inside Load, so a sound is played by the time PlaySound
    // returns. With hold set the test decides when, or whether, the clip arrives.
    if (hold)
      held.push_back({reference, std::move(callback)});
    else
      callback(std::make_shared<engine::AudioClip>(reference, 0.8f));
  }
  int loads = 0;
  std::vector<std::string> references;
  bool hold = false;
  std::vector<std::pair<std::string, Callback>> held;
};

// SWIPE has a clip and settings, VICTORY a clip alone, and BOMB neither, which covers the three
// ways a lookup can end. The two numbers in each setting differ, so taking the wrong one as the
// volume shows.
CoreAudioDatabaseAsset Catalogue(bool withBackground) {
  CoreAudioDatabaseAsset db;
  db.AudioClips = {{ECoreAudio::SWIPE, "swipe"}, {ECoreAudio::VICTORY, "victory"}};
  db.AudioConfigs = {{ECoreAudio::SWIPE, {0.5f, 0.4f}}};
  if (withBackground) db.AudioConfigs.push_back({ECoreAudio::BACKGROUND, {0.5f, 0.55f}});
  return db;
}

TEST(CoreAudioController, PlaysByTheCatalogueWithTheSoundsSettingsOrTheDefaults) {
  RecordingPlayer player;
  RecordingMusic music;
  FakeClipLoader loader;
  CoreAudioController audio(player, music, loader, Catalogue(false));
  audio.PlaySound(ECoreAudio::SWIPE);
  audio.PlaySound(ECoreAudio::VICTORY);
  audio.PlaySound(ECoreAudio::BOMB);  // no clip: skipped without loading
  using Played = std::pair<std::string, std::optional<float>>;
  EXPECT_EQ(player.played, (std::vector<Played>{{"swipe", 0.4f}, {"victory", std::nullopt}}));
  // Two loads for three requests: BOMB stops at the catalogue and does not reach the loader.
  EXPECT_EQ(loader.loads, 2);
  EXPECT_TRUE(music.mutes.empty());
  audio.PlaySoundWithMusicMute(ECoreAudio::VICTORY);
  ASSERT_EQ(music.mutes.size(), 1u);
  // The music is muted for 0.8, the number the fake loader gives its clips, so the wait comes from
  // the loaded clip and the mute can't be issued before it arrives.
  EXPECT_FLOAT_EQ(music.mutes[0].first, 0.8f);
  EXPECT_EQ(music.mutes[0].second, contracts::EBackgroundMusicVolumeFadeMode::PlaySound);
  EXPECT_EQ(player.played.size(), 3u);
}

TEST(CoreAudioController, StartsTheLevelMusicWithTheBackgroundSettingsIfAny) {
  for (bool withBackground : {true, false}) {
    RecordingPlayer player;
    RecordingMusic music;
    FakeClipLoader loader;
    CoreAudioController audio(player, music, loader, Catalogue(withBackground));
    audio.Initialize();
    ASSERT_EQ(music.tracks.size(), 1u);
    EXPECT_EQ(music.tracks[0].first, contracts::ECommonAudio::CORE_BACKGROUND);
    // Without a BACKGROUND entry the music still starts, just with no settings passed along.
    EXPECT_EQ(music.tracks[0].second, withBackground ? std::optional(0.55f) : std::nullopt);
  }
}

TEST(CoreAudioController, ReadsAClipOnlyWhenItsSoundIsFirstAskedFor) {
  RecordingPlayer player;
  RecordingMusic music;
  FakeClipLoader loader;
  CoreAudioController audio(player, music, loader, Catalogue(false));
  // Starting the level music goes through the music controller, so it must not touch the clip
  // loader.
  audio.Initialize();
  EXPECT_TRUE(loader.references.empty()) << "nothing is read with the scene";
  audio.PlaySound(ECoreAudio::SWIPE);
  EXPECT_EQ(loader.references, (std::vector<std::string>{"swipe"}));
  EXPECT_EQ(player.played.size(), 1u);
}

TEST(CoreAudioController, AClipArrivingLaterPlaysAndOneArrivingAfterTheSceneDoesNot) {
  RecordingPlayer player;
  RecordingMusic music;
  FakeClipLoader loader;
  loader.hold = true;
  {
    CoreAudioController audio(player, music, loader, Catalogue(false));
    audio.PlaySound(ECoreAudio::SWIPE);
    audio.PlaySound(ECoreAudio::SWIPE);
    // Both requests were made before the clip came, and each keeps its own callback, so the sound
    // plays twice.
    for (auto& [reference, callback] : loader.held) callback(std::make_shared<engine::AudioClip>(reference, 1.0f));
    EXPECT_EQ(player.played.size(), 2u);
    // Empties the answered requests so that held[0] below is the VICTORY one.
    loader.held.clear();
    // Still waiting when the block ends and the controller is destroyed. Its callback outlives it
    // in the loader, so it must notice that the controller is gone before using it.
    audio.PlaySoundWithMusicMute(ECoreAudio::VICTORY);
  }
  loader.held[0].second(std::make_shared<engine::AudioClip>("victory", 1.0f));
  // A failed load may also answer late, with no clip at all, and has to be ignored in the same
  // way.
  loader.held[0].second(nullptr);
  EXPECT_EQ(player.played.size(), 2u);
  EXPECT_TRUE(music.mutes.empty());
}

TEST(CoreAudioInstaller, WiresTheCatalogueTheControllerAndTheHandlerMadeWithTheScene) {
  RecordingPlayer player;
  RecordingMusic music;
  FakeClipLoader loader;
  FakeDamageController damage;
  FakeMatchController match;
  FakeInput input;
  InteractionContext context;
  BoardAnnouncements announcements;
  // Declared after the fakes that are bound into it by instance, so they outlive whatever the
  // scope creates from them.
  engine::di::Scope scope{"CoreLevel"};
  scope.BindInstance(player).As<contracts::IAudioController>();
  scope.BindInstance(announcements);
  scope.BindInstance(music).As<contracts::IBackgroundMusicController>();
  scope.BindInstance(loader).As<contracts::IAssetReferenceLoadController<engine::AudioClip>>();
  scope.BindInstance(damage).As<IBlockDamageController>();
  scope.BindInstance(match).As<IBlockMatchController>();
  scope.BindInstance(input).As<IBlockInputController>();
  scope.BindInstance(context).As<IInteractionContext>();
  CoreAudioInstaller(scope, std::string(DINER_CONTENT_DIR));
  scope.Build();
  // Initializing comes after Build, once the bindings are complete, and is what starts the level
  // music checked next.
  for (auto* init : scope.ResolveAll<app::ICommonInitializable>()) init->Initialize();
  EXPECT_EQ(music.tracks.size(), 1u);
  match.OnMatchSound.Raise();
  // No counted move lies between the two matches, so the second already climbs to the first
  // automatch sound. Hearing it shows that the handler exists although the test did not resolve
  // it.
  match.OnMatchSound.Raise();
  ASSERT_EQ(player.played.size(), 2u);
  EXPECT_EQ(player.played[0].first, "sounds/board/match_3.wav");
  EXPECT_EQ(player.played[1].first, "sounds/board/automatch_1.wav");
  // The rules' own sounds reach the catalogue through the handler.
  announcements.OnSound.Raise(ECoreAudio::SWIPE);
  ASSERT_EQ(player.played.size(), 3u);
  EXPECT_EQ(player.played[2].first, "sounds/board/swipe.wav");
  scope.Dispose();
}

TEST(CoreAudioContent, TheShippedCatalogueReadsAndEveryClipIsGenerated) {
  const std::string path = std::string(DINER_CONTENT_DIR) + "/board/audio.json";
  const auto content = engine::LoadFile(path, ReadCoreAudioContent);
  ASSERT_TRUE(content) << content.Error().Text();
  // An empty catalogue would let the loop below pass without checking a single clip.
  EXPECT_FALSE(content->Database.AudioClips.empty());
  for (const auto& clip : content->Database.AudioClips) {
    // The catalogue is read from the content directory but its clips from the generated one, so a
    // reference must match the generated file's relative path. A missing or unreadable file fails
    // here.
    const auto file = std::filesystem::path(DINER_GENERATED_CONTENT_DIR) / clip.ClipReference;
    EXPECT_TRUE(engine::ReadAudioLength(file.string())) << clip.ClipReference;
  }
}

// Sounds the kinds and the level ask for by name keep their designer numbers, and each
// has a clip in the shipped catalogue.
TEST(CoreAudioContent, TheKindsSoundsAndTheLevelMusicHaveTheirNumbersAndClips) {
  const auto content = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/board/audio.json", ReadCoreAudioContent);
  ASSERT_TRUE(content) << content.Error().Text();
  const struct {
    ECoreAudio audio;
    std::int32_t number;
  } cases[] = {
      {ECoreAudio::BACKGROUND, 46},   {ECoreAudio::RIBBON_DAMAGE, 63}, {ECoreAudio::RIBBON_DESTROY, 64},
      {ECoreAudio::ICE_BOMB_TAP, 91}, {ECoreAudio::ICE_BOMB_EXP, 92},  {ECoreAudio::ROULETTE_TAPE, 103},
  };
  for (const auto& c : cases) {
    // The catalogue stores sounds by number, so renumbering the enum would silently point its
    // entries at other sounds.
    EXPECT_EQ(static_cast<std::int32_t>(c.audio), c.number);
    const auto& clips = content->Database.AudioClips;
    EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [&](const CoreAudioClipData& clip) {
      return clip.Audio == c.audio;
    })) << c.number;
  }
}

// Each text holds a single fault, and the error must give the full path to it, array index
// included. The cases cover a wrong container, a sound number of 0, a missing clip, text where a
// number belongs, and a block type given by name or by the unknown number 99.
TEST(CoreAudioContent, BadEntriesNameTheirField) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {R"({"_audioClips": {}})", "_audioClips"},
      {R"({"_audioClips": [{"_audio": 0, "_clipReference": "a.wav"}]})", "_audioClips[0]._audio"},
      {R"({"_audioClips": [{"_audio": 1}]})", "_audioClips[0]._clipReference"},
      {R"({"_audioConfigs": [{"_audio": 1, "_config": {"_soundVolume": "loud"}}]})",
       "_audioConfigs[0]._config._soundVolume"},
      {R"({"_blockDamageSounds": [{"_audioType": 11, "_blockType": "BOX"}]})", "_blockDamageSounds[0]._blockType"},
      {R"({"_blockDamageSounds": [{"_audioType": 11, "_blockType": 99}]})", "_blockDamageSounds[0]._blockType"},
  };
  for (const auto& c : cases) {
    const auto read = ReadCoreAudioContent(c.text);
    // Stops the test if the text was accepted, since the next line needs an error to read.
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << read.Error().Text();
  }
}

}  // namespace
