// Characters acting on their own: idle characters offered zones walk to them and play
// their scenes, groups gather before theirs starts, a tapped zone plays at once.
#include "meta/triggers/trigger_behaviours.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "engine/core/random.h"
#include "fakes/log_capture.h"
#include "meta/buildings/location_points.h"
#include "meta/characters/character_database.h"
#include "meta/characters/character_jobs.h"
#include "meta/characters/fake_character.h"
#include "meta/characters/presentation/character_tap.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/quests/quest_interval.h"
#include "meta/triggers/character_zone.h"
#include "meta/triggers/presentation/trigger_interaction.h"
#include "meta/triggers/trigger_chains.h"
#include "meta/triggers/trigger_sets.h"
#include "meta/triggers/trigger_zone_model.h"

namespace {

using contracts::ECharacterId;
using meta::ETriggerZoneState;

// Time stands still here until a test writes to now. The seconds passed to CustomUpdate do not
// advance this clock, so a cooldown measured with it cannot run out merely because frames go by.
struct BehaviourClock : app::IDateTimeProvider {
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  engine::DateTime now = engine::DateTime::FromTicks(638000000000000000);
};

// Every quest interval counts as current, so quest progress does not keep a zone from being chosen
// in these tests.
struct BehaviourQuests : meta::IQuestIntervalProvider {
  bool IsInPreciseQuestInterval(std::int32_t, std::int32_t) const override { return true; }
};

// Walks only when the test says it arrived.
class WalkMoveView : public test_characters::FakeMoveView {
 public:
  // _at refers to the character's own position, not to a copy, so Arrive moves the character
  // itself. The vector must outlive the view.
  explicit WalkMoveView(engine::Vec3& position) : FakeMoveView(position), _at(position) {}
  // The stored callback doubles as the moving flag. A Move given an empty onFinish would therefore
  // count as not moving.
  bool IsMoving() const override { return static_cast<bool>(pending); }
  // Records the order and leaves the position alone. A second Move replaces the waiting callback
  // without calling it, and moves counts orders given, not walks completed.
  void Move(engine::Vec3 destination, std::function<void()> onFinish, std::optional<float>, std::optional<float>,
            bool forceFirstMove) override {
    target = destination;
    pending = std::move(onFinish);
    forced = forceFirstMove;
    ++moves;
  }
  // Dropping the callback means a stopped walk does not report its end. A later Arrive still puts
  // the character on the last target but calls nothing.
  void Stop() override {
    pending = nullptr;
    FakeMoveView::Stop();
  }
  bool CheckReachedDestination() const override { return !pending; }
  // Compares squared ground distance with 0.1 squared and ignores height. From {-5, 0, 0} to the
  // counter at {0, 0, 2} it is 25 + 4 = 29, so a walk is needed; standing on the point gives 0.
  bool CheckReachedDestination(engine::Vec3 d) const override {
    const float dx = _at.x - d.x, dz = _at.z - d.z;
    return dx * dx + dz * dz <= 0.01f;
  }
  // The position changes before the callback runs, so the code that starts the scene already finds
  // the character on its point.
  void Arrive() {
    _at = target;
    auto done = std::move(pending);
    // A moved-from std::function has no specified state, so it is cleared by hand. This must come
    // before the call: the callback may order another Move, and clearing afterwards would lose
    // that new walk.
    pending = nullptr;
    if (done) done();
  }

  engine::Vec3 target;
  std::function<void()> pending;
  bool forced = false;
  int moves = 0;

 private:
  engine::Vec3& _at;
};

// The inherited position is constructed before the walk member, which is why the view can bind to
// it here.
struct Walker : test_characters::FakeCharacter {
  Walker(ECharacterId id, engine::Vec3 at) : FakeCharacter(id, at) {}
  bool IsMoving() const override { return walk.IsMoving(); }
  contracts::ICharacterMoveView* CharacterMoveView() override { return &walk; }
  WalkMoveView walk{position};
};

// Keeps a scene playing until the test ends it.
struct BehaviourPlayer : meta::ICutsceneExecutor {
  bool IsLastCutsceneSkip() const override { return false; }
  // Notes the start and returns an empty handle. The scene counts as running until finish raises
  // the event.
  engine::RoutineHandle Execute(contracts::CutsceneDataPtr data) override {
    played.push_back({data->Name(), data});
    return {};
  }
  // Counts the stop without raising the finished event, so the zone and scene state a test sees
  // after a stop is the work of the code that asked for it.
  void BreakeExecution(const contracts::ICutsceneData&) override { ++stops; }
  // Ends the scene started last, so at least one must have been played: back() on an empty vector
  // is undefined.
  void finish() { OnCurrentCutSceneFinished.Raise(played.back().data); }
  struct Played {
    std::string scene;
    contracts::CutsceneDataPtr data;
  };
  // Entries are not removed when a scene ends or is stopped, so the size is the number of starts
  // so far.
  std::vector<Played> played;
  int stops = 0;
};

// Every reference is a graph of no steps, named after it.
struct BehaviourGraphs : meta::CutsceneGraphLoader {
  // The callback runs before Load returns, so a scene can start within the very call that asked
  // for it. The map keeps the graph, and asking again for the same reference gives the same
  // object.
  void Load(const std::string& reference, Callback callback) override {
    auto& graph = graphs[reference];
    if (!graph)
      graph = std::make_shared<contracts::CutsceneGraph>(contracts::CutsceneGraph{
          reference, std::make_shared<contracts::CutsceneData>(reference, contracts::CutsceneSteps{})});
    callback(graph);
  }
  std::map<std::string, std::shared_ptr<contracts::CutsceneGraph>> graphs;
};

meta::CharacterGroupPtr BehaviourGroupOf(std::vector<ECharacterId> ids) {
  auto group = std::make_shared<meta::CharacterGroupDatabaseAsset>();
  group->_characterIds = std::move(ids);
  return group;
}

// The name serves as the zone's Description, by which the tests look up its model, and as the stem
// of its scene: "Counter" plays "CounterScene".
meta::TriggerZoneData BehaviourZone(std::string name, std::vector<meta::TriggerZoneData::CharacterPoint> points,
                                    bool isGroup = false) {
  meta::TriggerZoneData zone;
  zone.Description = name;
  zone.Triggers = {meta::TriggerData{-1, -1, name + "Scene", ""}};
  zone.Cooldown = 20;
  zone.IsGroup = isGroup;
  zone.CharacterPoints = std::move(points);
  return zone;
}

// Alex and Amelia may use the hall: the counter alone, or a chat at the booth together.
struct BehaviourWorld {
  // The order of these members matters. Each object is built from references or pointers to ones
  // declared above it, and destruction runs the other way, so a member moved above something it
  // uses would bind to an object not yet constructed.
  BehaviourClock clock;
  BehaviourQuests quests;
  engine::SharedRandom random{5};
  meta::CharacterDatabase characters;
  meta::CharacterJobDataStorage jobs;
  meta::CharacterZoneStorage zoneStorage;
  meta::TriggerSceneStorage scenes;
  meta::CharacterCharacterZoneController zones{jobs, zoneStorage};
  BehaviourGraphs graphs;
  meta::TriggerZoneModelFactory modelFactory{quests, clock, random, &graphs, nullptr};
  meta::ZoneModelRuntimeStorage zoneModels;
  meta::TriggerZoneModelProvider models{modelFactory, zoneModels};
  meta::TriggersPointDatabase points{Points()};
  meta::CharacterToNPCIdConverter converter;
  meta::CharacterBlueprintDatabase blueprints{meta::CharacterBlueprintDatabaseAsset{}, random};
  // Must stand before sets, whose initializer calls Set() and writes through this pointer. The set
  // keeps the same pointer, so a test can still change the hall after the world is built.
  std::shared_ptr<meta::CharacterTriggersDatabaseAsset> hall = std::make_shared<meta::CharacterTriggersDatabaseAsset>();
  meta::ProxyCharacterTriggerDatabase sets{Set(), blueprints, converter};
  meta::TriggerZoneCharacterCheckChain characterCheck;
  meta::TriggerZoneModelCheckChain modelCheck{models};
  meta::TriggerZoneQuestCheckChain questCheck{quests};
  meta::CharacterCheckNoJobChain noJob{jobs};
  meta::CharacterCheckTriggerChain membersFree{zoneStorage, scenes, characters, points, sets};
  meta::SingleTriggerZoneChain single{{&characterCheck, &modelCheck, &questCheck}};
  // Uses the same three zone checks as the single chain, plus two further checks built on the job,
  // zone, scene and point stores.
  meta::GroupTriggerZoneChain group{{&characterCheck, &modelCheck, &questCheck}, {&noJob, &membersFree}};
  meta::TriggerZoneController zoneController{{&single, &group}, quests, random};
  BehaviourPlayer player;
  meta::CutsceneUtil util;
  meta::TriggerSceneController sceneController{zones, scenes, characters, &player, &util};
  meta::GroupTriggerBehaviour groupBehaviour{characters, zones, sceneController, points, models, nullptr};
  meta::IdleTriggerBehaviour idle{sceneController, points, models, zones};
  meta::InteractionTriggerBehaviour interaction{sceneController, models, zones};
  meta::TriggerBehaviourProvider behaviourProvider{{&groupBehaviour, &idle, &interaction}};
  meta::TriggerBehaviourController behaviours{behaviourProvider};
  meta::CharacterTriggerController offers{characters,     zones,      sets,           converter,
                                          zoneController, behaviours, sceneController};
  meta::TriggerControllerFacade facade{offers};
  // The start delay's frame, then the first frame that moves anyone.
  void FirstPass() {
    // Spends the whole delay in one frame, where the first test spends it in four.
    facade.CustomUpdate(meta::TriggerControllerFacade::StartDelay);
    facade.CustomUpdate(0.25f);
  }

  // Neither walker is in the registry until a test adds it, so each test decides who can be
  // offered a zone. Both start away from all three points.
  Walker alex{ECharacterId::Alex, {-5, 0, 0}};
  Walker amelia{ECharacterId::Amelia, {5, 0, 0}};

  static meta::LocationPointsDatabaseAsset Points() {
    meta::LocationPointsDatabaseAsset asset;
    asset.SetPoints({{"Counter", {0, 0, 2}, -1}, {"BoothA", {3, 0, 6}, -1}, {"BoothB", {4, 0, 6}, -1}});
    return asset;
  }
  // Runs while the world is still being constructed and may touch only members declared before
  // sets. Both characters get the same hall, so they compete for the same zones.
  meta::TriggerSetPtr Set() {
    const auto both = BehaviourGroupOf({ECharacterId::Alex, ECharacterId::Amelia});
    hall->_triggerGroup.Description = "Hall";
    hall->_triggerGroup.TriggerZones = {BehaviourZone("Counter", {{"Counter", both}})};
    auto set = std::make_shared<meta::CharactersDatabaseAsset>();
    // Alex starts about 5.4 units from the counter and 10 from BoothA, both under this limit.
    set->_triggerMaxDistance = 50.0f;
    for (auto id : {ECharacterId::Alex, ECharacterId::Amelia})
      set->_characterTriggerGroupDatas.push_back({id, {{meta::ECharacterTriggerType::Idle, hall}}});
    return set;
  }
  // The reference points into the hall's vector, so adding a zone to the hall can invalidate it.
  // The index is not checked.
  const meta::TriggerZoneData& Zone(std::size_t i) const { return hall->_triggerGroup.TriggerZones[i]; }
  // A zone whose model has not been created yet reads as Available, so that answer does not prove
  // a model exists.
  ETriggerZoneState StateOf(const std::string& name) const {
    const auto* model = models.Find(name);
    return model ? model->State() : ETriggerZoneState::Available;
  }
};

TEST(TriggerBehaviours, IdleCharacterIsSentOneSecondAfterStartAndPlaysOnArrival) {
  BehaviourWorld w;
  w.characters.Add(&w.alex);
  // Four frames of 0.25 add up to the one second of delay, and even the fourth sends nobody. The
  // fifth, below, is the first to move Alex.
  for (int frame = 0; frame < 4; ++frame) w.facade.CustomUpdate(0.25f);
  EXPECT_EQ(w.alex.walk.moves, 0) << "the frame that uses up the delay still waits";
  w.facade.CustomUpdate(0.25f);
  ASSERT_EQ(w.alex.walk.moves, 1);
  // An idle walk is not forced, whereas the walks to a group scene are.
  EXPECT_FALSE(w.alex.walk.forced);
  EXPECT_FLOAT_EQ(w.alex.walk.target.z, 2.0f);
  // The zone is taken when the walk begins, not on arrival, so nobody else can be sent there in
  // the meantime.
  EXPECT_EQ(w.StateOf("Counter"), ETriggerZoneState::Occupied);
  EXPECT_TRUE(w.player.played.empty());  // not before it arrives
  w.facade.CustomUpdate(0.25f);
  EXPECT_EQ(w.alex.walk.moves, 1);  // busy in its zone: not offered again
  // The walk's callback and the fake loader both run at once, so the scene has started by the time
  // this returns.
  w.alex.walk.Arrive();
  ASSERT_EQ(w.player.played.size(), 1u);
  EXPECT_EQ(w.player.played[0].scene, "CounterScene");
  // The scene ends: the zone cools down and the character is free again.
  w.player.finish();
  EXPECT_EQ(w.StateOf("Counter"), ETriggerZoneState::Cooldown);
  EXPECT_EQ(w.zones.GetCharacterZone(w.alex), nullptr);
  EXPECT_EQ(w.scenes.GetScene(w.alex), nullptr);
}

TEST(TriggerBehaviours, OccupiedZoneIsNotOfferedToASecondCharacter) {
  BehaviourWorld w;
  w.characters.Add(&w.alex);
  w.characters.Add(&w.amelia);
  w.FirstPass();
  // The sum leaves open which of the two is sent. The hall has a single zone, so a total of 2
  // would mean it was given out twice.
  const int sent = w.alex.walk.moves + w.amelia.walk.moves;
  EXPECT_EQ(sent, 1);
  w.facade.CustomUpdate(0.25f);
  EXPECT_EQ(w.alex.walk.moves + w.amelia.walk.moves, 1);
}

// One character at a time in the blocked groups; the block ends when its holder is
// released or, idle again, is looked at for a new zone.
TEST(TriggerBehaviours, BlockedGroupTakesOneCharacterAtATime) {
  BehaviourWorld w;
  w.hall->_triggerGroup.IsBlocked = true;
  const auto both = BehaviourGroupOf({ECharacterId::Alex, ECharacterId::Amelia});
  // With a second zone standing free, an occupied zone cannot explain why Alex stays put; the hold
  // on the group must.
  w.hall->_triggerGroup.TriggerZones.push_back(BehaviourZone("Booth", {{"BoothA", both}}));
  // Amelia is alone in the registry for the first pass, which makes her the holder whichever zone
  // is picked.
  w.characters.Add(&w.amelia);
  w.FirstPass();
  ASSERT_EQ(w.amelia.walk.moves, 1);
  w.characters.Add(&w.alex);
  w.facade.CustomUpdate(0.25f);
  EXPECT_EQ(w.alex.walk.moves, 0) << "a free zone, but the group is held";

  // The trigger system is reset (no release is announced) and every zone cools down:
  // Amelia, idle again, is looked at and drops her hold though she finds no zone.
  w.facade.SetEnabled(false);
  // The two frames that follow last only 0.25 each, so the test also relies on the start delay not
  // being served again after switching back on.
  w.facade.SetEnabled(true);
  for (const auto& zone : w.hall->_triggerGroup.TriggerZones)
    w.models.GetOrCreateTriggerZone(&w.hall->_triggerGroup, zone).SetState(ETriggerZoneState::Cooldown);
  // With both zones cooling down nobody can be sent, so the total stays at Amelia's one earlier
  // walk while her hold is dropped.
  w.facade.CustomUpdate(0.25f);
  EXPECT_EQ(w.alex.walk.moves + w.amelia.walk.moves, 1);
  // A second is 10,000,000 ticks, so this adds exactly the 20 of the zones' Cooldown. The clock
  // had not moved since the cooldown was set, so reaching the limit must already count as over.
  w.clock.now = engine::DateTime::FromTicks(w.clock.now.Ticks() + 20 * 10'000'000LL);
  w.facade.CustomUpdate(0.25f);
  EXPECT_EQ(w.alex.walk.moves, 1) << "first in the registry, no longer blocked";
  // Alex now holds the group, which keeps Amelia from the zone still free.
  EXPECT_EQ(w.amelia.walk.moves, 1);
}

TEST(TriggerBehaviours, CharacterAlreadyOnItsPointStartsAtOnce) {
  BehaviourWorld w;
  // This is the counter's own point, so the distance is 0 and the scene starts during the first
  // pass without a walk order.
  w.alex.position = {0, 0, 2};
  w.characters.Add(&w.alex);
  w.FirstPass();
  EXPECT_EQ(w.alex.walk.moves, 0);
  EXPECT_EQ(w.player.played.size(), 1u);
}

TEST(TriggerBehaviours, GroupSceneStartsWhenTheLastMemberArrives) {
  BehaviourWorld w;
  w.characters.Add(&w.alex);
  w.characters.Add(&w.amelia);
  // Each point admits one character, which fixes who goes where. The zone is not in the hall and
  // the infos below carry a pointer to it, so it has to stay alive for the whole test.
  const auto booth = BehaviourZone(
      "Booth",
      {{"BoothA", BehaviourGroupOf({ECharacterId::Alex})}, {"BoothB", BehaviourGroupOf({ECharacterId::Amelia})}},
      /*isGroup=*/true);
  // Amelia was in a scene of her own: she leaves it for the group's.
  const meta::TriggerBehaviourInfo own{nullptr, &w.Zone(0), &w.amelia};
  // The behaviours are run directly and no frame is updated, so the start delay and the zone
  // checks play no part.
  w.idle.Execute(&own);
  w.amelia.walk.Arrive();
  ASSERT_EQ(w.player.played.size(), 1u);

  const meta::TriggerBehaviourInfo info{nullptr, &booth, &w.alex};
  // The info names Alex alone. Amelia has to be found through the zone's second point.
  w.groupBehaviour.Execute(&info);
  // A zone left for another scene is free at once; it does not cool down as it does after a scene
  // that ran to its end.
  EXPECT_EQ(w.StateOf("Counter"), ETriggerZoneState::Available);
  EXPECT_EQ(w.player.stops, 1);
  EXPECT_TRUE(w.alex.walk.forced && w.amelia.walk.forced);
  w.alex.walk.Arrive();
  // The one scene counted here is still Amelia's own from the counter.
  EXPECT_EQ(w.player.played.size(), 1u);  // Amelia still walking
  w.amelia.walk.Arrive();
  ASSERT_EQ(w.player.played.size(), 2u);
  EXPECT_EQ(w.player.played[1].scene, "BoothScene");
  EXPECT_EQ(w.scenes.GetCharacters(*w.player.played[1].data)->size(), 2u);
}

TEST(TriggerBehaviours, TappedZonePlaysAtOnceAndSwitchingOffClearsEverything) {
  BehaviourWorld w;
  w.characters.Add(&w.alex);
  w.FirstPass();
  w.alex.walk.Arrive();  // plays the counter
  const auto jukebox = BehaviourZone("Jukebox", {{"BoothA", BehaviourGroupOf({ECharacterId::Alex})}});
  // Everything happens inside this call: the running scene is stopped, its zone is released and
  // the tapped zone's scene starts, with no frame in between.
  w.facade.ObtainInteraction(jukebox);
  EXPECT_EQ(w.player.stops, 1);
  EXPECT_EQ(w.StateOf("Counter"), ETriggerZoneState::Available);
  ASSERT_EQ(w.player.played.size(), 2u);
  EXPECT_EQ(w.player.played[1].scene, "JukeboxScene");
  // The one walk is the earlier one to the counter. Alex is still standing there, not at BoothA.
  EXPECT_EQ(w.alex.walk.moves, 1);  // no walk to the tapped zone
  // A tapped zone is ready again as soon as its scene ends.
  w.player.finish();
  EXPECT_EQ(w.StateOf("Jukebox"), ETriggerZoneState::Available);

  // Moves Alex off the counter. Left on it he would start the scene without walking, and there
  // would be no walk to interrupt below.
  w.alex.position = {-5, 0, 0};
  w.facade.CustomUpdate(0.25f);
  ASSERT_EQ(w.alex.walk.moves, 2);
  w.facade.SetEnabled(false);
  EXPECT_EQ(w.zones.GetCharacterZone(w.alex), nullptr);
  // The position still changes, but whatever remains of the walk must not start a scene for a zone
  // already cleared.
  w.alex.walk.Arrive();  // the walk ends after the switch: nothing plays
  EXPECT_EQ(w.player.played.size(), 2u);
  w.facade.CustomUpdate(0.25f);
  EXPECT_EQ(w.alex.walk.moves, 2);
}

TEST(TriggerBehaviours, TappedTriggerObjectHandsItsZoneOverOrDeclines) {
  BehaviourWorld w;
  w.characters.Add(&w.alex);
  meta::TriggerZoneDirectory directory{{{"Hall", w.hall}}};
  meta::TriggerInteractionExecutor executor{w.facade};
  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::GameObject& object = scene.CreateObject("Jukebox");
  ASSERT_NE(directory.FindAsset("Counter"), nullptr);
  EXPECT_EQ(directory.FindAsset("Nowhere"), nullptr);
  const meta::TriggerZoneDatabaseAsset empty;
  // Three cases: no asset at all, an asset that holds no zone, and the hall's counter. The first
  // two must be declined so that the tap can go elsewhere.
  meta::TriggerInteractionModel unset, hollow{&empty}, counter{directory.FindAsset("Counter")};
  meta::RedorevTalkInteractionModel other;
  EXPECT_FALSE(executor.TryExecute(other, {}, object));
  EXPECT_FALSE(executor.TryExecute(unset, {}, object));
  EXPECT_FALSE(executor.TryExecute(hollow, {}, object)) << "an asset holding no zone";
  EXPECT_TRUE(w.player.played.empty());
  // No frame has been updated in this test, so a tap does not wait for the start delay.
  EXPECT_TRUE(executor.TryExecute(counter, {}, object));
  ASSERT_EQ(w.player.played.size(), 1u);
  EXPECT_EQ(w.player.played[0].scene, "CounterScene");

  // A zone that only a tap starts: the first character of its first point comes; one
  // busy with a job does not, and the tap still counts as handled.
  auto tapZones = std::make_shared<std::vector<meta::TriggerZoneData>>();
  tapZones->push_back(BehaviourZone("Call", {{"BoothA", BehaviourGroupOf({ECharacterId::Amelia})}}));
  meta::TriggerZoneDirectory withTaps{{{"Hall", w.hall}}, tapZones};
  meta::TriggerInteractionExecutor tapExecutor{w.facade};
  meta::TriggerInteractionModel call{withTaps.FindAsset("Call")};
  w.characters.Add(&w.amelia);
  // The job is what keeps Amelia away: she is registered and the zone is free, and the same tap
  // works once the job is removed.
  w.jobs.CreateJob(ECharacterId::Amelia, "BoothA", "Counter", {});
  EXPECT_TRUE(tapExecutor.TryExecute(call, {}, object));
  EXPECT_EQ(w.player.played.size(), 1u);
  w.jobs.RemoveJob(ECharacterId::Amelia);
  EXPECT_TRUE(tapExecutor.TryExecute(call, {}, object));
  ASSERT_EQ(w.player.played.size(), 2u);
  EXPECT_EQ(w.player.played[1].scene, "CallScene");
  // The zone comes from the tap list and not from a trigger group, so its model has no group to
  // point to.
  EXPECT_EQ(w.models.Find("Call")->GroupData(), nullptr);
}

// A tap template names its zone's asset: the object is built with that asset, or with
// none where the designer set no zone (silently) or named one no asset has (logged as it
// is built), and its tap then passes on to the next object.
TEST(TriggerBehaviours, ATapTemplateGetsItsZonesAssetByNameAndOneWithoutDeclinesItsTap) {
  // The process id keeps test processes running side by side out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("trigger_tap_test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the library is given the directory.
  std::ofstream(dir / "tap.json") << R"({"name": "Jukebox", "components": [{"type": "TriggerInteractionModel"}]})";
  std::ofstream(dir / "counter.json")
      << R"({"name": "Bar", "components": [{"type": "TriggerInteractionModel", "zone": "Counter"}]})";
  std::ofstream(dir / "nowhere.json")
      << R"({"name": "Door", "components": [{"type": "TriggerInteractionModel", "zone": "Nowhere"}]})";
  engine::TemplateLibrary templates{dir.string()};
  // The component registration and the directory must be given the same object: the directory puts
  // the zone assets in, and the components find them there by name.
  auto shared = std::make_shared<meta::TriggerZoneAssets>();
  meta::TriggerZoneAssets& assets = *shared;
  meta::RegisterTriggerInteractionComponents(templates, shared);
  BehaviourWorld w;
  w.characters.Add(&w.alex);
  engine::FrameClock clock;
  engine::Scene scene{clock};
  meta::TriggerInteractionExecutor executor{w.facade};
  fakes::ErrorLog errors;
  {
    // Has to exist before the templates are instantiated, because the zone name is looked up while
    // the object is being built. The inner scope ends its life before the last check.
    meta::TriggerZoneDirectory directory{{{"Hall", w.hall}}, nullptr, &assets};
    auto& unset = templates.Instantiate("tap", scene);
    // The component is there even without a zone, so the refused tap comes from the missing zone
    // and not from a missing component.
    ASSERT_NE(unset.GetComponent<meta::TriggerInteractionModel>(), nullptr);
    EXPECT_EQ(unset.GetComponent<meta::TriggerInteractionModel>()->TriggerZone(), nullptr);
    EXPECT_FALSE(executor.TryExecute(*unset.GetComponent<meta::TriggerInteractionModel>(), {}, unset));
    EXPECT_TRUE(errors.lines.empty()) << errors.All();
    auto& counter = templates.Instantiate("counter", scene);
    EXPECT_EQ(counter.GetComponent<meta::TriggerInteractionModel>()->TriggerZone(), directory.FindAsset("Counter"));
    EXPECT_TRUE(errors.lines.empty()) << errors.All();
    auto& nowhere = templates.Instantiate("nowhere", scene);
    EXPECT_EQ(nowhere.GetComponent<meta::TriggerInteractionModel>()->TriggerZone(), nullptr);
    // One line in total: the template without a zone and the one with a known zone added nothing.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("no trigger zone 'Nowhere'"), std::string::npos) << errors.All();
    EXPECT_FALSE(executor.TryExecute(*nowhere.GetComponent<meta::TriggerInteractionModel>(), {}, nowhere));
    EXPECT_TRUE(w.player.played.empty());
    EXPECT_TRUE(executor.TryExecute(*counter.GetComponent<meta::TriggerInteractionModel>(), {}, counter));
    EXPECT_EQ(w.player.played.size(), 1u);
  }
  EXPECT_EQ(assets.Find("Counter"), nullptr) << "the directory's assets go with it";
  std::filesystem::remove_all(dir);
}

}  // namespace
