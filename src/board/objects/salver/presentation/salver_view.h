#pragma once
// Drawing the salvers: one tray over all the cells of each salver with a row of coins, as
// many shown as it has coins left; the salver mechanic asks it where each coin leaves from,
// and a plaid lying over a salver hides it.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/mechanics/board_layer_models.h"
#include "board/model/level_data_model.h"
#include "board/objects/salver/salver_view_port.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/core/event.h"

namespace engine {
class SortingGroup;
class TemplateLibrary;
}  // namespace engine

namespace board {

class IBlockViewFactory;
class IVisualEffectsFactory;

class SalverView : public AbstractAnimatedView, public ISalverView {
 public:
  // Child paths of the coin objects, in order; found when the view is first initialised
  // (the template's children come after its components).
  std::vector<std::string> _coinPaths;
  // The clip a hit plays on `viewAnimation`.
  std::string _hitAnimName;

  engine::GameObject& Transform() const override { return Owner(); }
  void Initialize(ISalverModel& salver, ILevelViewTransform& viewTransform, IVisualEffectsFactory* effects) override;
  void SetVisible(bool visible) override { Owner().SetActive(visible); }
  engine::Vec3 GetCoinPosition(std::int32_t atHealth) const override;

  // Disposes the handle it is given.
  void DisposeEffect(engine::IDisposable& handle) { handle.Dispose(); }

  const std::vector<engine::GameObject*>& Coins() const { return _coins; }
  engine::SortingGroup* SortingGroup() const { return _sortingGroup; }

 private:
  void RedrawCoins(std::int32_t health);
  void OnModelDamageTaken(ISalverModel& salver);
  void OnModelDestroy(ISalverModel& salver);
  void PlayDestroyEffect();

  std::vector<engine::GameObject*> _coins;
  engine::SortingGroup* _sortingGroup = nullptr;
  IVisualEffectsFactory* _effects = nullptr;
  bool _destroyEffectPlayed = false;
  engine::SubscriptionBag _modelSubscriptions;
};

class SalverViewController : public ISalverViewController, public ILevelViewInitialize, public engine::IDisposable {
 public:
  // Without an animated-layer registry the trays do not follow the field's show and hide;
  // without effects an emptied tray leaves without its burst.
  SalverViewController(ILevelDataModel<ISalverModel>& salvers, IBlockViewFactory& blockViewFactory,
                       IVisualEffectsFactory* effects, IAnimatedLayerController* animatedLayerController,
                       std::string salverView);
  ISalverView* GetSalverView(const ISalverModel& salver) const override;
  void InitView(ILevelViewTransform& levelViewTransform) override { _levelViewTransform = &levelViewTransform; }
  // Trays are made as their salvers are put.
  void StartDraw(const ILevelModel&, engine::Vec3) override {}
  void Dispose() override;

 private:
  void CreateSalverView(ISalverModel& salver);

  IBlockViewFactory& _blockViewFactory;
  IVisualEffectsFactory* _effects;
  IAnimatedLayerController* _animatedLayerController;
  std::string _template;
  ILevelViewTransform* _levelViewTransform = nullptr;
  std::unordered_map<const ISalverModel*, engine::WeakRef<SalverView>> _views;
  engine::SubscriptionBag _subscriptions;
};

// "SalverView" ("coins": the child paths of the coins, comma-separated, in order;
// "hitAnimName"; "animation", "showAnimName", "hideAnimName").
void RegisterSalverComponents(engine::TemplateLibrary& templates);

}  // namespace board
