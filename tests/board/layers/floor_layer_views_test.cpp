// Drawing the floor layers: the corner tiles each drawn cell gives, honey's batch loading
// against the carpet's cell-by-cell drawing, stale tile answers, the delayed drawing of a
// cell laid during play next to its spawn effect at once, and the pancakes block's sprite.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "board/activation/activation_test_support.h"
#include "board/fakes/activation_fakes.h"
#include "board/fakes/board_view_fakes.h"
#include "board/fakes/carpet_fakes.h"
#include "board/layers/carpet/presentation/carpet_view.h"
#include "board/layers/honey/presentation/honey_view.h"
#include "board/layers/jam/presentation/jam_view.h"
#include "board/presentation/views/poolable_block_view.h"
#include "engine/app/application.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_layer.h"

namespace {

using namespace board;
using TileMap = std::map<Vector2Int, std::int32_t>;

// Tile layers made in code.
class CodeLayers : public ITileMapLayerFactory {
 public:
  explicit CodeLayers(engine::Scene& scene) : _scene(scene) {}
  ITilemapLayerView* CreateLayer() override { return Make(); }
  ITilemapLayerView* CreateAnimatedLayer() override { return Make(); }
  // The layer made most recently, which is where the tests read tiles from. It is null until a
  // view has asked for a layer.
  engine::TileLayer* last = nullptr;

 private:
  // Plain and animated layers are made alike here. The tile layer is added first because the view
  // component is built around it.
  ITilemapLayerView* Make() {
    auto& obj = _scene.CreateObject("Layer");
    last = &obj.AddComponent<engine::TileLayer>();
    return &obj.AddComponent<TilemapLayerView>(last);
  }
  engine::Scene& _scene;
};

// Tiles "carpet_<v>" and "honey_<v>"; with `deferred`, answers wait for Answer().
class Tiles : public ITilemapTileProvider {
 public:
  // Any type other than carpet gets a honey name, so jam tiles are named that way too. The pointer
  // passed to the callback is to a local string and holds only during the call.
  void GetTile(ETilemapTileType type, std::int32_t variant,
               const std::function<void(const TileAsset*)>& callback) override {
    const std::string name = (type == ETilemapTileType::Carpet ? "carpet_" : "honey_") + std::to_string(variant);
    requests.push_back(name);
    if (!deferred) {
      callback(&name);
      return;
    }
    // The name is stored along with the callback, since the local one is gone by the time Answer
    // runs.
    pending.emplace_back(name, callback);
  }
  // An answered entry stays in the list, so indexes don't shift. With deferral on from the start
  // they match the indexes in requests.
  void Answer(std::size_t index) { pending[index].second(&pending[index].first); }
  bool deferred = false;
  std::vector<std::string> requests;
  std::vector<std::pair<std::string, std::function<void(const TileAsset*)>>> pending;
};

struct ViewRig {
  // Both members are built from the application's scene, so the application must stay declared
  // before them.
  ViewRig() : layers(app.GetScene()), fibers(app.GetScene()) {}
  template <typename V>
  V& Make() {
    V& view = app.GetScene().CreateObject("View").AddComponent<V>();
    view.SetFiberManager(fibers);
    view.Initialize(layers, tiles);
    return view;
  }
  // The layer's tiles as "x,y=sprite".
  std::vector<std::string> Drawn() const {
    std::vector<std::string> out;
    // Tiles are read row by row in a fixed order, so the lists of two rigs can be compared
    // directly. The range takes in cell (3, 2), whose farthest corner tile is (4, 3).
    for (int y = -1; y <= 4; ++y)
      for (int x = -1; x <= 4; ++x)
        if (const auto* tile = layers.last->GetTile({x, y}))
          out.push_back(std::to_string(x) + "," + std::to_string(y) + "=" + tile->sprite);
    return out;
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  CodeLayers layers;
  Tiles tiles;
  app::FiberManager fibers;
};

TEST(FloorLayerView, EachCellGivesTheCornerTilesOfTheFourCellsAroundEachCorner) {
  struct Case {
    const char* name;
    std::vector<Vector2Int> cells;
    TileMap expected;
  };
  // A cell (x, y) touches the tiles (x, y), (x + 1, y), (x, y + 1) and (x + 1, y + 1), and a
  // tile's variant depends on which of the four cells around it are set. Neighbours share tiles:
  // two side by side give 6 instead of 8, a square of four gives 9 instead of 16. The square's
  // tile (1, 1) has all its cells set and takes variant 14.
  const std::vector<Case> cases = {
      {"one cell", {{1, 1}}, {{{1, 1}, 1}, {{2, 1}, 0}, {{1, 2}, 7}, {{2, 2}, 3}}},
      {"side by side",
       {{0, 0}, {1, 0}},
       {{{0, 0}, 1}, {{1, 0}, 2}, {{2, 0}, 0}, {{0, 1}, 7}, {{1, 1}, 11}, {{2, 1}, 3}}},
      {"a square's inner corner",
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
       {{{0, 0}, 1},
        {{1, 0}, 2},
        {{2, 0}, 0},
        {{0, 1}, 9},
        {{1, 1}, 14},
        {{2, 1}, 4},
        {{0, 2}, 7},
        {{1, 2}, 11},
        {{2, 2}, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewRig rig;
    auto& view = rig.Make<CarpetView>();
    // Setting cells one after another also tests that shared tiles are updated. In the second case
    // tile (1, 0) is variant 0 after the first cell and variant 2 after the second.
    for (const Vector2Int cell : c.cells) view.Set(cell, true);
    EXPECT_EQ(view.TileMap(), c.expected);
    for (const auto& [tile, variant] : c.expected)
      EXPECT_EQ(rig.layers.last->SpriteAt({tile.x, tile.y}), "carpet_" + std::to_string(variant));
    EXPECT_EQ(rig.layers.last->Anchor().x, 0.0f) << "tiles sit on the cells' corners";
  }
}

TEST(FloorLayerView, HoneySetInABatchDrawsWhatTheCarpetDrawsCellByCell) {
  // Three cells that touch, with shared corners, and one apart whose tiles are its own.
  const std::vector<Vector2Int> cells = {{0, 0}, {1, 0}, {1, 1}, {3, 2}};
  ViewRig carpetRig, honeyRig;
  auto& carpet = carpetRig.Make<CarpetView>();
  auto& honey = honeyRig.Make<HoneyView>();
  for (const Vector2Int cell : cells) {
    carpet.Set(cell, true);
    honey.Set(cell, true);
  }
  EXPECT_TRUE(honeyRig.Drawn().empty()) << "honey loads its tiles when asked";
  honey.StartLoadTiles();
  EXPECT_EQ(honey.TileMap(), carpet.TileMap());
  std::vector<std::string> honeyTiles = honeyRig.Drawn();
  // The two layers' tile names differ in the prefix alone, so swapping it leaves position and
  // variant to be compared.
  for (auto& t : honeyTiles) t.replace(t.find("honey"), 5, "carpet");
  EXPECT_EQ(honeyTiles, carpetRig.Drawn());

  // Honey still holds (0, 0), so equal maps mean that setting the carpet's cell to false took
  // nothing away.
  carpet.Set({0, 0}, false);
  EXPECT_EQ(carpet.TileMap(), honey.TileMap()) << "a drawn cell is never erased";
  carpet.Clear();
  EXPECT_TRUE(carpet.TileMap().empty());
  EXPECT_TRUE(carpetRig.Drawn().empty());
}

TEST(FloorLayerView, AnAnswerForAVariantNoLongerWantedIsDropped) {
  ViewRig rig;
  rig.tiles.deferred = true;
  auto& view = rig.Make<CarpetView>();
  // Each cell asks for four tiles, so the first takes requests 0 to 3 and the second starts at 4.
  view.Set({1, 1}, true);  // tile (2, 1) wants variant 0
  view.Set({2, 1}, true);  // now variant 2
  // The test picks answers by index and so depends on the order of requests. This stops it if
  // request 1 is no longer the outdated one for tile (2, 1).
  ASSERT_EQ(rig.tiles.requests[1], "carpet_0");
  rig.tiles.Answer(1);
  EXPECT_EQ(rig.layers.last->GetTile({2, 1}), nullptr);
  // Only the second cell's requests are answered, among them the one for variant 2 that the tile
  // now wants.
  for (std::size_t i = 4; i < rig.tiles.pending.size(); ++i) rig.tiles.Answer(i);
  EXPECT_EQ(rig.layers.last->SpriteAt({2, 1}), "carpet_2");
}

TEST(FloorLayerView, AnAnswerAfterClearIsSetOnAFloorLayerOnly) {
  struct Case {
    const char* name;
    // The common base type is what lets one test body drive both kinds of view.
    std::function<CornerTileMapView&(ViewRig&)> make;
    bool set;
  };
  const Case cases[] = {
      {"carpet keeps its tiles until Clear", [](ViewRig& r) -> CornerTileMapView& { return r.Make<CarpetView>(); },
       true},
      {"jam loses a cell's tiles with the cell", [](ViewRig& r) -> CornerTileMapView& { return r.Make<JamView>(); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewRig rig;
    rig.tiles.deferred = true;
    CornerTileMapView& view = c.make(rig);
    view.Set({1, 1}, true);
    view.StartLoadTiles();
    // Without a waiting request the loop below would answer nothing and the jam case would pass
    // without testing anything.
    ASSERT_FALSE(rig.tiles.pending.empty());
    view.Clear();
    for (std::size_t i = 0; i < rig.tiles.pending.size(); ++i) rig.tiles.Answer(i);
    // Four is the number of corner tiles of the single cell (1, 1).
    EXPECT_EQ(rig.Drawn().size(), c.set ? 4u : 0u);
  }
}

TEST(FloorLayerView, ACellLaidDuringPlayShowsItsPuffAtOnceAndItsTilesAMomentLater) {
  ViewRig rig;
  board::testing::FakeLevelView levelView;
  board::testing::FakeViewFactory unused;
  board::testing::RecordingEffects effects(rig.app.GetScene());
  activation_test::TextBoard board({"...", "..."});
  CarpetLevelDataModel carpet;
  board::testing::NoMatches matches;
  board_fakes::SilentDamageController door;
  CarpetSettingsDatabase settings;
  CarpetSpreaderView spawn(levelView, effects);
  CarpetInteractionController interaction(carpet, matches, {});
  // The spreader is given no salvers, and the interaction above no activations: the cell is laid
  // by a direct call.
  CarpetSpreaderController spreader(board.model, carpet, nullptr, spawn, interaction, door, settings);
  auto& view = rig.Make<CarpetView>();
  // This joins model and view: the spreader lays the cell in the model, and the change it raises
  // starts the delayed drawing.
  auto sub = carpet.OnCarpetChange.Subscribe([&](ICarpetModel& m, Vector2Int) { view.SetDelayed(m.Position(), true); });

  spreader.SpreadAtPosition({2, 1});
  ASSERT_EQ(effects.requested, std::vector<EVisualEffectType>{EVisualEffectType::CARPET_SPAWN});
  EXPECT_EQ(effects.given[0]->Position().x, 2.0f);
  EXPECT_TRUE(view.TileMap().empty());
  // A step is 0.02 s. Nothing is drawn after 19 steps, and the tiles are there after 21, at 0.42
  // s, so the delay must end between the two.
  rig.app.Step(19);  // 0.38 s
  EXPECT_TRUE(view.TileMap().empty());
  rig.app.Step(2);
  EXPECT_EQ(view.TileMap().size(), 4u);
  EXPECT_EQ(rig.layers.last->SpriteAt({2, 1}), "carpet_1");
}

// The honey view made from its template the way the scene's view factory makes it.
class HoneyViews : public board::testing::FakeViewFactory {
 public:
  // The template's name is recorded rather than loaded, and the child object gets just the
  // component the controller needs.
  engine::GameObject* CreateCustomView(const std::string& templateName, engine::GameObject& parent) override {
    made.push_back(templateName);
    auto& object = parent.CreateChild(templateName);
    object.AddComponent<HoneyView>();
    return &object;
  }
};

TEST(FloorLayerView, TheLevelsFirstCellsShowAMomentAfterTheBuildOnTheBoardsTileOrigin) {
  ViewRig rig;
  board::testing::FakeLevelView levelView;
  HoneyViews factory;
  HoneyLevelDataModel honey;
  activation_test::TextBoard board({"..", ".."});
  const HoneyViewTemplate view{"board/layers/honey_view"};
  HoneyViewController controller(rig.fibers, factory, rig.layers, rig.tiles, honey, view);
  controller.InitView(levelView);
  ASSERT_NE(controller.View(), nullptr);
  EXPECT_EQ(factory.made, std::vector<std::string>{view.Name});

  // The level is built, then drawn: what the view showed before is cleared.
  controller.View()->Set({5, 5}, true);
  controller.View()->StartLoadTiles();
  // This one is set in the model, so the controller has to bring it to the view.
  honey.SetHoneyDough({0, 1}, true);
  controller.StartDraw(board.model, {-1.0f, -1.0f, 0.0f});
  EXPECT_TRUE(controller.View()->TileMap().empty());
  EXPECT_TRUE(rig.Drawn().empty());
  EXPECT_EQ(controller.View()->Owner().WorldPosition().x, -1.0f);
  rig.app.Step(21);
  EXPECT_EQ(rig.layers.last->SpriteAt({0, 1}), "honey_1");
  // Four tiles are those of (0, 1) alone; a remaining (5, 5) would add four more.
  EXPECT_EQ(controller.View()->TileMap().size(), 4u);
  controller.Dispose();
  honey.SetHoneyDough({1, 1}, true);
  // Drawing is delayed, so the wait is needed for the check to mean something. If (1, 1) were
  // drawn, the two neighbours would have 6 tiles together.
  rig.app.Step(21);
  EXPECT_EQ(controller.View()->TileMap().size(), 4u) << "a disposed controller draws no more";
}

}  // namespace
