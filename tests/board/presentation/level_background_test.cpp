// The picture behind the board: chosen by kind and progress, drawn from the engine's
// shared random source and never from the board's seeded one, loaded once and released
// once, and a plain backdrop when there is no picture.
#include "board/presentation/background/level_background.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "app/seed_random.h"
#include "board/input/presentation/game_camera.h"
#include "board/presentation/background/level_background_installer.h"
#include "engine/app/application.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/renderer.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_templates.h"
#include "fakes/log_capture.h"
#include "storage/player_records.h"
#include "ui/canvas/canvas.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/sorting_layers.h"
#include "ui/windows/template_view.h"

namespace board {
namespace {

using contracts::AssetReferenceAtlasedSprite;

// All references share one atlas, so the tests can tell pictures apart by SpriteName alone.
AssetReferenceAtlasedSprite Ref(const std::string& name) { return {"board_backgrounds", name}; }

// Answers `pick` above the range's minimum and remembers every range asked.
struct ScriptedRandom : engine::IRandomSource {
  // Offset into the range asked for: with pick 1, Range(0, 2) returns 1. It must stay below max -
  // min, or the answer leaves the range that was asked for.
  std::int32_t pick = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
  void InitState(std::int32_t) override {}
  std::int32_t Range(std::int32_t min, std::int32_t max) override {
    ranges.emplace_back(min, max);
    return min + pick;
  }
  double Value() override { return 0.0; }
};

// The board's seeded generator, counting every use.
struct CountingSeedRandom : app::ISeedRandom {
  int uses = 0;
  std::int32_t Seed() const override { return 7; }
  void SetSeed(std::int32_t) override { ++uses; }
  double value() override { return ++uses, 0.0; }
  std::int32_t Range(std::int32_t min, std::int32_t) override { return ++uses, min; }
  void ShowStep(const std::string&) override { ++uses; }
  void RandomSeed() override { ++uses; }
};

// Loads answer at once unless held; counts loads and releases per sprite.
struct FakeSprites : contracts::IFetchablesAtlasedController {
  // While set, answers are queued in `held` instead of given; a test can run them later or leave
  // them out, like a load that failed.
  bool hold = false;
  std::map<std::string, int> loads, unloads;
  std::vector<std::function<void()>> held;
  void Load(const AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    ++loads[reference.SpriteName];
    // The path the view's image receives; in the SDL test it leads to the generated picture under
    // the first asset root.
    const std::string sprite = "sprites/" + reference.AtlasName + "/" + reference.SpriteName;
    if (hold)
      held.push_back([onLoaded, sprite] { onLoaded(sprite); });
    else
      onLoaded(sprite);
  }
  void Unload(const AssetReferenceAtlasedSprite& reference) override { ++unloads[reference.SpriteName]; }
};

// A separate value for the background canvas shows which type the controller asked for: 0.75 on
// the view would mean it asked for another one.
struct FixedMatch : ui::ICanvasMatch {
  float GetCanvasScalerMatch(ui::ECanvasType type) const override {
    return type == ui::ECanvasType::CoreBackground ? 0.25f : 0.75f;
  }
};

struct FixedCamera : IGameCamera {
  engine::Camera* camera = nullptr;
  void SetEnabled(bool) override {}
  void SetViewport(engine::ViewportRect) override {}
  engine::Vec3 ScreenToWorldPoint(engine::Vec3 point) const override { return point; }
  engine::Vec3 WorldToScreenPoint(engine::Vec3 point) const override { return point; }
  engine::Vec3 WorldToViewportPoint(engine::Vec3 point) const override { return point; }
  engine::Camera* Source() override { return camera; }
  void Destroy() override {}
};

struct FixedProgress : IBackgroundProgressProvider {
  std::int32_t progress = 1;
  std::int32_t Progress() const override { return progress; }
};

// Level 10 is shared by a and b, while c stands alone from 21 to 30. The chest kind has a default
// and no candidates, and the train kind has two ranges of its own, so the cases can reach both a
// candidate and a default.
CoreBackgroundDatabase Database() {
  CoreBackgroundDatabase db;
  db._defaultCoreBackground = Ref("core_default");
  db._coreBackgrounds = {{Ref("a"), 1, 10}, {Ref("b"), 10, 20}, {Ref("c"), 21, 30}};
  db._defaultChestBackground = Ref("chest_default");
  db._defaultChainBackground = Ref("chain_default");
  db._chainBackgrounds = {{Ref("chain"), 1, 5}};
  db._defaultTrainBackground = Ref("train_default");
  db._trainBackgrounds = {{Ref("train_low"), 1, 5}, {Ref("train_high"), 6, 9}};
  return db;
}

// The upper bound of a draw is exclusive: two candidates ask for Range(0, 2), a single one still
// asks for Range(0, 1), and with none nothing is drawn and the default is taken. The draws are
// checked as well as the picture, because a change in their number would shift what a real source
// gives next.
TEST(CoreBackgroundDatabase, PicksAmongTheKindsCandidatesWhoseRangeHoldsTheProgress) {
  struct Case {
    const char* name;
    // A plain number, so that a case can hold 0 and 7, which lie outside the four kinds; it is
    // cast where GetBackground is called.
    std::int32_t type;
    std::int32_t level;
    std::int32_t pick;
    const char* expected;
    // The range drawn from, or {0, 0} when nothing may be drawn.
    std::pair<std::int32_t, std::int32_t> drawn;
  };
  const std::vector<Case> cases{
      {"inclusive at both ends: 10 holds a and b, first", 1, 10, 0, "a", {0, 2}},
      {"inclusive at both ends: 10 holds a and b, second", 1, 10, 1, "b", {0, 2}},
      {"lower end", 1, 1, 0, "a", {0, 1}},
      {"upper end", 1, 30, 0, "c", {0, 1}},
      {"beyond every range: the default", 1, 31, 0, "core_default", {0, 0}},
      {"below every range: the default", 1, 0, 0, "core_default", {0, 0}},
      {"chest kind with no candidates", 2, 3, 0, "chest_default", {0, 0}},
      {"chain kind", 3, 5, 0, "chain", {0, 1}},
      {"train kind reads its own list", 4, 7, 0, "train_high", {0, 1}},
      {"train kind past its list", 4, 10, 0, "train_default", {0, 0}},
      {"kind outside 1..4: the core default", 7, 10, 0, "core_default", {0, 0}},
      {"kind 0: the core default", 0, 10, 0, "core_default", {0, 0}},
  };
  const CoreBackgroundDatabase db = Database();
  for (const Case& c : cases) {
    ScriptedRandom random;
    random.pick = c.pick;
    EXPECT_EQ(db.GetBackground(static_cast<EBackgroundType>(c.type), c.level, random).SpriteName, c.expected) << c.name;
    if (c.drawn.second == 0)
      EXPECT_TRUE(random.ranges.empty()) << c.name;
    else
      EXPECT_EQ(random.ranges, (std::vector<std::pair<std::int32_t, std::int32_t>>{c.drawn})) << c.name;
  }
}

TEST(CoreBackgroundDatabase, OverlappingCandidatesShareALevelEvenly) {
  CoreBackgroundDatabase db;
  // Level 8 lies in all three ranges, c's being that one level. 3000 draws give about 1000 for
  // each, with a standard deviation near 26, so the limits of 850 and 1150 are more than five
  // deviations away. The fixed seed repeats the same run.
  db._coreBackgrounds = {{Ref("a"), 1, 10}, {Ref("b"), 5, 15}, {Ref("c"), 8, 8}};
  engine::SharedRandom random(12345);
  std::map<std::string, int> seen;
  for (int i = 0; i < 3000; ++i) ++seen[db.GetCoreBackground(8, random).SpriteName];
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [name, count] : seen) {
    EXPECT_GT(count, 850) << name;
    EXPECT_LT(count, 1150) << name;
  }
}

// A refusal names the field by its path, such as _chainBackgrounds[0].MinLevel, so the broken
// entry can be found. 4294967297 is 2^32 + 1: cut to 32 bits it would pass as level 1, hence the
// range error.
TEST(CoreBackgroundDatabase, ReaderRefusesBadEntriesNamingThem) {
  struct Case {
    const char* text;
    const char* problem;
  };
  for (
      const Case& c : std::vector<Case>{
          {"[]", "not a JSON object"},
          {"{", "not valid JSON"},
          {R"({"_coreBackground": []})", "_coreBackground: not a field"},
          {R"({"_coreBackgrounds": [{"Sprite": {"AtlasName": "x", "SpriteName": "y"}, "MinLevel": 9, "MaxLevel": 3}]})",
           "_coreBackgrounds[0]: MinLevel 9 is above MaxLevel 3"},
          {R"({"_trainBackgrounds": [{"MinLevel": 1, "MaxLevel": 3}]})", "_trainBackgrounds[0].Sprite"},
          {R"({"_chainBackgrounds": [{"Sprite": {"AtlasName": "x", "SpriteName": "y"}, "MinLevel": 1.5}]})",
           "_chainBackgrounds[0].MinLevel: must be a whole number"},
          {R"({"_coreBackgrounds": [{"Sprite": {"AtlasName": "x", "SpriteName": "y"}, "MaxLevel": 4294967297}]})",
           "_coreBackgrounds[0].MaxLevel: is out of range"},
      }) {
    const auto read = ReadCoreBackgroundDatabase(c.text);
    // Leaves the test if a bad text was accepted, because the next line needs the error of a
    // failed read.
    ASSERT_FALSE(read) << c.text;
    EXPECT_NE(read.Error().Text().find(c.problem), std::string::npos) << read.Error().Text();
  }
  // A null sprite is allowed and reads as an empty reference, and the fields left out here are no
  // error either.
  const auto empty = ReadCoreBackgroundDatabase(R"({"_defaultCoreBackground": null})");
  ASSERT_TRUE(empty) << empty.Error().Text();
  EXPECT_TRUE(empty->_defaultCoreBackground.IsEmpty());
}

TEST(CoreBackgroundDatabase, ShippedPicturesFollowTheDinersRestoration) {
  const auto db = engine::LoadFile(DINER_CONTENT_DIR "/board/backgrounds.json", ReadCoreBackgroundDatabase);
  ASSERT_TRUE(db) << db.Error().Text();
  EXPECT_FALSE(db->_defaultCoreBackground.IsEmpty());
  // Every story level has a candidate, and the first and a late level see the two ends.
  for (std::int32_t level = 1; level <= 500; ++level) {
    int holding = 0;
    // A true comparison adds 1, so `holding` counts the candidates whose range, both ends
    // included, has the level.
    for (const BackgroundData& data : db->_coreBackgrounds) holding += data.MinLevel <= level && level <= data.MaxLevel;
    EXPECT_GT(holding, 0) << "level " << level;
  }
  // With pick 0 the first matching candidate is taken, which makes the answer exact even where
  // ranges overlap.
  ScriptedRandom random;
  EXPECT_EQ(db->GetCoreBackground(1, random).SpriteName, "diner_1");
  EXPECT_EQ(db->GetCoreBackground(500, random).SpriteName, "diner_4");
}

// The shipped view template in a headless application.
struct BackgroundScene : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>(1080, 1920)};
  engine::TemplateLibrary templates{DINER_CONTENT_DIR "/templates"};
  FakeSprites sprites;
  FixedMatch match;
  FixedCamera camera;
  FixedProgress progress;
  ScriptedRandom random;
  CoreBackgroundDatabase db = Database();

  // The layers and component types have to be in place before MakeView instantiates the template
  // that uses them.
  void SetUp() override {
    templates.SetSortingLayers(ui::SortingLayers::Table());
    engine::RegisterUiComponents(templates);
    RegisterLevelBackgroundComponents(templates);
  }
  // Makes a new SceneRoot on each call, so a test that builds several views gets a separate root
  // for each.
  engine::GameObject& Root() { return app.GetScene().CreateObject("SceneRoot"); }
  LevelBackgroundView& MakeView() {
    auto& object = templates.Instantiate(kLevelBackgroundView, app.GetScene(), &Root());
    auto* view = object.GetComponent<LevelBackgroundView>();
    view->BindView(kLevelBackgroundView);
    return *view;
  }
  // The controller is built straight in the caller's variable, without a copy, on top of the
  // fixture's fakes; the tests set progress and database before they call this.
  LevelBackgroundController Controller(LevelBackgroundView& view, EBackgroundType type = EBackgroundType::Core) {
    return LevelBackgroundController(view, &camera, match, db, sprites, progress, random, type);
  }
};

TEST_F(BackgroundScene, ShowsThePickedPictureBehindTheBoardAndReleasesItOnce) {
  auto& cameraObject = app.GetScene().CreateObject("Camera");
  camera.camera = &cameraObject.AddComponent<engine::Camera>();
  LevelBackgroundView& view = MakeView();
  // Level 25 lies in c's range of 21 to 30 and in no other.
  progress.progress = 25;
  auto controller = Controller(view);
  controller.Initialize();

  EXPECT_EQ(controller.Reference().SpriteName, "c");
  EXPECT_EQ(view.Background()->Sprite(), "sprites/board_backgrounds/c");
  EXPECT_EQ(view.Background()->GetColor(), engine::Color{}) << "the picture shows untinted";
  EXPECT_FLOAT_EQ(view.Canvas()->MatchWidthOrHeight(), 0.25f);
  EXPECT_EQ(ui::RenderSettingsOf(*view.Canvas()).WorldCamera(), camera.camera);
  EXPECT_LT(view.Canvas()->SortingLayer(), ui::SortingLayers::Frame) << "below the board's field";

  // Dispose and the end of the view are two occasions to release the same picture, and the step
  // lets the view's removal take effect. Whichever comes first has to leave a mark for the second,
  // or the count would reach 2.
  controller.Dispose();
  app.Step(1);
  EXPECT_EQ(app.GetScene().Find("SceneRoot/LevelBackground"), nullptr);
  EXPECT_EQ(sprites.loads["c"], 1);
  EXPECT_EQ(sprites.unloads["c"], 1) << "Dispose and the view's end release the one load once";
}

TEST_F(BackgroundScene, AViewDestroyedFirstReleasesThePictureAndDisposeDoesNotAgain) {
  LevelBackgroundView& view = MakeView();
  progress.progress = 15;
  auto controller = Controller(view);
  controller.Initialize();
  // The other order of ending: the view's end releases b, and Dispose, coming second, must neither
  // release it again nor rely on the destroyed view.
  view.Owner().Destroy();
  app.Step(1);
  EXPECT_EQ(sprites.unloads["b"], 1);
  controller.Dispose();
  EXPECT_EQ(sprites.unloads["b"], 1);
}

TEST_F(BackgroundScene, WithoutAPictureThePlainBackdropStaysAndNothingBreaks) {
  fakes::ErrorLog errors;
  // No candidate and no default: nothing is loaded.
  db._defaultCoreBackground = {};
  // 99 is past every range and the default is empty, so there is nothing to load and later nothing
  // to unload.
  progress.progress = 99;
  {
    LevelBackgroundView& view = MakeView();
    auto controller = Controller(view);
    controller.Initialize();
    EXPECT_TRUE(sprites.loads.empty());
    EXPECT_EQ(view.Background()->Sprite(), "");
    EXPECT_EQ(view.Background()->GetColor(), (engine::Color{0xFF, 0xF4, 0xE0, 0xFF}));
    controller.Dispose();
    EXPECT_TRUE(sprites.unloads.empty());
  }
  // A load that never answers (failed) leaves the backdrop; the load is still released.
  sprites.hold = true;
  // Level 1 gives a. Its load is counted but not answered, and Dispose must unload it all the
  // same, because the request itself was made.
  progress.progress = 1;
  {
    LevelBackgroundView& view = MakeView();
    auto controller = Controller(view);
    controller.Initialize();
    EXPECT_EQ(view.Background()->Sprite(), "");
    controller.Dispose();
    EXPECT_EQ(sprites.unloads["a"], 1);
  }
  // An answer after the controller is gone reaches nothing.
  app.Step(1);
  // The controllers are out of scope and their views gone, yet the queued callbacks still run.
  // Each has to notice that and do nothing; one that used a plain pointer to its view would reach
  // a destroyed object here.
  for (auto& late : sprites.held) late();
  EXPECT_EQ(sprites.unloads["a"], 1);
  // No camera in the scene: the template's set-up stays.
  {
    LevelBackgroundView& view = MakeView();
    // A null camera is allowed: Initialize then leaves WorldCamera as the template has it, here
    // null.
    LevelBackgroundController controller(view, nullptr, match, db, sprites, progress, random, EBackgroundType::Core);
    controller.Initialize();
    EXPECT_EQ(ui::RenderSettingsOf(*view.Canvas()).WorldCamera(), nullptr);
    controller.Dispose();
  }
  // Covers all the sections above: going without a picture, without an answer or without a camera
  // is no error to log.
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
}

// The picture keeps its 1080 / 1920 = 0.5625. At 1080 x 2340 the height decides and the width
// becomes 2340 * 0.5625 = 1316.25. At 1536 x 2048 the canvas measures 1080 x 1440 units, so the
// width decides and the height becomes 1080 / 0.5625 = 1920.
TEST_F(BackgroundScene, PictureCoversTallAndWideScreensWithoutStretching) {
  LevelBackgroundView& view = MakeView();
  struct Case {
    int width, height;
    float expectedWidth, expectedHeight;
  };
  // Canvas units at the reference 1080 x 1920 with weight 0 (the width decides).
  view.SetCanvasScalerMatch(0.0f);
  for (const Case& c : std::vector<Case>{{1080, 2340, 2340.0f * 0.5625f, 2340.0f},
                                         {1080, 1920, 1080.0f, 1920.0f},
                                         {1536, 2048, 1080.0f, 1080.0f / 0.5625f}}) {
    view.Canvas()->SetScreenSize(c.width, c.height);
    view.Canvas()->UpdateLayout();
    app.Step(1);
    const auto size = view.Background()->Owner().GetComponent<engine::RectTransform>()->SizeDelta();
    EXPECT_NEAR(size.x, c.expectedWidth, 0.5f) << c.width << "x" << c.height;
    EXPECT_NEAR(size.y, c.expectedHeight, 0.5f) << c.width << "x" << c.height;
    // Half a unit is slack for rounding; a picture smaller than that would leave a strip of the
    // backdrop in view.
    EXPECT_GE(size.x + 0.5f, view.Canvas()->Size().x);
    EXPECT_GE(size.y + 0.5f, view.Canvas()->Size().y);
  }
}

// The installed scene draws the picture from the engine's shared random source only.
TEST_F(BackgroundScene, InstalledBackgroundNeverDrawsFromTheSeededGenerator) {
  storage::PlayerProgressStorage playerProgress;
  playerProgress.SetLevel(19);
  // Bound in the scope below, so the installed objects could resolve it; the count of 0 then shows
  // that they drew nothing from it.
  CountingSeedRandom seeded;
  engine::di::Scope scope("level");
  scope.BindInstance(templates);
  scope.BindInstance<app::ISeedRandom>(seeded);
  scope.BindInstance<engine::IRandomSource>(random);
  scope.BindInstance<storage::IPlayerProgressStorage>(playerProgress);
  scope.BindInstance<ui::ICanvasMatch>(match);
  scope.BindInstance<contracts::IFetchablesAtlasedController>(sprites);
  camera.camera = &app.GetScene().CreateObject("Camera").AddComponent<engine::Camera>();
  scope.BindInstance<IGameCamera>(camera);
  CoreLevelBackgroundInstaller(scope, Root(), DINER_CONTENT_DIR);
  scope.Build();
  // The draw and the load happen in Initialize, so the counts are read after this loop.
  for (auto* initializable : scope.ResolveOwn<app::ICommonInitializable>()) initializable->Initialize();

  EXPECT_EQ(seeded.uses, 0);
  // Level 19 lies in the first two stages' ranges: one draw between them.
  EXPECT_EQ(random.ranges, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 2}}));
  EXPECT_EQ(sprites.loads["diner_1"], 1);
  EXPECT_EQ(ui::RenderSettingsOf(*scope.Resolve<LevelBackgroundView>().Canvas()).WorldCamera(), camera.camera);
  scope.Dispose();
  EXPECT_EQ(sprites.unloads["diner_1"], 1);
}

TEST_F(BackgroundScene, AMissingDatabaseFileLeavesThePlainBackdrop) {
  fakes::ErrorLog errors;
  // A directory without the database file makes the read fail; the installer has to report that
  // and still set up a view with its backdrop.
  const auto empty = std::filesystem::temp_directory_path() / "level_background_no_content";
  std::filesystem::create_directories(empty);
  storage::PlayerProgressStorage playerProgress;
  engine::di::Scope scope("level");
  scope.BindInstance(templates);
  scope.BindInstance<engine::IRandomSource>(random);
  scope.BindInstance<storage::IPlayerProgressStorage>(playerProgress);
  scope.BindInstance<ui::ICanvasMatch>(match);
  scope.BindInstance<contracts::IFetchablesAtlasedController>(sprites);
  CoreLevelBackgroundInstaller(scope, Root(), empty.string());
  for (auto* initializable : scope.ResolveOwn<app::ICommonInitializable>()) initializable->Initialize();
  EXPECT_TRUE(errors.OneLineWith({"CoreLevelBackgroundInstaller", "backgrounds.json"})) << errors.All();
  EXPECT_TRUE(sprites.loads.empty());
  EXPECT_EQ(scope.Resolve<LevelBackgroundView>().Background()->Sprite(), "");
  scope.Dispose();
  std::filesystem::remove_all(empty);
}

// The SDL renderer draws the shipped picture on a tall phone: it reaches every edge, with
// no bars of the plain backdrop above, below or beside it.
TEST(LevelBackgroundFrame, ThePictureFillsATallPhoneScreen) {
  const std::string generated = DINER_GENERATED_CONTENT_DIR;
  // The pictures come from a separate build target, so their absence skips the test and does not
  // fail it.
  if (!std::filesystem::exists(generated + "/sprites/board_backgrounds/diner_4.png"))
    GTEST_SKIP() << "sprites not generated (build the generated_content target)";
  engine::SdlPlatformOptions options;
  options.width = 540;
  options.height = 1170;
  options.forceSoftware = true;
  options.assetRoots = {generated, DINER_CONTENT_DIR};
  std::string error;
  auto platform = engine::SdlPlatform::Create(options, &error);
  ASSERT_TRUE(platform) << error;
  // Taken before the move: from then on the application owns the platform, and the pointer stays
  // good for as long as the application lives.
  engine::SdlPlatform* sdl = platform.get();
  engine::Application app(std::move(platform));
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  templates.SetSortingLayers(ui::SortingLayers::Table());
  engine::RegisterUiComponents(templates);
  RegisterLevelBackgroundComponents(templates);
  auto& view =
      ui::InstantiateTemplateView<LevelBackgroundView>(templates, kLevelBackgroundView, app.GetScene(), nullptr);
  FakeSprites sprites;
  FixedMatch match;
  FixedProgress progress;
  progress.progress = 500;
  ScriptedRandom random;
  const auto db = engine::LoadFile(DINER_CONTENT_DIR "/board/backgrounds.json", ReadCoreBackgroundDatabase);
  ASSERT_TRUE(db) << db.Error().Text();
  LevelBackgroundController controller(view, nullptr, match, *db, sprites, progress, random, EBackgroundType::Core);
  controller.Initialize();
  // Has to follow Initialize, which sets the weight of 0.25 from FixedMatch and would overwrite
  // this 0. With the width deciding, 540 x 1170 pixels become 1080 x 2340 units, so the picture
  // must grow to fit the height.
  view.SetCanvasScalerMatch(0.0f);
  app.Step(3);
  const engine::Image frame = sdl->CaptureFrame(app.GetScene());
  // Set to a file path to keep the frame as a picture.
  if (const char* shot = std::getenv("DINER_BACKGROUND_SHOT")) {
    sdl->RequestScreenshot(shot);
    sdl->Render(app.GetScene());
  }
  ASSERT_EQ(frame.width, 540);
  const engine::Color plain{0xFF, 0xF4, 0xE0, 0xFF};
  // Four points near the corners of the 540 x 1170 frame and one at the middle of the top edge; a
  // bar along a side would show the plain colour at some of them.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {537, 2}, {2, 1167}, {537, 1167}, {270, 1}})
    EXPECT_NE(frame.At(x, y), plain) << "the plain backdrop shows at " << x << "," << y;
  // The floor's checkers reach the bottom edge: dark teal tiles there.
  int darkTiles = 0;
  // Samples row 1160 at every sixth pixel, 90 in all. A sample counts when green exceeds red by
  // more than 20, which the plain backdrop, 0xF4 against 0xFF, does not; more than 10 such samples
  // are needed.
  for (int x = 0; x < 540; x += 6) darkTiles += frame.At(x, 1160).g > frame.At(x, 1160).r + 20;
  EXPECT_GT(darkTiles, 10);
  controller.Dispose();
}

}  // namespace
}  // namespace board
