// A character's props, its view (bubble anchor, body, tap target, the word before it
// goes) and whether a camera sees it, over the shipped character templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/anim_templates.h"
#include "engine/core/frame_clock.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/world/colliders.h"
#include "engine/world/world_camera.h"
#include "engine/world/world_space.h"
#include "meta/characters/character_data.h"
#include "meta/characters/presentation/character_factory.h"
#include "meta/characters/presentation/character_tap.h"
#include "meta/characters/presentation/character_tap_targets.h"
#include "meta/characters/presentation/character_views.h"
#include "meta/characters/probs_state_storage.h"
#include "meta/interaction/object_touch.h"
#include "meta/interaction/presentation/interactable_object_view.h"
#include "meta/interaction/scene_rewards.h"
#include "ui/sorting_layers.h"

namespace {

using contracts::ECharacterId;
using contracts::ECharacterProbType;

// Holds a scene with a real character factory over the shipped templates. Members are built in the
// order they are declared and destroyed in reverse, so the factory comes last: it is given the
// templates, the scene, the blueprints and the props storage declared above it.
struct CharacterProps : ::testing::Test {
  CharacterProps() : templates(std::string(DINER_CONTENT_DIR) + "/templates"), scene(clock) {
    // Sorting layers and view components are registered here, before any test can ask the factory
    // for a character, because the templates bring in those components when they are built.
    templates.SetSortingLayers(ui::SortingLayers::Table());
    engine::RegisterAnimComponents(templates);
    meta::RegisterCharacterViewComponents(templates);
  }
  // Gives one blueprint each to Redorev and Alex, with a path made from the id's name, such as
  // meta/characters/Redorev. A test that makes another character has to add its id here first.
  static meta::CharacterBlueprintDatabaseAsset PropsBlueprints() {
    meta::CharacterBlueprintDatabaseAsset asset;
    for (auto id : {ECharacterId::Redorev, ECharacterId::Alex}) {
      meta::CharacterBlueprint blueprint;
      blueprint._id = id;
      blueprint._characterBlueprints.push_back(
          {"meta/characters/" + std::string(contracts::CharacterIdName(id)), -1, -1, id});
      asset._storyCharacters.push_back(blueprint);
    }
    return asset;
  }

  // Turns the factory's callback into a plain return value. This relies on Create calling back
  // before it returns, since the pointer is read on the next line.
  contracts::ICharacter& Make(ECharacterId id) {
    contracts::ICharacter* made = nullptr;
    factory.Create(
        id, [&](contracts::ICharacter& c) { made = &c; }, -1);
    EXPECT_NE(made, nullptr);
    return *made;
  }
  // Finds the view by the path _Characters/ plus the id's name, so the character must have been
  // made and still be in the scene.
  meta::CharacterProbsView& Props(contracts::ICharacter& character) {
    return *scene.Find("_Characters/" + std::string(contracts::CharacterIdName(character.CharacterId())))
                ->GetComponentInChildren<meta::CharacterProbsView>();
  }
  // Reads the prop object's own active flag. A character or prop name that is not found also reads
  // as false.
  bool Shown(contracts::ICharacter& character, const std::string& prop) {
    const auto* object = scene.Find("_Characters/" + std::string(contracts::CharacterIdName(character.CharacterId())));
    const auto* actor = object ? object->FindDeep(prop) : nullptr;
    return actor && actor->ActiveSelf();
  }
  // Runs whole frames of a thirtieth of a second until the time is covered, so 0.2 seconds is
  // about six updates. The clock moves before each update, so that the scene runs with the new
  // frame's time.
  void Step(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30.0f) {
      clock.time += 1.0f / 30.0f;
      scene.Update(1.0f / 30.0f);
    }
  }
  // The three flags at the call sites read in this order: shown or put away, at once or with the
  // clip, kept in the storage or not.
  static contracts::CharacterProbsNodeData Request(ECharacterProbType type, bool active, bool immediately, bool save) {
    contracts::CharacterProbsNodeData data;
    data.Probs = type;
    data.Active = active;
    data.Immediately = immediately;
    data.Save = save;
    return data;
  }

  engine::FrameClock clock;
  engine::TemplateLibrary templates;
  engine::Scene scene;
  // Filled before the blueprint database below takes it.
  meta::CharacterBlueprintDatabaseAsset asset = PropsBlueprints();
  // A fixed seed keeps any draw the same from run to run.
  engine::SharedRandom random{5};
  meta::CharacterBlueprintDatabase blueprints{asset, random};
  // Outlives the single characters of a test, which is how a second Alex can find what the first
  // one saved.
  meta::ProbsStateStorage probsStorage;
  meta::CharacterFactory factory{templates,  scene,
                                 blueprints, std::string(DINER_CONTENT_DIR) + "/meta/characters/animators",
                                 nullptr,    &probsStorage};
};

TEST_F(CharacterProps, ListedPropsStartHiddenAndShowAtOnceOrWithTheirListsAnimationEvent) {
  auto& host = Make(ECharacterId::Redorev);
  auto& props = Props(host);
  // Stops the test here if the list is not as expected, because the next line indexes into it.
  ASSERT_EQ(props.Probs().size(), 4u);
  EXPECT_EQ(props.Probs()[0].Probs, ECharacterProbType::BOX);
  EXPECT_FALSE(Shown(host, "Box"));

  // Taken up for the moment: shown when the clip takes up the props, or at once.
  host.SetProbActive(Request(ECharacterProbType::BOX, true, false, false));
  EXPECT_FALSE(Shown(host, "Box"));
  host.SetProbActive(Request(ECharacterProbType::WRENCH, true, true, false));
  EXPECT_TRUE(Shown(host, "Wrench"));
  Step(0.2f);  // the idle clip begins: its event shows the active list
  EXPECT_TRUE(Shown(host, "Box"));
  // The box shown by the clip and the wrench shown at once both count, so the active list does not
  // depend on how a prop came to be shown.
  EXPECT_EQ(props.ActiveProbs().size(), 2u);

  // Putting one away hides it at once and takes it off its list; a prop the character
  // does not carry changes nothing and saves nothing when not asked to.
  host.SetProbActive(Request(ECharacterProbType::BOX, false, false, false));
  EXPECT_FALSE(Shown(host, "Box"));
  EXPECT_EQ(props.ActiveProbs().size(), 1u);
  host.SetProbActive(Request(ECharacterProbType::MOP, true, true, false));
  EXPECT_EQ(props.ActiveProbs().size(), 1u);
  // No record at all, which is different from a record that says the prop is put away.
  EXPECT_EQ(probsStorage.GetProbsData(ECharacterId::Redorev, ECharacterProbType::MOP), nullptr);

  // Hiding a prop that is on no list still hides its object.
  meta::CharacterProbsView::ProbsList shownBy, none;
  // Called directly with the test's own lists, so that the hiding below can be given a list that
  // never held the letter.
  props.ChangeProbsActivity(ECharacterProbType::LETTER, true, shownBy, true);
  EXPECT_TRUE(Shown(host, "Letter"));
  props.ChangeProbsActivity(ECharacterProbType::LETTER, false, none, false);
  EXPECT_FALSE(Shown(host, "Letter"));
  EXPECT_TRUE(none.empty());
}

TEST_F(CharacterProps, AKeptPropIsSavedAndAFreshCharacterTakesItUpAgainWithTheCachedEvent) {
  auto& host = Make(ECharacterId::Alex);
  // Shown at once and saved in one request. The saved half is what the second Alex below starts
  // from.
  host.SetProbActive(Request(ECharacterProbType::BROOM, true, true, true));
  EXPECT_TRUE(Shown(host, "Broom"));
  EXPECT_TRUE(probsStorage.GetProbsActive(ECharacterId::Alex, ECharacterProbType::BROOM));
  // Kept even by a character that does not carry it.
  host.SetProbActive(Request(ECharacterProbType::MOP, true, false, true));
  EXPECT_TRUE(probsStorage.GetProbsActive(ECharacterId::Alex, ECharacterProbType::MOP));

  // The next scene's Alex: the saved broom waits for the clip's cached-props event, the
  // rest stay put away.
  host.RemoveCharacter();
  // The old object is flushed out first, so that the look-ups by path in Props and Shown can only
  // find the new Alex.
  scene.FlushDestroyed();
  auto& again = Make(ECharacterId::Alex);
  EXPECT_FALSE(Shown(again, "Broom")) << "not before the animation takes it up";
  // Broom and mop were both saved as active, but Alex carries no mop, so only the broom is cached.
  EXPECT_EQ(Props(again).CachedProbs().size(), 1u);
  Step(0.2f);
  EXPECT_TRUE(Shown(again, "Broom"));
  EXPECT_FALSE(Shown(again, "Hammer"));

  // Put away for good: hidden at once, saved, and a reset keeps it away.
  again.SetProbActive(Request(ECharacterProbType::BROOM, false, false, true));
  EXPECT_FALSE(Shown(again, "Broom"));
  EXPECT_FALSE(probsStorage.GetProbsActive(ECharacterId::Alex, ECharacterProbType::BROOM));
  again.ResetProbs();
  // Gives the clip's events time to fire after the reset. A broom still cached would show again
  // here.
  Step(0.2f);
  EXPECT_FALSE(Shown(again, "Broom"));
}

TEST_F(CharacterProps, ARemovedCharacterLeavesTheTapTableBeforeItsObjectGoes) {
  meta::CharacterTapLines lines;
  lines.Lines["Redorev"] = {{"Characters/REDOREV_TAP_1", {}}};
  meta::CharacterTapTargets targets(factory, lines, nullptr);
  meta::InteractableObjectViewStorage storage;
  // Both listeners are given the factory before Redorev is made, so that his tap target and his
  // table entry come from his creation.
  meta::CharacterInteractionRegistrator registrator(factory, storage);

  auto& host = Make(ECharacterId::Redorev);
  auto* view = scene.Find("_Characters/Redorev")->GetComponent<meta::CharacterView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->InteractableObject(), nullptr);
  // The collider's address is the key of the tap table. After the removal it serves only for the
  // look-up, and the last look-up comes before the flush.
  const auto* tapBox = view->InteractableObject()->Colliders().front();
  EXPECT_EQ(storage.GetView(tapBox), view->InteractableObject());

  bool inTableWhenTold = false;
  // Looks the box up at the very moment the view announces its end, which a check after
  // RemoveCharacter could not tell apart from a later clean-up.
  auto before = view->OnBeforeDestroy.Subscribe(
      [&](meta::CharacterView& gone) { inTableWhenTold = storage.GetView(tapBox) != nullptr && &gone == view; });
  host.RemoveCharacter();
  EXPECT_FALSE(inTableWhenTold) << "taken out before the others hear of it";
  // The entry is gone already, before the flush that takes the object out of the scene.
  EXPECT_EQ(storage.GetView(tapBox), nullptr);
  scene.FlushDestroyed();
  EXPECT_EQ(scene.Find("_Characters/Redorev"), nullptr);
}

// A reward that reports whatever view it was given. Left at null it stands for a reward with
// nothing to tap in the scene.
struct PathReward : meta::ISceneReward {
  meta::IInteractableObjectView* InteractableView() const override { return view; }
  meta::IInteractableObjectView* view = nullptr;
};

// An event scene's registrator: boxes with a tappable part join the table for good,
// characters made after it join and leave with their views.
TEST_F(CharacterProps, TheSceneRegistratorTabulatesLaterBoxesAndCharacters) {
  meta::CharacterTapLines lines;
  lines.Lines["Redorev"] = {{"Characters/REDOREV_TAP_1", {}}};
  lines.Lines["Alex"] = {{"Characters/ALEX_TAP_1", {}}};
  meta::CharacterTapTargets targets(factory, lines, nullptr);
  meta::InteractableObjectViewStorage storage;
  meta::ISceneRewardFactory rewards;
  meta::SceneObjectInteractionRegistrator registrator(storage, rewards, factory);

  engine::GameObject& boxObject = scene.CreateObject("Box");
  const auto& boxCollider = boxObject.AddComponent<engine::BoxCollider>();
  PathReward box, button;
  box.view = &boxObject.AddComponent<meta::InteractableObjectView>();
  // Raised by hand in place of a real reward being created, since the registrator listens to this
  // event.
  rewards.OnViewCreated.Raise(box);
  rewards.OnViewCreated.Raise(button);  // an interface button: nothing to add
  EXPECT_EQ(storage.GetView(&boxCollider), box.view);

  auto& host = Make(ECharacterId::Redorev);
  auto* view = scene.Find("_Characters/Redorev")->GetComponent<meta::CharacterView>();
  ASSERT_NE(view->InteractableObject(), nullptr);
  const auto* tapBox = view->InteractableObject()->Colliders().front();
  EXPECT_EQ(storage.GetView(tapBox), view->InteractableObject());
  host.RemoveCharacter();
  // The character's entry follows its view, while the box's entry in the same table is untouched
  // by the removal.
  EXPECT_EQ(storage.GetView(tapBox), nullptr);
  EXPECT_EQ(storage.GetView(&boxCollider), box.view) << "boxes stay";

  registrator.Dispose();
  Make(ECharacterId::Alex);
  const auto* alex = scene.Find("_Characters/Alex")->GetComponent<meta::CharacterView>();
  ASSERT_NE(alex, nullptr);
  // The tap targets are still listening, so Alex does get a tappable part. Only the disposed
  // registrator fails to put it in the table.
  ASSERT_NE(alex->InteractableObject(), nullptr);
  EXPECT_EQ(storage.GetView(alex->InteractableObject()->Colliders().front()), nullptr) << "no longer listening";
}

TEST_F(CharacterProps, ACharacterIsVisibleOnlyWhereACameraSeesIt) {
  auto& host = Make(ECharacterId::Redorev);
  EXPECT_FALSE(host.IsVisibleOnCamera()) << "no camera in the scene";
  auto& cameraObject = scene.CreateObject("Camera");
  auto& camera = cameraObject.AddComponent<engine::WorldCamera>();
  camera.SetScreenSize(540, 960);
  camera.SetOrthographicSize(5.0f);
  auto& object = *scene.Find("_Characters/Redorev");
  // The camera sits at the origin. Points at or beside it are seen, while 30 units to the side or
  // 40 along z are out of view.
  const struct {
    engine::Vec3 at;
    bool visible;
  } cases[] = {{{0, 0, 0}, true}, {{30, 0, 0}, false}, {{-1, 0, 1}, true}, {{0, 0, -40}, false}};
  for (const auto& c : cases) {
    engine::SetWorldPoint(object, c.at);
    // Put back for each case, so that only the character's place differs between them.
    camera.SetPosition({0, 0, 0});
    EXPECT_EQ(host.IsVisibleOnCamera(), c.visible) << c.at.x << "," << c.at.z;
  }
  // Back to the point the first case found visible, so the false below can only come from
  // switching the character off.
  engine::SetWorldPoint(object, {0, 0, 0});
  host.SetEnabled(false);
  EXPECT_FALSE(host.IsVisibleOnCamera()) << "a hidden character is seen by no camera";
  host.SetEnabled(true);
  // Only the height is compared with the anchor, not the other two coordinates.
  EXPECT_EQ(host.BubblePosition().y, engine::WorldPoint(*object.Find("BubbleAnchor")).y);
}

}  // namespace
