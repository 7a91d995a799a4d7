// The registry of the characters in the scene, the jobs played on them and the rules
// that switch their own life off around a story cutscene.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "meta/buildings/location_points.h"
#include "meta/characters/character_database.h"
#include "meta/characters/character_jobs.h"
#include "meta/characters/fake_character.h"
#include "meta/speech/bubble_dialog_controller.h"
#include "meta/triggers/character_activity_rules.h"
#include "meta/triggers/trigger_controller_facade.h"

namespace {

using contracts::EAnimName;
using contracts::ECharacterId;
using test_characters::FakeCharacter;

// Makes a character on request (registered, not placed), as the spawn would.
struct RegistryCharacterMaker : contracts::ICharactersManager {
  void RemoveCharacter(contracts::ICharacter&) override {}
  explicit RegistryCharacterMaker(contracts::ICharacterDatabase& database) : database(database) {}
  // A registered character is handed over as it is. Otherwise one is made at (-9, 0, -9), away
  // from the job points, so that a later position shows who moved it. It is registered before the
  // callback runs, and OnCreatedCharacter is not raised, so tests raise it themselves.
  void GetOrCreateCharacter(ECharacterId id, std::function<void(contracts::ICharacter&)> callback, bool) override {
    if (auto* character = database.Get(id)) return callback(*character);
    // The slot owns the character. Asking again for an id that has left the database replaces, and
    // so destroys, the earlier one.
    auto& made = made_[id];
    made = std::make_unique<FakeCharacter>(id, engine::Vec3{-9, 0, -9});
    database.Add(made.get());
    callback(*made);
  }
  contracts::ICharacterDatabase& database;
  // Keeps the made characters alive, as the database is given bare pointers.
  std::map<ECharacterId, std::unique_ptr<FakeCharacter>> made_;
};

struct RegistryCutscene : contracts::CutsceneData {
  RegistryCutscene() : CutsceneData("story", {}) {}
};
// Starts nothing by itself. The test raises OnStart and OnFinish to play a cutscene's course.
struct RegistryCutscenes : contracts::ICutscenesController {
  void StartCutscene(contracts::CutsceneDataPtr, bool) override {}
};
struct RegistryPlaceStep : contracts::IPlaceCharacterCutsceneStep {};
struct RegistryBubbles : meta::IBubbleDialogController {
  void SetEnabled(bool value) override { enabled = value; }
  // Starts as true, so that a false seen later is a change made by the rules.
  bool enabled = true;
};
struct RegistryTriggers : meta::ITriggerControllerFacade {
  void SetEnabled(bool value) override { enabled = value; }
  void ObtainInteraction(const meta::TriggerZoneData&) override {}
  bool enabled = true;
};

// The place to stand and the place to look at differ only in z, -7 against -9, so a mix-up of the
// two shows in the position checks.
meta::LocationPointsDatabaseAsset RegistryJobPoints() {
  meta::LocationPointsDatabaseAsset asset;
  asset.SetPoints({{"KitchenStove", {-3, 0, -7}, -1}, {"KitchenStoveWatch", {-3, 0, -9}, -1}});
  return asset;
}

TEST(CharacterDatabase, OneCharacterPerIdFoundByIdAndByItsSceneObject) {
  meta::CharacterDatabase database;
  FakeCharacter host(ECharacterId::Redorev), otherHost(ECharacterId::Redorev), duck(ECharacterId::Duck);
  int hostObject = 0, duckObject = 0, strayObject = 0;
  // The addresses of local numbers serve as distinct handles. Nothing here reads a scene object
  // through them.
  host.sceneObject = reinterpret_cast<contracts::SceneObjectHandle>(&hostObject);
  duck.sceneObject = reinterpret_cast<contracts::SceneObjectHandle>(&duckObject);
  std::vector<std::string> events;
  auto added = database.OnAdded.Subscribe([&](contracts::ICharacter& c) {
    events.push_back("added " + std::string(contracts::CharacterIdName(c.CharacterId())));
  });
  auto removed = database.OnRemoved.Subscribe([&](contracts::ICharacter& c) {
    // The flag is read while the event is being raised, which shows that the character is already
    // destroyed when listeners hear of it.
    events.push_back(std::string(static_cast<FakeCharacter&>(c).removed ? "destroyed, " : "alive, ") + "removed");
  });

  EXPECT_TRUE(database.All().empty());
  EXPECT_EQ(database.Get(ECharacterId::Redorev), nullptr);
  // Null is ignored: no entry and no event.
  database.Add(nullptr);
  database.Add(&duck);
  database.Add(&host);
  database.Add(&otherHost);  // the first of an id stays
  EXPECT_EQ(database.Get(ECharacterId::Redorev), &host);
  EXPECT_EQ(database.All(), (std::vector<contracts::ICharacter*>{&duck, &host}));  // id order
  EXPECT_EQ(database.GetCharacter(reinterpret_cast<contracts::SceneObjectHandle>(&duckObject)), &duck);
  EXPECT_EQ(database.GetCharacter(reinterpret_cast<contracts::SceneObjectHandle>(&strayObject)), nullptr);

  FakeCharacter stranger(ECharacterId::Sophie);
  database.Remove(stranger);  // not registered: not destroyed
  EXPECT_FALSE(stranger.removed);
  database.Remove(host);
  EXPECT_EQ(database.Get(ECharacterId::Redorev), nullptr);
  // Four calls to Add give two events, since the null and the second Redorev are silent. Removing
  // the unregistered Sophie is silent too.
  EXPECT_EQ(events, (std::vector<std::string>{"added Duck", "added Redorev", "destroyed, removed"}));
}

// Follows two jobs from creation through the removal of one, checking the stored list and the
// character itself at each stage.
TEST(CharacterJobs, AJobPlacesItsCharacterAndRemovingItSetsItFree) {
  meta::CharacterDatabase database;
  RegistryCharacterMaker maker(database);
  meta::CutscenesPointDatabase points(RegistryJobPoints());
  meta::CharacterJobDataStorage storage;
  meta::CharacterJobController jobs(storage, &maker, points, database);

  // The cook is not in the scene yet: it is made and goes to its job, not elsewhere.
  jobs.CreateJob(ECharacterId::Redorev, "KitchenStove", "KitchenStoveWatch", {EAnimName::COOK1, EAnimName::COOK2});
  // The cast holds because the maker registers nothing but fake characters.
  auto* cook = static_cast<FakeCharacter*>(database.Get(ECharacterId::Redorev));
  ASSERT_NE(cook, nullptr);
  // Moved from the maker's (-9, 0, -9) to the stove.
  EXPECT_EQ(cook->position, (engine::Vec3{-3, 0, -7}));
  // Turned once, towards the watch point, and not to the point it stands on.
  EXPECT_EQ(cook->move.watchedTo, (std::vector<engine::Vec3>{{-3, 0, -9}}));
  EXPECT_FALSE(cook->move.enabled);
  EXPECT_EQ(cook->animator.list, (std::vector<EAnimName>{EAnimName::COOK1, EAnimName::COOK2}));
  ASSERT_EQ(storage.Jobs().size(), 1u);

  // An unknown point is the origin; an empty list keeps the character still.
  jobs.CreateJob(ECharacterId::Alex, "Nowhere", "Nowhere", {});
  auto* idle = static_cast<FakeCharacter*>(database.Get(ECharacterId::Alex));
  EXPECT_EQ(idle->position, (engine::Vec3{0, 0, 0}));
  EXPECT_FALSE(idle->move.enabled);
  EXPECT_TRUE(idle->animator.list.empty());

  // Gives the cook its walking back, ends the animation loop and drops the stored job, leaving
  // only that of Alex.
  jobs.RemoveJob(ECharacterId::Redorev);
  EXPECT_TRUE(cook->move.enabled);
  EXPECT_FALSE(cook->animator.looping);
  EXPECT_EQ(cook->position, (engine::Vec3{-3, 0, -7}));  // stays where it stood
  ASSERT_EQ(storage.Jobs().size(), 1u);
  EXPECT_EQ(storage.Jobs()[0].CharacterId, ECharacterId::Alex);
}

TEST(CharacterActivityRules, ACutsceneHidesEveryoneAndItsEndBringsThemBackToTheirJobs) {
  meta::CharacterDatabase database;
  RegistryCharacterMaker maker(database);
  meta::CutscenesPointDatabase points(RegistryJobPoints());
  meta::CharacterJobDataStorage storage;
  meta::CharacterJobController jobs(storage, &maker, points, database);
  RegistryCutscenes cutscenes;
  RegistryPlaceStep place;
  RegistryBubbles bubbles;
  RegistryTriggers triggers;
  meta::CharacterActivityRules rules(&cutscenes, &place, database, &bubbles, jobs, storage, &triggers, &maker);
  FakeCharacter host(ECharacterId::Redorev, {1, 0, 1}), alex(ECharacterId::Alex);
  // Added directly and not through the maker, so no creation event reaches the rules for these
  // two.
  database.Add(&host);
  database.Add(&alex);
  // Written straight to the storage and not through the controller, so nothing takes the host to
  // the stove yet. He stays at (1, 0, 1) until the rules bring his job back at the end.
  storage.CreateJob(ECharacterId::Redorev, "KitchenStove", "KitchenStoveWatch", {EAnimName::COOK1});

  auto first = std::make_shared<RegistryCutscene>();
  // Built just like the first, so the rules have to tell the two apart by the object and not by
  // its content.
  auto second = std::make_shared<RegistryCutscene>();
  cutscenes.OnStart.Raise(first);
  EXPECT_FALSE(triggers.enabled);
  EXPECT_FALSE(bubbles.enabled);
  EXPECT_FALSE(host.enabled);
  EXPECT_FALSE(alex.enabled);
  // Hiding also resets the animator and the props, once for this start.
  EXPECT_EQ(host.animator.resets, 1);
  EXPECT_EQ(host.probResets, 1);

  // A placing step brings back only the character it names, while the others stay hidden.
  place.OnCharacterPlaced.Raise(ECharacterId::Alex);
  EXPECT_TRUE(alex.enabled);
  place.OnCharacterPlaced.Raise(ECharacterId::Sophie);  // not in the scene: nothing

  // Spawned while the cutscene runs: hidden until a step places it.
  FakeCharacter sophie(ECharacterId::Sophie);
  database.Add(&sophie);
  // Raised after the registration, because the event carries only the id and the rules need the
  // database to find the character.
  maker.OnCreatedCharacter.Raise(ECharacterId::Sophie);
  EXPECT_FALSE(sophie.enabled);

  // Starts while the first is still running and takes its place as the one whose end counts.
  cutscenes.OnStart.Raise(second);
  // Puts the host away from the stove, so that his place after the end can only come from the job
  // being played again.
  host.move.Teleport({5, 0, 5});    // the cutscene walks the cook away
  cutscenes.OnFinish.Raise(first);  // not the running one
  EXPECT_FALSE(triggers.enabled);
  EXPECT_FALSE(host.enabled);

  cutscenes.OnFinish.Raise(second);
  EXPECT_TRUE(triggers.enabled);
  EXPECT_TRUE(bubbles.enabled);
  // Everyone comes back, whether placed by a step like Alex or never placed like the host and
  // Sophie.
  for (auto* character : {&host, &alex, &sophie}) EXPECT_TRUE(character->enabled);
  EXPECT_EQ(host.position, (engine::Vec3{-3, 0, -7}));
  EXPECT_EQ(host.animator.list, std::vector<EAnimName>{EAnimName::COOK1});
  // The job is in force again, so his own walking stays off although the host himself is enabled.
  EXPECT_FALSE(host.move.enabled);

  // Outside a cutscene a new character keeps its state.
  FakeCharacter duck(ECharacterId::Duck);
  database.Add(&duck);
  maker.OnCreatedCharacter.Raise(ECharacterId::Duck);
  EXPECT_TRUE(duck.enabled);
}

}  // namespace
