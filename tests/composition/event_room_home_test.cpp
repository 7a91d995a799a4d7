// The room event at home in the running game: the journal's designs tab lists the rooms
// and opens the room scene on the room tapped; the start window's Play opens the running
// one, from the first frame of the window's opening on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/scene_switching.h"
#include "events/room/home/event_room_designs_tab.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "game_player.h"
#include "game_steps.h"
#include "meta/quests/presentation/journal/journal.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using testing::Player;

// Gives a test an empty data directory of its own. The name keeps the tests of one process apart
// and the process id keeps parallel runs apart. Anything left under the same path is removed
// first, so no earlier save can change what the player starts with. For "start" and process 412
// the directory is diner-room-home-start-412.
fs::path DesignsTabDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("diner-room-home-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Searches depth first and returns the first active object of that name, or null. The root itself
// is not compared. An inactive child is skipped with its whole subtree, so a hidden copy is not
// mistaken for the one on screen. A match deep under an earlier child wins over a direct match in
// a later one. The tree keeps ownership of the result.
engine::GameObject* ActiveBelow(engine::GameObject& root, const std::string& name) {
  for (const auto& child : root.Children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (child->Name() == name) return child.get();
    if (auto* found = ActiveBelow(*child, name)) return found;
  }
  return nullptr;
}

// Two rooms are set up before the journal opens: Parlor as the running event and Library as an
// ended one. Opening the ended one shows that the tab leads to the room tapped and not just to the
// running one.
TEST(EventRoomHome, TheJournalsDesignsTabListsTheRoomsAndItsPlayButtonOpensThatRoom) {
  const fs::path dir = DesignsTabDir("designs");
  Player player(dir);
  engine::di::Scope* home = testing::HomeFromTheFirstLevel(player.game());
  ASSERT_NE(home, nullptr);
  home->Resolve<events::IEventRoomStartController>().StartNewEvent("Parlor", true, false);
  // A room of an earlier event, ended with enough quests done.
  auto& rooms = player.Project().Resolve<events::IEventRoomItemsStorage>();
  rooms.TryAddRoom("Library");
  rooms.ChangeStateRoom("Library", events::ERoomState::Ended);

  home->Resolve<ui::IUiController>().OpenSingle(ui::EWindowType::Journal);
  auto& windows = home->Resolve<ui::IUiController>();
  ASSERT_TRUE(player.StepUntil([&] { return !windows.IsWindowSwitching(); }));
  engine::GameObject* journal = player.Shown("JournalWindow");
  ASSERT_NE(journal, nullptr);
  engine::GameObject* tab = ActiveBelow(*journal, "TabDesigns");
  ASSERT_NE(tab, nullptr);
  // Only the disabled state is ruled out, so the test holds whichever enabled state the tab's
  // button is in.
  EXPECT_NE(tab->GetComponent<meta::JournalNavigatorButtonView>()->State(),
            meta::EJournalNavigationButtonState::Disabled)
      << "the scene has the room event's tab";
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(tab); }));
  player.Tap(*tab);

  // The cast is to a reference, so a different class bound to the interface ends the test with
  // std::bad_cast and not with a null to check.
  auto& designs =
      dynamic_cast<events::EventRoomDesignsWindowContainer&>(home->Resolve<events::IEventRoomDesignsWindowContainer>());
  // An assertion that stops the test, because both items are indexed below. The running room comes
  // first, the ended one after it.
  ASSERT_EQ(designs.Items().size(), 2u);
  EXPECT_EQ(designs.Items()[0]->Kind(), events::EDesignViewType::Current);
  EXPECT_EQ(designs.Items()[1]->Kind(), events::EDesignViewType::Ended);
  events::EventRoomDesignItemView* ended = designs.Items()[1]->View();
  ASSERT_NE(ended, nullptr);
  EXPECT_FALSE(ended->Header().empty()) << "the room's name";
  ASSERT_NE(ended->PlayButton(), nullptr);
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(&ended->PlayButton()->Owner()); }))
      << "the item is on screen in the tab";
  player.Tap(ended->PlayButton()->Owner());

  // The tap leaves home for another scene, so what follows resolves from the project's scope and
  // no longer uses home or the journal's views.
  ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaRoom); }));
  auto& storage = player.Project().Resolve<events::IEventRoomStorage>();
  // The storage keeps two ids: the room being visited, now Library, and the room of the running
  // event, still Parlor.
  EXPECT_EQ(storage.CurrentEventRoomId(), "Library");
  EXPECT_EQ(storage.EventRoomId(), "Parlor") << "the running event stays";
}

TEST(EventRoomHome, PlayInTheStartWindowSoundsItsTapAndTakesThePlayerIntoTheRunningRoom) {
  const fs::path dir = DesignsTabDir("start");
  Player player(dir);
  engine::di::Scope* home = testing::HomeFromTheFirstLevel(player.game());
  ASSERT_NE(home, nullptr);
  home->Resolve<events::IEventRoomStartController>().StartNewEvent("Parlor", true, false);
  auto& windows = home->Resolve<ui::IUiController>();
  windows.OpenSingle(ui::EWindowType::EventRoomStart);
  ASSERT_TRUE(player.StepUntil([&] { return !windows.IsWindowSwitching(); }));
  engine::GameObject* window = player.Shown("EventRoomStartWindow");
  ASSERT_NE(window, nullptr);
  engine::GameObject* play = ActiveBelow(*window, "ButtonPlay");
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(play); }));
  // Counted just before the tap and compared as a difference, so taps heard earlier don't matter:
  // 3 before must be 4 after. No frame is stepped between the tap and the check, so the sound has
  // to be counted by the time Tap returns.
  const std::int64_t taps = player.Sounds().PlayCountOf("sounds/ui/tap.wav");
  player.Tap(*play);
  EXPECT_EQ(player.Sounds().PlayCountOf("sounds/ui/tap.wav") - taps, 1) << "the button's tap is heard";
  ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaRoom); }));
  EXPECT_EQ(player.Project().Resolve<events::IEventRoomStorage>().CurrentEventRoomId(), "Parlor");
}

TEST(EventRoomHome, PlayTappedWhileTheStartWindowStillOpensTakesThePlayerIntoTheRoom) {
  const fs::path dir = DesignsTabDir("start-opening");
  Player player(dir);
  engine::di::Scope* home = testing::HomeFromTheFirstLevel(player.game());
  ASSERT_NE(home, nullptr);
  home->Resolve<events::IEventRoomStartController>().StartNewEvent("Parlor", true, false);
  auto& windows = home->Resolve<ui::IUiController>();
  windows.OpenSingle(ui::EWindowType::EventRoomStart);
  // A single step, unlike the test above, which waits for the switch to end: the window must
  // already be shown while it is still opening.
  player.Step();
  engine::GameObject* window = player.Shown("EventRoomStartWindow");
  ASSERT_NE(window, nullptr);
  engine::GameObject* play = ActiveBelow(*window, "ButtonPlay");
  ASSERT_NE(play, nullptr);
  // The first frame the button is under the finger, its window still opening.
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(play) || !windows.IsWindowSwitching(); }, 60));
  // The wait above also ends once the opening is over. This tells the two outcomes apart, since a
  // tap on a fully open window would prove nothing about the opening.
  ASSERT_TRUE(windows.IsWindowSwitching()) << "the window still opens";
  // The button's place is read at the moment of the touch, with no step since the button was found
  // to take it.
  player.TouchAt(Player::OnScreen(*play));
  EXPECT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaRoom); }, 300))
      << "the tap during the opening is Play's";
}

}  // namespace
}  // namespace composition
