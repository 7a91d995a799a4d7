/*
 * Checks how a level's field and frame are drawn and how their layers and panels are shown and
 * hidden. Cells switched on in a view become tile variants, a tile provider turns kind and variant
 * into a sprite reference, and a load controller fetches that sprite, at once or later, and gives
 * it back on disposal. The fakes here let a test decide when a load answers and record what was
 * loaded and released. The animation tests then follow show and hide calls from the controllers to
 * clips and panels, including views that are destroyed, silent or subscribed twice.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "app/curtains.h"
#include "board/fakes/board_view_fakes.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/presentation/board_presentation_installer.h"
#include "board/presentation/field/field_animation_controllers.h"
#include "board/presentation/field/field_view.h"
#include "board/presentation/views/block_view_factory.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/anim/clip_player.h"
#include "engine/di/container.h"
#include "engine/render/tile_layer.h"
#include "presentation_test_support.h"

namespace {

using namespace presentation_test;

std::unordered_set<Vector2Int> Cells(std::initializer_list<Vector2Int> list) { return {list}; }

// The cells around a point (x, y) carry these bits: (x-1, y) is 1, (x, y) is 2, (x-1, y-1) is 4
// and (x, y-1) is 8. For the single cell (3, 3), the point (4, 4) has it at (x-1, y-1), so the
// mask is 4 and the variant 3. The full square around (1, 1) gives 15 - 1 = 14, and no cells give
// -1, which means no tile.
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

// A tile source that answers when told, as a content pack's tiles come.
struct LateTileSource {
  using Loader = contracts::AssetReferenceLoadController<TileSprite>;
  // Requests stay in this list after being answered, so an index keeps naming the same load in
  // order of arrival.
  std::vector<std::pair<std::string, Loader::Done>> pending;
  std::vector<std::string> released;
  // Both callbacks capture this, so the struct must stay where it was built. The loader is
  // declared after the two lists so that it is destroyed before them.
  Loader loader{Loader::Source{[this](const std::string& r, Loader::Done done) { pending.emplace_back(r, done); },
                               [this](const std::string& r) { released.push_back(r); }}};
  // The "loaded " prefix tells a tile that came through the loader from the bare reference in the
  // database.
  void Answer(std::size_t i) {
    pending[i].second(std::make_shared<TileSprite>(TileSprite{"loaded " + pending[i].first}));
  }
};

TEST(TilemapTileProvider, AnswersNoneAtOnceAndLoadsEveryTileThroughTheTileLoader) {
  TilemapTileDatabaseAsset db;
  // Two records share the kind Frame. The later one replaces the earlier as a whole, so variant 0
  // loads "frame" and not "old".
  db._tiles.push_back({ETilemapTileType::Frame, {"old"}});
  db._tiles.push_back({ETilemapTileType::Frame, {"frame", ""}});
  LateTileSource source;
  TilemapTileProvider provider(db, source.loader);
  struct Case {
    ETilemapTileType kind;
    std::int32_t variant;
    const char* tile;  // none: null, at once
  };
  // Only the first case starts a load. The others answer null within the call: -1 and 2 lie
  // outside the two variants, variant 1 has an empty reference, and Jam has no record.
  const Case cases[] = {{ETilemapTileType::Frame, 0, "loaded frame"},
                        {ETilemapTileType::Frame, -1, nullptr},
                        {ETilemapTileType::Frame, 2, nullptr},
                        {ETilemapTileType::Frame, 1, nullptr},
                        {ETilemapTileType::Jam, 0, nullptr}};
  for (const auto& c : cases) {
    // An empty optional means no answer yet, while "(none)" means the answer was null, so a late
    // answer cannot be mistaken for a missing tile.
    std::optional<std::string> got;
    provider.GetTile(c.kind, c.variant, [&](const TileAsset* tile) { got = tile ? *tile : "(none)"; });
    if (!c.tile) {
      EXPECT_EQ(got, "(none)") << c.variant;
      continue;
    }
    EXPECT_FALSE(got) << "a tile waits for its load";
    ASSERT_EQ(source.pending.size(), 1u);
    EXPECT_EQ(source.pending[0].first, "frame") << "the later record of a kind wins";
    source.Answer(0);
    EXPECT_EQ(got, c.tile);
  }
}

TEST(TilemapTileProvider, RequestsOfATileWhileItLoadsAreAnsweredInOrderByOneLoadThenAtOnce) {
  TilemapTileDatabaseAsset db;
  db._tiles.push_back({ETilemapTileType::Field, {"f0", "f1"}});
  LateTileSource source;
  TilemapTileProvider provider(db, source.loader);
  std::vector<std::string> got;
  provider.GetTile(ETilemapTileType::Field, 1, [&](const TileAsset* t) { got.push_back("first " + *t); });
  provider.GetTile(ETilemapTileType::Field, 1, [&](const TileAsset* t) { got.push_back("second " + *t); });
  // The second request joins the load already running instead of starting another.
  ASSERT_EQ(source.pending.size(), 1u);
  EXPECT_TRUE(got.empty());
  source.Answer(0);
  EXPECT_EQ(got, (std::vector<std::string>{"first loaded f1", "second loaded f1"}));
  // The tile is now held, so this callback runs inside the call and the number of loads stays at
  // 1.
  provider.GetTile(ETilemapTileType::Field, 1, [&](const TileAsset* t) { got.push_back("third " + *t); });
  EXPECT_EQ(got.back(), "third loaded f1");
  EXPECT_EQ(source.pending.size(), 1u);
  // The scene's end gives the load back; nothing answers after it.
  provider.GetTile(ETilemapTileType::Field, 0, [&](const TileAsset*) { got.push_back("late"); });
  // Disposal drops the waiting callback for f0, so the source's answer below reaches nobody. Both
  // references are released, the finished f1 and the unfinished f0, in the order they were asked
  // for.
  source.loader.Dispose();
  source.Answer(1);
  EXPECT_EQ(got.back(), "third loaded f1");
  EXPECT_EQ(source.released, (std::vector<std::string>{"f1", "f0"}));
}

// The scene's sprite loader: built-in atlases answer in the call, a pack's atlas with the
// stand-in first and the sprite when it has come.
class PackSprites : public contracts::IFetchablesAtlasedController {
 public:
  // The atlas name decides the behaviour: "pack" answers twice, first with DefaultSprite and later
  // through waiting, and any other atlas answers once within the call.
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    loads.push_back(reference.AtlasName + "|" + reference.SpriteName);
    if (reference.AtlasName != "pack") return onLoaded("sprites/" + reference.AtlasName + "/" + reference.SpriteName);
    onLoaded(DefaultSprite);
    waiting.push_back(std::move(onLoaded));
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite& reference) override {
    unloads.push_back(reference.AtlasName + "|" + reference.SpriteName);
  }
  std::vector<std::string> loads, unloads;
  std::vector<SpriteCallback> waiting;
};

TEST(TileSprites, TilesBuiltWithTheGameComeInTheCallAndAPacksWhenItsSpriteHasCome) {
  PackSprites sprites;
  contracts::AssetReferenceLoadController<TileSprite> loader(TileSprites(&sprites));
  std::vector<std::string> got;
  loader.Load("sprites/board/field_3", [&](const std::shared_ptr<TileSprite>& t) { got.push_back(t->Sprite); });
  EXPECT_EQ(got, std::vector<std::string>{"sprites/board/field_3"});
  // The reference is split into atlas "pack" and sprite "jam_0", which the fake records as
  // "pack|jam_0".
  loader.Load("sprites/pack/jam_0", [&](const std::shared_ptr<TileSprite>& t) { got.push_back(t->Sprite); });
  EXPECT_EQ(got.size(), 1u) << "the stand-in picture is no tile";
  sprites.waiting[0]("cache/pack/jam_0");
  EXPECT_EQ(got.back(), "cache/pack/jam_0");
  sprites.waiting[0]("cache/pack/jam_0");
  EXPECT_EQ(got.size(), 2u) << "one answer per load";
  EXPECT_EQ(sprites.loads, (std::vector<std::string>{"board|field_3", "pack|jam_0"}));
  loader.Dispose();
  EXPECT_EQ(sprites.unloads, (std::vector<std::string>{"board|field_3", "pack|jam_0"}));
}

TEST(CoreTilemappingInstaller, ShippedTilesLoadThroughTheScenesSpriteLoaderGivenBackAtTheEnd) {
  PackSprites sprites;
  engine::di::Scope scope("CoreStory");
  // The tile loading reaches its sprites through this interface. The fake is declared before the
  // scope, so it is still alive when the scope unloads through it.
  scope.BindInstance<contracts::IFetchablesAtlasedController>(sprites);
  CoreTilemappingInstaller(scope, DINER_CONTENT_DIR);
  EXPECT_TRUE(scope.HasBinding<LayerFactory>()) << "bound on its own";
  std::optional<std::string> got;
  scope.Resolve<ITilemapTileProvider>().GetTile(ETilemapTileType::Field, 12,
                                                [&](const TileAsset* tile) { got = tile ? *tile : "(none)"; });
  EXPECT_EQ(got, "sprites/board/field_12");
  EXPECT_EQ(sprites.loads, std::vector<std::string>{"board|field_12"});
  // Disposing by hand, instead of waiting for the scope's destructor, lets the unload be checked
  // on the next line.
  scope.Dispose();
  EXPECT_EQ(sprites.unloads, std::vector<std::string>{"board|field_12"});
}

TEST(FieldView, DrawsTheCornerTilesOfTheAreaAndItsMaskOnlyWithWater) {
  World w;
  CodeLayers layers(w.scene);
  NumberedTiles tiles;
  auto& field = w.scene.CreateObject("Field").AddComponent<FieldView>();
  field.Initialize(layers, tiles);
  // Initialize makes two layers, the field and its field mask. The layer behind MaskLayer is a
  // separate one, made when the mask is first enabled.
  ASSERT_EQ(layers.made.size(), 2u);
  EXPECT_EQ(layers.animated, 1);
  EXPECT_FALSE(Tiles(*field.FieldMaskLayer()).Enabled()) << "the mask material draws nothing";
  EXPECT_EQ(Tiles(*field.FieldLayer()).SortingOrder(), 1);
  EXPECT_EQ(Tiles(*field.FieldLayer()).SortingLayer(), -10);

  // A lone cell: four corner tiles.
  field.Set({2, 2}, true);
  // Set changes the stored cells, and StartLoadTiles turns them into tiles, so each change in this
  // test is followed by a new call.
  field.StartLoadTiles();
  EXPECT_EQ(Tiles(*field.FieldLayer()).TileCount(), 4u);
  // The cell (2, 2) lies at (x-1, y-1) of the point (3, 3), so the mask is 4 and the variant 3.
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
  // The point (0, 0) has the cell (0, 0) at its own position, so the mask is 2 and the variant 1.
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
  // The shading is switched on before the cells are set, so it applies to the tiles as they are
  // placed.
  frame.SetEnableLine(true);
  frame.Set({1, 1}, true);
  frame.Set({2, 1}, true);
  frame.Set({2, 2}, true);
  frame.Set({3, 3}, false);
  auto& t = Tiles(*frame.FrameLayer());
  EXPECT_EQ(t.TileCount(), 3u);
  EXPECT_EQ(t.SpriteAt({3, 3}), "");
  // The shade has three steps, not two: (1, 1) with both coordinates odd stays at 255, the mixed
  // (2, 1) gets 230, and (2, 2) with both even gets 204, though its sum is even like that of (1,
  // 1).
  EXPECT_EQ(t.GetTile({1, 1})->color.r, 255);
  EXPECT_EQ(t.GetTile({2, 1})->color.r, 230);
  EXPECT_EQ(t.GetTile({2, 2})->color.r, 204);
}

class Customs : public IBlockViewFactory {
 public:
  IBlockView* Create(IBlockModel&) override { return nullptr; }
  // The name picks the component, so a controller given "field" finds a FieldView on the child it
  // gets back. Another name gives a plain child.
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
  // Two cells with a gap between them: the bounds run from x 0 to 2, so three cells are stored and
  // the one at (1, 0) is off.
  data.Frame = {{0, 0}, {2, 0}};
  data.LevelCoffee = 1;
  level.InitializeLevel(data);
  field.StartDraw(level, {-1.5f, -0.5f, 0});
  frame.StartDraw(level, {-1.5f, -0.5f, 0});
  // Field tiles sit on the corners of cells, so the field is shifted by half a cell on each axis:
  // -1.5 becomes -2.0 and -0.5 becomes -1.0. The frame's tiles sit on the cells themselves, so it
  // stays at the origin it was given.
  EXPECT_EQ(field.Field()->Transform().WorldPosition().x, -2.0f);
  EXPECT_EQ(field.Field()->Transform().WorldPosition().y, -1.0f);
  EXPECT_EQ(frame.Frame()->Transform().WorldPosition().x, -1.5f);
  EXPECT_NE(dynamic_cast<FieldView*>(field.Field())->MaskLayer(), nullptr) << "a level with water";
  auto* frameView = dynamic_cast<FrameView*>(frame.Frame());
  EXPECT_EQ(frameView->StoredCells(), 3u) << "the gap inside the bounds is stored as off";
  EXPECT_EQ(Tiles(*frameView->FrameLayer()).TileCount(), 2u);
  // Each cell touches four corner points, and the two cells share none because of the gap, which
  // makes 8.
  EXPECT_EQ(Tiles(*dynamic_cast<FieldView*>(field.Field())->FieldLayer()).TileCount(), 8u);
}

// Adds nothing to its base; it gives the tests a type of their own to put on an object.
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
  // The registry keeps a repeated subscription as a second entry. Once the destroyed view is
  // dropped, shown, twice, twice and silent make the 4 counted below.
  registry.SubscribeView(twice);
  registry.SubscribeView(silent);
  registry.SubscribeView(gone);
  gone.Owner().Destroy();
  // The view has to be really gone before the controller runs, so the pending destruction is
  // carried out here.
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
  // An empty clip name means that the view has nothing to play; it stays registered all the same.
  EXPECT_FALSE(silent.viewAnimation->IsPlaying());
  EXPECT_EQ(panel.shows, 1);
  controller.AnimatedHide();  // no hide clips: nothing plays, the panel hides
  EXPECT_EQ(panel.hides, 1);
  // One call removes one entry: of the two for this view one remains, so the count falls from 4 to
  // 3.
  registry.UnsubscribeView(twice);
  EXPECT_EQ(registry.GetViews().size(), 3u);
}

class FakePanel : public ui::IPanelView {
 public:
  // Both bool events are the same object, and so are the two fade events, so raising one would
  // reach the listeners of the other. The tests here read only the two counters.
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
  // The clip is copied so that an event can be added to it without touching the one that Clip
  // returned.
  auto cue = std::make_shared<engine::AnimationClip>(*Clip("Cue", 0.1f));
  cue->events.push_back({0.05f, "PlayHide"});
  player.AddClip(cue);
  auto& layer = obj.AddComponent<LayerAnimation>();
  layer.anim = &player;
  layer.showAnimName = "Show";
  // With an empty name the call does nothing, and a later call works once the name is set.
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
  // The curtains and both panels may be null; construction, Show and Hide must all cope with that.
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
  // The panels hide on the curtains' own event, without a call to Hide on the controller.
  curtains.OnAnimationStart.Raise();
  EXPECT_EQ(goals.hides, 1);
  EXPECT_EQ(tools.hides, 1);
  // Disposal ends the subscription to the curtains, so the second raise leaves the count at 1.
  panels.Dispose();
  curtains.OnAnimationStart.Raise();
  EXPECT_EQ(goals.hides, 1);
}

}  // namespace
