#pragma once
// The home scene's launch queue: after the intro, the features that may act when a
// home scene starts (rewards, offers, events, tutorials, the lives window) run one
// after another. Which launcher types run, and in which order, come from the
// "EventsLaunchSettings" record, else from the scene's default list. The queue is cut
// short as soon as a window opens that leads into a level or stands in its way.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/event_launcher.h"
#include "app/initialization.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "ui/windows/ui_controller.h"

namespace app {
class ICurtainsController;
}
namespace config {
class IConfigDatabase;
}
namespace ui {
class IScreenTouchBlocker;
}

namespace storage {
class IDebugConsoleStorage;
}

namespace meta {

class CutscenesController;

struct LaunchData {
  app::ELauncherType LauncherType = app::ELauncherType::WaitCurtains;
  bool Enable = false;
  bool operator==(const LaunchData&) const = default;
};

// The record of EConfigType::EventsLaunchSettings: {"LaunchData": [{"LauncherType": 18,
// "Enable": true}, ...]}; the list's order is the queue's order.
struct EventsLaunchData {
  std::optional<std::vector<::meta::LaunchData>> LaunchData;
};

engine::Result<void> ReadConfig(const std::string& text, EventsLaunchData& out);
// The designer's default list, the same shape; a bad text names the field.
engine::Result<EventsLaunchData> ReadEventsLaunchData(const std::string& text);

class IEventsLaunchDataProvider {
 public:
  virtual ~IEventsLaunchDataProvider() = default;
  // The list in force: the record's when it has one, else the default list.
  virtual const std::vector<LaunchData>& GetLaunchData() const = 0;
};

class EventsLaunchDataProvider : public IEventsLaunchDataProvider, public app::IDataInitializable {
 public:
  EventsLaunchDataProvider(config::IConfigDatabase& configDatabase, EventsLaunchData defaultSettings);
  // Reads the record once per scene.
  void Initialize() override;
  const std::vector<LaunchData>& GetLaunchData() const override;

 private:
  config::IConfigDatabase& _configDatabase;
  EventsLaunchData _defaultSettings;
  std::optional<EventsLaunchData> _settings;
  std::vector<LaunchData> _none;
};

class IEventsLaunchController {
 public:
  virtual ~IEventsLaunchController() = default;
  virtual void StartLaunch() = 0;
};

class EventsLaunchController : public IEventsLaunchController,
                               public ui::IAfterWindowSwitchListener,
                               public engine::IDisposable {
 public:
  // A scene binds at most one launcher per type; of two, the first is kept.
  // `cutscenes` may be none (a scene without cutscenes).
  EventsLaunchController(IEventsLaunchDataProvider& dataProvider, app::ILauncherController& launcherController,
                         ui::IUiController& uiController, std::vector<app::IEventLauncher*> launchers,
                         storage::IDebugConsoleStorage& debugConsoleStorage,
                         const CutscenesController* cutscenes = nullptr);

  // The entries enabled by the list or by the debug console whose type has a launcher
  // in the scene, in the list's order
  // (an entry listed twice runs twice); entries of types without a launcher are
  // skipped without a word. A step starts once the player is back on the home screen
  // with no window switching and no cutscene playing: most steps open a window, which
  // would be refused mid-switch, would throw the player out of a window another feature
  // opened (the journal), or would stand over a cutscene whose window another window
  // took off (a pet's preview under the journal) and be in its way at its end.
  void StartLaunch() override;
  // The play-level, all-levels-complete and lives windows stop the queue; the step that
  // runs is not told, and the queue is not restarted.
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  // The launcher controller lives on after the scene: a queue of this scene's steps
  // must not outlive them.
  void Dispose() override;

  const std::vector<app::ILauncher*>& Queue() const { return _queue; }

 private:
  IEventsLaunchDataProvider& _dataProvider;
  app::ILauncherController& _launcherController;
  ui::IUiController& _uiController;
  storage::IDebugConsoleStorage& _debugConsoleStorage;
  const CutscenesController* _cutscenes;
  std::map<app::ELauncherType, app::IEventLauncher*> _launchers;
  // The launcher controller keeps this very list as its queue.
  std::vector<app::ILauncher*> _queue;
  // From StartLaunch until the launcher controller reports the queue ended.
  bool _running = false;
};

// The queue's step that holds it until the curtains have finished an animation since
// the scene was made (put first, until they have opened on the new scene); screen
// touches are blocked while the curtains move.
class WaitCurtainsLauncher : public app::IEventLauncher, public engine::IDisposable {
 public:
  WaitCurtainsLauncher(app::ICurtainsController& curtainsController, ui::IScreenTouchBlocker& screenTouchBlocker);

  app::ELauncherType LauncherType() const override { return app::ELauncherType::WaitCurtains; }
  void Launch() override;
  void Dispose() override;

 private:
  void OnAnimationStart();
  void OnAnimationFinish();

  ui::IScreenTouchBlocker& _screenTouchBlocker;
  bool _isLaunchOpen = false;
  bool _isAnimationFinished = false;
  // Blocks given and not yet taken back, so disposal never leaves the screen blocked.
  int _blocks = 0;
  engine::Subscription _start;
  engine::Subscription _finish;
};

}  // namespace meta
