#pragma once
// Stand-ins around the level's step sequences: steps that record when they were
// launched and finish as told, a loader that is ready at once, a window stack whose
// switches the test drives, a quit that is counted and the designer's orders by name.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "board/flow/level_loader.h"
#include "board/goals/core_quit_controller.h"
#include "board/sequences/so_launcher.h"
#include "board/sequences/so_launcher_context.h"
#include "ui/windows/ui_controller.h"

namespace board::testing {

using StepLog = std::vector<std::string>;

enum class EStepFinish { Done, DoneAll, Manual };

// One step of either sequence: Base is ICoreBeginLauncher or ICoreEndLauncher.
template <typename Base>
class RecordingStep : public Base {
 public:
  RecordingStep(std::string name, StepLog& log, const app::testing::FiberTestDouble& fibers,
                EStepFinish finish = EStepFinish::Done)
      : name(std::move(name)), finish(finish), _log(&log), _fibers(&fibers) {}
  void Launch() override {
    _log->push_back(name);
    launchFrames.push_back(_fibers->FrameIndex());
    if (onLaunch) onLaunch();
    if (finish == EStepFinish::Done) this->OnDone.Raise();
    if (finish == EStepFinish::DoneAll) this->OnDoneAll.Raise();
  }
  std::int32_t Order() const override { return order; }
  void SetOrder(std::int32_t value) override { order = value; }

  std::string name;
  EStepFinish finish;
  std::function<void()> onLaunch;
  std::vector<std::uint64_t> launchFrames;
  std::int32_t order = 0;

 private:
  StepLog* _log;
  const app::testing::FiberTestDouble* _fibers;
};

using BeginStep = RecordingStep<ICoreBeginLauncher>;
using EndStep = RecordingStep<ICoreEndLauncher>;

class InstantLoader : public ILevelLoader {
 public:
  void LoadLevel(const std::string& levelName) override {
    loaded.push_back(levelName);
    OnLevelReady.Raise();
  }
  std::vector<std::string> loaded;
};

class FixedLevelContext : public ILevelContextProvider {
 public:
  ECoreType CoreType() const override { return ECoreType::Story; }
  std::int32_t GetLevelNumber() override { return 1; }
  std::string GetLevelName() override { return name; }
  std::optional<std::string> GetNextCoreLevel() override { return std::nullopt; }
  std::string name = "QZ_1";
};

// Current and IsWindowSwitching are the test's; the requests are logged.
class ScriptedUi : public ui::IUiController {
 public:
  explicit ScriptedUi(StepLog& log) : _log(&log) {}
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return switching; }
  void OpenEnqueue(ui::EWindowType type) override { _log->push_back("OpenEnqueue " + Name(type)); }
  void OpenSingle(ui::EWindowType type) override { _log->push_back("OpenSingle " + Name(type)); }
  void BackOnce() override { _log->push_back("BackOnce"); }
  void BackFull() override { _log->push_back("BackFull"); }

  static std::string Name(ui::EWindowType type) { return std::to_string(static_cast<int>(type)); }

  ui::EWindowType current = ui::EWindowType::MainWindow;
  bool switching = false;

 private:
  StepLog* _log;
};

class CountedQuit : public ICoreQuitController {
 public:
  explicit CountedQuit(StepLog& log) : _log(&log) {}
  void Quit() override { _log->push_back("Quit"); }

 private:
  StepLog* _log;
};

class NamedOrders : public ISOLauncherOrders {
 public:
  std::int32_t OrderOf(const std::string& installerName) const override {
    const auto it = orders.find(installerName);
    return it == orders.end() ? 0 : it->second;
  }
  std::map<std::string, std::int32_t> orders;
};

}  // namespace board::testing
