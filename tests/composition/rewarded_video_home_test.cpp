// The rewarded video in the running home scene: the journal lists the video item last,
// its button plays the house clip in the full-screen window (the headless device keeps
// the clip's time), and the clip played to its end opens the reward window, whose tap
// credits the coins; the close button skips the clip and pays nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/curtains.h"
#include "app/scene_switching.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "composition/scene_content.h"
#include "economy/currencies/currency.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/selectable.h"
#include "engine/video/video_player.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "meta/quests/presentation/journal/quest_ad_item.h"
#include "shop/ads/ad_video_window.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/ui_controller.h"

namespace {

using composition::Game;
using composition::testing::FreshDataDir;
using composition::testing::HomeFromTheFirstLevel;
using composition::testing::StepUntil;

TEST(RewardedVideoInHome, TheJournalsVideoItemPlaysTheClipAndItsEndPaysTheFirstEntry) {
  const composition::testing::SceneContent content("rewarded-video", {}, {}, "home.json");
  auto platform = fakes::GameWindow();
  // No roots yet: the clip is missing until the second show.
  engine::NullVideoDevice* video = platform->Video();
  auto game =
      std::make_unique<Game>(content.Dir(), FreshDataDir("rewarded_video"), std::move(platform),
                             engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>());
  auto& project = game->Project().Scope();
  auto* home = HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  auto& scene = *home;
  auto& windows = scene.Resolve<ui::IUiController>();
  auto settledOn = [&](ui::EWindowType type) {
    return StepUntil(*game, [&] { return windows.Current() == type && !windows.IsWindowSwitching(); });
  };

  auto& coins = project.Resolve<economy::ICurrencyStorage>();
  auto& views = project.Resolve<economy::IRewardedVideoStorage>();
  auto& memory = project.Resolve<economy::IRewardMemoryStorage>();
  auto& shower = scene.Resolve<meta::QuestAdShowController>();
  auto& videoView = scene.Resolve<ui::LazyView<shop::AdVideoWindowView>>();

  // Opens the journal and taps the video item once the list takes taps.
  auto tapVideoItem = [&](bool clipPlays) {
    windows.OpenEnqueue(ui::EWindowType::Journal);
    ASSERT_TRUE(settledOn(ui::EWindowType::Journal));
    auto* item = dynamic_cast<meta::QuestItemAdViewController*>(shower.CurrentItem());
    ASSERT_NE(item, nullptr) << "no video item in the journal";
    ASSERT_NE(item->View(), nullptr);
    EXPECT_TRUE(item->View()->Owner().ActiveInHierarchy());
    EXPECT_EQ(item->View()->Owner().SiblingIndex() + 1, item->View()->Owner().Parent()->Children().size())
        << "the video item is last";
    EXPECT_EQ(item->View()->RewardText(), std::to_string(50) + " coins");
    ASSERT_TRUE(StepUntil(*game, [&] { return item->IsEnabled(); }));
    item->View()->Owner().Find("Button")->GetComponent<engine::Button>()->OnClick.Raise();
    if (!clipPlays) return;
    ASSERT_TRUE(settledOn(ui::EWindowType::RewardedVideo));
    EXPECT_TRUE(videoView.Get().Player().IsPlaying());
  };

  // The clip missing: the show fails and pays nothing.
  const int before = coins.GetCurrency(economy::ECurrencyType::Coin);
  tapVideoItem(false);
  ASSERT_TRUE(StepUntil(
      *game, [&] { return windows.Current() != ui::EWindowType::RewardedVideo && !windows.IsWindowSwitching(); }));
  game->App().Step(10, 1.0f / 60.0f);
  EXPECT_EQ(views.GetShowingCount(), 0);
  EXPECT_TRUE(memory.RecordedRewards().empty());
  if (windows.Current() == ui::EWindowType::Journal) {
    windows.BackOnce();
    ASSERT_TRUE(StepUntil(*game, [&] { return !windows.IsWindowSwitching(); }));
  }

  video->Roots().SetRoots({DINER_GENERATED_CONTENT_DIR, DINER_CONTENT_DIR});
  // Skipped with the close button: nothing paid, nothing counted.
  tapVideoItem(true);
  videoView.Get().Owner().Find("ButtonClose")->GetComponent<engine::Button>()->OnClick.Raise();
  ASSERT_TRUE(StepUntil(
      *game, [&] { return windows.Current() != ui::EWindowType::RewardedVideo && !windows.IsWindowSwitching(); }));
  game->App().Step(10, 1.0f / 60.0f);
  EXPECT_EQ(views.GetShowingCount(), 0);
  EXPECT_EQ(coins.GetCurrency(economy::ECurrencyType::Coin), before);
  if (windows.Current() == ui::EWindowType::Journal) {
    windows.BackOnce();
    ASSERT_TRUE(StepUntil(*game, [&] { return !windows.IsWindowSwitching(); }));
  }

  // Watched to the end: the reward window, held in memory until the tap takes it.
  tapVideoItem(true);
  ASSERT_TRUE(settledOn(ui::EWindowType::RewardUniversal))
      << "window " << static_cast<int>(windows.Current()) << ", views " << views.GetShowingCount();
  EXPECT_EQ(views.GetShowingCount(), 1);
  ASSERT_EQ(memory.RecordedRewards().size(), 1u);
  EXPECT_EQ(memory.RecordedRewards()[0]->Reason(), std::optional<std::string>("Ads1Count"));
  auto& touch = scene.Resolve<ui::ScreenTouchBlockerView>();
  ASSERT_TRUE(StepUntil(*game, [&] {
    touch.OnScreenButtonClick();
    return memory.RecordedRewards().empty();
  }));
  EXPECT_EQ(coins.GetCurrency(economy::ECurrencyType::Coin), before + 50);
}

}  // namespace
