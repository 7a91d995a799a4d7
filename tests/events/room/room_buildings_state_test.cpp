// The three building stores that share one implementation (the saved diner, the
// cutscene overlay and a room of the room event) answer the operations they share
// alike: the same lists and the same events, step by step.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "events/room/model/event_room_storage.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/temporary_building_state_storage.h"

namespace room_buildings_state_test {

using meta::BuildingsStateStorageData;
using meta::EBuildingId;
using meta::IBuildingsStateStorage;

constexpr auto kShown = EBuildingId::ROOM_SOFA;
constexpr auto kHidden = EBuildingId::ROOM_WALL;
// No step before the variants merge writes to this slot; it is only asked for its visibility. The
// merge then gives it variant 1 at stage 1, and the last step moves that stage to 2.
constexpr auto kRead = EBuildingId::ROOM_CLOCK;
constexpr auto kMerged = EBuildingId::ROOM_CART;

// Every event of a store, written down in order.
class EventLog {
 public:
  explicit EventLog(IBuildingsStateStorage& store) {
    const auto note = [this](const char* name) {
      // The handler returned here copies `this` and the name pointer, so it does not depend on
      // `note`, which is gone once the constructor ends. A model for slot 7 with variant 2 and
      // progress 3 is logged by the first subscription as "change 7 v2 p3".
      return [this, name](const meta::ChangedBuildingModel& m) {
        Add(std::string(name) + " " + Slot(m.BuildingType) + " v" + std::to_string(m.Variant) + " p" +
            std::to_string(m.Progress));
      };
    };
    _subs.push_back(store.OnBuildingVariantChange.Subscribe(note("change")));
    _subs.push_back(store.OnBuildingDefaultVariant.Subscribe(note("default")));
    _subs.push_back(store.OnBuildingVariantConfirm.Subscribe(note("confirm")));
    _subs.push_back(store.OnBuildingVariantCancel.Subscribe(note("cancel")));
    _subs.push_back(store.OnGarbageChange.Subscribe([this](const std::string& id) { Add("garbage " + id); }));
    _subs.push_back(store.OnBuildingVisibilityChange.Subscribe(
        [this](EBuildingId id, bool on) { Add("visible " + Slot(id) + (on ? " on" : " off")); }));
    _subs.push_back(store.OnBuildingRemoved.Subscribe([this](EBuildingId id) { Add("removed " + Slot(id)); }));
  }
  // Hands over the events and leaves the log empty, so the next call returns just what was raised
  // in between.
  std::vector<std::string> Take() { return std::exchange(_events, {}); }

 private:
  static std::string Slot(EBuildingId id) { return std::to_string(static_cast<int>(id)); }
  void Add(std::string event) { _events.push_back(std::move(event)); }
  std::vector<engine::Subscription> _subs;
  std::vector<std::string> _events;
};

TEST(SharedBuildingState, SavedOverlayAndRoomAnswerTheSharedOperationsAlike) {
  meta::BuildingsStateStorage saved;
  meta::BuildingsStateStorage underOverlay;
  // The overlay sits on a store of its own, not on `saved`; otherwise its steps could reach the
  // store the others are measured against.
  meta::TemporaryBuildingStateStorage overlay{underOverlay};
  events::EventRoomStorage rooms;
  // A fatal check, because the room's `lists` dereferences FindRoom("Parlor") without testing it.
  ASSERT_TRUE(rooms.TryAddRoom("Parlor"));
  rooms.SetEventRoomId("Parlor");
  IBuildingsStateStorage& room = rooms;

  struct Store {
    const char* name;
    IBuildingsStateStorage& state;
    std::function<BuildingsStateStorageData()> lists;
  };
  // `saved` must stay first: index 0 is the reference below. The overlay's third field is filled
  // with {}, so the comparison also needs that field to stay empty in `saved`.
  std::vector<Store> stores{
      {"saved", saved, [&] { return saved.Data(); }},
      {"overlay", overlay,
       [&] {
         return BuildingsStateStorageData{overlay.Buildings(), overlay.Garbage(), {}, overlay.BuildingVariants()};
       }},
      {"room", room, [&] { return rooms.FindRoom("Parlor")->RoomItems; }},
  };
  // Not moved once made: the handlers hold the log.
  std::deque<EventLog> logs;
  // Built in the order of `stores`, so logs[i] belongs to stores[i]. A deque grows at its end
  // without relocating its elements, which a vector could do.
  for (auto& store : stores) logs.emplace_back(store.state);

  struct Step {
    const char* what;
    std::function<void(IBuildingsStateStorage&)> run;
  };
  // The steps build on each other, so their order matters. "Boxes" is first read with default
  // false, then with default true and must still read false: the first answer sticks.
  const std::vector<Step> steps{
      {"a slot shown", [](auto& s) { s.SetBuildingVisible(kShown, true); }},
      {"a slot shown again", [](auto& s) { s.SetBuildingVisible(kShown, true); }},
      {"a slot saved hidden", [](auto& s) { s.SaveBuildingVisible(kHidden, false); }},
      {"a visibility read",
       [](auto& s) {
         EXPECT_TRUE(s.GetBuildingsVisible({kShown, kRead}).at(kShown));
       }},
      {"a design read", [](auto& s) { EXPECT_EQ(s.GetBuildingVariant(kMerged), 0); }},
      {"clutter read with its default", [](auto& s) { EXPECT_FALSE(s.GetGarbageVisible("Boxes", false)); }},
      {"clutter read again", [](auto& s) { EXPECT_FALSE(s.GetGarbageVisible("Boxes", true)); }},
      {"clutter set", [](auto& s) { s.SetGarbageVisible("Lamp", false); }},
      {"a variant added", [](auto& s) { s.AddBuildingVariant(kShown, 2, 1); }},
      {"its stage changed", [](auto& s) { s.AddBuildingVariant(kShown, 2, 3); }},
      {"a design kept", [](auto& s) { s.ConfirmBuildingVariant(kShown, 2); }},
      {"buildings merged",
       [](auto& s) {
         s.UpdateBuildings({{kShown, 4, 9, false, true, true, 0, 0}, {kMerged, 1, 1, true, false, false, 2, 3}});
       }},
      {"clutter merged",
       [](auto& s) {
         // "Boxes" was read before, "Rug" is new, and "Lamp" is left out, so the merge meets a
         // known, an unknown and an unmentioned name.
         s.UpdateGarbage({{"Boxes", true, 0, 0}, {"Rug", false, 1, 2}});
       }},
      {"variants merged",
       [](auto& s) {
         // Variant 2 of kShown is already there, last set to stage 3, and arrives here with 7;
         // variant 5 is new to it.
         s.UpdateVariants({{kShown, {{2, 7}, {5, 0}}}, {kRead, {{1, 1}}}});
       }},
      {"a slot removed", [](auto& s) { s.RemoveBuilding(kHidden); }},
      {"a missing slot removed", [](auto& s) { s.RemoveBuilding(kHidden); }},
      {"a merged variant's stage changed", [](auto& s) { s.AddBuildingVariant(kRead, 1, 2); }},
  };
  for (const auto& step : steps) {
    for (auto& store : stores) step.run(store.state);
    const auto expected = stores[0].lists();
    // Taken once into a local, since a second Take would return an empty list for the next store.
    const auto expectedEvents = logs[0].Take();
    for (std::size_t i = 1; i < stores.size(); ++i) {
      EXPECT_EQ(stores[i].lists(), expected) << stores[i].name << " after " << step.what;
      EXPECT_EQ(logs[i].Take(), expectedEvents) << stores[i].name << " after " << step.what;
    }
    // Until "a variant added" has run, this asks for a variant nobody has added, so the stores
    // must agree on that answer too.
    for (auto& store : stores)
      EXPECT_EQ(store.state.GetBuildingVariantProgress(kShown, 2), saved.GetBuildingVariantProgress(kShown, 2))
          << store.name << " after " << step.what;
  }
}

}  // namespace room_buildings_state_test
