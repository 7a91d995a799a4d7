// A room cutscene's changes: the room's overlay, which keeps no stage of the saved room,
// the merge at the cutscene's end, and the room's item and clutter steps over them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "engine/anim/clip_player.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_cutscene_steps.h"
#include "events/room/scene/room_cutscene_storage.h"
#include "events/room/scene/room_location_view.h"
#include "events/room/scene/room_scene_controller.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/cutscenes/presentation/steps/building_steps.h"
#include "meta/cutscenes/presentation/steps/clutter_steps.h"

namespace room_cutscene_state_test {

using meta::EBuildingId;

constexpr auto kSofa = EBuildingId::ROOM_SOFA;
// The saved room gets no entry for this item, so it stands for one that the saved state has never
// heard of: its saved data is null until a merge adds it.
constexpr auto kClock = EBuildingId::ROOM_CLOCK;

// Adds nothing to its interface; the tests raise its OnStorageSwitch themselves, true for a
// cutscene's start and false for its end.
class RoomTrigger : public meta::IBuildingStorageSwitchTrigger {};

// A room "Parlor" whose sofa shows design 1 at stage 3, with design 1's stage saved.
struct CutsceneRoom {
  // The saved stage lives in two places that the tests check apart: the 3 in the sofa's own state
  // data, and the 3 that AddBuildingVariant records for design 1. A merge may add to the second
  // while the first stays as it was.
  CutsceneRoom() {
    rooms.SetIsStarted(true);
    rooms.SetEventRoomId("Parlor");
    rooms.TryAddRoom("Parlor");
    rooms.SetBuildingDefault("Parlor", meta::BuildingStateData{kSofa, 1, 3, true});
    saved.AddBuildingVariant(kSofa, 1, 3);
    // One clutter item shown and one hidden, so that showing and hiding each have a case that
    // changes something and a case that does not.
    rooms.SetGarbageDefault("Parlor", meta::GarbageStateData{"Boxes", true});
    rooms.SetGarbageDefault("Parlor", meta::GarbageStateData{"Crumbs", false});
  }
  // Filled by the handlers of Listen(), which capture this object. The subscriptions are declared
  // last, so they are destroyed before the proxy and this log.
  std::vector<std::string> heard;
  events::EventRoomStorage rooms;
  // The same object as rooms, seen through the interface that the overlay, the proxy and the
  // switcher take. It must come after rooms and before those three, since members are built in the
  // order they are declared.
  meta::IBuildingsStateStorage& saved = rooms;
  events::TemporaryEventRoomBuildingStateStorage temporary{saved};
  events::EventRoomProxyBuildingStateStorage proxy{saved};
  RoomTrigger trigger;
  meta::BuildingStorageSwitchMediator mediator{{&trigger}};
  // Ties the trigger to the stores: after a raise of true the proxy's current store is the
  // overlay, and after false it is the saved room again, with the overlay merged into it and
  // emptied.
  events::EventRoomBuildingProxyStorageSwitcher switcher{proxy, saved, temporary, mediator, nullptr};
  engine::SubscriptionBag subs;

  // Listens to the proxy and not to a store, so the log holds what reaches the proxy's listeners
  // from the store that is current. Variant changes are logged with design and stage, which lets a
  // test check that a stage was written before its design was chosen.
  void Listen() {
    subs += proxy.OnBuildingVariantChange.Subscribe([this](const meta::ChangedBuildingModel& m) {
      heard.push_back("change v" + std::to_string(m.Variant) + " p" + std::to_string(m.Progress));
    });
    subs += proxy.OnGarbageChange.Subscribe([this](const std::string& id) { heard.push_back("garbage " + id); });
    subs += proxy.OnBuildingVisibilityChange.Subscribe(
        [this](EBuildingId, bool on) { heard.push_back(std::string("visible ") + (on ? "on" : "off")); });
  }
};

TEST(TemporaryEventRoomBuildingStateStorage, KeepsOnlyTheStagesItsCutsceneUnlockedAndTheMergeKeepsTheSavedOnes) {
  CutsceneRoom room;
  room.Listen();
  room.trigger.OnStorageSwitch.Raise(true);
  ASSERT_EQ(&room.proxy.Current(), &room.temporary);

  // A first touch copies the design and the visibility, never the stage.
  EXPECT_EQ(room.temporary.GetBuildingVariant(kSofa), 1);
  // The read just above is what put the sofa here; nothing has been written to the overlay yet.
  ASSERT_EQ(room.temporary.Buildings().size(), 1u);
  EXPECT_TRUE(room.temporary.Buildings()[0].IsVisible);
  EXPECT_EQ(room.temporary.Buildings()[0].VariantProgress, 0);
  EXPECT_EQ(room.temporary.GetBuildingVariantProgress(kSofa, 1), 0) << "the saved stages are not read";

  // The design kept from the saved room is announced at the stage this cutscene gave it.
  room.proxy.Current().SetBuildingVariant(kSofa, 1, false, false);
  // The order of these writes decides the log. Design 1 was announced before it had a stage, hence
  // "v1 p0"; design 2 gets stage 4 before it is chosen, hence "v2 p4". Writing a stage alone adds
  // nothing to the log.
  room.temporary.SetBuildingVariantProgress(kSofa, 1, 5);
  room.temporary.SetBuildingVariantProgress(kSofa, 2, 4);
  room.proxy.Current().SetBuildingVariant(kSofa, 2, false, false);
  EXPECT_EQ(room.temporary.Buildings()[0].VariantProgress, 4);
  EXPECT_EQ(room.saved.GetBuildingVariantProgress(kSofa, 2), 0) << "a stage written waits for the merge";
  EXPECT_EQ(room.heard, (std::vector<std::string>{"change v1 p0", "change v2 p4"}));

  // Only read: still merged, as a hidden item at design 0.
  EXPECT_FALSE(room.proxy.Current().GetBuildingVisible(kClock));

  // The merge has three different sofa values to settle: design 2 replaces the saved design 1; the
  // overlay's stage 5 for design 1 loses to the saved 3; and stage 4 for design 2 goes in, as the
  // saved room had none for it.
  room.trigger.OnStorageSwitch.Raise(false);
  EXPECT_EQ(&room.proxy.Current(), &room.saved);
  EXPECT_TRUE(room.temporary.Buildings().empty());
  EXPECT_EQ(room.saved.GetBuildingVariant(kSofa), 2);
  EXPECT_EQ(room.saved.GetBuildingData(kSofa)->VariantProgress, 3) << "a saved item takes design and visibility only";
  EXPECT_EQ(room.saved.GetBuildingVariantProgress(kSofa, 1), 3) << "a saved stage stays";
  EXPECT_EQ(room.saved.GetBuildingVariantProgress(kSofa, 2), 4) << "a new stage is added";
  // Must be an ASSERT, because the next two checks dereference the pointer.
  ASSERT_NE(room.saved.GetBuildingData(kClock), nullptr);
  EXPECT_FALSE(room.saved.GetBuildingData(kClock)->IsVisible);
  EXPECT_EQ(room.saved.GetBuildingData(kClock)->Variant, 0);
}

struct StepRoom : CutsceneRoom {
  app::testing::FiberTestDouble fibers;
  meta::CutsceneInfo info{true};

  // Runs a step as a fiber and returns how many frames it needed: 0 if it ended while starting,
  // maxFrames if it was still running when the count ran out. The limit keeps a step that never
  // ends from hanging the test.
  int Play(meta::ICutsceneStepExecutor& executor, contracts::ICutsceneStepData& data, int maxFrames = 30) {
    auto handle = fibers.StartFiber(executor.Execute(data, info));
    int frames = 0;
    while (handle.IsRunning() && frames < maxFrames) {
      fibers.Frame(1);
      ++frames;
    }
    return frames;
  }
};

TEST(EventRoomCutsceneSteps, AnItemShownWithAStageIsUnlockedAndChosenFirst) {
  // Stage 0 means the step has no stage to unlock, and then the design index is left alone too;
  // stage 2 takes the full path of unlocking, choosing and showing.
  for (const int stage : {0, 2}) {
    SCOPED_TRACE(stage);
    StepRoom room;
    // The switch comes before Listen(), so the log starts empty and holds only what the step does.
    room.trigger.OnStorageSwitch.Raise(true);
    room.Listen();
    events::EventRoomEnableObjectStepExecutor enable{room.temporary, room.proxy};
    meta::EnableObjectStepData data;
    data.BuildSlot = kClock;
    data.VariantIndex = 3;
    data.VariantProgress = stage;
    EXPECT_EQ(room.Play(enable, data), 1);
    EXPECT_TRUE(room.temporary.GetBuildingVisible(kClock));
    // The data asks for design 3 in both passes, yet with stage 0 the item stays at design 0 and
    // only its visibility is announced.
    if (stage == 0) {
      EXPECT_EQ(room.heard, std::vector<std::string>{"visible on"});
      EXPECT_EQ(room.temporary.GetBuildingVariant(kClock), 0);
    } else {
      // Order matters here: the design is announced with its stage already in place, and the item
      // becomes visible only after that, so a listener never sees it shown with the wrong design.
      EXPECT_EQ(room.heard, (std::vector<std::string>{"change v3 p2", "visible on"}));
      EXPECT_EQ(room.temporary.GetBuildingVariant(kClock), 3);
      EXPECT_EQ(room.temporary.GetBuildingVariantProgress(kClock, 3), 2);
    }
    EXPECT_EQ(room.saved.GetBuildingData(kClock), nullptr) << "nothing saved before the cutscene ends";
  }
}

TEST(EventRoomCutsceneSteps, ClutterIsShownAndHiddenInTheOverlayOnlyWhenItChanges) {
  struct Case {
    const char* step;
    const char* id;
    bool preview;
    bool shownAfter;
    bool announced;
  };
  const std::vector<Case> cases{
      {"hide", "Boxes", true, true, false},     // a preview keeps what the saved room shows
      {"hide", "Boxes", false, false, true},    //
      {"hide", "Crumbs", false, false, false},  // already hidden
      {"show", "Boxes", false, true, false},    // already shown
      {"show", "Crumbs", false, true, true},    //
      {"show", "Crumbs", true, true, true},     // a preview also points the store at the overlay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " " + c.id + (c.preview ? " preview" : ""));
    StepRoom room;
    room.Listen();
    // Preview cases leave the proxy on the saved room, so a preview step starts without the switch
    // that a running cutscene has made.
    if (!c.preview) room.trigger.OnStorageSwitch.Raise(true);
    events::EventRoomShowGarbageStepExecutor show{room.temporary, room.proxy};
    // The hide step is given the saved room where the show step gets the proxy; this is why only a
    // show can move the proxy to the overlay.
    events::EventRoomHideGarbageStepExecutor hide{room.temporary, room.saved};
    meta::ShowGarbageStepData showData;
    showData.Index = c.id;
    showData.IsPreview = c.preview;
    meta::HideGarbageStepData hideData;
    hideData.Index = c.id;
    hideData.IsPreview = c.preview;
    if (std::string(c.step) == "show")
      show.ExecuteSkipped(showData, room.info);
    else
      hide.ExecuteSkipped(hideData, room.info);
    EXPECT_EQ(room.temporary.GetGarbageVisible(c.id, true), c.shownAfter);
    // A step that finds the item already in the wanted state must stay silent, so a repeated show
    // or hide does not wake the listeners again.
    EXPECT_EQ(room.heard.size(), c.announced ? 1u : 0u);
    if (std::string(c.step) == "show" && c.preview) {
      EXPECT_EQ(&room.proxy.Current(), &room.temporary);
    }
    EXPECT_EQ(room.saved.GetGarbageVisible(c.id, true), std::string(c.id) == "Boxes") << "the saved room unchanged";
  }
}

// Hands the step whatever room view the test puts in the field, which starts as null.
class PlacedRoom : public events::IEventRoomSceneController {
 public:
  events::EventRoomLocationView* CurrentRoom() const override { return room; }
  events::EventRoomLocationView* room = nullptr;
};

TEST(EventRoomCutsceneSteps, AClutterClipPlaysOnTheRoomsViewAndHoldsTheCutsceneUnlessItGoesOn) {
  // The scene and its clip player are built once and shared by both passes and by the skipped case
  // below, while each of those gets a new StepRoom.
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::GameObject& location = scene.CreateObject("Parlor");
  PlacedRoom placed;
  placed.room = &location.AddComponent<events::EventRoomLocationView>();
  engine::GameObject& crumbsObject = location.CreateChild("Crumbs");
  // The step finds this view by the id given here, which must equal the Index in the step's data.
  crumbsObject.AddComponent<meta::BuildingGarbageView>().SetID("Crumbs");
  auto& clips = crumbsObject.AddComponent<engine::ClipPlayer>();
  engine::AnimationClip sweep;
  sweep.name = "Sweep";
  sweep.length = 1.0f;
  clips.AddClip(sweep);

  for (const bool goOn : {true, false}) {
    SCOPED_TRACE(goOn);
    StepRoom room;
    room.trigger.OnStorageSwitch.Raise(true);
    events::EventRoomPlayGarbageAnimation play{&placed, room.temporary};
    meta::PlayGarbageAnimStepData data;
    data.Index = "Crumbs";
    data.Animation = "Sweep";
    data.Continue = goOn;
    auto handle = room.fibers.StartFiber(play.Execute(data, room.info));
    EXPECT_TRUE(room.temporary.GetGarbageVisible("Crumbs", true)) << "shown in the overlay first";
    // True before any frame has run: starting the fiber already carries the step through showing
    // the clutter and starting the clip, up to its first wait.
    EXPECT_TRUE(clips.IsPlaying("Sweep"));
    room.fibers.Frame(3);
    // With Continue set the step is over although the clip still plays; without it the step waits
    // for the clip.
    EXPECT_EQ(handle.IsRunning(), !goOn);
    // Nothing steps the scene, so the one-second clip does not end by itself. Stopping it releases
    // the waiting step and leaves the shared player idle for the next pass.
    clips.Stop();
    room.fibers.Frame(1);
    EXPECT_FALSE(handle.IsRunning());
  }

  // Skipped, or without a view of that id: only shown.
  StepRoom room;
  room.trigger.OnStorageSwitch.Raise(true);
  events::EventRoomPlayGarbageAnimation play{&placed, room.temporary};
  meta::PlayGarbageAnimStepData data;
  data.Index = "Crumbs";
  data.Animation = "Sweep";
  // A skipped step must leave the room as a played one would, so the clutter is shown, but no clip
  // may start.
  play.ExecuteSkipped(data, room.info);
  EXPECT_TRUE(room.temporary.GetGarbageVisible("Crumbs", true));
  EXPECT_FALSE(clips.IsPlaying());
}

}  // namespace room_cutscene_state_test
