// The chest event: its configuration (a chain naming a missing level is refused by
// name), the saved record, the controller's start, restore, chests and chain changes,
// chest items drawn from the stored seed across a restart, and the chain's levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/loading/level_abx.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_data.h"
#include "config/condition_fakes.h"
#include "config/config_database.h"
#include "config/content_limit.h"
#include "economy/rewards/reward_generator.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/core/random.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "events/battle_pass_test_support.h"
#include "events/chest/home/event_chest_home.h"
#include "events/chest/level/event_chest_level.h"
#include "events/chest/model/event_chest_config.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "events/event_chest_test_support.h"
#include "fakes/log_capture.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace event_chest_test {

using economy::CurrencyItemData;
using events::EEventChestState;

// Two chains of ten levels with chests at 3, 6 and 10; "gamma" names a level without a file.
const std::string kConfig = R"({
  "_activeLevelChains": ["alpha", "beta"],
  "_levelChains": [
    {"_name": "alpha", "_levels": ["A1","A2","A3","A4","A5","A6","A7","A8","A9","A10"],
     "_rewards": [{"_reward": "small", "_progress": 3}, {"_reward": "small", "_progress": 6}, {"_reward": "big", "_progress": 10}]},
    {"_name": "beta", "_levels": ["B1","B2","B3","B4","B5","B6","B7","B8","B9","B10"],
     "_rewards": [{"_reward": "small", "_progress": 5}, {"_reward": "big", "_progress": 10}]},
    {"_name": "gamma", "_levels": ["A1", "NoSuchLevel"], "_rewards": [{"_reward": "small", "_progress": 2}]}
  ],
  "_rewards": [
    {"_id": "small", "_guaranteedItems": [{"_item": {"_type": 5, "_intField": 100}, "_weight": 1}],
     "_randomItems": {"_minItemCount": 1, "_maxItemCount": 2, "_items": [
       {"_item": {"_type": 7, "_intField": 1}, "_weight": 1}, {"_item": {"_type": 8, "_intField": 1}, "_weight": 1},
       {"_item": {"_type": 10, "_intField": 2}, "_weight": 1}, {"_item": {"_type": 11, "_intField": 1}, "_weight": 1}]}},
    {"_id": "big", "_guaranteedItems": [{"_item": {"_type": 5, "_intField": 500}, "_weight": 1}]}
  ]
})";

using chest_testing::Limit;
using chest_testing::NoConfig;

class Abx : public board::ILevelABXController {
 public:
  std::optional<std::string> GetABXLevelName(const std::string&, bool fistOpen) override {
    firstOpens.push_back(fistOpen);
    return std::nullopt;
  }
  std::vector<bool> firstOpens;
};

events::EventChestConfigData Read(const std::string& text) {
  events::EventChestConfigData data;
  const auto read = events::ReadConfig(text, data);
  EXPECT_TRUE(read) << (read ? "" : read.Error().Text());
  return data;
}

// The record with beta's last chest naming no recipe, as only SetRecord takes it.
events::EventChestConfigData WithoutRecipe() {
  auto data = Read(kConfig);
  data._levelChains[1]._rewards[1]._reward = "missing";
  return data;
}

// What survives a restart: the saved record and the shared random source's seed; every
// home-scene start builds a new controller over them.
struct Game {
  Game() {
    config.SetRecord(Read(kConfig));
    progress.SetLevel(120);
  }
  std::unique_ptr<events::EventChestController> Home() {
    auto controller =
        std::make_unique<events::EventChestController>(storage, config, limit, progress, generator, clock, random);
    controller->Initialize();
    return controller;
  }
  // A saved record read back as a restart does.
  void Restart() {
    events::EventChestStorageData data;
    ASSERT_TRUE(events::ReadRecord(storage.WriteRecord(), data));
    storage.SetData(std::any(data));
    random.InitState(12345);
  }

  NoConfig database;
  events::EventChestConfigProvider config{database};
  events::EventChestStorage storage;
  Limit limit;
  storage::PlayerProgressStorage progress;
  engine::SharedRandom random{7};
  economy::RewardGenerator generator{random};
  bp_testing::Clock clock;
};

TEST(EventChestConfig, LooksUpChainsLevelsAndChests) {
  NoConfig database;
  events::EventChestConfigProvider config(database);
  EXPECT_TRUE(config.AvailableChains().empty());
  EXPECT_FALSE(config.CheckChainExists("alpha"));
  EXPECT_EQ(config.EventFinishDuration(), 86400.0f);
  EXPECT_EQ(config.TutorialArrowDuration(), 3);
  config.SetRecord(Read(kConfig));
  EXPECT_EQ(config.GetChainRewardSteps("alpha"), (std::vector<std::int32_t>{3, 6, 10}));
  EXPECT_EQ(config.GetChainSize("alpha"), 10);
  EXPECT_EQ(config.GetChainSize("nope"), 0);
  struct Case {
    std::string chain;
    std::int32_t index;
    std::string name;
  };
  for (const Case& c : {Case{"alpha", 0, "A1"}, Case{"alpha", 9, "A10"}, Case{"alpha", 10, "QZ_100"},
                        Case{"alpha", -1, "QZ_100"}, Case{"", 0, "QZ_100"}})
    EXPECT_EQ(config.GetLevelName(c.chain, c.index), c.name) << c.chain << " " << c.index;
  ASSERT_NE(config.TryGetReward("alpha", 6), nullptr);
  EXPECT_EQ(config.TryGetReward("alpha", 6)->_id, "small");
  EXPECT_EQ(config.TryGetReward("alpha", 5), nullptr);
  // Set past the reader: listed as a step, but its recipe is missing.
  config.SetRecord(WithoutRecipe());
  EXPECT_EQ(config.GetChainRewardSteps("beta"), (std::vector<std::int32_t>{5, 10}));
  EXPECT_EQ(config.TryGetReward("beta", 10), nullptr);
}

// A chain is taken as it reads: a chest naming no recipe, steps out of order or repeated,
// a level without a file. Only a reward that is not there is not paid.
TEST(EventChestConfig, AChainIsKeptAsItReadsWhateverItsChestsAndLevels) {
  struct Case {
    const char* name;
    const char* betaChests;
    std::vector<std::int32_t> steps;
    std::int32_t unpaid;  // a step whose reward is missing; 0 when all are paid
  } cases[] = {
      {"an unknown recipe",
       R"([{"_reward": "small", "_progress": 5}, {"_reward": "huge", "_progress": 10}])",
       {5, 10},
       10},
      {"steps out of order",
       R"([{"_reward": "small", "_progress": 10}, {"_reward": "big", "_progress": 5}])",
       {10, 5},
       0},
      {"a repeated step", R"([{"_reward": "small", "_progress": 5}, {"_reward": "big", "_progress": 5}])", {5, 5}, 0},
      {"a negative step",
       R"([{"_reward": "small", "_progress": -1}, {"_reward": "big", "_progress": 10}])",
       {-1, 10},
       0},
  };
  for (const Case& c : cases) {
    std::string text = kConfig;
    const std::string beta = R"([{"_reward": "small", "_progress": 5}, {"_reward": "big", "_progress": 10}])";
    text.replace(text.find(beta), beta.size(), c.betaChests);
    fakes::ErrorLog log;
    NoConfig database;
    events::EventChestConfigProvider config(database);
    config.SetRecord(Read(text));
    EXPECT_TRUE(log.lines.empty()) << c.name << "\n" << log.All();
    EXPECT_TRUE(config.CheckChainExists("beta")) << c.name;
    EXPECT_TRUE(config.CheckChainExists("gamma")) << c.name << ": a level without a file";
    EXPECT_EQ(config.GetChainRewardSteps("beta"), c.steps) << c.name;
    if (c.unpaid) {
      EXPECT_EQ(config.TryGetReward("beta", c.unpaid), nullptr) << c.name;
    }
    ASSERT_NE(config.TryGetReward("beta", c.steps[0]), nullptr) << c.name;
    EXPECT_EQ(config.TryGetReward("beta", c.steps[0])->_id, "small") << c.name << ": the first chest of a step";
  }
}

// Empty names, an empty recipe id and a negative duration are values like any other.
TEST(EventChestConfig, EmptyNamesAndANegativeDurationAreReadAsWritten) {
  std::string text = kConfig;
  auto swap = [&text](const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  swap(R"("_name": "gamma", "_levels": ["A1", "NoSuchLevel"], "_rewards": [{"_reward": "small")",
       R"("_name": "", "_levels": ["", "NoSuchLevel"], "_rewards": [{"_reward": "")");
  swap(R"({"_id": "big")", R"({"_id": "")");
  swap("\n  ]\n}", "\n  ],\n  \"_eventFinishDuration\": -60\n}");
  fakes::ErrorLog log;
  NoConfig database;
  events::EventChestConfigProvider config(database);
  config.SetRecord(Read(text));
  EXPECT_TRUE(log.lines.empty()) << log.All();
  EXPECT_EQ(config.EventFinishDuration(), -60.0f);
  EXPECT_EQ(config.GetChainSize(""), 2);
  EXPECT_EQ(config.GetLevelName("", 0), "");
  ASSERT_NE(config.TryGetReward("", 2), nullptr);
  EXPECT_EQ(config.TryGetReward("", 2)->_id, "");
}

// A null chain name or recipe id cannot be indexed: the reading stops at that entry with
// an exception in the log. The record itself is read and in place; what was indexed before
// the entry stays, and a stop in the chains leaves the recipes of the record before.
TEST(EventChestConfig, ANullNameOrIdStopsTheIndexingAtItsEntry) {
  struct Case {
    const char* what;
    std::string from, to;
    std::vector<std::string> chains;
    // The coins of the recipe that alpha's chests at 3 and 10 find (0 for none).
    std::int32_t at3, at10;
  };
  // The new record pays 900 coins for "big" where the record before paid 500.
  const std::vector<Case> cases{
      {"a null chain name", R"("_name": "beta")", R"("_name": null)", {"alpha"}, 100, 500},
      {"a null first recipe id", R"("_id": "small")", R"("_id": null)", {"alpha", "beta", "gamma"}, 0, 0},
      {"a null last recipe id", R"("_id": "big")", R"("_id": null)", {"alpha", "beta", "gamma"}, 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = kConfig;
    auto swap = [&text](const std::string& from, const std::string& to) {
      const auto at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    };
    swap(R"("_intField": 500)", R"("_intField": 900)");
    swap("\n  ]\n}", "\n  ],\n  \"_eventFinishDuration\": 600\n}");
    swap(c.from, c.to);
    NoConfig database;
    events::EventChestConfigProvider config(database);
    config.SetRecord(Read(kConfig));
    fakes::ErrorLog log;
    config.SetRecord(Read(text));
    EXPECT_EQ(log.lines.size(), 1u) << log.All();
    EXPECT_EQ(config.EventFinishDuration(), 600.0f) << "the record is in place";
    EXPECT_EQ(config.AvailableChains(), (std::vector<std::string>{"alpha", "beta"}));
    for (const std::string chain : {"alpha", "beta", "gamma"})
      EXPECT_EQ(config.CheckChainExists(chain), std::find(c.chains.begin(), c.chains.end(), chain) != c.chains.end())
          << chain;
    auto coins = [&config](std::int32_t progress) {
      const auto* reward = config.TryGetReward("alpha", progress);
      return reward ? reward->_guaranteedItems->at(0)._item._intField : 0;
    };
    EXPECT_EQ(coins(3), c.at3);
    EXPECT_EQ(coins(10), c.at10);
  }
}

TEST(EventChestStorage, WritesOnlyChangesAndReadsBack) {
  events::EventChestStorage storage;
  int changes = 0;
  auto sub = storage.OnDataChanged.Subscribe([&] { ++changes; });
  storage.SetProgress(0);
  EXPECT_EQ(changes, 0);
  storage.SetProgress(4);
  storage.SetState(EEventChestState::ActiveWithTimer);
  storage.SetChainName("alpha");
  EXPECT_EQ(changes, 3);
  events::EventChestStorageData back;
  ASSERT_TRUE(events::ReadRecord(storage.WriteRecord(), back));
  EXPECT_EQ(back, storage.Data());
}

TEST(EventChestController, StartsAtTheEndOfTheStoryOnlyAndOnce) {
  Game game;
  auto home = game.Home();
  EXPECT_EQ(game.storage.LastRewardedProgress(), -1);
  EXPECT_TRUE(game.config.CheckChainExists(game.storage.ChainName()));
  int starts = 0;
  auto sub = home->OnEventStart.Subscribe([&] { ++starts; });
  home->OnAfterWindowSwitch(ui::EWindowType::Shop, ui::EWindowType::MainWindow);
  EXPECT_FALSE(home->IsEventActive());
  home->OnAfterWindowSwitch(ui::EWindowType::AllLevelsComplete, ui::EWindowType::MainWindow);
  home->OnAfterWindowSwitch(ui::EWindowType::AllLevelsComplete, ui::EWindowType::MainWindow);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(home->IsEventActive());
  EXPECT_FALSE(home->IsEventTimerActive());
  EXPECT_EQ(game.storage.State(), EEventChestState::Active);

  // New story levels arrive: the next home start runs the end timer, which ends the run.
  game.limit.last = 140;
  home = game.Home();
  EXPECT_TRUE(home->IsEventTimerActive());
  EXPECT_DOUBLE_EQ(home->EventTimerValue(), 86400.0);
  int finishes = 0;
  auto finish = home->OnEventFinish.Subscribe([&] { ++finishes; });
  game.clock.now = game.clock.now.AddSeconds(86400);
  home->CustomUpdate(0.02f);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(home->IsEventActive());
  EXPECT_EQ(game.storage.State(), EEventChestState::None);
}

TEST(EventChestController, OpensEachChestOnceAndMovesToTheNextChain) {
  Game game;
  game.storage.SetChainName("alpha");
  auto home = game.Home();
  home->ForceStartEvent();
  EXPECT_EQ(home->GetNextRewardIndex(), 0);
  EXPECT_FALSE(home->CheckRewardAvailable());
  game.storage.SetProgress(3);
  ASSERT_TRUE(home->CheckRewardAvailable());
  const auto preview = home->PreviewNextReward();
  const auto items = home->ConsumeAvailableReward();
  ASSERT_TRUE(items);
  EXPECT_EQ(*items, preview);
  EXPECT_EQ(items->front(), CurrencyItemData(economy::ECurrencyType::Coin, 100));
  EXPECT_FALSE(home->ConsumeAvailableReward());
  EXPECT_EQ(home->GetNextRewardIndex(), 1);
  game.storage.SetProgress(10);
  game.storage.SetLastRewardedProgress(6);
  ASSERT_TRUE(home->ConsumeAvailableReward());
  EXPECT_EQ(home->GetNextRewardIndex(), -1);
  home->CompleteOrRestartEvent();
  // No timer and chains to draw: a new chain from its start.
  EXPECT_TRUE(home->IsEventActive());
  EXPECT_EQ(game.storage.Progress(), 0);
  EXPECT_EQ(game.storage.LastRewardedProgress(), -1);
  EXPECT_TRUE(game.storage.ChainName() == "alpha" || game.storage.ChainName() == "beta");
}

TEST(EventChestController, ChestWithoutRecipeStaysReadyAndChangesNothing) {
  Game game;
  game.config.SetRecord(WithoutRecipe());
  game.storage.SetChainName("beta");
  auto home = game.Home();
  home->ForceStartEvent();
  game.storage.SetProgress(10);
  game.storage.SetLastRewardedProgress(5);
  const auto before = game.storage.Data();
  EXPECT_FALSE(home->ConsumeAvailableReward());
  EXPECT_EQ(game.storage.Data(), before);
  EXPECT_TRUE(home->CheckRewardAvailable());
}

// A restart between two chests gives the same items: they come from the stored seed,
// not from wherever the shared random source stood.
TEST(EventChestController, ChestItemsFollowTheStoredSeedAcrossARestart) {
  for (const std::int32_t seed : {0, 1, -1, 77, 123456789, -2147483647 - 1, 2147483646}) {
    Game game;
    game.storage.SetChainName("alpha");
    auto home = game.Home();
    home->ForceStartEvent();
    game.storage.SetNextRewardSeed(seed);
    game.storage.SetProgress(3);
    const auto preview = home->PreviewNextReward();
    game.Restart();
    home = game.Home();
    game.random.InitState(seed ^ 0x5a5a);
    const auto items = home->ConsumeAvailableReward();
    ASSERT_TRUE(items) << seed;
    EXPECT_EQ(*items, preview) << seed;
    // The seed moves on with each opening, and from this chest's seed alone.
    const std::int32_t next = game.storage.NextRewardSeed();
    Game again;
    again.storage.SetChainName("alpha");
    auto other = again.Home();
    other->ForceStartEvent();
    again.storage.SetNextRewardSeed(seed);
    again.storage.SetProgress(3);
    ASSERT_TRUE(other->ConsumeAvailableReward());
    EXPECT_EQ(again.storage.NextRewardSeed(), next) << seed;
  }
}

TEST(EventChestLevels, NamesTheChainLevelsAndStopsBeforeTheNextChest) {
  Game game;
  game.storage.SetChainName("alpha");
  Abx abx;
  events::EventChestLevelNameProvider names(game.storage, game.config, abx);
  EXPECT_EQ(names.GetLevelNumber(), 1);
  EXPECT_EQ(names.GetLevelName(), "A1");
  storage::RunCoreData run;
  run.Data = std::make_shared<storage::CoreSceneData>();
  run.Data->ExitLevel = 4;
  events::EventChestLevelContextProvider context(names, run);
  struct Case {
    std::int32_t progress;
    std::optional<std::string> next;
  };
  for (const Case& c : {Case{1, "A3"}, Case{2, std::nullopt}, Case{9, std::nullopt}}) {
    game.storage.SetProgress(c.progress);
    if (c.progress == 9) run.Data->ExitLevel = 0;
    const auto next = context.GetNextCoreLevel();
    EXPECT_EQ(next, c.progress == 9 ? std::optional<std::string>("QZ_100") : c.next) << c.progress;
  }
  // Only the first request of an index above the last one opens it for the first time.
  abx.firstOpens.clear();
  game.storage.SetProgress(4);
  game.storage.SetLastRunProgress(3);
  names.GetLevelName();
  names.GetLevelName();
  EXPECT_EQ(abx.firstOpens, (std::vector<bool>{true, false}));

  events::CoreChestProgressLauncher step(game.storage);
  int done = 0;
  auto sub = step.OnDone.Subscribe([&] { ++done; });
  step.Launch();
  EXPECT_EQ(game.storage.Progress(), 5);
  EXPECT_EQ(done, 1);
}

// The shipped chains: at least two of ten levels, each level a file of the game, each
// chest's recipe present and the last chest at the chain's end.
TEST(EventChestConfig, ShippedChainsArePlayable) {
  const auto text = engine::ReadTextFile(DINER_CONTENT_DIR "/config/defaults/EventChest.json");
  ASSERT_TRUE(text) << text.Error().Text();
  NoConfig database;
  events::EventChestConfigProvider config(database);
  config.SetRecord(Read(*text));
  ASSERT_GE(config.AvailableChains().size(), 2u);
  for (const auto& chain : config.AvailableChains()) {
    ASSERT_TRUE(config.CheckChainExists(chain)) << chain;
    EXPECT_EQ(config.GetChainSize(chain), 10) << chain;
    for (std::int32_t i = 0; i < config.GetChainSize(chain); ++i)
      EXPECT_TRUE(engine::ReadTextFile(DINER_CONTENT_DIR "/levels/" + config.GetLevelName(chain, i) + ".json"))
          << chain << " " << i;
    const auto steps = config.GetChainRewardSteps(chain);
    ASSERT_FALSE(steps.empty()) << chain;
    EXPECT_EQ(steps.back(), config.GetChainSize(chain)) << chain;
    for (const auto step : steps) EXPECT_NE(config.TryGetReward(chain, step), nullptr) << chain << " " << step;
  }
}

// The first-start arrow counts down while the panel shows, its time saved at every frame,
// so a scene switch (a new panel over the saved record) goes on from the frame it left;
// then the arrow ends for good.
TEST(EventChestPanelArrow, CountsDownSavingEachFrameSoASceneSwitchGoesOnFromTheFrameAndThenEnds) {
  Game game;
  auto home = game.Home();
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterWindowComponents(templates);
  events::RegisterEventChestHomeComponents(templates);
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  auto& view = ui::InstantiateTemplateView<events::EventChestPanelView>(templates, "ui/chest/panel", root);
  condition_fakes::NullTimeFormatter formatter;
  auto logic = std::make_unique<events::EventChestPanelLogic>(*home, game.storage, game.config, formatter);

  logic->OnEventStart();
  ASSERT_EQ(game.storage.TutorialArrowTimeLeft(), 3.0f);
  int writes = 0;
  auto counted = game.storage.OnDataChanged.Subscribe([&] { ++writes; });
  // A second and a half, then the scene switches.
  for (int frame = 0; frame < 90; ++frame) logic->Update(view, true, 1.0f / 60.0f);
  EXPECT_TRUE(view.IsArrowVisible());
  EXPECT_EQ(writes, 90) << "saved at every frame of the countdown";
  EXPECT_NEAR(game.storage.TutorialArrowTimeLeft(), 1.5f, 0.001f);
  logic = std::make_unique<events::EventChestPanelLogic>(*home, game.storage, game.config, formatter);
  for (int frame = 0; frame < 60; ++frame) logic->Update(view, true, 1.0f / 60.0f);
  EXPECT_TRUE(view.IsArrowVisible());
  EXPECT_NEAR(game.storage.TutorialArrowTimeLeft(), 0.5f, 0.001f) << "the new scene goes on from the frame";
  for (int frame = 0; frame < 40; ++frame) logic->Update(view, true, 1.0f / 60.0f);
  EXPECT_FALSE(view.IsArrowVisible());
  EXPECT_LE(game.storage.TutorialArrowTimeLeft(), 0.0f);
  EXPECT_TRUE(game.storage.SkipTutorialArrow());
}

// The end timer's plate shows exactly while the run's timer is active, its last second
// too (the plate then reads the end-of-time text), and not for a run without an end timer.
TEST(EventChestPanelTimer, ShowsExactlyWhileTheRunsTimerIsActive) {
  Game game;
  game.storage.SetChainName(game.config.AvailableChains().front());
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterWindowComponents(templates);
  events::RegisterEventChestHomeComponents(templates);
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  auto& view = ui::InstantiateTemplateView<events::EventChestPanelView>(templates, "ui/chest/panel", root);
  condition_fakes::NullTimeFormatter formatter;
  struct Case {
    EEventChestState state;
    int level;
    double secondsLeft;
  };
  // New story levels have come (level 10): a run goes on with its end timer; past them all
  // (level 120) it has none.
  for (const Case& c :
       {Case{EEventChestState::ActiveWithTimer, 10, 90.0}, Case{EEventChestState::ActiveWithTimer, 10, 1.0},
        Case{EEventChestState::ActiveWithTimer, 10, 0.5}, Case{EEventChestState::Active, 120, 90.0}}) {
    SCOPED_TRACE(c.secondsLeft);
    game.progress.SetLevel(c.level);
    game.storage.SetState(c.state);
    game.storage.SetEventFinishTime(game.clock.GetCurrentTime().AddSeconds(c.secondsLeft));
    auto home = game.Home();
    events::EventChestPanelLogic logic(*home, game.storage, game.config, formatter);
    logic.Update(view, true, 1.0f / 60.0f);
    EXPECT_EQ(home->IsEventTimerActive(), c.state == EEventChestState::ActiveWithTimer);
    EXPECT_EQ(view.IsTimerPanelVisible(), home->IsEventTimerActive());
  }
}

}  // namespace event_chest_test

// A closed chest rests in the first pose of its shaking clip; the next chest to open plays
// the clip until it opens.
TEST(EventChestWindowView, AClosedChestRestsInItsShakingClipsFirstPoseAndShakesOnlyWhenAsked) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterWindowComponents(templates);
  events::RegisterEventChestHomeComponents(templates);
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  auto& view = ui::InstantiateTemplateView<events::EventChestWindowView>(templates, "ui/chest/window", root);
  view.Owner().SetActive(true);
  ASSERT_FALSE(view.Chests().empty());
  const auto& chest = view.Chests().front();
  ASSERT_NE(chest.shaking, nullptr) << "the closed chest holds its shaking clip";
  const std::string clip = chest.shaking->DefaultClip();
  chest.SetOpened(false);
  ASSERT_NE(chest.shaking->State(clip), nullptr);
  EXPECT_TRUE(chest.shaking->IsPlaying(clip));
  EXPECT_EQ(chest.shaking->State(clip)->Speed(), 0.0f);
  const float restingAngle = chest.closed->GetTransform().localEulerAngles.z;
  chest.shaking->Update(0.1f);
  EXPECT_EQ(chest.closed->GetTransform().localEulerAngles.z, restingAngle) << "frozen in its first pose";

  chest.PlayShakingAnimation();
  EXPECT_EQ(chest.shaking->State(clip)->Speed(), 1.0f);
  chest.shaking->Update(0.06f);
  EXPECT_NE(chest.closed->GetTransform().localEulerAngles.z, restingAngle) << "the chest wobbles";
  chest.SetOpened(true);
  EXPECT_FALSE(chest.closed->ActiveSelf());
  EXPECT_TRUE(chest.opened->ActiveSelf());
}

// The next chest's preview: each item of the bubble shows its amount and icon in the frame
// of its kind, the items past the count are hidden, and the bubble stands over the next
// chest within the window's edge.
TEST(EventChestWindowView, ThePreviewsItemsShowTheirAmountAndFrameAndItsBubbleStandsOverTheNextChest) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterWindowComponents(templates);
  events::RegisterEventChestHomeComponents(templates);
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  auto& view = ui::InstantiateTemplateView<events::EventChestWindowView>(templates, "ui/chest/window", root);
  view.Owner().SetActive(true);
  auto& preview = view.Reward();
  const auto& items = preview.Items();
  ASSERT_GE(items.size(), 2u);
  auto& first = static_cast<events::EventChestRewardItemView&>(*items[0]);
  for (const bool unlimited : {false, true}) {
    first.SetIcon("sprites/currency/coin", unlimited);
    EXPECT_EQ(first.iconImage->Sprite(), "sprites/currency/coin");
    ASSERT_NE(first.baseSlot, nullptr);
    ASSERT_NE(first.unlimitedSlot, nullptr);
    EXPECT_EQ(first.baseSlot->ActiveSelf(), !unlimited);
    EXPECT_EQ(first.unlimitedSlot->ActiveSelf(), unlimited);
  }
  first.SetAmount("x5");
  for (const auto* text : first.texts) EXPECT_EQ(text->Text(), "x5");
  for (auto* item : items) item->SetVisible(true);
  preview.SetVisibleItemCount(1);
  EXPECT_TRUE(first.root->ActiveSelf());
  EXPECT_FALSE(static_cast<events::EventChestRewardItemView&>(*items[1]).root->ActiveSelf());

  preview.SetVisible(true);
  ASSERT_GE(view.Chests().size(), 2u);
  auto* body = view.Owner().FindDeep("Reward")->Find("Body")->GetComponent<engine::RectTransform>();
  for (std::size_t k = 0; k < view.Chests().size(); ++k) {
    preview.SetVisibleAnchor(static_cast<std::int32_t>(k));
    const float x = view.Chests()[k].root->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
    EXPECT_FLOAT_EQ(body->AnchoredPosition().x, std::clamp(x, -170.0f, 170.0f)) << "chest " << k;
  }
  preview.SetVisible(false);
  EXPECT_FALSE(view.Owner().FindDeep("Reward")->ActiveSelf());
}
