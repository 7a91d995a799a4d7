// Water zones: a character takes the water pose set inside and its standing one when it
// walks or is teleported out.
#include "meta/camera/presentation/location_zones.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/application.h"
#include "engine/world/world_space.h"
#include "meta/characters/fake_character.h"

namespace {

using contracts::EAnimStateName;

// Keeps each pose in the order it was set, so a repeated or superfluous change fails a comparison
// just as a missing one does.
class PoseRecorder : public test_characters::FakeAnimatorView {
 public:
  void ChangeState(EAnimStateName state) override { states.push_back(state); }
  std::vector<EAnimStateName> states;
};

class Swimmer : public test_characters::FakeCharacter {
 public:
  // The scene object is what the zone receives on enter and exit, and sceneObject lets the
  // database match it back to this character.
  explicit Swimmer(engine::GameObject& object) : object(object) { sceneObject = &object; }
  contracts::ICharacterAnimatorView* CharacterAnimatorView() override { return &poses; }
  // Moves the character's own position and its scene object together. It raises nothing: a test
  // must still call HandleEnter or HandleExit, or raise OnTeleport, for the zone to react.
  void MoveTo(engine::Vec3 p) {
    position = p;
    engine::SetWorldPoint(object, p);
  }
  engine::GameObject& object;
  PoseRecorder poses;
};

// Backs only the lookup by scene object. Remove does nothing and Get answers null, so code that
// relies on either needs a fuller fake.
class TwoCharacters : public contracts::ICharacterDatabase {
 public:
  std::vector<contracts::ICharacter*> All() const override { return characters; }
  void Add(contracts::ICharacter* c) override { characters.push_back(c); }
  void Remove(contracts::ICharacter&) override {}
  contracts::ICharacter* Get(contracts::ECharacterId) override { return nullptr; }
  // Null for an object that belongs to no character, as with the ball below.
  contracts::ICharacter* GetCharacter(contracts::SceneObjectHandle object) override {
    for (auto* c : characters)
      if (c->Equals(object)) return c;
    return nullptr;
  }
  std::vector<contracts::ICharacter*> characters;
};

// The member order matters: the characters create their objects in the app's scene, and the
// controller, declared last, goes before the storage and database it was given.
struct WaterZone : ::testing::Test {
  WaterZone() {
    auto& pond = app.GetScene().CreateObject("Pond");
    for (float x : {0.0f, 1.5f}) {  // two overlapping boxes, x -1..1 and 0.5..2.5
      auto& box = pond.AddComponent<engine::BoxCollider>();
      // Size 2 around a centre at y = 1 spans y 0..2, with z -1..1, so a character at y = 0 stands
      // on the bottom face.
      box.SetSize({2, 2, 2});
      box.SetCenter({x, 1, 0});
      box.SetTrigger(true);
      volumes.push_back(&box);
    }
    zone = std::make_unique<meta::LocationZoneView>(std::make_unique<meta::WaterLocationZoneModel>(),
                                                    std::vector<engine::Collider*>{volumes[0], volumes[1]});
    storage = std::make_unique<meta::LocationZoneViewStorage>(std::vector<meta::ILocationZoneView*>{zone.get()});
    database.Add(&duck);
    database.Add(&host);
    controller = std::make_unique<meta::LocationZoneController>(*storage, database);
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  std::vector<engine::BoxCollider*> volumes;
  std::unique_ptr<meta::LocationZoneView> zone;
  std::unique_ptr<meta::LocationZoneViewStorage> storage;
  TwoCharacters database;
  Swimmer duck{app.GetScene().CreateObject("Duck")};
  Swimmer host{app.GetScene().CreateObject("Host")};
  std::unique_ptr<meta::LocationZoneController> controller;
};

// At x = 1 the duck is in both boxes, so the zone sees enter, enter, exit, exit. Only the first
// enter and the last exit may change the pose; reacting to each would stand the duck up in the
// middle of the water.
TEST_F(WaterZone, CrossingTwoOverlappingVolumesSwitchesOnceInAndOnceOut) {
  duck.MoveTo({0, 0, 0});
  zone->HandleEnter(duck.object);
  duck.MoveTo({1, 0, 0});
  zone->HandleEnter(duck.object);  // into the second volume
  zone->HandleExit(duck.object);   // out of the first, still inside the second
  EXPECT_EQ(duck.poses.states, (std::vector<EAnimStateName>{EAnimStateName::Water}));
  duck.MoveTo({4, 0, 0});
  zone->HandleExit(duck.object);
  EXPECT_EQ(duck.poses.states, (std::vector<EAnimStateName>{EAnimStateName::Water, EAnimStateName::Stand}));
}

// Poses follow the zone going from empty to occupied. The ball takes that first place, so the host
// gets no pose on entering, nor when the ball leaves.
TEST_F(WaterZone, SecondCharacterAndNonCharactersChangeNothing) {
  auto& ball = app.GetScene().CreateObject("Ball");
  zone->HandleEnter(ball);  // not a character: counted, no pose
  zone->HandleEnter(host.object);
  EXPECT_TRUE(host.poses.states.empty()) << "the zone was already occupied";
  zone->HandleExit(ball);
  EXPECT_TRUE(host.poses.states.empty());
}

// No HandleExit is called here: the zone has to learn of the departure from OnTeleport and the
// character's position.
TEST_F(WaterZone, TeleportOutOfTheZoneStandsTheCharacterUpAndStopsWatchingIt) {
  duck.MoveTo({0, 0, 0});
  zone->HandleEnter(duck.object);
  duck.MoveTo({0.5f, 0, 0});
  duck.OnTeleport.Raise(duck);  // still inside: nothing
  EXPECT_EQ(duck.poses.states.size(), 1u);
  // The point {10, 0, 10} is outside both boxes, so the first event stands the duck up. The second
  // must add nothing, because the character is no longer watched.
  duck.MoveTo({10, 0, 10});
  duck.OnTeleport.Raise(duck);
  duck.OnTeleport.Raise(duck);
  EXPECT_EQ(duck.poses.states, (std::vector<EAnimStateName>{EAnimStateName::Water, EAnimStateName::Stand}));
  // The host gets the water pose only if the teleport also cleared the zone's occupancy.
  zone->HandleEnter(host.object);
  EXPECT_EQ(host.poses.states, (std::vector<EAnimStateName>{EAnimStateName::Water}))
      << "the zone counts as empty again";
}

}  // namespace
