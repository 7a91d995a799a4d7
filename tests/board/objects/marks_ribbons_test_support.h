#pragma once
// A level scene cut down to the board objects: the real board model, damage door, cell
// locks and move loop, the ribbon and mark-generator installers with their views copied
// from the game's own templates, and stand-ins for the block views, sounds and effects.
// Load() runs the loader's hooks in their order; Step() is one fixed step of the move loop
// and one frame of both scenes (0.02 s).

#include <algorithm>
#include <memory>
#include <vector>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "app/seed_random.h"
#include "board/board_test_support.h"
#include "board/core_board_installers.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/fakes/template_views.h"
#include "board/level_load_support.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic_controller.h"
#include "board/loop/spawning_test_support.h"
#include "board/model/block_damage_controller.h"
#include "board/model/board_model_installer.h"
#include "board/objects/mark_generator/mark_generator_activation.h"
#include "board/objects/mark_generator/mark_generator_mechanic.h"
#include "board/objects/mark_generator/presentation/mark_generator_installer.h"
#include "board/objects/mark_generator/presentation/mark_generator_views.h"
#include "board/objects/ribbon/presentation/ribbon_installer.h"
#include "board/objects/ribbon/presentation/ribbon_views.h"
#include "board/presentation/presentation_test_support.h"
#include "board/scene_services_fixture.h"
#include "engine/anim/anim_templates.h"
#include "engine/core/random.h"
#include "engine/di/container.h"

namespace marks_ribbons_test {

using namespace board;

class MarkRibbonScope : public ::testing::Test, public board_test::SceneServices {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    engine::RegisterAnimComponents(factory.Library());
    RegisterRibbonComponents(factory.Library());
    RegisterMarkGeneratorComponents(factory.Library());
    RegisterMarkFlyComponents(factory.Library());
    BindSceneServices(scope);
    scope.BindInstance<engine::IRandomSource>(idleRandom);
    scope.BindInstance<IBlockViewFactory>(factory);
    scope.BindInstance<IAnimatedLayerController>(animated);
    scope.BindInstance<ITileMapLayerFactory>(tileLayers);
    scope.BindInstance<ITilemapTileProvider>(tiles);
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
    board_test::BombActivationInstallers(scope, DINER_CONTENT_DIR);
    CoreRibbonInstaller(scope);
    auto content =
        engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/board/mark_generator.json", ParseMarkGeneratorContent);
    ASSERT_TRUE(content) << content.Error().Text();
    CoreMarkGeneratorInstaller(scope, *content);
    scope.Build();
    for (auto* v : scope.ResolveAll<ILevelViewInitialize>()) v->InitView(view);
  }
  void TearDown() override { scope.Dispose(); }

  // The loader's hooks in their order, then the views' draw; the loop is switched on.
  void Load(const LevelData& data) {
    board_test::LoadLevel(scope, data);
    scope.Resolve<IStateMechanicController>().SetStateMechanicController(true, false);
    audio.played.clear();
  }

  void Step() {
    auto fixed = scope.ResolveAll<app::IOrderUpdatable>();
    std::stable_sort(fixed.begin(), fixed.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
    for (auto* f : fixed) f->CustomFixedUpdate(kStep);
    for (auto* u : scope.ResolveAll<app::IUpdatable>()) u->CustomUpdate(kStep);
    for (engine::Scene* s : {&scene, &ViewScene()}) {
      auto& clock = s->Clock();
      clock.frame++;
      clock.deltaTime = clock.unscaledDeltaTime = kStep;
      clock.time += kStep;
      clock.unscaledTime += kStep;
      s->Update(kStep);
      s->TickRoutines();
      s->LateUpdate(kStep);
      s->FlushDestroyed();
    }
  }
  // Steps until the board is quiet again (at most ten seconds).
  void Settle() {
    for (int i = 0; i < 500; ++i) {
      Step();
      if (Context().StateMechanic() == EStateMechanic::Not) return;
    }
    ADD_FAILURE() << "the board never settled";
  }
  // Holds a cell off the board for one step, so the board runs and settles again.
  void Stir() {
    Context().SetFrameState(kHeld, EModelState::Lock, nullptr);
    Step();
    Context().SetFrameState(kHeld, EModelState::Free, nullptr);
    Settle();
  }

  engine::Scene& ViewScene() { return view.ViewRoot().GetScene(); }
  ILevelModel& Model() { return scope.Resolve<ILevelModel>(); }
  IInteractionContext& Context() { return scope.Resolve<IInteractionContext>(); }
  IBlockDamageController& Damage() { return scope.Resolve<IBlockDamageController>(); }
  IBlockModel* At(Vector2Int cell) { return Model().GetBlockOrDefault(cell); }
  std::size_t Played(ECoreAudio sound) const {
    return static_cast<std::size_t>(std::count(audio.played.begin(), audio.played.end(), sound));
  }

  // Off every test board: it stands for a cell something else holds.
  static constexpr Vector2Int kHeld{40, 40};

  engine::SharedRandom idleRandom{7};
  board::testing::TemplateViews factory{view.ViewRoot().GetScene()};
  board::testing::RecordingAnimatedLayers animated;
  presentation_test::CodeLayers tileLayers{view.ViewRoot().GetScene()};
  presentation_test::NumberedTiles tiles;
  engine::di::Scope scope{"CoreLevel"};
};

using board_test::ChipBoard;

}  // namespace marks_ribbons_test
