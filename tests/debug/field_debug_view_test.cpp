// The field overlay's view as the board's tile-layer views are: a cell takes the overlay's
// tile on Set(index, true) and keeps it on false, and the whole layer takes a tint.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board/presentation/field/tilemap.h"
#include "debug/tabs/core_tabs.h"
#include "engine/app/application.h"
#include "engine/render/tile_layer.h"
#include "engine/scene/scene.h"

namespace {

// Builds a real tile layer in the test's scene and keeps a pointer to it, so the test can drive
// the overlay through its interface and then read the resulting cells and tint directly.
// Initialize has to come first, because the pointer stays null until the animated layer is
// requested.
class OverlayLayers : public board::ITileMapLayerFactory {
 public:
  explicit OverlayLayers(engine::Scene& scene) : _scene(scene) {}
  board::ITilemapLayerView* CreateLayer() override { return nullptr; }
  board::ITilemapLayerView* CreateAnimatedLayer() override {
    auto& object = _scene.CreateObject("Layer");
    tiles = &object.AddComponent<engine::TileLayer>();
    auto& view = object.AddComponent<board::TilemapLayerView>(tiles);
    // Any sorting layer name resolves to 0, so the view needs no table of names here.
    view._sortingLayers = [](const std::string&) -> std::optional<int> { return 0; };
    return &view;
  }
  engine::TileLayer* tiles = nullptr;

 private:
  engine::Scene& _scene;
};

class OverlayTiles : public board::ITilemapTileProvider {
 public:
  void GetTile(board::ETilemapTileType type, std::int32_t variant,
               const std::function<void(const board::TileAsset*)>& callback) override {
    // Other types and variants get a different sprite, so finding "overlay" in a cell also proves
    // which tile was requested. The callback receives the address of a local, which is valid only
    // until GetTile returns.
    const board::TileAsset tile = type == board::ETilemapTileType::FieldDebug && variant == 0 ? "overlay" : "other";
    callback(&tile);
  }
};

TEST(FieldDebugView, IsABoolMapViewWhoseSetPutsTheOverlayTileAndWhoseColourTintsTheLayer) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::Scene& scene = app.GetScene();
  auto& object = scene.CreateObject("FieldDebugView");
  auto& view = object.AddComponent<debug::FieldDebugView>();
  OverlayLayers layers(scene);
  OverlayTiles tiles;
  board::IBoolMapView& map = view;
  map.Initialize(layers, tiles);
  ASSERT_NE(layers.tiles, nullptr);
  EXPECT_EQ(&map.Transform(), &object);

  map.Set({1, 2}, true);
  // This cell has never been set, unlike {1, 2} further down, where false follows true.
  map.Set({3, 4}, false);
  ASSERT_NE(layers.tiles->GetTile({1, 2}), nullptr);
  EXPECT_EQ(layers.tiles->GetTile({1, 2})->sprite, "overlay");
  EXPECT_EQ(layers.tiles->GetTile({3, 4}), nullptr) << "false puts nothing";

  map.Set({1, 2}, false);
  EXPECT_NE(layers.tiles->GetTile({1, 2}), nullptr) << "false keeps the tile: a cell hides by its tint";

  // The four channels differ, so a mix-up such as red 51 landing in alpha 204 would fail the
  // checks.
  const engine::Color tint{51, 102, 153, 204};
  map.SetColor(tint);
  EXPECT_EQ(layers.tiles->Tint().r, tint.r);
  EXPECT_EQ(layers.tiles->Tint().a, tint.a);

  map.Clear();
  EXPECT_EQ(layers.tiles->GetTile({1, 2}), nullptr);
}

}  // namespace
