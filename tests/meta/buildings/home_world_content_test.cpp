/*
 * Builds the shipped templates and content files from DINER_CONTENT_DIR in a real scene and checks
 * that they fit the code and each other: slots against designer data, stages against their
 * pictures, material names against the zone list, and animations against the views that play them.
 * The fixture registers the component types first, and the tests then instantiate templates by
 * path. Time passes only when a test moves it, either by updating the scene in steps of a sixtieth
 * of a second or through PlayFrames, which also advances the clock and the routines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/collision_layers.h"
#include "app/fiber_test_double.h"
#include "app/resource_provider.h"
#include "engine/anim/anim_templates.h"
#include "engine/core/frame_clock.h"
#include "engine/core/load_result.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "engine/world/world_templates.h"
#include "fakes/log_capture.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/buildings/presentation/building_effects.h"
#include "meta/buildings/presentation/building_icon.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/buildings/presentation/buildings_installer.h"
#include "meta/buildings/presentation/location_objects.h"
#include "meta/interaction/presentation/interactable_object_view.h"
#include "meta/interaction/presentation/interaction_executors.h"
#include "meta/interaction/presentation/interaction_text.h"
#include "meta/interaction/presentation/masked_zones.h"
#include "meta/interaction/presentation/touch_installer.h"
#include "meta/triggers/presentation/triggers_installer.h"
#include "ui/animations/animation_components.h"
#include "ui/ui_installers.h"
#include "ui/view_animations/view_animations.h"
#include "ui/windows/window_type.h"

namespace {

// The shipped templates with the home world's components, and a scene to build them in.
struct HomeWorldContent : ::testing::Test {
  // The members below are already constructed when this body runs, so the library exists by now.
  // Registration comes before the first Instantiate, so the component types named in the templates
  // are known when they are built.
  HomeWorldContent() {
    engine::RegisterAnimComponents(templates);
    engine::RegisterUiComponents(templates);
    ui::RegisterCommonUIComponents(templates);
    ui::RegisterUiAnimationComponents(templates);
    ui::RegisterViewAnimationComponents(templates);
    engine::RegisterWorldComponents(templates, app::CollisionLayers());
    meta::BuildingsFeatureInstaller().RegisterComponents(templates);
    meta::TouchFeatureInstaller().RegisterComponents(templates);
    meta::TriggersFeatureInstaller().RegisterComponents(templates);
  }
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // Stands before the scene, which is constructed from it.
  engine::FrameClock clock;
  engine::Scene scene{clock};
};

// The home world as the game ships it: every slot with designer data stands in it once,
// and every stage's own template builds with the stage's picture.
TEST_F(HomeWorldContent, EverySlotStandsOnceAndItsTemplateBuilds) {
  engine::GameObject& world = templates.Instantiate("meta/home_world", scene);
  std::vector<meta::BuildingView*> slots;
  world.GetComponentsInChildren(slots);
  std::map<meta::EBuildingId, int> placed;
  // Counts placements per id. A slot missing from the world later reads as 0 and one placed twice
  // as 2, and both fail the comparison with 1.
  for (auto* slot : slots) ++placed[slot->BuildingType()];

  // Must be declared before the resource provider that is constructed with it.
  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources(DINER_CONTENT_DIR, fibers);
  const meta::BuildingDatabaseAsset database = meta::LoadBuildingDatabase(resources);
  // The number of slots with designer data; it has to be raised here when a slot gets data.
  EXPECT_EQ(database.Buildings.size(), 22u);
  for (const auto& building : database.Buildings) {
    const std::string name = meta::EBuildingIdName(building.BuildingId);
    EXPECT_EQ(placed[building.BuildingId], 1) << name;
    const auto* slot =
        *std::find_if(slots.begin(), slots.end(), [&](auto* s) { return s->BuildingType() == building.BuildingId; });
    for (std::size_t v = 0; v < building.BuildingVariants.size(); ++v) {
      const auto& stages = building.BuildingVariants[v].BuildingProgressVariants;
      for (std::size_t s = 0; s < stages.size(); ++s) {
        // Position in the lists is the naming scheme: the second stage of the second variant is
        // "v1_s1", and for SmallHallJukeBox its picture is
        // "sprites/meta/buildings/SmallHallJukeBox/v1_s1". Reordering variants or stages in the
        // data without renaming the art breaks this check.
        const std::string stage = "v" + std::to_string(v) + "_s" + std::to_string(s);
        const std::string where = name + " " + stage;
        // The preview and the finished building share one template, so what the player is shown is
        // what gets built.
        EXPECT_EQ(stages[s].PreviewBlueprintReference, stages[s].BlueprintReference) << where;
        engine::GameObject& variant = templates.Instantiate(stages[s].BlueprintReference, scene);
        EXPECT_NE(variant.GetComponent<meta::BuildingVariantView>(), nullptr) << where;
        engine::GameObject* picture = variant.FindDeep("Picture");
        // An assertion, not an expectation, because the following lines use the pointer.
        ASSERT_NE(picture, nullptr) << where;
        ASSERT_NE(picture->GetComponent<engine::SpriteRenderer>(), nullptr) << where;
        EXPECT_EQ(picture->GetComponent<engine::SpriteRenderer>()->Sprite(),
                  "sprites/meta/buildings/" + name + "/" + stage)
            << where;
        // The slot's build effect plays where the slot stands, beside it under its parent;
        // one that ends in the building shows this stage.
        engine::GameObject& effect = templates.Instantiate(stages[s].EffectReference, scene);
        const engine::Vec3 at = effect.GetTransform().localPosition;
        const engine::Vec3 want = slot->Owner().GetTransform().localPosition;
        // Compares the coordinates exactly, without a tolerance: a slot moved in the home world
        // needs its effects moved to the very same numbers.
        EXPECT_TRUE(at.x == want.x && at.y == want.y && at.z == want.z) << where;
        // An effect without a "Picture" object does not end in the building and has nothing to
        // compare.
        if (engine::GameObject* built = effect.FindDeep("Picture")) {
          EXPECT_EQ(built->GetComponent<engine::SpriteRenderer>()->Sprite(),
                    "sprites/meta/buildings/" + name + "/" + stage)
              << where;
        }
      }
    }
  }
  std::vector<std::string> ids;
  // The list is compared with its order, so clutter added to the home world has to be entered
  // below at the place where the collection finds it.
  for (auto* view : meta::CollectGarbageViews(world)) ids.push_back(view->ID());
  // The quests' clutter, then the decor pieces' objects, which stay hidden until owned;
  // last the clutter on a rig.
  EXPECT_EQ(ids, (std::vector<std::string>{"Boxes_2", "Boxes_3", "Dust_1", "Dust_2", "BrokenChairs_1", "BrokenChairs_2",
                                           "Decor_Gramophone", "Decor_Palm", "Decor_Aquarium", "Decor_CakeStand",
                                           "Decor_FloorLamp", "Decor_FlowerCart", "Boxes_1"}));
  EXPECT_NE(world.GetComponentInChildren<meta::LocationObjectsDatabase>(), nullptr);
  // For these templates the check is just that they build without throwing.
  for (const char* other : {"meta/buildings/build_effect", "meta/buildings/effects/SmallHallJukeBox/v1_s1",
                            "meta/buildings/long_press_icon", "meta/home_world_camera", "meta/location/picture_coffee",
                            "meta/location/bird_sparrow", "meta/location/bird_pigeon"})
    EXPECT_NO_THROW(templates.Instantiate(other, scene)) << other;
}

// The long-press icon as shipped: it fades in, fills through its animation as the press
// goes on, and fades out and away.
TEST_F(HomeWorldContent, TheLongPressIconFadesInFillsThroughItsAnimationAndFadesOut) {
  engine::GameObject& object = templates.Instantiate("meta/buildings/long_press_icon", scene);
  // Switched on by hand, so that the hiding below has something to do and the inactive state can
  // be put down to SetVisible.
  object.SetActive(true);
  auto& icon = *object.GetComponent<meta::BuildingIconView>();
  // Opacity as a whole number from 0 to 255, which lets the fully shown state be compared without
  // a tolerance.
  const auto ring = [&] {
    return static_cast<int>(std::lround(object.GetComponent<engine::CanvasGroup>()->Alpha() * 255.0f));
  };
  const auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) scene.Update(1.0f / 60.0f);
  };
  icon.SetVisible(false);
  step(2);
  EXPECT_FALSE(object.ActiveSelf()) << "hidden from the start";
  icon.SetVisible(true);
  EXPECT_TRUE(object.ActiveSelf());
  // Three frames are 0.05 seconds, short enough to catch the fade between its ends; twenty more
  // must complete it.
  step(3);
  EXPECT_GT(ring(), 0);
  EXPECT_LT(ring(), 255) << "on its way in";
  step(20);
  EXPECT_EQ(ring(), 255);
  icon.SetProgress(0.5f);
  // Half the progress gives a scale of 0.675, not 0.5, because the value comes from the fill
  // animation. It is read without a frame in between, so SetProgress has to apply the pose at
  // once.
  EXPECT_NEAR(object.Find("Fill")->GetTransform().localScale.x, 0.675f, 0.01f);
  icon.SetProgress(1.0f);
  EXPECT_NEAR(object.Find("Fill")->GetTransform().localScale.x, 1.0f, 0.01f);
  icon.SetVisible(false);
  step(3);
  // The object stays active while it fades and is switched off only afterwards; switching it off
  // at once would cut the fade short.
  EXPECT_TRUE(object.ActiveSelf()) << "fading out";
  step(20);
  EXPECT_FALSE(object.ActiveSelf());
}

// The label at a tapped spot as shipped: hidden until told, it pops in, holds and fades
// out through its own clip, with its foot at the bottom middle of the tooltip.
TEST_F(HomeWorldContent, TheInteractionTextShowsHoldsAndFadesThroughItsClip) {
  engine::GameObject& object = templates.Instantiate(meta::kInteractionTextTemplate, scene);
  meta::ObjectInteractionTextView label(object);
  const auto alpha = [&] {
    return static_cast<int>(std::lround(object.GetComponent<engine::CanvasGroup>()->Alpha() * 255.0f));
  };
  const auto step = [&](float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product that falls just short of a whole number
    // does not lose one: 0.8 seconds are 48 frames, 1.0 second is 60.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) scene.Update(1.0f / 60.0f);
  };
  EXPECT_EQ(alpha(), 0) << "hidden from the start";
  EXPECT_FALSE(label.IsAnimationPlaying());
  label.SetText("Area is locked");
  EXPECT_EQ(object.FindDeep("Label")->GetComponent<engine::UiText>()->Text(), "Area is locked");
  auto* textBox = object.FindDeep("Label")->GetComponent<engine::RectTransform>();
  // Position and width are read from the template before the lock is hidden, so the checks below
  // hold for other layout numbers too.
  const engine::Vec2 besideTheLock = textBox->AnchoredPosition();
  const float widthBesideTheLock = textBox->SizeDelta().x;
  label.SetLockShown(false);
  EXPECT_FALSE(object.FindDeep("Lock")->ActiveSelf());
  // A hint's text takes the lock's side too, so a longer line keeps to two lines in the body.
  EXPECT_EQ(textBox->AnchoredPosition().x, 0.0f);
  // Moving the box to the middle and widening it by twice its offset keeps its far edge in place.
  // With a middle pivot, an offset of 20 and a width of 200 span -80 to 120; at offset 0 and width
  // 240 the span is -120 to 120.
  EXPECT_EQ(textBox->SizeDelta().x, widthBesideTheLock + 2.0f * std::fabs(besideTheLock.x));
  label.SetLockShown(true);
  EXPECT_EQ(textBox->AnchoredPosition().x, besideTheLock.x) << "beside the lock again";
  EXPECT_EQ(textBox->SizeDelta().x, widthBesideTheLock);
  label.SetLockShown(false);
  // Despite its name this plays the whole clip from the hidden state: opacity is 0 before it, 255
  // after 0.8 seconds and 0 again by 1.8 seconds.
  label.PlayHide();
  EXPECT_TRUE(label.IsAnimationPlaying());
  step(0.8f);
  EXPECT_EQ(alpha(), 255) << "fully shown mid-clip";
  step(1.0f);
  EXPECT_FALSE(label.IsAnimationPlaying());
  EXPECT_EQ(alpha(), 0) << "faded out at the end";
  // Distances from the foot of the label. Equal reach of 210 to both sides means the foot is in
  // the middle of a width of 420. It is read after the fade, so it must not depend on the label
  // being visible.
  const meta::IObjectInteractionTextView::Reach reach = label.LabelReach();
  EXPECT_EQ(reach.left, 210.0f);
  EXPECT_EQ(reach.right, 210.0f);
  EXPECT_EQ(reach.up, 190.0f);
}

// What a tap on the world's own pieces finds: each wall picture names the window it
// opens, and each object standing in a locked zone names a material the zones list.
TEST_F(HomeWorldContent, WallPicturesOpenTheirWindowsAndZoneArtNamesAZoneMaterial) {
  const std::pair<const char*, ui::EWindowType> pictures[] = {
      {"meta/location/picture_note", ui::EWindowType::Settings},
      {"meta/location/picture_heart", ui::EWindowType::Health},
      {"meta/location/picture_coffee", ui::EWindowType::Journal}};
  for (const auto& [name, window] : pictures) {
    engine::GameObject& picture = templates.Instantiate(name, scene);
    const auto* opener = picture.GetComponent<meta::OpenWindowInteractionModel>();
    ASSERT_NE(opener, nullptr) << name;
    EXPECT_EQ(opener->WindowType(), window) << name;
    // The model only says which window to open; the view is a component of its own and must be on
    // the picture as well.
    EXPECT_NE(picture.GetComponent<meta::InteractableObjectView>(), nullptr) << name;
  }

  const auto zones =
      engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/zones/masked_zones.json", meta::ReadMaskedZonesContent);
  ASSERT_TRUE(zones) << zones.Error().Text();
  // Gathers the materials of all zones in one set, so a name passes if any zone lists it,
  // whichever zone the object stands in.
  std::set<std::string> materials;
  for (const auto& view : zones->views)
    for (const auto& material : view._materialsForMask) materials.insert(material);
  engine::GameObject& world = templates.Instantiate("meta/home_world", scene);
  std::vector<meta::MaskedMaterialTarget*> targets;
  world.GetComponentsInChildren(targets);
  // Keeps the loop below from passing on an empty list if the targets were lost from the world.
  EXPECT_GE(targets.size(), 3u) << "the terrace's clutter";
  for (const auto* target : targets)
    EXPECT_TRUE(materials.count(target->Material())) << target->Owner().Name() << ": " << target->Material();

  // The designs of the slots in the kitchen corner and on the terrace draw their picture
  // with the zone's material, which the zone's tint then covers.
  for (const char* slot :
       {"KitchenFridge", "KitchenStove", "KitchenHood", "VerandaTablesAndChairs", "VerandaFlowers", "VerandaFence"}) {
    // Looks at the first stage of the first variant of each slot.
    engine::GameObject& design = templates.Instantiate(std::string("meta/buildings/") + slot + "/v0_s0", scene);
    const auto& list = design.GetComponent<meta::BuildingVariantView>()->OverrideMaterialList();
    ASSERT_EQ(list.size(), 1u) << slot;
    // The path has to name the object that carries the sprite, the same "Picture" the slot test
    // looks up.
    EXPECT_EQ(list[0].rendererPath, "Picture") << slot;
    EXPECT_TRUE(materials.count(list[0].material)) << slot << ": " << list[0].material;
  }
}

}  // namespace

namespace {

// The shipped rigs as the game plays them, frame by frame, routines included.
void PlayFrames(engine::FrameClock& clock, engine::Scene& scene, int frames) {
  for (int i = 0; i < frames; ++i) {
    // The clock moves before the update, so what runs in this frame reads the new time. The clock
    // passed in must be the one the scene was constructed from, or the two would drift apart.
    ++clock.frame;
    clock.deltaTime = 1.0f / 60.0f;
    clock.time += clock.deltaTime;
    scene.Update(clock.deltaTime);
    scene.TickRoutines();
  }
}

// Follows the jukebox effect through its phases: after 60 frames the scaffold is up and the
// picture's transition has not begun, after 120 it is running, and after 360 it has finished once
// with the picture opaque and the scaffold gone. Then the Boxes_1 clutter is lifted away in the
// same scene. Retiming the rig or the transition can move these phases past the frames checked
// here.
TEST_F(HomeWorldContent, TheJukeboxBuildsUnderItsRigAndEndsAsTheFinishedJukeboxAndTheBackDoorBoxesLiftAway) {
  // Starts collecting before anything is built, so the last check covers errors from building both
  // templates as well as from playing them.
  fakes::ErrorLog errors;
  engine::GameObject& effectObject = templates.Instantiate("meta/buildings/effects/SmallHallJukeBox/v0_s0", scene);
  auto* effect = effectObject.GetComponent<meta::BuildingEffectSinewSmoothTransitionView>();
  ASSERT_NE(effect, nullptr);
  int finishes = 0;
  auto finished = effect->OnFinish.Subscribe([&finishes] { ++finishes; });
  const auto alpha = [&effectObject](const char* part) {
    return effectObject.FindDeep(part)->GetComponent<engine::SpriteRenderer>()->GetColor().a;
  };
  EXPECT_EQ(alpha("Picture"), 0);
  PlayFrames(clock, scene, 60);
  EXPECT_FALSE(effect->IsTransitionRunning()) << "the rig still builds";
  EXPECT_EQ(alpha("Scaffold"), 255);
  PlayFrames(clock, scene, 60);
  EXPECT_TRUE(effect->IsTransitionRunning());
  PlayFrames(clock, scene, 240);
  // The count shows that the end is announced once and not again in the frames that follow it.
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(alpha("Picture"), 255);
  EXPECT_EQ(alpha("Scaffold"), 0);

  engine::GameObject& world = templates.Instantiate("meta/home_world", scene);
  auto views = meta::CollectGarbageViews(world);
  meta::BuildingGarbageViewStorage storage(views);
  // Looked up by the id the view carries in the home world, the same one the list of clutter ids
  // names.
  meta::IBuildingGarbageView* boxes = storage.GetView("Boxes_1");
  ASSERT_NE(boxes, nullptr);
  boxes->PlayAnimation("Lift", false);
  EXPECT_TRUE(boxes->IsPlayingAnimation());
  PlayFrames(clock, scene, 60);
  // The clip has to end by itself within 60 frames, one second; a looping one would still be
  // playing.
  EXPECT_FALSE(boxes->IsPlayingAnimation());
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
}

}  // namespace
