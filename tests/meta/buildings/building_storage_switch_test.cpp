/*
 * Checks the three building stores together: the saved one, the overlay that holds a cutscene's
 * changes, and the proxy that points at one of them and relays its events. The first part drives a
 * bare proxy, the second an overlay over a saved store, and the third the home scope over a loaded
 * save layer. There a switch event with true moves the proxy to the overlay, and one with false
 * merges the overlay back in one write. Results are compared as text lines, signed ids and write
 * counts, so an event relayed twice fails as surely as a lost one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/container.h"
#include "fakes/counting_save_layer.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/presentation/buildings_installer.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/temporary_building_state_storage.h"

namespace {

using meta::BuildingStateData;
using meta::BuildingStateVariantProgressData;
using meta::EBuildingId;

constexpr EBuildingId kSwitchSlot = EBuildingId::VerandaTablesAndChairs;
constexpr EBuildingId kSwitchOther = EBuildingId::Entry;

// Adds nothing to the interface: the tests raise its OnStorageSwitch themselves, in the role of a
// cutscene that starts (true) or ends (false).
class CutsceneTrigger : public meta::IBuildingStorageSwitchTrigger {};

// Every event of `events`, heard as one line each, payload included.
std::vector<engine::Subscription> HearAllBuildingEvents(meta::IBuildingStateEvents& events,
                                                        std::vector<std::string>& heard) {
  // Makes one handler per event name. The name is captured by value because the returned lambda
  // outlives this call, while heard is captured by reference and must outlive the subscriptions.
  const auto model = [&heard](const char* name) {
    return [&heard, name](const meta::ChangedBuildingModel& m) {
      heard.push_back(std::string(name) + " " + std::to_string(static_cast<int>(m.BuildingType)) + " v" +
                      std::to_string(m.Variant) + " p" + std::to_string(m.Progress) + (m.IsManual ? " manual" : ""));
    };
  };
  std::vector<engine::Subscription> subs;
  subs.push_back(events.OnBuildingVariantChange.Subscribe(model("change")));
  subs.push_back(events.OnBuildingDefaultVariant.Subscribe(model("default")));
  subs.push_back(events.OnBuildingVariantConfirm.Subscribe(model("confirm")));
  subs.push_back(events.OnBuildingVariantCancel.Subscribe(model("cancel")));
  subs.push_back(
      events.OnGarbageChange.Subscribe([&heard](const std::string& id) { heard.push_back("garbage " + id); }));
  subs.push_back(events.OnBuildingVisibilityChange.Subscribe([&heard](EBuildingId id, bool visible) {
    heard.push_back("visible " + std::to_string(static_cast<int>(id)) + (visible ? " on" : " off"));
  }));
  subs.push_back(events.OnBuildingRemoved.Subscribe(
      [&heard](EBuildingId id) { heard.push_back("removed " + std::to_string(static_cast<int>(id))); }));
  // The caller keeps these handles for as long as it wants to listen.
  return subs;
}

// Gives the events differing payloads, so a relay that swaps events or drops a field shows up in
// the text. The order here is the order of the expected lines in the test below.
void RaiseAllBuildingEvents(meta::IBuildingStateEvents& events) {
  events.OnBuildingVariantChange.Raise({kSwitchSlot, 1, 2, true});
  events.OnBuildingDefaultVariant.Raise({kSwitchSlot, 0, 0, false});
  events.OnBuildingVariantConfirm.Raise({kSwitchSlot, 2, 1, false});
  events.OnBuildingVariantCancel.Raise({kSwitchOther, 3, 0, false});
  events.OnGarbageChange.Raise("Boxes_1");
  events.OnBuildingVisibilityChange.Raise(kSwitchOther, false);
  events.OnBuildingRemoved.Raise(kSwitchSlot);
}

// The proxy on its own: it relays the seven events of the store it points at, and only
// of that one.
TEST(ProxyBuildingStateStorage, RelaysEveryEventOfTheCurrentStoreOnly) {
  meta::BuildingsStateStorage saved;
  meta::TemporaryBuildingStateStorage overlay{saved};
  // Starts on the saved store. Both stores are declared before the proxy, so they outlive it.
  meta::ProxyBuildingStateStorage proxy{saved};
  std::vector<std::string> heard;
  const auto subs = HearAllBuildingEvents(proxy, heard);
  const std::string slot = std::to_string(static_cast<int>(kSwitchSlot));
  const std::string other = std::to_string(static_cast<int>(kSwitchOther));
  // One line per raise above: {kSwitchSlot, 1, 2, true} reads as "change", the slot's number, "v1
  // p2 manual", and a false last field leaves out "manual".
  const std::vector<std::string> all = {"change " + slot + " v1 p2 manual",
                                        "default " + slot + " v0 p0",
                                        "confirm " + slot + " v2 p1",
                                        "cancel " + other + " v3 p0",
                                        "garbage Boxes_1",
                                        "visible " + other + " off",
                                        "removed " + slot};

  RaiseAllBuildingEvents(saved);
  EXPECT_EQ(heard, all);
  heard.clear();
  RaiseAllBuildingEvents(overlay);
  EXPECT_TRUE(heard.empty()) << "a store that is not current is not heard";

  // From here the roles are reversed: the overlay is relayed and the saved store has to fall
  // silent.
  proxy.SetCurrentBuildingStorage(overlay);
  EXPECT_EQ(&proxy.Current(), &overlay);
  RaiseAllBuildingEvents(saved);
  EXPECT_TRUE(heard.empty()) << "the switch ends the old store's relays";
  RaiseAllBuildingEvents(overlay);
  EXPECT_EQ(heard, all);
  heard.clear();
  // A switch that only added relays would leave two sets on the overlay here and give fourteen
  // lines instead of seven.
  proxy.SetCurrentBuildingStorage(overlay);
  RaiseAllBuildingEvents(overlay);
  EXPECT_EQ(heard, all) << "switching to the current store again relays once, not twice";
  heard.clear();

  // Dispose cuts the relays from the current store. Events raised on the proxy itself still reach
  // its listeners, as the last check shows.
  proxy.Dispose();
  RaiseAllBuildingEvents(overlay);
  EXPECT_TRUE(heard.empty());
  RaiseAllBuildingEvents(proxy);
  EXPECT_EQ(heard, all) << "the proxy's own subscribers stay after Dispose";
}

// The overlay over a saved store, on its own.
class TemporaryBuildingStateTest : public ::testing::Test {
 protected:
  meta::BuildingsStateStorage saved;
  // Declared after the saved store it refers to, so it is also destroyed first.
  meta::TemporaryBuildingStateStorage overlay{saved};
};

TEST_F(TemporaryBuildingStateTest, FirstTouchCopiesTheSavedValuesAndSavesNothing) {
  // Variant 2 at stage 1, visible: the values that the copy has to carry over.
  saved.SetBuildingVariantProgress(kSwitchSlot, 2, 1);
  saved.SetBuildingVariant(kSwitchSlot, 2, false, false);
  saved.SetBuildingVisible(kSwitchSlot, true);
  int saves = 0;
  // Subscribed after the setup, so only what the overlay causes is counted.
  auto sub = saved.OnDataChanged.Subscribe([&] { ++saves; });

  // Asking for the data does not create a record, so this is null. The visibility read on the next
  // line is the first touch that makes the copy, and after it the same call can be dereferenced.
  EXPECT_EQ(overlay.GetBuildingData(kSwitchSlot), nullptr);
  EXPECT_TRUE(overlay.GetBuildingVisible(kSwitchSlot));
  EXPECT_EQ(*overlay.GetBuildingData(kSwitchSlot), (BuildingStateData{kSwitchSlot, 2, 1, true, false, false, 0, 0}));
  // Stages come from the overlay's own records, the count from the saved ones.
  EXPECT_EQ(overlay.GetBuildingVariantProgress(kSwitchSlot, 2), 0);
  EXPECT_EQ(overlay.GetBuildingVariantCount(kSwitchSlot), 2);
  EXPECT_EQ(saves, 0);

  // The stage writer goes through to the saved record at once.
  overlay.SetBuildingVariantProgress(kSwitchSlot, 2, 3);
  // The write went through the overlay, yet stage 3 is found in the saved store, which also raised
  // OnDataChanged.
  EXPECT_EQ(saved.GetBuildingVariantProgress(kSwitchSlot, 2), 3);
  EXPECT_EQ(overlay.GetBuildingVariants(kSwitchSlot), nullptr);
  EXPECT_GT(saves, 0);
}

// Three variant changes give three events. The saved slot has variant 1 at stage 2, so the first
// change to variant 3 reports "v3 p2" from the copied record. The second finds no stage for
// variant 3 in the overlay and reports "v3 p0", and the return to the default reports "v0 p0".
TEST_F(TemporaryBuildingStateTest, VariantChoicesAndStagesFollowTheOverlay) {
  saved.SetBuildingVariantProgress(kSwitchSlot, 1, 2);
  saved.SetBuildingVariant(kSwitchSlot, 1, false, false);
  std::vector<std::string> events;
  auto sub = overlay.OnBuildingVariantChange.Subscribe([&](const meta::ChangedBuildingModel& m) {
    events.push_back("v" + std::to_string(m.Variant) + " p" + std::to_string(m.Progress));
  });

  overlay.SetBuildingVariant(kSwitchSlot, 3, false, false);  // first touch: the saved stage
  overlay.SetBuildingVariant(kSwitchSlot, 3, false, false);  // then the overlay's
  // Unlocking records variant 2 at stage 1 in the overlay without raising OnBuildingVariantChange,
  // which is why it has no entry among the events.
  overlay.UnlockBuildingVariant(kSwitchSlot, 2, 1);
  EXPECT_EQ(*overlay.GetBuildingVariants(kSwitchSlot), (std::vector<BuildingStateVariantProgressData>{{2, 1}}));
  overlay.SetBuildingVariant(kSwitchSlot, 0, false, false);
  EXPECT_TRUE(overlay.GetBuildingData(kSwitchSlot)->ChoiceMade);  // another design was chosen before
  EXPECT_TRUE(overlay.GetBuildingData(kSwitchSlot)->NonDefaultChoiceMade);
  EXPECT_EQ(events, (std::vector<std::string>{"v3 p2", "v3 p0", "v0 p0"}));

  // Cancelling in the overlay does not go back to the variant passed in: 1 is asked for and 0
  // stays.
  overlay.CancelBuildingVariant(kSwitchSlot, 1);
  EXPECT_EQ(overlay.GetBuildingData(kSwitchSlot)->Variant, 0);

  // A slot that only ever showed the default keeps the choice not made.
  overlay.SetBuildingVariant(kSwitchOther, 0, false, false);
  EXPECT_FALSE(overlay.GetBuildingData(kSwitchOther)->ChoiceMade);
}

TEST_F(TemporaryBuildingStateTest, ClutterEventsForEveryPairAndResetsKeepClutter) {
  saved.SetGarbageVisible("Boxes_1", true);
  std::vector<std::string> events;
  auto sub = overlay.OnGarbageChange.Subscribe([&](const std::string& id) { events.push_back(id); });
  // Boxes_1 is already visible in the saved store and still gets its event, so listeners cannot
  // take an event as proof of a changed value.
  overlay.SetGarbagesVisible({{"Boxes_1", true}, {"Dust_1", true}});
  EXPECT_EQ(events, (std::vector<std::string>{"Boxes_1", "Dust_1"}));

  overlay.SetBuildingVisible(kSwitchSlot, true);
  // Drops the slot's record only, so its data is null again while the clutter record survives.
  // ClearData below empties the clutter as well.
  overlay.ResetBuilding(kSwitchSlot);
  EXPECT_EQ(overlay.GetBuildingData(kSwitchSlot), nullptr);
  EXPECT_NE(overlay.GetGarbageData("Dust_1"), nullptr);
  overlay.ClearData();
  EXPECT_TRUE(overlay.Garbage().empty());
  EXPECT_EQ(saved.GetGarbageData("Dust_1"), nullptr);
}

// The home scene's storage part over a saved store loaded by the real save layer.
class BuildingStorageSwitchTest : public ::testing::Test {
 protected:
  // The order matters: the saved store and the transactions are bound in the project scope and
  // loaded first, then the home scope is filled and built on top, and only then can the proxy be
  // resolved for the subscriptions.
  BuildingStorageSwitchTest() : project("project"), home("home", &project) {
    meta::BindBuildingsStateStorage(project);
    project.BindInstance(layer.transactions).As<storage::IStorageTransactions>();
    layer.Load({&project.Resolve<storage::IDataStorage>()});
    home.BindInstance(trigger).As<meta::IBuildingStorageSwitchTrigger>();
    meta::MetaBuildingStorageInstaller(home);
    // The proxy is also bound as IBuildingsStateStorage, the interface the tests resolve from the
    // project scope to reach the saved store. saved() must therefore ask project, not home.
    home.Bind<meta::ProxyBuildingStateStorage>()
        .As<meta::IProxyBuildingStateStorage>()
        .With<meta::IBuildingsStateStorage>();
    home.Build();
    // Notes what a view would hear as one number: the slot's id when shown, the negated id when
    // hidden, and 0 for clutter.
    subs.push_back(proxy().OnBuildingVisibilityChange.Subscribe(
        [this](EBuildingId id, bool visible) { viewEvents.push_back(static_cast<int>(id) * (visible ? 1 : -1)); }));
    subs.push_back(proxy().OnGarbageChange.Subscribe([this](const std::string&) { viewEvents.push_back(0); }));
  }
  ~BuildingStorageSwitchTest() override {
    // The child scope goes first, since its objects refer to the saved store that lives in the
    // project scope.
    home.Dispose();
    project.Dispose();
  }

  meta::IBuildingsStateStorage& saved() { return project.Resolve<meta::IBuildingsStateStorage>(); }
  meta::IProxyBuildingStateStorage& proxy() { return home.Resolve<meta::IProxyBuildingStateStorage>(); }
  meta::ITemporaryBuildingStateStorage& overlay() { return home.Resolve<meta::ITemporaryBuildingStateStorage>(); }
  // Counts writes of the building record alone, so other keys do not disturb the numbers.
  int writes() const { return layer.WritesOf("BuildingsStateStorageData"); }

  fakes::SaveLayer layer;
  engine::di::Scope project;
  engine::di::Scope home;
  CutsceneTrigger trigger;
  std::vector<engine::Subscription> subs;
  std::vector<int> viewEvents;
};

TEST_F(BuildingStorageSwitchTest, TheProxyHearsOnlyTheCurrentStore) {
  trigger.OnStorageSwitch.Raise(true);
  trigger.OnStorageSwitch.Raise(true);  // a second request changes nothing
  saved().SetBuildingVisible(kSwitchSlot, true);
  EXPECT_TRUE(viewEvents.empty());
  overlay().SetBuildingVisible(kSwitchSlot, true);
  // Two raises of true and a change in the saved store leave exactly one entry, the one from the
  // overlay.
  EXPECT_EQ(viewEvents, (std::vector<int>{static_cast<int>(kSwitchSlot)}));  // once, no double relay
  // Reads through the proxy answer from the overlay, the count from the saved record.
  saved().SetBuildingVariantProgress(kSwitchSlot, 1, 2);
  // The saved store has stage 2 for this variant, but the overlay has no stage of its own and
  // answers 0.
  EXPECT_EQ(proxy().Current().GetBuildingVariantProgress(kSwitchSlot, 1), 0);
  EXPECT_EQ(proxy().Current().GetBuildingVariantCount(kSwitchSlot), 2);
}

TEST_F(BuildingStorageSwitchTest, TheCutsceneIsMergedInOneWriteWhenItEnds) {
  // This slot already has a saved record with variant 1 at stage 0, while kSwitchSlot has none, so
  // the merge meets both an existing and a new record.
  saved().AddBuildingVariant(kSwitchOther, 1, 0);
  saved().SetBuildingVisible(kSwitchOther, false);
  saved().SetGarbageVisible("Boxes_1", true);
  // Taken after the setup, so its own writes are left out of the comparison.
  const int before = writes();
  const auto commitsBefore = layer.saves.Commits.size();

  trigger.OnStorageSwitch.Raise(true);
  proxy().Current().UnlockBuildingVariant(kSwitchSlot, 1, 2);
  proxy().Current().SetBuildingVisible(kSwitchSlot, true);
  proxy().Current().UnlockBuildingVariant(kSwitchOther, 1, 2);
  proxy().Current().SetBuildingVisible(kSwitchOther, true);
  proxy().Current().SetGarbageVisible("Boxes_1", false);
  EXPECT_EQ(writes(), before);  // nothing reaches the device during the cutscene
  EXPECT_TRUE(saved().GetGarbageData("Boxes_1")->IsVisible);
  // The proxy relayed the cutscene's changes while they were made. Clearing here leaves only what
  // the merge itself might raise.
  viewEvents.clear();

  // The end of the cutscene: the overlay is merged into the saved store, emptied, and the proxy
  // points at the saved store again.
  trigger.OnStorageSwitch.Raise(false);
  // Five changes were made, but they reach the device as one write and one commit.
  EXPECT_EQ(writes(), before + 1);
  EXPECT_EQ(layer.saves.Commits.size(), commitsBefore + 1);
  EXPECT_TRUE(viewEvents.empty());  // the views already show it
  EXPECT_TRUE(saved().GetBuildingData(kSwitchSlot)->IsVisible);
  // No variant was set directly; unlocking variant 1 during the cutscene is enough for the new
  // record to have it.
  EXPECT_EQ(saved().GetBuildingData(kSwitchSlot)->Variant, 1);
  EXPECT_EQ(saved().GetBuildingVariantProgress(kSwitchSlot, 1), 2);   // a new record is taken whole
  EXPECT_EQ(saved().GetBuildingVariantProgress(kSwitchOther, 1), 0);  // a saved stage stays
  EXPECT_TRUE(saved().GetBuildingData(kSwitchOther)->IsVisible);
  EXPECT_FALSE(saved().GetGarbageData("Boxes_1")->IsVisible);
  EXPECT_TRUE(overlay().Buildings().empty());

  // What was written is what a restart reads.
  const auto stored = layer.prefs.GetObject("BuildingsStateStorageData", project.Resolve<storage::IDataStorage>());
  // Stops the test here when nothing was stored, because the next check dereferences the result.
  ASSERT_TRUE(stored);
  EXPECT_EQ(*std::any_cast<meta::BuildingsStateStorageData>(&*stored),
            dynamic_cast<meta::BuildingsStateStorage&>(saved()).Data());

  // Back on the saved store.
  saved().SetBuildingVisible(kSwitchSlot, false);
  // Exactly one event: the saved store is relayed again, and only once.
  EXPECT_EQ(viewEvents.size(), 1u);
}

TEST_F(BuildingStorageSwitchTest, AnEndWithoutAStartMergesNothingButStillSaves) {
  const int before = writes();
  // The overlay is empty, so nothing changes and no view hears anything, yet the end still costs
  // one write.
  trigger.OnStorageSwitch.Raise(false);
  EXPECT_EQ(writes(), before + 1);
  EXPECT_TRUE(viewEvents.empty());
  EXPECT_EQ(&proxy().Current(), &saved());
}

TEST_F(BuildingStorageSwitchTest, ACutsceneBrokenOffIsDroppedWithTheScene) {
  saved().SetBuildingVisible(kSwitchSlot, false);
  // A copy rather than a reference, so the last check compares with the values from before the
  // cutscene.
  const auto record = dynamic_cast<meta::BuildingsStateStorage&>(saved()).Data();
  const int before = writes();
  trigger.OnStorageSwitch.Raise(true);
  proxy().Current().SetBuildingVisible(kSwitchSlot, true);
  proxy().Current().SetGarbageVisible("Boxes_1", false);

  // Ends the listening to the trigger, so the raise below neither merges nor writes. The fixture's
  // destructor disposes home a second time, which Dispose has to allow.
  home.Dispose();
  trigger.OnStorageSwitch.Raise(false);  // nobody listens any more
  EXPECT_EQ(writes(), before);
  EXPECT_EQ(dynamic_cast<meta::BuildingsStateStorage&>(saved()).Data(), record);
}

}  // namespace
