// The home scene's cast at start-up: guests first, then citizens, the story characters
// with the host first, owned pets, and the stored jobs last; and the factory over the
// shipped rig templates, where a missing template is logged and the others are made.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_templates.h"
#include "engine/core/frame_clock.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/world/colliders.h"
#include "engine/world/world_sprites.h"
#include "fakes/log_capture.h"
#include "meta/characters/character_data.h"
#include "meta/characters/character_database.h"
#include "meta/characters/character_jobs.h"
#include "meta/characters/character_point_proxy.h"
#include "meta/characters/characters_manager.h"
#include "meta/characters/fake_character.h"
#include "meta/characters/presentation/character_animator_view.h"
#include "meta/characters/presentation/character_factory.h"
#include "meta/characters/presentation/character_move_view.h"
#include "meta/characters/presentation/character_views.h"
#include "meta/guests/presentation/guests.h"
#include "meta/meta_patch_fakes.h"
#include "meta/quests/quest_storages.h"
#include "ui/sorting_layers.h"

namespace {

using contracts::ECharacterId;

// Records what was asked of it and makes fake characters at once.
class StartupFactory : public meta::ICharacterFactory {
 public:
  StartupFactory(std::vector<std::string>& log) : _log(log) {}
  // Answers inside the call and writes the character's name to the log shared with guests and
  // jobs, so that one list shows the order between all of them. The quest number goes to a list of
  // its own, in the same order as the characters.
  void Create(ECharacterId id, std::function<void(contracts::ICharacter&)> callback, std::int32_t questId) override {
    _log.push_back(std::string(contracts::CharacterIdName(id)));
    quests.push_back(questId);
    made.push_back(std::make_unique<test_characters::FakeCharacter>(id));
    callback(*made.back());
  }
  void CreateFromBlueprintId(ECharacterId, ECharacterId, std::function<void(contracts::ICharacter&)>) override {}
  // Each character has its own allocation, so the pointers held by the registry stay valid when
  // this list grows.
  std::vector<std::unique_ptr<test_characters::FakeCharacter>> made;
  std::vector<std::int32_t> quests;

 private:
  std::vector<std::string>& _log;
};

// One object plays both guest parts, and the tests pass it once for each. Spawning and switching
// on then land in the same log, in the order they happen.
struct StartupGuests : meta::IGuestSpawnController, meta::IGuestBehaviourController {
  explicit StartupGuests(std::vector<std::string>& log) : log(log) {}
  void SpawnGuests() override { log.push_back("guests"); }
  void ActivateRandomBehaviour(meta::IGuest&) override {}
  void SetEnable(bool enable) override { log.push_back(enable ? "guests on" : "guests off"); }
  std::vector<std::string>& log;
};

// Only writes the job down. It needs no character in the scene, so a job is logged even for one
// that was never spawned.
struct StartupJobs : meta::ICharacterJobController {
  explicit StartupJobs(std::vector<std::string>& log) : log(log) {}
  void ActivateJob(const meta::CharacterJobInfo& job) override {
    log.push_back("job " + std::string(contracts::CharacterIdName(job.CharacterId)));
  }
  void CreateJob(ECharacterId, const std::string&, const std::string&,
                 const std::vector<contracts::EAnimName>&) override {}
  void RemoveJob(ECharacterId) override {}
  std::vector<std::string>& log;
};

// The duck is owned and no other pet is, so a second pet in the data shows whether ownership is
// asked.
struct StartupPets : meta::IOwnedPets {
  bool IsPetOwned(ECharacterId pet) const override { return pet == ECharacterId::Duck; }
};

// One character with a single template, whose path is made from the id's name.
meta::CharacterBlueprint StartupBlueprint(ECharacterId id) {
  meta::CharacterBlueprint blueprint;
  blueprint._id = id;
  blueprint._characterBlueprints.push_back(
      {"meta/characters/" + std::string(contracts::CharacterIdName(id)), -1, -1, id});
  return blueprint;
}

// Ties a group of characters to one group of point names. With fewer points than characters, some
// of the group are left without a place.
meta::CharacterPointAsset StartupPoints(std::vector<ECharacterId> ids, std::vector<std::string> points) {
  auto group = std::make_shared<meta::CharacterGroupDatabaseAsset>();
  group->_characterIds = std::move(ids);
  meta::CharacterPointAsset asset;
  asset._characterGroup = group;
  asset._pointGroups.push_back({std::move(points), -1, -1});
  return asset;
}

// Follows the whole start through one log, then checks that it happens once, and last that it
// works without a quest builder.
TEST(CharacterStartup, GuestsThenCitizensThenTheHostAndStoryThenOwnedPetsThenJobs) {
  meta::CharacterBlueprintDatabaseAsset asset;
  for (auto id : {ECharacterId::Alex, ECharacterId::Sophie, ECharacterId::Redorev, ECharacterId::Amelia})
    asset._storyCharacters.push_back(StartupBlueprint(id));
  for (auto id : {ECharacterId::CitizenGirl1, ECharacterId::CitizenMan1, ECharacterId::CitizenWoman1})
    asset._cityzensCharacters.push_back(StartupBlueprint(id));
  asset._petsCharacters.push_back(StartupBlueprint(ECharacterId::Duck));
  asset._petsCharacters.push_back(StartupBlueprint(ECharacterId::Dachshund));
  engine::SharedRandom random(7);
  meta::CharacterBlueprintDatabase blueprints(asset, random);

  meta::CharacterPointDatabaseAsset spawn;
  // Equal bounds fix the number of citizens at two. With one of the three excluded, the other two
  // are sure to appear, though in either order.
  spawn._minNPC = 2;
  spawn._maxNPC = 2;
  spawn._excludedNPC = {ECharacterId::CitizenWoman1};
  // The host has a point to himself, so his position can be checked exactly.
  spawn._spawnPoints.push_back(StartupPoints({ECharacterId::Redorev}, {"Counter"}));
  // Three story characters for two points: one of them is left out.
  spawn._spawnPoints.push_back(
      StartupPoints({ECharacterId::Alex, ECharacterId::Sophie, ECharacterId::Amelia}, {"Hall1", "Hall2"}));
  spawn._spawnPoints.push_back(StartupPoints(
      {ECharacterId::CitizenGirl1, ECharacterId::CitizenMan1, ECharacterId::CitizenWoman1}, {"Street1", "Street2"}));
  // The pond has one point for two pets, and only the duck is owned.
  spawn._spawnPoints.push_back(StartupPoints({ECharacterId::Duck, ECharacterId::Dachshund}, {"Pond"}));
  meta::ProxyCharacterPointDatabase proxy(spawn, blueprints);
  meta::CharacterPointProvider points(spawn, proxy, random, nullptr);
  meta::LocationPointsDatabaseAsset scenePointsAsset;
  // Each name used by the spawn groups has its coordinates here, and no two are the same.
  scenePointsAsset.SetPoints({{"Counter", {0, 0, -4}, -1},
                              {"Hall1", {3, 0, 1}, -1},
                              {"Hall2", {-2, 0, 2}, -1},
                              {"Street1", {-8, 0, 8}, -1},
                              {"Street2", {8, 0, 8}, -1},
                              {"Pond", {3, 0, 5}, -1}});
  meta::CutscenesPointDatabase scenePoints(scenePointsAsset);

  std::vector<std::string> log;
  StartupFactory factory(log);
  meta::CharacterDatabase registry;
  StartupPets pets;
  // The last two arguments, the open quests and the day's quests, are absent here. The next test
  // passes them.
  meta::CharactersManager manager(factory, registry, blueprints, points, scenePoints, random, &pets, nullptr, nullptr);
  std::vector<ECharacterId> created;
  auto onCreated = manager.OnCreatedCharacter.Subscribe([&](ECharacterId id) { created.push_back(id); });
  StartupGuests guests(log);
  StartupJobs jobs(log);
  meta::CharacterJobDataStorage stored;
  // Stored before the start, as from an earlier visit. Sophie may be the one left out of the hall,
  // and her job is still logged.
  stored.CreateJob(ECharacterId::Sophie, "Counter", "Hall1", {contracts::EAnimName::TALK});
  config::testing::FakeQuestBuilder questBuilder;
  // With a quest builder given, the controller only waits for its event.
  meta::CharacterInitializationController startup(&questBuilder, manager, stored, jobs, &guests, &guests);
  EXPECT_TRUE(log.empty()) << "nothing starts before the day's quests are built";

  questBuilder.OnInitialQuestsBuild.Raise();
  // Two guest entries, two citizens, the host, two story characters, one pet and one job make
  // nine. The checks below index into the log, so a wrong size ends the test here.
  ASSERT_EQ(log.size(), 9u) << ::testing::PrintToString(log);
  EXPECT_EQ(log[0], "guests");
  EXPECT_EQ(log[1], "guests on");
  // Which of the two comes first depends on the draw, so each entry may be either and the next
  // check makes sure they differ.
  for (int i : {2, 3}) EXPECT_TRUE(log[i] == "CitizenGirl1" || log[i] == "CitizenMan1") << log[i];
  EXPECT_NE(log[2], log[3]);
  EXPECT_EQ(log[4], "Redorev");
  // Any two of the three may get the hall's points, so only membership is checked.
  for (int i : {5, 6}) EXPECT_TRUE(log[i] == "Alex" || log[i] == "Sophie" || log[i] == "Amelia") << log[i];
  EXPECT_EQ(log[7], "Duck") << "the pet the player owns, and not the other";
  EXPECT_EQ(log[8], "job Sophie");
  // Two citizens, three story characters and one pet. Guests do not pass through this manager.
  EXPECT_EQ(created.size(), 6u);
  EXPECT_EQ(registry.All().size(), 6u);
  // Each is placed at a point of its own groups.
  EXPECT_EQ(registry.Get(ECharacterId::Redorev)->Position(), (engine::Vec3{0, 0, -4}));
  EXPECT_EQ(registry.Get(ECharacterId::Duck)->Position(), (engine::Vec3{3, 0, 5}));

  // Once per scene: a second build and the scene's initialisation start nothing more.
  questBuilder.OnInitialQuestsBuild.Raise();
  // The call that starts a scene without quests must do nothing here, where the event has already
  // done the work.
  startup.Initialize();
  EXPECT_EQ(log.size(), 9u);

  // A scene without a quest builder starts when it is initialised.
  std::vector<std::string> alone;
  StartupGuests quietGuests(alone);
  StartupJobs quietJobs(alone);
  // Neither quests nor guest behaviour are given, so the start has to come from Initialize and no
  // "guests on" entry can appear. Characters are written to the factory's log and not to this one,
  // which leaves guests and jobs.
  meta::CharacterInitializationController withoutQuests(nullptr, manager, stored, quietJobs, &quietGuests, nullptr);
  EXPECT_TRUE(alone.empty());
  withoutQuests.Initialize();
  EXPECT_EQ(alone, (std::vector<std::string>{"guests", "job Sophie"}));
}

// The template follows the open quest with the lowest id (only that one); the host leads
// the shared story list; a pet is created only when owned, unless the caller says so.
TEST(CharacterStartup, TemplatesFollowTheLowestOpenQuestAndTheHostLeadsTheSharedList) {
  // Redorev comes last here and in the spawn group below, so his lead must come from the code and
  // not from the order of the data.
  meta::CharacterBlueprintDatabaseAsset asset;
  for (auto id : {ECharacterId::Alex, ECharacterId::Sophie, ECharacterId::Amelia, ECharacterId::Redorev})
    asset._storyCharacters.push_back(StartupBlueprint(id));
  asset._petsCharacters.push_back(StartupBlueprint(ECharacterId::Dachshund));
  engine::SharedRandom random(5);
  meta::CharacterBlueprintDatabase blueprints(asset, random);
  meta::CharacterPointDatabaseAsset spawn;
  // One point for every story character: the host takes it, nobody else is spawned.
  spawn._spawnPoints.push_back(StartupPoints(
      {ECharacterId::Alex, ECharacterId::Sophie, ECharacterId::Amelia, ECharacterId::Redorev}, {"Counter"}));
  meta::ProxyCharacterPointDatabase proxy(spawn, blueprints);
  meta::CharacterPointProvider points(spawn, proxy, random, nullptr);
  meta::LocationPointsDatabaseAsset scenePointsAsset;
  scenePointsAsset.SetPoints({{"Counter", {0, 0, -4}, -1}});
  meta::CutscenesPointDatabase scenePoints(scenePointsAsset);
  std::vector<std::string> log;
  StartupFactory factory(log);
  meta::CharacterDatabase registry;
  StartupPets pets;
  meta::QuestStorage open;
  config::testing::FakeQuestDatabase quests;
  // The first number is the quest's id and the second is the one the manager reports: id 4 gives
  // 12 and id 9 gives 30.
  quests.Add(4, 12);
  quests.Add(9, 30);
  meta::CharactersManager manager(factory, registry, blueprints, points, scenePoints, random, &pets, &open, &quests);

  EXPECT_EQ(manager.LowestOpenQuestNumber(), -1);  // no open quest
  // The higher id is opened first, so the answer 12 shows that ids are compared and not the order
  // of opening.
  open.AddOpenQuest({9, 0, false, false});
  open.AddOpenQuest({4, 0, false, false});
  EXPECT_EQ(manager.LowestOpenQuestNumber(), 12);
  open.AddOpenQuest({2, 0, false, false});  // lowest, yet unknown to the day's quests
  // Id 2 is the lowest but has no entry in the day's quests. The manager does not fall back to id
  // 4; it answers -1, as with no open quest.
  EXPECT_EQ(manager.LowestOpenQuestNumber(), -1);
  // Makes id 4 the lowest again, so that the spawn below works with 12.
  open.RemoveOpenQuest(2);

  manager.SpawnCharacters();
  EXPECT_EQ(log, (std::vector<std::string>{"Redorev"}));
  // The number of the lowest open quest is what the factory is given to choose a template.
  EXPECT_EQ(factory.quests, (std::vector<std::int32_t>{12}));
  // The host's lead is visible in the shared database itself, not only in this spawn.
  EXPECT_EQ(blueprints.CharactersByType().at(contracts::ECharacterType::StoryCharacter).Characters.front(),
            ECharacterId::Redorev);

  bool answered = false;
  // With the last argument true an unowned pet is refused, and the callback is not called at all.
  // A caller must not count on an answer.
  manager.GetOrCreateCharacter(
      ECharacterId::Dachshund, [&](contracts::ICharacter&) { answered = true; }, true);
  EXPECT_FALSE(answered);
  // With false the ownership question is skipped and the same pet is made.
  manager.GetOrCreateCharacter(
      ECharacterId::Dachshund, [&](contracts::ICharacter&) { answered = true; }, false);
  EXPECT_TRUE(answered);
  // Registered: handed over inside the call, without a second creation.
  answered = false;
  manager.GetOrCreateCharacter(
      ECharacterId::Redorev, [&](contracts::ICharacter&) { answered = true; }, true);
  EXPECT_TRUE(answered);
  // One entry for the spawned host and one for the dachshund. The second request for the host
  // added nothing.
  EXPECT_EQ(log.size(), 2u);

  manager.DebugRemovePetCharacter(ECharacterId::Redorev);  // no pet
  manager.DebugRemovePetCharacter(ECharacterId::Duck);     // a pet, not in the scene
  // Host and dachshund are still there, so neither call removed anything.
  EXPECT_EQ(registry.All().size(), 2u);
  manager.DebugRemovePetCharacter(ECharacterId::Dachshund);
  EXPECT_EQ(registry.Get(ECharacterId::Dachshund), nullptr);
  EXPECT_NE(registry.Get(ECharacterId::Redorev), nullptr);
}

// The same templates and scene as a game scene would use, but without a factory, because the test
// brings its own blueprints with a broken one among them.
struct FactoryScene : ::testing::Test {
  FactoryScene() : templates(std::string(DINER_CONTENT_DIR) + "/templates"), scene(clock) {
    templates.SetSortingLayers(ui::SortingLayers::Table());
    engine::RegisterAnimComponents(templates);
    meta::RegisterCharacterViewComponents(templates);
  }
  // Declared before the scene, which is built with it.
  engine::FrameClock clock;
  engine::TemplateLibrary templates;
  engine::Scene scene;
};

TEST_F(FactoryScene, AMissingTemplateMakesNothingSilentlyAndTheOtherCharactersAreMade) {
  meta::CharacterBlueprintDatabaseAsset asset;
  asset._storyCharacters.push_back(StartupBlueprint(ECharacterId::Redorev));
  auto broken = StartupBlueprint(ECharacterId::Alex);
  // A path with no template behind it. Alex stands between two good characters, so the duck shows
  // that work goes on after him.
  broken._characterBlueprints[0].BlueprintReference = "meta/characters/NoSuchRig";
  asset._storyCharacters.push_back(broken);
  asset._petsCharacters.push_back(StartupBlueprint(ECharacterId::Duck));
  engine::SharedRandom random(3);
  meta::CharacterBlueprintDatabase blueprints(asset, random);
  meta::CharacterFactory factory(templates, scene, blueprints,
                                 std::string(DINER_CONTENT_DIR) + "/meta/characters/animators", nullptr, nullptr);
  std::vector<const engine::GameObject*> views;
  // Notes the object behind each view in the order of creation, for the look at the components
  // below.
  auto onView = factory.OnViewCreated.Subscribe([&](meta::CharacterView& view) { views.push_back(&view.Owner()); });

  // Set up before the first creation, so that errors raised while making the characters are
  // caught.
  fakes::ErrorLog errors;
  std::vector<ECharacterId> answered;
  for (auto id : {ECharacterId::Redorev, ECharacterId::Alex, ECharacterId::Duck})
    factory.Create(
        id, [&](contracts::ICharacter& c) { answered.push_back(c.CharacterId()); }, -1);
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
  // The callback is not called for Alex and no error line appears either, so a caller learns of
  // the missing template only by getting no answer.
  EXPECT_EQ(answered, (std::vector{ECharacterId::Redorev, ECharacterId::Duck}));
  // No view is announced for Alex, so the first entry is the host and the second is the duck.
  ASSERT_EQ(views.size(), 2u);

  // A made character stands in the world with its walk, its animator, a body for the
  // trigger zones and a tap box, under the characters' root.
  const engine::GameObject& host = *views[0];
  EXPECT_EQ(host.Parent(), factory.Root());
  EXPECT_NE(host.GetComponent<engine::WorldBillboard>(), nullptr);
  EXPECT_NE(host.GetComponent<meta::CharacterMoveView>(), nullptr);
  ASSERT_NE(host.GetComponent<engine::Animator>(), nullptr);
  EXPECT_NE(host.GetComponent<engine::Animator>()->Controller(), nullptr);
  ASSERT_NE(host.GetComponent<engine::CapsuleCollider>(), nullptr);
  // The capsule has to be marked as a body; the box checked next is the separate shape for taps.
  EXPECT_TRUE(host.GetComponent<engine::CapsuleCollider>()->IsBody());
  EXPECT_NE(host.GetComponent<engine::BoxCollider>(), nullptr);
  // FindState answers -1 for a name it does not know. The state looked for belongs to the duck's
  // own controller, so a shared one would not pass.
  EXPECT_NE(views[1]->GetComponent<engine::Animator>()->Controller()->FindState("Water/IDLE"), -1)
      << "the duck plays the duck rig's animator";
  // One frame is run before the animator is asked for its state.
  scene.Update(1.0f / 30.0f);
  EXPECT_TRUE(host.GetComponent<engine::Animator>()->IsInState("IDLE"));
  EXPECT_TRUE(errors.lines.empty()) << errors.All();

  // Disposing takes the root and the characters under it out of the scene, and the flush completes
  // the removal before the look-up.
  factory.Dispose();
  scene.FlushDestroyed();
  EXPECT_EQ(scene.Find("_Characters"), nullptr);
}

}  // namespace
