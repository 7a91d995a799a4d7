/*
 * Runs the level's begin and end step sequences over recording fakes and gathers what happens into
 * one ordered log. SequenceScope binds the fakes, then the sequence components, into a single
 * container scope. A test first adds its steps, then calls Start, which builds the scope, listens
 * for the two finish events and initialises. Steps, window requests, the quit and the finish
 * events all write to the same log, so their relative order can be compared. The loader keeps its
 * own list instead.
 */
#pragma once
// Stand-ins around the level's step sequences: steps that record when they were
// launched and finish as told, a loader that is ready at once, a window stack whose
// switches the test drives, a quit that is counted, the designer's orders by name, and
// a scope with the sequence components over them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/global_settings.h"
#include "board/goals/core_quit_controller.h"
#include "board/model/level_loading.h"
#include "board/sequences/sequences_installer.h"
#include "board/sequences/so_launcher.h"
#include "board/sequences/so_launcher_context.h"
#include "engine/di/container.h"
#include "ui/windows/ui_controller.h"

namespace board::testing {

using StepLog = std::vector<std::string>;

// Done raises OnDone and DoneAll raises OnDoneAll, both before Launch returns. Manual raises
// neither, so the step stays open until the test raises one of them itself.
enum class EStepFinish { Done, DoneAll, Manual };

// One step of either sequence: Base is ICoreBeginLauncher or ICoreEndLauncher.
template <typename Base>
class RecordingStep : public Base {
 public:
  RecordingStep(std::string name, StepLog& log, const app::testing::FiberTestDouble& fibers,
                EStepFinish finish = EStepFinish::Done)
      : name(std::move(name)), finish(finish), _log(&log), _fibers(&fibers) {}
  void Launch() override {
    // Name and frame are recorded before anything is raised, so whatever a listener logs in
    // response comes after this step's own entry.
    _log->push_back(name);
    launchFrames.push_back(_fibers->FrameIndex());
    // Runs before finish is read, so the hook can still change how this very launch ends.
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
    // Raised inside the call, so a listener must be subscribed before LoadLevel; by then the name
    // is already in the list.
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
  // Only logs: current and switching stay as they are until the test changes them. A type with the
  // value 2 gives "OpenEnqueue 2".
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
    // A name nobody registered gets order 0 rather than an error.
    return it == orders.end() ? 0 : it->second;
  }
  std::map<std::string, std::int32_t> orders;
};

// The sequence components as BindLevelSequences makes them, over steps bound through
// their launcher installers' names.
struct SequenceScope {
  SequenceScope() {
    scope.BindInstance(fibers).As<app::IFiberManager, app::IFiberProjectManager>();
    scope.BindInstance(launchers).As<app::ILauncherController>();
    scope.BindInstance(loader).As<ILevelLoader>();
    scope.BindInstance(context).As<ILevelContextProvider>();
    scope.BindInstance(uiController).As<ui::IUiController>();
    scope.BindInstance(quit).As<ICoreQuitController>();
    scope.BindInstance(orders).As<ISOLauncherOrders>();
    BindLevelSequences(scope);
  }
  // Disposes while every member is still alive, including those declared after the scope, which
  // would otherwise be destroyed before it.
  ~SequenceScope() { scope.Dispose(); }

  template <typename Step, typename Interface>
  void AddStep(const std::string& name, std::int32_t order, EStepFinish finish) {
    // The order and the binding must share this key. AddBegin("Intro", 3) stores 3 under
    // "IntroLauncherInstaller", the name OrderOf is then asked for.
    const std::string installer = name + "LauncherInstaller";
    orders.orders[installer] = order;
    BindSOLauncher<Step>(scope, installer).template As<Interface>().FromFactory([this, name, finish](auto&) {
      auto step = std::make_unique<Step>(name, log, fibers, finish);
      // The returned unique_ptr carries the ownership; the map keeps a plain pointer, and only
      // once the factory has run.
      steps[name] = step.get();
      return step;
    });
  }
  void AddBegin(const std::string& name, std::int32_t order, EStepFinish finish = EStepFinish::Done) {
    AddStep<BeginStep, ICoreBeginLauncher>(name, order, finish);
  }
  void AddEnd(const std::string& name, std::int32_t order, EStepFinish finish = EStepFinish::Done) {
    AddStep<EndStep, ICoreEndLauncher>(name, order, finish);
  }

  // Builds the scope and runs its common initialisation (the controller loads the level).
  void Start() {
    scope.Build();
    executor = &scope.Resolve<ISOLauncherSequenceExecutor>();
    data = &scope.Resolve<ISOLauncherData>();
    // Subscribed before Initialize, because the loader and Done steps answer at once and a
    // sequence may finish during that call.
    finishes += executor->OnFinishBegin.Subscribe([this] { log.push_back("FinishBegin"); });
    finishes += executor->OnFinishEnd.Subscribe([this] { log.push_back("FinishEnd"); });
    for (auto* initializable : scope.ResolveAll<app::ICommonInitializable>()) initializable->Initialize();
  }
  // The map holds void pointers, so a step must be fetched by the accessor matching how it was
  // added: Begin for AddBegin, End for AddEnd. A step not yet created makes at() throw.
  BeginStep& Begin(const std::string& name) { return *static_cast<BeginStep*>(steps.at(name)); }
  EndStep& End(const std::string& name) { return *static_cast<EndStep*>(steps.at(name)); }

  StepLog log;
  app::GlobalSettingsData settings;
  app::testing::FiberTestDouble fibers;
  // Built from settings and fibers, so it must stay declared below them; likewise the log comes
  // before the fakes that point to it.
  app::LauncherController launchers{settings, fibers};
  InstantLoader loader;
  FixedLevelContext context;
  ScriptedUi uiController{log};
  CountedQuit quit{log};
  NamedOrders orders;
  engine::di::Scope scope{"level"};
  std::map<std::string, void*> steps;
  ISOLauncherSequenceExecutor* executor = nullptr;
  ISOLauncherData* data = nullptr;
  engine::SubscriptionBag finishes;
};

}  // namespace board::testing
