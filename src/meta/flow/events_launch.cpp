/*
 * Decides which launchers run at the start of a home scene and hands them to the launcher
 * controller as one queue. The entries come from EventsLaunchDataProvider, which needs Initialize
 * first for the configured record to count; StartLaunch filters them into _queue, and _running
 * marks the time in which this scene may stop the controller. WaitCurtainsLauncher is one such
 * step: it listens to the curtains from its construction on, so its Launch can tell whether an
 * animation has already ended.
 */
#include "meta/flow/events_launch.h"

#include <utility>

#include "app/curtains.h"
#include "config/config_database.h"
#include "engine/core/record_codec.h"
#include "meta/cutscenes/cutscenes_controller.h"
#include "storage/debug_console_storage.h"
#include "ui/windows/screen_blockers.h"

namespace meta {

engine::Result<void> ReadConfig(const std::string& text, EventsLaunchData& out) {
  static const auto& launch = *new auto(codec::Record<LaunchData>(codec::Rules::Config)
                                            .Field("LauncherType", &LaunchData::LauncherType)
                                            .Field("Enable", &LaunchData::Enable));
  // No list (null) leaves the designer's default in force.
  static const auto& codec =
      *new auto(codec::Record<EventsLaunchData>(codec::Rules::Config)
                    .Field("LaunchData", &EventsLaunchData::LaunchData,
                           codec::MaybeOf<std::vector<LaunchData>>(codec::ListOf<LaunchData>(launch))));
  return codec.ReadTextInto(text, out);
}

engine::Result<EventsLaunchData> ReadEventsLaunchData(const std::string& text) {
  EventsLaunchData data;
  // Worded as the configuration serializer words it.
  if (auto read = ReadConfig(text, data); !read) return engine::LoadError::At("", codec::ConfigText(read.Error()));
  return data;
}

// ---- the list in force ----

EventsLaunchDataProvider::EventsLaunchDataProvider(config::IConfigDatabase& configDatabase,
                                                   EventsLaunchData defaultSettings)
    : _configDatabase(configDatabase), _defaultSettings(std::move(defaultSettings)) {}

void EventsLaunchDataProvider::Initialize() {
  _settings = _configDatabase.GetConfig<EventsLaunchData>(config::EConfigType::EventsLaunchSettings);
}

const std::vector<LaunchData>& EventsLaunchDataProvider::GetLaunchData() const {
  // An empty list that is present still counts and gives an empty queue; only a missing record or
  // a null list falls through to the default.
  if (_settings && _settings->LaunchData) return *_settings->LaunchData;
  if (_defaultSettings.LaunchData) return *_defaultSettings.LaunchData;
  // The method returns a reference, so the empty case needs a member to refer to, not a temporary.
  return _none;
}

// ---- the queue ----

EventsLaunchController::EventsLaunchController(IEventsLaunchDataProvider& dataProvider,
                                               app::ILauncherController& launcherController,
                                               ui::IUiController& uiController,
                                               std::vector<app::IEventLauncher*> launchers,
                                               storage::IDebugConsoleStorage& debugConsoleStorage,
                                               const CutscenesController* cutscenes)
    : _dataProvider(dataProvider),
      _launcherController(launcherController),
      _uiController(uiController),
      _debugConsoleStorage(debugConsoleStorage),
      _cutscenes(cutscenes) {
  // Null entries are dropped here, so StartLaunch can queue whatever it finds in the map.
  for (app::IEventLauncher* launcher : launchers)
    if (launcher) _launchers.emplace(launcher->LauncherType(), launcher);
}

void EventsLaunchController::StartLaunch() {
  _queue.clear();
  for (const LaunchData& entry : _dataProvider.GetLaunchData()) {
    // The debug console can only add: an entry is dropped when both its own flag and the console's
    // are off.
    if (!entry.Enable && !_debugConsoleStorage.IsEnabledEventLaunch(entry.LauncherType)) continue;
    const auto it = _launchers.find(entry.LauncherType);
    if (it != _launchers.end()) _queue.push_back(it->second);
  }
  // Set before Launch, so that an end reported from inside that call is not overwritten and the
  // queue left marked as running.
  _running = true;
  ui::IUiController* ui = &_uiController;
  const CutscenesController* cutscenes = _cutscenes;
  _launcherController.Launch(
      _queue, [this] { _running = false; },
      [ui, cutscenes] {
        // While this is true the next step waits; without a cutscenes controller only the window
        // conditions count.
        return ui->IsWindowSwitching() || ui->Current() != ui::EWindowType::MainWindow ||
               (cutscenes && cutscenes->InProgress());
      });
}

void EventsLaunchController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  // Only this scene's queue: the project's launcher controller may run another's.
  if (!_running) return;
  if (newWindow == ui::EWindowType::PlayLevel || newWindow == ui::EWindowType::AllLevelsComplete ||
      newWindow == ui::EWindowType::Health)
    _launcherController.StopLaunch();
}

void EventsLaunchController::Dispose() {
  if (_running) _launcherController.StopLaunch();
}

// ---- waiting for the curtains ----

WaitCurtainsLauncher::WaitCurtainsLauncher(app::ICurtainsController& curtainsController,
                                           ui::IScreenTouchBlocker& screenTouchBlocker)
    : _screenTouchBlocker(screenTouchBlocker) {
  _start = curtainsController.OnAnimationStart.Subscribe([this] { OnAnimationStart(); });
  _finish = curtainsController.OnAnimationFinish.Subscribe([this] { OnAnimationFinish(); });
}

void WaitCurtainsLauncher::OnAnimationStart() {
  ++_blocks;
  _screenTouchBlocker.BlockInput(true);
}

void WaitCurtainsLauncher::OnAnimationFinish() {
  // A finish can come without a start seen here, when the curtains were already moving at
  // construction; then there is no block of this step's to take back.
  if (_blocks > 0) {
    --_blocks;
    _screenTouchBlocker.BlockInput(false);
  }
  // Stays set for the life of the step, so a Launch after a finished animation reports done at
  // once.
  _isAnimationFinished = true;
  if (!_isLaunchOpen) return;
  _isLaunchOpen = false;
  OnDone.Raise();
}

void WaitCurtainsLauncher::Launch() {
  _isLaunchOpen = true;
  if (_isAnimationFinished) OnDone.Raise();
}

void WaitCurtainsLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  _start.Reset();
  _finish.Reset();
  // Two starts and one finish leave _blocks at 1, so one release is made here.
  for (; _blocks > 0; --_blocks) _screenTouchBlocker.BlockInput(false);
}

}  // namespace meta
