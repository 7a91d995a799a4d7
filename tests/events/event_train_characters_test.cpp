// The train scene's character and its trigger zones: the character made at the point of
// the run's progress, the once-a-second loop that sends a free character to a free
// zone, and the zones chosen by their cooldown alone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/game_time.h"
#include "engine/core/random.h"
#include "events/train/model/event_train_storage.h"
#include "events/train/scene/train_characters.h"
#include "meta/buildings/location_points.h"
#include "meta/characters/character_database.h"
#include "meta/characters/character_factory.h"
#include "meta/characters/character_jobs.h"
#include "meta/characters/fake_character.h"
#include "meta/quests/quest_interval.h"
#include "meta/triggers/character_zone.h"
#include "meta/triggers/trigger_behaviours.h"
#include "meta/triggers/trigger_data.h"
#include "meta/triggers/trigger_zone_model.h"

namespace event_train_characters_test {

using contracts::ECharacterId;
using namespace events;
using test_characters::FakeCharacter;

// Answers a request when the test says the template has loaded; requests for one id
// made meanwhile share the character.
class LoadingFactory : public meta::ICharacterFactory {
 public:
  // Parks the callback and answers nothing, so a test can look at the state between the request
  // and Load. The quest id is recorded for every call, also for one that joins a request already
  // waiting.
  void Create(ECharacterId id, std::function<void(contracts::ICharacter&)> callback, std::int32_t questId) override {
    quests.push_back(questId);
    waiting[id].push_back(std::move(callback));
  }
  void CreateFromBlueprintId(ECharacterId, ECharacterId, std::function<void(contracts::ICharacter&)>) override {}
  void Load(ECharacterId id) {
    made.push_back(std::make_unique<FakeCharacter>(id));
    // The callbacks are moved out and their entry erased before the first one runs, so a callback
    // that asks for the same id again opens a new waiting list and does not grow the vector being
    // walked.
    auto callbacks = std::move(waiting[id]);
    waiting.erase(id);
    for (auto& callback : callbacks)
      if (callback) callback(*made.back());
  }
  std::map<ECharacterId, std::vector<std::function<void(contracts::ICharacter&)>>> waiting;
  // Held by pointer, so a character keeps its address while the list grows; the references handed
  // to callbacks stay valid for the factory's lifetime.
  std::vector<std::unique_ptr<FakeCharacter>> made;
  std::vector<std::int32_t> quests;
};

// Nine points named "0" to "8" whose x repeats the name, so a position tells which point was used:
// progress 3 gives {3, 0, 2}. With z at 2 even point "0" differs from the origin, the place of a
// character whose point is missing.
meta::LocationPointsDatabaseAsset ProgressPoints() {
  meta::LocationPointsDatabaseAsset asset;
  std::vector<meta::Point> points;
  for (int progress = 0; progress <= 8; ++progress)
    points.push_back({std::to_string(progress), {static_cast<float>(progress), 0.0f, 2.0f}, -1});
  asset.SetPoints(points);
  return asset;
}

// The controller takes references to the factory, points, storage and characters, so it has to
// stay declared below them: members are built in declaration order and destroyed in reverse.
struct TrainCast {
  TrainCast() : points(ProgressPoints()), cast(factory, points, storage, characters) {
    cast.OnCreatedCharacter.Subscribe([this](ECharacterId id) { created.push_back(id); }).Detach();
  }
  LoadingFactory factory;
  meta::CutscenesPointDatabase points;
  EventTrainStorage storage;
  meta::CharacterDatabase characters;
  EventTrainCharacterController cast;
  std::vector<ECharacterId> created;
};

TEST(EventTrainCharacters, TheTrainsCharacterStandsAtThePointOfTheRunsProgress) {
  for (int progress : {0, 3}) {
    TrainCast train;
    train.storage.SetProgress(progress);
    train.cast.Initialize();
    EXPECT_EQ(train.characters.Get(ECharacterId::Lily), nullptr) << "still loading";
    train.factory.Load(ECharacterId::Lily);
    auto* lily = train.characters.Get(ECharacterId::Lily);
    ASSERT_NE(lily, nullptr);
    EXPECT_EQ(lily->Position(), (engine::Vec3{static_cast<float>(progress), 0.0f, 2.0f}));
    // The single entry also shows that Initialize asked the factory just once.
    EXPECT_EQ(train.factory.quests, std::vector<std::int32_t>{-1});
    EXPECT_EQ(train.created, std::vector<ECharacterId>{ECharacterId::Lily});
  }
}

TEST(EventTrainCharacters, ACutscenesCharacterIsMadeOnceOnDemandAndAMissingPointIsTheOrigin) {
  TrainCast train;
  // The points end at 8, so the name "12" finds nothing, and the character must still be made.
  train.storage.SetProgress(12);  // no point of that name
  std::vector<contracts::ICharacter*> handed;
  auto take = [&handed](contracts::ICharacter& who) { handed.push_back(&who); };
  // The first two requests come before Load and wait together; the third comes after it and must
  // be answered at once from the character that exists, since no second Load follows. That makes
  // three callbacks for one character made, and the differing last argument does not split them.
  train.cast.GetOrCreateCharacter(ECharacterId::Alex, take, false);
  train.cast.GetOrCreateCharacter(ECharacterId::Alex, take, true);
  train.factory.Load(ECharacterId::Alex);
  train.cast.GetOrCreateCharacter(ECharacterId::Alex, take, false);
  ASSERT_EQ(handed.size(), 3u);
  EXPECT_EQ(handed[0], handed[2]);
  EXPECT_EQ(train.factory.made.size(), 1u);
  EXPECT_EQ(handed[0]->Position(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
}

// Says yes to every interval, so no quest range can keep a zone out and the cooldown alone
// decides.
struct AnyQuest : meta::IQuestIntervalProvider {
  bool IsInPreciseQuestInterval(std::int32_t, std::int32_t) const override { return true; }
};

// Time stands still until a test writes now. Running frames therefore never shortens a cooldown.
struct Clock : app::IDateTimeProvider {
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  engine::DateTime now = engine::DateTime::FromTicks(638000000000000000);
};

// What the idle behaviour does at once: takes the zone's model and holds the zone.
struct HoldZone : meta::ITriggerBehaviour {
  HoldZone(meta::ITriggerZoneModelProvider& models, meta::ICharacterZoneController& zones)
      : models(models), zones(zones) {}
  meta::ECharacterTriggerType TriggerType() const override { return meta::ECharacterTriggerType::Idle; }
  // The model comes from the same provider that the zone chooser holds, so a state set on it
  // later, as EndScene does, is seen at the next choice.
  void Execute(const meta::TriggerBehaviourInfo* info) override {
    sent.push_back(info->ZoneData->Description);
    zones.AssignZoneToCharacter(models.GetOrCreateTriggerZone(nullptr, *info->ZoneData), *info->Character);
  }
  meta::ITriggerZoneModelProvider& models;
  meta::ICharacterZoneController& zones;
  std::vector<std::string> sent;
};

// Each member takes references to members above it, so the declaration order is the wiring order.
// The constructor's body adds the zones after the provider is built, which works because the
// provider reads the group when it is asked for a zone.
struct TrainZones {
  TrainZones() {
    for (const char* name : {"Window", "Bar"}) {
      meta::TriggerZoneData zone;
      zone.Description = name;
      // In seconds: the cooling test moves the clock by 30 times ten million ticks, ten million to
      // the second, and then expects the zone to be free.
      zone.Cooldown = 30;
      triggers._triggerGroup.TriggerZones.push_back(zone);
    }
  }
  // The character's scene ended: its zone cools down and it stands free.
  void EndScene(contracts::ICharacter& character) {
    // The state is set before the release because the zone is found through its character; once
    // released, the character no longer leads to it.
    zones.GetCharacterZone(character)->SetState(meta::ETriggerZoneState::Cooldown);
    zones.ReleaseCharacterFromZone(character);
  }
  // Sixty frames make a second, so 62 frames are about 1.03 seconds and 180 are three.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) loop.CustomUpdate(1.0f / 60.0f);
  }

  AnyQuest quests;
  Clock clock;
  // A fixed seed repeats the same draws on every run, so a failing choice can be reproduced.
  engine::SharedRandom random{11};
  meta::CharacterTriggersDatabaseAsset triggers;
  meta::TriggerZoneModelFactory modelFactory{quests, clock, random, nullptr, nullptr};
  meta::ZoneModelRuntimeStorage zoneModels;
  meta::TriggerZoneModelProvider models{modelFactory, zoneModels};
  meta::CharacterJobDataStorage jobs;
  meta::CharacterZoneStorage zoneStorage;
  meta::CharacterCharacterZoneController zones{jobs, zoneStorage};
  meta::CharacterDatabase characters;
  HoldZone behaviour{models, zones};
  EventTrainZoneProvider provider{triggers, models, random};
  EventTrainTriggerController loop{provider, behaviour, characters, zones};
  TrainTriggersLauncher step{loop};
};

TEST(EventTrainTriggers, TheLoopWaitsForTheStepThenForTheCharacterAndSendsItOnlyWhenFree) {
  TrainZones train;
  // More than three seconds, long enough for several of the once-a-second looks had the loop been
  // running.
  train.Frames(200);
  EXPECT_TRUE(train.behaviour.sent.empty()) << "frames before the start do nothing";
  int done = 0;
  train.step.OnDone.Subscribe([&done] { ++done; }).Detach();
  train.step.Launch();
  // Done is reported inside Launch although no character exists yet: the step starts the loop and
  // does not hold up the sequence it belongs to.
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(train.behaviour.sent.empty()) << "the character is still loading";

  FakeCharacter lily(ECharacterId::Lily);
  train.characters.Add(&lily);
  train.Frames(1);  // the first frame after the start looks again
  ASSERT_EQ(train.behaviour.sent.size(), 1u);
  train.Frames(180);
  EXPECT_EQ(train.behaviour.sent.size(), 1u) << "a character holding a zone is busy";

  // A copy, because the next send grows the vector and could move the string a reference would
  // point to.
  const std::string first = train.behaviour.sent[0];
  train.EndScene(lily);
  // One second for the next look plus two frames to spare. The clock has not moved, so the first
  // zone is still cooling and the other is the only choice; the different name below is certain
  // and not a lucky draw.
  train.Frames(62);
  ASSERT_EQ(train.behaviour.sent.size(), 2u) << "within a second and a frame";
  EXPECT_NE(train.behaviour.sent[1], first) << "the zone just used cools down";
}

TEST(EventTrainTriggers, WithEveryZoneCoolingTheCharacterWaitsForTheFirstCooldownToPass) {
  TrainZones train;
  // Removes "Bar", the zone added last, so "Window" is the only name that can be sent below.
  train.triggers._triggerGroup.TriggerZones.pop_back();  // one zone only
  FakeCharacter lily(ECharacterId::Lily);
  train.characters.Add(&lily);
  // With the character already present the loop sends it inside StartTriggers, before any frame
  // has run.
  train.loop.StartTriggers();
  ASSERT_EQ(train.behaviour.sent.size(), 1u);
  train.EndScene(lily);
  // Ten seconds of frames with the clock standing still: the loop looks again and again, yet the
  // cooldown is measured on the clock and does not pass.
  train.Frames(600);
  EXPECT_EQ(train.behaviour.sent.size(), 1u);
  EXPECT_EQ(train.provider.GetAvailableRandomZone(), nullptr);
  train.clock.now = engine::DateTime::FromTicks(train.clock.now.Ticks() + 30LL * 10000000LL);
  train.Frames(62);
  EXPECT_EQ(train.behaviour.sent.size(), 2u);
  EXPECT_EQ(train.behaviour.sent[1], "Window");
}

TEST(EventTrainTriggers, EveryFreeZoneIsChosenAboutEquallyOften) {
  TrainZones train;
  std::map<std::string, int> chosen;
  // Asking for a zone does not take it, so both stay free for all 2000 draws. Each is expected
  // 1000 times with a standard deviation of about 22, which leaves the tolerance of 150 far
  // outside chance.
  for (int i = 0; i < 2000; ++i) ++chosen[train.provider.GetAvailableRandomZone()->Description];
  EXPECT_NEAR(chosen["Window"], 1000, 150);
  EXPECT_NEAR(chosen["Bar"], 1000, 150);
}

}  // namespace event_train_characters_test
