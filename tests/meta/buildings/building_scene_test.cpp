/*
 * Checks how a home scene fills its slots with building designs, and how the real factory turns
 * building data into scene objects. BuildingSceneTest joins a BuildingController to real state
 * storages and to fakes that record what they are asked: a test adds slots and clutter, calls
 * Start, then raises events or changes the saved state and looks at the views. BuildingFactoryTest
 * instead writes small JSON templates into a temporary folder and runs BuildingFactory over them.
 * In both, callbacks answer before the call returns, so results are read straight away; frames are
 * stepped only where the spawning is spread over time.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "engine/core/frame_clock.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/world/colliders.h"
#include "engine/world/world_space.h"
#include "engine/world/world_templates.h"
#include "fakes/log_capture.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/decor_storage.h"
#include "meta/buildings/item_visibility_chains.h"
#include "meta/buildings/presentation/building_controller.h"
#include "meta/buildings/presentation/building_effects.h"
#include "meta/buildings/presentation/building_factory.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/interaction/presentation/interactable_object_view.h"
#include "meta/quest_test_bases.h"
#include "meta/quests/quest_services.h"

namespace {

using meta::BuildingVariantView;
using meta::BuildingView;
using meta::EBuildingId;

// Runs one whole frame at a sixtieth of a second, with the clock moved before anything reads it.
// Routines tick once in each call, which the tests that count one slot a frame depend on.
void StepSceneFrame(engine::Scene& scene) {
  engine::FrameClock& clock = scene.Clock();
  ++clock.frame;
  clock.deltaTime = clock.unscaledDeltaTime = 1.0f / 60.0f;
  clock.time += clock.deltaTime;
  scene.Update(clock.deltaTime);
  scene.TickRoutines();
  scene.LateUpdate(clock.deltaTime);
  scene.FlushDestroyed();
}

// Makes each asked variant at once as an object with a tappable part, or nothing for
// the slots told to fail.
class RecordingBuildingFactory : public meta::IBuildingFactory {
 public:
  explicit RecordingBuildingFactory(engine::Scene& scene) : scene(scene) {}
  void CreateBuildingVariant(BuildingView& view, std::int32_t variant, std::int32_t progress,
                             VariantCallback callback) override {
    // The request is noted before Make looks at `failing`, so a slot told to fail still counts as
    // asked. The callback runs inside the call, which lets a test read the outcome right after the
    // event that caused it.
    asked.push_back(view.BuildingType());
    callback(Make(view, variant, progress), view);
  }
  void CreateBuildingEffect(EBuildingId, std::int32_t, std::int32_t, EffectCallback callback) override {
    // With no offset set the answer is a null effect, given at once. With one, the effect's root
    // starts at that position, as if its template had placed it there.
    if (!effectOffset) return callback(nullptr);
    auto& object = scene.CreateObject("Effect");
    object.GetTransform().localPosition = *effectOffset;
    effect = &object.AddComponent<ManualEffect>();
    callback(effect);
  }
  // An effect that finishes when told.
  class ManualEffect : public engine::Component, public meta::IBuildingEffectView {
   public:
    engine::GameObject& EffectObject() override { return Owner(); }
    void Dispose() override {
      // The object stays until a frame flushes it, so a test can still read `disposed` right after
      // the finish event.
      disposed = true;
      Owner().Destroy();
    }
    bool disposed = false;
  };
  std::optional<engine::Vec3> effectOffset;
  ManualEffect* effect = nullptr;
  void CreateBuildingPreviewVariant(BuildingView& view, std::int32_t variant, std::int32_t progress,
                                    VariantCallback callback) override {
    previews.push_back(view.BuildingType());
    callback(Make(view, variant, progress), view);
  }
  BuildingVariantView* Make(BuildingView& view, std::int32_t variant, std::int32_t progress) {
    // Null means that nothing was made. Otherwise the root is named after its design and stage,
    // such as v1_s0, and has exactly one tappable child, so one registered design adds one view to
    // the tap storage.
    if (failing.count(view.BuildingType())) return nullptr;
    auto& root = scene.CreateObject("v" + std::to_string(variant) + "_s" + std::to_string(progress));
    auto& tap = root.CreateChild("Tap");
    tap.AddComponent<engine::BoxCollider>();
    tap.AddComponent<meta::InteractableObjectView>();
    return &root.AddComponent<BuildingVariantView>();
  }

  engine::Scene& scene;
  std::vector<EBuildingId> asked;
  std::vector<EBuildingId> previews;
  std::set<EBuildingId> failing;
};

// Holds what is registered at the moment: adding a view twice counts once, and removing one that
// is not there does nothing. The size is thus a number of tappable parts, not of calls.
class CountingTapStorage : public meta::IInteractableObjectViewStorage {
 public:
  void AddView(meta::IInteractableObjectView& view) override { views.insert(&view); }
  void RemoveView(meta::IInteractableObjectView& view) override { views.erase(&view); }
  meta::IInteractableObjectView* GetView(const engine::Component*) const override { return nullptr; }
  std::set<meta::IInteractableObjectView*> views;
};

class CountingDefaults : public meta::IItemDefaultVisibilityController {
 public:
  void SetDefault() override { ++runs; }
  int runs = 0;
};

// Both lookups drop their callback, so no quest id comes back. The tests need just the
// OnInitialQuestsBuild event from the base, which they raise by hand.
class SilentQuestBuilder : public quest_test_bases::QuestBuilderBase {
 public:
  void GetQuestId(std::int32_t, std::int32_t, std::function<void(std::int32_t)>) override {}
  void FindQuestId(std::int32_t, std::int32_t, std::function<void(std::int32_t)>) override {}
};

class OwnedDecor : public meta::IDecorStorage {
 public:
  // Hands out the list itself, so a test fills `ids` before the controller reads them at the
  // start.
  const std::vector<std::string>& AllDecors() const override { return ids; }
  bool IsBuyingDecor(const std::string&) const override { return false; }
  void AddDecor(const std::string&) override {}
  void DebugRemoveDecor(const std::string&) override {}
  std::vector<std::string> ids;
};

// A home scene of slots along +x from a camera at the origin: slot i of `count` stands
// at distance `distance[i]`.
class BuildingSceneTest : public ::testing::Test {
 protected:
  // Besides placing the slot it saves its visibility, while no controller is there yet to hear the
  // change. Call it before Start, which passes the views on. The order of the calls is the list
  // order that settles ties in distance.
  BuildingView& AddSlot(EBuildingId id, float distance, bool visible) {
    auto& object = scene.CreateObject(meta::EBuildingIdName(id));
    object.GetTransform().localPosition = {distance, 0.0f, 0.0f};
    object.CreateChild("Footprint").AddComponent<engine::BoxCollider>();
    auto& view = object.AddComponent<BuildingView>();
    view.SetBuildingType(id);
    views.push_back(&view);
    saved.SetBuildingVisible(id, visible);
    return view;
  }
  meta::BuildingGarbageView& AddClutter(const std::string& id) {
    auto& view = scene.CreateObject(id).AddComponent<meta::BuildingGarbageView>();
    view.SetID(id);
    clutter.push_back(&view);
    return view;
  }
  // Slots and clutter must be in place by now, since the clutter storage is built here from the
  // list. Creating the controller spawns nothing; that waits for OnInitialQuestsBuild, so
  // subscribing after the construction misses no creation. The last service in the braces puts the
  // viewpoint at the origin, which makes a slot's x its distance.
  meta::BuildingController& Start() {
    garbage = std::make_unique<meta::BuildingGarbageViewStorage>(clutter);
    meta::BuildingController::Services services{
        *garbage, factory, proxy, defaults, fibers, &quests, [] { return engine::Vec3{}; }};
    services.interactableObjectViewStorage = &taps;
    services.decorStorage = &decor;
    services.firstEditSource = &firstEdits;
    controller = std::make_unique<meta::BuildingController>(views, std::move(services));
    created =
        controller->OnBuildingCreated.Subscribe([this](BuildingView& v) { createdFor.push_back(v.BuildingType()); });
    return *controller;
  }

  engine::FrameClock clock;
  engine::Scene scene{clock};
  app::FiberManager fibers{scene};
  meta::BuildingsStateStorage saved;
  meta::ProxyBuildingStateStorage proxy{saved};
  RecordingBuildingFactory factory{scene};
  CountingTapStorage taps;
  CountingDefaults defaults;
  SilentQuestBuilder quests;
  OwnedDecor decor;
  meta::IBuildingFirstEditSource firstEdits;
  std::vector<BuildingView*> views;
  std::vector<meta::IBuildingGarbageView*> clutter;
  std::unique_ptr<meta::BuildingGarbageViewStorage> garbage;
  // Declared after the storages, the factory, the event sources and the clutter storage it works
  // with, so it is destroyed before them. The subscription below it goes earlier still.
  std::unique_ptr<meta::BuildingController> controller;
  engine::Subscription created;
  std::vector<EBuildingId> createdFor;
};

// Turns a position counted from 0 into an id counted from 1: SlotId(0) has the value 1 and
// SlotId(24) the value 25.
EBuildingId SlotId(int i) { return static_cast<EBuildingId>(i + 1); }

TEST_F(BuildingSceneTest, SpawnsTheElevenNearestFirstThenOneSlotAFrameNearestFirst) {
  // 25 visible slots listed far to near with two ties: the order is by distance, ties
  // in list order.
  std::vector<EBuildingId> expected;
  // Counting down adds slot 4 just before slot 3, and both stand at distance 4. The tie keeps that
  // list order, so the expected spawning begins 0, 1, 2, 4, 3, 5.
  for (int i = 24; i >= 0; --i) AddSlot(SlotId(i), i == 3 ? 4.0f : static_cast<float>(i), true);
  for (int i = 0; i < 25; ++i)
    if (i != 3) expected.push_back(SlotId(i));
  expected.insert(expected.begin() + 4, SlotId(3));  // at 4, listed before slot 4
  Start();
  EXPECT_TRUE(factory.asked.empty());
  quests.OnInitialQuestsBuild.Raise();
  EXPECT_EQ(defaults.runs, 1);
  ASSERT_EQ(factory.asked.size(), 11u);
  // Eleven slots came with the event and the other 14 of the 25 follow one a frame, so the last is
  // asked for on frame 14.
  for (int frame = 1; frame <= 14; ++frame) {
    StepSceneFrame(scene);
    ASSERT_EQ(factory.asked.size(), 11u + frame) << "frame " << frame;
  }
  // A further frame with nothing left to spawn: the comparison below would show any slot asked for
  // a second time.
  StepSceneFrame(scene);
  EXPECT_EQ(factory.asked, expected);
  EXPECT_EQ(createdFor, expected);
  for (BuildingView* view : views) EXPECT_NE(view->Variant(), nullptr);
}

TEST_F(BuildingSceneTest, HiddenSlotsAreSwitchedOffInTheirTurnAndDoNotCountTowardsTheFirstBatch) {
  const std::set<int> hidden = {2, 5, 15};
  // Distance equals index here, so a slot's rank in the spawning order is its index.
  for (int i = 0; i < 20; ++i) AddSlot(SlotId(i), static_cast<float>(i), !hidden.count(i));
  Start();
  quests.OnInitialQuestsBuild.Raise();
  // Ranks 0..12: eleven visible ones and the two hidden among them.
  EXPECT_EQ(factory.asked.size(), 11u);
  EXPECT_EQ(factory.asked.back(), SlotId(12));
  EXPECT_FALSE(views[2]->Owner().ActiveSelf());
  EXPECT_FALSE(views[5]->Owner().ActiveSelf());
  // Slot 15 is saved as hidden too, but its object stays on until its turn comes on the third
  // frame.
  EXPECT_TRUE(views[15]->Owner().ActiveSelf());
  // Frame 1 makes rank 13 and frame 2 rank 14. Frame 3 goes to hidden rank 15, which is switched
  // off without a request, so the count stays at 13. Frame 4 makes rank 16. Inside the first
  // batch, by contrast, a hidden slot uses up no place.
  const std::vector<std::size_t> perFrame = {12, 13, 13, 14};  // rank 15 (hidden) takes a frame of its own
  for (std::size_t frame = 0; frame < perFrame.size(); ++frame) {
    StepSceneFrame(scene);
    EXPECT_EQ(factory.asked.size(), perFrame[frame]) << "frame " << frame + 1;
  }
  EXPECT_FALSE(views[15]->Owner().ActiveSelf());
  EXPECT_EQ(views[15]->Variant(), nullptr);
}

TEST_F(BuildingSceneTest, VariantEventsReplaceTheAttachedDesignAndItsTappablePartsPreviewsRegisterNothing) {
  constexpr EBuildingId kSlot = EBuildingId::Barcounter;
  BuildingView& view = AddSlot(kSlot, 1.0f, true);
  Start();
  // A change of variant is acted on at once, although the quest event that starts the spawning has
  // not been raised.
  saved.SetBuildingVariant(kSlot, 1, false, false);
  BuildingVariantView* first = view.Variant();
  ASSERT_NE(first, nullptr);
  // The design must hang directly under the slot's own object, because the lookup goes up by a
  // single parent.
  EXPECT_EQ(&first->Owner().Parent()->GetComponent<BuildingView>()->Owner(), &view.Owner());
  EXPECT_EQ(taps.views.size(), 1u);
  int destroyed = 0;
  // Subscribed on the first design itself, so the count tells that this one was taken down, not
  // merely that the slot now points elsewhere.
  auto watch = first->OnDestroyVariant.Subscribe([&](BuildingVariantView&) { ++destroyed; });

  saved.SetBuildingVariant(kSlot, 2, false, false);
  EXPECT_EQ(destroyed, 1);
  EXPECT_NE(view.Variant(), first);
  EXPECT_EQ(taps.views.size(), 1u);  // the old part left, the new one came
  EXPECT_EQ(createdFor.size(), 2u);

  // A browsed design shows but is not registered, and raises nothing.
  saved.SetBuildingVariant(kSlot, 0, false, true);
  EXPECT_EQ(factory.previews.size(), 1u);
  // The browsed design replaces variant 2, whose tappable part is withdrawn. As the new one
  // registers none, the count falls from 1 to 0.
  EXPECT_TRUE(taps.views.empty());
  EXPECT_EQ(createdFor.size(), 2u);

  // Removing the slot's state takes its design away; the slot stays shown.
  saved.RemoveBuilding(kSlot);
  EXPECT_EQ(view.Variant(), nullptr);
  EXPECT_TRUE(view.Owner().ActiveSelf());
}

TEST_F(BuildingSceneTest, ACreationWithoutAnObjectKeepsTheOldDesignAndUnknownSlotsAreIgnored) {
  constexpr EBuildingId kSlot = EBuildingId::SmallHallJukeBox;
  BuildingView& view = AddSlot(kSlot, 1.0f, true);
  Start();
  saved.SetBuildingVariant(kSlot, 1, false, false);
  BuildingVariantView* kept = view.Variant();
  // From here on a request is recorded but answered with null. The old design may be taken down
  // only once a new one exists, or a failed creation would leave the slot empty.
  factory.failing.insert(kSlot);
  saved.SetBuildingVariant(kSlot, 2, false, false);
  EXPECT_EQ(view.Variant(), kept);
  EXPECT_EQ(createdFor.size(), 2u);  // raised also for the creation that made nothing

  // A slot the scene does not have.
  const std::size_t asked = factory.asked.size();
  // These three events name a slot without a view. They have to end before the factory is reached,
  // so the number of requests must not move.
  saved.SetBuildingVariant(EBuildingId::Tent, 1, false, false);
  saved.SetBuildingVisible(EBuildingId::Tent, true);
  saved.RemoveBuilding(EBuildingId::Tent);
  EXPECT_EQ(factory.asked.size(), asked);
}

TEST_F(BuildingSceneTest, OwnedDecorShowsItsClutterAtStartUntilTheStateChangesIt) {
  meta::BuildingGarbageView& boxes = AddClutter("Boxes_1");
  meta::BuildingGarbageView& dust = AddClutter("Dust_1");
  saved.SetGarbageVisible("Boxes_1", false);
  saved.SetGarbageVisible("Dust_1", false);
  // Both pieces are saved as hidden. Owning decor of the same id shows Boxes_1 all the same,
  // Dust_1 stays hidden, and an owned id without a clutter view is passed over.
  decor.ids = {"Boxes_1", "NoSuchClutter"};
  Start();
  quests.OnInitialQuestsBuild.Raise();
  EXPECT_TRUE(boxes.IsVisible());
  EXPECT_FALSE(dust.IsVisible());
  EXPECT_FALSE(saved.GetGarbageVisible("Boxes_1", true));  // the state is not changed

  // The saved value was already false, yet the view is hidden by this call. Setting a state must
  // therefore be announced even when the value does not change, because the view may differ from
  // it.
  saved.SetGarbageVisible("Boxes_1", false);
  EXPECT_FALSE(boxes.IsVisible());
  saved.SetGarbageVisible("Dust_1", true);
  EXPECT_TRUE(dust.IsVisible());
}

TEST_F(BuildingSceneTest, ClutterWithoutASavedStateCountsAsShownAndIsStoredSo) {
  meta::BuildingGarbageView& dust = AddClutter("Dust_2");
  dust.Owner().SetActive(false);  // drawn hidden: the state decides, not the drawing
  Start();
  quests.OnInitialQuestsBuild.Raise();
  EXPECT_TRUE(dust.IsVisible());
  // An ASSERT, because the next lines index the first entry and must not run on an empty list. The
  // entry itself is new: the start wrote it back for clutter that had none.
  ASSERT_EQ(saved.GetAllGarbage().size(), 1u);
  EXPECT_EQ(saved.GetAllGarbage()[0].ID, "Dust_2");
  EXPECT_TRUE(saved.GetAllGarbage()[0].IsVisible);
}

TEST_F(BuildingSceneTest, AFirstEditPlaysTheStagesEffectAtItsOwnPlaceBesideTheSlotWhichReturnsWhenItEnds) {
  constexpr EBuildingId kSlot = EBuildingId::SmallHallCoffeeMachine;
  BuildingView& view = AddSlot(kSlot, 3.0f, true);
  AddSlot(EBuildingId::Tent, 5.0f, true);
  Start();
  factory.effectOffset = engine::Vec3{0.0f, 0.5f, 0.0f};
  // No view has this id, so the controller must not ask for an effect at all; with the offset set,
  // the factory would have made one.
  firstEdits.OnBuildingEditedFirstTime.Raise(EBuildingId::Grill);  // no such slot
  EXPECT_EQ(factory.effect, nullptr);

  firstEdits.OnBuildingEditedFirstTime.Raise(kSlot);
  ASSERT_NE(factory.effect, nullptr);
  EXPECT_FALSE(view.Owner().ActiveSelf());
  // Under the slot's parent, keeping the place its template gives it.
  EXPECT_EQ(factory.effect->Owner().Parent(), view.Owner().Parent());
  // The slot stands at x = 3 and the template's place is (0, 0.5, 0). An x of 0 shows that the
  // effect was not moved to the slot, nor its offset added to the slot's position.
  const engine::Vec3 at = factory.effect->Owner().GetTransform().localPosition;
  EXPECT_FLOAT_EQ(at.x, 0.0f);
  EXPECT_FLOAT_EQ(at.y, 0.5f);
  // The finish event does two things in one go: the effect is disposed and the slot, switched off
  // while it played, comes back. No frame is stepped between the event and the checks.
  factory.effect->OnFinish.Raise();
  EXPECT_TRUE(factory.effect->disposed);
  EXPECT_TRUE(view.Owner().ActiveSelf());
}

// The real factory over the game's templates, in a folder of its own.
class BuildingFactoryTest : public ::testing::Test {
 protected:
  BuildingFactoryTest() {
    std::filesystem::create_directories(dir / "meta/buildings/Barcounter");
    // The three templates differ in the sprite of their Picture, v0_s0 to v2_s0, so a test can
    // tell from the sprite which one was used.
    for (int v = 0; v < 3; ++v)
      std::ofstream(dir / ("meta/buildings/Barcounter/v" + std::to_string(v) + "_s0.json"))
          << R"({"name": "Stools", "components": [{"type": "BuildingVariantView"}], "children": [{"name": "Picture",
                "components": [{"type": "WorldSprite", "sprite": "sprites/meta/buildings/Barcounter/v)"
          << v << R"(_s0"}]}]})";
    // A slot-wide template a stage without one of its own must not fall back to.
    std::ofstream(dir / "meta/buildings/Barcounter.json") << R"({"name": "Shared", "components": [
      {"type": "BuildingVariantView"}]})";
    engine::RegisterWorldComponents(templates, {{"Default", 0}});
    // The templates name their components by type, so the types are registered before anything is
    // instantiated. The test of an effect template adds the effect components itself.
    meta::RegisterBuildingComponents(templates);
    meta::BuildingDataAsset stools{EBuildingId::Barcounter, {}};
    for (int v = 0; v < 3; ++v) {
      meta::BuildingVariantsProgressData variant;
      meta::BuildingVariantDataEXP stage;
      // A reference is the path below the templates' folder without its ending:
      // meta/buildings/Barcounter/v0_s0 stands for v0_s0.json in that folder.
      stage.BlueprintReference = "meta/buildings/Barcounter/v" + std::to_string(v) + "_s0";
      stage.PreviewBlueprintReference = stage.BlueprintReference;
      variant.BuildingProgressVariants.push_back(stage);
      stools.BuildingVariants.push_back(variant);
    }
    // The second design names a template nobody wrote; the third names none.
    stools.BuildingVariants[1].BuildingProgressVariants[0].BlueprintReference = "meta/buildings/missing";
    // Resetting the whole stage clears its preview reference too, so neither way of creating this
    // design finds a template. The second design keeps its preview, whose file does exist.
    stools.BuildingVariants[2].BuildingProgressVariants[0] = {};
    // The database takes a copy, so a test that wants other data changes database.Buildings and
    // not this local object.
    database.Buildings.push_back(stools);
  }
  ~BuildingFactoryTest() override { std::filesystem::remove_all(dir); }

  // One folder per test process: the test programs of several builds run side by side.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("building_factory_test-" + std::to_string(::getpid()));
  // Built after `dir`, whose path it needs, but before the constructor body writes the files.
  // Templates must therefore be looked up when they are asked for, as the effect test also relies
  // on when it adds a file later.
  engine::TemplateLibrary templates{dir.string()};
  engine::FrameClock clock;
  engine::Scene scene{clock};
  meta::LocalBlueprintFactory blueprints{templates, scene};
  meta::BuildingDatabaseAsset database;
};

TEST_F(BuildingFactoryTest, EachStageMakesItsOwnTemplateAndOneWithoutATemplateMakesNone) {
  meta::BuildingFactory factory(database, blueprints);
  auto& slot = scene.CreateObject("Slot").AddComponent<BuildingView>();
  slot.SetBuildingType(EBuildingId::Barcounter);
  BuildingVariantView* made = nullptr;
  factory.CreateBuildingVariant(slot, 0, 0, [&](BuildingVariantView* v, BuildingView& s) {
    EXPECT_EQ(&s, &slot);
    made = v;
  });
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Owner().Name(), "Stools");
  auto* picture = made->Owner().Find("Picture")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(picture->Sprite(), "sprites/meta/buildings/Barcounter/v0_s0");

  using Create = void (meta::BuildingFactory::*)(BuildingView&, std::int32_t, std::int32_t,
                                                 meta::IBuildingFactory::VariantCallback);
  // The two creation calls share one signature, so a pointer to member runs the same checks on
  // both. Design 2 has no template: each call must answer exactly once, with null and the slot it
  // was given, and log nothing.
  for (Create create :
       {&meta::BuildingFactory::CreateBuildingVariant, &meta::BuildingFactory::CreateBuildingPreviewVariant}) {
    fakes::ErrorLog log;
    int calls = 0;
    (factory.*create)(slot, 2, 0, [&](BuildingVariantView* v, BuildingView& s) {
      ++calls;
      EXPECT_EQ(v, nullptr);
      EXPECT_EQ(&s, &slot);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene.Find("Shared"), nullptr) << "no slot-wide template is put in";
    EXPECT_TRUE(log.lines.empty()) << log.All();
  }
}

TEST_F(BuildingFactoryTest, AStagesPreviewIsItsPreviewTemplateNotItsSceneObject) {
  database.Buildings[0].BuildingVariants[0].BuildingProgressVariants[0].PreviewBlueprintReference =
      "meta/buildings/Barcounter/v1_s0";
  // The second design gets a scene template that exists and loses its preview. Falling back from
  // one to the other would now succeed and be noticed, which the missing template set up by the
  // fixture could not show.
  auto& second = database.Buildings[0].BuildingVariants[1].BuildingProgressVariants[0];
  second.BlueprintReference = "meta/buildings/Barcounter/v1_s0";
  second.PreviewBlueprintReference.clear();
  meta::BuildingFactory factory(database, blueprints);
  auto& slot = scene.CreateObject("Slot").AddComponent<BuildingView>();
  slot.SetBuildingType(EBuildingId::Barcounter);
  BuildingVariantView* made = nullptr;
  factory.CreateBuildingPreviewVariant(slot, 0, 0, [&](BuildingVariantView* v, BuildingView&) { made = v; });
  ASSERT_NE(made, nullptr);
  // The scene template of this design shows v0_s0, so finding v1_s0 proves that the preview
  // reference was followed.
  EXPECT_EQ(made->Owner().Find("Picture")->GetComponent<engine::SpriteRenderer>()->Sprite(),
            "sprites/meta/buildings/Barcounter/v1_s0");
  int calls = 0;
  factory.CreateBuildingPreviewVariant(slot, 1, 0, [&](BuildingVariantView* v, BuildingView&) {
    ++calls;
    EXPECT_EQ(v, nullptr) << "no preview template: none, not the stage's scene object";
  });
  EXPECT_EQ(calls, 1);
}

// Values pass from the JSON to the settings unchanged: -1 stays a duration of -1 and is not raised
// to 0, and the whole number 3 arrives as 3.0.
TEST_F(BuildingFactoryTest, AnEffectsFadeTimesAreTakenAsWrittenNegativeOnesIncluded) {
  std::ofstream(dir / "meta/buildings/quick_rig.json") << R"({"name": "QuickBuild", "components": [
      {"type": "BuildingEffectSinewSmoothTransitionView", "skeletonFadeDuration": -1, "objectsFadeDuration": 0.5,
       "skeletonFadeStartTime": -0.5, "objectsFadeStartTime": 3}]})";
  meta::RegisterBuildingEffectComponents(templates);
  fakes::ErrorLog errors;
  auto& made = templates.Instantiate("meta/buildings/quick_rig", scene);
  const auto& settings = made.GetComponent<meta::BuildingEffectSinewSmoothTransitionView>()->GetSettings();
  EXPECT_FLOAT_EQ(settings.skeletonFadeDuration, -1.0f);
  EXPECT_FLOAT_EQ(settings.objectsFadeDuration, 0.5f);
  EXPECT_FLOAT_EQ(settings.skeletonFadeStartTime, -0.5f);
  EXPECT_FLOAT_EQ(settings.objectsFadeStartTime, 3.0f);
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
}

TEST_F(BuildingFactoryTest, AStageWithoutEffectsAnswersOnceWithNoneBeforeTheCallReturns) {
  meta::BuildingFactory factory(database, blueprints);
  std::vector<meta::IBuildingEffectView*> answers;
  factory.CreateBuildingEffect(EBuildingId::Barcounter, 0, 0,
                               [&](meta::IBuildingEffectView* e) { answers.push_back(e); });
  // The braces make a list of one null pointer. An empty list here would mean that the answer came
  // late, and a longer one that it came more than once.
  EXPECT_EQ(answers, std::vector<meta::IBuildingEffectView*>{nullptr});
  EXPECT_EQ(scene.Find("BuildEffect"), nullptr) << "no shared effect is put in";
}

TEST_F(BuildingFactoryTest, AMissingStageOrTemplateMakesNothingAndOnlyAFailedTemplateLoadIsLogged) {
  meta::BuildingFactory factory(database, blueprints);
  auto& slot = scene.CreateObject("Slot").AddComponent<BuildingView>();
  slot.SetBuildingType(EBuildingId::Barcounter);
  struct Case {
    std::int32_t variant;
    std::int32_t stage;
    std::string logged;  // empty: no line
  };
  // Design 0 has the single stage 0, so stage 3 is out of range, and there are three designs, so 5
  // is too; both are normal gaps and stay silent. Design 1 names a template without a file, which
  // is a failed load and leaves one line with its path.
  for (const Case& c : {Case{0, 3, ""}, Case{5, 0, ""}, Case{1, 0, "meta/buildings/missing"}}) {
    fakes::ErrorLog log;
    int calls = 0;
    factory.CreateBuildingVariant(slot, c.variant, c.stage, [&](BuildingVariantView* v, BuildingView&) {
      ++calls;
      EXPECT_EQ(v, nullptr);
    });
    EXPECT_EQ(calls, 1);
    if (c.logged.empty())
      EXPECT_TRUE(log.lines.empty()) << log.All();
    else
      EXPECT_TRUE(log.OneLineWith({c.logged})) << log.All();
  }
  // A slot the data does not have at all.
  auto& other = scene.CreateObject("Other").AddComponent<BuildingView>();
  // The database lists Barcounter alone, so the search already ends at the slot, before any design
  // or stage is looked at, and this too logs nothing.
  other.SetBuildingType(EBuildingId::Tent);
  fakes::ErrorLog log;
  factory.CreateBuildingPreviewVariant(other, 0, 0,
                                       [&](BuildingVariantView* v, BuildingView&) { EXPECT_EQ(v, nullptr); });
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
