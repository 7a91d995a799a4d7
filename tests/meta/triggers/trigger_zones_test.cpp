// Trigger zones: who holds which zone, whether a zone may be taken, and which groups a
// character is offered from its trigger set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "engine/core/random.h"
#include "meta/buildings/location_points.h"
#include "meta/characters/character_database.h"
#include "meta/characters/character_jobs.h"
#include "meta/characters/fake_character.h"
#include "meta/quests/quest_interval.h"
#include "meta/triggers/character_zone.h"
#include "meta/triggers/trigger_chains.h"
#include "meta/triggers/trigger_sets.h"
#include "meta/triggers/trigger_zone_model.h"

namespace {

using contracts::ECharacterId;
using meta::ETriggerZoneState;
using test_characters::FakeCharacter;

// Time moves only where a test assigns `now`, so a cooldown can be checked on both sides of its
// last second.
struct TriggerTestClock : app::IDateTimeProvider {
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  engine::DateTime now = engine::DateTime::FromTicks(638000000000000000);
};

// TriggerTestQuests up to `done` are done.
struct TriggerTestQuests : meta::IQuestIntervalProvider {
  bool IsInPreciseQuestInterval(std::int32_t from, std::int32_t to) const override {
    // `from` counts once it is reached, `to` closes when it is reached, and -1 leaves a side open.
    // With done = 3, 3..-1 and -1..4 are open while 4..-1 and -1..3 are closed.
    return (from == -1 || from <= done) && (to == -1 || to > done);
  }
  int done = 0;
};

meta::CharacterGroupPtr TriggerTestGroup(std::vector<ECharacterId> ids) {
  auto group = std::make_shared<meta::CharacterGroupDatabaseAsset>();
  group->_characterIds = std::move(ids);
  return group;
}

// Makes a zone that passes the quest checks: its one scene and the zone itself have no quest
// limits. A test then changes just the part it is about. The scene reference is never loaded, as
// TriggerWorld has no loaders.
meta::TriggerZoneData TriggerTestZone(std::string name, std::vector<meta::TriggerZoneData::CharacterPoint> points,
                                      bool isGroup = false) {
  meta::TriggerZoneData zone;
  zone.Description = std::move(name);
  zone.Triggers = {meta::TriggerData{-1, -1, "scene", ""}};
  zone.Cooldown = 20;
  zone.IsGroup = isGroup;
  zone.CharacterPoints = std::move(points);
  return zone;
}

// The home scene's checks, wired as the trigger installer wires them.
meta::LocationPointsDatabaseAsset TriggerTestPoints() {
  meta::LocationPointsDatabaseAsset asset;
  // The two points lie one unit apart on x. The distance cases further down are measured from
  // ChatB at x = 1.
  asset.SetPoints({{"ChatA", {0, 0, 7}, -1}, {"ChatB", {1, 0, 7}, -1}});
  return asset;
}

meta::TriggerSetPtr TriggerTestDefaultSet() {
  auto set = std::make_shared<meta::CharactersDatabaseAsset>();
  // This is the limit that the distance check on group members works with. The set has no trigger
  // groups, which is enough for tests that pass their zones in directly.
  set->_triggerMaxDistance = 3.0f;
  return set;
}

// The availability checks with their real collaborators, without scene playback. The checks keep
// references or pointers to the members above them, so members must stay declared after whatever
// they are built from.
struct TriggerWorld {
  TriggerTestClock clock;
  TriggerTestQuests quests;
  engine::SharedRandom random{11};
  meta::CharacterDatabase characters;
  meta::CharacterJobDataStorage jobs;
  meta::CharacterZoneStorage zoneStorage;
  meta::TriggerSceneStorage scenes;
  meta::CharacterCharacterZoneController zones{jobs, zoneStorage};
  // Both loaders are null because these tests only ask whether a zone may be taken and never draw
  // a scene from its queue.
  meta::TriggerZoneModelFactory modelFactory{quests, clock, random, nullptr, nullptr};
  meta::ZoneModelRuntimeStorage zoneModels;
  meta::TriggerZoneModelProvider models{modelFactory, zoneModels};
  meta::TriggersPointDatabase points{TriggerTestPoints()};
  meta::CharacterToNPCIdConverter converter;
  meta::CharacterBlueprintDatabase blueprints{meta::CharacterBlueprintDatabaseAsset{}, random};
  meta::ProxyCharacterTriggerDatabase triggerSets{TriggerTestDefaultSet(), blueprints, converter};
  meta::TriggerZoneCharacterCheckChain characterCheck;
  meta::TriggerZoneModelCheckChain modelCheck{models};
  meta::TriggerZoneQuestCheckChain questCheck{quests};
  meta::CharacterCheckNoJobChain noJob{jobs};
  // Looks at the other members of a group zone: whether each is spawned, on the same trigger set,
  // near enough and not tied up elsewhere. That is why it needs the databases the single chain
  // does without.
  meta::CharacterCheckTriggerChain membersFree{zoneStorage, scenes, characters, points, triggerSets};
  meta::SingleTriggerZoneChain single{{&characterCheck, &modelCheck, &questCheck}};
  // Shares the first three checks with the single chain and adds two of its own: noJob keeps
  // workers out, and membersFree asks whether the other members can come.
  meta::GroupTriggerZoneChain group{{&characterCheck, &modelCheck, &questCheck}, {&noJob, &membersFree}};
  meta::TriggerZoneController controller{{&single, &group}, quests, random};
  meta::TriggerGroupData hall;

  // What the trigger behaviour does with a chosen zone.
  void Take(const meta::TriggerZoneData& zone, contracts::ICharacter& character) {
    zones.AssignZoneToCharacter(models.GetOrCreateTriggerZone(&hall, zone), character);
  }
};

TEST(TriggerZones, TwoCharactersRacingForOneZoneGetOneEachOrOneWaits) {
  TriggerWorld world;
  const auto citizens =
      TriggerTestGroup({ECharacterId::CitizenGirl1, ECharacterId::CitizenMan1, ECharacterId::CitizenWoman1});
  // Both zones admit all three citizens, so the answers below depend only on who holds what and on
  // the cooldown.
  const auto counter = TriggerTestZone("Counter", {{"ChatA", citizens}});
  const auto window = TriggerTestZone("Window", {{"ChatB", citizens}});
  FakeCharacter girl(ECharacterId::CitizenGirl1), man(ECharacterId::CitizenMan1), woman(ECharacterId::CitizenWoman1);

  // Both want the counter, served one after the other in the same frame.
  ASSERT_EQ(world.controller.GetAvailableZone({&counter}, girl), &counter);
  world.Take(counter, girl);
  EXPECT_EQ(world.models.Find("Counter")->State(), ETriggerZoneState::Occupied);
  EXPECT_EQ(world.controller.GetAvailableZone({&counter}, man), nullptr);  // waits
  // Given the choice, the second one takes the other zone.
  ASSERT_EQ(world.controller.GetAvailableZone({&counter, &window}, man), &window);
  world.Take(window, man);
  EXPECT_EQ(world.controller.GetAvailableZone({&counter, &window}, woman), nullptr);

  // The girl's scene ends: her zone cools down, then opens again.
  world.zones.ReleaseCharacterFromZone(girl);
  // Set by hand, since no scene runs in this world to start the cooldown at its end.
  world.models.Find("Counter")->SetState(ETriggerZoneState::Cooldown);
  // 19 of the 20 seconds have passed, so the counter is still closed, and the window is still held
  // by the man.
  world.clock.now = world.clock.now.AddSeconds(19);
  EXPECT_EQ(world.controller.GetAvailableZone({&counter, &window}, woman), nullptr);
  // At exactly 20 seconds the counter opens: the limit itself counts as elapsed. It is the only
  // possible answer while the window is taken.
  world.clock.now = world.clock.now.AddSeconds(1);
  EXPECT_EQ(world.controller.GetAvailableZone({&counter, &window}, woman), &counter);
}

TEST(TriggerZones, ReleasingAGroupZoneFreesEveryHolder) {
  TriggerWorld world;
  const auto everyone = TriggerTestGroup({ECharacterId::Alex, ECharacterId::Amelia, ECharacterId::Sophie});
  // A single point names all three characters. A zone can have more holders than points, as it is
  // the takes that count.
  const auto chat = TriggerTestZone("Chat", {{"ChatA", everyone}}, /*isGroup=*/true);
  FakeCharacter alex(ECharacterId::Alex), amelia(ECharacterId::Amelia), sophie(ECharacterId::Sophie);
  FakeCharacter host(ECharacterId::Redorev);
  std::vector<ECharacterId> released;
  // The subscription is kept in a variable so that it lasts to the end of the test, and `released`
  // is declared before it and outlives it.
  auto subscription = world.zones.OnCharacterZoneReleased.Subscribe(
      [&](contracts::ICharacter& c) { released.push_back(c.CharacterId()); });

  EXPECT_TRUE(world.zones.GroupZoneNotUsed(&world.hall));
  for (auto* c : {&alex, &amelia, &sophie}) world.Take(chat, *c);
  // One entry per holder.
  EXPECT_EQ(world.zoneStorage.GetZones(), std::vector<meta::ITriggerZoneModel*>(3, world.models.Find("Chat")));
  EXPECT_FALSE(world.zones.GroupZoneNotUsed(&world.hall));
  EXPECT_EQ(world.zones.GetAllCharacterInGroup(&world.hall).size(), 3u);
  meta::ITriggerZoneModel* held = nullptr;
  EXPECT_TRUE(world.zones.CharacterBusy(amelia, held));
  EXPECT_EQ(held, world.models.Find("Chat"));
  // The out parameter is written on failure too: it pointed at the chat after the call above and
  // must be null now, not left at the old zone.
  EXPECT_FALSE(world.zones.CharacterBusy(host, held));
  EXPECT_EQ(held, nullptr);

  world.zones.ReleaseCharacterFromZone(host);  // no record: no event
  // A null character is accepted and frees nobody; the exact list checked below would show any
  // extra release.
  world.zones.ReleaseAllCharactersFromZone(nullptr);
  // Any holder will do as the way in. Her zone is looked up, and everyone in it is released in the
  // order they took it, not with her first.
  world.zones.ReleaseAllCharactersFromZone(&amelia);
  EXPECT_EQ(released, (std::vector<ECharacterId>{ECharacterId::Alex, ECharacterId::Amelia, ECharacterId::Sophie}));
  for (auto* c : {&alex, &amelia, &sophie}) {
    EXPECT_EQ(c->move.stops, 1);
    EXPECT_EQ(c->animator.resets, 1);
    EXPECT_EQ(c->probResets, 1);
    EXPECT_EQ(world.zones.GetCharacterZone(*c), nullptr);
  }
  // Releasing the holders starts no cooldown by itself; only a scene that ends would ask for one.
  EXPECT_EQ(world.models.Find("Chat")->State(), ETriggerZoneState::Available);

  // Switching the trigger system off clears everyone quietly.
  world.Take(chat, alex);
  world.Take(chat, sophie);
  // Unlike a release, this raises no event and does not stop the characters: the count stays at 3
  // and Alex at one stop. The zone still goes back to Available.
  world.zones.ClearAllZones();
  EXPECT_EQ(released.size(), 3u);
  EXPECT_TRUE(world.zoneStorage.GetData().empty());
  EXPECT_TRUE(world.zoneStorage.GetZones().empty());
  EXPECT_EQ(alex.move.stops, 1);
  EXPECT_EQ(world.models.Find("Chat")->State(), ETriggerZoneState::Available);
}

TEST(TriggerZones, AvailabilityChecks) {
  TriggerWorld world;
  // Three is the edge for the quest cases below: QuestFrom = 4 is not reached yet (4 <= 3 fails)
  // and QuestTo = 3 is already over (3 > 3 fails).
  world.quests.done = 3;
  FakeCharacter host(ECharacterId::Redorev);
  const auto hostGroup = TriggerTestGroup({ECharacterId::Redorev});
  // Starts from a zone that the host may take and applies one change, so a refused case can be put
  // down to that change. All copies are named "Z", which matters once a model of that name exists.
  auto zone = [&](auto change) {
    auto z = TriggerTestZone("Z", {{"ChatA", hostGroup}});
    change(z);
    return z;
  };
  // Each zone goes through both chains, and at most one may accept it: IsGroup decides which. A
  // zone whose scenes are all out of range, or that has none, is refused by both, whatever its own
  // range says.
  const struct {
    const char* what;
    meta::TriggerZoneData zone;
    bool single;
    bool group;
  } cases[] = {
      {"ordinary", zone([](auto&) {}), true, false},
      {"group zone", zone([](auto& z) { z.IsGroup = true; }), false, true},
      {"not listed",
       zone([](auto& z) { z.CharacterPoints[0].CharacterGroup = TriggerTestGroup({ECharacterId::Alex}); }), false,
       false},
      {"no points", zone([](auto& z) { z.CharacterPoints.clear(); }), false, false},
      {"zone quest not yet", zone([](auto& z) { z.QuestFrom = 4; }), false, false},
      {"zone quest over", zone([](auto& z) { z.QuestTo = 3; }), false, false},
      {"no scene in range", zone([](auto& z) { z.Triggers[0].QuestFrom = 5; }), false, false},
      {"no scenes", zone([](auto& z) { z.Triggers.clear(); }), false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(world.single.Check(host, c.zone), c.single) << c.what;
    EXPECT_EQ(world.group.Check(host, c.zone), c.group) << c.what;
  }
  // A model of the zone decides once it exists.
  const auto ordinary = zone([](auto&) {});
  // No model existed while the table ran. This one is found through the description "Z", so its
  // state now speaks for any zone data of that name.
  auto& model = world.models.GetOrCreateTriggerZone(&world.hall, ordinary);
  model.SetState(ETriggerZoneState::Occupied);
  EXPECT_FALSE(world.single.Check(host, ordinary));
  model.SetState(ETriggerZoneState::Available);
  EXPECT_TRUE(world.single.Check(host, ordinary));
  // A worker never joins a group zone.
  world.jobs.CreateJob(ECharacterId::Redorev, "HostCounter", "HallCenter", {});
  EXPECT_FALSE(world.group.Check(host, zone([](auto& z) { z.IsGroup = true; })));
}

// A held group offers only those of its group zones whose points name every holder;
// a group's own quest range and the scenes' ranges are asked of the quests.
TEST(TriggerZones, AHeldGroupOffersTheGroupZonesThatNameEveryHolder) {
  TriggerWorld world;
  world.quests.done = 3;
  FakeCharacter alex(ECharacterId::Alex);
  FakeCharacter amelia(ECharacterId::Amelia);
  const auto alexGroup = TriggerTestGroup({ECharacterId::Alex});
  const auto both = TriggerTestGroup({ECharacterId::Alex, ECharacterId::Amelia});
  // "Ordinary" names both characters and is still never offered, because it is not a group zone.
  // "Pair" names them at two separate points and "Bench" at one.
  world.hall.TriggerZones = {
      TriggerTestZone("AlexOnly", {{"ChatA", alexGroup}}, true),
      TriggerTestZone("Ordinary", {{"ChatA", both}}),
      TriggerTestZone("Pair", {{"ChatA", alexGroup}, {"ChatB", TriggerTestGroup({ECharacterId::Amelia})}}, true),
      TriggerTestZone("Bench", {{"ChatA", both}}, true),
  };
  const struct {
    const char* what;
    std::vector<contracts::ICharacter*> holders;
    std::vector<std::string> zones;
  } cases[] = {
      {"nobody", {}, {"AlexOnly", "Pair", "Bench"}},
      {"Alex", {&alex}, {"AlexOnly", "Pair", "Bench"}},
      {"Alex and Amelia", {&alex, &amelia}, {"Pair", "Bench"}},
      {"Amelia", {&amelia}, {"Pair", "Bench"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    // The zones come back in the order the group lists them, which the exact comparison relies on.
    // Holders are simply passed in, so nobody needs to hold a zone here.
    for (const auto* zone : world.controller.GetFreeZonesFromGroup(world.hall, c.holders))
      names.push_back(zone->Description);
    EXPECT_EQ(names, c.zones) << c.what;
  }
  // All bounds are read at done = 3, so the table covers both sides of each edge: from 3 is open
  // and from 4 is not, up to 4 is open and up to 3 is not.
  const struct {
    std::int32_t from, to;
    bool open;
  } ranges[] = {{-1, -1, true}, {3, -1, true}, {4, -1, false}, {-1, 4, true}, {-1, 3, false}};
  for (const auto& r : ranges) {
    world.hall.QuestFrom = r.from;
    world.hall.QuestTo = r.to;
    EXPECT_EQ(world.controller.IsGroupAvailable(world.hall), r.open) << r.from << ".." << r.to;
    // The first scene needs quest 9 and is closed throughout, so the result follows the second
    // one. One scene in range is enough, wherever it stands in the list.
    EXPECT_EQ(world.controller.IsAnyTriggersAvailable(
                  {meta::TriggerData{9, -1, "closed", ""}, meta::TriggerData{r.from, r.to, "scene", ""}}),
              r.open)
        << "any one scene in range";
  }
  EXPECT_FALSE(world.controller.IsAnyTriggersAvailable({})) << "no scenes";
  // An empty list must give null before any random pick. With a single candidate the pick is
  // certain, so no seed matters.
  EXPECT_EQ(world.controller.GetRandomGroupForCheck({}), nullptr);
  EXPECT_EQ(world.controller.GetRandomGroupForCheck({&world.hall}), &world.hall);
}

TEST(TriggerZones, GroupZoneMembersMustBeFreeToJoin) {
  const auto alexGroup = TriggerTestGroup({ECharacterId::Alex});
  const auto ameliaGroup = TriggerTestGroup({ECharacterId::Amelia});
  // Alex is the one who asks in all cases below, so Amelia is the member whose freedom is tested.
  // Her place is ChatB, at x = 1.
  const auto chat = TriggerTestZone("Chat", {{"ChatA", alexGroup}, {"ChatB", ameliaGroup}}, /*isGroup=*/true);
  const auto errand = TriggerTestZone("Errand", {{"ChatA", ameliaGroup}});
  const auto other = TriggerTestZone("OtherChat", {{"ChatA", ameliaGroup}}, /*isGroup=*/true);
  const auto scene = std::make_shared<const meta::TriggerZoneData>();
  // Has no steps and is never executed. Filing it under Amelia is enough for her to count as
  // playing.
  struct PlayingScene : contracts::CutsceneData {
    PlayingScene() : CutsceneData("scene", {}) {}
  };
  // The distance limit is 3 and inclusive: from x = 4 to her point at x = 1 is exactly 3 and
  // passes, while 4.01 gives 3.01 and fails. A group zone ties her up by itself. An ordinary zone
  // does so only while she plays, and a scene without a zone does not count.
  const struct {
    const char* what;
    engine::Vec3 ameliaAt;
    bool spawned;
    bool otherSet;
    const meta::TriggerZoneData* ameliaZone;
    bool ameliaPlays;
    bool accepted;
  } cases[] = {
      {"free and near", {1, 0, 7}, true, false, nullptr, false, true},
      {"not spawned", {1, 0, 7}, false, false, nullptr, false, false},
      {"on another trigger set", {1, 0, 7}, true, true, nullptr, false, false},
      {"too far from her point", {4.01f, 0, 7}, true, false, nullptr, false, false},
      {"exactly at the distance", {4, 0, 7}, true, false, nullptr, false, true},
      {"in a group zone", {1, 0, 7}, true, false, &other, false, false},
      {"in an ordinary zone, playing", {1, 0, 7}, true, false, &errand, true, false},
      {"in an ordinary zone, walking there", {1, 0, 7}, true, false, &errand, false, true},
      {"playing without a zone", {1, 0, 7}, true, false, nullptr, true, true},
  };
  for (const auto& c : cases) {
    // A fresh world for each case, since a zone taken or a scene filed in one would decide the
    // next.
    TriggerWorld world;
    FakeCharacter alex(ECharacterId::Alex, {0, 0, 7}), amelia(ECharacterId::Amelia, c.ameliaAt);
    world.characters.Add(&alex);
    // Leaving her out of the database is what "not spawned" means to the check; the object itself
    // exists either way.
    if (c.spawned) world.characters.Add(&amelia);
    // The new set is empty. What counts is that hers is no longer the one Alex is on.
    if (c.otherSet)
      world.triggerSets.SetTriggerDatabase(ECharacterId::Amelia, std::make_shared<meta::CharactersDatabaseAsset>());
    if (c.ameliaZone) world.Take(*c.ameliaZone, amelia);
    if (c.ameliaPlays) world.scenes.Add(std::make_shared<PlayingScene>(), amelia);
    // Asks this one check directly, so the state of the chat's model and the job check have no say
    // in the result.
    EXPECT_EQ(world.membersFree.Check(alex, chat), c.accepted) << c.what;
  }
}

TEST(TriggerSets, GroupsByMergedIdSetsByOwnIdAndOverrides) {
  engine::SharedRandom random(5);
  meta::CharacterBlueprintDatabaseAsset blueprints;
  blueprints._storyCharacters.push_back({ECharacterId::Redorev, "Redorev", {{"host", -1, -1, ECharacterId::Redorev}}});
  meta::CharacterBlueprintDatabase database(blueprints, random);
  auto hallGroup = std::make_shared<meta::CharacterTriggersDatabaseAsset>();
  hallGroup->_triggerGroup.Description = "Hall";
  auto streetGroup = std::make_shared<meta::CharacterTriggersDatabaseAsset>();
  streetGroup->_triggerGroup.Description = "Street";
  auto defaults = std::make_shared<meta::CharactersDatabaseAsset>();
  defaults->_triggerMaxDistance = 3.0f;
  // There is an entry for Redorev under his own id and one for NPC, which serves the citizens.
  // Alex gets no entry, so he is offered nothing.
  defaults->_characterTriggerGroupDatas = {
      {ECharacterId::Redorev, {{meta::ECharacterTriggerType::Idle, hallGroup}}},
      {ECharacterId::NPC,
       {{meta::ECharacterTriggerType::Idle, hallGroup}, {meta::ECharacterTriggerType::Idle, streetGroup}}},
  };
  // Differs from the defaults in both respects the test looks at: it has no groups, and its
  // distance is 9 instead of 3.
  auto event = std::make_shared<meta::CharactersDatabaseAsset>();
  event->_triggerMaxDistance = 9.0f;
  meta::CharacterToNPCIdConverter converter;
  meta::ProxyCharacterTriggerDatabase sets(defaults, database, converter);
  // Has to run before the first lookup below.
  sets.Initialize();
  std::vector<ECharacterId> changes;
  auto subscription = sets.OnCharacterTriggerDatabaseChange.Subscribe([&](ECharacterId id) { changes.push_back(id); });
  // The character is a temporary, which is fine because the returned pointers lead to groups owned
  // by the assets above. Names are compared in the order the set lists its groups.
  auto names = [&](ECharacterId id) {
    std::vector<std::string> out;
    for (const auto* group : sets.GetTriggerGroupsForCharacter(FakeCharacter(id))) out.push_back(group->Description);
    return out;
  };

  EXPECT_EQ(names(ECharacterId::CitizenMan2), (std::vector<std::string>{"Hall", "Street"}));
  EXPECT_EQ(names(ECharacterId::Redorev), std::vector<std::string>{"Hall"});
  EXPECT_TRUE(names(ECharacterId::Alex).empty());
  EXPECT_EQ(sets.GetCharacterDatabase(ECharacterId::Redorev), defaults.get());
  // Having no groups is not the same as having no set: Duck has no entry in the table and still
  // gets the defaults.
  EXPECT_EQ(sets.GetCharacterDatabase(ECharacterId::Duck), defaults.get());

  sets.SetTriggerDatabase(ECharacterId::Redorev, event);
  // An override replaces the default set and does not add to it, so Redorev loses "Hall" while the
  // event set is on.
  EXPECT_TRUE(names(ECharacterId::Redorev).empty());
  EXPECT_EQ(sets.GetCharacterDatabase(ECharacterId::Redorev), event.get());
  // The distance is still that of the default set, not the 9 of the override.
  EXPECT_EQ(sets.TriggerMaxDistance(), 3.0f);
  // A citizen's override changes the set it is compared by, not the groups it is offered.
  sets.SetTriggerDatabase(ECharacterId::CitizenMan2, event);
  // Groups are looked up under NPC, while the override is stored under CitizenMan2, so the two
  // lookups for one citizen part ways here.
  EXPECT_EQ(names(ECharacterId::CitizenMan2), (std::vector<std::string>{"Hall", "Street"}));
  EXPECT_EQ(sets.GetCharacterDatabase(ECharacterId::CitizenMan2), event.get());

  // Drops the override, which brings back both the default set and its groups.
  sets.ResetTriggerDatabase(ECharacterId::Redorev);
  EXPECT_EQ(names(ECharacterId::Redorev), std::vector<std::string>{"Hall"});
  EXPECT_EQ(sets.GetCharacterDatabase(ECharacterId::Redorev), defaults.get());
  // Each override and the reset raise the event once. The citizen is reported by his own id and
  // not as NPC, so listeners can tell which character changed.
  EXPECT_EQ(changes,
            (std::vector<ECharacterId>{ECharacterId::Redorev, ECharacterId::CitizenMan2, ECharacterId::Redorev}));
}

}  // namespace
