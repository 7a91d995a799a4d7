/*
 * Carries out the small tap interactions and registers their models with the template library.
 * Each executor receives a model through the general interface, casts it to the narrow interface
 * it understands and returns false when the model does not fit, so that only a handled tap is
 * reported as true. Window requests pass through a chain in which the first handler either
 * announces the window or hands it to its successor. The building hint stands apart from the
 * executors: it listens to the touch event itself and only shows text.
 */
#include "meta/interaction/presentation/interaction_executors.h"

#include "contracts/localization/localization.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/template_library.h"
#include "meta/audio/meta_audio.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/presentation/building_design_interaction.h"
#include "meta/interaction/object_touch.h"
#include "meta/interaction/presentation/interaction_text.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_type.h"

namespace meta {

engine::ClipPlayer* PlayTapAnimationInteractionModel::Animation() const {
  // The path is searched from the model's own object on each call. A wrong path and a child
  // without a clip player both end in nullptr, which the executor reports as not handled.
  engine::GameObject* holder = _animation.empty() ? &Owner() : Owner().Find(_animation);
  return holder ? holder->GetComponent<engine::ClipPlayer>() : nullptr;
}

std::vector<engine::GameObject*> ActivateParticlesInteractionModel::Particles() const {
  std::vector<engine::GameObject*> objects;
  // The names are resolved again for each tap, so no pointer to an effect object is kept between
  // taps.
  for (const auto& name : _particles)
    if (auto* object = Owner().Find(name)) objects.push_back(object);
  return objects;
}

bool PlayTapAnimationInteractionExecutor::TryExecute(IObjectInteractionModel& model, engine::Vec2,
                                                     engine::GameObject&) {
  // This casts sideways, from one base of the concrete model to another; it yields nullptr for a
  // model that lacks the second interface.
  auto* tap = dynamic_cast<IPlayTapAnimationInteractionModel*>(&model);
  engine::ClipPlayer* animation = tap ? tap->Animation() : nullptr;
  if (!animation) return false;
  // A tap during playback starts nothing but still returns true, so it counts as handled.
  if (!animation->IsPlaying()) animation->Play();
  return true;
}

bool ActivateParticlesInteractionExecutor::TryExecute(IObjectInteractionModel& model, engine::Vec2,
                                                      engine::GameObject&) {
  auto* particles = dynamic_cast<IActivateParticlesInteractionModel*>(&model);
  if (!particles) return false;
  // Effects that are already on are left alone. The result is true even when the list is empty or
  // everything is on, so later taps on the object are still consumed.
  for (engine::GameObject* object : particles->Particles())
    if (!object->ActiveSelf()) object->SetActive(true);
  return true;
}

void RegisterTapEffectComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "PlayTapAnimationInteractionModel",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        return object.AddComponent<PlayTapAnimationInteractionModel>(p.GetString("animation"));
      });
  templates.RegisterComponent(
      "ActivateParticlesInteractionModel",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        return object.AddComponent<ActivateParticlesInteractionModel>(engine::SplitNames(p.GetString("particles")));
      });
  templates.RegisterComponent("LockedAreaInteractionModel",
                              [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                                return object.AddComponent<LockedAreaInteractionModel>();
                              });
  templates.RegisterComponent(
      "OpenWindowInteractionModel",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        const std::string name = p.GetString("window");
        // The name must match the window type's name exactly, including case. A name that matches
        // nothing falls out of the loop to Fail, which must not return, as the lambda has no
        // component to give back after it.
        for (ui::EWindowType type : ui::AllWindowTypes())
          if (name == ui::WindowTypeName(type)) return object.AddComponent<OpenWindowInteractionModel>(type);
        p.Fail("window", "'" + name + "' names no window type");
      });
  templates.RegisterComponent(
      "SceneObjectInteractionModel",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        const std::string name = p.GetString("object", "Character");
        // The check runs before the component is added, and it leaves just two possible names, so
        // the choice below needs to test for Chest only. A template without "object" gets
        // Character.
        if (name != "Character" && name != "Chest") p.Fail("object", "expected Character or Chest, not '" + name + "'");
        return object.AddComponent<SceneObjectInteractionModel>(name == "Chest" ? ESceneObjectType::Chest
                                                                                : ESceneObjectType::Character);
      });
}

bool LockedAreaInteractionExecutor::TryExecute(IObjectInteractionModel& model, engine::Vec2 touchPosition,
                                               engine::GameObject&) {
  // The interface has no data to read; the cast serves purely as a type check.
  if (!dynamic_cast<ILockedAreaInteractionModel*>(&model)) return false;
  _text.ShowText(touchPosition, kLockedText);
  return true;
}

// The three competition windows raise this handler's own event and stop there, so a listener has
// to subscribe to this object and not to its successor. Any other type goes down the chain, and is
// dropped if there is no successor.
void CustomWindowInteractionHandler::HandleWindowOpenning(ui::EWindowType windowType) {
  switch (windowType) {
    case ui::EWindowType::EventCompetitionLeaderboards:
    case ui::EWindowType::EventCompetitionNoInternet:
    case ui::EWindowType::EventCompetitionCalculatingScores: OnWindowOpenRequest.Raise(windowType); return;
    default:
      if (_successor) _successor->HandleWindowOpenning(windowType);
  }
}

// Takes every type it is given, including the competition's, so it has to stand behind the custom
// handler to leave those windows to the event.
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
    case ESceneObjectType::Character: _audio.PlaySound(EMetaAudio::TAP_CHARACTER); break;
    case ESceneObjectType::Chest: _audio.PlaySound(EMetaAudio::TAP_CHEST); break;
  }
  return true;
}

BuildingDesignTapHint::BuildingDesignTapHint(IObjectTouchController& touches, IObjectInteractionTextController& text,
                                             IBuildingsStateStorage& buildingsState, ui::IWindowsController& windows,
                                             contracts::ILocalization& localization)
    : _text(text), _buildingsState(buildingsState), _windows(windows), _localization(localization) {
  // The callback captures this object, so the subscription is kept in a member that Dispose resets
  // to end the calls.
  _touch = touches.OnTouch.Subscribe(
      [this](bool quickTouch, const InteractionObjectTouchInfo& info) { OnTouch(quickTouch, info); });
}

void BuildingDesignTapHint::OnTouch(bool quickTouch, const InteractionObjectTouchInfo& info) {
  // The emptiness test has to come before front() is used below, because the touch event is also
  // raised when nothing was hit.
  if (!quickTouch || info.TouchObjects.empty() || _windows.Current() != ui::EWindowType::MainWindow) return;
  for (IObjectInteractionModel* model : info.TouchObjects.front().second->Interactions()) {
    auto* building = dynamic_cast<IBuildingInteractionModel*>(model);
    // A building with one variant offers no choice and is passed over; from two variants on the
    // hint is shown. The return after it keeps a tap to one hint, even if the object has several
    // building models.
    if (!building || _buildingsState.GetBuildingVariantCount(building->BuildingType()) < 2) continue;
    _text.ShowHint({info.TouchPosition.x, info.TouchPosition.y}, _localization.Get("UI/BUILDING_HOLD_HINT"));
    return;
  }
}

}  // namespace meta
