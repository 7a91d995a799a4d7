#pragma once
// Drawing the plaids: a cloth tile over every covered cell and, at the plaid's centre, a
// badge with the icon of its goal and the amount still needed. The badge bounces on every
// change; when the goal is met it plays its completion while the cloth fades away.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "board/mechanics/board_layer_models.h"
#include "board/model/level_data_model.h"
#include "board/objects/plaid/plaid_view_port.h"
#include "board/ports/goal_panel.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/routines/routine.h"

namespace engine {
class SpriteRenderer;
class TemplateLibrary;
class TextRenderer;
}  // namespace engine

namespace board {

class IBlockViewFactory;
class IGoalIconProvider;
class ITileMapLayerFactory;
class ITilemapLayerView;
class ITilemapTileProvider;

class PlaidView : public AbstractAnimatedView, public IPlaidView {
 public:
  std::string _onUpdateAnimationName;
  std::string _onCompleteAnimationName;
  // Child paths of the badge's icon and amount, found when the view is first initialised.
  std::string _goalSpritePath;
  std::string _goalAmountPath;
  float _layerFadeOutDelay = 0.1f;
  float _laterFadeOutDuration = 0.3f;
  std::string _maskedMaterial;
  // Where the cloth draws: over the block views it covers.
  std::string _layerSortingLayer;

  engine::GameObject& Transform() const override { return Owner(); }
  void Initialize(IPlaidModel& plaid, IGoalIconProvider& goalIconProvider, ILevelViewTransform& viewTransform,
                  ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) override;

  std::int32_t GetGoalIndex(EGoalType) const override { return -1; }
  engine::Vec3 GetGoalCenter(EGoalType) const override;
  engine::Vec3 GetGoalWorldSize(EGoalType) const override { return {1.0f, 1.0f, 1.0f}; }

  engine::SpriteRenderer* GoalSprite() const { return _goalSpriteRenderer; }
  engine::TextRenderer* GoalAmountText() const { return _goalAmountText; }
  ITilemapLayerView* TilemapLayer() const { return _tilemapLayer; }

 private:
  void OnPlaidGoalUpdate(IPlaidModel& plaid, EGoalType kind);
  void OnPlaidDestroy();
  void Complete();
  engine::Routine FadeOut();

  engine::SpriteRenderer* _goalSpriteRenderer = nullptr;
  engine::TextRenderer* _goalAmountText = nullptr;
  ITilemapLayerView* _tilemapLayer = nullptr;
  IPlaidModel* _plaid = nullptr;
  bool _completing = false;
  engine::SubscriptionBag _plaidSubscriptions;
  engine::LifetimeToken _alive;
};

class PlaidViewController : public IPlaidViewController, public ILevelViewInitialize, public engine::IDisposable {
 public:
  // Without an animated-layer registry the badges do not follow the field's show and hide.
  PlaidViewController(ILevelDataModel<IPlaidModel>& plaids, IBlockViewFactory& blockViewFactory,
                      ITileMapLayerFactory& layerFactory, IGoalIconProvider& goalIconProvider,
                      ITilemapTileProvider& tileProvider, IAnimatedLayerController* animatedLayerController,
                      std::string plaidView);
  void InitView(ILevelViewTransform& levelViewTransform) override { _levelViewTransform = &levelViewTransform; }
  // Views are made as their plaids are put.
  void StartDraw(const ILevelModel&, engine::Vec3) override {}
  void Dispose() override;

  // The plaid's view while the plaid lies on the board; none without one.
  PlaidView* View(const IPlaidModel& plaid) const;

 private:
  void CreatePlaidView(IPlaidModel& plaid);

  IBlockViewFactory& _blockViewFactory;
  ITileMapLayerFactory& _layerFactory;
  IGoalIconProvider& _goalIconProvider;
  ITilemapTileProvider& _tileProvider;
  IAnimatedLayerController* _animatedLayerController;
  std::string _template;
  ILevelViewTransform* _levelViewTransform = nullptr;
  std::unordered_map<const IPlaidModel*, engine::WeakRef<PlaidView>> _views;
  engine::SubscriptionBag _subscriptions;
};

// "PlaidView" ("goalSprite", "goalAmount": child paths of the badge's icon and text;
// "onUpdateAnimationName", "onCompleteAnimationName", "layerFadeOutDelay",
// "layerFadeOutDuration", "maskedMaterial", "layerSortingLayer"; "animation",
// "showAnimName", "hideAnimName").
void RegisterPlaidComponents(engine::TemplateLibrary& templates);

}  // namespace board
