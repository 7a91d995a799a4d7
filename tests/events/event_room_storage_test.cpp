// The room event's one saved record: its text, the views over it, when it announces a
// save, the rooms and their items, and a saved record that names a room twice or none.
#include "events/room/model/event_room_storage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/log_capture.h"

namespace event_room_storage_test {

using events::EEventRoomTutorialType;
using events::ERoomState;
using events::EventRoomStorage;
using events::EventRoomStorageData;
using meta::EBuildingId;

// The saved-record test further down writes a building as the bare number 142 and reads it back
// through this constant, so the two must keep naming the same building.
constexpr auto kSofa = EBuildingId::ROOM_SOFA;
constexpr auto kTable = EBuildingId::ROOM_FOODTABLE;

// A store that counts its save announcements and keeps the item events in order.
struct Store {
  // The handlers capture this, so a Store has to stay where it was built: a copied or moved one
  // would leave them writing into the old object.
  Store() {
    // A save is counted and also written into the order list, so a test can check how many there
    // were and where they fell among the item events.
    saves = store.OnDataChanged.Subscribe([this] {
      ++changes;
      order.push_back("save");
    });
    // A change to variant 2 at progress 0 is kept as the text "variant 2/0", which lets one string
    // comparison check both numbers.
    variant = store.OnBuildingVariantChange.Subscribe([this](const meta::ChangedBuildingModel& m) {
      order.push_back("variant " + std::to_string(m.Variant) + "/" + std::to_string(m.Progress));
    });
    garbage = store.OnGarbageChange.Subscribe([this](const std::string& id) { order.push_back("garbage " + id); });
    visible = store.OnBuildingVisibilityChange.Subscribe(
        [this](EBuildingId, bool on) { order.push_back(on ? "shown" : "hidden"); });
  }
  // Counted from here on.
  void Reset() {
    // Drops what the preparation caused while the subscriptions stay live, so a later check sees
    // the acts under test and nothing of the set-up.
    changes = 0;
    order.clear();
  }
  EventRoomStorage store;
  int changes = 0;
  std::vector<std::string> order;
  // Members are destroyed in reverse order, so with these declared last they go before the counter
  // and the list that their handlers write to, and before the store itself.
  engine::Subscription saves, variant, garbage, visible;
};

TEST(EventRoomStorage, AFreshStoreWritesNullListsAndEmptyQuestLists) {
  EventRoomStorage store;
  EXPECT_TRUE(store.Rooms().empty());
  EXPECT_FALSE(store.CheckCompleteTutorial(EEventRoomTutorialType::TapIcon));
  EXPECT_TRUE(store.CurrentEventRoomId().empty());
  EXPECT_EQ(store.Key(), "EventRoomStorageData");
  // The whole text is compared, which fixes the order of the fields as well as their values. It
  // also holds the difference between a list that was never made, written as null, and the two
  // quest lists, written as [].
  EXPECT_EQ(store.WriteRecord(),
            R"({"EventRoomId":null,"CurrentEventRoomId":null,"IsStarted":false,"IsShowedStartMetaCutScene":false,)"
            R"("IsShowedStartEventRoomCutScene":false,"IsShowedPreFinishCutScene":false,"EventStartTime":0,)"
            R"("EventFinishTime":0,"LastTimeMetaWindowShowed":0,"FullCountMarks":0,"StartCount":0,)"
            R"("PassedTutorials":null,"Rooms":null,"Progress":0,"LastAnimatedProgress":0,)"
            R"("LastShownStartCutscene":null,"OpenQuests":[],"QuestsPassed":[]})");
}

TEST(EventRoomStorage, ARecordReadsBackAsWritten) {
  EventRoomStorage store;
  store.TryAddRoom("garden");
  store.SetEventRoomId("garden");
  store.SetIsStarted(true);
  store.SetEventFinishTime(engine::DateTime(2027, 1, 5, 20, 0));
  store.AddCompleteTutorial(EEventRoomTutorialType::TapIcon);
  store.OpenQuests().push_back({3, 1});
  store.AddPassedQuest(2);
  // No current room has been set, so this item goes to the running room. That is why the room is
  // added and named as the running one before any item is touched.
  store.SetBuildingVariant(kSofa, 2, false, false);
  store.SetGarbageVisible("crate", false);
  store.ChangeStateRoom("garden", ERoomState::Active);

  EventRoomStorage loaded;
  auto parsed = loaded.ParseRecord(store.WriteRecord());
  // The parse result can be empty, and the next statement dereferences it, so the test has to stop
  // here on failure.
  ASSERT_TRUE(parsed);
  loaded.SetData(*parsed);
  // The equality covers the record alone. The two lookups after it check that rooms and items can
  // also be found in data that came in through SetData, without any TryAddRoom on this store.
  EXPECT_EQ(loaded.Data(), store.Data());
  EXPECT_EQ(loaded.FindRoom("garden")->RoomState, ERoomState::Active);
  EXPECT_EQ(loaded.GetBuildingVariant(kSofa), 2);
  // A text where a flag is expected fails the whole parse and gives an empty result; the field
  // does not quietly fall back to false.
  EXPECT_FALSE(loaded.ParseRecord(R"({"IsStarted": "yes"})"));
}

// An ended event clears both room ids to "", a record never started keeps them null, and
// each reads back as it was saved.
TEST(EventRoomStorage, AnEndedEventSavesEmptyRoomIdsAndANeverStartedRecordKeepsThemNull) {
  // Both fragments serve twice, as text to look for in a written record and as the start of a
  // record to parse. The trailing comma lets IsStarted follow directly.
  const std::string never = R"("EventRoomId":null,"CurrentEventRoomId":null,)";
  const std::string ended = R"("EventRoomId":"","CurrentEventRoomId":"",)";
  EventRoomStorage store;
  EXPECT_NE(store.WriteRecord().find(never), std::string::npos);
  store.SetEventRoomId("garden");
  store.SetCurrentEventRoomId("garden");
  // The ids are filled and then emptied, as a run that began and ended would do, and from then on
  // they are written as "" and no longer as null.
  store.SetEventRoomId("");
  store.SetCurrentEventRoomId("");
  EXPECT_NE(store.WriteRecord().find(ended), std::string::npos) << store.WriteRecord();
  for (const std::string& ids : {never, ended}) {
    EventRoomStorage saved;
    auto parsed = saved.ParseRecord("{" + ids + R"("IsStarted":false})");
    ASSERT_TRUE(parsed) << ids;
    saved.SetData(*parsed);
    // Both getters below answer "" for null and for empty alike, so the written text is the one
    // place where this test can tell the two forms apart.
    EXPECT_NE(saved.WriteRecord().find(ids), std::string::npos) << saved.WriteRecord();
    EXPECT_EQ(saved.EventRoomId(), "");
    EXPECT_EQ(saved.CurrentEventRoomId(), "");
  }
}

TEST(EventRoomStorage, CurrentRoomFallsBackToTheRunningRoom) {
  EventRoomStorage store;
  store.SetEventRoomId("garden");
  // An empty current id counts as no choice, so the getter answers with the running room's id.
  store.SetCurrentEventRoomId("");
  EXPECT_EQ(store.CurrentEventRoomId(), "garden");
  store.SetCurrentEventRoomId("rooftop");
  EXPECT_EQ(store.CurrentEventRoomId(), "rooftop");
  // The fallback works one way: choosing a room to look at leaves the running event's id as it
  // was.
  EXPECT_EQ(store.EventRoomId(), "garden");
}

// Which operations announce a save, and how often.
TEST(EventRoomStorage, ChangesAnnounceASaveExactlyWhenTheRecordChanged) {
  // The before step runs ahead of the reset, so its saves are not counted; the saves number is
  // what the act step alone must announce.
  struct Case {
    const char* name;
    std::function<void(EventRoomStorage&)> before;
    std::function<void(EventRoomStorage&)> act;
    int saves;
  };
  const auto none = [](EventRoomStorage&) {};
  const std::vector<Case> cases = {
      {"equal setter", none, [](EventRoomStorage& s) { s.SetProgress(0); }, 0},
      {"changed setter", none, [](EventRoomStorage& s) { s.SetProgress(2); }, 1},
      {"same finish ticks", none, [](EventRoomStorage& s) { s.SetEventFinishTime(engine::DateTime::MinValue); }, 0},
      {"room added twice", none,
       [](EventRoomStorage& s) {
         // The second add is refused with false and announces nothing, so two calls give one save.
         EXPECT_TRUE(s.TryAddRoom("garden"));
         EXPECT_FALSE(s.TryAddRoom("garden"));
       },
       1},
      {"unknown room removed", none, [](EventRoomStorage& s) { s.RemoveRoom("garden"); }, 0},
      {"unknown room state", none, [](EventRoomStorage& s) { s.ChangeStateRoom("garden", ERoomState::Ended); }, 0},
      {"same room state", [](EventRoomStorage& s) { s.TryAddRoom("garden"); },
       [](EventRoomStorage& s) { s.ChangeStateRoom("garden", ERoomState::None); }, 0},
      {"quests cleared while empty", none, [](EventRoomStorage& s) { s.ClearQuests(); }, 0},
      {"quests cleared with passed ones", [](EventRoomStorage& s) { s.AddPassedQuest(1); },
       [](EventRoomStorage& s) { s.ClearQuests(); }, 1},
      {"passed quest twice", none,
       [](EventRoomStorage& s) {
         s.AddPassedQuest(3);
         // Passed quests are kept as a plain list with repeats: adding 3 twice gives {3, 3} and
         // two saves. Done tutorials differ, where a repeated add changes nothing and costs no
         // save.
         s.AddPassedQuest(3);
         EXPECT_EQ(s.GetQuestsPassed(), (std::vector<std::int32_t>{3, 3}));
       },
       2},
      {"empty cutscene over empty", none, [](EventRoomStorage& s) { s.SetLastShownStartCutscene(""); }, 1},
      {"same cutscene", [](EventRoomStorage& s) { s.SetLastShownStartCutscene("intro"); },
       [](EventRoomStorage& s) { s.SetLastShownStartCutscene("intro"); }, 0},
      {"dirty through both views", none,
       [](EventRoomStorage& s) {
         // Each cast reaches SetDirty through one of the two views. Both must lead to the same
         // announcement, and it is made on request even though no field has changed, so 1 + 1 = 2.
         static_cast<events::IEventRoomStateStorage&>(s).SetDirty();
         static_cast<events::IEventRoomQuestStorage&>(s).SetDirty();
       },
       2},
      {"tutorial twice", none,
       [](EventRoomStorage& s) {
         s.AddCompleteTutorial(EEventRoomTutorialType::TapIcon);
         s.AddCompleteTutorial(EEventRoomTutorialType::TapIcon);
       },
       1},
      {"tutorials cleared while absent", none, [](EventRoomStorage& s) { s.ClearCompleteTutorials(); }, 0},
  };
  for (const auto& c : cases) {
    // Each case gets its own store, so no case can lean on what an earlier one left behind.
    Store s;
    c.before(s.store);
    s.Reset();
    c.act(s.store);
    EXPECT_EQ(s.changes, c.saves) << c.name;
  }
}

TEST(EventRoomStorage, BothQuestViewsShareTheOpenQuests) {
  EventRoomStorage store;
  store.OpenQuests().push_back({4, 0});
  store.OpenQuests()[0].Task = 2;
  ASSERT_EQ(store.GetOpenQuests().size(), 1u);
  // The addresses are compared, not the values. Equal copies would pass a check by value, but an
  // edit made through one view would then be missing from the other.
  EXPECT_EQ(&store.GetOpenQuests()[0], &store.OpenQuests()[0]);
  EXPECT_EQ(store.GetOpenQuests()[0].Task, 2);
}

TEST(EventRoomStorage, RemovingARoomForgetsItsItemsButNotTheStartCount) {
  EventRoomStorage store;
  store.TryAddRoom("garden");
  store.TryAddRoom("rooftop");
  store.SetStartCount(2);
  store.SetEventRoomId("rooftop");
  store.SetBuildingVisible(kSofa, true);
  // The garden stands first, so removing it moves the rooftop from position 1 to 0. A lookup that
  // still held the old position would miss the room or read past the end of the list.
  store.RemoveRoom("garden");
  ASSERT_EQ(store.Rooms().size(), 1u);
  EXPECT_EQ(store.Rooms()[0].EventRoomId, "rooftop");
  EXPECT_TRUE(store.GetBuildingVisible(kSofa));  // the remaining room is still found
  EXPECT_EQ(store.GetStartedEvent(), 2);
  // The true result shows that the removed name is free again; a leftover entry in the lookup
  // would make this a refused duplicate.
  EXPECT_TRUE(store.TryAddRoom("garden"));
  EXPECT_TRUE(store.GetAllBuildings("garden").empty());
}

TEST(EventRoomStorage, ASavedRoomWithoutIdOrTwiceIsKeptSilentlyAndTheFirstAnswers) {
  fakes::LogCapture log(engine::LogLevel::Info);
  EventRoomStorage store;
  // The garden appears twice, with state 1 and then state 4, around a room whose id is empty. The
  // parse accepts all three as they stand.
  auto parsed = store.ParseRecord(R"({"IsStarted": true, "EventRoomId": "garden", "Rooms": [
      {"EventRoomId": "garden", "RoomState": 1, "RoomItems": {"Buildings": [{"Type": 142, "Variant": 2}]}},
      {"EventRoomId": "", "RoomState": 3},
      {"EventRoomId": "garden", "RoomState": 4}]})");
  ASSERT_TRUE(parsed);
  store.SetData(*parsed);
  // The states for the garden are 1 and 4 in list order, and the lookup answers with the first, so
  // the room counts as Active.
  EXPECT_EQ(store.FindRoom("garden")->RoomState, ERoomState::Active);
  EXPECT_EQ(store.GetBuildingVariant(kSofa), 2);
  EXPECT_EQ(store.Rooms().size(), 3u);  // nothing of the save is thrown away

  // A running event whose room has no record reads like any other save.
  store.SetData(*store.ParseRecord(R"({"IsStarted": true, "EventRoomId": "cellar", "Rooms": []})"));
  // A running id does not bring a room into being: the lookup gives null until a record for it
  // exists, so callers have to check.
  EXPECT_FALSE(store.FindRoom("cellar"));
  // The streamed message is evaluated only when the check fails, and then there is at least one
  // line, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();  // loading a save writes no line
}

// ---- items ----

TEST(EventRoomItems, ReadsCreateEntriesOnlyInAnExistingRoom) {
  Store s;
  s.store.TryAddRoom("garden");
  s.store.SetEventRoomId("garden");
  s.Reset();
  EXPECT_FALSE(s.store.GetBuildingVisible(kSofa));
  ASSERT_NE(s.store.GetBuildingData(kSofa), nullptr);
  EXPECT_EQ(s.store.GetBuildingData(kSofa)->Variant, 0);
  // The three reads cost one save together: the first makes the missing entry, and the later ones
  // find it.
  EXPECT_EQ(s.changes, 1);
  // The flag is the value for an entry that does not exist yet. This read stores true, so the
  // false passed next is ignored.
  EXPECT_TRUE(s.store.GetGarbageVisible("crate", true));
  EXPECT_TRUE(s.store.GetGarbageVisible("crate", false));  // the first default stays

  // A current id that is not empty wins over the running room even when it has no record, so the
  // item calls that follow find no room to work on.
  s.store.SetCurrentEventRoomId("cellar");  // no record
  s.Reset();
  EXPECT_FALSE(s.store.GetBuildingVisible(kSofa));
  s.store.SetBuildingVisible(kSofa, true);
  // The visibility event is raised although the value was not kept, so a listener cannot take it
  // as proof that the record changed.
  EXPECT_EQ(s.order, (std::vector<std::string>{"shown"}));  // announced, nothing stored
  EXPECT_EQ(s.changes, 0);
  EXPECT_TRUE(s.store.GetAllBuildings().empty());
}

TEST(EventRoomItems, ChoosingAndCancellingADesign) {
  Store s;
  s.store.TryAddRoom("garden");
  s.store.SetEventRoomId("garden");
  s.Reset();
  s.store.SetBuildingVariant(kSofa, 2, false, false);
  const auto* sofa = s.store.GetBuildingData(kSofa);
  EXPECT_EQ(sofa->Variant, 2);
  EXPECT_TRUE(sofa->ChoiceMade);
  ASSERT_NE(s.store.GetBuildingVariants(kSofa), nullptr);
  EXPECT_EQ(*s.store.GetBuildingVariants(kSofa), (std::vector<meta::BuildingStateVariantProgressData>{{2, 0}}));
  EXPECT_EQ(s.order.back(), "variant 2/0");
  // The save comes directly before the variant event, which is the last thing raised.
  EXPECT_EQ(s.order[s.order.size() - 2], "save");

  s.store.CancelBuildingVariant(kSofa, 5);
  // Variant 5 was not held, so its progress reads as 0, and cancelling to it must not add an
  // entry; the count stays at the one chosen variant.
  EXPECT_EQ(s.store.GetBuildingData(kSofa)->VariantProgress, 0);
  EXPECT_EQ(s.store.GetBuildingVariantCount(kSofa), 1);  // no entry added for 5
}

TEST(EventRoomItems, SettingManyVisibilitiesSavesOnceAndAnnouncesOnlyChanges) {
  Store s;
  s.store.TryAddRoom("garden");
  s.store.SetEventRoomId("garden");
  // These reads create both entries as visible, so that setting them to true below really is no
  // change.
  s.store.GetGarbageVisible("crate", true);
  s.store.GetGarbageVisible("leaves", true);
  s.Reset();
  s.store.SetGarbagesVisible({{"crate", true}, {"leaves", true}});
  EXPECT_EQ(s.order, (std::vector<std::string>{"save"}));
  s.Reset();
  s.store.SetGarbagesVisible({{"crate", false}});
  // With garbage the item event comes first and the save last, the reverse of the order for a
  // chosen variant. The whole call still makes one save, however many items it is given.
  EXPECT_EQ(s.order, (std::vector<std::string>{"garbage crate", "save"}));
}

TEST(EventRoomItems, MergingACopyKeepsWhatTheCopyDoesNotOwn) {
  EventRoomStorage store;
  store.TryAddRoom("garden");
  store.SetEventRoomId("garden");
  meta::BuildingStateData sofa;
  sofa.Type = kSofa;
  sofa.QuestNumber = 4;
  store.SetBuildingDefault("garden", sofa);
  // Variant 1 is held at progress 3 before the merge, so the copy's {1, 0} below has something it
  // could wrongly overwrite.
  store.UnlockBuildingVariant(kSofa, 1, 3);

  meta::BuildingStateData changed = sofa;
  changed.Variant = 1;
  changed.IsVisible = true;
  // The quest number differs on purpose: the merge takes the variant and the visibility from the
  // copy, but the room's own 4 must survive this 9.
  changed.QuestNumber = 9;
  meta::BuildingStateData table;
  table.Type = kTable;
  // The sofa is already in the room and is merged field by field; the table is not, and the merge
  // adds it.
  store.UpdateBuildings({changed, table});
  store.UpdateVariants({meta::BuildingStateVariantData{kSofa, {{1, 0}, {2, 0}}}});

  const auto* merged = store.GetBuildingData(kSofa);
  EXPECT_EQ(merged->Variant, 1);
  EXPECT_TRUE(merged->IsVisible);
  EXPECT_EQ(merged->QuestNumber, 4);
  EXPECT_NE(store.GetBuildingData(kTable), nullptr);
  EXPECT_EQ(store.GetBuildingVariantProgress(kSofa, 1), 3);  // a held stage stays
  EXPECT_EQ(store.GetBuildingVariantCount(kSofa), 3);        // 0 (default), 1, 2
}

TEST(EventRoomItems, AnOlderShownRoomTakesDesignsWhileUnlocksGoToTheRunningRoom) {
  EventRoomStorage store;
  store.TryAddRoom("garden");
  store.TryAddRoom("rooftop");
  store.SetEventRoomId("rooftop");
  store.SetCurrentEventRoomId("garden");
  // Adding a design follows the shown room, here the garden, while the unlock on the next line
  // goes to the running room, the rooftop, although another room is on show.
  store.AddBuildingVariant(kSofa, 1, 5);
  store.UnlockBuildingVariant(kTable, 2, 7);
  EXPECT_EQ(store.GetBuildingVariantProgress("garden", kSofa, 1), 5);
  // A variant the room does not hold reads as progress 0.
  EXPECT_EQ(store.GetBuildingVariantProgress("rooftop", kSofa, 1), 0);
  EXPECT_EQ(store.GetBuildingVariantProgress("rooftop", kTable, 2), 7);
  // The garden gained a variant but no building entry, whereas the unlock left one building in the
  // rooftop, so variants and buildings are kept apart.
  EXPECT_TRUE(store.GetAllBuildings("garden").empty());
  EXPECT_EQ(store.GetAllBuildings("rooftop").size(), 1u);
}

TEST(EventRoomItems, AFullResetClearsTheEventTheRoomsAndTheStartCount) {
  EventRoomStorage store;
  store.TryAddRoom("garden");
  store.SetEventRoomId("garden");
  store.SetIsStarted(true);
  store.SetStartCount(3);
  store.FullResetBuildings();
  // The comparison with default data covers each compared field at once, the start count included,
  // which removing a single room leaves alone.
  EXPECT_EQ(store.Data(), EventRoomStorageData{});
  EXPECT_EQ(store.FindRoom("garden"), nullptr);
  // The lookup has to be emptied along with the record; a name left in it would turn this add away
  // as a duplicate.
  EXPECT_TRUE(store.TryAddRoom("garden"));
}

}  // namespace event_room_storage_test
