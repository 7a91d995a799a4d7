#pragma once
// Drawers that show the multi-cell and path mechanics with the game's own views:
// conveyors and collector paths, mark generators, salvers, tickets, ribbon chains and
// portals. For each record a plain model of the board is made from the record and handed,
// with the drawing root as the cell-to-world transform, to a fresh view; every Redraw
// destroys them all and builds them again. Each drawer keeps its output under a root of
// its own, shown and hidden as a whole.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/presentation/field/tilemap.h"
#include "board/presentation/views/block_view_factory.h"
#include "editor/drawing/level_drawing.h"
#include "engine/scene/scene.h"

namespace board {
class BlockPortalView;
class ConveyorModel;
class ConveyorView;
struct ConveyorViewBlueprints;
class HoleModel;
class HoleView;
struct HoleViewBlueprints;
class IAnimatedLayerController;
class IBlockPortalViewFactory;
class IVisualEffectsFactory;
class MarkGeneratorModel;
class RibbonChainModel;
class SalverModel;
class TicketModel;
}  // namespace board

namespace editor {

class ILevelTileProvider;

// Hue i / n, full saturation and value: the first of n is pure red.
engine::Color DrawerHue(std::size_t i, std::size_t n);

class MechanicViewDrawer : public ILevelDrawer {
 public:
  void Initialize(ILevelDrawingRoot& root) override;
  void SetVisible(bool isVisible) override { _drawerRoot->SetActive(isVisible); }
  engine::GameObject& DrawerRoot() const { return *_drawerRoot; }

 protected:
  MechanicViewDrawer(engine::Scene& scene, const char* rootName, bool startsActive);

  ILevelDrawingRoot* _viewRoot = nullptr;
  engine::GameObject* _drawerRoot = nullptr;
};

class ConveyorDrawer : public MechanicViewDrawer {
 public:
  ConveyorDrawer(board::IBlockViewFactory& blockViewFactory, board::ITilemapTileProvider& backgroundTileProvider,
                 board::ITileMapLayerFactory& tileMapLayerFactory, const board::ConveyorViewBlueprints& blueprints,
                 engine::Scene& scene);
  ~ConveyorDrawer() override;
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::Conveyor; }
  void Redraw(const board::LevelData& level) override;
  const std::vector<std::unique_ptr<board::ConveyorView>>& Views() const { return _views; }

 private:
  board::IBlockViewFactory& _blockViewFactory;
  board::ITilemapTileProvider& _backgroundTileProvider;
  board::ITileMapLayerFactory& _tileMapLayerFactory;
  const board::ConveyorViewBlueprints& _blueprints;
  std::vector<std::shared_ptr<board::ConveyorModel>> _conveyors;
  std::vector<std::unique_ptr<board::ConveyorView>> _views;
};

class HoleDrawer : public MechanicViewDrawer {
 public:
  HoleDrawer(board::IBlockViewFactory& blockViewFactory, board::ITilemapTileProvider& tilemapTileProvider,
             board::ITileMapLayerFactory& tileMapLayerFactory, const board::HoleViewBlueprints& blueprints,
             engine::Scene& scene);
  ~HoleDrawer() override;
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::Hole; }
  void Redraw(const board::LevelData& level) override;
  const std::vector<std::unique_ptr<board::HoleView>>& Views() const { return _views; }

 private:
  board::IBlockViewFactory& _blockViewFactory;
  board::ITilemapTileProvider& _tilemapTileProvider;
  board::ITileMapLayerFactory& _tileMapLayerFactory;
  const board::HoleViewBlueprints& _blueprints;
  std::vector<std::shared_ptr<board::HoleModel>> _holes;
  std::vector<std::unique_ptr<board::HoleView>> _views;
};

// Views that remove themselves when their model is destroyed.
class ModelViewDrawer : public MechanicViewDrawer {
 public:
  void Redraw(const board::LevelData& level) override;

 protected:
  ModelViewDrawer(board::IBlockViewFactory& viewFactory, std::string viewTemplate, engine::Scene& scene,
                  const char* rootName);
  // Makes each record's model and its view under `parent`, keeping the model with Keep.
  virtual void Build(const board::LevelData& level, engine::GameObject& parent) = 0;
  // The model lives until the next Redraw destroys it, and its view with it.
  template <typename M>
  M& Keep(std::shared_ptr<M> model) {
    M& kept = *model;
    _destroyers.push_back([model = std::move(model)] { model->Destroy(); });
    return kept;
  }
  // The view component of the template under `parent`, or none (logged).
  template <typename V>
  V* MakeView(engine::GameObject& parent);

  board::IBlockViewFactory& _viewFactory;
  std::string _template;
  std::vector<std::function<void()>> _destroyers;
};

class MarkGeneratorDrawer : public ModelViewDrawer {
 public:
  MarkGeneratorDrawer(board::IBlockViewFactory& viewFactory, board::IVisualEffectsFactory& visualEffects,
                      board::IAnimatedLayerController* animatedLayerController, engine::Scene& scene,
                      std::string viewTemplate);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::MarkGenerator; }

 protected:
  void Build(const board::LevelData& level, engine::GameObject& parent) override;

 private:
  board::IVisualEffectsFactory& _visualEffects;
  board::IAnimatedLayerController* _animatedLayerController;
};

class SalverDrawer : public ModelViewDrawer {
 public:
  SalverDrawer(board::IBlockViewFactory& viewFactory, board::IVisualEffectsFactory& visualEffects, engine::Scene& scene,
               std::string viewTemplate);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::Salver; }

 protected:
  void Build(const board::LevelData& level, engine::GameObject& parent) override;

 private:
  board::IVisualEffectsFactory& _visualEffects;
};

class TicketDrawer : public ModelViewDrawer {
 public:
  TicketDrawer(board::IBlockViewFactory& viewFactory, engine::Scene& scene, std::string viewTemplate);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::Ticket; }

 protected:
  void Build(const board::LevelData& level, engine::GameObject& parent) override;
};

// The chains' lines, and a tile per ribbon that shows its hit points. The lines go under
// the drawer's root too, so hiding the group hides the whole chain.
class RibbonChainDrawer : public ModelViewDrawer {
 public:
  RibbonChainDrawer(board::IBlockViewFactory& viewFactory, board::ITileMapLayerFactory& layerFactory,
                    ILevelTileProvider& levelTileProvider, engine::Scene& scene, std::string viewTemplate);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::RibbonChain; }
  void SetVisible(bool isVisible) override;
  board::ITilemapLayerView& Ribbons() const { return *_ribbons; }

 protected:
  void Build(const board::LevelData& level, engine::GameObject& parent) override;

 private:
  board::ITilemapLayerView* _ribbons = nullptr;
  ILevelTileProvider& _levelTileProvider;
};

// An entry and an exit marker per portal, at their cells' centres; always shown.
class PortalDrawer : public MechanicViewDrawer {
 public:
  PortalDrawer(board::IBlockPortalViewFactory& portalFactory, engine::Scene& scene);
  ~PortalDrawer() override;
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::Portal; }
  void Redraw(const board::LevelData& level) override;
  void SetVisible(bool) override {}
  std::size_t ViewCount() const { return _portals.size(); }

 private:
  board::IBlockPortalViewFactory& _portalFactory;
  std::vector<engine::WeakRef<board::BlockPortalView>> _portals;
};

}  // namespace editor
