/*
 * Exercises the store that holds the state of building slots, their variants and the clutter,
 * through its public calls. The fixture turns the events it subscribes to into short texts and
 * each save into the serialized record, appended in the order they arrive, so a test can compare
 * whole sequences. Tests set up a state, clear both lists where the setup would show in them, act,
 * and then check the record, the events and the number of saves. Reads are tested as closely as
 * writes, because some of them create the entry they ask for.
 */
#include "meta/buildings/buildings_state_storage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using meta::BuildingsStateStorage;
using meta::BuildingsStateStorageData;
using meta::BuildingStateVariantProgressData;
using meta::ChangedBuildingModel;
using meta::EBuildingId;

// Event texts show a slot by its number: this one appears as 72, and EBuildingId::Entry as 14.
constexpr EBuildingId kStateSlot = EBuildingId::SmallHallJukeBox;

// The saved store with every event and every save written down, in order.
class BuildingsStateStorageTest : public ::testing::Test {
 protected:
  BuildingsStateStorageTest() {
    // Makes one handler per event name for the four events that carry a ChangedBuildingModel. A
    // manual switch of slot 72 to variant 2 at stage 0 is noted as "change 72 v2 p0 manual";
    // without the flag the last word is left out.
    const auto note = [this](const char* name) {
      return [this, name](const ChangedBuildingModel& m) {
        events.push_back(std::string(name) + " " + std::to_string(static_cast<int>(m.BuildingType)) + " v" +
                         std::to_string(m.Variant) + " p" + std::to_string(m.Progress) + (m.IsManual ? " manual" : ""));
      };
    };
    subs.push_back(store.OnBuildingVariantChange.Subscribe(note("change")));
    subs.push_back(store.OnBuildingDefaultVariant.Subscribe(note("default")));
    subs.push_back(store.OnBuildingVariantConfirm.Subscribe(note("confirm")));
    subs.push_back(store.OnBuildingVariantCancel.Subscribe(note("cancel")));
    subs.push_back(
        store.OnGarbageChange.Subscribe([this](const std::string& id) { events.push_back("garbage " + id); }));
    subs.push_back(store.OnBuildingVisibilityChange.Subscribe([this](EBuildingId id, bool visible) {
      events.push_back("visible " + std::to_string(static_cast<int>(id)) + (visible ? " on" : " off"));
    }));
    subs.push_back(store.OnBuildingRemoved.Subscribe(
        [this](EBuildingId id) { events.push_back("removed " + std::to_string(static_cast<int>(id))); }));
    // What a listener of a save would find: the record is always complete when saved.
    subs.push_back(store.OnDataChanged.Subscribe([this] { saved.push_back(meta::WriteRecord(store.Data())); }));
  }

  BuildingsStateStorage store;
  // Declared after the store, so the subscriptions are destroyed before the store they belong to.
  std::vector<engine::Subscription> subs;
  std::vector<std::string> events;
  std::vector<std::string> saved;
};

// The reads that may write and those that never do.
TEST_F(BuildingsStateStorageTest, FirstTouchWritesOnlyThroughTheReadsThatCreate) {
  struct Case {
    const char* what;
    std::function<void(BuildingsStateStorage&)> read;
    bool creates;
  };
  const std::vector<Case> cases{
      {"GetBuildingVariant", [](auto& s) { EXPECT_EQ(s.GetBuildingVariant(kStateSlot), 0); }, true},
      {"GetBuildingVisible", [](auto& s) { EXPECT_FALSE(s.GetBuildingVisible(kStateSlot)); }, true},
      {"GetBuildingsVisible", [](auto& s) { EXPECT_FALSE(s.GetBuildingsVisible({kStateSlot}).at(kStateSlot)); }, true},
      {"GetBuildingData", [](auto& s) { EXPECT_EQ(s.GetBuildingData(kStateSlot), nullptr); }, false},
      {"IsBuildingVisibleInMeta", [](auto& s) { EXPECT_FALSE(s.IsBuildingVisibleInMeta(kStateSlot)); }, false},
      {"GetBuildingVariantProgress", [](auto& s) { EXPECT_EQ(s.GetBuildingVariantProgress(kStateSlot, 1), 0); }, false},
      {"GetBuildingVariantCount", [](auto& s) { EXPECT_EQ(s.GetBuildingVariantCount(kStateSlot), 0); }, false},
      {"GetBuildingVariants", [](auto& s) { EXPECT_EQ(s.GetBuildingVariants(kStateSlot), nullptr); }, false},
  };
  for (const auto& c : cases) {
    // A new store for each case, since a slot created by one read would hide what the next read
    // does.
    BuildingsStateStorage fresh;
    int saves = 0;
    auto sub = fresh.OnDataChanged.Subscribe([&] { ++saves; });
    c.read(fresh);
    // GetBuildingData is itself one of the reads that create nothing, so this check cannot produce
    // the entry it looks for.
    const auto* entry = fresh.GetBuildingData(kStateSlot);
    EXPECT_EQ(entry != nullptr, c.creates) << c.what;
    // Compares whether a save happened, not how many saves one creation takes.
    EXPECT_EQ(saves > 0, c.creates) << c.what;
    if (entry) {
      EXPECT_EQ(*entry, (meta::BuildingStateData{kStateSlot, 0, 0, false, false, false, 0, 0})) << c.what;
    }
  }
}

// The first read creates Boxes_1 with the default it was given, false, and saves. The second
// offers true but gets the stored false and saves nothing. Neither raises an event, so a listener
// does not hear of an entry made by a read.
TEST_F(BuildingsStateStorageTest, ClutterDefaultCountsOnlyWhenTheEntryIsCreated) {
  EXPECT_FALSE(store.GetGarbageVisible("Boxes_1", false));
  EXPECT_EQ(saved.size(), 1u);
  EXPECT_FALSE(store.GetGarbageVisible("Boxes_1", true));
  EXPECT_EQ(saved.size(), 1u);
  EXPECT_TRUE(events.empty());

  // A write on an unknown id stores it and raises the event, again for an equal value.
  store.SetGarbageVisible("Dust_1", false);
  // A single write raises even when the value stays the same; the batch setters skip an entry that
  // already holds it.
  store.SetGarbageVisible("Dust_1", false);
  EXPECT_EQ(events, (std::vector<std::string>{"garbage Dust_1", "garbage Dust_1"}));
  EXPECT_FALSE(store.GetGarbageData("Dust_1")->IsVisible);
  EXPECT_EQ(store.GetGarbageData("dust_1"), nullptr);  // ids are exact
}

TEST_F(BuildingsStateStorageTest, BatchVisibilityRaisesOnlyRealChangesAndSavesOnce) {
  store.SetGarbageVisible("Boxes_1", true);
  store.SetBuildingVisible(kStateSlot, true);
  events.clear();
  saved.clear();

  // Boxes_1 already holds true and is skipped. Boxes_2 is unknown, so it raises although the value
  // written is false.
  store.SetGarbagesVisible({{"Boxes_1", true}, {"Boxes_2", false}});
  store.SetBuildingsVisible({{kStateSlot, true}, {EBuildingId::Entry, true}});
  EXPECT_EQ(events, (std::vector<std::string>{"garbage Boxes_2", "visible 14 on"}));
  // Each creation saves, and each batch once more.
  EXPECT_EQ(saved.size(), 4u);

  saved.clear();
  store.SetGarbagesVisible({});
  store.SetBuildingsVisible({});
  EXPECT_TRUE(saved.empty());
  // The two events are those of the filled batches above; the empty ones added none.
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(BuildingsStateStorageTest, VariantOperationsSetStagesChoicesAndRaiseLast) {
  // Every variant event sees the state it announces already saved.
  subs.push_back(store.OnBuildingVariantChange.Subscribe([this](const ChangedBuildingModel& m) {
    // Checked inside the handler, because once the call has returned nobody can tell whether the
    // save came before the event or after it.
    EXPECT_EQ(store.GetBuildingData(m.BuildingType)->Variant, m.Variant);
    EXPECT_EQ(saved.back(), meta::WriteRecord(store.Data()));
  }));

  // The last argument marks the change as manual: it sets ChoiceMade and shows up as the flag in
  // the event.
  store.SetBuildingVariant(kStateSlot, 2, false, true);
  EXPECT_EQ(store.GetBuildingVariantCount(kStateSlot), 2);  // (0, 0) first, then (2, 0)
  EXPECT_EQ(store.GetBuildingVariantProgress(kStateSlot, 2), 0);
  EXPECT_TRUE(store.GetBuildingData(kStateSlot)->ChoiceMade);

  // Gives variant 0 a stage above 0, so that the reset to 0 by SetBuildingDefault can be seen.
  store.SetBuildingVariantProgress(kStateSlot, 0, 2);
  store.SetBuildingDefault(kStateSlot);
  EXPECT_EQ(store.GetBuildingVariantProgress(kStateSlot, 0), 0);
  EXPECT_FALSE(store.GetBuildingData(kStateSlot)->ChoiceMade);

  store.SetBuildingVariantProgress(kStateSlot, 2, 1);
  const std::size_t savesBefore = saved.size();
  store.ConfirmBuildingVariant(kStateSlot, 2);
  EXPECT_EQ(saved.size(), savesBefore);  // confirming changes nothing
  // Cancelling goes to the variant passed in and picks up the stage stored for it: variant 2 was
  // set to stage 1 above, so the slot ends at variant 2, stage 1.
  store.CancelBuildingVariant(kStateSlot, 2);
  EXPECT_EQ(store.GetBuildingData(kStateSlot)->Variant, 2);
  EXPECT_EQ(store.GetBuildingData(kStateSlot)->VariantProgress, 1);
  EXPECT_TRUE(store.GetBuildingData(kStateSlot)->ChoiceMade);

  store.SetBuildingVariant(kStateSlot, 1, true, false);
  EXPECT_FALSE(store.GetBuildingData(kStateSlot)->ChoiceMade);  // forced by a story step

  // The three stage writes in between leave no text here. Stages in the events are those stored
  // for the named variant, hence p1 for variant 2 and p0 for variant 1, which was never advanced.
  EXPECT_EQ(events, (std::vector<std::string>{"change 72 v2 p0 manual", "default 72 v0 p0", "confirm 72 v2 p1",
                                              "cancel 72 v2 p1", "change 72 v1 p0"}));
}

TEST_F(BuildingsStateStorageTest, UnlockAndAddStartRecordsDifferently) {
  store.AddBuildingVariant(EBuildingId::Entry, 2, 0);
  // Adding stores just the one variant, without a (0, 0) entry in front, and does not create the
  // slot's own record.
  EXPECT_EQ(store.GetBuildingVariantCount(EBuildingId::Entry), 1);
  EXPECT_EQ(store.GetBuildingData(EBuildingId::Entry), nullptr);

  // An untouched slot is created showing the unlocked variant, still hidden.
  store.UnlockBuildingVariant(kStateSlot, 3, 1);
  EXPECT_EQ(*store.GetBuildingData(kStateSlot), (meta::BuildingStateData{kStateSlot, 3, 1, false, false, false, 0, 0}));
  // An existing slot keeps what it shows.
  store.SetBuildingVariant(kStateSlot, 1, false, false);
  store.UnlockBuildingVariant(kStateSlot, 4, 2);
  EXPECT_EQ(store.GetBuildingData(kStateSlot)->Variant, 1);
  EXPECT_FALSE(store.GetBuildingData(kStateSlot)->ChoiceMade);
  EXPECT_EQ(store.GetBuildingVariantProgress(kStateSlot, 4), 2);
  // The one event comes from SetBuildingVariant above.
  EXPECT_TRUE(events.size() == 1u);  // unlocking raises nothing
}

TEST_F(BuildingsStateStorageTest, MergesKeepSavedStagesAndTakeNewEntriesWhole) {
  store.SetBuildingVariantProgress(kStateSlot, 1, 0);
  store.SetBuildingVisible(kStateSlot, false);
  store.SetGarbageVisible("Boxes_1", true);
  events.clear();
  saved.clear();

  // Differs from the saved slot in stage, choice flags and quest numbers, so the comparison below
  // shows which of them a merge takes over.
  meta::BuildingStateData changed{kStateSlot, 1, 2, true, true, true, 7, 1};
  meta::BuildingStateData fresh{EBuildingId::Entry, 2, 1, true, true, true, 0, 0};
  store.UpdateBuildings({changed, fresh});
  store.UpdateGarbage({{"Boxes_1", false, 0, 0}, {"Dust_1", false, 0, 0}});
  store.UpdateVariants({{kStateSlot, {{1, 2}, {4, 1}}}});

  // The visibility is taken over; stage 2, both choice flags and quest numbers 7 and 1 are not.
  EXPECT_EQ(*store.GetBuildingData(kStateSlot), (meta::BuildingStateData{kStateSlot, 1, 0, true, false, false, 0, 0}));
  EXPECT_EQ(*store.GetBuildingData(EBuildingId::Entry), fresh);
  EXPECT_FALSE(store.GetGarbageData("Boxes_1")->IsVisible);
  ASSERT_NE(store.GetGarbageData("Dust_1"), nullptr);
  // Variant 1 is known and keeps stage 0 against the incoming 2. Variant 4 is new and comes in
  // with its stage 1.
  EXPECT_EQ(*store.GetBuildingVariants(kStateSlot),
            (std::vector<BuildingStateVariantProgressData>{{0, 0}, {1, 0}, {4, 1}}));
  EXPECT_TRUE(events.empty());
  // One save for each of the three merges; the new entries Entry and Dust_1 add none, unlike
  // creations in the batch setters.
  EXPECT_EQ(saved.size(), 3u);
}

TEST_F(BuildingsStateStorageTest, RemoveAndFullResetRaiseOnlyWhatTheyDid) {
  store.RemoveBuilding(kStateSlot);
  // Removing a slot that has no record does not save.
  EXPECT_TRUE(saved.empty());
  store.SetBuildingVariant(kStateSlot, 1, false, false);
  store.RemoveBuilding(kStateSlot);
  EXPECT_EQ(store.GetBuildingData(kStateSlot), nullptr);
  EXPECT_EQ(store.GetBuildingVariantCount(kStateSlot), 2);  // the variant record stays
  EXPECT_EQ(events.back(), "removed 72");

  BuildingsStateStorageData record;
  // Puts an entry in EventGarbage, so that equality with an empty record below proves the reset
  // clears this list too.
  record.EventGarbage.push_back({"Balloons", true, 0, 0});
  store.SetData(record);
  events.clear();
  saved.clear();
  store.FullResetBuildings();
  EXPECT_EQ(store.Data(), BuildingsStateStorageData{});
  EXPECT_EQ(saved.size(), 1u);
  EXPECT_TRUE(events.empty());
}

// A record saved by a later version names slots this one lacks: it is read, stored
// without a check (no log line) and written back unchanged.
TEST_F(BuildingsStateStorageTest, UnknownSlotsOfASavedRecordAreKeptWithoutALogLine) {
  // Numbers 912 and 913 lie past the last known id, 147; 913 occurs only among the variants. The
  // text has the writer's exact field order and no spaces, since it is compared as a string at the
  // end.
  const std::string text =
      R"({"Buildings":[{"Type":40,"Variant":1,"VariantProgress":0,"IsVisible":true,"ChoiceMade":true,)"
      R"("NonDefaultChoiceMade":false,"QuestNumber":0,"QuestTask":0},{"Type":912,"Variant":2,"VariantProgress":1,)"
      R"("IsVisible":true,"ChoiceMade":false,"NonDefaultChoiceMade":false,"QuestNumber":0,"QuestTask":0}],)"
      R"("Garbage":[],"EventGarbage":[],"BuildingVariants":[{"Type":913,"VariantProgress":[{"VariantIndex":0,"Progress":1}]}]})";
  std::vector<std::string> warnings;
  // Listens before parsing, so a warning from either ParseRecord or SetData would be caught.
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) warnings.push_back(line);
  });
  const auto parsed = store.ParseRecord(text);
  ASSERT_TRUE(parsed);
  store.SetData(*parsed);

  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(store.GetBuildingData(static_cast<EBuildingId>(912))->Variant, 2);
  EXPECT_EQ(store.WriteRecord(), text);
}

TEST(BuildingIds, NamesAndNumbersMatchBothWays) {
  for (int i = 0; i < 148; ++i) {
    const auto id = static_cast<EBuildingId>(i);
    // Stops the test on a missing name, which the next line would otherwise pass on as a null
    // pointer.
    ASSERT_NE(meta::EBuildingIdName(id), nullptr) << i;
    EXPECT_EQ(meta::EBuildingIdFromName(meta::EBuildingIdName(id)), id);
  }
  EXPECT_STREQ(meta::EBuildingIdName(EBuildingId::SmallH5AllBarCounterAndCupboard), "SmallH5AllBarCounterAndCupboard");
  EXPECT_EQ(static_cast<int>(EBuildingId::ROOM_CLOCK), 147);
  // The first number past the end has no name, and an unknown name gives no id instead of some
  // default slot.
  EXPECT_EQ(meta::EBuildingIdName(static_cast<EBuildingId>(148)), nullptr);
  EXPECT_EQ(meta::EBuildingIdFromName("Jukebox"), std::nullopt);
}

}  // namespace
