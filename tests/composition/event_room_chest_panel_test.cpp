// The chest event's panel in the room scene: shown over the running room while a chest
// run is active, it opens the chest window there; hidden once the room's clock runs out,
// and never shown over a past room.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_time.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_storage.h"
#include "game_player.h"
#include "game_steps.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

using testing::Player;

std::filesystem::path FreshDir(const std::string& tag) { return testing::FreshDataDir("room_chest_" + tag); }

// A chest run started at home, its arrow already seen, before the room is entered.
void StartAChestRun(engine::di::Scope& home, Player& player) {
  home.Resolve<events::IEventChestController>().ForceStartEvent();
  player.Project().Resolve<events::IEventChestStorage>().SetSkipTutorialArrow(true);
}

ui::IPanel* ChestPanel(engine::di::Scope& room) {
  for (auto* panel : room.ResolveAll<ui::IPanel>())
    if (panel->Type() == ui::EPanelType::SandboxEvent) return panel;
  return nullptr;
}

TEST(EventRoomChestPanel, ShownOverTheRunningRoomItOpensTheChestWindowAndHidesWhenTheRoomsClockRunsOut) {
  Player player(FreshDir("running"));
  ASSERT_NE(testing::IntoTheRunningRoom(player.game(), "Parlor",
                                        [&](engine::di::Scope& home) { StartAChestRun(home, player); }),
            nullptr);
  auto& room = player.Scene();
  ui::IPanel* panel = ChestPanel(room);
  ASSERT_NE(panel, nullptr) << "the room binds the chest panel";
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch("EventChestPanel"); })) << "shown over the room";
  EXPECT_TRUE(panel->CanShow());

  player.Tap(*player.Shown("EventChestPanel"));
  auto& windows = room.Resolve<ui::IUiController>();
  ASSERT_TRUE(player.StepUntil([&] {
    return windows.Current() == ui::EWindowType::SandboxEvent && !windows.IsWindowSwitching();
  })) << "the chest window opens in the room";
  windows.BackOnce();
  ASSERT_TRUE(player.StepUntil(
      [&] { return windows.Current() == ui::EWindowType::MainWindow && !windows.IsWindowSwitching(); }));
  ASSERT_TRUE(player.StepUntil([&] { return panel->State(); }));

  // The room event's time is over while the player is still in the room.
  room.Resolve<events::IEventRoomTimerController>().Start(
      player.Project().Resolve<app::IDateTimeProvider>().GetCurrentTime());
  EXPECT_TRUE(player.StepUntil([&] { return !panel->State(); }, 120)) << "hidden as the room's clock reaches zero";
}

TEST(EventRoomChestPanel, APastRoomShowsNoChestPanel) {
  Player player(FreshDir("past"));
  ASSERT_NE(testing::IntoTheRunningRoom(player.game(), "Parlor",
                                        [&](engine::di::Scope& home) {
                                          StartAChestRun(home, player);
                                          player.Project().Resolve<events::IEventRoomStorage>().SetCurrentEventRoomId(
                                              "Library");
                                        }),
            nullptr);
  ui::IPanel* panel = ChestPanel(player.Scene());
  ASSERT_NE(panel, nullptr);
  player.Step(120);
  EXPECT_FALSE(panel->CanShow());
  EXPECT_FALSE(panel->State());
  EXPECT_EQ(player.Shown("EventChestPanel"), nullptr);
}

}  // namespace
}  // namespace composition
