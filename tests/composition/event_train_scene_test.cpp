// The train event's roads through the whole game: from the story home scene into the
// train's home scene by the start window's Play, a table into a train level won by the
// bot and back with the table served, the bar filled and nothing of the story touched;
// a quit and a loss without lives back into the train's scene (the loss setting the run
// back to its first table and opening the train's lives window); and the home button
// back to the diner. The car's waitress stands by the next table on every entry and
// does her rounds once the start sequence lets her; the won table's cutscene plays. The
// train's levels report in the chain's words along the way.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "app/curtains.h"
#include "app/game_time.h"
#include "app/internet_check.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/core_quit_controller.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_goal_model.h"
#include "board/ports/settings_window.h"
#include "composition/game.h"
#include "contracts/characters/characters.h"
#include "economy/currencies/currency.h"
#include "engine/core/load_result.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "events/train/home/event_train_home.h"
#include "events/train/model/event_train_cutscenes.h"
#include "events/train/model/event_train_storage.h"
#include "events/train/scene/train_tables.h"
#include "game_bot.h"
#include "game_player.h"
#include "game_steps.h"
#include "meta/buildings/location_points.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/cutscenes_controller.h"
#include "meta/triggers/character_zone.h"
#include "meta/triggers/trigger_data.h"
#include "shop/catalogue/iap_controller.h"
#include "storage/player_records.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using testing::FlowBot;
using testing::Player;

bool TrainAtRest(Player& player) {
  if (!player.SceneRuns(app::ESceneType::MetaTrain) || player.Project().Resolve<app::ICurtainsController>().IsPlaying())
    return false;
  auto& windows = player.Scene().Resolve<ui::IUiController>();
  return !windows.IsWindowSwitching();
}

ui::EWindowType Window(Player& player) { return player.Scene().Resolve<ui::IUiController>().Current(); }

// The shown one of the objects of that name in the current scene.
engine::GameObject* ShownNamed(const engine::GameObject& root, std::string_view name) {
  for (const auto& child : root.Children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (child->Name() == name) return child.get();
    if (engine::GameObject* found = ShownNamed(*child, name)) return found;
  }
  return nullptr;
}

// A tap on the table, then on the briefing's Play, until the train's level runs.
void PlayTable(Player& player, int number) {
  auto& view = player.Scene().Resolve<events::EventTrainSceneView>();
  engine::GameObject* table = view.Table(number);
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(table); })) << "table " << number;
  player.Tap(*table);
  ASSERT_TRUE(player.StepUntil([&] {
    auto& windows = player.Scene().Resolve<ui::IUiController>();
    return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::PlayLevel;
  })) << "the briefing of table "
      << number;
  const auto playButton = [&]() -> engine::GameObject* {
    if (!player.SceneRuns(app::ESceneType::MetaTrain)) return nullptr;
    auto* button = player.Scene().Resolve<board::PlayLevelWindowLazyView>().Get().CurrentVariant().ButtonPlay();
    return button ? &button->Owner() : nullptr;
  };
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(playButton()); }));
  player.Tap(*playButton());
  ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::CoreTrain); }));
}

// The bot's moves until one has been made in the train's level.
void MakeAMove(Player& player, FlowBot& bot) {
  ASSERT_TRUE(player.StepUntil(
      [&] {
        if (!player.SceneRuns(app::ESceneType::CoreTrain)) return false;
        if (player.Scene().Resolve<board::ILevelGoalModel>().UsedMoves() > 0) return true;
        bot.Act();
        return false;
      },
      60 * 60));
  player.Step(90);
}

// Quit from the level's settings, confirmed in the quit window; with lives left the
// retry window follows, and its close leaves too.
void QuitTheLevel(Player& player) {
  player.Scene().Resolve<board::ISettingsWindow>().OnQuitClick.Raise();
  for (int tap = 0; tap < 4 && player.SceneRuns(app::ESceneType::CoreTrain); ++tap) {
    engine::GameObject* button = nullptr;
    const bool shown = player.StepUntil([&] {
      if (!player.SceneRuns(app::ESceneType::CoreTrain)) return true;
      auto& windows = player.Scene().Resolve<ui::IUiController>();
      if (windows.IsWindowSwitching()) return false;
      if (windows.Current() == ui::EWindowType::PlayLevel) {
        auto* close = player.Scene().Resolve<board::PlayLevelWindowLazyView>().Get().CurrentVariant().ButtonClose();
        button = close ? &close->Owner() : nullptr;
      } else {
        button = ShownNamed(player.game().CurrentScene()->Owner(), "ButtonConfirm");
      }
      return button && player.TakesTouch(button);
    });
    ASSERT_TRUE(shown) << "window " << static_cast<int>(Window(player));
    if (!player.SceneRuns(app::ESceneType::CoreTrain)) break;
    player.Tap(*button);
    player.Step(60);
  }
}

// The parameters of every report of that name in the session's analytics log, in order.
std::vector<nlohmann::json> Reports(const fs::path& dir, const std::string& name) {
  std::vector<nlohmann::json> reports;
  std::ifstream file(dir / "analytics_events.jsonl");
  for (std::string line; std::getline(file, line);) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_discarded() && event.value("event", "") == name) reports.push_back(event["parameters"]);
  }
  return reports;
}

// The train's waitress, made by the scene's character factory.
contracts::ICharacter* Lily(Player& player) {
  return player.Scene().Resolve<contracts::ICharacterDatabase>().Get(contracts::ECharacterId::Lily);
}

// Whether she stands at the car's point of that progress.
bool LilyStandsAt(Player& player, int progress) {
  contracts::ICharacter* lily = Lily(player);
  if (!lily) return false;
  const engine::Vec3 point = player.Scene().Resolve<meta::ICutscenesPointDatabase>().GetPoint(std::to_string(progress));
  // On the ground: the walkable area may lift her a little.
  const float dx = lily->Position().x - point.x;
  const float dz = lily->Position().z - point.z;
  return dx * dx + dz * dz < 0.01f;
}

// Every cutscene the car ships (its zones' scenes and the won tables') reads with the
// scene's step kinds, and the scene runs each of its steps.
void ExpectTheCarsCutscenesToPlayWhole(Player& player) {
  auto& scope = player.Scene();
  std::vector<std::string> graphs;
  for (const auto& zone : scope.Resolve<meta::CharacterTriggersDatabaseAsset>()._triggerGroup.TriggerZones)
    for (const auto& trigger : zone.Triggers) graphs.push_back(trigger.CutScene);
  EXPECT_FALSE(graphs.empty()) << "the car ships no zone";
  for (const auto& served : scope.Resolve<events::MetaTrainCutsceneDatabaseAsset>().TrainCutsceneDatabaseDatas())
    graphs.push_back(served._cutscene);
  auto& executors = scope.Resolve<meta::ICutsceneStepExecutorStorage>();
  // What the car's designer may put in a cutscene, shipped or not, plays.
  using contracts::ECutsceneStepType;
  for (ECutsceneStepType type :
       {ECutsceneStepType::PlayCharAnim, ECutsceneStepType::Probs, ECutsceneStepType::RemoveCharacter,
        ECutsceneStepType::SetCharBool, ECutsceneStepType::ShowBubble, ECutsceneStepType::WaitForSeconds,
        ECutsceneStepType::WatchTo, ECutsceneStepType::ShowEmoji})
    EXPECT_NE(executors.GetCutsceneStepExecutor(type), nullptr) << "step " << static_cast<int>(type);
  for (const std::string& graph : graphs) {
    auto text = engine::ReadTextFile(std::string(DINER_CONTENT_DIR) + "/" + graph + ".json");
    ASSERT_TRUE(text) << text.Error().Text();
    auto read = meta::ReadCutsceneGraph(*text, graph, scope.Resolve<meta::CutsceneStepKinds>());
    ASSERT_TRUE(read) << read.Error().Text();
    for (const auto& step : (*read)->Data->Steps())
      EXPECT_NE(executors.GetCutsceneStepExecutor(step->StepType()), nullptr)
          << graph << ": step " << static_cast<int>(step->StepType());
  }
}

// A purchase failing offline in the train's scene opens the connection-lost notice, and
// the notice reports the purchase as what brought it.
void ExpectALostConnectionInThePurchaseReported(Player& player, const fs::path& dir) {
  ASSERT_FALSE(player.Project().Resolve<app::ICheckInternetConnection>().IsInternetConnection());
  player.Project().Resolve<shop::IIAPController>().OnPurchaseFailure.Raise("coins_1", "NetworkError");
  ASSERT_TRUE(player.StepUntil([&] {
    return TrainAtRest(player) && Window(player) == ui::EWindowType::ConnectionLost;
  })) << "the connection-lost notice in the train's scene";
  player.Scene().Resolve<ui::LazyView<ui::ConnectionLostWindowView>>().Get().OnClose.Raise();
  ASSERT_TRUE(player.StepUntil([&] { return TrainAtRest(player) && Window(player) == ui::EWindowType::MainWindow; }));
  std::vector<std::pair<std::string, std::string>> notices;
  for (const auto& report : Reports(dir, "WindowNoInternet"))
    notices.emplace_back(report.value("Action", ""), report.value("TriggerFunction", ""));
  EXPECT_EQ(notices, (std::vector<std::pair<std::string, std::string>>{{"ShowWindow", "IAP"}, {"Close", "IAP"}}));
}

void PlayTheRoads(const fs::path& dir);

// The run's end while the player is in the train: its time running out there, and its
// last table won before the train's scene opens, each reported from the train's scene.
TEST(EventTrainScenes, ARunThatEndsWhileThePlayerIsInTheTrainIsReportedThere) {
  struct Case {
    const char* action;
    bool lastTableWon;
  };
  for (const Case& c : {Case{"Timeout", false}, Case{"Finish", true}}) {
    SCOPED_TRACE(c.action);
    const fs::path dir = testing::FreshDataDir(std::string("train_run_end_") + c.action);
    std::string error;
    Player player(dir);
    FlowBot bot(player, 2);
    ASSERT_TRUE(bot.RunUntil([] { return true; }, error)) << error;
    auto& train = player.Project().Resolve<events::IEventTrainStorage>();
    player.Scene().Resolve<events::IEventTrainForceStartController>().ForceStart();
    ASSERT_TRUE(player.StepUntil([&] {
      auto& windows = player.Scene().Resolve<ui::IUiController>();
      return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::EventTrainStart;
    })) << "the start window";
    train.SetLevels({"QZ_2"});
    train.SetIsAutoTutorialShowed(true);
    if (c.lastTableWon) {
      train.SetProgress(1);
      train.SetLastRewardedProgress(1);
      train.SetLastAnimatedProgress(1);
    }
    engine::GameObject* startPlay = ShownNamed(player.game().CurrentScene()->Owner(), "ButtonPlay");
    ASSERT_NE(startPlay, nullptr);
    ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(startPlay); }));
    player.Tap(*startPlay);
    ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaTrain); }));
    if (!c.lastTableWon)
      train.SetFinishTime(player.Project().Resolve<app::IDateTimeProvider>().GetCurrentTime() -
                          engine::TimeSpan::FromSeconds(1));
    ASSERT_TRUE(player.StepUntil([&] {
      for (const auto& report : Reports(dir, "ChainAvailable"))
        if (report.value("Action", "") == c.action) return true;
      return false;
    })) << "no "
        << c.action << " among the run's reports";
    EXPECT_TRUE(testing::ExpectEventsCarryTheirLists(testing::LoggedEventsInOrder(player.game()), {},
                                                     testing::TrainLevelAnalyticsLists())
                    .count("ChainAvailable"));
  }
}

// At the diner the level name provider is the train's too: it names the run's next table.
TEST(EventTrainScenes, TheDinersLevelNameProviderNamesTheTrainRunsNextLevel) {
  const fs::path dir = testing::FreshDataDir("train_home_level_name");
  {
    Player player(dir);
    engine::di::Scope* home = testing::HomeFromTheFirstLevel(player.game());
    ASSERT_NE(home, nullptr);
    auto& train = player.Project().Resolve<events::IEventTrainStorage>();
    train.SetLevels({"QZ_2", "QZ_3"});
    train.SetProgress(1);
    auto& names = home->Resolve<board::ILevelNameProvider>();
    EXPECT_EQ(names.CoreType(), storage::ECoreType::Train);
    EXPECT_EQ(names.GetLevelName(), "QZ_3");
    EXPECT_EQ(names.GetLevelNumber(), 2);
  }
  fs::remove_all(dir);
}

TEST(EventTrainScenes, TheRoadsBetweenTheDinerTheTrainAndItsLevels) {
  const fs::path dir = fs::temp_directory_path() / ("diner-event-train-scenes-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string error;
  {
    Player player(dir);
    FlowBot bot(player, 2);
    ASSERT_TRUE(bot.Run(error)) << error;
  }
  PlayTheRoads(dir);
  fs::remove_all(dir);
}

void PlayTheRoads(const fs::path& dir) {
  std::string error;
  Player player(dir);
  FlowBot bot(player, 2);
  ASSERT_TRUE(bot.RunUntil([] { return true; }, error)) << error;
  auto& train = player.Project().Resolve<events::IEventTrainStorage>();
  auto& story = player.Project().Resolve<storage::IPlayerProgressStorage>();
  auto& balance = player.Project().Resolve<economy::ICurrencyStorage>();
  const std::int32_t storyLevel = story.Level();
  const std::int32_t storyLives = balance.GetCurrency(economy::ECurrencyType::Life);

  // The run started from the console: its start window's Play leaves for the train.
  player.Scene().Resolve<events::IEventTrainForceStartController>().ForceStart();
  ASSERT_TRUE(player.StepUntil([&] {
    auto& windows = player.Scene().Resolve<ui::IUiController>();
    return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::EventTrainStart;
  })) << "the start window";
  ASSERT_TRUE(train.IsStarted());
  // The run's chain made of the first story levels, which the bot wins in a few moves.
  train.SetLevels({"QZ_2", "QZ_3", "QZ_4", "QZ_2", "QZ_3", "QZ_4", "QZ_2", "QZ_3"});
  // Its first box at the first table, paid when the train's scene opens after its win.
  train.SetRewardDatas({{1, std::vector<economy::CurrencyItemData>{{economy::ECurrencyType::Coin, 100}}}});
  const std::int32_t trainLives = train.Lives();
  engine::GameObject* startPlay = ShownNamed(player.game().CurrentScene()->Owner(), "ButtonPlay");
  ASSERT_NE(startPlay, nullptr);
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(startPlay); })) << "the start window's Play";
  player.Tap(*startPlay);
  ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaTrain) && Lily(player); }))
      << "the train's scene made no Lily";
  const std::size_t windowReportsBefore = Reports(dir, "UIWindow").size();
  const bool lilyAtTheFirstTable = LilyStandsAt(player, 0);
  // The first visit: the tutorial, then the train's lives window.
  for (const ui::EWindowType window : {ui::EWindowType::EventTrainTutor, ui::EWindowType::Health}) {
    ASSERT_TRUE(player.StepUntil([&] { return TrainAtRest(player) && Window(player) == window; }))
        << "window " << static_cast<int>(window) << " in the train's scene: scene "
        << static_cast<int>(player.game().CurrentSceneType()) << ", window " << static_cast<int>(Window(player));
    player.Step(30);
    player.Scene().Resolve<ui::IUiController>().BackOnce();
  }
  ASSERT_TRUE(player.StepUntil([&] { return TrainAtRest(player) && Window(player) == ui::EWindowType::MainWindow; }));
  EXPECT_TRUE(train.IsAutoTutorialShowed());
  {
    // The train's lives window is one of the key windows, as the diner's is.
    std::vector<std::pair<std::string, std::string>> windows;
    const auto reports = Reports(dir, "UIWindow");
    for (std::size_t i = windowReportsBefore; i < reports.size(); ++i)
      windows.emplace_back(reports[i].value("UI", ""), reports[i].value("Action", ""));
    EXPECT_EQ(windows, (std::vector<std::pair<std::string, std::string>>{{"Life", "Open"}, {"Life", "Close"}}));
  }
  ExpectALostConnectionInThePurchaseReported(player, dir);
  if (::testing::Test::HasFatalFailure()) return;
  ExpectTheCarsCutscenesToPlayWhole(player);
  EXPECT_TRUE(lilyAtTheFirstTable) << "Lily waits by the first table on a run's first entry";
  // Then she does her rounds of the car's zones.
  ASSERT_TRUE(player.StepUntil([&] {
    return Lily(player) && player.Scene().Resolve<meta::ICharacterZoneController>().GetCharacterZone(*Lily(player));
  })) << "the start sequence sent Lily to none of the car's zones";
  {
    auto& view = player.Scene().Resolve<events::EventTrainSceneView>();
    EXPECT_EQ(view.TableLook(1), events::ETableLook::LevelNumberActiveIdle);
    for (int n = 2; n <= 8; ++n) EXPECT_EQ(view.TableLook(n), events::ETableLook::LevelNumberIdle) << n;
  }

  // Coins spent and a coin pack bought in the train's scene, its shop shown there.
  {
    balance.AddCurrency(economy::ECurrencyType::Coin, 10000);
    const economy::AnalyticsSpendCoinsData spend{"TrainTest", 10};
    ASSERT_TRUE(balance.SpendCurrency(economy::ECurrencyType::Coin, 10, &spend));
    ASSERT_TRUE(testing::BuyACoinPack(player, shop::ESandboxPurchaseChoice::Buy));
    auto& windows = player.Scene().Resolve<ui::IUiController>();
    while (windows.Current() != ui::EWindowType::MainWindow) {
      windows.BackOnce();
      ASSERT_TRUE(player.StepUntil([&] { return !windows.IsWindowSwitching(); }));
    }
  }

  // A won level: back in the train with its table served and the bar caught up.
  PlayTable(player, 1);
  if (::testing::Test::HasFatalFailure()) return;
  bool lilyAtTheServedTable = false;
  bool servedCutscenePlayed = false;
  for (int frames = 0; frames < 60 * 60 * 10 && !(TrainAtRest(player) && train.LastAnimatedProgress() == 1); ++frames) {
    ASSERT_NE(player.game().CurrentSceneType(), app::ESceneType::MetaStory) << "the level went back to the diner";
    if (player.SceneRuns(app::ESceneType::MetaTrain)) {
      lilyAtTheServedTable = lilyAtTheServedTable || LilyStandsAt(player, 1);
      auto& cutscenes =
          dynamic_cast<meta::CutscenesController&>(player.Scene().Resolve<contracts::ICutscenesController>());
      servedCutscenePlayed = servedCutscenePlayed || cutscenes.InProgress();
    }
    bot.Act();
  }
  EXPECT_TRUE(lilyAtTheServedTable) << "Lily comes back by the next table to serve";
  EXPECT_TRUE(servedCutscenePlayed) << "the won table's progress cutscene";
  ASSERT_TRUE(TrainAtRest(player)) << "back in the train";
  EXPECT_EQ(train.Progress(), 1);
  EXPECT_EQ(train.LastAnimatedProgress(), 1);
  EXPECT_EQ(train.Lives(), trainLives) << "a won level costs no life";
  {
    auto& view = player.Scene().Resolve<events::EventTrainSceneView>();
    EXPECT_EQ(view.TableLook(1), events::ETableLook::DishesIdle);
    EXPECT_EQ(view.GuestState(1), meta::EGuestState::Eating);
    EXPECT_EQ(view.TableLook(2), events::ETableLook::LevelNumberActiveIdle);
  }
  EXPECT_EQ(story.Level(), storyLevel) << "a train level is not a story level";
  EXPECT_EQ(balance.GetCurrency(economy::ECurrencyType::Life), storyLives) << "nor does it take the diner's lives";

  // The box's reward collected, then a quit after the first move: back in the train, the
  // life spent.
  ASSERT_TRUE(
      player.StepUntil([&] { return TrainAtRest(player) && Window(player) == ui::EWindowType::RewardUniversal; }));
  for (int tap = 0; tap < 10 && Window(player) == ui::EWindowType::RewardUniversal; ++tap) {
    player.Step(30);
    player.TapAt({270, 480});
  }
  ASSERT_TRUE(player.StepUntil([&] { return Window(player) == ui::EWindowType::MainWindow; }));
  PlayTable(player, 2);
  if (::testing::Test::HasFatalFailure()) return;
  MakeAMove(player, bot);
  if (::testing::Test::HasFatalFailure()) return;
  QuitTheLevel(player);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(player.StepUntil([&] { return TrainAtRest(player); })) << "back in the train after the quit";
  EXPECT_EQ(train.Progress(), 1);
  EXPECT_EQ(train.Lives(), trainLives - 1);

  // A loss of the last life, with moves bought: the run starts again from its first table
  // and the train's lives window opens.
  train.SetLives(1);
  ASSERT_TRUE(player.StepUntil([&] { return Window(player) == ui::EWindowType::MainWindow; }));
  PlayTable(player, 2);
  if (::testing::Test::HasFatalFailure()) return;
  MakeAMove(player, bot);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(train.Lives(), 0);
  // A second move, then moves bought twice (after a single move a purchase would report
  // the level's start again).
  ASSERT_TRUE(player.StepUntil(
      [&] {
        if (player.Scene().Resolve<board::ILevelGoalModel>().UsedMoves() > 1) return true;
        bot.Act();
        return false;
      },
      60 * 60));
  {
    auto& buyMoves = player.Scene().Resolve<board::IBuyMovesController>();
    ASSERT_TRUE(buyMoves.TryAddMoves());
    ASSERT_TRUE(buyMoves.TryAddMoves());
  }
  QuitTheLevel(player);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(player.StepUntil([&] { return TrainAtRest(player) && Window(player) == ui::EWindowType::Health; }))
      << "the train's lives window";
  EXPECT_EQ(train.Progress(), 0);
  EXPECT_EQ(train.LastAnimatedProgress(), 0);
  EXPECT_EQ(player.Scene().Resolve<events::EventTrainSceneView>().TableLook(1),
            events::ETableLook::LevelNumberActiveIdle);
  EXPECT_EQ(story.Level(), storyLevel);
  EXPECT_EQ(balance.GetCurrency(economy::ECurrencyType::Life), storyLives);

  {
    // Each table's briefing is the play-level window, reported as the diner's is.
    const auto reports = Reports(dir, "UIWindow");
    int briefings = 0;
    for (std::size_t i = windowReportsBefore; i < reports.size(); ++i)
      briefings += reports[i].value("UI", "") == "LevelStart" && reports[i].value("Action", "") == "Open";
    EXPECT_EQ(briefings, 3);
  }

  // The home button back to the diner.
  player.Scene().Resolve<ui::IUiController>().BackOnce();
  ASSERT_TRUE(player.StepUntil([&] { return TrainAtRest(player) && Window(player) == ui::EWindowType::MainWindow; }));
  engine::GameObject* home = player.Shown("EventTrainHomePanel");
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(home); }));
  player.Tap(*home);
  ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaStory); }));

  // Three levels started at their first move; each end reported with its lives, the win
  // with its coins.
  const auto starts = Reports(dir, "StartChainLvl");
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0].value("ChainName", ""), "TrainChain");
  EXPECT_EQ(starts[0].value("ChainLevelName", ""), "QZ_2");
  EXPECT_EQ(starts[1].value("ChainLevelName", ""), "QZ_3") << "the second table's level";
  EXPECT_TRUE(starts[0].contains("Life") && starts[0]["Life"].is_string()) << starts[0].dump();
  EXPECT_TRUE(starts[0].contains("LifeChain") && starts[0]["LifeChain"].is_string());
  std::map<std::string, int> conditions;
  for (const auto& finish : Reports(dir, "FinishLvlChain")) {
    ++conditions[finish.value("Condition", "")];
    if (finish.value("Condition", "") == "Success") {
      EXPECT_GT(finish.value("RewardCoins", 0), 0) << finish.dump();
    }
  }
  EXPECT_EQ(conditions["Success"], 1);
  const auto params = Reports(dir, "FinishLvlChainParams");
  ASSERT_FALSE(params.empty());
  EXPECT_TRUE(params[0].contains("LifeChain") && params[0]["LifeChain"].is_number()) << params[0].dump();
  testing::ExpectTheFlowWroteItsEvents(testing::ExpectEventsCarryTheirLists(testing::LoggedEventsInOrder(player.game()),
                                                                            {}, testing::TrainLevelAnalyticsLists()),
                                       testing::TrainLevelAnalyticsLists());
}

}  // namespace
}  // namespace composition
