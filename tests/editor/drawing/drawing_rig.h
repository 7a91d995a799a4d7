/*
 * Assembles an editor drawing that can be driven without an editor: the board's own view factories
 * and tile data go into one dependency scope next to recording fakes, and the drawing's installer
 * then runs on that scope. A caller changes the level held by the fake model, asks the rig to
 * redraw, and reads the result from the drawers, the scene objects or the counters and flags kept
 * by the fakes. The drawing and the caller share the same model and scene, so an edit to the level
 * takes effect at the next redraw and not before. The fakes hold raw references into the scene,
 * which therefore has to outlive them.
 */
#pragma once
// The editor's drawing over the board's real templates, tiles and layers in a headless
// scene: stand-ins for the edited-level model, the generator colours and the editor's
// widgets the drawing asks for, and a scope that holds what the editor scene would.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/fakes/scene_service_fakes.h"
#include "board/goals/presentation/goal_icon_provider.h"
#include "board/layers/carpet/presentation/carpet_installer.h"
#include "board/layers/carpet/presentation/carpet_view.h"
#include "board/layers/honey/presentation/honey_installer.h"
#include "board/layers/honey/presentation/honey_view.h"
#include "board/layers/jam/presentation/jam_installer.h"
#include "board/layers/jelly/presentation/jelly_installer.h"
#include "board/layers/tickets/presentation/tickets_installer.h"
#include "board/loading/level_data_serializer.h"
#include "board/mechanics/conveyors/presentation/conveyor_views.h"
#include "board/mechanics/conveyors/presentation/conveyors_installer.h"
#include "board/objects/collector/presentation/collector_views.h"
#include "board/objects/collector/presentation/collectors_installer.h"
#include "board/objects/mark_generator/presentation/mark_generator_installer.h"
#include "board/objects/portal/presentation/portal_installer.h"
#include "board/objects/portal/presentation/portal_views.h"
#include "board/objects/ribbon/presentation/ribbon_installer.h"
#include "board/objects/salver/presentation/salver_installer.h"
#include "board/presentation/board_presentation_installer.h"
#include "board/presentation/field/tilemap.h"
#include "board/presentation/views/block_view_factory.h"
#include "editor/drawing/drawing_views.h"
#include "editor/drawing/editor_ui_elements.h"
#include "editor/drawing/level_drawing_controller.h"
#include "editor/drawing/level_drawing_installer.h"
#include "editor/model/level_editor_model.h"
#include "editor/tools/block_spawner_color_provider.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "ui/sorting_layers.h"

namespace editor::testing {

// Plain storage behind the model interface: the setters notify nobody, so a new level is drawn
// only when a redraw is asked for.
class FakeEditorModel : public ILevelEditorModel {
 public:
  const std::string& FileName() const override { return _fileName; }
  void SetFileName(std::string fileName) override { _fileName = std::move(fileName); }
  const std::shared_ptr<board::LevelData>& LevelData() const override { return _level; }
  void SetLevelData(std::shared_ptr<board::LevelData> level) override { _level = std::move(level); }
  const std::string& LevelDataJson() const override { return _json; }
  void SetLevelDataJson(std::string json) override { _json = std::move(json); }
  const std::vector<std::string>& LevelDataCash() const override { return _cash; }
  void SetLevelDataCash(std::vector<std::string> history) override { _cash = std::move(history); }
  std::int32_t IndexDataCash() const override { return _index; }
  void SetIndexDataCash(std::int32_t index) override { _index = index; }

  // Gives direct write access to the current level, without a null check. A reference taken here
  // still points at the old level after SetLevelData, so fetch it again after a swap.
  board::LevelData& Level() { return *_level; }

 private:
  std::string _fileName;
  // Starts as an empty level and not as null, so Level() can be dereferenced before SetLevelData
  // was ever called.
  std::shared_ptr<board::LevelData> _level = std::make_shared<board::LevelData>();
  std::string _json;
  std::vector<std::string> _cash;
  // -1 is no valid position in a vector, which fits the history that starts empty.
  std::int32_t _index = -1;
};

// Three generator colours: red, green, blue.
class ThreeSpawnerColors : public IBlockSpawnerColorProvider {
 public:
  std::int32_t MaxColors() const override { return 3; }
  // Does no range check: whatever is neither 0 nor 1 comes out blue, so ids 2, 3 and -1 look the
  // same here. A caller has to compare the id with MaxColors() first to tell a real colour from an
  // id outside the range.
  engine::Color GetColor(std::int32_t id) const override {
    return id == 0   ? engine::Color{255, 0, 0, 255}
           : id == 1 ? engine::Color{0, 255, 0, 255}
                     : engine::Color{0, 0, 255, 255};
  }
};

// Paints nothing; it records what the drawer passed and how often, and moves one scene object so
// that a position can be checked.
class FakePlaidView : public IEditorPlaidView {
 public:
  explicit FakePlaidView(engine::Scene& scene) : node(&scene.CreateObject("EditorPlaidView")) {}
  engine::GameObject& Transform() override { return *node; }
  // Keeps the addresses of the record and the transform, so both must stay alive while the view
  // uses them. The icon provider, layer factory and tile provider are ignored.
  void Initialize(const board::PlaidData& p, board::IGoalIconProvider&, const ILevelViewTransform& root,
                  board::ITileMapLayerFactory&, board::ITilemapTileProvider&) override {
    plaid = &p;
    viewTransform = &root;
    ++initializations;
  }
  // Takes the record's address anew on each call, because erasing an earlier plaid from the
  // level's vector shifts the later ones: the record at index 1 moves to index 0 and the pointer
  // has to follow. Initialize must have run before, since viewTransform is null until then.
  void Redraw(const board::PlaidData& p, bool isGoalAutomated) override {
    plaid = &p;
    automated = isGoalAutomated;
    // front() on an empty list is undefined behaviour, so a plaid without cells leaves the node
    // where it was.
    if (!p.Parts.empty()) {
      // The first cell alone decides the place: a plaid on {0,0} and {1,0} puts the node at the
      // position of {0,0}, not between the two.
      const engine::Vec3 at = viewTransform->TransformPosition(p.Parts.front());
      node->SetWorldPosition({at.x, at.y});
    }
    ++redraws;
  }
  // Destroys the scene object but not this fake, which its factory still owns, so the flag can be
  // read afterwards. The node pointer must not be followed once the scene has flushed its
  // destroyed objects.
  void Dispose() override {
    disposed = true;
    node->Destroy();
  }
  engine::GameObject* node;
  const board::PlaidData* plaid = nullptr;
  const ILevelViewTransform* viewTransform = nullptr;
  bool automated = false;
  // Together with redraws this tells a kept view from a rebuilt one: a plaid that survives two
  // redraws has 1 initialization and 2 redraws, while a rebuilt one would be a new entry in the
  // factory's list.
  int initializations = 0;
  int redraws = 0;
  bool disposed = false;
};

// Labels are objects with a text, named after the text they were made with.
class FakeMoveTimeView : public IEditorMoveTimeView {
 public:
  // The grid is created from node, so node has to stay declared before grid: members are
  // initialized in declaration order, whatever order this list has.
  explicit FakeMoveTimeView(engine::Scene& scene)
      : node(&scene.CreateObject("EditorMoveTimeView")), grid(&node->CreateChild("Tiles")) {}
  engine::GameObject& Transform() override { return *node; }
  engine::GameObject& TransformTile() override { return *grid; }
  // The name is fixed here while the text can change later: a label made with time 3 and then
  // updated to 4 is still named "3" but reads "4".
  engine::GameObject& AddTextInfo(board::Vector2Int position, std::int32_t time) override {
    engine::GameObject& label = grid->CreateChild(std::to_string(time));
    // Half a unit is added on both axes to reach the middle of a unit cell, so cell {2,5} gets the
    // local position (2.5, 5.5).
    label.GetTransform().localPosition = {static_cast<float>(position.x) + 0.5f, static_cast<float>(position.y) + 0.5f,
                                          0};
    label.AddComponent<engine::TextRenderer>().SetText(std::to_string(time));
    // Counts creations, not labels still present. It stays put when a redraw reuses a label and is
    // not lowered when one is removed.
    ++made;
    return label;
  }
  void Dispose() override { node->Destroy(); }
  engine::GameObject* node;
  engine::GameObject* grid;
  int made = 0;
};

// The drawing asks the UI elements factory for its two views only.
class FakeDrawingViews : public ILevelEditorUIElementsFactory {
 public:
  explicit FakeDrawingViews(engine::Scene& scene) : _scene(scene) {}
  // Each view is held through a unique_ptr, so the returned reference stays valid when the vector
  // grows and moves its elements.
  IEditorPlaidView& CreateEditorPlaidView() override {
    plaids.push_back(std::make_unique<FakePlaidView>(_scene));
    return *plaids.back();
  }
  IEditorMoveTimeView& CreateEditorMoveTimeView() override {
    moveTimes.push_back(std::make_unique<FakeMoveTimeView>(_scene));
    return *moveTimes.back();
  }
  // These methods return references and so cannot answer with null; throwing makes an unexpected
  // request show up at the call itself.
  ITextListItemView& CreateTextListItem() override { throw Unused(); }
  IBlockEditToolView& CreateDrawingTool() override { throw Unused(); }
  ILevelGoalView& CreateGoal() override { throw Unused(); }
  IButtonView& CreateButton() override { throw Unused(); }
  ISizeEditPanelView& CreateSizeEditPanel() override { throw Unused(); }
  IPortalMarkerView& CreatePortalMarker() override { throw Unused(); }
  IPlaidEditPanelView& CreatePlaidEditPanel() override { throw Unused(); }
  ISpawnersEditPanelView& CreateSpawnersEditPanel() override { throw Unused(); }
  IBlockSpawningDataView& CreateBlockSpawningDataView() override { throw Unused(); }
  IMarkGeneratorEditPanelView& CreateMarkGeneratorEditPanel() override { throw Unused(); }
  IPanelView& CreateEditToolsPanel() override { throw Unused(); }
  IHorizontalSeparatorView& CreateHorizontalSeparator() override { throw Unused(); }
  SpecialSpawningEditPanelView& CreateSpecialSpawningEditPanelView() override { throw Unused(); }
  // Entries stand in order of creation and stay after the view is disposed, so an index keeps
  // naming the same view across redraws.
  std::vector<std::unique_ptr<FakePlaidView>> plaids;
  std::vector<std::unique_ptr<FakeMoveTimeView>> moveTimes;

 private:
  static std::logic_error Unused() { return std::logic_error("the drawing makes no widget of this kind"); }
  engine::Scene& _scene;
};

// Every goal's icon is the goal box.
class BoxGoalIcons : public board::IGoalIconProvider {
 public:
  // Answers before it returns, so no caller ever waits for an icon here. The goal type is ignored.
  void GetSpriteAsync(board::EGoalType, SpriteCallback callback) override { callback("sprites/level_flow/goal_box"); }
};

class FakeGroupButton : public IDrawerGroupButton {
 public:
  void SetColor(engine::Color c) override { color = c; }
  // Fully transparent until SetColor is called.
  engine::Color color{0, 0, 0, 0};
  std::string icon;
};

class FakeGroupButtons : public IDrawerGroupButtonsPanel {
 public:
  // A null icon is allowed and leaves the button's icon empty. The string is copied, so the
  // pointer need not outlive the call.
  IDrawerGroupButton& AddGroupButton(const std::string* icon) override {
    buttons.push_back(std::make_unique<FakeGroupButton>());
    if (icon) buttons.back()->icon = *icon;
    return *buttons.back();
  }
  std::vector<std::unique_ptr<FakeGroupButton>> buttons;
};

// The board's copies of its named templates, made at the scene's top level and moved under
// the parent as the board's factory does.
class TemplateCopies : public board::IBlockViewFactory {
 public:
  explicit TemplateCopies(engine::TemplateLibrary& templates) : _templates(templates) {}
  // No view is made from a block model; the copies come from CreateCustomView alone.
  board::IBlockView* Create(board::IBlockModel&) override { return nullptr; }
  engine::GameObject* CreateCustomView(const std::string& name, engine::GameObject& parent) override {
    return &_templates.Instantiate(name, parent);
  }

 private:
  engine::TemplateLibrary& _templates;
};

inline board::TilemapTileDatabaseAsset BoardTiles() {
  const std::string path = std::string(DINER_CONTENT_DIR) + "/board/tiles.json";
  auto read = engine::LoadFile(path, [&](const std::string& t) { return board::ParseTilemapTileDatabase(t, path); });
  // A failed load yields an empty database instead of an error, so a wrong content path shows up
  // later as missing tiles, not while the rig is built.
  return read ? *read : board::TilemapTileDatabaseAsset{};
}

// Hands back the library it was given, which lets the rig call it inside the initializer of
// copies. That places the registration right after the library is built and before the other
// factories receive it.
inline engine::TemplateLibrary& RegisterBoardViews(engine::TemplateLibrary& templates) {
  templates.SetSortingLayers(ui::SortingLayers::Table());
  engine::RegisterUiComponents(templates);
  engine::RegisterAnimComponents(templates);
  board::RegisterBoardPresentationComponents(templates);
  board::FloorLayersFeatureInstaller{}.RegisterComponents(templates);
  board::HoneyFeatureInstaller{}.RegisterComponents(templates);
  board::JamFeatureInstaller{}.RegisterComponents(templates);
  board::JellyFeatureInstaller{}.RegisterComponents(templates);
  board::TicketsFeatureInstaller{}.RegisterComponents(templates);
  board::PortalFeatureInstaller{}.RegisterComponents(templates);
  board::RibbonFeatureInstaller{}.RegisterComponents(templates);
  board::SalverFeatureInstaller{}.RegisterComponents(templates);
  board::MarkGeneratorFeatureInstaller{}.RegisterComponents(templates);
  board::CollectorsFeatureInstaller{}.RegisterComponents(templates);
  board::ConveyorsFeatureInstaller{}.RegisterComponents(templates);
  return templates;
}

// What the editor scene holds for its drawing, with the drawing installed.
struct DrawingRig {
  // The initializers build on one another: the tile provider takes the data and the loader, and
  // the layer factories and the fake views take the scene of app. A caller that needs the platform
  // later has to keep its own pointer to it, as ownership moves into app.
  explicit DrawingRig(std::unique_ptr<engine::IPlatform> platform = std::make_unique<engine::HeadlessPlatform>())
      : app(std::move(platform)),
        templates(std::string(DINER_CONTENT_DIR) + "/templates"),
        copies(RegisterBoardViews(templates)),
        boardTileData(BoardTiles()),
        boardTileLoader(board::TileSprites(nullptr)),
        boardTiles(boardTileData, boardTileLoader),
        layerFactory(templates, app.GetScene()),
        layers(layerFactory, nullptr, "board/field/tilemap_layer", "board/field/animated_tilemap_layer"),
        portals(templates, app.GetScene(), "board/portal_in", "board/portal_out"),
        ui(app.GetScene()),
        scope("CoreEditor") {
    scope.BindInstance(app.GetScene());
    scope.BindInstance(templates);
    // The explicit type argument binds the object under its interface, the type it is then
    // resolved by. Without one, the object's own type is the key, as with the scene and the
    // templates.
    scope.BindInstance<ILevelEditorModel>(model);
    scope.BindInstance<board::IBlockViewFactory>(copies);
    scope.BindInstance<board::ITilemapTileProvider>(boardTiles);
    scope.BindInstance<board::ITileMapLayerFactory>(layers);
    scope.BindInstance<board::IBlockPortalViewFactory>(portals);
    scope.BindInstance(holeBlueprints);
    scope.BindInstance(carpetView);
    scope.BindInstance(honeyView);
    scope.BindInstance(conveyorBlueprints);
    scope.BindInstance<board::IVisualEffectsFactory>(effects);
    scope.BindInstance<IBlockSpawnerColorProvider>(colors);
    scope.BindInstance<ILevelEditorUIElementsFactory>(ui);
    scope.BindInstance<board::IGoalIconProvider>(goalIcons);
    scope.BindInstance<IDrawerGroupButtonsPanel>(buttons);
    // Runs last, when everything bound above is already available to whatever the installer sets
    // up.
    LevelEditorLevelDrawingInstaller(scope, DINER_CONTENT_DIR);
  }
  // The destructor body runs before any member is destroyed, so the scope is disposed while the
  // scene, the factories and the fakes still exist.
  ~DrawingRig() { scope.Dispose(); }

  // Finds a drawer by its concrete type among those bound as ILevelDrawer, and returns the first
  // that matches. If D were a shared base class, the order of binding would decide the result.
  template <typename D>
  D& Drawer() {
    for (ILevelDrawer* d : scope.ResolveAll<ILevelDrawer>())
      if (auto* typed = dynamic_cast<D*>(d)) return *typed;
    // A missing drawer ends in an exception, because a reference return leaves no room for null.
    throw std::logic_error("no such drawer");
  }
  ILevelDrawingController& Drawing() { return scope.Resolve<ILevelDrawingController>(); }
  // Redraws and frees what the redraw destroyed, as the end of a frame does.
  void Redraw() {
    Drawing().Redraw();
    // Has to follow the redraw: until it runs, destroyed objects may still be listed among their
    // parent's children. Pointers to them are invalid afterwards.
    app.GetScene().FlushDestroyed();
  }

  // Declared first, so it is destroyed last: the members below hold references into its scene.
  engine::Application app;
  engine::TemplateLibrary templates;
  TemplateCopies copies;
  board::TilemapTileDatabaseAsset boardTileData;
  contracts::AssetReferenceLoadController<board::TileSprite> boardTileLoader;
  board::TilemapTileProvider boardTiles;
  board::LayerFactory layerFactory;
  board::TileMapLayerFactory layers;
  board::BlockPortalViewFactory portals;
  board::CarpetViewTemplate carpetView{"board/layers/carpet_view"};
  board::HoneyViewTemplate honeyView{"board/layers/honey_view"};
  board::HoleViewBlueprints holeBlueprints{"board/collector_finish", "board/collector", "board/collector_spot"};
  board::ConveyorViewBlueprints conveyorBlueprints{"board/conveyor_arrow", "board/conveyor_portal"};
  board::testing::NoEffects effects;
  FakeEditorModel model;
  ThreeSpawnerColors colors;
  // Public so that callers can read the views the drawers asked for, through plaids and moveTimes.
  FakeDrawingViews ui;
  BoxGoalIcons goalIcons;
  FakeGroupButtons buttons;
  // Stays the last member, so it is built after everything it binds and destroyed before it.
  engine::di::Scope scope;
};

// A shipped level, read as the editor opens it.
inline std::shared_ptr<board::LevelData> ShippedLevel(const std::string& name) {
  // The name goes in without folder or extension: "QZ_120" becomes /levels/QZ_120.json under the
  // content directory.
  const std::string path = std::string(DINER_CONTENT_DIR) + "/levels/" + name + ".json";
  auto text = engine::ReadTextFile(path);
  if (!text) return nullptr;
  auto read = board::ReadLevelData(*text, path);
  // A file that cannot be read and one that cannot be parsed both give null, so callers need a
  // single check before using the level.
  return read ? *read : nullptr;
}

}  // namespace editor::testing
