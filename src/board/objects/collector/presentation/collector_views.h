#pragma once
// Drawing collector paths: a background of corner tiles under the path's cells, a spot
// on every inner cell (hidden as the collector passes it), the collector on the first
// cell and the finish marker on the last, made from the board templates when the path is
// put and torn down with it. The collector's clips are its template's clips, played by
// trigger name.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/loop/presentation/board_layer_views.h"
#include "board/model/level_data_model.h"
#include "board/objects/collector/collector_animation.h"
#include "board/objects/collector/collector_mechanic.h"
#include "board/ports/level_view.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {
class TemplateLibrary;
}

namespace board {

class IAnimatedLayerController;
class IBlockViewFactory;

// The board template of a path's corner tiles.
struct CollectorTemplates {
  static constexpr const char* Background = "board/collector_background";
};

// HoleView's designer fields: the templates of the finish marker, of the collector and of
// a spot marker (content/board/collectors.json).
struct HoleViewBlueprints {
  std::string _finishBlueprint;
  std::string _collectorBlueprint;
  std::string _spotBlueprint;
};

// The path's corner tiles (ETilemapTileType::Hole).
class HoleBackgroundView : public PathBackgroundView {
 public:
  HoleBackgroundView() : PathBackgroundView(ETilemapTileType::Hole) {}
};

class ISpotView {
 public:
  virtual ~ISpotView() = default;
  virtual std::int32_t Id() const = 0;
  virtual void HideSpot() = 0;
  virtual void Initialize(std::int32_t id) = 0;
  virtual void Destroy() = 0;
};

class IFinishPointView {
 public:
  virtual ~IFinishPointView() = default;
  virtual void Destroy() = 0;
};

// A marker on an inner cell of a path.
class SpotView : public ISpotView {
 public:
  explicit SpotView(engine::GameObject& object) : _object(object.Weak()) {}
  std::int32_t Id() const override { return _id; }
  // Plays the template's "Hide" clip when it has one, else switches the marker off.
  void HideSpot() override;
  void Initialize(std::int32_t id) override { _id = id; }
  void Destroy() override;

 private:
  engine::WeakRef<engine::GameObject> _object;
  std::int32_t _id = 0;
};

// The marker on a path's last cell.
class FinishView : public IFinishPointView {
 public:
  explicit FinishView(engine::GameObject& object) : _object(object.Weak()) {}
  void Destroy() override;

 private:
  engine::WeakRef<engine::GameObject> _object;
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
           ITilemapTileProvider& tileProvider, ITileMapLayerFactory& layerFactory, engine::GameObject& root,
           IAnimatedLayerController* animatedLayerController, const HoleViewBlueprints& blueprints);
  ~HoleView() override;
  HoleView(const HoleView&) = delete;
  HoleView& operator=(const HoleView&) = delete;

  ICollectorView* CollectorView() const override { return _collectorView.get(); }
  // The spot of the path cell at `index`, when there is one.
  void HideSpot(std::int32_t index) override;
  // Tints the whole path's tiles (the level editor tells paths apart by colour).
  void SetBackgroundColor(engine::Color color);
  HoleBackgroundView* Background() const { return _background; }
  std::size_t SpotCount() const { return _spots.size(); }

 private:
  void DrawSpots(const std::vector<Vector2Int>& segments, ILevelViewTransform& levelViewTransform,
                 IBlockViewFactory& factory, IAnimatedLayerController* animatedLayerController,
                 const std::string& spotBlueprint);

  engine::WeakRef<engine::GameObject> _root;
  std::unique_ptr<board::CollectorView> _collectorView;
  HoleBackgroundView* _background = nullptr;  // under _root
  std::map<std::int32_t, std::unique_ptr<ISpotView>> _spots;
  std::unique_ptr<IFinishPointView> _finish;
};

class HoleViewController : public IHoleViewController, public ILevelViewInitialize, public engine::IDisposable {
 public:
  // Without an animated-layer registry the drawings do not follow the field's show and hide.
  HoleViewController(ILevelDataModel<IHoleModel>& level, IBlockViewFactory& blockViewFactory,
                     ITilemapTileProvider& tileProvider, ITileMapLayerFactory& tileMapLayerFactory,
                     const HoleViewBlueprints& blueprints, IAnimatedLayerController* animatedLayerController = nullptr)
      : _holeViewCash(level, blockViewFactory, tileProvider, tileMapLayerFactory, animatedLayerController, "_Hole",
                      blueprints) {}

  IHoleView* GetHoleView(const IHoleModel& model) const override { return _holeViewCash.Get(model); }
  void InitView(ILevelViewTransform& root) override { _holeViewCash.SetLevelView(root); }
  // Paths are drawn as they are put.
  void StartDraw(const ILevelModel&, engine::Vec3) override {}
  void Dispose() override { _holeViewCash.Clear(); }

 private:
  PathViews<IHoleModel, HoleView, HoleViewBlueprints> _holeViewCash;
};

// "HoleBackgroundView" (a template's "sortingLayer", "sortingOrder" and "color").
void RegisterCollectorViewComponents(engine::TemplateLibrary& templates);

}  // namespace board
