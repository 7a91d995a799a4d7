// The missed-day reward in the running game: a player who comes back to the home scene
// more than a day after its previous start finds the reward in the reward window, and
// taking it credits its coins.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/curtains.h"
#include "app/game_time.h"
#include "app/scene_switching.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "economy/currencies/currency.h"
#include "economy/daily/daily_reward_window.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_ui/reward_window.h"
#include "economy/rewards/rewards.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "storage/player_records.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace {

using composition::Game;
using composition::testing::StepUntil;
using composition::testing::StepUntilScene;

std::string MissedDayDataDir() {
  auto d = std::filesystem::temp_directory_path() / ("diner_missed_day_" + std::to_string(::getpid()));
  std::filesystem::create_directories(d);
  return d.string();
}

TEST(MissedDayHome, AStartMoreThanADayAfterThePreviousOneShowsTheRewardAndTakingItCreditsIt) {
  // A player past the first level, so that no opening intro comes first.
  auto prefs = engine::SqliteKeyValueStore::InMemory();
  ASSERT_TRUE(prefs->SetString(storage::PlayerProgressStorage::StorageKey, R"({"Level": 2, "IsPlayedCore": true})"));
  auto game = std::make_unique<Game>(DINER_CONTENT_DIR, MissedDayDataDir(), fakes::GameWindow(), std::move(prefs),
                                     std::make_unique<fakes::FakeWebRequests>());
  auto& project = game->Project().Scope();
  auto& gameInfo = project.Resolve<storage::IGameInfoStorage>();
  auto& memory = project.Resolve<economy::IRewardMemoryStorage>();
  auto& curtains = project.Resolve<app::ICurtainsController>();
  auto& clock = project.Resolve<app::IDateTimeProvider>();
  auto isMissDay = [](const economy::RewardInfoPtr& reward) { return reward->Reason() == "MissDay"; };
  auto missDayRewards = [&] {
    return std::count_if(memory.RecordedRewards().begin(), memory.RecordedRewards().end(), isMissDay);
  };

  // The first start ever: nothing missed.
  ASSERT_TRUE(StepUntilScene(*game, app::ESceneType::MetaStory));
  ASSERT_TRUE(StepUntil(*game, [&] { return !curtains.IsPlaying(); }));
  EXPECT_NE(gameInfo.LastPlayedGameTime().Ticks(), 0);
  EXPECT_EQ(gameInfo.TimeSinceLastGame(), engine::TimeSpan::Zero);
  EXPECT_EQ(missDayRewards(), 0);

  // A day and two hours later the home scene starts again.
  clock.SetTimeOffset(26 * 3600);
  project.Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::MetaStory);
  ASSERT_TRUE(StepUntil(*game, [&] { return gameInfo.TimeSinceLastGame() > engine::TimeSpan::FromDays(1); }));
  EXPECT_EQ(gameInfo.TimeSinceLastGame().Days(), 1);
  EXPECT_EQ(missDayRewards(), 1) << "recorded for the reward step";

  auto& scene = *game->CurrentScene()->Scope();
  auto& windows = scene.Resolve<ui::IUiController>();
  economy::RewardInfoPtr shown;
  auto showing = scene.Resolve<economy::IRewardsController>().OnBeforeRewardShow.Subscribe(
      [&](economy::RewardInfoPtr reward) { shown = std::move(reward); });
  // The day's start cutscene plays and leaves the player in the journal; the queue waits
  // for the home screen. Its daily reward comes first: the player takes it.
  auto& daily = scene.Resolve<ui::LazyView<economy::DailyRewardWindowView>>();
  ASSERT_TRUE(StepUntil(*game, [&] {
    if (windows.IsWindowSwitching()) return false;
    if (windows.Current() == ui::EWindowType::Journal) windows.BackOnce();
    if (windows.Current() == ui::EWindowType::DailyReward && daily.Get().IsConfirmButtonVisible())
      daily.Get().ButtonConfirm()->OnClick.Raise();
    return windows.Current() == ui::EWindowType::RewardUniversal && shown && isMissDay(shown);
  }));
  auto& view = scene.Resolve<ui::LazyView<economy::RewardWindowView>>().Get();
  bool shownHundredCoins = false;
  for (auto* group : view.RewardGroups())
    if (group->IsVisible() && !group->Items().empty()) shownHundredCoins |= group->Items()[0]->Text() == "x100";
  EXPECT_TRUE(shownHundredCoins);

  auto& currency = project.Resolve<economy::ICurrencyStorage>();
  const int coins = currency.GetCurrency(economy::ECurrencyType::Coin);
  auto& touch = scene.Resolve<ui::ScreenTouchBlockerView>();
  ASSERT_TRUE(StepUntil(*game, [&] {
    touch.OnScreenButtonClick();
    return missDayRewards() == 0;
  }));
  EXPECT_EQ(currency.GetCurrency(economy::ECurrencyType::Coin), coins + 100);
}

}  // namespace
