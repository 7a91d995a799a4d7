#pragma once
// Drawing the roulettes: one view per roulette at its head cell, its tape drawn at the
// current length and eased in as it retracts; when the head goes it plays a goal clip (and
// a goal icon flies to the panel when its clip ends) or a plain destroy clip.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "board/model/level_data_model.h"
#include "board/objects/roulette/roulette.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/anim/animation_curve.h"
#include "engine/core/event.h"

namespace engine {
class ClipPlayer;
class SpriteRenderer;
class TemplateLibrary;
}  // namespace engine

namespace board {

class IBlockViewFactory;
class IGoalDataController;
class IGoalViewController;
class IVisualEffectsFactory;

// One direction's drawing: every variant draws its tape downward from the head in its own
// space and is turned by the template to its direction.
struct RouletteViewData {
  float offset = 0.0f;
  engine::GameObject* Main = nullptr;
  engine::ClipPlayer* Animation = nullptr;
  engine::SpriteRenderer* Hole = nullptr;
  engine::SpriteRenderer* Scale = nullptr;
};

class IRouletteView {
 public:
  virtual ~IRouletteView() = default;
  virtual engine::GameObject& Transform() const = 0;
  virtual void Initialize(IRouletteModel& model, IVisualEffectsFactory& effects,
                          ILevelViewTransform& viewTransform) = 0;
  virtual void RunChange(std::int32_t length) = 0;
};

class RouletteView : public AbstractAnimatedView, public IRouletteView {
 public:
  // Designer fields: the variants by child path (down, up, right, left), each with its
  // "Hole" and "Scale" sprites and the clip player on its root.
  std::array<std::string, 4> _variantPaths{"Down", "Up", "Right", "Left"};
  std::array<float, 4> _offsets{};
  // One drawing per direction, in that order, bound from the paths at the first use.
  std::array<RouletteViewData, 4> CurtainRotation{};
  // Seconds of one tape move, and added to a running move for each further change.
  float _timeMove = 0.3f;
  float _timeDeltaMove = 0.15f;
  // The share of a move done by its share of time; it must reach 1 at 1 for a move to end.
  // By default it eases out: the tape snaps back fast and settles.
  engine::AnimationCurve _curvePosition{{{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
  std::string _animActive = "RouletteActive";
  std::string _animDestroy = "RouletteDestroy";
  std::string _animTarget = "RouletteTarget";
  // The effects shown with the final clips (child paths; turned with the tape).
  std::string _effectTargetPath = "EffectTarget";
  std::string _effectDestroyPath = "EffectDestroy";

  engine::GameObject& Transform() const override { return Owner(); }
  void Initialize(IRouletteModel& model, IVisualEffectsFactory& effects, ILevelViewTransform& viewTransform) override;
  void RunChange(std::int32_t length) override;
  void RunTargetDestroy(std::function<void(RouletteView&)> callback);
  void RunDestroy();
  void Update(float deltaTime) override;

  // For tests and tools: the length drawn now and the chosen variant.
  float ShownLength() const { return _shown; }
  std::int32_t Variant() const { return _type; }
  bool Moving() const { return _moving >= 0.0f; }
  const RouletteViewData& Shown() const { return CurtainRotation[static_cast<std::size_t>(_type)]; }

 private:
  void Bind();
  void SetPostion(float length);
  void RunOrWaite(const std::string& name);
  void PlayFinal();
  void OnRouletteDestroy();
  RouletteViewData& Data() { return CurtainRotation[static_cast<std::size_t>(_type)]; }

  bool _bound = false;
  IRouletteModel* _roulette = nullptr;
  IVisualEffectsFactory* _effects = nullptr;
  std::int32_t _type = 0;
  float _length = 0.0f;
  float _newLength = 0.0f;
  float _shown = 0.0f;
  float _moving = -1.0f;
  float _timeMoving = 0.0f;
  bool _waiteDestroy = false;
  bool _waiteMoving = false;
  std::string _waiteAnimPlay;
  engine::GameObject* _waiteEffectPlay = nullptr;
  std::function<void(RouletteView&)> _callbackDestroy;
  engine::Subscription _onDestroy;
};

class RouletteViewController : public ILevelViewInitialize, public engine::IDisposable {
 public:
  RouletteViewController(ILevelDataModel<IRouletteModel>& level, IBlockViewFactory& blockViewFactory,
                         IVisualEffectsFactory& effects, IGoalDataController& goalDataController,
                         IGoalViewController& goalViewController, IAnimatedLayerController* animatedLayerController,
                         std::string curtainView);

  // Views are made as their roulettes are put, under the board's root it hands over here
  // (the level view lists this controller, so it is not asked for in the constructor).
  void InitView(ILevelViewTransform& levelViewTransform) override { _levelViewTransform = &levelViewTransform; }
  void StartDraw(const ILevelModel&, engine::Vec3) override {}
  void Dispose() override;
  // None once the roulette is gone.
  RouletteView* GetView(const IRouletteModel& model) const;

 private:
  struct Entry {
    engine::WeakRef<RouletteView> view;
    engine::SubscriptionBag subscriptions;
  };
  void CreateCurtainView(IRouletteModel& model);
  void OnDamageDestroy(IRouletteModel& model);
  void OnDestroy(IRouletteModel& model);

  IBlockViewFactory& _blockViewFactory;
  ILevelViewTransform* _levelViewTransform = nullptr;
  IVisualEffectsFactory& _effects;
  IGoalDataController& _goalDataController;
  IGoalViewController& _goalViewController;
  IAnimatedLayerController* _animatedLayerController;
  std::string _template;
  std::unordered_map<const IRouletteModel*, Entry> _curtainsView;
  engine::Subscription _onPut;
};

// "RouletteView" ("variants": four child paths down, up, right, left; "offsets": four
// numbers; "timeMove", "timeDeltaMove", "animActive", "animDestroy", "animTarget",
// "effectTarget", "effectDestroy", and the animated view's "showAnimName"/"hideAnimName").
void RegisterRouletteComponents(engine::TemplateLibrary& templates);

}  // namespace board
