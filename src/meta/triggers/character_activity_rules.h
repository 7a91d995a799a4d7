#pragma once
// While a story cutscene plays, the characters' own life is off: they are hidden and
// reset, the trigger zones and the bubbles switched off, and only the characters the
// cutscene places become visible. When it ends everything comes back, reset, and the
// stored jobs play again, so working characters return to their posts whatever the
// cutscene did with them.

#include "contracts/characters/characters.h"
#include "contracts/cutscenes/cutscenes.h"
#include "engine/core/event.h"

namespace meta {

class IBubbleDialogController;
class ICharacterJobController;
class ICharacterJobDataStorage;
class ITriggerControllerFacade;

// A marker: the rules act on events only.
class ICharacterActivityRules {
 public:
  virtual ~ICharacterActivityRules() = default;
};

class CharacterActivityRules : public ICharacterActivityRules, public engine::IDisposable {
 public:
  // The cutscene player, the place step, the bubbles, the trigger system and the
  // characters manager may be missing from a scene: what is missing raises or switches
  // nothing.
  CharacterActivityRules(contracts::ICutscenesController* cutscenesController,
                         contracts::IPlaceCharacterCutsceneStep* placeCharacterStep,
                         contracts::ICharacterDatabase& characterDatabase,
                         IBubbleDialogController* bubbleDialogController, ICharacterJobController& jobController,
                         ICharacterJobDataStorage& jobDataStorage, ITriggerControllerFacade* triggerControllerFacade,
                         contracts::ICharactersManager* charactersManager);

  void Dispose() override { _subscriptions.Clear(); }

 private:
  void SetAllCharactersActive(bool active);
  void OnStart(const contracts::CutsceneDataPtr& cutscene);
  void OnFinish(const contracts::CutsceneDataPtr& cutscene);
  void OnCharacterPlaced(contracts::ECharacterId id);
  void OnCreatedCharacter(contracts::ECharacterId id);

  contracts::ICharacterDatabase& _characterDatabase;
  IBubbleDialogController* _bubbleDialogController;
  ICharacterJobController& _jobController;
  ICharacterJobDataStorage& _jobDataStorage;
  ITriggerControllerFacade* _triggerControllerFacade;
  // The cutscene that started last; only its finish brings the characters back.
  contracts::CutsceneDataPtr _runningCutscene;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace meta
