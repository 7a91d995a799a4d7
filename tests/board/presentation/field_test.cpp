#include <gtest/gtest.h>

#include <map>

#include "app/curtains.h"
#include "board/fakes/board_view_fakes.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/presentation/field/field_animation_controllers.h"
#include "board/presentation/field/field_view.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/anim/clip_player.h"
#include "engine/render/tile_layer.h"
#include "presentation_test_support.h"

namespace {

using namespace presentation_test;

std::unordered_set<Vector2Int> Cells(std::initializer_list<Vector2Int> list) { return {list}; }

TEST(CornerTileRule, VariantIsTheMaskOfTheFourCellsAroundThePointMinusOne) {
  struct Case {
    std::unordered_set<Vector2Int> on;
    Vector2Int point;
    std::int32_t variant;
  };
  const auto single = Cells({{3, 3}});
  const auto square = Cells({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  const auto ell = Cells({{0, 0}, {1, 0}, {0, 1}});
  const Case cases[] = {
      {single, {3, 3}, 1},  {single, {4, 3}, 0}, {single, {3, 4}, 7}, {single, {4, 4}, 3}, {square, {1, 1}, 14},
      {square, {0, 0}, 1},  {square, {2, 0}, 0}, {square, {0, 2}, 7}, {square, {2, 2}, 3}, {square, {1, 0}, 2},
      {square, {1, 2}, 11}, {square, {0, 1}, 9}, {square, {2, 1}, 4}, {ell, {1, 1}, 12},   {Cells({}), {0, 0}, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(CornerTileVariant(c.on, c.point), c.variant) << c.point.x << "," << c.point.y;
}

TEST(TilemapTileProvider, AnswersAtOnceWithTheVariantOrNone) {
  TilemapTileDatabaseAsset db;
  db._tiles.push_back({ETilemapTileType::Frame, {"old"}});
  db._tiles.push_back({ETilemapTileType::Frame, {"frame", ""}});
  TilemapTileProvider provider(db);
  struct Case {
    ETilemapTileType kind;
    std::int32_t variant;
    const char* tile;  // none: null
  };
  const Case cases[] = {{ETilemapTileType::Frame, 0, "frame"},
                        {ETilemapTileType::Frame, -1, nullptr},
                        {ETilemapTileType::Frame, 2, nullptr},
                        {ETilemapTileType::Frame, 1, nullptr},
                        {ETilemapTileType::Jam, 0, nullptr}};
  for (const auto& c : cases) {
    bool called = false;
    provider.GetTile(c.kind, c.variant, [&](const TileAsset* tile) {
      called = true;
      if (c.tile)
        EXPECT_EQ(tile ? *tile : "(none)", c.tile);
      else
        EXPECT_EQ(tile, nullptr);
    });
    EXPECT_TRUE(called) << c.variant;
  }
}

TEST(FieldView, DrawsTheCornerTilesOfTheAreaAndItsMaskOnlyWithWater) {
  World w;
  CodeLayers layers(w.scene);
  NumberedTiles tiles;
  auto& field = w.scene.CreateObject("Field").AddComponent<FieldView>();
  field.Initialize(layers, tiles);
  ASSERT_EQ(layers.made.size(), 2u);
  EXPECT_EQ(layers.animated, 1);
  EXPECT_FALSE(Tiles(*field.FieldMaskLayer()).Enabled()) << "the mask material draws nothing";
  EXPECT_EQ(Tiles(*field.FieldLayer()).SortingOrder(), 1);
  EXPECT_EQ(Tiles(*field.FieldLayer()).SortingLayer(), -10);

  // A lone cell: four corner tiles.
  field.Set({2, 2}, true);
  field.StartLoadTiles();
  EXPECT_EQ(Tiles(*field.FieldLayer()).TileCount(), 4u);
  EXPECT_EQ(Tiles(*field.FieldLayer()).SpriteAt({3, 3}), "field_3");
  EXPECT_EQ(field.MaskLayer(), nullptr);

  // Off again: its points get no tile.
  field.Set({2, 2}, false);
  field.StartLoadTiles();
  EXPECT_EQ(Tiles(*field.FieldLayer()).TileCount(), 0u);

  field.Clear();
  field.SetMaskEnabled(true);
  ASSERT_NE(field.MaskLayer(), nullptr);
  field.Set({0, 0}, true);
  field.StartLoadTiles();
  EXPECT_EQ(Tiles(*field.MaskLayer()).SpriteAt({0, 0}), "mask_1");
  // A level without water after one with it keeps the mask layer.
  field.Clear();
  field.SetMaskEnabled(false);
  EXPECT_NE(field.MaskLayer(), nullptr);
}

TEST(FrameView, PutsTheFrameTileOnPlayableCellsAndShadesTheCheckerWhenAsked) {
  World w;
  CodeLayers layers(w.scene);
  NumberedTiles tiles;
  auto& frame = w.scene.CreateObject("Frame").AddComponent<FrameView>();
  frame.Initialize(layers, tiles);
  frame.SetEnableLine(true);
  frame.Set({1, 1}, true);
  frame.Set({2, 1}, true);
  frame.Set({2, 2}, true);
  frame.Set({3, 3}, false);
  auto& t = Tiles(*frame.FrameLayer());
  EXPECT_EQ(t.TileCount(), 3u);
  EXPECT_EQ(t.SpriteAt({3, 3}), "");
  EXPECT_EQ(t.GetTile({1, 1})->color.r, 255);
  EXPECT_EQ(t.GetTile({2, 1})->color.r, 230);
  EXPECT_EQ(t.GetTile({2, 2})->color.r, 204);
}

class Customs : public IBlockViewFactory {
 public:
  IBlockView* Create(IBlockModel&) override { return nullptr; }
  engine::GameObject* CreateCustomView(const std::string& name, engine::GameObject& parent) override {
    auto& obj = parent.CreateChild(name);
    if (name == "field") obj.AddComponent<FieldView>();
    if (name == "frame") obj.AddComponent<FrameView>();
    return &obj;
  }
};

TEST(FieldAndFrameControllers, DrawEveryLevelAtTheTilemapOrigin) {
  World w;
  CodeLayers layers(w.scene);
  NumberedTiles tiles;
  Customs customs;
  board::testing::FakeLevelView root;
  FieldViewController field(customs, tiles, layers, "field");
  FrameViewController frame(customs, tiles, layers, "frame");
  field.InitView(root);
  frame.InitView(root);
  LevelModel level;
  LevelData data;
  data.Frame = {{0, 0}, {2, 0}};
  data.LevelCoffee = 1;
  level.InitializeLevel(data);
  field.StartDraw(level, {-1.5f, -0.5f, 0});
  frame.StartDraw(level, {-1.5f, -0.5f, 0});
  EXPECT_EQ(field.Field()->Transform().WorldPosition().x, -2.0f);
  EXPECT_EQ(field.Field()->Transform().WorldPosition().y, -1.0f);
  EXPECT_EQ(frame.Frame()->Transform().WorldPosition().x, -1.5f);
  EXPECT_NE(dynamic_cast<FieldView*>(field.Field())->MaskLayer(), nullptr) << "a level with water";
  auto* frameView = dynamic_cast<FrameView*>(frame.Frame());
  EXPECT_EQ(frameView->StoredCells(), 3u) << "the gap inside the bounds is stored as off";
  EXPECT_EQ(Tiles(*frameView->FrameLayer()).TileCount(), 2u);
  EXPECT_EQ(Tiles(*dynamic_cast<FieldView*>(field.Field())->FieldLayer()).TileCount(), 8u);
}

class CountingView : public AbstractAnimatedView {};

TEST(FieldAnimation, ShowsAndHidesEveryLiveLayerThenTheOtherControllers) {
  World w;
  AnimatedLayerController registry;
  auto make = [&](const char* name, const char* show) -> CountingView& {
    auto& obj = w.scene.CreateObject(name);
    auto& player = obj.AddComponent<engine::ClipPlayer>();
    obj.CreateChild("ViewRoot");
    player.AddClip(Clip("Show", 0.3f));
    auto& v = obj.AddComponent<CountingView>();
    v.viewAnimation = &player;
    v.showAnimName = show;
    return v;
  };
  auto& shown = make("Shown", "Show");
  auto& twice = make("Twice", "Show");
  auto& silent = make("Silent", "");
  auto& gone = make("Gone", "Show");
  registry.SubscribeView(shown);
  registry.SubscribeView(twice);
  registry.SubscribeView(twice);
  registry.SubscribeView(silent);
  registry.SubscribeView(gone);
  gone.Owner().Destroy();
  w.scene.FlushDestroyed();
  int plays = 0;
  auto s1 = shown.viewAnimation->OnFinished.Subscribe([&](const std::string&) { ++plays; });
  struct Panel : IAnimatedViewController {
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
    int shows = 0, hides = 0;
  } panel;
  FieldAnimationController controller(registry, {&panel});
  controller.OnLevelLoadingEnd();
  EXPECT_EQ(registry.GetViews().size(), 4u) << "the destroyed layer is dropped";
  EXPECT_TRUE(shown.viewAnimation->IsPlaying("Show"));
  EXPECT_FALSE(silent.viewAnimation->IsPlaying());
  EXPECT_EQ(panel.shows, 1);
  controller.AnimatedHide();  // no hide clips: nothing plays, the panel hides
  EXPECT_EQ(panel.hides, 1);
  registry.UnsubscribeView(twice);
  EXPECT_EQ(registry.GetViews().size(), 3u);
}

class FakePanel : public ui::IPanelView {
 public:
  engine::Event<bool>& OnStateChanged() override { return _b; }
  engine::Event<bool>& OnFadeAnimation() override { return _b; }
  engine::Event<>& OnFadeStart() override { return _e; }
  engine::Event<>& OnFadeFinish() override { return _e; }
  void TryForceShow() override {}
  void Show() override { ++shows; }
  void Hide() override { ++hides; }
  void SetParent(engine::GameObject*) override {}
  void Detach() override {}
  void LockInput(bool) override {}
  int shows = 0, hides = 0;

 private:
  engine::Event<bool> _b;
  engine::Event<> _e;
};

TEST(LayerAnimation, PlaysItsShowOrHideClipWhenAskedOrAtItsClipEvent) {
  World w;
  auto& obj = w.scene.CreateObject("Layer");
  auto& player = obj.AddComponent<engine::ClipPlayer>();
  obj.CreateChild("ViewRoot");
  player.AddClip(Clip("Show", 0.3f));
  player.AddClip(Clip("Hide", 0.3f));
  auto cue = std::make_shared<engine::AnimationClip>(*Clip("Cue", 0.1f));
  cue->events.push_back({0.05f, "PlayHide"});
  player.AddClip(cue);
  auto& layer = obj.AddComponent<LayerAnimation>();
  layer.anim = &player;
  layer.showAnimName = "Show";
  layer.PlayHide();  // no hide clip named yet
  EXPECT_FALSE(player.IsPlaying());
  layer.PlayShow();
  EXPECT_TRUE(player.IsPlaying("Show"));
  layer.hideAnimName = "Hide";
  layer.PlayHide();
  EXPECT_TRUE(player.IsPlaying("Hide"));
  // A clip of the object asks for the hide through its event.
  player.Play("Cue");
  EXPECT_FALSE(player.IsPlaying("Hide"));
  w.Step(6);
  EXPECT_TRUE(player.IsPlaying("Hide"));
}

TEST(PanelAnimationController, HidesThePanelsWhenTheCurtainsMoveAndCopesWithoutThem) {
  app::ICurtainsController* noCurtains = nullptr;
  PanelAnimationController empty(noCurtains, nullptr, nullptr);
  empty.Show();
  empty.Hide();
  struct Curtains : app::ICurtainsController {
    app::ECurtainState CurtainNextState() const override { return app::ECurtainState::Open; }
    bool IsPlaying() const override { return false; }
    void SwitchState(app::ECurtainState, app::ECurtainStatePriority, app::ESceneType, app::ESceneType) override {}
    void SetVariant(app::EDifficultType) override {}
  } curtains;
  FakePanel goals, tools;
  PanelAnimationController panels(&curtains, &goals, &tools);
  panels.Show();
  EXPECT_EQ(goals.shows, 1);
  curtains.OnAnimationStart.Raise();
  EXPECT_EQ(goals.hides, 1);
  EXPECT_EQ(tools.hides, 1);
  panels.Dispose();
  curtains.OnAnimationStart.Raise();
  EXPECT_EQ(goals.hides, 1);
}

}  // namespace
