/*
 * Switches the characters' everyday behaviour off and on around cutscenes, driven entirely by
 * events. The constructor subscribes the handlers; OnStart remembers the cutscene and disables
 * everything, and OnFinish undoes that and replays the jobs. The remembered cutscene links them:
 * it decides which finish counts and whether a newly created character starts hidden.
 */
#include "meta/triggers/character_activity_rules.h"

#include "meta/characters/character_jobs.h"
#include "meta/speech/bubble_dialog_controller.h"
#include "meta/triggers/trigger_controller_facade.h"

namespace meta {

namespace {

// Resets in both directions, so a character neither carries a pose or props into the cutscene nor
// brings them out of it. A character without an animator view still has its props reset.
void ResetActivityOf(contracts::ICharacter& character, bool active) {
  character.SetEnabled(active);
  if (auto* animator = character.CharacterAnimatorView()) animator->ResetAnimations();
  character.ResetProbs();
}

}  // namespace

CharacterActivityRules::CharacterActivityRules(
    contracts::ICutscenesController* cutscenesController, contracts::IPlaceCharacterCutsceneStep* placeCharacterStep,
    contracts::ICharacterDatabase& characterDatabase, IBubbleDialogController* bubbleDialogController,
    ICharacterJobController& jobController, ICharacterJobDataStorage& jobDataStorage,
    ITriggerControllerFacade* triggerControllerFacade, contracts::ICharactersManager* charactersManager)
    : _characterDatabase(characterDatabase),
      _bubbleDialogController(bubbleDialogController),
      _jobController(jobController),
      _jobDataStorage(jobDataStorage),
      _triggerControllerFacade(triggerControllerFacade) {
  // The handlers capture `this`, so the subscriptions must be gone before the object is; Dispose
  // clears them.
  if (placeCharacterStep)
    _subscriptions +=
        placeCharacterStep->OnCharacterPlaced.Subscribe([this](contracts::ECharacterId id) { OnCharacterPlaced(id); });
  if (charactersManager)
    _subscriptions +=
        charactersManager->OnCreatedCharacter.Subscribe([this](contracts::ECharacterId id) { OnCreatedCharacter(id); });
  if (cutscenesController) {
    _subscriptions +=
        cutscenesController->OnStart.Subscribe([this](contracts::CutsceneDataPtr cutscene) { OnStart(cutscene); });
    _subscriptions +=
        cutscenesController->OnFinish.Subscribe([this](contracts::CutsceneDataPtr cutscene) { OnFinish(cutscene); });
  }
}

// Goes through every character in the database, so those created later are not covered;
// OnCreatedCharacter handles them.
void CharacterActivityRules::SetAllCharactersActive(bool active) {
  if (_bubbleDialogController) _bubbleDialogController->SetEnabled(active);
  for (auto* character : _characterDatabase.All()) ResetActivityOf(*character, active);
}

void CharacterActivityRules::OnStart(const contracts::CutsceneDataPtr& cutscene) {
  _runningCutscene = cutscene;
  if (_triggerControllerFacade) _triggerControllerFacade->SetEnabled(false);
  SetAllCharactersActive(false);
}

void CharacterActivityRules::OnFinish(const contracts::CutsceneDataPtr& cutscene) {
  // If cutscene A starts and then B, the finish of A is ignored and the finish of B restores the
  // scene. A repeated finish of B does nothing, as the pointer is cleared below.
  if (!_runningCutscene || cutscene != _runningCutscene) return;
  _runningCutscene = nullptr;
  if (_triggerControllerFacade) _triggerControllerFacade->SetEnabled(true);
  SetAllCharactersActive(true);
  // A copy: playing a job may change the stored list.
  const auto jobs = _jobDataStorage.Jobs();
  // Jobs come after the reset above, which would otherwise wipe the animations and props they set
  // up.
  for (const auto& job : jobs) _jobController.ActivateJob(job);
}

void CharacterActivityRules::OnCharacterPlaced(contracts::ECharacterId id) {
  // Only visibility changes: there is no reset, so whatever the cutscene has already set on the
  // character stays.
  if (auto* character = _characterDatabase.Get(id)) character->SetEnabled(true);
}

void CharacterActivityRules::OnCreatedCharacter(contracts::ECharacterId id) {
  if (!_runningCutscene) return;
  // This character missed the sweep made in OnStart, so it is hidden and reset on its own.
  if (auto* character = _characterDatabase.Get(id)) ResetActivityOf(*character, false);
}

}  // namespace meta
