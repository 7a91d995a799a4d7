/*
 * Builds characters in the scene from templates chosen by the blueprint database. Each one gets a
 * holder object under a common root, with the template's look below it and the colliders,
 * navigation agent, animator and views on the holder; a controller then ties these together and is
 * owned here. Animator controllers are loaded once per rig kind and shared. Creation runs to its
 * end within the call, and callbacks come after it, so a request for the same character made
 * meanwhile can join in.
 */
#include "meta/characters/presentation/character_factory.h"

#include <utility>

#include "contracts/characters/character_id.h"
#include "engine/anim/animator.h"
#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/template_library.h"
#include "engine/world/colliders.h"
#include "engine/world/world_sprites.h"
#include "meta/characters/character_data.h"
#include "meta/characters/home_navigation.h"
#include "meta/characters/presentation/character_animator_view.h"
#include "meta/characters/presentation/character_controller.h"
#include "meta/characters/presentation/character_move_view.h"
#include "meta/characters/presentation/character_views.h"

namespace meta {

namespace {

constexpr float kCharacterBodyRadius = 0.3f;
constexpr float kCharacterBodyHeight = 1.8f;
constexpr float kCharacterBubbleHeight = 2.1f;

// "meta/characters/person" -> "person": the rig kind a template's skeleton names.
std::string FactoryRigKindOf(const std::string& templateText) {
  // Parsing with exceptions turned off makes broken text a value that is not an object, so it ends
  // in the empty kind like a template without a skeleton.
  const auto root = codec::json::parse(templateText, nullptr, false);
  if (!root.is_object()) return {};
  auto components = codec::fields::List(root, "components");
  if (!components) return {};
  for (const auto& component : **components) {
    if (!component.is_object() || codec::fields::Text(component, "type", "").ValueOr("") != "SkeletonAnimation")
      continue;
    const std::string skeleton = codec::fields::Text(component, "skeleton", "").ValueOr("");
    // The first skeleton component decides. A path without a slash is the kind itself, and an
    // empty one gives an empty kind.
    const auto slash = skeleton.rfind('/');
    return slash == std::string::npos ? skeleton : skeleton.substr(slash + 1);
  }
  return {};
}

}  // namespace

CharacterFactory::CharacterFactory(engine::TemplateLibrary& templates, engine::Scene& scene,
                                   ICharacterBlueprintDatabase& blueprints, std::string animatorsFolder,
                                   IHomeNavigation* navigation, IProbsStateStorage* probsStorage)
    : _templates(templates),
      _scene(scene),
      _blueprints(blueprints),
      _animatorsFolder(std::move(animatorsFolder)),
      _navigation(navigation),
      _probsStorage(probsStorage) {
  _root = _scene.CreateObject("_Characters").Weak();
}

CharacterFactory::~CharacterFactory() = default;

void CharacterFactory::Create(contracts::ECharacterId id, std::function<void(contracts::ICharacter&)> callback,
                              std::int32_t questId) {
  const auto templateName = _blueprints.Get(id, questId);
  // A character without a template, or whose template fails, is silently not made:
  // its callers are never answered.
  if (!templateName) return;
  auto waiting = _inCreation.find(id);
  // An entry exists only while Make runs for this id, so getting here means that something inside
  // Make, such as an OnViewCreated handler, asked again. The request joins the list and receives
  // the character being made, whatever template its own questId gave. Once Make is done, another
  // call makes another character.
  if (waiting != _inCreation.end()) {
    waiting->second.push_back(std::move(callback));
    return;
  }
  _inCreation[id].push_back(std::move(callback));
  contracts::ICharacter* character = Make(id, *templateName);
  // The list is taken out and its entry erased before any callback runs, so a callback that
  // creates the same id starts a fresh creation instead of joining a finished one. After a failure
  // the entry is gone as well and a later call can try again.
  auto callbacks = std::move(_inCreation[id]);
  _inCreation.erase(id);
  if (!character) return;
  for (auto& answer : callbacks)
    if (answer) answer(*character);
}

void CharacterFactory::CreateFromBlueprintId(contracts::ECharacterId id, contracts::ECharacterId blueprintId,
                                             std::function<void(contracts::ICharacter&)> callback) {
  const auto templateName = _blueprints.GetFromBlueprintId(id, blueprintId);
  if (!templateName) return;
  // Bypasses the waiting list, so each call makes a character of its own, even while Create is
  // busy with the same id.
  if (auto* character = Make(id, *templateName); character && callback) callback(*character);
}

std::shared_ptr<const engine::AnimatorController> CharacterFactory::ControllerFor(const std::string& templateName) {
  auto text = engine::ReadTextFile(_templates.Folder() + "/" + templateName + ".json");
  const std::string kind = text ? FactoryRigKindOf(*text) : std::string();
  // With no kind there is nothing to look up or cache; the caller then leaves the animator without
  // a controller.
  if (kind.empty()) return nullptr;
  auto cached = _controllers.find(kind);
  if (cached != _controllers.end()) return cached->second;
  const std::string path = _animatorsFolder + "/" + kind + ".json";
  auto controller =
      engine::LoadFile(path, [&path](const std::string& t) { return engine::ParseAnimatorController(t, path); });
  std::shared_ptr<const engine::AnimatorController> shared;
  if (controller)
    shared = std::make_shared<const engine::AnimatorController>(std::move(*controller));
  else
    engine::Log::Error("CharacterFactory: " + controller.Error().Text() + "; the " + kind + " rigs stand still");
  // A failed load is cached as null too, so its error is logged once per kind and not for each
  // character of that kind.
  _controllers[kind] = shared;
  return shared;
}

contracts::ICharacter* CharacterFactory::Make(contracts::ECharacterId id, const std::string& templateName) {
  engine::GameObject* root = _root.Get();
  // The root is gone after Dispose or when the scene has destroyed it; no character is made then.
  if (!root) return nullptr;
  const std::string name(contracts::CharacterIdName(id));
  engine::GameObject& object = _scene.CreateObject(name.empty() ? "Character" : name, root);
  engine::GameObject* look = nullptr;
  try {
    look = &_templates.Instantiate(templateName, _scene, &object);
  } catch (const std::exception&) {
    // The holder already stands in the scene when the template throws, so it is destroyed here, or
    // an empty object would stay behind.
    object.Destroy();
    return nullptr;
  }
  object.AddComponent<engine::WorldBillboard>();
  auto& view = object.AddComponent<CharacterView>();
  engine::GameObject& bubbleParent = object.CreateChild("BubbleAnchor");
  bubbleParent.GetTransform().localPosition = {0.0f, kCharacterBubbleHeight, 0.0f};
  view.SetBubbleParent(bubbleParent);
  // The rig's parts are the body; a look without a rig hides whole.
  engine::GameObject* rig = look->Find("Rig");
  view.SetMeshRenderer(rig ? *rig : *look);
  auto& body = object.AddComponent<engine::CapsuleCollider>();
  body.SetRadius(kCharacterBodyRadius);
  body.SetHeight(kCharacterBodyHeight);
  body.SetCenter({0.0f, kCharacterBodyHeight * 0.5f, 0.0f});
  body.SetBody(true);
  // The tap box: a little larger than the body, so a finger finds a walking character.
  auto& tap = object.AddComponent<engine::BoxCollider>();
  tap.SetSize({0.9f, kCharacterBodyHeight + 0.2f, 0.9f});
  tap.SetCenter({0.0f, (kCharacterBodyHeight + 0.2f) * 0.5f, 0.0f});
  // The mesh may be null, either without navigation or when its data failed to load. Agent and
  // animator are each added before the view that takes them by reference.
  auto& agent = object.AddComponent<engine::NavAgent>(_navigation ? _navigation->Mesh() : nullptr);
  auto& moveView = object.AddComponent<CharacterMoveView>(agent);
  auto& animator = object.AddComponent<engine::Animator>();
  if (auto controller = ControllerFor(templateName)) animator.SetController(std::move(controller));
  auto& animatorView = object.AddComponent<CharacterAnimatorView>(animator);
  // Raised before the controller exists: handlers get a view with its parts in place but no
  // character yet, and what they add to the object is there for the props lookup below.
  OnViewCreated.Raise(view);
  _characters.push_back(std::make_unique<CharacterController>(
      id, view, animatorView, moveView, object.GetComponentInChildren<CharacterProbsView>(), _probsStorage));
  // The characters are held by pointer, so this address stays valid when the vector grows.
  return _characters.back().get();
}

void CharacterFactory::Dispose() {
  OnViewCreated.Clear();
  // The holders were created under this root and go with it. The controllers stay in the list, but
  // their weak references no longer lead to an object.
  if (auto* root = _root.Get()) root->Destroy();
  _root = {};
}

}  // namespace meta
