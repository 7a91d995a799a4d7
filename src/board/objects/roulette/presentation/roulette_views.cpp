/*
 * Draws each roulette as a tape that follows the model's length and ends with a closing clip.
 * RouletteViewController makes one RouletteView per model and turns model events into calls: a new
 * length goes to RunChange, the final blow to RunDestroy or RunTargetDestroy. Time passes in the
 * view's Update, which eases the tape to its new length, then watches the closing clip, runs the
 * callback and destroys the object. A closing clip requested during a move waits for the move to
 * end, so a view can outlive its model.
 */
#include "board/objects/roulette/presentation/roulette_views.h"

#include <algorithm>

#include "board/model/goal_data_controller.h"
#include "board/model/level_enums.h"
#include "board/ports/goal_animator.h"
#include "board/presentation/field/field_view.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {

// A null root, a missing child and a child without a sprite all give null, so callers have one
// thing to test.
engine::SpriteRenderer* SpriteAt(engine::GameObject* root, const char* path) {
  engine::GameObject* obj = root ? root->Find(path) : nullptr;
  return obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// ---- RouletteView ----

void RouletteView::Bind() {
  if (_bound) return;
  _bound = true;
  for (std::size_t i = 0; i < CurtainRotation.size(); ++i) {
    RouletteViewData& data = CurtainRotation[i];
    // Set before the check for the variant's object, because SetPostion uses the offset even when
    // there is nothing to draw.
    data.offset = _offsets[i];
    data.Main = Owner().Find(_variantPaths[i]);
    if (!data.Main) continue;
    data.Animation = data.Main->GetComponent<engine::ClipPlayer>();
    data.Hole = SpriteAt(data.Main, "Hole");
    data.Scale = SpriteAt(data.Main, "Scale");
  }
}

void RouletteView::Initialize(IRouletteModel& model, IVisualEffectsFactory& effects,
                              ILevelViewTransform& viewTransform) {
  Bind();
  _roulette = &model;
  _effects = &effects;
  // A negative `_moving` means the tape is at rest; zero or more is the time spent in the current
  // move. RunChange and RunOrWaite both decide by this sign.
  _moving = -1.0f;
  _waiteDestroy = _waiteMoving = false;
  const engine::Vec3 at = viewTransform.TransformPosition(model.Position());
  Owner().SetWorldPosition({at.x, at.y});
  // With start and target equal, Update sees no move to make.
  _length = _newLength = _shown = static_cast<float>(model.Parts().size());
  const Vector2Int d = model.Direct();
  float turn = 0.0f;
  // The turn assumes an unrotated effect points along (0, 1): (1, 0) needs -90 degrees and (0, -1)
  // needs 180. What is left after the three tests, such as (-1, 0), takes type 3 and 90. y is
  // tested first, so it decides when both parts are set.
  if (d.y == -1) {
    _type = 0;
    turn = 180.0f;
  } else if (d.y == 1) {
    _type = 1;
  } else if (d.x == 1) {
    _type = 2;
    turn = -90.0f;
  } else {
    _type = 3;
    turn = 90.0f;
  }
  // Both effects leave the head along the tape.
  for (const std::string& path : {_effectDestroyPath, _effectTargetPath})
    if (engine::GameObject* effect = Owner().Find(path)) {
      effect->GetTransform().localEulerAngles = {0.0f, 0.0f, turn};
      // Kept off until PlayFinal switches on the one that was chosen.
      effect->SetActive(false);
    }
  for (std::size_t i = 0; i < CurtainRotation.size(); ++i)
    if (CurtainRotation[i].Main) CurtainRotation[i].Main->SetActive(static_cast<std::int32_t>(i) == _type);
  SetPostion(_length);
  _onDestroy = model.OnDestroy.Subscribe([this](IRouletteModel&) { OnRouletteDestroy(); });
}

void RouletteView::SetPostion(float length) {
  _shown = length;
  RouletteViewData& data = Data();
  // With offset 0.5 and length 3 the reach is 3.5: the end sits at y -3.5 and both sprites become
  // 3.5 long. Their width is kept, or is 1 when the sprite has no size of its own.
  const float reach = data.offset + length;
  // The end rides the far end of the tape; it and the tape stretch to the tape's length.
  const auto stretch = [reach](engine::SpriteRenderer* sprite) {
    if (sprite) sprite->SetSize({sprite->Size().value_or(engine::Vec2{1.0f, 1.0f}).x, reach});
  };
  if (data.Hole) data.Hole->Owner().GetTransform().localPosition = {0.0f, -reach, 0.0f};
  stretch(data.Hole);
  stretch(data.Scale);
}

// The first change starts the clock and the clip. Another one during the move replaces the target
// and adds `_timeDeltaMove` to the duration, without restarting: going from 5 to 4 and then to 3
// becomes a single move from 5 to 3.
void RouletteView::RunChange(std::int32_t length) {
  _newLength = static_cast<float>(length);
  if (_moving < 0.0f) {
    _moving = 0.0f;
    if (Data().Animation) Data().Animation->Play(_animActive);
    _timeMoving = _timeMove;
  } else {
    _timeMoving += _timeDeltaMove;
  }
}

// The callback is stored, not run: Update calls it after the clip, while the view still exists and
// can give its position.
void RouletteView::RunTargetDestroy(std::function<void(RouletteView&)> callback) {
  _callbackDestroy = std::move(callback);
  _waiteEffectPlay = Owner().Find(_effectTargetPath);
  RunOrWaite(_animTarget);
}

void RouletteView::RunDestroy() {
  // Clears a callback left by an earlier RunTargetDestroy, so this ending reports nothing.
  _callbackDestroy = nullptr;
  _waiteEffectPlay = Owner().Find(_effectDestroyPath);
  RunOrWaite(_animDestroy);
}

// The clip's name and the effect are kept in members because PlayFinal may run much later, from
// the Update that finishes the move.
void RouletteView::RunOrWaite(const std::string& name) {
  _waiteAnimPlay = name;
  if (_moving < 0.0f) {
    PlayFinal();
    return;
  }
  _waiteMoving = true;
}

void RouletteView::PlayFinal() {
  _waiteMoving = false;
  if (Data().Animation) Data().Animation->Play(_waiteAnimPlay);
  if (_waiteEffectPlay) _waiteEffectPlay->SetActive(true);
  // From here on Update checks for the end of the clip and then removes the object.
  _waiteDestroy = true;
}

void RouletteView::OnRouletteDestroy() {
  // The view may stay on for its final clip after the model has gone, so it gives up both the
  // subscription and the pointer now.
  _onDestroy.Reset();
  _roulette = nullptr;
  // A final clip ends on its own; without one (the level was cleared) the view goes now.
  if (_waiteDestroy || _waiteMoving) return;
  _callbackDestroy = nullptr;
  Owner().Destroy();
}

void RouletteView::Update(float deltaTime) {
  RouletteViewData& data = Data();
  // The ending is over when the clip has stopped, when there is no player to wait for, or when the
  // variant is inactive in the scene.
  if (_waiteDestroy && ((data.Animation && !data.Animation->IsPlaying()) || !data.Animation ||
                        (data.Main && !data.Main->ActiveInHierarchy()))) {
    _waiteDestroy = false;
    // Moved out and cleared first, so the callback cannot run twice. The object is destroyed after
    // the call because the callback reads from the view.
    auto callback = std::move(_callbackDestroy);
    _callbackDestroy = nullptr;
    if (callback) callback(*this);
    Owner().Destroy();
    return;
  }
  // An exact comparison works here because a finished move copies `_newLength` into `_length`.
  if (_newLength == _length) return;
  _moving += deltaTime;
  // A duration of zero or less goes straight to the end and avoids the division.
  const float t = _timeMoving > 0.0f ? _moving / _timeMoving : 1.0f;
  // The curve's result is clamped too, so an overshooting curve cannot draw the tape past its
  // target. Going from 5 to 4 at 0.25 shows 4.75.
  const float v = std::clamp(_curvePosition.Evaluate(std::clamp(t, 0.0f, 1.0f)), 0.0f, 1.0f);
  const float shown = _length + (_newLength - _length) * v;
  SetPostion(shown);
  // The move ends by the curve's value and not by time, so the curve has to reach 1 at its end;
  // otherwise the move stays open and a waiting final clip does not start.
  if (v >= 1.0f) {
    _length = _newLength;
    _moving = -1.0f;
    if (_waiteMoving) PlayFinal();
  }
}

// ---- RouletteViewController ----

RouletteViewController::RouletteViewController(ILevelDataModel<IRouletteModel>& level,
                                               IBlockViewFactory& blockViewFactory, IVisualEffectsFactory& effects,
                                               IGoalDataController& goalDataController,
                                               IGoalViewController& goalViewController,
                                               IAnimatedLayerController* animatedLayerController,
                                               std::string curtainView)
    : _blockViewFactory(blockViewFactory),
      _effects(effects),
      _goalDataController(goalDataController),
      _goalViewController(goalViewController),
      _animatedLayerController(animatedLayerController),
      _template(std::move(curtainView)) {
  _onPut = level.OnPut.Subscribe([this](IRouletteModel& model) { CreateCurtainView(model); });
}

void RouletteViewController::CreateCurtainView(IRouletteModel& model) {
  // Roulettes come only after the level view has initialised; without it nothing is drawn.
  if (!_levelViewTransform) return;
  auto* view = CreateLayerView<RouletteView>(_blockViewFactory, _template, _levelViewTransform->ViewRoot());
  if (!view) return;
  view->Initialize(model, _effects, *_levelViewTransform);
  Entry& entry = _curtainsView[&model];
  // Held weakly because the view destroys its own object; the entry then tests as empty and no
  // dead pointer is followed.
  entry.view = view->Owner().Weak(view);
  if (_animatedLayerController) _animatedLayerController->SubscribeView(*view);
  entry.subscriptions += model.OnChange.Subscribe([this](IRouletteModel& m) {
    // The last cell goes with the head's final clip.
    if (m.Length() > 0)
      if (RouletteView* v = GetView(m)) v->RunChange(m.Length());
  });
  entry.subscriptions += model.OnDamageDestroy.Subscribe([this](IRouletteModel& m) { OnDamageDestroy(m); });
  entry.subscriptions += model.OnDestroy.Subscribe([this](IRouletteModel& m) { OnDestroy(m); });
}

void RouletteViewController::OnDamageDestroy(IRouletteModel& model) {
  RouletteView* view = GetView(model);
  if (!view) return;
  // With none of this goal left to collect, the roulette takes the plain ending and no icon is
  // sent.
  if (_goalDataController.GetGoalAmount(EGoalType::Roulette, true) < 1) {
    view->RunDestroy();
    return;
  }
  // The goal counts once the goal clip has ended: the icon leaves from the view.
  view->RunTargetDestroy([this](RouletteView& v) {
    const auto p = v.Owner().WorldPosition();
    _goalViewController.AnimationDecreaseGoal({p.x, p.y, 0.0f}, EGoalType::Roulette);
  });
}

void RouletteViewController::OnDestroy(IRouletteModel& model) {
  auto it = _curtainsView.find(&model);
  if (it == _curtainsView.end()) return;
  // The view is not destroyed here, as it may still be playing its final clip; it just leaves the
  // layer controller, provided it still exists.
  if (_animatedLayerController && it->second.view) _animatedLayerController->UnsubscribeView(*it->second.view.Get());
  // Dropped after the event has run: its own tokens are among these.
  auto entry = std::move(it->second);
  _curtainsView.erase(it);
}

// Null covers both a model without an entry and an entry whose view has already gone.
RouletteView* RouletteViewController::GetView(const IRouletteModel& model) const {
  const auto it = _curtainsView.find(&model);
  return it == _curtainsView.end() || !it->second.view ? nullptr : it->second.view.Get();
}

// New roulettes are cut off first, then the entries go with their model subscriptions. The views
// are held weakly and so are not destroyed by this.
void RouletteViewController::Dispose() {
  _onPut.Reset();
  _curtainsView.clear();
}

// ---- templates ----

void RegisterRouletteComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("RouletteView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<RouletteView>();
                                const auto variants = engine::SplitNames(p.GetString("variants"));
                                // At most four names are used, one per direction type. Extra names
                                // are ignored, and a shorter list leaves the remaining paths as
                                // they were; the offsets below work the same way.
                                for (std::size_t i = 0; i < std::min<std::size_t>(4, variants.size()); ++i)
                                  view._variantPaths[i] = variants[i];
                                const auto offsets = p.GetFloats("offsets");
                                for (std::size_t i = 0; i < std::min<std::size_t>(4, offsets.size()); ++i)
                                  view._offsets[i] = offsets[i];
                                view._timeMove = p.GetFloat("timeMove", view._timeMove);
                                view._timeDeltaMove = p.GetFloat("timeDeltaMove", view._timeDeltaMove);
                                view._curvePosition = engine::CurveProperty(p, "curvePosition", view._curvePosition, 2);
                                view._animActive = p.GetString("animActive", view._animActive);
                                view._animDestroy = p.GetString("animDestroy", view._animDestroy);
                                view._animTarget = p.GetString("animTarget", view._animTarget);
                                view._effectTargetPath = p.GetString("effectTarget", view._effectTargetPath);
                                view._effectDestroyPath = p.GetString("effectDestroy", view._effectDestroyPath);
                                ReadAnimatedViewProperties(view, obj, p);
                                return view;
                              });
}

}  // namespace board
