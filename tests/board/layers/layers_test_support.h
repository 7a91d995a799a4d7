#pragma once
// A level scene cut down to the board layers: the real board model, damage door, cell
// locks and move loop, the jelly, jam and ticket installers, tile layers made in code with
// tiles named by kind and variant, and stand-ins for the views, sounds, effects and the
// soft tutorial. Load() runs the loader's hooks in their order; Step() is one fixed step
// of the move loop and one frame of the scene's routines (0.02 s).

#include <algorithm>
#include <memory>
#include <vector>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "app/seed_random.h"
#include "board/activation/block_damage_controller.h"
#include "board/activation/board_activation_installer.h"
#include "board/board_test_support.h"
#include "board/engine/loop/interaction_context.h"
#include "board/engine/loop/mechanic_controller.h"
#include "board/engine/spawning_test_support.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/fakes/template_views.h"
#include "board/goals/goal_data_controller.h"
#include "board/layers/jam/jam_installer.h"
#include "board/layers/jam/jam_mechanic.h"
#include "board/layers/jam/jam_view.h"
#include "board/layers/jelly/jelly_installer.h"
#include "board/layers/jelly/jelly_model.h"
#include "board/layers/jelly/jelly_view.h"
#include "board/layers/tickets/ticket_model.h"
#include "board/layers/tickets/ticket_view.h"
#include "board/layers/tickets/tickets_installer.h"
#include "board/model/board_model_installer.h"
#include "board/presentation/presentation_test_support.h"
#include "engine/anim/anim_templates.h"
#include "engine/di/container.h"

namespace layers_test {

using namespace board;

// Records every soft tutorial asked for.
class RecordingTutorials : public ISoftTutorialDataController {
 public:
  void SetTutorialMechanica(EMechanicaType mechanica) override { asked.push_back(mechanica); }
  std::vector<EMechanicaType> asked;
};

struct JellyChange {
  Vector2Int cell;
  std::int32_t hp;
  bool damage;
  bool operator==(const JellyChange&) const = default;
};

class LayerScope : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    random.SetSeed(5);
    engine::RegisterAnimComponents(factory.Library());
    RegisterJellyComponents(factory.Library());
    RegisterJamComponents(factory.Library());
    RegisterTicketComponents(factory.Library());
    scope.BindInstance<app::ISeedRandom>(random);
    scope.BindInstance(scene);
    scope.BindInstance<engine::ITimeSource>(time);
    scope.BindInstance(settings);
    scope.BindInstance<IBlockAnimationBuilder>(clips);
    scope.BindInstance<ILevelViewController>(view);
    scope.BindInstance<ILevelViewTransform>(view);
    scope.BindInstance<ICoreAudioController>(audio);
    scope.BindInstance<IVisualEffectsFactory>(effects);
    scope.BindInstance<IBlockViewFactory>(factory);
    scope.BindInstance<contracts::IFetchablesAtlasedController>(sprites);
    scope.BindInstance<ILevelGoalModel>(moves);
    scope.BindInstance<ISoftTutorialDataController>(tutorials);
    scope.BindInstance<ITileMapLayerFactory>(layers);
    scope.BindInstance<ITilemapTileProvider>(tiles);
    scope.BindInstance<IAnimatedLayerController>(animated);
    scope.Bind<app::FiberManager>().As<app::IFiberManager>().With<engine::Scene>();
    scope.Bind<app::AmbitEventFixedUpdate>().As<app::IAmbitEventFixedUpdate, app::IOrderUpdatable>();
    scope.Bind<StateMechanicController>().As<IStateMechanicController>();
    scope.Bind<InteractionContext>()
        .As<IInteractionContext, IStateContextMechanic, app::IOrderUpdatable, ILevelLoaderClearData>();
    scope.Bind<MechanicController>()
        .As<app::IOrderUpdatable, ILevelLoadingStart, ILevelLoadingEnd>()
        .With<engine::di::Own<IMechanic>, engine::di::Own<IStateContextMechanic>, IInteractionContext,
              IStateMechanicController>();
    CoreBoardModelInstaller(scope, DINER_CONTENT_DIR);
    CoreBoardActivationInstaller(scope, DINER_CONTENT_DIR);
    CoreJellyInstaller(scope);
    CoreBlockJamInstaller(scope, jamData);
    CoreTicketInstaller(scope);
    Install();
    scope.Build();
    for (auto* v : scope.ResolveAll<ILevelViewInitialize>()) v->InitView(view);
    _onJelly = Jelly().OnJellyChange.Subscribe([this](IJellyModel& m, bool damage) {
      changes.push_back({m.Position(), m.Hp(), damage});
    });
  }
  void TearDown() override { scope.Dispose(); }
  // More bindings of a derived fixture, made before the scope is built.
  virtual void Install() {}

  // The loader's hooks in their order, then the views' draw; the loop is switched on.
  void Load(const LevelData& data) {
    for (auto* h : scope.ResolveAll<ILevelLoadingStart>()) h->OnLevelLoadingStart();
    for (auto* h : scope.ResolveAll<ILevelLoaderClearData>()) h->Clear();
    auto steps = scope.ResolveAll<ILevelLoaderInitializationOrder>();
    std::stable_sort(steps.begin(), steps.end(), [](auto* a, auto* b) {
      return a->LevelLoaderInitializationOrder() < b->LevelLoaderInitializationOrder();
    });
    for (auto* s : steps) s->InitializeLevel(data);
    for (auto* h : scope.ResolveAll<ILevelLoadingEnd>()) h->OnLevelLoadingEnd();
    for (auto* v : scope.ResolveAll<ILevelViewInitialize>()) v->StartDraw(Model(), {});
    scope.Resolve<IStateMechanicController>().SetStateMechanicController(true, false);
    changes.clear();
  }

  void Step() {
    auto fixed = scope.ResolveAll<app::IOrderUpdatable>();
    std::stable_sort(fixed.begin(), fixed.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
    for (auto* f : fixed) f->CustomFixedUpdate(kStep);
    world.clock.frame++;
    world.clock.deltaTime = world.clock.unscaledDeltaTime = kStep;
    world.clock.time += kStep;
    world.clock.unscaledTime += kStep;
    scene.Update(kStep);
    scene.TickRoutines();
    scene.LateUpdate(kStep);
    scene.FlushDestroyed();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) Step();
  }
  // Steps until the board is quiet again (at most ten seconds).
  void Settle() {
    for (int i = 0; i < 500; ++i) {
      Step();
      if (Context().StateMechanic() == EStateMechanic::Not) return;
    }
    ADD_FAILURE() << "the board never settled";
  }
  // A counted move as the input makes one: the player's cells are held for a step, during
  // which `during` does what the move does to the board; then the board settles.
  template <typename F>
  void Move(F&& during) {
    Context().SetActionInput(true);
    Context().SetFrameState(kHeld, EModelState::Lock, nullptr);
    Step();
    during();
    Context().SetFrameState(kHeld, EModelState::Free, nullptr);
    Settle();
  }
  void Move() {
    Move([] {});
  }

  ILevelModel& Model() { return scope.Resolve<ILevelModel>(); }
  IInteractionContext& Context() { return scope.Resolve<IInteractionContext>(); }
  IBlockDamageController& Damage() { return scope.Resolve<IBlockDamageController>(); }
  IJellyLevelDataModel& Jelly() { return scope.Resolve<IJellyLevelDataModel>(); }
  JellyView* JellyDrawing() { return dynamic_cast<JellyViewController&>(scope.Resolve<IJellyViewController>()).View(); }
  JamView* JamDrawing() { return dynamic_cast<JamViewController&>(scope.Resolve<IJamViewController>()).View(); }

  // Off every test board: it stands for the cells a move holds.
  static constexpr Vector2Int kHeld{40, 40};

  presentation_test::World world;
  engine::Scene& scene = world.scene;
  board_test::FixedTime seedTime;
  app::SeedRandom random{seedTime};
  spawning_test::SettableTime time;
  BlockMovementSettingDatabaseAsset settings;
  spawning_test::RecordingClips clips;
  board::testing::FakeLevelView view;
  board::testing::RecordingAudio audio;
  board::testing::NoEffects effects;
  board::testing::TemplateViews factory{view.ViewRoot().GetScene()};
  board::testing::BuiltinSprites sprites;
  board::testing::CountedMoves moves;
  board::testing::RecordingAnimatedLayers animated;
  RecordingTutorials tutorials;
  presentation_test::CodeLayers layers{view.ViewRoot().GetScene()};
  presentation_test::NumberedTiles tiles;
  CoreBlockJamInstallerData jamData;
  std::vector<JellyChange> changes;
  engine::di::Scope scope{"CoreLevel"};
  engine::Subscription _onJelly;
};

// A board of `width` by `height` cells from (0, 0), each holding a chip of the colours
// in turn (so that no three in a row match), except the cells listed as jam or empty.
inline LevelData ChipBoard(std::int32_t width, std::int32_t height, std::vector<Vector2Int> jam = {},
                           std::vector<Vector2Int> empty = {}) {
  LevelData data = spawning_test::Board(width, height);
  const EChipType colours[] = {EChipType::RED, EChipType::BLUE, EChipType::GREEN};
  for (const Vector2Int c : data.Frame) {
    if (std::count(jam.begin(), jam.end(), c) || std::count(empty.begin(), empty.end(), c)) continue;
    data.Chips.push_back({c, colours[(c.x + 2 * c.y) % 3], false});
  }
  data.Foam = std::move(jam);
  return data;
}

}  // namespace layers_test
