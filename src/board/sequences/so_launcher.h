#pragma once
// The level's step sequences. The begin steps (ICoreBeginLauncher) and the end steps
// (ICoreEndLauncher) are single instances of the level scene, installed by launcher
// installers that give each its Order; each list runs sorted by Order (stable) as one
// launcher queue, one step a frame after the previous one's OnDone. ISOLauncherData is
// the only state the end steps share.

#include <cstdint>
#include <vector>

#include "app/initialization.h"
#include "app/launcher.h"
#include "board/flow/core_begin_launcher.h"
#include "engine/core/event.h"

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
