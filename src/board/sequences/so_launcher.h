#pragma once
// The level's step sequences. The begin steps (ICoreBeginLauncher) and the end steps
// (ICoreEndLauncher) are single instances of the level scene, installed by launcher
// installers that give each its Order; each list runs sorted by Order (stable) as one
// launcher queue, one step a frame after the previous one's OnDone. ISOLauncherData is
// the only state the end steps share.

#include <cstdint>
#include <vector>

#include "app/fibers.h"
#include "app/initialization.h"
#include "app/launcher.h"
#include "board/loading/core_begin_launcher.h"
#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"

namespace board {

// One step of the end sequence.
class ICoreEndLauncher : public app::ILauncher {
 public:
  virtual std::int32_t Order() const = 0;
  virtual void SetOrder(std::int32_t order) = 0;
};

class ISOLauncherData {
 public:
  virtual ~ISOLauncherData() = default;
  // The player skipped a presentation of the end sequence: later steps leave out their
  // windows.
  virtual bool IsSkipped() const = 0;
  virtual void SetIsSkipped(bool value) = 0;
  // The player chose the next level from the level-reward window.
  virtual bool RunNextLevel() const = 0;
  virtual void SetRunNextLevel(bool value) = 0;
  virtual void Clear() = 0;
};

class ISOLauncherStorage {
 public:
  virtual ~ISOLauncherStorage() = default;
  virtual const std::vector<ICoreBeginLauncher*>& GetBeginLaunchers() const = 0;
  virtual const std::vector<ICoreEndLauncher*>& GetEndLaunchers() const = 0;
  // The end launcher with the highest Order; nullptr in a scene without end launchers.
  virtual ICoreEndLauncher* GetLastLauncher() = 0;
};

class ISOLauncherSequenceExecutor {
 public:
  virtual ~ISOLauncherSequenceExecutor() = default;
  engine::Event<> OnFinishBegin;
  engine::Event<> OnFinishEnd;
  virtual void ExecuteBegin() = 0;
  virtual void ExecuteEnd() = 0;
};

class ILevelLoader;
class ILevelContextProvider;
class ICoreQuitController;

// Both flags false at creation and after Clear.
class SOLauncherData : public ISOLauncherData {
 public:
  bool IsSkipped() const override { return _isSkipped; }
  void SetIsSkipped(bool value) override { _isSkipped = value; }
  bool RunNextLevel() const override { return _runNextLevel; }
  void SetRunNextLevel(bool value) override { _runNextLevel = value; }
  void Clear() override {
    _isSkipped = false;
    _runNextLevel = false;
  }

 private:
  bool _isSkipped = false;
  bool _runNextLevel = false;
};

// The scene's launchers of both sequences, each list sorted once by Order (stable, so
// equal orders keep their binding order). It owns none of them: they are single
// instances of the scope and serve every level played in it.
class SOLauncherStorage : public ISOLauncherStorage {
 public:
  SOLauncherStorage(std::vector<ICoreBeginLauncher*> beginLaunchers, std::vector<ICoreEndLauncher*> endLaunchers);
  const std::vector<ICoreBeginLauncher*>& GetBeginLaunchers() const override { return _beginLaunchers; }
  const std::vector<ICoreEndLauncher*>& GetEndLaunchers() const override { return _endLaunchers; }
  ICoreEndLauncher* GetLastLauncher() override { return _endLaunchers.empty() ? nullptr : _endLaunchers.back(); }

 private:
  std::vector<ICoreBeginLauncher*> _beginLaunchers;
  std::vector<ICoreEndLauncher*> _endLaunchers;
};

// Runs a copy of one sorted list on the project's launcher controller; the list's
// finish event comes when the queue is empty or a step stopped it (OnDoneAll).
class SOLauncherSequenceExecutor : public ISOLauncherSequenceExecutor, public engine::IDisposable {
 public:
  SOLauncherSequenceExecutor(ISOLauncherStorage& storage, app::ILauncherController& launcherController)
      : _storage(storage), _launcherController(launcherController) {}
  void ExecuteBegin() override;
  void ExecuteEnd() override;
  // A sequence still running is stopped without its finish event: the project's
  // controller must not keep this scene's queue.
  void Dispose() override;

 private:
  void Execute(std::vector<app::ILauncher*> queue, engine::Event<>& onFinish);

  ISOLauncherStorage& _storage;
  app::ILauncherController& _launcherController;
  // The queue the launcher controller works through (it takes steps out of it).
  std::vector<app::ILauncher*> _queue;
  bool _running = false;
  bool _disposed = false;
};

// Ties the level loader, the two sequences and the exit of the scene together: loads
// the first level when the scope initialises, begins every level that is ready, and
// after the end sequence opens the play-level window for the next level or leaves.
class SOLauncherController : public app::ICommonInitializable, public engine::IDisposable {
 public:
  SOLauncherController(ILevelLoader& levelLoader, ILevelContextProvider& levelContext,
                       ISOLauncherSequenceExecutor& soLauncherSequenceExecutor, ui::IUiController& uiController,
                       ICoreQuitController& coreQuitController, ISOLauncherData& launcherData,
                       app::IFiberManager& fiberManager);
  void Initialize() override;
  void Dispose() override;

 private:
  void OnFinishEnd();
  engine::Routine WaitWindowSwitching();

  ILevelLoader& _levelLoader;
  ILevelContextProvider& _levelContext;
  ISOLauncherSequenceExecutor& _soLauncherSequenceExecutor;
  ui::IUiController& _uiController;
  ICoreQuitController& _coreQuitController;
  ISOLauncherData& _launcherData;
  app::IFiberManager& _fiberManager;
  engine::SubscriptionBag _subscriptions;
  engine::RoutineHandle _waitWindowSwitching;
};

}  // namespace board
