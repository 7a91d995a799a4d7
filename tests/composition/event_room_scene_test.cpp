// The room scene in the running game: entered from home with the curtains, the shown
// room placed with its items and clutter as the saved room records them, and the home
// button back to the diner; a room the content cannot show sends the player home with
// the tokens untouched.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_switching.h"
#include "composition/game.h"
#include "contracts/cutscenes/cutscenes.h"
#include "economy/currencies/currency.h"
#include "engine/core/log.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_location_view.h"
#include "events/room/scene/room_scene_controller.h"
#include "game_player.h"
#include "game_steps.h"
#include "meta/audio/meta_audio.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/cutscenes/presentation/steps/flow_steps.h"
#include "meta/profile/names.h"
#include "storage/player_records.h"
#include "ui/canvas/cinema_stripes.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using economy::ECurrencyType;
using testing::Player;

// Home at rest after the first level, with the Parlor running as its start leaves it.
engine::di::Scope* HomeWithTheParlorRunning(Player& player) {
  // Gives null when home is not reached. A fatal gtest assertion can't be used in a function that
  // returns a value, so the caller asserts on the result instead.
  engine::di::Scope* home = testing::HomeFromTheFirstLevel(player.game());
  if (!home) return nullptr;
  home->Resolve<events::IEventRoomStartController>().StartNewEvent("Parlor", true, false);
  return home;
}

// The saved record is changed first and the room entered after, so what the placed views show is
// compared with the record: the sofa's variant, the hidden newspapers, then the way home through
// the panel.
TEST(EventRoomScene, TheShownRoomIsPlacedWithItsItemsAndClutterAndTheHomeButtonLeavesForHome) {
  const fs::path dir = testing::FreshDataDir("room_scene_enter");
  Player player(dir);
  auto& rooms = player.Project().Resolve<events::IEventRoomStorage>();
  auto& items = player.Project().Resolve<events::IEventRoomItemsStorage>();
  ASSERT_NE(testing::IntoTheRunningRoom(player.game(), "Parlor",
                                        [&](engine::di::Scope&) {
                                          // A fatal assertion inside a lambda returns from the
                                          // lambda only; the test around it goes on to the outer
                                          // ASSERT_NE.
                                          ASSERT_TRUE(rooms.IsStarted());
                                          // A cutscene's redecoration already saved: the sofa
                                          // restored, the newspapers gone.
                                          items.SetBuildingVariant(meta::EBuildingId::ROOM_SOFA, 1, true, false);
                                          items.SetGarbageVisible("Parlor_Newspapers", false);
                                        }),
            nullptr);
  auto& scene = player.Scene();
  auto& controller = scene.Resolve<events::IEventRoomSceneController>();
  // The room is waited for, not expected at once: the scene can be running while CurrentRoom is
  // still null, and it is dereferenced just below.
  ASSERT_TRUE(player.StepUntil([&] { return controller.CurrentRoom() != nullptr; }));
  EXPECT_EQ(items.GetBuildingVariant(meta::EBuildingId::ROOM_SOFA), 1);
  events::EventRoomLocationView& room = *controller.CurrentRoom();
  EXPECT_EQ(room.Owner().Name(), "Parlor");
  EXPECT_EQ(room.Owner().Parent(), &scene.Resolve<events::EventRoomSceneView>().RootTransform())
      << "placed under the scene view";
  ASSERT_EQ(room.LocationRoomData().Buildings().size(), 10u);
  // One item without a variant makes the whole check false and costs another step, so this passes
  // only on a step when all ten have one together.
  ASSERT_TRUE(player.StepUntil([&] {
    for (meta::BuildingView* building : room.LocationRoomData().Buildings())
      if (!building->Variant()) return false;
    return true;
  })) << "every item shows a design";
  EXPECT_EQ(room.QuestAnchors().size(), 10u);
  // The right side is false for the newspapers alone, so this one loop checks both that they stay
  // hidden and that the other clutter still shows.
  for (meta::BuildingGarbageView* clutter : room.LocationRoomData().BuildingGarbages())
    EXPECT_EQ(clutter->IsVisible(), clutter->ID() != "Parlor_Newspapers") << clutter->ID();

  engine::GameObject* home = player.Shown("EventRoomHomePanel");
  ASSERT_NE(home, nullptr) << "the home button shows over the room";
  // Being shown is not enough for a tap to land; the panel must also take the touch.
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(home); }));
  player.Tap(*home);
  ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaStory); }));
  EXPECT_TRUE(rooms.IsStarted()) << "leaving the room ends nothing";
}

TEST(EventRoomScene, TheRoomsDialogsNameAnUnnamedDuckByTheDefaultNameAsHomeDoes) {
  const fs::path dir = testing::FreshDataDir("room_scene_names");
  Player player(dir);
  ASSERT_NE(testing::IntoTheRunningRoom(player.game(), "Parlor"), nullptr);
  // TryResolve gives a pointer, so a missing binding becomes a failed assertion with its message
  // here.
  auto* names = player.Scene().TryResolve<meta::INameProvider>();
  ASSERT_NE(names, nullptr) << "the room's dialog window names the duck through it";
  // Starts false, so the true expected below can only have been written by GetName.
  bool isDefault = false;
  const std::string duck = names->GetName(meta::ESelectNameType::DuckName, isDefault);
  EXPECT_TRUE(isDefault) << "a fresh player never named the duck";
  EXPECT_FALSE(duck.empty());
  EXPECT_NE(duck, player.Project().Resolve<storage::IPlayerInfoStorage>().DuckName()) << "not the record's placeholder";
}

TEST(EventRoomScene, ARoomTheContentCannotShowIsLoggedNamingItAndThePlayerGoesHomeWithTheTokensKept) {
  // The name goes into the trace and the data directory, the room into the saved event. They are
  // kept apart because "../Parlor" holds a slash and would change the directory's path.
  struct Case {
    const char* name;
    const char* room;
  };
  for (const Case& c : {Case{"unknown", "Attic"}, Case{"path", "../Parlor"}}) {
    SCOPED_TRACE(c.name);
    const fs::path dir = testing::FreshDataDir(std::string("room_scene_") + c.name);
    Player player(dir);
    // The event is started properly with the Parlor, and only the current room's id is replaced
    // afterwards, so the room is the one thing wrong when the scene opens.
    ASSERT_NE(HomeWithTheParlorRunning(player), nullptr);
    auto& tokens = player.Project().Resolve<economy::ICurrencyStorage>();
    // Seven above whatever the player holds, so a balance put back to its earlier value would fail
    // the last check: from 0 it must still be 7, not 0.
    const std::int32_t balance = tokens.GetCurrency(ECurrencyType::EventRoomToken) + 7;
    tokens.SetCurrency(ECurrencyType::EventRoomToken, balance);
    player.Project().Resolve<events::IEventRoomStorage>().SetCurrentEventRoomId(c.room);

    std::string errors;
    // Subscribed before the switch so that errors logged while the scene loads are caught too. The
    // handler writes to errors by reference, so errors is declared first and outlives the
    // subscription.
    const engine::Subscription log =
        engine::Log::OnMessage().Subscribe([&errors](engine::LogLevel level, const std::string& line) {
          if (level >= engine::LogLevel::Error) errors += line + "\n";
        });
    player.Project().Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::MetaRoom);
    // The player is at home already, so a wait for MetaStory alone could pass before the switch
    // began. Seeing MetaRoom run first proves the trip there and back.
    ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaRoom); }));
    ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaStory); }))
        << "back home on its own";
    // The quotes are part of the search: the line must hold room 'Attic' or room '../Parlor', with
    // the id exactly as it was saved.
    EXPECT_NE(errors.find(std::string("room '") + c.room + "'"), std::string::npos) << errors;
    EXPECT_EQ(tokens.GetCurrency(ECurrencyType::EventRoomToken), balance);
  }
}

// The console's force-end inside the room ends the event there and then, the room kept by
// the quests passed (none: it is given up).
TEST(EventRoomScene, TheConsolesForceEndInTheRoomEndsTheEvent) {
  const fs::path dir = testing::FreshDataDir("room_scene_force_end");
  Player player(dir);
  auto& rooms = player.Project().Resolve<events::IEventRoomStorage>();
  ASSERT_NE(testing::IntoTheRunningRoom(player.game(), "Parlor", [](engine::di::Scope&) {}), nullptr);
  auto& scene = player.Scene();
  ASSERT_TRUE(player.StepUntil([&] { return scene.Resolve<events::IEventRoomSceneController>().CurrentRoom(); }));
  ASSERT_TRUE(rooms.IsStarted());
  std::vector<events::EEventRoomCompleteState> heard;
  // Listening starts before the event is ended, and the whole list is compared, so a second
  // completion would fail as surely as a missing one.
  auto listen = scene.Resolve<events::IEventRoomCompleteController>().OnCompleteEvent.Subscribe(
      [&heard](events::EEventRoomCompleteState state) { heard.push_back(state); });
  scene.Resolve<events::IEventRoomCompleteController>().DebugCompleteEvent();
  // No step runs between the call and these checks, so the event must be completed and cleared
  // within DebugCompleteEvent itself.
  EXPECT_EQ(heard, std::vector<events::EEventRoomCompleteState>{events::EEventRoomCompleteState::TimeOut});
  EXPECT_FALSE(rooms.IsStarted()) << "the event is cleared";
  const auto* parlor = rooms.FindRoom("Parlor");
  ASSERT_NE(parlor, nullptr);
  EXPECT_EQ(parlor->RoomState, events::ERoomState::Disable);
}

// The shared steps a room's cutscene plays beside its own, in the room scene as its
// installers bind it: the sound, the letterbox, the title card and the pause before the rest.
TEST(EventRoomScene, ARoomCutscenePlaysItsSoundTitleCardLetterboxAndPauseSteps) {
  const fs::path dir = testing::FreshDataDir("room_scene_shared_steps");
  {
    // The inner block destroys the player before its data directory is removed at the end.
    Player player(dir);
    ASSERT_NE(testing::IntoTheRunningRoom(player.game(), "Parlor"), nullptr);
    auto& scene = player.Scene();
    auto sound = std::make_shared<meta::PlaySoundStepData>();
    // The sounds before and after the pause differ, so their play counts tell which side of it the
    // cutscene has reached.
    sound->SoundId = meta::EMetaAudio::TAP_CHEST;
    auto letterboxOn = std::make_shared<meta::CinemaViewStepData>();
    letterboxOn->isActive = true;
    auto card = std::make_shared<meta::FrontScreenBlockerStepData>();
    card->IsBlockerShow = true;
    auto pause = std::make_shared<meta::WaitForSecondsStepData>();
    // Must outlast the two steps run after the start, or the check that the second sound is still
    // held back would fail.
    pause->Delay = 0.5f;
    auto after = std::make_shared<meta::PlaySoundStepData>();
    after->SoundId = meta::EMetaAudio::BUBBLE_APPEAR;
    auto cutscene = std::make_shared<contracts::CutsceneData>(
        "room_steps", contracts::CutsceneSteps{sound, letterboxOn, card, pause, after});

    auto& cutscenes = scene.Resolve<contracts::ICutscenesController>();
    std::vector<contracts::ECutsceneStepType> played;
    bool finished = false;
    // Both handlers are attached before StartCutscene, so the first step's change is heard as
    // well.
    auto steps = cutscenes.OnCutSceneStepChanged.Subscribe(
        [&played](const contracts::CutsceneDataPtr&, int, contracts::ECutsceneStepType type) {
          played.push_back(type);
        });
    auto done = cutscenes.OnFinish.Subscribe([&finished](const contracts::CutsceneDataPtr&) { finished = true; });
    engine::GameObject* stripesObject = scene.Resolve<ui::ICanvasUIProvider>().CinemaStripesView();
    ASSERT_NE(stripesObject, nullptr);
    auto* stripes = stripesObject->GetComponent<ui::CinemaStripesWindowView>();
    ASSERT_NE(stripes, nullptr);
    // Counts so far are the baseline, since the scene may have played these sounds already; the
    // checks below look for one more.
    const auto chestTaps = player.Sounds().PlayCountOf("sounds/meta/tap_chest.wav");
    const auto bubbles = player.Sounds().PlayCountOf("sounds/meta/bubble_appear.wav");

    cutscenes.StartCutscene(cutscene, true);
    player.Step(2);
    EXPECT_EQ(player.Sounds().PlayCountOf("sounds/meta/tap_chest.wav"), chestTaps + 1);
    EXPECT_FALSE(finished) << "the pause holds the rest back";
    EXPECT_EQ(player.Sounds().PlayCountOf("sounds/meta/bubble_appear.wav"), bubbles);
    // Remembers full visibility from any step of the wait, as the stripes need not still be full
    // on the step that finishes the cutscene.
    bool stripesShown = false;
    ASSERT_TRUE(player.StepUntil([&] {
      stripesShown = stripesShown || stripes->Visibility() >= 1.0f;
      return finished;
    }));
    EXPECT_TRUE(stripesShown) << "the letterbox shows";
    // Compares order and count together: a step skipped, repeated or moved would fail, with
    // PlaySound expected at both ends.
    EXPECT_EQ(played, (std::vector<contracts::ECutsceneStepType>{
                          contracts::ECutsceneStepType::PlaySound, contracts::ECutsceneStepType::CinemaView,
                          contracts::ECutsceneStepType::FrontScreenBlocker,
                          contracts::ECutsceneStepType::WaitForSeconds, contracts::ECutsceneStepType::PlaySound}));
    EXPECT_EQ(player.Sounds().PlayCountOf("sounds/meta/bubble_appear.wav"), bubbles + 1);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace composition
