#pragma once
// Makes the home scene's characters from their rig templates: each character object
// stands in the world as a billboard under the "_Characters" root, walks with a
// navigation agent on the scene's mesh, plays its rig through an animator whose
// controller is the one of its skeleton (content/meta/characters/animators/<rig>.json),
// has a body capsule for the trigger zones and a tap box. A template that is missing or
// broken is logged with the character and the template; nothing is made and nothing
// answers, so the rest of the scene goes on.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/characters/characters.h"
#include "meta/characters/character_factory.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {
struct AnimatorController;
class TemplateLibrary;
}  // namespace engine

namespace meta {

class ICharacterBlueprintDatabase;
class IHomeNavigation;
class IProbsStateStorage;

class CharacterFactory : public ICharacterFactory, public engine::IDisposable {
 public:
  // `animatorsFolder` holds the animator controllers by rig; navigation and the props
  // store may be missing (the characters then cannot walk, or keep no props).
  CharacterFactory(engine::TemplateLibrary& templates, engine::Scene& scene, ICharacterBlueprintDatabase& blueprints,
                   std::string animatorsFolder, IHomeNavigation* navigation, IProbsStateStorage* probsStorage);
  ~CharacterFactory() override;

  void Create(contracts::ECharacterId id, std::function<void(contracts::ICharacter&)> callback,
              std::int32_t questId) override;
  void CreateFromBlueprintId(contracts::ECharacterId id, contracts::ECharacterId blueprintId,
                             std::function<void(contracts::ICharacter&)> callback) override;
  // Destroys every character object with the root.
  void Dispose() override;

  engine::GameObject* Root() const { return _root.Get(); }

 private:
  contracts::ICharacter* Make(contracts::ECharacterId id, const std::string& templateName);
  std::shared_ptr<const engine::AnimatorController> ControllerFor(const std::string& templateName);

  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
  ICharacterBlueprintDatabase& _blueprints;
  std::string _animatorsFolder;
  IHomeNavigation* _navigation;
  IProbsStateStorage* _probsStorage;
  engine::WeakRef<engine::GameObject> _root;
  std::map<std::string, std::shared_ptr<const engine::AnimatorController>> _controllers;
  std::vector<std::unique_ptr<contracts::ICharacter>> _characters;
  std::map<contracts::ECharacterId, std::vector<std::function<void(contracts::ICharacter&)>>> _inCreation;
};

}  // namespace meta
