/*
 * Reads the drawing asset and registers in the editor's scope what is needed to draw a level. The
 * asset comes first, since the tile provider, icon provider, drawing controller and visibility
 * controller are all built from parts of it. Drawers are bound under ILevelDrawer, the storage
 * gathers them by that interface, and both controllers reach them through the storage. The
 * drawers' factories do not ask for the drawing controller; it introduces itself through
 * Initialize, which keeps construction free of a cycle.
 */
#include "editor/drawing/level_drawing_installer.h"

#include <stdexcept>

#include "board/goals/presentation/goal_icon_provider.h"
#include "board/layers/carpet/presentation/carpet_view.h"
#include "board/layers/honey/presentation/honey_view.h"
#include "board/layers/tickets/presentation/tickets_installer.h"
#include "board/mechanics/conveyors/presentation/conveyor_views.h"
#include "board/objects/collector/presentation/collector_views.h"
#include "board/objects/mark_generator/presentation/mark_generator_installer.h"
#include "board/objects/portal/presentation/portal_views.h"
#include "board/objects/ribbon/presentation/ribbon_installer.h"
#include "board/objects/salver/presentation/salver_installer.h"
#include "board/ports/visual_effects.h"
#include "editor/drawing/drawers_visibility.h"
#include "editor/drawing/level_drawing_controller.h"
#include "editor/drawing/map_view_drawers.h"
#include "editor/drawing/mechanic_view_drawers.h"
#include "editor/drawing/plaid_move_time_drawers.h"
#include "editor/drawing/tile_layer_drawers.h"
#include "editor/model/level_editor_model.h"
#include "editor/tools/block_spawner_color_provider.h"
#include "engine/di/container.h"

namespace editor {

using engine::di::Scope;

namespace {

// A drawer over the board's view factory, tile provider and layer factory.
template <typename D>
void BindMapDrawer(Scope& scope) {
  // D must have a constructor taking these three services in this order. The word template is
  // needed because the type returned by Bind<D>() depends on D.
  scope.Bind<D>().template As<ILevelDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<D>(s.Resolve<board::IBlockViewFactory>(), s.Resolve<board::ITilemapTileProvider>(),
                               s.Resolve<board::ITileMapLayerFactory>());
  });
}

// A drawer over the layer factory and the editor's tiles.
template <typename D>
void BindTileDrawer(Scope& scope) {
  // Drawers bound this way get their pictures from the editor's ILevelTileProvider and not from
  // the board's ITilemapTileProvider, so their tiles are those listed in the drawing asset.
  scope.Bind<D>().template As<ILevelDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<D>(s.Resolve<board::ITileMapLayerFactory>(), s.Resolve<ILevelTileProvider>());
  });
}

// The same with a root object of its own in the scene.
template <typename D>
void BindMarkerDrawer(Scope& scope) {
  scope.Bind<D>().template As<ILevelDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<D>(s.Resolve<board::ITileMapLayerFactory>(), s.Resolve<ILevelTileProvider>(),
                               s.Resolve<engine::Scene>());
  });
}

}  // namespace

// Gives two binding steps for the caller to run on its own scope. Nothing is bound until they are
// called, and neither captures anything, so the result can be kept or copied freely.
BlockIconBindings DrawingBlockIcons() {
  BlockIconBindings bindings;
  // Made from the drawing asset the drawing installer reads, so the file is read once.
  bindings.asset = [](Scope& scope) {
    // The asset is bound as itself because BlockIconProvider takes the concrete
    // BlockIconDatabaseAsset in its constructor. The icons are a converted copy of the tiles, so
    // the two do not share storage.
    scope.Bind<BlockIconDatabaseAsset>().AsSelf().FromFactory([](Scope& s) {
      return std::make_unique<BlockIconDatabaseAsset>(BlockIconsOf(s.Resolve<LevelDrawingAsset>()._tilesDatabaseAsset));
    });
  };
  bindings.provider = [](Scope& scope) { scope.Bind<BlockIconProvider>().As<IBlockIconProvider>(); };
  return bindings;
}

void LevelEditorLevelDrawingInstaller(Scope& scope, const std::string& contentDir) {
  // Without its asset the editor scene cannot start, as a board installer without its file.
  auto read = LoadLevelDrawingAsset(contentDir);
  // Thrown before the first Bind call, so a failed read leaves the scope as it was.
  if (!read) throw std::runtime_error("LevelEditorLevelDrawingInstaller: " + read.Error().Text());
  // The scope takes ownership of the asset here. The factories below capture nothing and fetch it
  // with Resolve, so they do not depend on this function's locals.
  scope.BindInstance(std::make_unique<LevelDrawingAsset>(std::move(*read)));

  scope.Bind<LevelDrawerGroupIconProvider>().As<ILevelDrawerGroupIconProvider>().FromFactory([](Scope& s) {
    return std::make_unique<LevelDrawerGroupIconProvider>(s.Resolve<LevelDrawingAsset>()._drawerGroupIconDatabase);
  });
  // ResolveOwn collects the drawers bound below, so a new drawer reaches the storage simply by
  // being bound as ILevelDrawer. Binding order does not set the drawing order, which is the
  // asset's _drawers list; it only decides which drawer is kept when two report the same type.
  scope.Bind<LevelDrawerStorage>().As<ILevelDrawerStorage>().FromFactory(
      [](Scope& s) { return std::make_unique<LevelDrawerStorage>(s.ResolveOwn<ILevelDrawer>()); });
  scope.Bind<LevelTileProvider>().As<ILevelTileProvider>().FromFactory(
      [](Scope& s) { return std::make_unique<LevelTileProvider>(s.Resolve<LevelDrawingAsset>()._tilesDatabaseAsset); });
  // Not bound as the board's ILevelViewTransform: the played board's scene has its own.
  scope.Bind<LevelDrawingController>().As<ILevelDrawingController, ILevelDrawingRoot>().FromFactory([](Scope& s) {
    // Resolving the storage builds the drawers before the controller exists. A drawer factory that
    // resolved ILevelDrawingController would therefore close a loop: controller, storage, drawer,
    // controller.
    return std::make_unique<LevelDrawingController>(s.Resolve<ILevelEditorModel>(), s.Resolve<ILevelDrawerStorage>(),
                                                    s.Resolve<LevelDrawingAsset>()._drawers,
                                                    s.Resolve<engine::Scene>());
  });
  scope.Bind<LevelDrawersVisibilityController>().As<ILevelDrawersVisibilityController>().FromFactory([](Scope& s) {
    // Groups name drawers by type, and the types are looked up in the same storage the drawing
    // controller uses, so both work on the same drawer instances.
    return std::make_unique<LevelDrawersVisibilityController>(
        s.Resolve<IDrawerGroupButtonsPanel>(), s.Resolve<ILevelDrawerGroupIconProvider>(),
        s.Resolve<LevelDrawingAsset>()._drawerGroups, s.Resolve<ILevelDrawerStorage>());
  });

  // The drawers, in the order the storage lists them.
  BindMapDrawer<FieldDrawer>(scope);
  BindMapDrawer<FrameDrawer>(scope);
  // Written out because CarpetDrawer needs a view template besides the three services of
  // BindMapDrawer. That template is not bound in this installer, so the scene has to provide it.
  scope.Bind<CarpetDrawer>().As<ILevelDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<CarpetDrawer>(
        s.Resolve<board::IBlockViewFactory>(), s.Resolve<board::ITilemapTileProvider>(),
        s.Resolve<board::ITileMapLayerFactory>(), s.Resolve<board::CarpetViewTemplate>());
  });
  BindMapDrawer<JellyDrawer>(scope);
  BindMapDrawer<JamDrawer>(scope);
  BindTileDrawer<BlockDrawer>(scope);
  BindTileDrawer<IceDrawer>(scope);
  BindTileDrawer<ChainDrawer>(scope);
  BindTileDrawer<BoxWithItemDrawer>(scope);
  // Like BindMarkerDrawer but with the colour provider as third argument, ahead of the scene,
  // which is why the helper cannot serve here.
  scope.Bind<SpawnerDrawer>().As<ILevelDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<SpawnerDrawer>(s.Resolve<board::ITileMapLayerFactory>(), s.Resolve<ILevelTileProvider>(),
                                           s.Resolve<IBlockSpawnerColorProvider>(), s.Resolve<engine::Scene>());
  });
  BindMarkerDrawer<SpecialSpawnerDrawer>(scope);
  BindTileDrawer<DespawnerDrawer>(scope);
  // The view comes from a default-constructed CoreSalverInstallerData, so a change to that
  // struct's defaults reaches the editor too. The ribbon chain, ticket and mark generator drawers
  // get their views in the same way.
  scope.Bind<SalverDrawer>().As<ILevelDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<SalverDrawer>(s.Resolve<board::IBlockViewFactory>(),
                                          s.Resolve<board::IVisualEffectsFactory>(), s.Resolve<engine::Scene>(),
                                          board::CoreSalverInstallerData{}._salverView);
  });
  scope.Bind<RibbonChainDrawer>().As<ILevelDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<RibbonChainDrawer>(
        s.Resolve<board::IBlockViewFactory>(), s.Resolve<board::ITileMapLayerFactory>(),
        s.Resolve<ILevelTileProvider>(), s.Resolve<engine::Scene>(), board::CoreRibbonInstallerData{}._ribbonChainView);
  });
  // The blueprints are resolved from the scope and not taken from default installer data, so the
  // editor's conveyors depend on what the scene binds for ConveyorViewBlueprints.
  scope.Bind<ConveyorDrawer>().As<ILevelDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<ConveyorDrawer>(s.Resolve<board::IBlockViewFactory>(),
                                            s.Resolve<board::ITilemapTileProvider>(),
                                            s.Resolve<board::ITileMapLayerFactory>(),
                                            s.Resolve<board::ConveyorViewBlueprints>(), s.Resolve<engine::Scene>());
  });
  scope.Bind<TicketDrawer>().As<ILevelDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<TicketDrawer>(s.Resolve<board::IBlockViewFactory>(), s.Resolve<engine::Scene>(),
                                          board::CoreTicketInstallerData{}._ticketView);
  });
  // The animated-layer controller is the one optional service here: TryResolve lets a scene
  // without it still build this drawer, where Resolve would make it a requirement.
  scope.Bind<MarkGeneratorDrawer>().As<ILevelDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<MarkGeneratorDrawer>(
        s.Resolve<board::IBlockViewFactory>(), s.Resolve<board::IVisualEffectsFactory>(),
        s.TryResolve<board::IAnimatedLayerController>(), s.Resolve<engine::Scene>(),
        board::CoreMarkGeneratorInstallerData{}._markGeneratorView);
  });
  BindTileDrawer<MarkDrawer>(scope);
  // Also bound as IPlaidDrawer, so code that needs the plaid-specific calls reaches the same
  // instance the storage holds. MoveTimeDrawer is bound in this way as well, under
  // IMoveTimeDrawer.
  scope.Bind<PlaidDrawer>().As<ILevelDrawer, IPlaidDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<PlaidDrawer>(
        s.Resolve<board::IGoalIconProvider>(), s.Resolve<ILevelEditorUIElementsFactory>(),
        s.Resolve<board::ITileMapLayerFactory>(), s.Resolve<board::ITilemapTileProvider>(), s.Resolve<engine::Scene>());
  });
  scope.Bind<PortalDrawer>().As<ILevelDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<PortalDrawer>(s.Resolve<board::IBlockPortalViewFactory>(), s.Resolve<engine::Scene>());
  });
  scope.Bind<HoleDrawer>().As<ILevelDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<HoleDrawer>(s.Resolve<board::IBlockViewFactory>(), s.Resolve<board::ITilemapTileProvider>(),
                                        s.Resolve<board::ITileMapLayerFactory>(),
                                        s.Resolve<board::HoleViewBlueprints>(), s.Resolve<engine::Scene>());
  });
  scope.Bind<MoveTimeDrawer>().As<ILevelDrawer, IMoveTimeDrawer>().FromFactory(
      [](Scope& s) { return std::make_unique<MoveTimeDrawer>(s.Resolve<ILevelEditorUIElementsFactory>()); });
  // Takes the honey layer's template, so a change to what the scene binds for HoneyViewTemplate
  // changes this drawer's input as well.
  scope.Bind<TurtleDoughDrawer>().As<ILevelDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<TurtleDoughDrawer>(
        s.Resolve<board::IBlockViewFactory>(), s.Resolve<board::ITilemapTileProvider>(),
        s.Resolve<board::ITileMapLayerFactory>(), s.Resolve<board::HoneyViewTemplate>());
  });
  scope.Bind<RouletteDrawer>().As<ILevelDrawer>().FromFactory([](Scope& s) {
    return std::make_unique<RouletteDrawer>(s.Resolve<board::ITileMapLayerFactory>(), s.Resolve<ILevelTileProvider>());
  });
  BindMarkerDrawer<BoosterPointDrawer>(scope);
}

}  // namespace editor
