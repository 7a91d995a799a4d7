/*
 * Checks how interface canvases get their scaling weight, sorting layer, order and camera. Some
 * tests feed settings text or hand-built databases straight to the readers, the match controller
 * and the settings provider. The CanvasFixture tests write templates into a temporary folder, load
 * them through a TemplateLibrary, hand the views to CanvasUIProvider or CanvasFactory and read the
 * canvases back. There the camera and the weight come from fixed sources, which makes the expected
 * numbers predictable. The last tests draw a tiled image into a recording renderer and load the
 * shipped templates.
 */
#include "ui/canvas/canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/render/renderable.h"
#include "engine/render/renderer.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_templates.h"
#include "fakes/game_view.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/canvas/ui_tiled_image.h"
#include "ui/panels/shadows_panel.h"
#include "ui/ui_installers.h"
#include "ui/windows/template_view.h"

namespace {

using namespace ui;

// Builds rules with a default weight of 0.5 that cover UICanvas and no other kind, so an expected
// 0.5 in the cases below means that no band was used.
CanvasMatchSettingsDatabase BandSettings(std::vector<CanvasMatchData> bands) {
  return CanvasMatchSettingsDatabase(0.5f, std::move(bands), {ECanvasType::UICanvas});
}

struct MatchCase {
  const char* name;
  std::vector<CanvasMatchData> bands;
  int width, height;
  ECanvasType kind;
  float expected;
};

TEST(CanvasMatch, TheNarrowestBandHoldingTheScreenDecides) {
  // A band is {aspect, weight} and holds a screen whose width / height is at most its aspect. 1080
  // x 2340 gives 0.46, which both bands hold, and the narrower one decides with 1.0; 1440 x 2560
  // gives 0.5625, which fits the 0.6 band alone, so the weight is 0.0.
  const std::vector<CanvasMatchData> bands{{0.5f, 1.0f}, {0.6f, 0.0f}};
  const std::vector<CanvasMatchData> reversed{{0.6f, 0.0f}, {0.5f, 1.0f}};
  // The limits of the rule: 1536 x 2048 gives 0.75, past the widest band, so the default answers;
  // 1000 x 2000 is exactly 0.5 and still counts as inside that band. A 0 x 0 screen has no aspect
  // and must give the default too, not the result of a division by zero.
  const std::vector<MatchCase> cases{
      {"tall phone", bands, 1080, 2340, ECanvasType::UICanvas, 1.0f},
      {"16:9 phone", bands, 1440, 2560, ECanvasType::UICanvas, 0.0f},
      {"tablet beyond every band", bands, 1536, 2048, ECanvasType::UICanvas, 0.5f},
      {"aspect exactly on a band", bands, 1000, 2000, ECanvasType::UICanvas, 1.0f},
      {"kind the rules do not cover", bands, 1080, 2340, ECanvasType::BubbleDialog, 0.5f},
      {"list order does not matter", reversed, 1080, 2340, ECanvasType::UICanvas, 1.0f},
      {"equal bands: the earlier wins", {{0.6f, 0.2f}, {0.6f, 0.9f}}, 1440, 2560, ECanvasType::UICanvas, 0.2f},
      {"no screen size yet", bands, 0, 0, ECanvasType::UICanvas, 0.5f},
  };
  for (const auto& c : cases) {
    const auto settings = BandSettings(c.bands);
    engine::HeadlessPlatform screen(c.width, c.height);
    CanvasMatchController match(settings, screen);
    EXPECT_FLOAT_EQ(match.GetCanvasScalerMatch(c.kind), c.expected) << c.name;
  }
}

TEST(CanvasSettings, KindsWithoutAnEntryAnswerTheDefaults) {
  CanvasSettingsDatabaseAsset asset({{ECanvasType::UICanvas, 7, {120.0f, "Curtains"}}});
  CanvasSettingsDataProvider provider(asset);
  ASSERT_NE(provider.GetCanvasData(ECanvasType::UICanvas), nullptr);
  EXPECT_EQ(provider.GetSortingLayer(ECanvasType::UICanvas), "Curtains");
  EXPECT_EQ(provider.GetSortingOrder(ECanvasType::UICanvas), 7);
  // A kind without an entry has null data, yet the layer and order getters still answer, with "UI"
  // and 1, so callers of those two need no null check.
  EXPECT_EQ(provider.GetCanvasData(ECanvasType::ScorePopup), nullptr);
  EXPECT_EQ(provider.GetSortingLayer(ECanvasType::ScorePopup), "UI");
  EXPECT_EQ(provider.GetSortingOrder(ECanvasType::ScorePopup), 1);
}

TEST(CanvasSettings, ReadersRefuseBadEntriesWithTheirPlace) {
  struct Case {
    const char* text;
    // A fragment the error text must contain. Where it carries a path, the index counts from 0:
    // the bad second name in _matchCanvases is reported as _matchCanvases[1].
    const char* problem;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"_canvasData": [{"CanvasType": 13, "CameraSpaceData": {}}]})", "_canvasData[0].CanvasType: 13"},
           {R"({"_canvasData": [{"CanvasType": 3}]})", "_canvasData[0]: needs a CameraSpaceData"},
           {R"({"_canvasData": [{"CanvasType": 3, "CameraSpaceData": {}}, {"CanvasType": 3, "CameraSpaceData": {}}]})",
            "listed twice"},
           {"[1, 2]", "not a JSON object"},
           // 2^32 + 3 would wrap to kind 3.
           {R"({"_canvasData": [{"CanvasType": 4294967299, "CameraSpaceData": {}}]})",
            "_canvasData[0].CanvasType: number out of range"},
           {R"({"_canvasData": [{"CanvasType": 3, "Order": 4294967297, "CameraSpaceData": {}}]})",
            "_canvasData[0].Order: number out of range"},
       }) {
    // One bad entry refuses the whole text: when a valid kind 3 is followed by a second one, no
    // asset comes back, just the error.
    const auto read = ReadCanvasSettingsDatabaseAsset(c.text);
    ASSERT_FALSE(read) << c.text;
    EXPECT_NE(read.Error().Text().find(c.problem), std::string::npos) << read.Error().Text();
  }
  for (const Case& c : std::vector<Case>{
           {R"({"_canvasMatchDatas": [{"Aspect": 0.5, "MatchValue": 1.5}]})", "_canvasMatchDatas[0].MatchValue"},
           {R"({"_canvasMatchDatas": [{"Aspect": 0, "MatchValue": 1}]})", "Aspect: must be above 0"},
           {R"({"_matchCanvases": [3, "UI"]})", "_matchCanvases[1]"},
       }) {
    const auto read = ReadCanvasMatchSettingsDatabase(c.text);
    ASSERT_FALSE(read) << c.text;
    EXPECT_NE(read.Error().Text().find(c.problem), std::string::npos) << read.Error().Text();
  }
}

TEST(CanvasSettings, ShippedSettingsRead) {
  const std::string dir = std::string(DINER_CONTENT_DIR) + "/ui/";
  const auto asset = engine::LoadFile(dir + "canvas_settings.json", ReadCanvasSettingsDatabaseAsset);
  ASSERT_TRUE(asset) << asset.Error().Text();
  const CanvasSettingsDataProvider provider(*asset);
  ASSERT_NE(provider.GetCanvasData(ECanvasType::UICanvas), nullptr);
  // The characters' speech bubbles stand in the scene: every window covers them.
  EXPECT_LT(provider.GetSortingOrder(ECanvasType::BubbleDialog), provider.GetSortingOrder(ECanvasType::UICanvas));
  const auto match = engine::LoadFile(dir + "canvas_match_settings.json", ReadCanvasMatchSettingsDatabase);
  ASSERT_TRUE(match) << match.Error().Text();
  // A portrait phone follows the width more than the height.
  EXPECT_LT(CanvasMatchController::Match(*match, ECanvasType::UICanvas, 1080, 2340), 0.5f);
}

struct FixedCamera : IUICamera {
  engine::Camera* camera = nullptr;
  engine::Camera* Source() override { return camera; }
};

// The weight encodes the kind as its numeric value / 100, so a canvas's weight tells which kind it
// was made for: UICanvas is 3 and gives 0.03, ScreenBlocker is 6 and gives 0.06.
struct FixedMatch : ICanvasMatch {
  float GetCanvasScalerMatch(ECanvasType type) const override { return static_cast<float>(type) / 100.0f; }
};

// Templates written to a temporary folder, with every component type of the interface.
struct CanvasFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  std::filesystem::path folder;
  std::unique_ptr<engine::TemplateLibrary> templates;
  // Three kinds have entries, each with its own order, plane distance and layer name; ScorePopup
  // has none, and the factory test relies on that. settings is built from asset, so asset must
  // stay declared before it.
  CanvasSettingsDatabaseAsset asset{{{ECanvasType::UICanvas, 4, {150.0f, "Ui"}},
                                     {ECanvasType::TutorialOutline, 700, {90.0f, "UI"}},
                                     {ECanvasType::ScreenBlocker, 950, {80.0f, "Curtains"}}}};
  CanvasSettingsDataProvider settings{asset};
  FixedCamera camera;
  FixedMatch match;

  void SetUp() override {
    // The folder is named after the running test, so tests of this fixture do not read each
    // other's templates.
    folder = std::filesystem::temp_directory_path() /
             ("canvas_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder / "ui");
    templates = std::make_unique<engine::TemplateLibrary>(folder.string());
    // Component types are registered before a template is instantiated: a type the library does
    // not know makes that fail, as the unknown component case below shows.
    fakes::UseGameLayers(*templates);
    engine::RegisterUiComponents(*templates);
    RegisterCommonUIComponents(*templates);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // name is relative to folder and has no extension. Its directory must exist already: SetUp makes
  // just ui, and an ofstream that cannot open writes nothing and throws nothing. The temporary
  // stream closes at the end of the statement, so the text is written out before a template is
  // loaded.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / (name + ".json")) << text; }
  engine::GameObject& Root() { return app.GetScene().CreateObject("SceneRoot"); }
};

// The template's layer Default and order 3 differ from the fixture's entry for UICanvas, Ui and 4,
// so the values read back show which source won. attachPoints maps a type to a path below the
// view's object; Panel is found one level down, in Hud.
constexpr const char* kSmallCanvas = R"({
  "name": "Main",
  "components": [
    { "type": "Canvas", "sortingLayer": "Default", "sortingOrder": 3 },
    { "type": "CanvasUIProviderView", "attachPoints": "Window:Window, Panel:Hud/Panel" }
  ],
  "children": [
    { "name": "Window", "components": [ { "type": "RectTransform", "anchor": "stretch" } ] },
    { "name": "Hud", "children": [ { "name": "Panel" } ] }
  ]
})";

TEST_F(CanvasFixture, MainCanvasIsSetUpForTheInterfaceAndFindsItsAttachPoints) {
  Write("ui/main", kSmallCanvas);
  auto& cameraObject = app.GetScene().CreateObject("Camera");
  // Filled before the provider is built, so the world camera check compares a real camera and not
  // null with null.
  camera.camera = &cameraObject.AddComponent<engine::Camera>();
  auto& view = InstantiateTemplateView<CanvasUIProviderView>(*templates, "ui/main", app.GetScene(), &Root());
  CanvasUIProvider provider(view, camera, settings, match);
  EXPECT_EQ(provider.FindAttachPoint(EAttachableUiElementType::Window), nullptr) << "known from Initialize on";
  provider.Initialize();

  EXPECT_EQ(provider.FindAttachPoint(EAttachableUiElementType::Window), view.Owner().Find("Window"));
  EXPECT_EQ(provider.FindAttachPoint(EAttachableUiElementType::Panel), view.Owner().Find("Hud/Panel"));
  EXPECT_EQ(provider.FindAttachPoint(EAttachableUiElementType::Bubble), nullptr);
  auto& canvas = *view.Canvas();
  // Settings win over the template: layer Default becomes Ui and order 3 becomes 4. The weight
  // 0.03 is UICanvas's value 3 / 100 from FixedMatch.
  EXPECT_EQ(canvas.SortingLayer(), ui::SortingLayers::Ui);
  EXPECT_EQ(canvas.SortingOrder(), 4);
  EXPECT_FLOAT_EQ(canvas.MatchWidthOrHeight(), 0.03f);
  EXPECT_FLOAT_EQ(provider.PlaneDistance(), 150.0f);
  EXPECT_EQ(RenderSettingsOf(canvas).WorldCamera(), camera.camera);

  // Set after Initialize, these reach the canvas at once and replace the weight from the match
  // source.
  provider.SetCanvasScalerMatch(0.8f);
  provider.SetReferenceResolution({720.0f, 1280.0f});
  EXPECT_FLOAT_EQ(canvas.MatchWidthOrHeight(), 0.8f);
  EXPECT_FLOAT_EQ(canvas.ReferenceResolution().x, 720.0f);

  // One frame runs before the scene is searched, so the removal need not be complete when Dispose
  // returns.
  provider.Dispose();
  app.Step(1);
  EXPECT_EQ(app.GetScene().Find("SceneRoot/Main"), nullptr) << "the provider destroys its canvas";
}

TEST_F(CanvasFixture, FactoryCanvasesCarryTheirOwnKindsSettings) {
  Write(
      "ui/canvas_view",
      R"({ "name": "Made", "components": [ { "type": "Canvas", "sortingLayer": "Default" }, { "type": "CanvasView" } ] })");
  CanvasFactory factory(*templates, app.GetScene(), CanvasViewTemplate{"ui/canvas_view"}, settings, camera, match);
  CanvasView& outline = factory.Create(ECanvasType::TutorialOutline);
  CanvasView& console = factory.Create(ECanvasType::ScreenBlocker);
  CanvasView& popup = factory.Create(ECanvasType::ScorePopup);
  ASSERT_NE(&outline, &console);
  EXPECT_EQ(outline.Canvas()->SortingOrder(), 700);
  EXPECT_EQ(outline.Canvas()->SortingLayer(), ui::SortingLayers::Ui);
  // TutorialOutline is kind 0, so 0 / 100 is its real weight here and not a missing one.
  EXPECT_FLOAT_EQ(outline.Canvas()->MatchWidthOrHeight(), 0.0f);
  EXPECT_EQ(console.Canvas()->SortingOrder(), 950);
  EXPECT_EQ(console.Canvas()->SortingLayer(), ui::SortingLayers::Curtains);
  EXPECT_FLOAT_EQ(console.Canvas()->MatchWidthOrHeight(), 0.06f);
  // A kind without settings keeps the template's rendering and still gets its weight.
  EXPECT_EQ(popup.Canvas()->SortingLayer(), ui::SortingLayers::Default);
  EXPECT_EQ(popup.Canvas()->SortingOrder(), 0);
  EXPECT_FLOAT_EQ(popup.Canvas()->MatchWidthOrHeight(), 0.07f);

  console.SetRenderMode(ECanvasRenderMode::ScreenSpaceOverlay);
  EXPECT_GT(console.Canvas()->SortingLayer(), ui::SortingLayers::Curtains) << "overlay draws over everything";
  // Three canvases were made as roots of the scene and one is unloaded, so two remain after the
  // frame.
  outline.Unload();
  app.Step(1);
  EXPECT_EQ(app.GetScene().Roots().size(), 2u);
}

TEST_F(CanvasFixture, BadTemplatesNameTheTemplateAndTheElement) {
  struct Case {
    const char* name;
    const char* text;
    // Compared exactly, unless it is empty: then the case does not pin the element.
    const char* element;
    const char* problem;
  };
  const std::vector<Case> cases{
      {"missing child",
       R"({ "name": "Main", "components": [ { "type": "Canvas" },
            { "type": "CanvasUIProviderView", "attachPoints": "Window:Nowhere" } ] })",
       "Nowhere", "missing child"},
      {"unknown attach type",
       R"({ "name": "Main", "components": [ { "type": "Canvas" },
            { "type": "CanvasUIProviderView", "attachPoints": "Windows:Window" } ] })",
       "", "'Windows' names no attach point type"},
      {"attach type twice",
       R"({ "name": "Main", "components": [ { "type": "Canvas" },
            { "type": "CanvasUIProviderView", "attachPoints": "Window:A, Window:B" } ] })",
       "", "listed twice"},
      {"no canvas", R"({ "name": "Main", "components": [ { "type": "CanvasUIProviderView" } ] })", "Main",
       "needs a Canvas"},
      {"unknown component", R"({ "name": "Main", "components": [ { "type": "CanvasUIProviderVeiw" } ] })", "",
       "CanvasUIProviderVeiw"},
      {"bad colour",
       R"({ "name": "Main", "components": [ { "type": "Canvas" }, { "type": "CanvasUIProviderView" } ],
            "children": [ { "name": "Tint", "components": [ { "type": "Image", "color": "#12345" } ] } ] })",
       "", "color"},
      {"shadows without images",
       R"({ "name": "Main", "components": [ { "type": "Canvas" },
            { "type": "CanvasUIProviderView", "shadowsPanel": "Shadows" } ],
            "children": [ { "name": "Shadows", "components": [ { "type": "ShadowsPanelView" } ] } ] })",
       "ShadowTop", "missing child"},
  };
  for (const auto& c : cases) {
    Write("ui/bad", c.text);
    // Each case overwrites the same ui/bad file, and a new library makes sure that nothing loaded
    // for an earlier case can answer. It knows no component types yet, hence the repeated
    // registrations.
    templates = std::make_unique<engine::TemplateLibrary>(folder.string());
    fakes::UseGameLayers(*templates);
    engine::RegisterUiComponents(*templates);
    RegisterCommonUIComponents(*templates);
    try {
      InstantiateTemplateView<CanvasUIProviderView>(*templates, "ui/bad", app.GetScene(), nullptr);
      // Reached when the instantiation returns normally; it records a failure and lets the loop go
      // on. An exception of another type is not caught below and fails the test.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const engine::TemplateError& e) {
      EXPECT_EQ(e.TemplateName(), "ui/bad") << c.name;
      if (*c.element) {
        EXPECT_EQ(e.Element(), c.element) << c.name;
      }
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << c.name << ": " << e.what();
    }
  }
  // The loads above had no parent, so whatever was left of a failed canvas would stand among the
  // scene's roots.
  app.Step(1);
  EXPECT_TRUE(app.GetScene().Roots().empty()) << "partly made canvases are destroyed";
}

TEST_F(CanvasFixture, SortingOverrideLetsANestedCanvasSortOnItsOwnWhenItStarts) {
  auto& parent = app.GetScene().CreateObject("Window");
  parent.AddComponent<engine::Canvas>();
  auto& popup = parent.CreateChild("Popup");
  // The popup is inactive while the component is added and configured, so its start waits for
  // SetActive(true) and finds the path and the order already set. The path "." names the
  // component's own object, where nested sits.
  popup.SetActive(false);
  auto& nested = popup.AddComponent<engine::Canvas>();
  auto& sorting = popup.AddComponent<CanvasSortingUIOverride>();
  sorting.SetCanvasPath(".");
  sorting.SetSortingOrder(42);
  EXPECT_FALSE(nested.OverrideSorting());
  popup.SetActive(true);
  EXPECT_TRUE(nested.OverrideSorting());
  EXPECT_EQ(nested.SortingLayer(), ui::SortingLayers::Ui);
  EXPECT_EQ(nested.SortingOrder(), 42);

  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& message) {
    if (level == engine::LogLevel::Error) errors.push_back(message);
  });
  // Raises the stderr threshold so the expected error is not printed; the subscriber above still
  // receives it. The level is shared by the whole process, so it is set back to Info afterwards.
  engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  auto& bare = app.GetScene().CreateObject("Bare");
  bare.AddComponent<CanvasSortingUIOverride>();
  // Switching the object off and on must not log again: the list is compared with exactly one
  // message.
  bare.SetActive(false);
  bare.SetActive(true);
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  EXPECT_EQ(errors, std::vector<std::string>{"CanvasSortingOverride: canvas on object Bare is not set"})
      << "logged once, when the object starts";
}

TEST(SortingLayers, SettingsNamesMapToTheEngineLayers) {
  EXPECT_EQ(SortingLayerId("UI"), ui::SortingLayers::Ui);
  EXPECT_EQ(SortingLayerId("Ui"), ui::SortingLayers::Ui);
  EXPECT_EQ(SortingLayerId("curtains"), ui::SortingLayers::Curtains);
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  // An unknown name falls back to Ui instead of failing.
  EXPECT_EQ(SortingLayerId("Nowhere"), ui::SortingLayers::Ui);
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
}

// Records the triangles the interface draws.
struct RecordingRenderer : engine::IRenderer {
  int OutputWidth() const override { return 1080; }
  int OutputHeight() const override { return 1920; }
  void Clear(engine::Color) override {}
  // Any name gets the same 10 x 10 texture, so a sprite never fails to load in these tests. The
  // pointer leads into the renderer and is valid as long as the renderer lives.
  const engine::RenderTexture* GetTexture(std::string_view) override { return &texture; }
  const engine::RenderTexture* GetText(const engine::TextRaster&) override { return nullptr; }
  void DrawGeometry(const engine::RenderTexture* t, const engine::RenderVertex* v, int vertexCount, const int*,
                    int indexCount) override {
    // Copies the vertices, because the array belongs to the caller and may not outlive the call.
    // The index values are dropped and their count kept, which is enough to count triangles.
    draws.push_back({t, std::vector<engine::RenderVertex>(v, v + vertexCount), indexCount});
  }
  struct Draw {
    const engine::RenderTexture* texture;
    std::vector<engine::RenderVertex> vertices;
    int indices;
  };
  struct Texture : engine::RenderTexture {
    Texture() {
      width = 10;
      height = 10;
    }
  } texture;
  std::vector<Draw> draws;
};

TEST(UITiledImage, WithoutATextureTheRectangleIsOneQuadInTheImagesColour) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& object = scene.CreateObject("Tiled");
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({100.0f, 50.0f});
  auto& image = object.AddComponent<UITiledImage>();
  image.SetType(engine::ImageType::Tiled);
  image.SetColor({10, 20, 30, 255});
  // No canvas in this scene lays the rectangle out, so the test places it by hand before drawing.
  rect.Place({0.0f, 0.0f}, {100.0f, 50.0f});

  RecordingRenderer renderer;
  engine::UiDrawContext context{renderer, engine::Affine2{}, 1.0f, std::nullopt};
  image.DrawUi(context);
  ASSERT_EQ(renderer.draws.size(), 1u);
  // No sprite is set yet, so the Tiled type has nothing to repeat and one quad remains: 4
  // vertices, and 6 indices for its two triangles.
  EXPECT_EQ(renderer.draws[0].texture, nullptr);
  EXPECT_EQ(renderer.draws[0].vertices.size(), 4u);
  EXPECT_EQ(renderer.draws[0].indices, 6);
  EXPECT_EQ(renderer.draws[0].vertices[0].color.g, 20);

  // With a texture the toolkit's own tiling repeats it (10 x 5 tiles of 10 units).
  renderer.draws.clear();
  image.SetSprite("sprites/tile");
  image.DrawUi(context);
  ASSERT_EQ(renderer.draws.size(), 1u);
  // 100 / 10 = 10 columns and 50 / 10 = 5 rows make 50 tiles of 4 vertices, 200 in a single draw
  // call.
  EXPECT_EQ(renderer.draws[0].vertices.size(), 4u * 50u);
}

TEST(CanvasTemplates, ShippedInterfaceTemplatesLoad) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  fakes::UseGameLayers(templates);
  engine::RegisterUiComponents(templates);
  engine::RegisterAnimComponents(templates);
  RegisterCommonUIComponents(templates);
  auto& root = app.GetScene().CreateObject("Root");
  auto& main = InstantiateTemplateView<CanvasUIProviderView>(templates, "ui/canvas_ui_provider", app.GetScene(), &root);
  EXPECT_EQ(main.AttachPoints().size(), 21u) << "every attach type but None";
  ASSERT_NE(main.ShadowsPanelView(), nullptr);
  EXPECT_NE(main.CinemaStripesView(), nullptr);
  // Drawing order: background and dimming under the panels (a window's panels stay
  // bright beside it), the windows over the panels, the front layers last.
  auto index = [&](const char* name) { return main.Owner().Find(name)->SiblingIndex(); };
  EXPECT_LT(index("Background"), index("ScreenBlocker"));
  EXPECT_LT(index("ScreenBlocker"), index("Panel"));
  EXPECT_LT(index("Panel"), index("Window"));
  EXPECT_LT(index("Window"), index("BlockerFront"));
  EXPECT_LT(index("BlockerFront"), index("WindowFront"));
  InstantiateTemplateView<CanvasView>(templates, "ui/canvas_view", app.GetScene(), &root);
}

}  // namespace
