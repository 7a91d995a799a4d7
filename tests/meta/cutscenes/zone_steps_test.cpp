// Cutscene steps that fade a quest-locked zone and show or hide the diner's guests.
#include "meta/cutscenes/presentation/steps/zone_steps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "engine/core/random.h"
#include "meta/guests/presentation/guests.h"
#include "meta/interaction/presentation/masked_zones.h"

namespace {

using contracts::CutsceneInfo;

// Runs the zone switch and guest steps against the real zone and guest controllers, with fake
// views and guests that record what they are told. ZoneWorld moves the fades and the routines on
// together, so a step that waits for a fade can be timed in frames. Each executor is tried both as
// a routine and through its skipped form, which starts the same change without waiting. The last
// test reads the two records from JSON.
struct ZoneStepView : meta::IMaskedZoneView {
  const std::string& GetId() const override { return id; }
  const std::string& GetZoneName() const override { return id; }
  std::int32_t GetQuestId() const override { return 3; }
  const std::vector<std::shared_ptr<meta::MaskedMaterial>>& GetMaskMaterials() const override { return materials; }
  void SetNormalizedMaskedColor(float value) override { masked = value; }
  void SetColliderLayer(int layer) override { this->layer = layer; }
  bool Covers(engine::Vec3) const override { return true; }
  std::string id = "Terrace";
  std::vector<std::shared_ptr<meta::MaskedMaterial>> materials;
  // Runs from 1 for locked to 0 for open. The start value of -1 lies outside that range, so a view
  // the controller has not touched stands out.
  float masked = -1.0f;
  int layer = -1;
};

struct ZoneWorld {
  app::testing::FiberTestDouble fibers;
  ZoneStepView terrace;
  meta::MaskedZoneIdDatabase database{{{"Terrace", 3}}};
  // Takes the address of the view and the database declared above, so it has to come after both.
  meta::MaskedZoneController zones{{&terrace}, nullptr, nullptr, database};
  CutsceneInfo info{true};

  // One frame of the scene: the zones' fades, then the routines.
  void Frame() {
    // The fade moves first, so a routine waiting for it can see it finished in the same frame.
    zones.CustomUpdate(0.02f);
    fibers.Frame(1);
  }
};

TEST(ZoneSteps, UnlockingLastsForTheFadeAndAnUnknownZoneEndsAtOnce) {
  ZoneWorld w;
  // No frame has run yet: building the controller alone has set the view to locked.
  EXPECT_FLOAT_EQ(w.terrace.masked, 1.0f) << "locked without quest progress";
  meta::SwitchZoneStateExecutor executor(w.zones);
  meta::SwitchZoneStateStepData data;
  data.ZoneId = "Terrace";
  data.Enable = true;
  auto handle = w.fibers.StartFiber(executor.Execute(data, w.info));
  int frames = 0;
  while (handle.IsRunning() && frames < 200) {
    w.Frame();
    ++frames;
  }
  EXPECT_GE(frames, 49);
  EXPECT_LE(frames, 52) << "one second of 0.02 s frames";
  EXPECT_FLOAT_EQ(w.terrace.masked, 0.0f);

  // Neither the database nor a view has this id. The routine must be over when the start call
  // returns, and the open Terrace must stay as it is.
  data.ZoneId = "Moon";
  const float before = w.terrace.masked;
  EXPECT_FALSE(w.fibers.StartFiber(executor.Execute(data, w.info)).IsRunning());
  EXPECT_FLOAT_EQ(w.terrace.masked, before);
}

TEST(ZoneSteps, ASkippedSwitchStartsTheFadeWithoutWaitingAndTheZoneEndsLockedASecondLater) {
  ZoneWorld w;
  meta::SwitchZoneStateExecutor executor(w.zones);
  meta::SwitchZoneStateStepData open;
  open.ZoneId = "Terrace";
  open.Enable = true;
  executor.ExecuteSkipped(open, w.info);
  // 60 frames are 1.2 s, enough for a fade of one second with no routine running.
  for (int i = 0; i < 60; ++i) w.Frame();
  EXPECT_FLOAT_EQ(w.terrace.masked, 0.0f);
  meta::SwitchZoneStateStepData lock = open;
  lock.Enable = false;
  executor.ExecuteSkipped(lock, w.info);
  // A single frame leaves the fade strictly between its ends, so the lock is gradual even when
  // skipped.
  w.Frame();
  EXPECT_GT(w.terrace.masked, 0.0f);
  EXPECT_LT(w.terrace.masked, 1.0f) << "fading";
  for (int i = 0; i < 60; ++i) w.Frame();
  EXPECT_FLOAT_EQ(w.terrace.masked, 1.0f);
}

// Counts each SetEnabled call, even one that repeats the current value, so a needless second
// request shows in the count.
struct ZoneStepGuest : meta::IGuest {
  const std::string& GetBlueprintName() const override { return name; }
  const std::string& PointId() const override { return point; }
  meta::EGuestPositionType GetPositionType() const override { return meta::EGuestPositionType::Front; }
  void Destroy() override {}
  std::int32_t GetCountAnimations() const override { return 0; }
  void Teleport(engine::Vec3) override {}
  void SetAndPlayAnimator(meta::EGuestState) override {}
  void RandomEvent(std::int32_t) override {}
  void PlayAnimation() override { animating = true; }
  void StopAnimation() override { animating = false; }
  void SetEnabled(bool e) override {
    enabled = e;
    ++switches;
  }
  std::optional<meta::EGuestState> State() const override { return std::nullopt; }
  std::string name = "Guest1", point = "0";
  bool enabled = true, animating = true;
  int switches = 0;
};

// Answers at once with no entity, so guests get no food object here.
struct ZoneStepFood : meta::IBehaviourEntityFactory {
  void Create(const std::string&, Callback onCreated) override { onCreated(nullptr); }
};

TEST(ZoneSteps, GuestsHideAndComeBackAndARepeatedRequestChangesNothing) {
  app::testing::FiberTestDouble fibers;
  meta::GuestStorage storage;
  meta::GuestBehaviourAnimationStorage animations;
  auto guest = std::make_unique<ZoneStepGuest>();
  // Ownership moves into the storage on the next line; the guest itself stays where it is, so this
  // reference holds for as long as the storage keeps it.
  ZoneStepGuest& seated = *guest;
  storage.Add("0", std::move(guest));
  meta::GuestPointDataProvider seats{meta::LocationPointsDatabaseAsset{}};
  meta::GuestContent content;
  meta::BehaviourEntityDatabaseAsset food;
  ZoneStepFood entities;
  meta::BehaviourEntityStorage entityStorage;
  // A fixed seed makes any random choice the same on each run.
  engine::SharedRandom random{5};
  meta::GuestBehaviourController behaviour(storage, seats, animations, content, food, entities, entityStorage, random);
  behaviour.SetEnable(true);
  // Taken after enabling, so that any calls made by that step are left out of the count.
  const int switches = seated.switches;

  meta::ShowGuestBehaviourStepExecutor executor(behaviour);
  // Show is left at its default, which hides.
  meta::ShowGuestBehaviourData hide;
  CutsceneInfo info(true);
  auto handle = fibers.StartFiber(executor.Execute(hide, info));
  // Checked before any frame has run: the guests hide as soon as the routine starts, and the one
  // frame after that is only waiting.
  EXPECT_FALSE(seated.enabled);
  EXPECT_FALSE(seated.animating);
  fibers.Frame(1);
  EXPECT_FALSE(handle.IsRunning()) << "one frame";
  executor.ExecuteSkipped(hide, info);
  // One call came from the routine and none from the skipped repeat, since the guests were already
  // hidden.
  EXPECT_EQ(seated.switches, switches + 1) << "hiding twice hides once";
  meta::ShowGuestBehaviourData show;
  show.Show = true;
  executor.ExecuteSkipped(show, info);
  EXPECT_TRUE(seated.enabled);
  EXPECT_TRUE(seated.animating);
}

TEST(ZoneStepKinds, ASwitchReadsItsZoneAsWritten) {
  meta::CutsceneStepKinds kinds;
  meta::AddZoneStepKinds(kinds);
  auto read = kinds.FindNode("SwitchZoneStateNode")->read(R"({"ZoneId": "Terrace", "Enable": true})");
  ASSERT_TRUE(read) << read.Error().Text();
  EXPECT_TRUE(static_cast<const meta::SwitchZoneStateStepData&>(**read).Enable);
  // Without a zone it switches none: the zone controller answers at once for an id no view has.
  auto none = kinds.FindNode("SwitchZoneStateNode")->read(R"({"Enable": true})");
  ASSERT_TRUE(none) << none.Error().Text();
  EXPECT_TRUE(static_cast<const meta::SwitchZoneStateStepData&>(**none).ZoneId.empty());
  auto guests = kinds.FindNode("ShowGuestBehaviourNode")->read(R"({"Show": "yes"})");
  // A string is not taken for a bool, even one like yes; the read fails and the error names the
  // field.
  ASSERT_FALSE(guests);
  EXPECT_EQ(guests.Error().field, "Show");
}

}  // namespace
