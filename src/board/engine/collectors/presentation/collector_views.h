#pragma once
// Drawing collector paths: a path tile under every cell of the path, the collector on the
// first cell and the finish marker on the last, made from the board templates when the
// path is put and torn down with it. The collector's clips are its template's clips,
// played by trigger name.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/engine/collectors/collector_animation.h"
#include "board/engine/collectors/collector_mechanic.h"
#include "board/flow/level_data_model.h"
#include "board/ports/level_view.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace board {

class IAnimatedLayerController;
class IBlockViewFactory;

// The board templates the collector views are made from.
struct CollectorTemplates {
  static constexpr const char* Collector = "board/collector";
  static constexpr const char* PathTile = "board/collector_path";
  static constexpr const char* Finish = "board/collector_finish";
};

class CollectorView : public ICollectorView {
 public:
  explicit CollectorView(engine::GameObject& object) : _object(object.Weak()) {}

  engine::Vec3 Position() const override;
  void SetPosition(engine::Vec3 position) override;
  Vector2Int Direction() const override { return _direction; }
  void SetDirection(Vector2Int direction) override { _direction = direction; }
  // Plays the template's clip of that name when it has one.
  void SetTrigger(const std::string& trigger) override;
  bool IsDestroyed() const override { return _isDestroyed || !_object; }
  void Destroy() override;

 private:
  engine::WeakRef<engine::GameObject> _object;
  Vector2Int _direction{-1, 0};
  bool _isDestroyed = false;
};

class HoleView : public IHoleView {
 public:
  // Draws the path under `root`; a path of one cell gets its tile only. The controller
  // destroys the view when its path is destroyed, and the drawing goes with it.
  HoleView(IHoleModel& holeModel, ILevelViewTransform& levelViewTransform, IBlockViewFactory& factory,
           engine::GameObject& root, IAnimatedLayerController* animatedLayerController);
  ~HoleView() override;
  HoleView(const HoleView&) = delete;
  HoleView& operator=(const HoleView&) = delete;

  ICollectorView* CollectorView() const override { return _collectorView.get(); }
  // Paths show no spot markers: nothing to hide.
  void HideSpot(std::int32_t) override {}

 private:
  engine::WeakRef<engine::GameObject> _root;
  std::unique_ptr<board::CollectorView> _collectorView;
};

class HoleViewController : public IHoleViewController, public ILevelViewInitialize, public engine::IDisposable {
 public:
  // Without an animated-layer registry the drawings do not follow the field's show and hide.
  HoleViewController(ILevelDataModel<IHoleModel>& level, IBlockViewFactory& blockViewFactory,
                     IAnimatedLayerController* animatedLayerController = nullptr);

  IHoleView* GetHoleView(const IHoleModel& model) const override;
  void InitView(ILevelViewTransform& root) override { _levelViewTransform = &root; }
  // Paths are drawn as they are put.
  void StartDraw(const ILevelModel&, engine::Vec3) override {}
  void Dispose() override;

 private:
  void CreateHoleView(IHoleModel& model);

  IBlockViewFactory& _blockViewFactory;
  IAnimatedLayerController* _animatedLayerController;
  ILevelViewTransform* _levelViewTransform = nullptr;
  std::unordered_map<const IHoleModel*, std::unique_ptr<HoleView>> _holeViewCash;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
