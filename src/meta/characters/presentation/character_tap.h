#pragma once
// Tapping a character of the home scene: its talk model names the lines it may say, the
// talk executor shows one of them, picked at random, in a speech bubble for a while, and
// the registrator makes every character view tappable while it exists.

#include <functional>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "contracts/characters/characters.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/scene/template_library.h"
#include "meta/interaction/object_interaction.h"

namespace contracts {
class ILocalization;
}

namespace storage {
class IPlayerInfoStorage;
}

namespace meta {

class IBubbleDialogController;
class ICharacterZoneController;

class IRedorevTalkInteractionModel {
 public:
  virtual ~IRedorevTalkInteractionModel() = default;
  // Localization keys of the lines.
  virtual const std::vector<std::string>& Text() const = 0;
  // None: the character whose object was tapped.
  virtual contracts::ECharacterId CharacterId() const = 0;
  // Seconds; 0 or less lets the bubble's text length decide.
  virtual float Duration() const = 0;
};

// Template component "RedorevTalkInteractionModel" {"text": "key1, key2", "characterId":
// "Redorev" or a number, "duration": s}.
class RedorevTalkInteractionModel : public AbstractObjectInteractionModel, public IRedorevTalkInteractionModel {
 public:
  RedorevTalkInteractionModel() = default;
  RedorevTalkInteractionModel(std::vector<std::string> text, contracts::ECharacterId characterId, float duration)
      : _text(std::move(text)), _characterId(characterId), _duration(duration) {}

  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::RedorevTalk; }
  const std::vector<std::string>& Text() const override { return _text; }
  contracts::ECharacterId CharacterId() const override { return _characterId; }
  float Duration() const override { return _duration; }

 private:
  std::vector<std::string> _text;
  contracts::ECharacterId _characterId = contracts::ECharacterId::None;
  float _duration = 0.0f;
};

class RedorevTalkInteractionExecutor : public IObjectInteractionExecutor, public app::IUpdatable {
 public:
  static constexpr const char* PlayerNameTag = "{name}";
  static constexpr const char* DuckNameTag = "{duck_name}";

  RedorevTalkInteractionExecutor(IBubbleDialogController& bubbles, contracts::ILocalization& localization,
                                 contracts::ICharacterDatabase& characters, storage::IPlayerInfoStorage& playerInfo,
                                 ICharacterZoneController& zones, engine::IRandomSource& random);

  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::RedorevTalk; }
  bool TryExecute(IObjectInteractionModel& model, engine::Vec2 touchPosition, engine::GameObject& touchObject) override;
  void CustomUpdate(float deltaTime) override;

  const contracts::ICharacter* Speaker() const { return _character; }

 private:
  void StopTalking();

  IBubbleDialogController& _bubbles;
  contracts::ILocalization& _localization;
  contracts::ICharacterDatabase& _characters;
  storage::IPlayerInfoStorage& _playerInfo;
  ICharacterZoneController& _zones;
  engine::IRandomSource& _random;
  contracts::ICharacter* _character = nullptr;
  float _duration = 0.0f;
  engine::Subscription _enableChange;
};

// Every replacement of `tag` in `text` by `value`.
std::string ReplaceCharacterTapTag(std::string text, const std::string& tag, const std::string& value);

class ICharacterFactory;
class CharacterView;
class ISceneReward;
class ISceneRewardFactory;

// Every character view the factory makes is in the tap table while it lives, taken out
// before its object goes. It listens from its construction on (made with the scene), so
// the characters made while the scene starts are tappable too.
class CharacterInteractionRegistrator : public engine::IDisposable {
 public:
  CharacterInteractionRegistrator(ICharacterFactory& factory, IInteractableObjectViewStorage& storage);
  void Dispose() override;

 private:
  void OnCharacterCreated(CharacterView& view);

  IInteractableObjectViewStorage& _storage;
  engine::Subscription _created;
  // One per character view, ended when the view goes.
  std::vector<engine::Subscription> _views;
};

// The event scenes' registrator: the reward boxes their factory makes become tappable for
// good, the characters while their views live. It listens from its construction on.
class SceneObjectInteractionRegistrator : public engine::IDisposable {
 public:
  SceneObjectInteractionRegistrator(IInteractableObjectViewStorage& storage, ISceneRewardFactory& rewards,
                                    ICharacterFactory& characters);
  void Dispose() override;

 private:
  void OnRewardCreated(ISceneReward& reward);

  IInteractableObjectViewStorage& _storage;
  engine::Subscription _rewards;
  CharacterInteractionRegistrator _characters;
};

// Template component "RedorevTalkInteractionModel".
void RegisterCharacterTapComponents(engine::TemplateLibrary& library);

}  // namespace meta
