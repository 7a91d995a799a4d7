/*
 * Gives the layer tests a level scope they can load, step and damage. SetUp registers the
 * components, binds the fakes, runs the installers, builds the scope and only then initialises the
 * views. Load lays a level, draws it and starts the loop; after that a test acts through Move,
 * Step or Damage. Jelly changes reach `changes` through a subscription, while effects, tutorials
 * and tiles are read from the fakes that recorded them. TearDown disposes the scope while those
 * fakes still exist.
 */
#pragma once
// A level scene cut down to the board layers: the real board model, damage door, cell
// locks and move loop, the jelly, jam and ticket installers, tile layers made in code with
// tiles named by kind and variant, and stand-ins for the views, sounds, effects and the
// soft tutorial, driven by BoardLoopDriver.

#include <algorithm>
#include <memory>
#include <vector>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "app/seed_random.h"
#include "board/board_loop_driver.h"
#include "board/board_test_support.h"
#include "board/core_board_installers.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/fakes/template_views.h"
#include "board/layers/jam/jam_level_data.h"
#include "board/layers/jam/jam_mechanic.h"
#include "board/layers/jam/presentation/jam_installer.h"
#include "board/layers/jam/presentation/jam_view.h"
#include "board/layers/jelly/jelly_model.h"
#include "board/layers/jelly/presentation/jelly_installer.h"
#include "board/layers/jelly/presentation/jelly_view.h"
#include "board/layers/tickets/presentation/ticket_view.h"
#include "board/layers/tickets/presentation/tickets_installer.h"
#include "board/layers/tickets/ticket_model.h"
#include "board/level_load_support.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic_controller.h"
#include "board/loop/spawning_test_support.h"
#include "board/model/block_damage_controller.h"
#include "board/model/board_model_installer.h"
#include "board/model/goal_data_controller.h"
#include "board/presentation/presentation_test_support.h"
#include "board/scene_services_fixture.h"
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

// One jelly signal as it was heard: the cell, the health at that moment and the flag that came
// with it.
struct JellyChange {
  Vector2Int cell;
  std::int32_t hp;
  bool damage;
  // Lets a test compare the whole recorded list with an expected one, order included.
  bool operator==(const JellyChange&) const = default;
};

class LayerScope : public ::testing::Test, public board_test::SceneServices {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    // The component types are registered with the factory's library before anything is bound or
    // built, so that they are known by the time views are made.
    engine::RegisterAnimComponents(factory.Library());
    RegisterJellyComponents(factory.Library());
    RegisterJamComponents(factory.Library());
    RegisterTicketComponents(factory.Library());
    BindSceneServices(scope);
    scope.BindInstance<IBlockViewFactory>(factory);
    scope.BindInstance<contracts::IFetchablesAtlasedController>(sprites);
    scope.BindInstance<ILevelGoalModel>(moves);
    scope.BindInstance<ISoftTutorialDataController>(tutorials);
    scope.BindInstance<ITileMapLayerFactory>(layers);
    scope.BindInstance<ITilemapTileProvider>(tiles);
    scope.BindInstance<IAnimatedLayerController>(animated);
    board_test::BoardLoopDriver::BindLoop(scope);
    CoreBoardModelInstaller(scope, DINER_CONTENT_DIR);
    board_test::BombActivationInstallers(scope, DINER_CONTENT_DIR);
    CoreJellyInstaller(scope);
    CoreBlockJamInstaller(scope, jamData);
    CoreTicketInstaller(scope);
    Install();
    scope.Build();
    // Views can be resolved only from a built scope, so this has to follow Build. Drawing waits
    // for Load, when there is a level to show.
    for (auto* v : scope.ResolveAll<ILevelViewInitialize>()) v->InitView(view);
    // The health is copied out of the model at once. The same model goes on changing, so a kept
    // reference would show the last value in every record.
    _onJelly = Jelly().OnJellyChange.Subscribe([this](IJellyModel& m, bool damage) {
      changes.push_back({m.Position(), m.Hp(), damage});
    });
  }
  void TearDown() override { scope.Dispose(); }
  // A derived scene's own bindings, made before the scope is built.
  virtual void Install() {}

  // The loader's hooks in their order, then the views' draw; the loop is switched on.
  void Load(const LevelData& data) {
    // The level has to be loaded before StartDraw, which is handed the model to draw from.
    loop.Load(data);
    for (auto* v : scope.ResolveAll<ILevelViewInitialize>()) v->StartDraw(Model(), {});
    loop.StartLoop();
    // Dropped last, so the builder's own changes don't show and a test sees those made after
    // loading. The other recorders, such as `tutorials`, keep what they have from one Load to the
    // next.
    changes.clear();
  }

  void Step() { loop.Step(); }
  void Run(float seconds) { loop.Run(seconds); }
  void Settle() { loop.Settle(); }
  template <typename F>
  void Move(F&& during) {
    // `during` is run by the driver as part of the move, so damage dealt in it belongs to that
    // move.
    loop.Move(std::forward<F>(during));
  }
  void Move() { loop.Move(); }

  ILevelModel& Model() { return scope.Resolve<ILevelModel>(); }
  IInteractionContext& Context() { return scope.Resolve<IInteractionContext>(); }
  IBlockDamageController& Damage() { return scope.Resolve<IBlockDamageController>(); }
  IJellyLevelDataModel& Jelly() { return scope.Resolve<IJellyLevelDataModel>(); }
  // The cast to a reference throws std::bad_cast if another controller is bound, whereas the view
  // itself comes back as a pointer that a test can check for null.
  JellyView* JellyDrawing() { return dynamic_cast<JellyViewController&>(scope.Resolve<IJellyViewController>()).View(); }
  JamView* JamDrawing() { return dynamic_cast<JamViewController&>(scope.Resolve<IJamViewController>()).View(); }

  static constexpr Vector2Int kHeld = board_test::BoardLoopDriver::kHeld;

  // The fakes stand before `scope` because it is given them as instances: members are destroyed in
  // reverse order, so the scope goes first.
  board::testing::TemplateViews factory{view.ViewRoot().GetScene()};
  board::testing::BuiltinSprites sprites;
  board::testing::CountedMoves moves;
  board::testing::RecordingAnimatedLayers animated;
  RecordingTutorials tutorials;
  presentation_test::CodeLayers layers{view.ViewRoot().GetScene()};
  presentation_test::NumberedTiles tiles;
  // Read in SetUp when the jam is installed. A fixture that wants other values sets them in its
  // constructor.
  CoreBlockJamInstallerData jamData;
  std::vector<JellyChange> changes;
  engine::di::Scope scope{"CoreLevel"};
  // Built from the scope, so it has to be declared after it.
  board_test::BoardLoopDriver loop{scope, world};
  // Last of the members and so the first destroyed, before the `changes` its callback writes to.
  engine::Subscription _onJelly;
};

// The shared chip board, the cells listed as jam or empty without chips, the jam laid.
inline LevelData ChipBoard(std::int32_t width, std::int32_t height, std::vector<Vector2Int> jam = {},
                           std::vector<Vector2Int> empty = {}) {
  // Copied, not moved, since the jam list is needed again below. Jam cells get no chip because the
  // jam is itself the block on its cell: with jam on (1, 0) and (0, 0), (2, 0) empty, a 3 x 1
  // board gets no chips.
  std::vector<Vector2Int> without = jam;
  without.insert(without.end(), empty.begin(), empty.end());
  LevelData data = board_test::ChipBoard(width, height, std::move(without));
  data.Of<JamLevelData>().Foam = std::move(jam);
  return data;
}

}  // namespace layers_test
