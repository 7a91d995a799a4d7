#pragma once
// Drawing ribbons: one line through the cells of each chain, made when the chain is put and
// removed when it breaks; and the petals on every ribbon block, one per point of health,
// dropping with a clip and an effect as the ribbon is hit.

#include <string>
#include <vector>

#include "board/model/level_data_model.h"
#include "board/objects/ribbon/ribbon_chain.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/level_view/level_view.h"
#include "board/presentation/views/layered_block_views.h"
#include "engine/core/event.h"

namespace engine {
class ClipPlayer;
class MeshRenderer;
class TemplateLibrary;
}  // namespace engine

namespace board {

class IBlockViewFactory;

class IRibbonChainView {
 public:
  virtual ~IRibbonChainView() = default;
  virtual engine::Transform& Transform() = 0;
  virtual void Initialize(IRibbonChainModel& model, ILevelViewTransform& ViewTransform) = 0;
};

class RibbonChainView : public AbstractAnimatedView, public IRibbonChainView {
 public:
  // The line's half width in world units; its strip is drawn by the object's MeshRenderer.
  float _lineWidth = 0.08f;

  engine::Transform& Transform() override { return Owner().GetTransform(); }
  void Initialize(IRibbonChainModel& model, ILevelViewTransform& ViewTransform) override;

  // The line as given to the renderer: the cell centres in chain order, and whether it closes.
  const std::vector<engine::Vec3>& Points() const { return _points; }
  bool Loop() const { return _loop; }

  // Side neighbours only: diagonal ends do not close a chain.
  static bool AreNeighbours(Vector2Int a, Vector2Int b);

 private:
  void BuildStrip();

  std::vector<engine::Vec3> _points;
  bool _loop = false;
  engine::Subscription _onDestroy;
};

class IRibbonViewController {
 public:
  virtual ~IRibbonViewController() = default;
};

class RibbonViewController : public IRibbonViewController, public ILevelViewInitialize, public engine::IDisposable {
 public:
  // Without an animated-layer registry the lines do not follow the field's show and hide.
  RibbonViewController(ILevelDataModel<IRibbonChainModel>& chains, IBlockViewFactory& blockViewFactory,
                       IAnimatedLayerController* animatedLayerController, std::string ribbonChainView);
  void InitView(ILevelViewTransform& levelViewTransform) override { _levelViewTransform = &levelViewTransform; }
  void StartDraw(const ILevelModel&, engine::Vec3) override {}
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void CreateRibbonChainView(IRibbonChainModel& chain);

  IBlockViewFactory& _blockViewFactory;
  IAnimatedLayerController* _animatedLayerController;
  std::string _ribbonChainView;
  ILevelViewTransform* _levelViewTransform = nullptr;
  engine::SubscriptionBag _subscriptions;
};

// The petals of a ribbon block's view.
class PoolableRibbonView : public BlockViewCompanion {
 public:
  // One clip player per petal, in petal order; found under `_petalPaths` when first bound.
  std::vector<engine::ClipPlayer*> _petalAnimations;
  std::vector<std::string> _petalPaths;
  std::string _petalClip = "PetalDrop";
  // Where each petal's effect appears, in the view's own space; zeros when the lengths differ.
  std::vector<engine::Vec3> _petalPositions;
  engine::ClipPlayer* _damageAnimation = nullptr;
  std::string _damageClip = "RibbonHit";

  const std::vector<bool>& PetalStates() const { return _petalStates; }

 protected:
  void OnBlockViewInitialized() override;
  void OnModuleDamaged() override;

 private:
  void Bind();
  void Draw(std::int32_t health);

  std::vector<bool> _petalStates;
  bool _bound = false;
};

// "RibbonChainView" ("width", "animation", "showAnimName", "hideAnimName") and
// "PoolableRibbonView" ("petals": child paths, "petalClip", "damageClip", "petalPositions":
// [x, y, x, y, ...]).
void RegisterRibbonComponents(engine::TemplateLibrary& templates);

}  // namespace board
