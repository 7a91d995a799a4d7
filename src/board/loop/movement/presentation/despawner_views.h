#pragma once
// The despawners' markers on their cells, upward ones turned over.

#include <vector>

#include "board/loop/movement/despawners.h"
#include "board/model/block_type.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace board {

class IBlockDespawnerView {
 public:
  virtual ~IBlockDespawnerView() = default;
  // The marker's object, which the view controller parents, places and turns.
  virtual engine::GameObject& Object() const = 0;
  // Destroys the marker's object when it still exists.
  virtual void Dispose() = 0;
};

class BlockDespawnerView : public AbstractAnimatedView, public IBlockDespawnerView {
 public:
  engine::GameObject& Object() const override { return Owner(); }
  void Dispose() override;
};

class IBlockDespawnerViewFactory {
 public:
  virtual ~IBlockDespawnerViewFactory() = default;
  // A new copy of the template; the reference reports when it is destroyed.
  virtual engine::WeakRef<BlockDespawnerView> CreateView() = 0;
};

class BlockDespawnerViewFactory : public IBlockDespawnerViewFactory {
 public:
  BlockDespawnerViewFactory(engine::TemplateLibrary& templates, engine::Scene& scene, std::string blockDespawnerView);
  engine::WeakRef<BlockDespawnerView> CreateView() override;

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
  std::string _blockDespawnerView;
};

// The markers have no operations of their own to offer.
class IDespawnViewController {
 public:
  virtual ~IDespawnViewController() = default;
};

class DespawnViewController : public IDespawnViewController, public ILevelViewInitialize {
 public:
  // `animatedLayerController` may be none.
  DespawnViewController(IBlockDespawnerViewFactory& despawnerViewFactory,
                        IAnimatedLayerController* animatedLayerController)
      : _despawnerViewFactory(despawnerViewFactory), _animatedLayerController(animatedLayerController) {}

  void InitView(ILevelViewTransform& root) override;
  // Replaces every marker by those of the level just built.
  void StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) override;

  const std::vector<engine::WeakRef<BlockDespawnerView>>& Despawners() const { return _despawners; }

 private:
  void CreateDespawner(Vector2Int cell, bool reverseUp);

  IBlockDespawnerViewFactory& _despawnerViewFactory;
  IAnimatedLayerController* _animatedLayerController;
  ILevelViewTransform* _levelView = nullptr;
  engine::WeakRef<engine::GameObject> _despawnersRoot;
  std::vector<engine::WeakRef<BlockDespawnerView>> _despawners;
};

}  // namespace board
