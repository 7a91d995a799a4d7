// A room item redesigned in the running game: in the room, a finger held on the wall
// (whose second design the saved room holds) opens its design window through the touch
// road and the room's camera; the second design picked and confirmed is saved.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "composition/game.h"
#include "engine/world/world_space.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_location_view.h"
#include "events/room/scene/room_scene_controller.h"
#include "game_player.h"
#include "game_steps.h"
#include "meta/buildings/building_window.h"
#include "meta/buildings/presentation/building_design_window.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/camera/meta_camera.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using meta::EBuildingId;
using testing::Player;

TEST(EventRoomBuilding, AFingerHeldOnAnItemWithTwoDesignsOpensItsWindowAndTheConfirmedDesignIsSaved) {
  const fs::path dir = fs::temp_directory_path() / ("diner-room-building-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Player player(dir);
  auto& items = player.Project().Resolve<events::IEventRoomItemsStorage>();
  ASSERT_NE(testing::IntoTheRunningRoom(player.game(), "Parlor",
                                        [&](engine::di::Scope&) {
                                          // The wall's quest unlocked its second design.
                                          items.UnlockBuildingVariant(EBuildingId::ROOM_WALL, 1, 0);
                                          ASSERT_EQ(items.GetBuildingVariant(EBuildingId::ROOM_WALL), 0);
                                        }),
            nullptr);
  auto& scene = player.Scene();
  auto& controller = scene.Resolve<events::IEventRoomSceneController>();
  ASSERT_TRUE(player.StepUntil([&] { return controller.CurrentRoom() != nullptr; }));
  auto& ui = scene.Resolve<ui::IUiController>();
  ASSERT_TRUE(player.StepUntil([&] { return ui.Current() == ui::EWindowType::MainWindow && !ui.IsWindowSwitching(); }));
  player.Step(30);

  meta::BuildingView* wall = nullptr;
  for (meta::BuildingView* building : controller.CurrentRoom()->LocationRoomData().Buildings())
    if (building->BuildingType() == EBuildingId::ROOM_WALL) wall = building;
  ASSERT_NE(wall, nullptr);
  // High on the wall, clear of the items in front of it.
  const engine::Vec3 point = engine::WorldPoint(wall->Owner()) + engine::Vec3{2.6f, 4.2f, 0.0f};
  const engine::Vec3 screen = scene.Resolve<meta::IMetaCameraView>().WorldToScreenPoint(point);
  player.HoldAt({screen.x, screen.y}, 1.2f);
  ASSERT_TRUE(player.StepUntil([&] { return ui.Current() == ui::EWindowType::Building && !ui.IsWindowSwitching(); }))
      << "held at " << screen.x << "," << screen.y;
  EXPECT_EQ(scene.Resolve<meta::IBuildingWindow>().GetSlotPositions().size(), 2u);

  // The slot's and the confirm's own reactions (their taps are the home window's tests').
  auto* window = dynamic_cast<meta::BuildingWindow*>(&scene.Resolve<meta::IBuildingWindow>());
  ASSERT_NE(window, nullptr);
  window->OnSlotClicked(1);
  player.Step(10);
  window->OnConfirm();
  ASSERT_TRUE(player.StepUntil([&] { return ui.Current() == ui::EWindowType::MainWindow && !ui.IsWindowSwitching(); }));
  EXPECT_EQ(items.GetBuildingVariant(EBuildingId::ROOM_WALL), 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace composition
