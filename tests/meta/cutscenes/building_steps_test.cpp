// Cutscene steps that hide, show, switch, unlock and build building designs, and the
// preview steps that show a design in the overlay only; played against the real stores
// and the building controller over a small scene.
#include "meta/cutscenes/presentation/steps/building_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/item_visibility_chains.h"
#include "meta/buildings/presentation/building_controller.h"
#include "meta/buildings/presentation/building_factory.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/cutscenes/presentation/steps/preview_building_steps.h"

namespace {

using contracts::CutsceneInfo;
using meta::BuildingVariantView;
using meta::BuildingView;
using meta::EBuildingId;

// An effect that finishes when told; its disposal is noted outside it, since the
// object is gone a frame later.
class BuildStepEffect : public engine::Component, public meta::IBuildingEffectView {
 public:
  engine::GameObject& EffectObject() override { return Owner(); }
  // The flag is written before the object is destroyed, because a test may look at it only after a
  // frame has swept the effect away.
  void Dispose() override {
    *disposed = true;
    Owner().Destroy();
  }
  // Raises the end event by hand, so a test picks the moment at which the step records and shows
  // its design; running frames alone never ends this effect.
  void Finish() { OnFinish.Raise(); }
  // Shared, not owned alone: MakeEffect copies the pointer into the factory's list, which keeps
  // the flag readable after the component is gone.
  std::shared_ptr<bool> disposed = std::make_shared<bool>(false);
};

// Makes designs at once (none for a variant the slot does not have) and, per slot, a
// local effect, a build effect, both or none.
class BuildStepFactory : public meta::IBuildingFactory {
 public:
  // Both flags start false, so a slot nobody set up counts as one without effects and gets a null
  // answer at once.
  struct Effects {
    bool local = false;
    bool build = false;
  };
  explicit BuildStepFactory(engine::Scene& scene) : scene(scene) {}
  // Logs the request first and answers inside the call, so the caller has its design, or null,
  // before this returns. Asking Grill for variant 7 logs {Grill, 7, 0} and hands back null.
  void CreateBuildingVariant(BuildingView& view, std::int32_t variant, std::int32_t progress,
                             VariantCallback callback) override {
    designs.push_back({view.BuildingType(), variant, progress});
    callback(Make(variant, progress, "design"), view);
  }
  // Differs from the method above in its log and in the name given to the object, which is how
  // DesignOf can tell "preview_v2_s1" from "design_v2_s1".
  void CreateBuildingPreviewVariant(BuildingView& view, std::int32_t variant, std::int32_t progress,
                                    VariantCallback callback) override {
    previews.push_back({view.BuildingType(), variant, progress});
    callback(Make(variant, progress, "preview"), view);
  }
  // One request may be answered twice. With {true, true} the local effect comes now and the build
  // effect on delivery; with {true, false} the local effect is followed at once by null; with
  // {false, true} nothing comes until delivery; with {false, false} there is a single null.
  void CreateBuildingEffect(EBuildingId id, std::int32_t variant, std::int32_t progress,
                            EffectCallback callback) override {
    effectsAsked.push_back({id, variant, progress});
    // Indexing the map adds an entry with both flags false for a slot not seen before, so a lookup
    // here cannot fail.
    const Effects e = effects[id];
    // This call has to come before the callback is moved into the waiting list below, after which
    // it can no longer be relied on here.
    if (e.local) callback(MakeEffect("local"));
    if (e.build)
      pendingBuild.push_back(std::move(callback));  // arrives later, as an asynchronous load does
    else
      callback(nullptr);
  }
  // Delivers the build effects asked for so far.
  void DeliverBuildEffects() {
    // The list is moved out before the loop, so a request made from inside a callback lands in the
    // emptied member and waits for the next delivery instead of disturbing the iteration. It also
    // means that no callback is delivered twice.
    auto waiting = std::move(pendingBuild);
    for (auto& callback : waiting) callback(MakeEffect("build"));
  }
  // Makes the effect without a parent and with a local position that matches neither slot, so a
  // test can see both where the step attaches it and whether the step moves it.
  BuildStepEffect* MakeEffect(const std::string& name) {
    auto& object = scene.CreateObject(name);
    object.GetTransform().localPosition = {0, 1, 0};
    made.push_back(&object.AddComponent<BuildStepEffect>());
    // Filled in step with the list of effects: disposed[i] belongs to made[i] and may still be
    // read when made[i] no longer points to a live object.
    disposed.push_back(made.back()->disposed);
    return made.back();
  }
  // The object's name carries the whole request, for example "design_v2_s0" for variant 2 at stage
  // 0, and the tests compare that name. With three variants per slot the last one made is 2; from
  // 3 up the answer is null.
  BuildingVariantView* Make(std::int32_t variant, std::int32_t progress, const std::string& kind) {
    if (variant >= variantsPerSlot) return nullptr;
    auto& root = scene.CreateObject(kind + "_v" + std::to_string(variant) + "_s" + std::to_string(progress));
    return &root.AddComponent<BuildingVariantView>();
  }
  struct Asked {
    EBuildingId id;
    std::int32_t variant;
    std::int32_t progress;
    bool operator==(const Asked&) const = default;
  };
  engine::Scene& scene;
  std::int32_t variantsPerSlot = 3;
  std::map<EBuildingId, Effects> effects;
  std::vector<EffectCallback> pendingBuild;
  // Valid until the effect is disposed.
  std::vector<BuildStepEffect*> made;
  std::vector<std::shared_ptr<bool>> disposed;
  std::vector<Asked> designs, previews, effectsAsked;
};

// Does nothing when asked for defaults, so the visibility seen in the tests comes from the stores
// and not from here.
class BuildStepDefaults : public meta::IItemDefaultVisibilityController {
 public:
  void SetDefault() override {}
};

// The home scene's buildings in small: two slots under one parent, the saved store, the
// overlay and the proxy the building controller follows.
class BuildingStepsTest : public ::testing::Test {
 protected:
  // Builds the views, then the saved records, then the controller, and ends with Grill shown in
  // design 0 and Sink hidden. Tests rely on this starting state.
  BuildingStepsTest() {
    for (EBuildingId id : {EBuildingId::Grill, EBuildingId::Sink}) {
      auto& object = scene.CreateObject(meta::EBuildingIdName(id), &parent);
      object.GetTransform().localPosition = {id == EBuildingId::Grill ? 4.0f : -4.0f, 0, 0};
      auto& view = object.AddComponent<BuildingView>();
      view.SetBuildingType(id);
      views.push_back(&view);
    }
    // Recorded before the controller is initialized, so that it starts from one shown and one
    // hidden slot.
    saved.SetBuildingVisible(EBuildingId::Grill, true);
    saved.SetBuildingVisible(EBuildingId::Sink, false);
    garbage = std::make_unique<meta::BuildingGarbageViewStorage>(std::vector<meta::IBuildingGarbageView*>{});
    // The fields are filled by position, so the order must follow the declaration of Services.
    // What is passed belongs to the fixture and has to stay alive as long as the controller does.
    meta::BuildingController::Services services{
        *garbage, factory, proxy, defaults, fibers, nullptr, [] { return engine::Vec3{}; }};
    controller = std::make_unique<meta::BuildingController>(views, std::move(services));
    controller->Initialize();
    // Lets the work of starting up run out before a test begins.
    Frames(2);
    // Start-up asks for designs too. With the log emptied here, an empty list in a test means that
    // the step itself asked for none.
    factory.designs.clear();
  }
  // Moves the clock first, so everything in the frame sees the same time, and removes destroyed
  // objects last, so an object destroyed during a frame stays valid until that frame ends. Ten
  // frames make 0.2 seconds.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine::FrameClock& c = scene.Clock();
      ++c.frame;
      c.deltaTime = c.unscaledDeltaTime = 0.02f;
      c.time += c.deltaTime;
      scene.Update(c.deltaTime);
      scene.TickRoutines();
      scene.LateUpdate(c.deltaTime);
      scene.FlushDestroyed();
    }
  }
  // Frames the step's routine lasted (up to 30).
  int Play(meta::ICutsceneStepExecutor& executor, contracts::ICutsceneStepData& data) {
    auto handle = fibers.StartFiber(executor.Execute(data, info));
    int frames = 0;
    // The limit turns a step that never ends into a wrong count, 30, instead of a test that hangs.
    while (handle.IsRunning() && frames < 30) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
  // As a quest cutscene does: changes go to the overlay.
  void SwitchToOverlay() { proxy.SetCurrentBuildingStorage(temporary); }
  // The index follows the order of the loop in the constructor, Grill first and Sink second;
  // changing that loop would swap these two accessors.
  BuildingView& Grill() { return *views[0]; }
  BuildingView& Sink() { return *views[1]; }
  // Reads the name the factory gave the design's object, which tells variant, stage and kind in
  // one string; "none" stands for a slot holding no design.
  std::string DesignOf(BuildingView& view) {
    return view.Variant() ? view.Variant()->Owner().Name() : std::string("none");
  }

  // The order of these members matters: the scene needs the clock, the parent, fibers and factory
  // need the scene, and the overlay and proxy need the saved store. Members are built from top to
  // bottom and destroyed in reverse.
  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::GameObject& parent = scene.CreateObject("Buildings");
  app::FiberManager fibers{scene};
  meta::BuildingsStateStorage saved;
  meta::TemporaryBuildingStateStorage temporary{saved};
  // Starts on the saved store, so a test that does not switch it plays as if outside a quest
  // cutscene.
  meta::ProxyBuildingStateStorage proxy{saved};
  BuildStepFactory factory{scene};
  BuildStepDefaults defaults;
  std::vector<BuildingView*> views;
  std::unique_ptr<meta::BuildingGarbageViewStorage> garbage;
  // Declared after the stores, factory and views it works with, and therefore destroyed before
  // them.
  std::unique_ptr<meta::BuildingController> controller;
  CutsceneInfo info{true};
};

TEST_F(BuildingStepsTest, HidingAndSwitchingWriteTheOverlayAndShowOnlyInsideAQuestCutscene) {
  // Both executors get the overlay itself and not the proxy, so their writes land there whichever
  // store is current. Whether the screen follows depends on where the proxy points.
  meta::DisableObjectStepExecutor disable(temporary);
  meta::SetObjectVariantStepExecutor variant(temporary);
  meta::DisableObjectStepData hide;
  hide.BuildSlot = EBuildingId::Grill;
  meta::SetObjectVariantStepData change;
  change.BuildSlot = EBuildingId::Grill;
  change.Variant = 2;

  // Outside a quest cutscene nothing changes on screen; the overlay keeps the change.
  EXPECT_EQ(Play(disable, hide), 1);
  EXPECT_EQ(Play(variant, change), 1);
  // The controller follows the proxy, which is still on the saved store, so the two writes above
  // do not reach it.
  EXPECT_TRUE(Grill().Owner().ActiveSelf());
  EXPECT_TRUE(factory.designs.empty());
  // Stops the test here if the overlay has no record, since the next line reads through the
  // pointer.
  ASSERT_NE(temporary.GetBuildingData(EBuildingId::Grill), nullptr);
  EXPECT_EQ(temporary.GetBuildingData(EBuildingId::Grill)->Variant, 2);

  // The first half left a changed Grill record in the overlay. Were it still there, the switch
  // alone could change the screen and the checks below would not prove that the steps did it.
  temporary.ClearData();
  SwitchToOverlay();
  disable.ExecuteSkipped(hide, info);
  // No frame runs between the step and this check: the hiding must reach the view during the write
  // itself.
  EXPECT_FALSE(Grill().Owner().ActiveSelf());
  variant.ExecuteSkipped(change, info);
  EXPECT_EQ(DesignOf(Grill()), "design_v2_s0");
  EXPECT_TRUE(saved.GetBuildingVisible(EBuildingId::Grill)) << "the saved record waits for the merge";
  EXPECT_EQ(saved.GetBuildingVariant(EBuildingId::Grill), 0);
}

TEST_F(BuildingStepsTest, ShowingUnlocksOnlyAboveStageZeroWhileUnlockingAlwaysWrites) {
  // These executors write through the proxy, so the same objects reach the saved store now and the
  // overlay once the test has switched.
  meta::EnableObjectStepExecutor enable(proxy);
  meta::UnlockBuildingVariantExecutor unlock(proxy);
  meta::EnableObjectStepData show;
  show.BuildSlot = EBuildingId::Sink;
  show.VariantIndex = 1;
  EXPECT_EQ(Play(enable, show), 1);
  EXPECT_TRUE(Sink().Owner().ActiveSelf());
  // Null means that the slot has no list of variants at all, not merely that variant 1 is absent
  // from it.
  EXPECT_EQ(saved.GetBuildingVariants(EBuildingId::Sink), nullptr) << "stage 0 unlocks nothing";
  EXPECT_TRUE(factory.designs.empty()) << "showing builds no design";

  // The same record with the stage raised from 0 to 2 now unlocks: variant 1 of Sink is stored at
  // stage 2, a number the end of this test relies on.
  show.VariantProgress = 2;
  enable.ExecuteSkipped(show, info);
  EXPECT_EQ(saved.GetBuildingVariantProgress(EBuildingId::Sink, 1), 2);

  meta::UnlockBuildingVariantStepData open;
  open.BuildSlot = EBuildingId::Grill;
  open.Variant = 2;
  EXPECT_EQ(Play(unlock, open), 1);
  const auto* variants = saved.GetBuildingVariants(EBuildingId::Grill);
  // The search below walks through this pointer, so a missing list has to end the test first.
  ASSERT_NE(variants, nullptr);
  EXPECT_TRUE(std::any_of(variants->begin(), variants->end(), [](const auto& v) { return v.VariantIndex == 2; }))
      << "stage 0 is still an unlock";

  // Inside a quest cutscene the same writes stay in the overlay.
  SwitchToOverlay();
  open.Variant = 1;
  open.BuildSlot = EBuildingId::Sink;
  // Chosen to differ from the 2 already saved for the same variant. A write to the wrong store
  // would show up: the overlay must read 1 while the saved record still reads 2.
  open.Progress = 1;
  unlock.ExecuteSkipped(open, info);
  EXPECT_EQ(temporary.GetBuildingVariantProgress(EBuildingId::Sink, 1), 1);
  EXPECT_EQ(saved.GetBuildingVariantProgress(EBuildingId::Sink, 1), 2);
}

TEST_F(BuildingStepsTest, BuildHidesTheSlotPlaysItsEffectBesideItAndShowsTheNewDesignWhenTheEffectEnds) {
  // With the build effect alone, the factory keeps the callback and answers nothing until told, so
  // the step's routine ends before any effect exists.
  factory.effects[EBuildingId::Grill] = {/*local=*/false, /*build=*/true};
  SwitchToOverlay();
  meta::ForceVariantBuildExecutor build(proxy, *controller, factory);
  meta::ForceVariantBuildStepData data;
  data.BuildingId = EBuildingId::Grill;
  data.Variant = 1;
  EXPECT_EQ(Play(build, data), 1) << "the cutscene goes on while the effect plays";
  // The effect arrives after the routine has ended. From here on the executor's own state carries
  // the work, so it has to outlive the effect.
  factory.DeliverBuildEffects();
  ASSERT_EQ(factory.made.size(), 1u);
  BuildStepEffect* effect = factory.made[0];
  EXPECT_FALSE(Grill().Owner().ActiveSelf());
  // The effect hangs next to the slot and not below it, as the slot's own object is inactive while
  // the effect plays.
  EXPECT_EQ(effect->Owner().Parent(), &parent);
  // Compares the local position: (0, 1, 0) as the factory set it, and not the (4, 0, 0) of the
  // slot beside it.
  EXPECT_EQ(effect->Owner().GetTransform().localPosition, (engine::Vec3{0, 1, 0}))
      << "the effect keeps its own placement under the slot's parent";
  EXPECT_TRUE(build.HasEffect(EBuildingId::Grill));
  EXPECT_EQ(temporary.GetBuildingVariant(EBuildingId::Grill), 0) << "nothing recorded before the effect ends";

  // Everything checked below happens inside this call, with no frame in between: the record is
  // written, the design made, the effect disposed of and the slot shown again. Variant 1 with no
  // stage given becomes "design_v1_s0".
  effect->Finish();
  EXPECT_EQ(temporary.GetBuildingVariant(EBuildingId::Grill), 1);
  EXPECT_TRUE(temporary.GetBuildingData(EBuildingId::Grill)->IsVisible);
  EXPECT_EQ(DesignOf(Grill()), "design_v1_s0");
  EXPECT_TRUE(*factory.disposed[0]);
  EXPECT_TRUE(Grill().Owner().ActiveSelf());
  EXPECT_FALSE(build.HasEffect(EBuildingId::Grill));
  EXPECT_EQ(saved.GetBuildingVariant(EBuildingId::Grill), 0) << "the overlay holds it until the merge";
}

TEST_F(BuildingStepsTest, EffectsOfOneSlotReplaceEachOtherAndASlotWithoutEffectIsBuiltAtOnce) {
  meta::ForceVariantBuildExecutor build(proxy, *controller, factory);
  meta::ForceVariantBuildStepData data;
  data.BuildingId = EBuildingId::Grill;
  data.Variant = 2;

  // A local effect, then the build effect: the build effect replaces the local one.
  factory.effects[EBuildingId::Grill] = {true, true};
  // Both effects are set up for the slot, yet the skipped path does not even ask the factory for
  // them, as the empty log shows.
  build.ExecuteSkipped(data, info);  // a skip records at once, leaving no effect
  EXPECT_EQ(saved.GetBuildingVariant(EBuildingId::Grill), 2);
  EXPECT_TRUE(factory.effectsAsked.empty());
  EXPECT_TRUE(Grill().Owner().ActiveSelf());

  // Changed from the 2 just recorded, so that the final check for 1 can pass only through the
  // effect's end.
  data.Variant = 1;
  (void)Play(build, data);
  // The local effect is made[0]; the build effect is still waiting in the factory and becomes
  // made[1] on delivery.
  ASSERT_EQ(factory.made.size(), 1u);
  factory.DeliverBuildEffects();
  ASSERT_EQ(factory.made.size(), 2u);
  EXPECT_TRUE(*factory.disposed[0]) << "the local effect is cut short";
  (void)Play(build, data);  // a second build while the first still plays starts over
  // The second build made a new local effect, made[2], in place of made[1]. This delivery makes
  // made[3], which in turn replaces made[2], so one effect is left playing.
  factory.DeliverBuildEffects();
  EXPECT_TRUE(*factory.disposed[1]);
  EXPECT_TRUE(*factory.disposed[2]) << "the new local effect gives way to its build effect";
  ASSERT_EQ(factory.made.size(), 4u);
  // Only the last effect may be finished: the three before it have been disposed of, and their
  // pointers must not be used any more.
  factory.made[3]->Finish();
  EXPECT_EQ(saved.GetBuildingVariant(EBuildingId::Grill), 1) << "outside a quest cutscene the saved record";
  EXPECT_TRUE(Grill().Owner().ActiveSelf());

  // No effect at all: recorded and built at once.
  factory.effects[EBuildingId::Sink] = {};
  // Sink is saved as hidden by the fixture, so this build has to make the slot visible as well as
  // give it a design.
  data.BuildingId = EBuildingId::Sink;
  data.Variant = 0;
  (void)Play(build, data);
  // No effect was finished for this slot: the factory's null answer is what makes the step record
  // and build within the call.
  EXPECT_TRUE(saved.IsBuildingVisibleInMeta(EBuildingId::Sink));
  EXPECT_EQ(DesignOf(Sink()), "design_v0_s0");
  EXPECT_TRUE(Sink().Owner().ActiveSelf()) << "a slot hidden before shows its new design";
}

TEST_F(BuildingStepsTest, BuildOfASlotWithoutViewDoesNothingAndOfAVariantWithoutDesignKeepsTheOldOne) {
  meta::ForceVariantBuildExecutor build(proxy, *controller, factory);
  meta::ForceVariantBuildStepData data;
  // Without a view for the slot both paths stop early: no effect is asked for and no record is
  // created.
  data.BuildingId = EBuildingId::Fryer;  // no object in this scene
  (void)Play(build, data);
  build.ExecuteSkipped(data, info);
  EXPECT_TRUE(factory.effectsAsked.empty());
  EXPECT_EQ(saved.GetBuildingData(EBuildingId::Fryer), nullptr);

  // Taken before the build, to compare with afterwards; a failed design must not leave the slot
  // empty.
  const std::string before = DesignOf(Grill());
  // A local effect alone: the factory hands it over and then answers null for the build effect.
  // That null ends the wait, so the test never calls Finish.
  factory.effects[EBuildingId::Grill] = {true, false};
  data.BuildingId = EBuildingId::Grill;
  // Since 7 is not below 3, the factory returns null for the design.
  data.Variant = 7;  // the slot has three designs
  (void)Play(build, data);
  EXPECT_EQ(DesignOf(Grill()), before);
  EXPECT_TRUE(Grill().Owner().ActiveSelf()) << "the slot comes back when the design attempt ends";
  EXPECT_FALSE(build.HasEffect(EBuildingId::Grill));
}

TEST_F(BuildingStepsTest, PreviewShowsADesignInTheOverlayAndItsResetRestoresTheSavedDesign) {
  meta::EnablePreviewBuildingStepExecutor preview(proxy, temporary);
  // Takes the saved store besides the overlay and the proxy, because the reset puts the proxy back
  // on it.
  meta::ResetPreviewBuildingStepExecutor reset(temporary, proxy, saved);
  // One slot is saved as shown and the other as hidden, so the reset is tried in both directions.
  // The second round depends on the first one's reset having returned the proxy to the saved
  // store.
  for (EBuildingId slot : {EBuildingId::Grill, EBuildingId::Sink}) {
    SCOPED_TRACE(meta::EBuildingIdName(slot));
    BuildingView& view = slot == EBuildingId::Grill ? Grill() : Sink();
    const bool savedShown = saved.IsBuildingVisibleInMeta(slot);
    // A copy of the whole record, not a reference, so a change made by the preview would show when
    // the two are compared.
    const meta::BuildingsStateStorageData savedRecord = saved.Data();
    meta::EnablePreviewBuildingStepData show;
    show.BuildSlot = slot;
    show.VariantIndex = 2;
    // Gives a raised stage to one slot and stage 0 to the other; the expected names are
    // "preview_v2_s1" and "preview_v2_s0".
    show.VariantProgress = slot == EBuildingId::Grill ? 1 : 0;
    EXPECT_EQ(Play(preview, show), 1);
    // The test never switches the proxy itself: the preview step does it, which is why the view
    // follows the overlay.
    EXPECT_EQ(&proxy.Current(), &temporary);
    EXPECT_TRUE(view.Owner().ActiveSelf());
    EXPECT_EQ(DesignOf(view), "preview_v2_s" + std::to_string(show.VariantProgress));
    EXPECT_EQ(saved.Data(), savedRecord) << "the preview lives in the overlay only";

    meta::ResetPreviewBuildingStepData back;
    back.BuildSlot = slot;
    reset.ExecuteSkipped(back, info);
    EXPECT_EQ(&proxy.Current(), &saved);
    // The reset drops the overlay's record too, so an old preview cannot reappear at the next
    // switch.
    EXPECT_EQ(temporary.GetBuildingData(slot), nullptr);
    EXPECT_EQ(view.Owner().ActiveSelf(), savedShown);
    // The design is compared only for the slot that is shown again; for the hidden one the check
    // above is enough.
    if (savedShown) {
      EXPECT_EQ(DesignOf(view), "design_v0_s0");
    }
  }
}

TEST(BuildingStepKinds, RecordsReadSlotsByNameAndTakeNumbersAsWritten) {
  meta::CutsceneStepKinds kinds;
  // Both calls add to the same table, and the nodes looked up below come from either of them.
  meta::AddBuildingStepKinds(kinds);
  meta::AddPreviewBuildingStepKinds(kinds);
  auto read =
      kinds.FindNode("EnableObjectNode")->read(R"({"BuildSlot": "Grill", "VariantIndex": 1, "VariantProgress": 2})");
  ASSERT_TRUE(read) << read.Error().Text();
  // The reader returns the common base type, so the cast is right only while the type matches the
  // node name used in the lookup. The reference points into the result, which must stay alive.
  const auto& enable = static_cast<const meta::EnableObjectStepData&>(**read);
  EXPECT_EQ(enable.BuildSlot, EBuildingId::Grill);
  EXPECT_EQ(enable.VariantProgress, 2);
  // A slot may be written as a number instead of a name; 3 gives Grill.
  auto number = kinds.FindNode("ForceVariantBuildNode")->read(R"({"BuildingId": 3, "Variant": 1})");
  ASSERT_TRUE(number);
  EXPECT_EQ(static_cast<const meta::ForceVariantBuildStepData&>(**number).BuildingId, EBuildingId::Grill);
  struct Bad {
    const char* node;
    const char* data;
    const char* field;
  };
  // The rows try an unknown name, an unknown number, a fraction where a whole number is needed,
  // and text where a number is needed. Each must be refused with the name of the field at fault.
  for (const Bad& bad :
       {Bad{"DisableObjectNode", R"({"BuildSlot": "Castle"})", "BuildSlot"},
        Bad{"UnlockBuildingVariantNode", R"({"BuildSlot": 9999})", "BuildSlot"},
        Bad{"EnablePreviewBuildingNode", R"({"BuildSlot": "Grill", "VariantProgress": 1.5})", "VariantProgress"},
        Bad{"EnableObjectNode", R"({"BuildSlot": "Grill", "VariantIndex": "one"})", "VariantIndex"}}) {
    auto failed = kinds.FindNode(bad.node)->read(bad.data);
    ASSERT_FALSE(failed) << bad.node << " " << bad.data;
    EXPECT_EQ(failed.Error().field, bad.field) << bad.node;
  }
  // Numbers below 0 and absent slots are kept as written: the building lookups find no design for them.
  auto variant = kinds.FindNode("SetObjectVariantNode")->read(R"({"BuildSlot": "Grill", "Variant": -1})");
  ASSERT_TRUE(variant) << variant.Error().Text();
  EXPECT_EQ(static_cast<const meta::SetObjectVariantStepData&>(**variant).Variant, -1);
  auto unlock = kinds.FindNode("UnlockBuildingVariantNode")->read(R"({"Variant": -2, "Progress": -3})");
  ASSERT_TRUE(unlock) << unlock.Error().Text();
  const auto& unlocked = static_cast<const meta::UnlockBuildingVariantStepData&>(**unlock);
  // A slot left out reads as None and is no error, unlike the unknown names and numbers refused
  // above.
  EXPECT_EQ(unlocked.BuildSlot, EBuildingId::None);
  EXPECT_EQ(unlocked.Variant, -2);
  EXPECT_EQ(unlocked.Progress, -3);
  auto force = kinds.FindNode("ForceVariantBuildNode")->read(R"({"Variant": -1})");
  ASSERT_TRUE(force) << force.Error().Text();
  EXPECT_EQ(static_cast<const meta::ForceVariantBuildStepData&>(**force).BuildingId, EBuildingId::None);
  auto enableNegative =
      kinds.FindNode("EnableObjectNode")->read(R"({"BuildSlot": "Grill", "VariantIndex": -1, "VariantProgress": -1})");
  ASSERT_TRUE(enableNegative) << enableNegative.Error().Text();
  EXPECT_EQ(static_cast<const meta::EnableObjectStepData&>(**enableNegative).VariantIndex, -1);
  auto preview = kinds.FindNode("EnablePreviewBuildingNode")->read(R"({"VariantIndex": -4, "VariantProgress": -5})");
  ASSERT_TRUE(preview) << preview.Error().Text();
  EXPECT_EQ(static_cast<const meta::EnablePreviewBuildingStepData&>(**preview).VariantIndex, -4);
  EXPECT_EQ(static_cast<const meta::EnablePreviewBuildingStepData&>(**preview).VariantProgress, -5);
  // Even an empty record is accepted, with the slot as None.
  auto reset = kinds.FindNode("ResetPreviewBuildingNode")->read(R"({})");
  ASSERT_TRUE(reset) << reset.Error().Text();
  EXPECT_EQ(static_cast<const meta::ResetPreviewBuildingStepData&>(**reset).BuildSlot, EBuildingId::None);
}

}  // namespace
