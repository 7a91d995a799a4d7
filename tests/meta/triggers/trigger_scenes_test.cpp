// Trigger scenes on the real cutscene executor: a zone's scene is re-cast onto whoever
// came, plays frame by frame, and frees its zone at the end; a scene broken off by a
// story cutscene or by its character leaving the scene ends nothing and holds nothing.
#include "meta/triggers/trigger_scenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/game_time.h"
#include "engine/core/random.h"
#include "meta/characters/character_database.h"
#include "meta/characters/character_jobs.h"
#include "meta/characters/fake_character.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/presentation/steps/character_steps.h"
#include "meta/quest_test_bases.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_interval.h"
#include "meta/triggers/character_zone.h"
#include "meta/triggers/trigger_zone_model.h"

namespace {

using contracts::ECharacterId;
using contracts::ECutsceneStepType;
using meta::ETriggerZoneState;
using test_characters::FakeCharacter;

// Time stands still here until a test writes `now`. Running fiber frames never moves it, so the
// length of a scene in frames and a cooldown in seconds are driven separately.
struct SceneClock : app::IDateTimeProvider {
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  engine::DateTime now = engine::DateTime::FromTicks(638000000000000000);
};

// Quests up to `done` are done.
struct SceneQuests : meta::IQuestIntervalProvider {
  bool IsInPreciseQuestInterval(std::int32_t from, std::int32_t to) const override {
    // `from` is inclusive, `to` is exclusive, and -1 leaves that side open. With done = 1 the
    // range 1..-1 is open (1 <= 1) and -1..2 is still open (2 > 1); at done = 2 the latter closes.
    return (from == -1 || from <= done) && (to == -1 || to > done);
  }
  int done = 0;
};

// Plays a turn step for as many frames as its TransitionDuration says, noting whom it
// acted on.
struct HoldTurnExecutor : meta::ICutsceneStepExecutor {
  ECutsceneStepType StepType() const override { return ECutsceneStepType::WatchTo; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(contracts::ICutsceneStepData& data, contracts::CutsceneInfo&) override {
    // The cast holds because this executor registers for WatchTo only and the scenes here are
    // built from Turn steps alone.
    auto& step = static_cast<meta::WatchToStepData&>(data);
    // A step that was re-cast carries a character pointer, which wins over the authored id. The
    // entry is written before the first wait, so a step shows up in actedOn as soon as it starts,
    // with no frame run.
    actedOn.push_back(step.Character ? step.Character->CharacterId() : step.CharacterId);
    // One suspension per frame: a duration of 3 waits three times, and 0 would finish the step
    // without waiting at all.
    for (int i = 0; i < static_cast<int>(step.TransitionDuration); ++i) co_await engine::NextFrame{};
  }
  void ExecuteSkipped(contracts::ICutsceneStepData&, contracts::CutsceneInfo&) override {}
  // Counts steps cut off while running. A step that reaches its end by itself adds nothing here.
  void BreakExecution(contracts::ICutsceneStepData&) override { ++breaks; }
  std::vector<ECharacterId> actedOn;
  int breaks = 0;
};

struct SceneCharacters : contracts::ICharactersManager {
  void RemoveCharacter(contracts::ICharacter&) override {}
  explicit SceneCharacters(contracts::ICharacterDatabase& characters) : _characters(characters) {}
  void GetOrCreateCharacter(ECharacterId id, std::function<void(contracts::ICharacter&)> callback, bool) override {
    // Only looks up and never creates. For an id that is not in the database the callback is not
    // called.
    if (auto* character = _characters.Get(id); character && callback) callback(*character);
  }
  contracts::ICharacterDatabase& _characters;
};

// Builds a step as an author would: an id and no character pointer. HoldTurnExecutor reads the
// duration back as a number of frames.
std::shared_ptr<meta::WatchToStepData> Turn(ECharacterId id, int frames) {
  auto step = std::make_shared<meta::WatchToStepData>();
  step->CharacterId = id;
  step->TransitionDuration = static_cast<float>(frames);
  return step;
}

// Graphs by reference; a reference it does not hold loads as none. Group loads answer when
// the test says so.
struct SceneGraphs : meta::CutsceneGraphLoader {
  void Load(const std::string& reference, Callback callback) override {
    // The callback runs inside Load, so a zone that names a graph directly has its scene under way
    // when TryStartScene returns.
    const auto it = graphs.find(reference);
    callback(it == graphs.end() ? nullptr : it->second);
  }
  void Add(const std::string& reference, contracts::CutsceneSteps steps) {
    // The reference also becomes the name of the scene data, which is what the queue tests read
    // back. The map keeps shared ownership, so a test can look at the authored steps after a run.
    // Adding a reference again replaces its graph.
    graphs[reference] = std::make_shared<contracts::CutsceneGraph>(
        contracts::CutsceneGraph{reference, std::make_shared<contracts::CutsceneData>(reference, std::move(steps))});
  }
  std::map<std::string, std::shared_ptr<contracts::CutsceneGraph>> graphs;
};

struct SceneGroups : meta::CutSceneGroupLoader {
  void Load(const std::string& reference, Callback callback) override { pending.push_back({reference, callback}); }
  void Answer(std::shared_ptr<meta::CutSceneGroupDatabaseAsset> group) {
    // The list is moved out before any callback runs, so a callback that asks for another group
    // appends to a fresh `pending` and does not disturb the loop. The clear() puts the moved-from
    // vector into a known state.
    auto waiting = std::move(pending);
    pending.clear();
    // Each waiting request gets the same answer whatever reference it asked for; a null group
    // plays the part of a failed load.
    for (auto& [reference, callback] : waiting) callback(group);
  }
  std::vector<std::pair<std::string, Callback>> pending;
};

meta::CharacterGroupPtr SceneGroupOf(std::vector<ECharacterId> ids) {
  auto group = std::make_shared<meta::CharacterGroupDatabaseAsset>();
  group->_characterIds = std::move(ids);
  return group;
}

// Wires the real zone, scene and executor classes to the doubles above. Members hold references or
// pointers to members declared before them, so the declaration order is part of the wiring: moving
// one up past something it is built from would hand it an object not yet constructed.
struct SceneWorld {
  SceneWorld() {
    // Both steps are written for CitizenMan1 and last 3 + 1 frames, while the counter's group also
    // admits CitizenGirl1. That gap is what lets a test see the re-cast.
    graphs.Add("counter", {Turn(ECharacterId::CitizenMan1, 3), Turn(ECharacterId::CitizenMan1, 1)});
    graphs.Add("chat", {Turn(ECharacterId::Alex, 2), Turn(ECharacterId::Amelia, 1)});
    counter.Description = "Citizen_Counter";
    counter.Cooldown = 25;
    // The two numbers are the quest range, open on both sides here; then come the graph reference
    // and the group reference, of which one is filled.
    counter.Triggers = {meta::TriggerData{-1, -1, "counter", ""}};
    counter.CharacterPoints = {{"Counter", SceneGroupOf({ECharacterId::CitizenMan1, ECharacterId::CitizenGirl1})}};
    chat.Description = "Terrace_Chat";
    chat.Cooldown = 60;
    chat.IsGroup = true;
    chat.Triggers = {meta::TriggerData{-1, -1, "chat", ""}};
    chat.CharacterPoints = {{"ChatA", SceneGroupOf({ECharacterId::Alex})},
                            {"ChatB", SceneGroupOf({ECharacterId::Amelia})}};
    // The lambda captures `this`, so a world has to stay where it was built. The bag is the last
    // member and is therefore destroyed before `started`, which the lambda writes to.
    subscriptions += scenes.OnStartPlayTrigger.Subscribe([this](const std::string& zone, contracts::ICharacter& who) {
      started.push_back({zone, who.CharacterId()});
    });
  }
  // Both are shut down in the destructor body, while all members still exist. The scenes go first
  // because they work through the executor they were given.
  ~SceneWorld() {
    scenes.Dispose();
    executor.Dispose();
  }
  // What the idle behaviour does once the character has arrived.
  meta::ITriggerZoneModel& Arrive(const meta::TriggerZoneData& zone, contracts::ICharacter& character) {
    // The order matters: the zone has to be held by the character before its scene is tried, and
    // the model must exist before it can be held. The first visit creates the model.
    auto& model = models.GetOrCreateTriggerZone(&group, zone);
    zones.AssignZoneToCharacter(model, character);
    scenes.TryStartScene(zone, character);
    return model;
  }
  void Seconds(double seconds) {
    // One second is 10,000,000 ticks. Rounding keeps fractions exact: 24.9 s and then 0.1 s add
    // 249,000,000 and 1,000,000 ticks, exactly 25 s, where truncation could fall a tick short of
    // the cooldown's edge.
    clock.now = engine::DateTime::FromTicks(clock.now.Ticks() + std::llround(seconds * 1e7));
  }

  SceneClock clock;
  SceneQuests quests;
  engine::SharedRandom random{7};
  app::testing::FiberTestDouble fibers;
  meta::CharacterDatabase characters;
  meta::CharacterJobDataStorage jobs;
  meta::CharacterZoneStorage zoneStorage;
  meta::CharacterCharacterZoneController zones{jobs, zoneStorage};
  meta::TriggerSceneStorage storage;
  SceneGraphs graphs;
  SceneGroups groups;
  meta::TriggerZoneModelFactory modelFactory{quests, clock, random, &graphs, &groups};
  // Built without a quest controller, so no quest event refills the queues of this world; tests
  // that change `done` call ShuffleTriggers themselves.
  meta::ZoneModelRuntimeStorage zoneModels;
  meta::TriggerZoneModelProvider models{modelFactory, zoneModels};
  HoldTurnExecutor turn;
  // WatchTo is the only step type this executor can play, so a graph with another kind of step
  // needs its own executor added here.
  meta::CutsceneStepExecutorStorage stepExecutors{{&turn}};
  meta::CutsceneModelStorage runs;
  SceneCharacters manager{characters};
  meta::CutsceneExecutor executor{stepExecutors, fibers, runs, manager};
  meta::CutsceneUtil util;
  meta::TriggerSceneController scenes{zones, storage, characters, &executor, &util};
  meta::TriggerGroupData group;
  meta::TriggerZoneData counter, chat;
  std::vector<std::pair<std::string, ECharacterId>> started;
  engine::SubscriptionBag subscriptions;
};

TEST(TriggerScenes, SingleZoneSceneIsRecastPlaysToItsEndAndCoolsTheZoneDown) {
  SceneWorld w;
  FakeCharacter girl(ECharacterId::CitizenGirl1);
  w.characters.Add(&girl);
  // The scene runs up to its first wait inside this call, so the start event and the first turn
  // can be checked before any frame.
  auto& zone = w.Arrive(w.counter, girl);
  ASSERT_EQ(w.started.size(), 1u);
  EXPECT_EQ(w.started[0].first, "Citizen_Counter");
  // Authored for CitizenMan1, played by the girl who came; the graph keeps its author.
  EXPECT_EQ(w.turn.actedOn, std::vector<ECharacterId>{ECharacterId::CitizenGirl1});
  // The graph is shared by later runs of the same scene. Writing the girl into its step would cast
  // her for the next visitor too, so the re-cast must not touch it.
  const auto& authored = static_cast<const meta::WatchToStepData&>(*w.graphs.graphs["counter"]->Data->Steps()[0]);
  EXPECT_EQ(authored.CharacterId, ECharacterId::CitizenMan1);
  EXPECT_EQ(authored.Character, nullptr);
  EXPECT_NE(w.storage.GetScene(girl), nullptr);

  // These three frames use up the first step. The zone has to stay held until the second step has
  // also finished, which the next three frames more than cover.
  w.fibers.Frame(3);
  EXPECT_EQ(zone.State(), ETriggerZoneState::Occupied);  // the second step still plays
  w.fibers.Frame(3);
  EXPECT_EQ(w.turn.actedOn.size(), 2u);
  EXPECT_EQ(zone.State(), ETriggerZoneState::Cooldown);
  EXPECT_EQ(w.storage.GetScene(girl), nullptr);
  EXPECT_EQ(w.zones.GetCharacterZone(girl), nullptr);
  // Her release stops her and resets her probability exactly once; for the animator more than one
  // reset is accepted.
  EXPECT_EQ(girl.move.stops, 1);
  EXPECT_GE(girl.animator.resets, 1);
  EXPECT_EQ(girl.probResets, 1);

  // The cooldown runs on game time, to the second.
  w.Seconds(24.9);
  EXPECT_FALSE(zone.CanBeUsed());
  w.Seconds(0.1);
  EXPECT_TRUE(zone.CanBeUsed());
}

TEST(TriggerScenes, GroupSceneKeepsItsAuthoredCastAndReleasesEveryone) {
  SceneWorld w;
  FakeCharacter alex(ECharacterId::Alex), amelia(ECharacterId::Amelia);
  w.characters.Add(&alex);
  w.characters.Add(&amelia);
  // Arrive is not used here because both members must hold the zone before the scene starts, and
  // it would start the scene with the first of them.
  auto& zone = w.models.GetOrCreateTriggerZone(&w.group, w.chat);
  w.zones.AssignZoneToCharacter(zone, alex);
  w.zones.AssignZoneToCharacter(zone, amelia);
  w.scenes.TryStartScene(w.chat, alex);
  ASSERT_NE(w.storage.GetScene(alex), nullptr);
  // One running scene is filed under both characters, so the two lookups give the same pointer.
  EXPECT_EQ(w.storage.GetScene(alex), w.storage.GetScene(amelia));
  // Asking for a single member is enough to find a scene that was started by the other one.
  EXPECT_TRUE(w.scenes.AnySceneIsPlayedInGroup({&amelia}));
  w.fibers.Frame(10);
  EXPECT_EQ(w.turn.actedOn, (std::vector<ECharacterId>{ECharacterId::Alex, ECharacterId::Amelia}));
  EXPECT_EQ(zone.State(), ETriggerZoneState::Cooldown);
  EXPECT_EQ(w.zones.GetCharacterZone(alex), nullptr);
  EXPECT_EQ(w.zones.GetCharacterZone(amelia), nullptr);
  EXPECT_EQ(alex.probResets + amelia.probResets, 2);
}

// The scene stops where it is, its steps undo what they left running, and no end is
// played: a story cutscene takes everyone, or the character leaves the scene.
TEST(TriggerScenes, BrokenOffSceneEndsNothingAndHoldsNothing) {
  for (const bool storyTakesOver : {true, false}) {
    SceneWorld w;
    FakeCharacter girl(ECharacterId::CitizenGirl1);
    w.characters.Add(&girl);
    auto& zone = w.Arrive(w.counter, girl);
    // One frame into a step of three, so there is a running step to undo when the scene is broken
    // off.
    w.fibers.Frame(1);
    if (storyTakesOver) {
      w.zones.ClearAllZones();
      w.scenes.Reset();
    } else {
      // Taking her out of the database is all this case does; the scene controller was given that
      // database and has to break the scene and free the zone by itself.
      w.characters.Remove(girl);
    }
    EXPECT_EQ(w.turn.breaks, 1) << storyTakesOver;
    EXPECT_TRUE(w.storage.PlayingScenes().empty());
    EXPECT_TRUE(w.runs.LaunchedCutscenes().Entries().empty());
    EXPECT_EQ(w.zones.GetCharacterZone(girl), nullptr);
    // Ten frames exceed what was left of the scene, so a routine that had survived the break would
    // have reached the second step by now.
    w.fibers.Frame(10);
    EXPECT_EQ(w.turn.actedOn.size(), 1u);  // the second step never came
    // The zone opens at once. Its 25 seconds of cooldown belong to a scene that played to its end.
    EXPECT_EQ(zone.State(), ETriggerZoneState::Available);
  }
}

TEST(TriggerScenes, StoryCutsceneEndingReleasesNoTriggerCharacter) {
  SceneWorld w;
  FakeCharacter girl(ECharacterId::CitizenGirl1);
  w.characters.Add(&girl);
  w.Arrive(w.counter, girl);
  auto story = std::make_shared<contracts::CutsceneData>("story", contracts::CutsceneSteps{});
  // Story and trigger scenes share this executor, so an ending has to be matched to the scene it
  // belongs to before anyone is released. This story is tied to no character or zone.
  w.executor.Execute(story);  // ends inside the call
  EXPECT_NE(w.storage.GetScene(girl), nullptr);
  EXPECT_NE(w.zones.GetCharacterZone(girl), nullptr);
  // Breaking a character without a scene does nothing.
  FakeCharacter idle(ECharacterId::CitizenMan1);
  // He was never added to the database and holds no zone. The zero below also shows that the
  // girl's running step was left alone.
  w.scenes.BreakScene(idle);
  EXPECT_EQ(w.turn.breaks, 0);
}

TEST(TriggerScenes, GroupOfScenesLoadsLaterAndAFailedOneLeavesTheZoneHeld) {
  for (const bool loads : {true, false}) {
    SceneWorld w;
    FakeCharacter girl(ECharacterId::CitizenGirl1);
    w.characters.Add(&girl);
    // With the graph reference empty, the scene has to come from the group "scenes", whose load
    // waits in SceneGroups.
    w.counter.Triggers = {meta::TriggerData{-1, -1, "", "scenes"}};
    auto& zone = w.Arrive(w.counter, girl);
    // The start event is raised before the content is there, so its listeners cannot assume that a
    // step has already run.
    EXPECT_EQ(w.started.size(), 1u);
    EXPECT_TRUE(w.turn.actedOn.empty());  // not before the group has loaded
    ASSERT_EQ(w.groups.pending.size(), 1u);
    if (loads) {
      auto group = std::make_shared<meta::CutSceneGroupDatabaseAsset>();
      // A group holds graph references. "counter" is found in SceneGraphs at once, so the scene
      // starts inside Answer.
      group->_cutScenes = {"counter"};
      w.groups.Answer(group);
      EXPECT_EQ(w.turn.actedOn, std::vector<ECharacterId>{ECharacterId::CitizenGirl1});
    } else {
      w.groups.Answer(nullptr);
      EXPECT_TRUE(w.turn.actedOn.empty());
      EXPECT_EQ(zone.State(), ETriggerZoneState::Occupied);
      EXPECT_EQ(w.zones.GetCharacterZone(girl), &zone);
    }
  }
}

TEST(TriggerScenes, TappedZoneIsAvailableAtOnceWhenItsSceneEnds) {
  SceneWorld w;
  FakeCharacter girl(ECharacterId::CitizenGirl1);
  w.characters.Add(&girl);
  auto& zone = w.models.GetOrCreateTriggerZone(nullptr, w.counter);
  // The flag overrides the counter's cooldown of 25 seconds: the same scene that cools the zone
  // down after an ordinary visit leaves it Available here.
  zone.SetIsInteraction(true);
  w.zones.AssignZoneToCharacter(zone, girl);
  w.scenes.TryStartScene(w.counter, girl);
  w.fibers.Frame(10);
  EXPECT_EQ(zone.State(), ETriggerZoneState::Available);
  EXPECT_EQ(w.zones.GetCharacterZone(girl), nullptr);
}

// The queue: scenes in range in random order, refilled when it runs dry, reshuffled when
// a quest finishes; cooldown edges.
TEST(TriggerZoneModels, QueueRefillsItselfAndFollowsQuestProgress) {
  SceneWorld w;
  // No steps are needed, since these scenes are only drawn from the queue and named, never played.
  w.graphs.Add("early", {});
  w.graphs.Add("late", {});
  meta::TriggerZoneData zone = w.counter;
  zone.Triggers = {meta::TriggerData{-1, 2, "early", ""}, meta::TriggerData{1, -1, "late", ""}};
  auto& model = w.models.GetOrCreateTriggerZone(&w.group, zone);
  // Relies on SceneGraphs answering inside the call, so `name` is filled on return. "none" means
  // the model answered without a scene; an empty name would mean that it did not answer.
  auto next = [&] {
    std::string name;
    model.GetCutscene([&](contracts::CutsceneDataPtr scene) { name = scene ? scene->Name() : "none"; });
    return name;
  };
  // Only "early" is in range: every scene is "early", the queue never runs dry.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(next(), "early");
  w.quests.done = 1;
  // Changing `done` does not rebuild the queue. After the reshuffle both ranges are open, so two
  // draws give each scene once, in an order the test leaves open.
  w.models.ShuffleTriggers();
  const std::string first = next(), second = next();
  EXPECT_NE(first, second);
  EXPECT_TRUE((first == "early" || first == "late") && (second == "early" || second == "late"));
  // Quest 2 done closes "early" at once, even though the queue still held it.
  w.quests.done = 2;
  w.models.ShuffleTriggers();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(next(), "late");
  // The zone's own range closing empties the queue: available, yet unusable.
  meta::TriggerZoneData closing = zone;
  // Models are found by description, so the new name gives this copy its own model instead of the
  // one above.
  closing.Description = "Closing";
  // Open when the model is made (3 > 2) and closed once `done` is 3. "late" is still in range
  // then, so only the zone's own range can empty the queue.
  closing.QuestTo = 3;
  auto& closed = w.models.GetOrCreateTriggerZone(&w.group, closing);
  w.quests.done = 3;
  w.models.ShuffleTriggers();
  EXPECT_TRUE(closed.IsAvailable());
  EXPECT_FALSE(closed.CanBeUsed());
  EXPECT_EQ(w.models.GetOrCreateTriggerZone(nullptr, closing).GroupData(), &w.group);  // the first one made
}

// Only the events matter here.
class SceneQuestController : public meta::IQuestController {
 public:
  void DayStart() override {}
  void DayFinish() override {}
  // Raises nothing. The test raises OnFinishQuest itself, after it has moved `done`.
  void QuestFinish(std::int32_t) override {}
};

class SceneQuest : public quest_test_bases::QuestBase {
 public:
  std::int32_t Id() const override { return 1; }
  std::int32_t Number() const override { return 1; }
};

TEST(TriggerZoneModels, AFinishedQuestRefillsEveryQueue) {
  SceneWorld w;
  SceneQuestController questController;
  // A second set of models is needed because the one in SceneWorld listens to no quest controller.
  // questController is declared before the storage that keeps its address, so it outlives it.
  meta::TriggerZoneModelFactory modelFactory{w.quests, w.clock, w.random, &w.graphs, &w.groups};
  meta::ZoneModelRuntimeStorage zoneModels{&questController};
  meta::TriggerZoneModelProvider models{modelFactory, zoneModels};
  w.graphs.Add("early", {});
  w.graphs.Add("late", {});
  meta::TriggerZoneData zone = w.counter;
  // The ranges meet at 1 without overlapping: `to` excludes it and `from` includes it, so exactly
  // one scene is open at any `done`.
  zone.Triggers = {meta::TriggerData{-1, 1, "early", ""}, meta::TriggerData{1, -1, "late", ""}};
  auto& model = models.GetOrCreateTriggerZone(&w.group, zone);
  auto next = [&] {
    std::string name;
    model.GetCutscene([&](contracts::CutsceneDataPtr scene) { name = scene ? scene->Name() : "none"; });
    return name;
  };
  EXPECT_EQ(next(), "early");
  // The queue still holds "early"; the quest's end reshuffles it with the new range.
  w.quests.done = 1;
  SceneQuest quest;
  questController.OnFinishQuest.Raise(quest);
  EXPECT_EQ(next(), "late");
  zoneModels.Dispose();
  w.quests.done = 0;
  questController.OnFinishQuest.Raise(quest);  // no longer listened to
}

TEST(TriggerZoneModels, CooldownCountsFromItsFirstEntry) {
  for (const int cooldown : {30, 0}) {
    SceneWorld w;
    meta::TriggerZoneData zone = w.counter;
    zone.Cooldown = cooldown;
    auto& model = w.models.GetOrCreateTriggerZone(&w.group, zone);
    model.SetState(ETriggerZoneState::Occupied);
    EXPECT_FALSE(model.IsAvailable());
    model.SetState(ETriggerZoneState::Cooldown);
    // Without a cooldown the zone is available at once, although its state reads Cooldown.
    EXPECT_EQ(model.IsAvailable(), cooldown == 0);
    w.Seconds(20);
    model.SetState(ETriggerZoneState::Cooldown);  // again: the stamp stays
    // 20 + 9.9 = 29.9 seconds since the first entry, just short of 30. Had the second SetState
    // stamped the time anew, the zone would stay closed until 50 and the check after the next 0.1
    // would fail.
    w.Seconds(9.9);
    EXPECT_EQ(model.IsAvailable(), cooldown == 0) << cooldown;
    w.Seconds(0.1);
    EXPECT_TRUE(model.IsAvailable());
    // Availability is worked out from the clock. The passing of time does not turn the state back
    // to Available, so code must ask IsAvailable and not compare states.
    EXPECT_EQ(model.State(), ETriggerZoneState::Cooldown);
  }
}

}  // namespace
