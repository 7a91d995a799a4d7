// The chain event's scenes in the running game: from the diner into the chain's home,
// its path and panels by the saved run; a chain level won from the play button takes a
// chain life at the first move and gives it back, advances the run by one and returns to
// the chain's home; a quit returns there with the life spent, and the quit of the last
// life starts the run again from its first level; the home button goes back
// to the diner; the story's level, lives and stars stay as they were. The duck stands by the
// current level throughout.

#include "events/chain/scene/event_chain_scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "app/curtains.h"
#include "app/scene_switching.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/core_quit_controller.h"
#include "board/goals/victory_controller.h"
#include "board/input/camera.h"
#include "board/model/level_goal_model.h"
#include "board/outcome/buy_moves.h"
#include "composition/game.h"
#include "contracts/characters/characters.h"
#include "economy/currencies/currency.h"
#include "economy/rewards/reward_target.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/world/world_camera.h"
#include "events/chain/home/event_chain_home.h"
#include "events/chain/level/presentation/event_chain_progress_bar.h"
#include "events/chain/model/event_chain_controller.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chain/scene/event_chain_camera.h"
#include "events/competition/model/competition_controller.h"
#include "events/duck/model/duck_controller.h"
#include "game_bot.h"
#include "game_player.h"
#include "game_steps.h"
#include "shop_purchase.h"
#include "storage/player_records.h"
#include "ui/canvas/ui_camera.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using economy::ECurrencyType;
using testing::FlowBot;
using testing::Player;

// The scene runs, the curtains rest and the main window shows.
bool ChainSceneAtRest(Player& player, app::ESceneType scene) {
  if (!player.SceneRuns(scene) || player.Project().Resolve<app::ICurtainsController>().IsPlaying()) return false;
  auto& windows = player.Scene().Resolve<ui::IUiController>();
  return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::MainWindow;
}

// Home after the first level with a chain run started from its first launch, its
// tutorial seen; then into the chain's home by its window's Play, at rest.
// With `otherEvents` the duck's streak and the competition run beside the chain.
bool IntoTheChain(Player& player, bool otherEvents = false) {
  engine::di::Scope* home = testing::HomeFromTheFirstLevel(player.game());
  if (!home) return false;
  if (otherEvents) {
    player.Project().Resolve<events::IEventDuckController>().ForceStartDebug();
    home->Resolve<events::IEventCompetitionController>().ForceStartDebugEvent(72);
  }
  home->Resolve<events::IEventChainController>().ForceStartDebugChain(0);
  player.Project().Resolve<events::IEventChainStorage>().SetEventWindowTutorialShown(true);
  // The chain's window at home, and its Play.
  auto& windows = home->Resolve<ui::IUiController>();
  windows.OpenSingle(ui::EWindowType::ChainEvent);
  engine::GameObject* play = nullptr;
  if (!player.StepUntil([&] {
        if (windows.IsWindowSwitching() || windows.Current() != ui::EWindowType::ChainEvent) return false;
        play = home->Resolve<ui::LazyView<events::EventChainWindowView>>().Get().Owner().FindDeep("ButtonPlay");
        return play && player.TakesTouch(play);
      }))
    return false;
  player.Tap(*play);
  return player.StepUntil([&] { return ChainSceneAtRest(player, app::ESceneType::MetaChain); });
}

// The chain's play button, then the pre-level window's Play, into the level scene.
bool IntoTheNextChainLevel(Player& player) {
  engine::GameObject* play = player.Shown("EventChainPlayPanel");
  if (!play || !player.StepUntil([&] { return player.TakesTouch(play); })) return false;
  player.Tap(*play);
  auto& windows = player.Scene().Resolve<ui::IUiController>();
  if (!player.StepUntil(
          [&] { return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::PlayLevel; }))
    return false;
  const auto playButton = [&]() -> engine::GameObject* {
    if (!player.SceneRuns(app::ESceneType::MetaChain)) return nullptr;
    auto* button = player.Scene().Resolve<board::PlayLevelWindowLazyView>().Get().CurrentVariant().ButtonPlay();
    return button ? &button->Owner() : nullptr;
  };
  if (!player.StepUntil([&] { return player.TakesTouch(playButton()); })) return false;
  player.Tap(*playButton());
  return player.StepUntil([&] { return player.SceneRuns(app::ESceneType::CoreChain); });
}

// The duck is the home scene's duck, standing in the world where the screen shows the
// path's point of the current level.
void ExpectTheDuckAt(Player& player, const char* pointName) {
  auto& path = dynamic_cast<events::SceneLevelController&>(player.Scene().Resolve<events::ISceneLevelController>());
  contracts::ICharacter* duck =
      player.Scene().Resolve<contracts::ICharacterDatabase>().Get(contracts::ECharacterId::Duck);
  ASSERT_NE(duck, nullptr) << "the scene's factory made no duck";
  engine::GameObject* layout = path.Layout();
  ASSERT_NE(layout, nullptr);
  // A look at the screen lays the path out, as the first drawing does; the duck follows.
  player.TakesTouch(layout);
  player.Step();
  const engine::Vec3 point = path.DuckPoint();
  const engine::Vec3 named = path.PointData()->GetPoint(pointName);
  EXPECT_EQ(point.x, named.x) << pointName;
  EXPECT_EQ(point.y, named.y) << pointName;
  const engine::Canvas& canvas = engine::FindCanvas(*layout)->RootCanvas();
  const engine::WorldCamera* camera = engine::FindWorldCamera(player.game().CurrentScene()->Owner().GetScene());
  ASSERT_NE(camera, nullptr) << "the chain's scene has no world for its duck";
  const engine::Vec3 shown = camera->Projection(canvas.ScreenSize()).ToScreen(duck->Position());
  const engine::Vec2 wanted = canvas.ObjectToScreen(*layout).Apply({point.x, point.y});
  EXPECT_NEAR(shown.x, wanted.x, 1.0f) << pointName;
  EXPECT_NEAR(shown.y, wanted.y, 1.0f) << pointName;
}

// The bot's moves until the first one is made.
bool UntilTheFirstChainMove(Player& player, FlowBot& bot) {
  for (int frames = 0; frames < 60 * 60; ++frames) {
    if (player.SceneRuns(app::ESceneType::CoreChain) &&
        player.Scene().Resolve<board::ILevelGoalModel>().UsedMoves() >= 1)
      return true;
    bot.Act();
  }
  return false;
}

TEST(EventChainScene, ALevelWonFromTheChainsHomeAdvancesTheRunAndAQuitComesBackWithTheLifeSpent) {
  const fs::path dir = testing::FreshDataDir("chain_scene_roads");
  {
    Player player(dir);
    ASSERT_TRUE(IntoTheChain(player, /*otherEvents=*/true))
        << "scene " << static_cast<int>(player.game().CurrentSceneType());
    auto& chain = player.Project().Resolve<events::IEventChainStorage>();
    auto& balances = player.Project().Resolve<economy::ICurrencyStorage>();
    auto& story = player.Project().Resolve<storage::IPlayerProgressStorage>();
    const std::int32_t storyLevel = story.Level();
    const std::int32_t storyLives = balances.GetCurrency(ECurrencyType::Life);
    const std::int32_t stars = balances.GetCurrency(ECurrencyType::Star);
    const std::int32_t coins = balances.GetCurrency(ECurrencyType::Coin);
    EXPECT_EQ(chain.Progress(), 0);
    EXPECT_EQ(balances.GetCurrency(ECurrencyType::ChainEventToken), 5) << "the run's first visit fills the lives";

    auto& path = dynamic_cast<events::SceneLevelController&>(player.Scene().Resolve<events::ISceneLevelController>());
    ASSERT_EQ(path.Buttons().size(), 10u);
    EXPECT_EQ(path.Buttons()[0]->State(), events::SceneButtonView::EState::Current);
    EXPECT_EQ(path.Buttons()[1]->State(), events::SceneButtonView::EState::Locked);
    for (const char* panel : {"EventChainGoHomePanel", "EventChainInfoPanel", "EventChainTimerPanel", "CoinsPanel"})
      EXPECT_NE(player.Shown(panel), nullptr) << panel;
    ExpectTheDuckAt(player, "1duck");
    {
      // Reward icons sent to the play panel land on its button.
      const engine::GameObject* playPanel = player.Shown("EventChainPlayPanel");
      ASSERT_NE(playPanel, nullptr);
      const economy::IRewardItemTargetPanel* target = nullptr;
      for (auto* panel : player.Scene().ResolveAll<economy::IRewardItemTargetPanel>())
        if (panel->Type() == ui::EPanelType::PlayLevel) target = panel;
      ASSERT_NE(target, nullptr);
      EXPECT_EQ(target->RewardTargetTransform(), playPanel);
      EXPECT_EQ(target->RewardTargetPosition().y, playPanel->WorldPosition().y);
      EXPECT_GT(target->RewardTargetSize().x, 0.0f);
    }
    {
      const events::ISceneLevelPointDataProvider* points = path.PointData();
      ASSERT_NE(points, nullptr);
      EXPECT_EQ(points->GetRewardPointIdForProgress(3), std::optional<std::string>("3reward"));
      EXPECT_EQ(points->GetPointIdForProgress(3), std::optional<std::string>("3"));
      EXPECT_EQ(points->GetRewardPointIdForProgress(11), std::nullopt) << "the path has ten levels";
      EXPECT_EQ(points->GetRewardPointIdForProgress(0), std::nullopt);
    }

    // Taps on the duck and on a box: each its sound, and nothing else.
    {
      contracts::ICharacter* duck =
          player.Scene().Resolve<contracts::ICharacterDatabase>().Get(contracts::ECharacterId::Duck);
      ASSERT_NE(duck, nullptr);
      const engine::WorldCamera* camera = engine::FindWorldCamera(player.game().CurrentScene()->Owner().GetScene());
      ASSERT_NE(camera, nullptr);
      const engine::Vec3 body = camera->WorldToScreen(duck->Position() + engine::Vec3{0.0f, 0.3f, 0.0f});
      const std::int64_t before = player.Sounds().PlayCount();
      player.TapAt({body.x, body.y});
      player.Step(10);
      // The duck's own sound, then the tap's that every acted-on touch makes.
      EXPECT_EQ(player.Sounds().PlayCount() - before, 2) << "the duck's tap is heard";
      events::EventChainRewardBoxView* box = nullptr;
      for (std::int32_t level = 1; level <= 10 && !box; ++level) box = path.Box(level);
      ASSERT_NE(box, nullptr) << "the run pays no milestone";
      player.Tap(box->Owner());
      player.Step(10);
      EXPECT_EQ(player.Sounds().LastPlayed(), "sounds/meta/tap_chest.wav");
      EXPECT_EQ(chain.LastRewardedProgress(), 0) << "a box's tap pays nothing";
      EXPECT_FALSE(box->IsTaken());
      EXPECT_TRUE(ChainSceneAtRest(player, app::ESceneType::MetaChain)) << "and opens no window";
    }

    // The pre-level window shows the run's progress, a closed box at each milestone; a
    // box's tap shows what it holds and pays nothing.
    {
      engine::GameObject* play = player.Shown("EventChainPlayPanel");
      ASSERT_NE(play, nullptr);
      ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(play); }));
      player.Tap(*play);
      auto& windows = player.Scene().Resolve<ui::IUiController>();
      ASSERT_TRUE(player.StepUntil(
          [&] { return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::PlayLevel; }));
      auto& progress = player.Scene().Resolve<events::PlayCoreProgressController>();
      ASSERT_NE(progress.Bar(), nullptr) << "the pre-level window has no progress bar";
      ASSERT_EQ(progress.Boxes().size(), 3u) << "the shipped rewards pay at 3, 6 and 10";
      // Each milestone's kind of box has its own look, on the bar as on the path.
      auto look = [](const engine::Behaviour* box) {
        const engine::GameObject* inside = box ? box->Owner().Find("RewardInside") : nullptr;
        const auto* image = inside ? inside->GetComponent<engine::UiImage>() : nullptr;
        return image ? image->Sprite() : std::string();
      };
      std::set<std::string> looks;
      for (const auto& [milestone, box] : progress.Boxes()) {
        looks.insert(look(box));
        EXPECT_EQ(look(box), look(path.Box(milestone))) << milestone;
      }
      EXPECT_EQ(looks.size(), 3u) << "small, medium and big boxes look alike";
      for (const auto& [milestone, box] : progress.Boxes()) EXPECT_FALSE(box->IsTaken()) << milestone;
      const std::int64_t before = player.Sounds().PlayCount();
      player.Tap(progress.Boxes().begin()->second->Owner());
      player.Step(10);
      EXPECT_GT(player.Sounds().PlayCount(), before) << "the box's tap is heard";
      EXPECT_EQ(player.Sounds().LastPlayed(), "sounds/ui/tap.wav");
      EXPECT_EQ(chain.LastRewardedProgress(), 0);
      EXPECT_EQ(windows.Current(), ui::EWindowType::PlayLevel) << "the bubble opens no window";
      windows.BackOnce();
      ASSERT_TRUE(player.StepUntil([&] { return ChainSceneAtRest(player, app::ESceneType::MetaChain); }));
    }

    // A won level: the life taken at the first move comes back with the win.
    FlowBot bot(player, 2);
    ASSERT_TRUE(IntoTheNextChainLevel(player));
    ASSERT_TRUE(UntilTheFirstChainMove(player, bot));
    EXPECT_EQ(balances.GetCurrency(ECurrencyType::ChainEventToken), 4) << "a life at the first move";
    player.Scene().Resolve<board::IVictoryController>().ForceWin();
    for (int frames = 0; frames < 60 * 60 && !ChainSceneAtRest(player, app::ESceneType::MetaChain); ++frames) bot.Act();
    ASSERT_TRUE(ChainSceneAtRest(player, app::ESceneType::MetaChain)) << "back in the chain's home after the win";
    EXPECT_EQ(chain.Progress(), 1);
    EXPECT_EQ(balances.GetCurrency(ECurrencyType::ChainEventToken), 5) << "the win gives the life back";
    // Stars build the diner and come from its own levels; an event level pays coins.
    EXPECT_EQ(balances.GetCurrency(ECurrencyType::Star), stars) << "a chain level pays no story stars";
    EXPECT_GE(balances.GetCurrency(ECurrencyType::Coin), coins + 50) << "a normal level's coins";
    auto& again = dynamic_cast<events::SceneLevelController&>(player.Scene().Resolve<events::ISceneLevelController>());
    EXPECT_EQ(again.Buttons()[0]->State(), events::SceneButtonView::EState::Passed);
    EXPECT_EQ(again.Buttons()[1]->State(), events::SceneButtonView::EState::Current);
    ExpectTheDuckAt(player, "2duck");

    // A quit after the first move: back in the chain's home with that life spent.
    ASSERT_TRUE(IntoTheNextChainLevel(player));
    ASSERT_TRUE(UntilTheFirstChainMove(player, bot));
    player.Scene().Resolve<board::ICoreQuitController>().Quit();
    ASSERT_TRUE(player.StepUntil([&] { return ChainSceneAtRest(player, app::ESceneType::MetaChain); }));
    EXPECT_EQ(chain.Progress(), 1);
    EXPECT_EQ(balances.GetCurrency(ECurrencyType::ChainEventToken), 4);

    // A loss of the last life: back in the chain's home, where the run starts again from
    // its first level and the duck goes back to it.
    balances.SetCurrency(ECurrencyType::ChainEventToken, 1);
    ASSERT_TRUE(IntoTheNextChainLevel(player));
    ASSERT_TRUE(UntilTheFirstChainMove(player, bot));
    EXPECT_EQ(balances.GetCurrency(ECurrencyType::ChainEventToken), 0);
    player.Scene().Resolve<board::ICoreQuitController>().Quit();
    ASSERT_TRUE(player.StepUntil([&] {
      return player.SceneRuns(app::ESceneType::MetaChain) &&
             !player.Project().Resolve<app::ICurtainsController>().IsPlaying();
    })) << "back in the chain's home after the last life";
    player.Step(120);
    EXPECT_EQ(chain.Progress(), 0) << "no lives left: the run starts again";
    ExpectTheDuckAt(player, "1duck");
    auto& windows = player.Scene().Resolve<ui::IUiController>();
    while (windows.Current() != ui::EWindowType::MainWindow) {
      windows.BackOnce();
      ASSERT_TRUE(player.StepUntil([&] { return !windows.IsWindowSwitching(); }));
    }

    // Home, with the story as it was.
    engine::GameObject* home = player.Shown("EventChainGoHomePanel");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(home); }));
    player.Tap(*home);
    ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaStory); }));
    EXPECT_EQ(story.Level(), storyLevel);
    EXPECT_EQ(balances.GetCurrency(ECurrencyType::Life), storyLives);

    // The chain's level reports carry their lists, and the won level is named as it was
    // when it loaded, not by the run the win moved on.
    const auto events = testing::LoggedEventsInOrder(player.game());
    testing::ExpectTheFlowWroteItsEvents(
        testing::ExpectEventsCarryTheirLists(events, {}, testing::ChainLevelAnalyticsLists()),
        testing::ChainLevelAnalyticsLists());
    for (const auto& event : events)
      if (event.value("event", "") == "ChainAvailable") {
        EXPECT_TRUE(event["parameters"].contains("WinStreak")) << "the duck runs";
        EXPECT_TRUE(event["parameters"].contains("BoostStage")) << "the competition runs";
      }
    std::vector<std::pair<std::string, std::int64_t>> finishes;
    for (const auto& event : events)
      if (event.value("event", "") == "FinishLvlChain")
        finishes.emplace_back(event["parameters"].value("Condition", ""),
                              event["parameters"].value("ChainLevelNumber", std::int64_t{-1}));
    ASSERT_FALSE(finishes.empty());
    EXPECT_EQ(finishes.front(), (std::pair<std::string, std::int64_t>{"Success", 1}));
  }
  fs::remove_all(dir);
}

// The chain's reports in its home and its level, held to their lists: coins spent and a
// coin pack's purchase failed and made in its home; in its third level moves bought with
// a token and with coins; the win's box collected back home.
TEST(EventChainScene, ItsReportsAtHomeAndInALevelCarryTheirLists) {
  const fs::path dir = testing::FreshDataDir("chain_scene_reports");
  {
    Player player(dir);
    ASSERT_TRUE(IntoTheChain(player, /*otherEvents=*/true));
    auto& balances = player.Project().Resolve<economy::ICurrencyStorage>();
    balances.AddCurrency(ECurrencyType::Coin, 10000);
    balances.SetCurrency(ECurrencyType::ExtraMovesToken, 1);
    const economy::AnalyticsSpendCoinsData spend{"ChainTest", 10};
    ASSERT_TRUE(balances.SpendCurrency(ECurrencyType::Coin, 10, &spend));
    // The failure without internet: the lost connection's notice, closed.
    auto& windows = player.Scene().Resolve<ui::IUiController>();
    ASSERT_TRUE(testing::BuyACoinPack(player, shop::ESandboxPurchaseChoice::Fail));
    ASSERT_TRUE(player.StepUntil(
        [&] { return windows.Current() == ui::EWindowType::ConnectionLost && !windows.IsWindowSwitching(); }));
    player.Scene().Resolve<ui::LazyView<ui::ConnectionLostWindowView>>().Get().OnClose.Raise();
    ASSERT_TRUE(testing::BuyACoinPack(player, shop::ESandboxPurchaseChoice::Buy));
    while (windows.Current() != ui::EWindowType::MainWindow) {
      windows.BackOnce();
      ASSERT_TRUE(player.StepUntil([&] { return !windows.IsWindowSwitching(); }));
    }
    // The run at its third level, whose win reaches the first box.
    player.Project().Resolve<events::IEventChainStorage>().SetProgress(2);

    FlowBot bot(player, 2);
    ASSERT_TRUE(IntoTheNextChainLevel(player));
    ASSERT_TRUE(UntilTheFirstChainMove(player, bot));
    auto& level = player.Scene();
    auto& buyMoves = level.Resolve<board::IBuyMovesController>();
    ASSERT_TRUE(buyMoves.TryAddMoves());
    ASSERT_TRUE(buyMoves.TryAddMoves());
    level.Resolve<board::IVictoryController>().ForceWin();
    for (int frames = 0; frames < 60 * 60 && !ChainSceneAtRest(player, app::ESceneType::MetaChain); ++frames) bot.Act();
    ASSERT_TRUE(ChainSceneAtRest(player, app::ESceneType::MetaChain));
    player.Step(120);

    testing::ExpectTheFlowWroteItsEvents(
        testing::ExpectEventsCarryTheirLists(testing::LoggedEventsInOrder(player.game()), {},
                                             testing::ChainLevelAnalyticsLists()),
        testing::ChainLevelAnalyticsLists());
  }
  fs::remove_all(dir);
}

// The camera the interface draws with and the screen shapes zoom is the chain's camera
// component of the scene's camera template, on the one world camera the map is seen by.
TEST(EventChainScene, ItsCameraIsTheComponentOfItsCameraTemplateAndZoomsThatWorldCamera) {
  const fs::path dir = testing::FreshDataDir("chain_scene_camera");
  {
    Player player(dir);
    ASSERT_TRUE(IntoTheChain(player));
    auto* camera = dynamic_cast<events::EventChainCamera*>(&player.Scene().Resolve<ui::IUICamera>());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Owner().Name(), "ChainWorldCamera");
    EXPECT_EQ(&player.Scene().Resolve<board::IZoomableGameCamera>(), static_cast<board::IZoomableGameCamera*>(camera));
    engine::WorldCamera* world = engine::FindWorldCamera(camera->Owner().GetScene());
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(&world->Owner(), &camera->Owner()) << "the characters see by the template's camera, not one of their own";
    camera->SetZoom(5.5f);
    EXPECT_FLOAT_EQ(world->OrthographicSize(), 5.5f);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace composition
