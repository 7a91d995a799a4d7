#pragma once
// Drawing conveyor belts: a background of corner tiles under the cells, an arrow between every two
// consecutive cells that are neighbours, and a pair of portals where they are apart (the
// last cell is followed by the first). Made from the board templates when a belt is put,
// torn down with it.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "board/loop/presentation/board_layer_views.h"
#include "board/mechanics/conveyors/presentation/conveyor_animator.h"
#include "board/model/level_data_model.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/scene/scene.h"

namespace engine {
class TemplateLibrary;
}

namespace board {

class IAnimatedLayerController;
class IBlockViewFactory;

// The board template of a belt's corner tiles.
struct ConveyorTemplates {
  static constexpr const char* Background = "board/conveyor_background";
};

// ConveyorView's designer fields: the templates of an arrow and of a portal
// (content/board/conveyors.json).
struct ConveyorViewBlueprints {
  std::string _arrowBlueprint;
  std::string _portalBlueprint;
};

// The belt's corner tiles (ETilemapTileType::Conveyor, white tiles the template tints).
class ConveyorBackgroundView : public PathBackgroundView {
 public:
  ConveyorBackgroundView() : PathBackgroundView(ETilemapTileType::Conveyor) {}
};

// An arrow between two belt cells: the field animation shows and hides it.
class ConveyorArrowView : public AbstractAnimatedView {};

// A portal of the belt: the point blocks pass by, and a flash when one does.
class ConveyorPortalView : public AbstractAnimatedView, public IConveyorPortalView {
 public:
  // In the portal's own space.
  engine::Vec3 _portalCenter{};
  engine::ClipPlayer* _activationAnimation = nullptr;
  engine::GameObject* _activationParticles = nullptr;
  std::string _activationParticlesPath;  // found at the first activation

  // _portalCenter carried into the world by the portal's transform.
  engine::Vec3 Center() const override;
  // Plays the activation clip and starts the particles over.
  void Activate() override;
};

class ConveyorView : public IConveyorView {
 public:
  // Draws the belt under `root`; destroying the view destroys the drawing.
  ConveyorView(const IConveyorModel& model, ILevelViewTransform& viewTransform, IBlockViewFactory& factory,
               ITilemapTileProvider& tileProvider, ITileMapLayerFactory& layerFactory, engine::GameObject& root,
               IAnimatedLayerController* animatedLayerController, const ConveyorViewBlueprints& blueprints);
  ~ConveyorView() override;
  ConveyorView(const ConveyorView&) = delete;
  ConveyorView& operator=(const ConveyorView&) = delete;

  IConveyorPortalView* GetPortalView(Vector2Int inPosition, Vector2Int outPosition) const override;
  std::size_t PortalCount() const { return _portals.size(); }
  // Tints the belt's tiles (the level editor tells belts apart by colour).
  void SetBackgroundColor(engine::Color color);
  ConveyorBackgroundView* Background() const { return _background; }

 private:
  void DrawPortal(const std::vector<Vector2Int>& cells, std::size_t i, std::size_t k, IBlockViewFactory& factory,
                  ILevelViewTransform& viewTransform, IAnimatedLayerController* animatedLayerController,
                  const std::string& portalBlueprint);

  engine::WeakRef<engine::GameObject> _root;
  ConveyorBackgroundView* _background = nullptr;  // under _root
  std::map<std::pair<Vector2Int, Vector2Int>, engine::WeakRef<ConveyorPortalView>> _portals;
};

class ConveyorViewController : public IConveyorViewController, public ILevelViewInitialize, public engine::IDisposable {
 public:
  // Without an animated-layer registry the drawings do not follow the field's show and hide.
  ConveyorViewController(ILevelDataModel<IConveyorModel>& level, IBlockViewFactory& blockViewFactory,
                         ITilemapTileProvider& tileProvider, ITileMapLayerFactory& tileMapLayerFactory,
                         const ConveyorViewBlueprints& blueprints,
                         IAnimatedLayerController* animatedLayerController = nullptr)
      : _conveyorsViewCache(level, blockViewFactory, tileProvider, tileMapLayerFactory, animatedLayerController,
                            "_Conveyor", blueprints) {}

  IConveyorView* GetConveyorView(const IConveyorModel& model) const override { return _conveyorsViewCache.Get(model); }
  void InitView(ILevelViewTransform& root) override { _conveyorsViewCache.SetLevelView(root); }
  // Belts are drawn as they are put.
  void StartDraw(const ILevelModel&, engine::Vec3) override {}
  void Dispose() override { _conveyorsViewCache.Clear(); }

 private:
  PathViews<IConveyorModel, ConveyorView, ConveyorViewBlueprints> _conveyorsViewCache;
};

// "ConveyorBackgroundView" (a template's "sortingLayer", "sortingOrder" and "color").
void RegisterConveyorViewComponents(engine::TemplateLibrary& templates);

}  // namespace board
