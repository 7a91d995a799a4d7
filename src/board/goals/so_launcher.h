#pragma once
// The end sequence of a level (least form: what the level finish starts and listens
// to). End launchers are sorted by Order once, stable, and run as one launcher queue.

#include <cstdint>
#include <vector>

#include "app/initialization.h"
#include "app/launcher.h"
#include "engine/core/event.h"

namespace board {

// One step of the end sequence.
class ICoreEndLauncher : public app::ILauncher {
 public:
  virtual std::int32_t Order() const = 0;
};

class ISOLauncherStorage {
 public:
  virtual ~ISOLauncherStorage() = default;
  // The end launcher with the highest Order; nullptr in a scene without end launchers.
  virtual ICoreEndLauncher* GetLastLauncher() = 0;
};

class ISOLauncherSequenceExecutor {
 public:
  virtual ~ISOLauncherSequenceExecutor() = default;
  // Raised when the queue started by ExecuteEnd is done.
  engine::Event<> OnFinishEnd;
  // Runs every end launcher in Order, one step per frame, each after the previous
  // one's OnDone.
  virtual void ExecuteEnd() = 0;
};

class ILevelLoader;
class ILevelContextProvider;
class IStateMechanicController;
class ICoreBeginLauncher;

// The level's begin (least form until the goals bring their windows): the scene's common
// initialisation loads the level its context names; once the board is built the begin
// steps run in their Order, one after the other, and then the move loop runs, as the
// begin sequence's run step does.
class SOLauncherController : public app::ICommonInitializable, public engine::IDisposable {
 public:
  SOLauncherController(ILevelLoader& levelLoader, ILevelContextProvider& levelContext,
                       IStateMechanicController& stateMechanicController, app::ILauncherController& launchers,
                       std::vector<ICoreBeginLauncher*> beginLaunchers);
  void Initialize() override;
  void Dispose() override;

 private:
  ILevelLoader& _levelLoader;
  ILevelContextProvider& _levelContext;
  IStateMechanicController& _stateMechanicController;
  app::ILauncherController& _launchers;
  std::vector<ICoreBeginLauncher*> _beginLaunchers;
  std::vector<app::ILauncher*> _queue;
  engine::Subscription _onReady;
};

}  // namespace board
