// Cutscene steps that place, remove, walk and turn characters.
#include "meta/cutscenes/presentation/steps/character_steps.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "app/fiber_test_double.h"
#include "meta/buildings/location_points.h"
#include "meta/camera/meta_camera.h"
#include "meta/characters/character_database.h"
#include "meta/characters/fake_character.h"

namespace {

using contracts::CutsceneInfo;
using contracts::ECharacterId;
using test_characters::FakeCharacter;

struct StepCamera : meta::IMetaCameraController {
  engine::Vec3 TargetPosition() const override { return position; }
  engine::Vec3 Position() const override { return position; }
  float Zoom() const override { return 1.0f; }
  void SetEnabled(bool) override {}
  void FocusCamera(float, engine::Vec3) override {}
  // Notes where the step puts the camera without moving it, so the position reported stays the
  // same however long a walk is followed.
  void SetPosition(engine::Vec3 p) override { placed.push_back(p); }
  void SetDefaultPosition(engine::Vec3) override {}
  void SetZoom(float) override {}
  engine::Vec3 WorldToScreenPoint(engine::Vec3 p) const override { return p; }
  void PlayMoveAnimation(engine::Vec3, float, float, std::function<float(float)>) override {}
  // Matches no point in StepPoints, so a character found looking at (9, 0, 9) must have been
  // turned to the camera.
  engine::Vec3 position{9, 0, 9};
  std::vector<engine::Vec3> placed;
};

// Hands over a registered character at once, or keeps the request until Deliver.
struct StepCharacters : contracts::ICharactersManager {
  void RemoveCharacter(contracts::ICharacter&) override {}
  // For a character already present the callback runs inside this call and nothing is queued.
  // Otherwise the request is kept with its id, which lets a test end the step first and bring the
  // character afterwards.
  void GetOrCreateCharacter(ECharacterId id, std::function<void(contracts::ICharacter&)> callback, bool) override {
    if (auto it = present.find(id); it != present.end()) return callback(*it->second);
    pending.emplace_back(id, std::move(callback));
  }
  void Deliver(FakeCharacter& character) {
    // Registered before the callbacks run, so a further request for the same character made from
    // one of them is answered at once.
    present[character.id] = &character;
    // Moved out first, so callbacks may queue new requests without upsetting the loop.
    auto waiting = std::move(pending);
    for (auto& [id, callback] : waiting)
      if (id == character.id) callback(character);
  }
  std::map<ECharacterId, FakeCharacter*> present;
  std::vector<std::pair<ECharacterId, std::function<void(contracts::ICharacter&)>>> pending;
};

// The two points have different places, so a recorded walk or turn shows which one the step looked
// up. There is no point called "camera" among them.
meta::LocationPointsDatabaseAsset StepPoints() {
  meta::LocationPointsDatabaseAsset asset;
  asset.SetPoints({{"counter", {2, 0, 6}, -1}, {"door", {0, 0, 0.5f}, -1}});
  return asset;
}

// Tests that need a clean start make a new one, as the fake character and camera pile up what was
// done to them.
struct StepWorld {
  app::testing::FiberTestDouble fibers;
  meta::CutscenesPointDatabase points{StepPoints()};
  StepCamera camera;
  StepCharacters characters;
  FakeCharacter alex{ECharacterId::Alex, {1, 0, 1}};
  CutsceneInfo info{true};

  // Returns 0 for a routine that ends as soon as it is started, before any frame. A routine that
  // never ends gives the limit.
  int Frames(engine::Routine routine, int limit = 60) {
    auto handle = fibers.StartFiber(std::move(routine));
    int frames = 0;
    while (handle.IsRunning() && frames < limit) {
      fibers.Frame(1);
      ++frames;
    }
    return frames;
  }
};

TEST(CharacterSteps, PlacingShowsTeleportsTurnsAndAnnouncesAlsoForACharacterMadeLater) {
  // Played and skipped placing must lead to the same result, so both run through the same checks,
  // each in a new world.
  for (bool skipped : {false, true}) {
    StepWorld w;
    meta::PlaceCharacterStepExecutor place(w.points, w.characters, w.camera);
    std::vector<ECharacterId> placed;
    auto sub = place.OnCharacterPlaced.Subscribe([&placed](ECharacterId id) { placed.push_back(id); });
    meta::PlaceCharacterStepData data;
    data.CharacterId = ECharacterId::Alex;
    data.PointId = "counter";
    // Not a point of the database: the step takes it as the camera's own position, hence the (9,
    // 0, 9) expected below.
    data.WatchPointId = "camera";
    // Switched off beforehand, so that finding the character enabled later proves that placing did
    // it.
    w.alex.enabled = false;
    if (skipped)
      place.ExecuteSkipped(data, w.info);
    else
      EXPECT_EQ(w.Frames(place.Execute(data, w.info)), 1) << "does not wait for the character";
    EXPECT_TRUE(placed.empty());
    // By now the step is over, and the placing is done entirely by the callback it left behind;
    // the executor must still exist for that.
    w.characters.Deliver(w.alex);
    EXPECT_TRUE(w.alex.enabled);
    EXPECT_EQ(w.alex.move.teleports, (std::vector<engine::Vec3>{{2, 0, 6}}));
    EXPECT_EQ(w.alex.move.watchedTo, (std::vector<engine::Vec3>{{9, 0, 9}}));
    EXPECT_EQ(w.alex.animator.resets, 1);
    EXPECT_EQ(placed, std::vector<ECharacterId>{ECharacterId::Alex});
  }
}

TEST(CharacterSteps, WalkWaitsForArrivalFollowsWithTheCameraAndTurnsAtTheEnd) {
  StepWorld w;
  w.characters.present[ECharacterId::Alex] = &w.alex;
  meta::MoveCharToPointStepExecutor move(w.points, w.characters, w.camera);
  meta::MoveCharacterStepData data;
  data.CharacterId = ECharacterId::Alex;
  data.PointId = "counter";
  data.WatchPointId = "door";
  data.SpeedIndex = 2.0f;
  data.WaitForEnd = true;
  data.CameraFollow = true;
  auto handle = w.fibers.StartFiber(move.Execute(data, w.info));
  // The fake reports no arrival by itself, so the step would go on waiting however many frames are
  // run.
  w.fibers.Frame(3);
  EXPECT_TRUE(handle.IsRunning());
  ASSERT_EQ(w.alex.move.moves.size(), 1u);
  EXPECT_EQ(w.alex.move.moves[0].destination, (engine::Vec3{2, 0, 6}));
  EXPECT_FLOAT_EQ(w.alex.move.moves[0].speedIndex, 2.0f);
  // The camera is placed at least once per frame while the walk lasts, hence three or more after
  // three frames.
  EXPECT_GE(w.camera.placed.size(), 3u);
  // Arrival is reported by hand, and the closing turn toward the door follows within this call,
  // before another frame runs.
  w.alex.move.onArrival();
  EXPECT_EQ(w.alex.move.watchedTo, (std::vector<engine::Vec3>{{0, 0, 0.5f}}));
  EXPECT_FLOAT_EQ(w.alex.move.watchDurations[0], 0.2f);
  // The routine learns of the arrival only when it is run again, so it needs frames to end.
  w.fibers.Frame(3);
  EXPECT_FALSE(handle.IsRunning());

  // Without waiting: one frame, and the camera stays; skipped: the character stays put.
  StepWorld quick;
  quick.characters.present[ECharacterId::Alex] = &quick.alex;
  meta::MoveCharToPointStepExecutor again(quick.points, quick.characters, quick.camera);
  // The record is the one used above and still asks the camera to follow. As the step does not
  // wait, the camera is nevertheless left alone.
  data.WaitForEnd = false;
  data.WatchPointId = "";
  EXPECT_EQ(quick.Frames(again.Execute(data, quick.info)), 1);
  EXPECT_TRUE(quick.camera.placed.empty());
  // The arrival comes after the step has ended; its callback must still be usable then.
  quick.alex.move.onArrival();
  EXPECT_TRUE(quick.alex.move.watchedTo.empty()) << "no watch point, no closing turn";
  // With the flag set the routine ends without a frame, and the direct skip starts no walk either.
  // The single walk counted below is the one from before.
  quick.info.Skip = true;
  EXPECT_EQ(quick.Frames(again.Execute(data, quick.info)), 0);
  again.ExecuteSkipped(data, quick.info);
  EXPECT_EQ(quick.alex.move.moves.size(), 1u);
}

TEST(CharacterSteps, TurningWaitsForTheTurnButASeatedCharacterOnlyTurnsWhenSkipped) {
  StepWorld w;
  w.characters.present[ECharacterId::Alex] = &w.alex;
  meta::WatchToStepExecutor watch(w.points, w.characters, w.camera);
  meta::WatchToStepData data;
  data.CharacterId = ECharacterId::Alex;
  data.PointId = "door";
  data.TransitionDuration = 0.5f;
  auto handle = w.fibers.StartFiber(watch.Execute(data, w.info));
  w.fibers.Frame(2);
  EXPECT_TRUE(handle.IsRunning());
  // Reports the end of the turn by hand; the next frame lets the waiting step finish.
  w.alex.move.onTurned();
  w.fibers.Frame(1);
  EXPECT_FALSE(handle.IsRunning());

  // For a seated character the played step ends at once and the count of turns stays at 1. The
  // skipped step does turn it, which makes 2.
  w.alex.sitting = true;
  EXPECT_EQ(w.Frames(watch.Execute(data, w.info)), 0);
  EXPECT_EQ(w.alex.move.watchedTo.size(), 1u);
  watch.ExecuteSkipped(data, w.info);
  EXPECT_EQ(w.alex.move.watchedTo.size(), 2u);
}

TEST(CharacterSteps, ARecastStepActsOnItsCharacterAndRemovingNeverCreates) {
  StepWorld w;
  meta::CharacterDatabase database;
  FakeCharacter amelia{ECharacterId::Amelia};
  database.Add(&amelia);
  meta::RemoveCharacterStepExecutor remove(database);
  meta::RemoveCharacterStepData data;
  // The database holds just Amelia, so this also checks that the step does not remove someone else
  // instead.
  data.CharacterId = ECharacterId::Alex;  // not registered: nothing happens
  remove.ExecuteSkipped(data, w.info);
  EXPECT_NE(database.Get(ECharacterId::Amelia), nullptr);
  // The id in the record still says Alex; a character set directly goes before it.
  data.Character = &amelia;  // re-cast onto Amelia
  EXPECT_EQ(w.Frames(remove.Execute(data, w.info)), 1);
  EXPECT_EQ(database.Get(ECharacterId::Amelia), nullptr);
  EXPECT_TRUE(amelia.removed);
}

TEST(CharacterSteps, RecordsReadCharactersByName) {
  meta::CutsceneStepKinds kinds;
  meta::AddCharacterStepKinds(kinds);
  auto read = kinds.FindNode("MoveCharacterNode")->read(R"({"CharacterId": "Amelia", "PointId": "counter"})");
  ASSERT_TRUE(read) << read.Error().Text();
  const auto& move = static_cast<const meta::MoveCharacterStepData&>(**read);
  EXPECT_EQ(move.CharacterId, ECharacterId::Amelia);
  // The record names no speed, so this is the value a walk gets by default.
  EXPECT_FLOAT_EQ(move.SpeedIndex, 1.0f);
  auto bad = kinds.FindNode("PlaceCharacterNode")->read(R"({"CharacterId": "Nobody"})");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Error().field, "CharacterId");
  // A negative turn is taken as written, and done at the next frame.
  auto turn = kinds.FindNode("WatchToNode")->read(R"({"CharacterId": "Amelia", "TransitionDuration": -0.5})");
  ASSERT_TRUE(turn) << turn.Error().Text();
  EXPECT_FLOAT_EQ(static_cast<const meta::WatchToStepData&>(**turn).TransitionDuration, -0.5f);
}

}  // namespace
