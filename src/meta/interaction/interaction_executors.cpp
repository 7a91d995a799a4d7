/*
 * Turns a tapped object's model into a text, a window or a sound. Each executor casts the model to
 * its own interface and returns false, with nothing done, when the cast fails. Window requests
 * pass from their executor to a handler, which may hand them on to a successor.
 */
#include "meta/interaction/interaction_executors.h"

#include "meta/audio/meta_audio.h"
#include "meta/interaction/interaction_text.h"
#include "ui/windows/ui_controller.h"

namespace meta {

bool LockedAreaInteractionExecutor::TryExecute(IObjectInteractionModel& model, engine::Vec2 touchPosition,
                                               engine::GameObject&) {
  if (!dynamic_cast<ILockedAreaInteractionModel*>(&model)) return false;
  _text.ShowText(touchPosition, kLockedText);
  return true;
}

void CustomWindowInteractionHandler::HandleWindowOpenning(ui::EWindowType windowType) {
  switch (windowType) {
    case ui::EWindowType::EventCompetitionLeaderboards:
    case ui::EWindowType::EventCompetitionNoInternet:
    case ui::EWindowType::EventCompetitionCalculatingScores:
      // Raises this handler's own event, since each handler in the chain has a separate one; a
      // listener must subscribe to this object, not to its successor.
      OnWindowOpenRequest.Raise(windowType);
      return;
    default:
      // Without a successor the request ends here, and the executor still reports the tap as
      // handled.
      if (_successor) _successor->HandleWindowOpenning(windowType);
  }
}

void CommonWindowInteractionHandler::HandleWindowOpenning(ui::EWindowType windowType) {
  _windows.OpenSingle(windowType);
}

bool OpenWindowInteractionExecutor::TryExecute(IObjectInteractionModel& model, engine::Vec2, engine::GameObject&) {
  auto* opener = dynamic_cast<IOpenWindowInteractionModel*>(&model);
  if (!opener) return false;
  _handler.HandleWindowOpenning(opener->WindowType());
  return true;
}

bool SceneObjectInteractionExecutor::TryExecute(IObjectInteractionModel& model, engine::Vec2, engine::GameObject&) {
  auto* sceneObject = dynamic_cast<ISceneObjectInteractionModel*>(&model);
  if (!sceneObject) return false;
  switch (sceneObject->SceneObjectId()) {
    case ESceneObjectType::Character:
      _audio.PlaySound(EMetaAudio::TAP_CHARACTER);
      break;
    case ESceneObjectType::Chest:
      _audio.PlaySound(EMetaAudio::TAP_CHEST);
      break;
  }
  return true;
}

}  // namespace meta
