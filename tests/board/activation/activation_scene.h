/*
 * Builds a complete level scope in one constructor and then leaves time in the hands of the test.
 * Step pushes the fixed and the frame updates forward, and Settle repeats it until no lock, merge,
 * busy mechanic or animation is left. The board is read back through At, KindAt and Locked, while
 * hits and settled are filled by subscriptions. Those are made at the very end of the setup, so
 * events raised while the level loads are not counted. Content tables are loaded once and shared,
 * and a test that needs other timing passes its own table.
 */
#pragma once
// A level scene of the activation tests: a board drawn as text, the mechanic loop, the damage
// door, the explosion tables and shapes, the firing of specials and the chain reaction, all
// bound by their own installers; the presentation and the match controller are stood in for. Step() is one fixed step
// (every ordered updatable by Order) followed by one frame of the same length.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/seed_random.h"
#include "board/activation/activation_test_support.h"
#include "board/activation/airplane/block_airplane_activation.h"
#include "board/activation/block_activation.h"
#include "board/activation/presentation/board_activation_installer.h"
#include "board/fakes/activation_fakes.h"
#include "board/fakes/board_view_fakes.h"
#include "board/loop/loop_installer.h"
#include "board/loop/match/block_match.h"
#include "engine/core/frame_clock.h"
#include "engine/di/container.h"

namespace activation_test {

inline const BlockBackLightDatabaseAsset& ContentBackLight() {
  // Read from disk on the first call and kept until the program ends, so the returned reference
  // can be held by any test.
  static const BlockBackLightDatabaseAsset asset =
      LoadBlockBackLightDatabaseAsset(std::string(DINER_CONTENT_DIR) + "/board/back_light.json").Value();
  return asset;
}

inline const BlockExplosionDatabaseAsset& ContentExplosions() {
  static const BlockExplosionDatabaseAsset database =
      LoadBlockExplosionDatabaseAsset(std::string(DINER_CONTENT_DIR) + "/board/explosions.json").Value();
  return database;
}

// A table in which every explosion starts at once and walks one wave per fixed step.
inline BlockExplosionDatabaseAsset OneWavePerStep() {
  // Copying the database copies only pointers, and the records behind them are still those of the
  // shared content table. They are const, so each one is replaced by a changed copy, which leaves
  // the timing of other tests alone.
  BlockExplosionDatabaseAsset database = ContentExplosions();
  const auto retime = [](const std::shared_ptr<const BlockExplosionAsset>& asset) {
    ExplosionData data = asset->ExplosionData();
    data.StartDelay = 0.0f;
    // The gap equals the length of one fixed step, so a test can count waves by counting calls of
    // Step().
    data.IterationDelay = kStep;
    return std::make_shared<const BlockExplosionAsset>(data);
  };
  for (auto& entry : database._singleExplosions) entry.ExplosionAsset = retime(entry.ExplosionAsset);
  for (auto& entry : database._doubleExplosions) entry.ExplosionAsset = retime(entry.ExplosionAsset);
  return database;
}

class ActivationScene {
 public:
  explicit ActivationScene(const std::vector<std::string>& rows,
                           const BlockExplosionDatabaseAsset& explosions = ContentExplosions(),
                           IBlockAirplaneActivationController* airplanes = nullptr,
                           const std::function<void(engine::di::Scope&)>& more = nullptr)
      : board(rows), settings(board_test::ContentBlocks().settings) {
    // The airplane controller is bound by reference and must outlive the scene. With null nothing
    // is bound here, and a test can still do it through more.
    if (airplanes != nullptr) scope.BindInstance<IBlockAirplaneActivationController>(*airplanes);
    scope.BindInstance<app::ISeedRandom>(random);
    scope.BindInstance(scene);
    scope.BindInstance<ILevelModel>(board.model);
    scope.BindInstance<IBlockModelFactory>(board.factory);
    scope.BindInstance(settings);
    standIns.Bind(scope);
    scope.Bind<app::AmbitEventFixedUpdate>().As<app::IAmbitEventFixedUpdate, app::IOrderUpdatable>();
    CoreMechanicLoopInstaller(scope);
    CoreBlockDamageInstaller(scope, ContentRules());
    CoreBlockExplosionInstaller(scope);
    // The scope gets its own copy, so the caller may pass a temporary such as OneWavePerStep().
    scope.BindInstance(std::make_unique<BlockExplosionDatabaseAsset>(explosions));
    CoreBlockActivationFamilies(scope, {EActivationFamily::Bombs});
    BombDamageBombInstaller(scope);
    CoreBackLightInstaller(scope, ContentBackLight());
    // The last chance to add bindings: it runs after the installers and before Build.
    if (more) more(scope);
    scope.Build();
    standIns.Listen(scope);
    for (auto* view : scope.ResolveAll<ILevelViewInitialize>()) {
      view->InitView(levelView);
      view->StartDraw(board.model, levelView.PositionForTilemap());
    }

    fixed = scope.ResolveAll<app::IOrderUpdatable>();
    // The stable sort keeps updatables of equal Order in the sequence in which they were resolved,
    // so a step does not shuffle them.
    std::stable_sort(fixed.begin(), fixed.end(), [](const app::IOrderUpdatable* a, const app::IOrderUpdatable* b) {
      return a->Order() < b->Order();
    });
    frame = scope.ResolveAll<app::IUpdatable>();
    context = &scope.Resolve<IInteractionContext>();
    door = &scope.Resolve<IBlockDamageController>();
    single = &scope.Resolve<IBlockSingleActivationController>();
    pairs = &scope.Resolve<IBlockDoubleActivationController>();
    busy = scope.ResolveOwn<IStateContextMechanic>();
    animators = scope.ResolveAll<IBlockAnimator>();

    scope.Resolve<IStateMechanicController>().SetStateMechanicController(true, false);
    for (auto* end : scope.ResolveAll<ILevelLoadingEnd>()) end->OnLevelLoadingEnd();
    subs += context->OnFreeMechanics.Subscribe([this](bool) { ++settled; });
    subs += door->OnBlockDamage.Subscribe(
        [this](IBlockModel& block, const BlockDamageInfo&) { hits.push_back(Cell(block.Position())); });
  }
  ~ActivationScene() { scope.Dispose(); }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      for (auto* u : fixed) u->CustomFixedUpdate(kStep);
      for (auto* u : frame) u->CustomUpdate(kStep);
      merge.Advance(kStep);
    }
  }

  // Steps until nothing works any more (at most `limit` steps); the steps taken.
  int Settle(int limit = 500) {
    // The check comes before each step, so an idle scene gives 0 and any result below limit means
    // that the scene came to rest.
    for (int i = 0; i < limit; ++i) {
      if (!Busy()) return i;
      Step();
    }
    return limit;
  }
  bool Busy() const {
    // All four sources are needed, since each can be the only one still working: a locked cell, a
    // running merge, a mechanic in the busy list, or an animator.
    return !context->LockedFrames().empty() || !merge.merges.empty() ||
           std::any_of(busy.begin(), busy.end(), [](auto* b) { return b->IsWorkContext(); }) ||
           std::any_of(animators.begin(), animators.end(), [](auto* a) { return a->HaveAnimations(); });
  }

  IBlockModel* At(Vector2Int p) const { return board.At(p); }
  bool Locked(Vector2Int p) const { return context->GetFrameState(p) != EModelState::Free; }
  // The block at the cell, its kind, or '.' for none.
  char KindAt(Vector2Int p) const {
    // Bombs are told apart before the other kinds: 'h' and 'v' are the rockets and 'b' is any
    // other special. Among the rest a chip is 'c' and everything else 'o'.
    const IBlockModel* b = At(p);
    if (b == nullptr) return '.';
    if (b->CurrentType() == EBlockType::BOMB)
      return b->Bomb() == EBombType::HORIZONTAL ? 'h' : b->Bomb() == EBombType::VERTICAL ? 'v' : 'b';
    return b->CurrentType() == EBlockType::CHIP ? 'c' : 'o';
  }

  TextBoard board;
  BlockModelSettingsDatabaseAsset settings;
  board_test::FixedTime time;
  app::SeedRandom random{time};
  engine::FrameClock clock;
  engine::Scene scene{clock};
  board::testing::ActivationStandIns standIns{scene};
  // These references point into standIns, which therefore has to be declared above them.
  board::testing::FakeLevelView& levelView = standIns.levelView;
  board::testing::RecordingEffects& effects = standIns.effects;
  board::testing::RecordingAudio& audio = standIns.audio;
  board::testing::FakeTwoMergeAnimator& merge = standIns.merge;
  engine::di::Scope scope{"CoreLevel"};

  std::vector<app::IOrderUpdatable*> fixed;
  std::vector<app::IUpdatable*> frame;
  std::vector<IStateContextMechanic*> busy;
  std::vector<IBlockAnimator*> animators;
  IInteractionContext* context = nullptr;
  IBlockDamageController* door = nullptr;
  IBlockSingleActivationController* single = nullptr;
  IBlockDoubleActivationController* pairs = nullptr;
  engine::SubscriptionBag subs;
  int settled = 0;
  // Cells in the order in which they were damaged. A cell hit twice is listed twice.
  std::vector<std::string> hits;
};

}  // namespace activation_test
