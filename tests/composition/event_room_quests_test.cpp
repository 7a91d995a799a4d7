// A room task paid in the running game: the open quest's bubble over the room, its
// confirm window, Yes, the task's cutscene redecorating the room, the tokens spent once
// at its end, and the progress bar filling to the new progress back over the room.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "composition/game.h"
#include "economy/currencies/currency.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_progress_bar.h"
#include "events/room/scene/room_quest_views.h"
#include "events/room/scene/room_quests.h"
#include "fakes/log_capture.h"
#include "game_player.h"
#include "game_steps.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/speech/presentation/character_dialog_window.h"
#include "ui/progress_bar/progress_bar.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using economy::ECurrencyType;
using testing::Player;

TEST(EventRoomQuests, ABubbleTappedAndConfirmedPlaysTheTasksCutscenePaysItOnceAndTheBarFills) {
  const fs::path dir = fs::temp_directory_path() / ("diner-room-quests-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Player player(dir);
  fakes::LogCapture log;
  auto& tokens = player.Project().Resolve<economy::ICurrencyStorage>();
  auto& rooms = player.Project().Resolve<events::IEventRoomStorage>();
  auto& items = player.Project().Resolve<events::IEventRoomItemsStorage>();
  auto& quests = player.Project().Resolve<events::IEventRoomQuestStorage>();
  ASSERT_NE(testing::IntoTheRunningRoom(player.game(), "Parlor",
                                        [&](engine::di::Scope&) {
                                          tokens.SetCurrency(ECurrencyType::EventRoomToken, 30);
                                          ASSERT_EQ(items.GetBuildingVariant(meta::EBuildingId::ROOM_WALL), 0);
                                        }),
            nullptr);
  // The home's quests and the room's register their views into the one library.
  EXPECT_FALSE(log.Contains("registered again")) << log.lines.front();
  auto& scene = player.Scene();
  auto& windows = scene.Resolve<ui::IUiController>();

  // The first quest's bubble stands over the room, with its price.
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch("EventRoomQuestBubble"); }));
  auto& bubbles = dynamic_cast<events::EventRoomQuestTaskShowController&>(
      scene.Resolve<events::IEventRoomQuestTaskShowController>());
  ASSERT_EQ(bubbles.Panels().size(), 1u);
  EXPECT_EQ(bubbles.GetMinTaskPrice(), 5);
  EXPECT_TRUE(player.Shown("EventRoomProgressBar")) << "the bar shows over the event's room";
  auto& bar = scene.Resolve<ui::LazyView<events::EventRoomProgressBarView>>().Get().Bar();
  ASSERT_NE(bar.ProgressSlider(), nullptr);
  const float before = bar.ProgressSlider()->NormalizedValue();

  player.Tap(*player.Shown("EventRoomQuestBubble"));
  ASSERT_TRUE(player.StepUntil(
      [&] { return windows.Current() == ui::EWindowType::EventRoomQuestConfirm && !windows.IsWindowSwitching(); }));
  auto& confirm = scene.Resolve<ui::LazyView<events::EventRoomQuestConfirmWindowView>>().Get();
  EXPECT_EQ(confirm.QuestName(), "New wallpaper");
  EXPECT_EQ(confirm.PriceText(), "5");
  EXPECT_FALSE(player.Shown("EventRoomQuestBubble")) << "hidden under the window";
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch("ButtonYes"); }));
  player.Tap(*player.Shown("ButtonYes"));

  // The cutscene redecorates the room; its dialog lines are answered as they come.
  auto& proxy = scene.Resolve<meta::IProxyBuildingStateStorage>();
  auto& dialog = dynamic_cast<meta::CharacterDialogWindow&>(scene.Resolve<meta::ICharacterDialogsController>());
  bool redecoratedBeforeThePayment = false;
  ASSERT_TRUE(player.StepUntil(
      [&] {
        if (windows.Current() == ui::EWindowType::CharacterDialog && !windows.IsWindowSwitching()) dialog.Continue();
        if (proxy.Current().GetBuildingVariant(meta::EBuildingId::ROOM_WALL) == 1 &&
            tokens.GetCurrency(ECurrencyType::EventRoomToken) == 30 &&
            items.GetBuildingVariant(meta::EBuildingId::ROOM_WALL) == 0)
          redecoratedBeforeThePayment = true;
        return !quests.GetQuestsPassed().empty();
      },
      3000));
  EXPECT_TRUE(redecoratedBeforeThePayment)
      << "the cutscene shows the new wallpaper over the room before it is paid and saved";
  EXPECT_EQ(tokens.GetCurrency(ECurrencyType::EventRoomToken), 25);
  EXPECT_EQ(items.GetBuildingVariant(meta::EBuildingId::ROOM_WALL), 1);
  EXPECT_FALSE(items.GetGarbageVisible("Parlor_Boxes", true)) << "the task's clutter is cleared with it";
  EXPECT_EQ(rooms.Progress(), 1);

  // Back over the room: the bar fills to the new progress, the next quests' bubbles show.
  ASSERT_TRUE(player.StepUntil([&] { return rooms.LastAnimatedProgress() == 1; }));
  ASSERT_TRUE(player.StepUntil([&] { return !bar.IsFilling(); }));
  EXPECT_GT(bar.ProgressSlider()->NormalizedValue(), before);
  EXPECT_EQ(windows.Current(), ui::EWindowType::MainWindow);
  EXPECT_EQ(bubbles.Panels().size(), 2u);
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch("EventRoomQuestBubble"); }));
  player.Step(60);
  EXPECT_EQ(tokens.GetCurrency(ECurrencyType::EventRoomToken), 25) << "spent once";
}

}  // namespace
}  // namespace composition
