#pragma once
// The board input of a level scene over a headless application: the real pointer, camera,
// touch input, selection and rules, a board drawn as text and a level view that puts cell
// (x, y) at world (x, y). Presses are window pixels that the camera maps onto cells, so
// every test goes through the camera the way a player's finger does.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "board/activation/activation_test_support.h"
#include "board/fakes/board_view_fakes.h"
#include "board/goals/presentation/level_goal_installer.h"
#include "board/input/block_input.h"
#include "board/input/presentation/game_camera.h"
#include "board/input/presentation/input_installer.h"
#include "board/input/tool_input.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/views/block_view_factory_with_pool.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace input_test {

using namespace board;
using activation_test::Cell;

// Hands out one plain effect object per request.
class FakeEffects : public IVisualEffectsFactory {
 public:
  explicit FakeEffects(engine::Scene& scene) : _scene(scene) {}
  PoolableVisualEffect* CreateOne(EVisualEffectType effect) override {
    made.push_back(effect);
    return &_scene.CreateObject("effect").AddComponent<PoolableVisualEffect>();
  }
  PoolableVisualEffect* CreateFromPool(EVisualEffectType effect, bool) override { return CreateOne(effect); }
  PoolableVisualEffect* CreateFromPoolPosition(EVisualEffectType effect, engine::Vec3) override {
    return CreateOne(effect);
  }
  std::vector<EVisualEffectType> made;

 private:
  engine::Scene& _scene;
};

// A headless window whose size a test may change, as a player resizes the window.
class ResizablePlatform : public engine::HeadlessPlatform {
 public:
  ResizablePlatform(int width, int height) : width(width), height(height) {}
  int ScreenWidth() const override { return width; }
  int ScreenHeight() const override { return height; }
  int width;
  int height;
};

class InputScene {
 public:
  // `extra` binds what a test adds to the scene before it is built.
  explicit InputScene(const std::vector<std::string>& rows, int screenWidth = 540, int screenHeight = 960,
                      const std::function<void(engine::di::Scope&)>& extra = {})
      : board(rows) {
    auto platform = std::make_unique<ResizablePlatform>(screenWidth, screenHeight);
    headless = platform.get();
    app = std::make_unique<engine::Application>(std::move(platform));
    effects = std::make_unique<FakeEffects>(app->GetScene());
    root = &app->GetScene().CreateObject("CoreStory");
    scope.BindInstance(*app);
    scope.BindInstance(app->GetScene());
    scope.BindInstance(templates);
    scope.BindInstance<ILevelModel>(board.model);
    scope.BindInstance(levelView).As<ILevelViewTransform, ILevelViewController>();
    scope.BindInstance<IBlockViewProgress>(levelView.Progress());
    scope.BindInstance<IVisualEffectsFactory>(*effects);
    scope.Bind<app::FiberManager>().As<app::IFiberManager>().With<engine::Scene>();
    scope.Bind<app::AmbitEventFixedUpdate>().As<app::IAmbitEventFixedUpdate>();
    CoreLevelGoalModelInstaller(scope);
    auto views = std::make_unique<BlockViewDatabaseAsset>();
    views->_delaySelectBlockTime = 0.5f;
    scope.BindInstance(std::move(views));
    CoreInputInstaller(scope, *root);
    BlockSelectionInstaller(scope);
    scope.Bind<ToolInputController>().As<IToolInputController, app::IUpdatable>();
    if (extra) extra(scope);
    scope.Build();
    for (auto* init : scope.ResolveAll<app::ICommonInitializable>()) init->Initialize();
    for (auto* end : scope.ResolveAll<ILevelLoadingEnd>()) end->OnLevelLoadingEnd();
    input = &scope.Resolve<IBlockInputController>();
  }
  ~InputScene() { scope.Dispose(); }

  // One frame: the platform's events, the scene's routines, the scope's frame update.
  void Frame(float dt = 0.02f) {
    app->Step(1, dt);
    for (auto* u : scope.ResolveAll<app::IUpdatable>()) u->CustomUpdate(dt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // One fixed step of the scene's timers.
  void FixedStep() { scope.Resolve<app::AmbitEventFixedUpdate>().CustomFixedUpdate(0.02f); }

  // The window pixel of a cell's centre through the game camera.
  engine::Vec2 PixelOf(Vector2Int cell) {
    const auto p = scope.Resolve<IGameCamera>().WorldToScreenPoint(levelView.TransformPosition(cell));
    return {p.x, p.y};
  }
  void Send(engine::PlatformEvent::Type type, Vector2Int cell) {
    const engine::Vec2 p = PixelOf(cell);
    engine::PlatformEvent e;
    e.type = type;
    e.x = p.x;
    e.y = p.y;
    headless->Inject(e);
  }
  void Press(Vector2Int cell) {
    Send(engine::PlatformEvent::Type::PointerMove, cell);
    Send(engine::PlatformEvent::Type::PointerDown, cell);
  }
  void Move(Vector2Int cell) { Send(engine::PlatformEvent::Type::PointerMove, cell); }
  void Release(Vector2Int cell) { Send(engine::PlatformEvent::Type::PointerUp, cell); }
  void Tap(Vector2Int cell) {
    Press(cell);
    Release(cell);
  }
  void Key(int key) {
    engine::PlatformEvent e;
    e.type = engine::PlatformEvent::Type::KeyDown;
    e.key = key;
    headless->Inject(e);
  }

  activation_test::TextBoard board;
  board::testing::FakeLevelView levelView;
  ResizablePlatform* headless = nullptr;
  std::unique_ptr<engine::Application> app;
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  std::unique_ptr<FakeEffects> effects;
  engine::GameObject* root = nullptr;
  engine::di::Scope scope{"CoreLevel"};
  IBlockInputController* input = nullptr;
};

}  // namespace input_test
