#pragma once
// Stand-ins of the level end's tests: the step data the end steps share, the window
// facade, the pointer, the field, the effects and the animator registry, the progress
// step, and a board of the activation tests with the booster group and the scene's
// routines on a headless application.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "board/activation/activation_scene.h"
#include "board/boosters/boost_spawner.h"
#include "board/boosters/presentation/boosters_installer.h"
#include "board/goals/level_reward.h"
#include "board/model/level_data.h"
#include "board/ports/block_animator.h"
#include "board/ports/field_animation_controller.h"
#include "board/ports/visual_effects.h"
#include "board/sequences/so_launcher.h"
#include "engine/app/application.h"
#include "engine/app/input.h"
#include "ui/windows/ui_controller.h"

namespace board::testing {

class FakeLauncherData : public ISOLauncherData {
 public:
  bool IsSkipped() const override { return skipped; }
  void SetIsSkipped(bool value) override { skipped = value; }
  bool RunNextLevel() const override { return runNextLevel; }
  void SetRunNextLevel(bool value) override { runNextLevel = value; }
  void Clear() override { skipped = runNextLevel = false; }
  bool skipped = false;
  bool runNextLevel = false;
};

// Records the windows asked for; the test plays the switches.
class RecordingWindows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return switching; }
  void OpenEnqueue(ui::EWindowType w) override { opened.push_back(w); }
  void OpenSingle(ui::EWindowType w) override { opened.push_back(w); }
  void BackOnce() override { ++backs; }
  ui::EWindowType current = ui::EWindowType::MainWindow;
  bool switching = false;
  std::vector<ui::EWindowType> opened;
  int backs = 0;
};

class ScriptedPointer : public engine::IInput {
 public:
  bool GetPointerDown() const override { return false; }
  bool GetPointer() const override { return false; }
  bool GetPointerUp() const override { return up; }
  engine::Vec2 PointerPosition() const override { return {}; }
  bool GetKeyDown(int) const override { return false; }
  bool up = false;
};

class CountingField : public IFieldAnimationController {
 public:
  void AnimatedShow() override { ++shows; }
  void AnimatedHide() override { ++hides; }
  int shows = 0;
  int hides = 0;
};

class CountingEffectsController : public IVisualEffectsController {
 public:
  void ForceFinishAll() override { ++forced; }
  void Register(app::BasePoolableView&) override {}
  void UnRegister(app::BasePoolableView&) override {}
  void SetTimeLife(PoolableVisualEffect&, float) override {}
  int forced = 0;
};

// Every animator of the scope, as the scene's registry answers for them.
class AnimatorRegistry : public IBlockAnimatorMediator {
 public:
  explicit AnimatorRegistry(std::vector<IBlockAnimator*> animators) : _animators(std::move(animators)) {}
  bool HaveAnimations() const override {
    return std::any_of(_animators.begin(), _animators.end(), [](auto* a) { return a->HaveAnimations(); });
  }
  bool IsAnimating(const IBlockModel& block) const override {
    return std::any_of(_animators.begin(), _animators.end(), [&](auto* a) { return a->IsAnimating(block); });
  }
  void StopAllAnimations() override {
    ++stops;
    for (auto* a : _animators) a->StopAllAnimations();
  }
  int stops = 0;

 private:
  std::vector<IBlockAnimator*> _animators;
};

class FakeProgress : public ICoreProviderProgressLauncher {
 public:
  storage::ECoreType GetCoreType() const override { return storage::ECoreType::Story; }
  std::int32_t GetProgress() const override { return progress; }
  std::int32_t progress = 7;
};

// A board of the activation tests with the booster group (CoreCompletionInstaller) and
// the scene's routines, which run on a headless application's frames. Step() is one
// fixed step and one frame.
class BoosterBoard {
 public:
  explicit BoosterBoard(const std::vector<std::string>& rows, const std::function<void(engine::di::Scope&)>& more = {})
      : app(std::make_unique<engine::HeadlessPlatform>()),
        fibers(app.GetScene()),
        fibersController(fibers),
        board(rows, activation_test::ContentExplosions(), nullptr, [this, more](engine::di::Scope& scope) {
          scope.BindInstance<app::IFiberManager>(fibers);
          scope.BindInstance<app::IFibersController>(fibersController);
          CoreCompletionInstaller(scope);
          if (more) more(scope);
        }) {
    // Every draw of the spawner and the completion goes through the board's seed.
    board.random.SetSeed(20261228);
    spawner = &board.scope.Resolve<IBoostSpawnerController>();
    activation = &board.scope.Resolve<IBoostersActivationController>();
    adder = &board.scope.Resolve<IAddBoostsOnFieldController>();
  }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      board.Step();
      app.Step(1, activation_test::kStep);
    }
  }
  // Steps while `busy` holds, at most `limit`; the steps taken.
  template <typename F>
  int StepWhile(F busy, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (!busy()) return i;
      Step();
    }
    return limit;
  }

  // Replaces the board's level record (spawn points, difficulty) and refills it from the
  // rows.
  void Relevel(const std::vector<std::string>& rows, const std::function<void(LevelData&)>& edit) {
    LevelData data;
    const auto height = static_cast<std::int32_t>(rows.size());
    for (std::int32_t row = 0; row < height; ++row)
      for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows[row].size()); ++x)
        if (rows[row][x] != '#') data.Frame.push_back({x, height - 1 - row});
    edit(data);
    board.board.model.InitializeLevel(data);
    for (std::int32_t row = 0; row < height; ++row)
      for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows[row].size()); ++x)
        if (auto block = board.board.Make(rows[row][x], {x, height - 1 - row})) board.board.model.PutBlock(block);
  }

  // The board as rows of KindAt, the top row first.
  std::vector<std::string> Kinds() const {
    const RectInt size = board.board.model.Size();
    std::vector<std::string> rows;
    for (std::int32_t y = size.y + size.height - 1; y >= size.y; --y) {
      std::string row;
      for (std::int32_t x = size.x; x < size.x + size.width; ++x) row += board.KindAt({x, y});
      rows.push_back(row);
    }
    return rows;
  }

  engine::Application app;
  app::FiberManager fibers;
  app::FibersController fibersController;
  activation_test::ActivationScene board;
  IBoostSpawnerController* spawner = nullptr;
  IBoostersActivationController* activation = nullptr;
  IAddBoostsOnFieldController* adder = nullptr;
};

}  // namespace board::testing
