#pragma once
// Which panels a window shows, whether the dimming blocker lies behind it, whether a
// tap on the background closes it and whether it is a front window: designer data per
// scene (content/ui/window_settings/). The database lives for the whole run and
// answers for the scene being entered, following the scene switcher.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_type.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "ui/windows/window_type.h"

namespace app {
class IContextSwitcherController;
}

namespace ui {

class WindowOpenSetting {
 public:
  WindowOpenSetting() = default;
  WindowOpenSetting(EWindowType windowType, std::vector<EPanelType> panelTypes, bool isShowBlocker,
                    bool closeOnBackground)
      : _windowType(windowType),
        _panelTypes(std::move(panelTypes)),
        _isShowBlocker(isShowBlocker),
        _closeOnBackground(closeOnBackground) {}

  EWindowType WindowType() const { return _windowType; }
  // The panels shown while this window is the current one.
  const std::vector<EPanelType>& PanelTypes() const { return _panelTypes; }
  bool IsShowBlocker() const { return _isShowBlocker; }
  bool CloseOnBackground() const { return _closeOnBackground; }

 private:
  EWindowType _windowType = EWindowType::None;
  std::vector<EPanelType> _panelTypes;
  bool _isShowBlocker = false;
  bool _closeOnBackground = false;
};

struct WindowOpenSettingsDatabaseAsset {
  std::vector<WindowOpenSetting> WindowSettings;
  std::vector<EWindowType> FrontWindowTypes;
};

class SceneWindowSettingsData {
 public:
  SceneWindowSettingsData(app::ESceneType sceneType, std::shared_ptr<const WindowOpenSettingsDatabaseAsset> base,
                          std::shared_ptr<const WindowOpenSettingsDatabaseAsset> overrides)
      : _sceneType(sceneType), _baseSettings(std::move(base)), _overrideSettings(std::move(overrides)) {}
  app::ESceneType SceneType() const { return _sceneType; }
  // Either may be none.
  const std::shared_ptr<const WindowOpenSettingsDatabaseAsset>& BaseSettings() const { return _baseSettings; }
  const std::shared_ptr<const WindowOpenSettingsDatabaseAsset>& OverrideSettings() const { return _overrideSettings; }

 private:
  app::ESceneType _sceneType;
  std::shared_ptr<const WindowOpenSettingsDatabaseAsset> _baseSettings;
  std::shared_ptr<const WindowOpenSettingsDatabaseAsset> _overrideSettings;
};

class WindowSettingsDatabaseAsset {
 public:
  WindowSettingsDatabaseAsset() = default;
  explicit WindowSettingsDatabaseAsset(std::vector<SceneWindowSettingsData> settingsData)
      : _settingsData(std::move(settingsData)) {}
  const std::vector<SceneWindowSettingsData>& Data() const { return _settingsData; }

 private:
  std::vector<SceneWindowSettingsData> _settingsData;
};

// Reads "<folder>/window_settings.json" (the list of scenes, each naming its base and
// override assets) and the assets it names ("<folder>/<name>.json"). The error names the
// file and the entry that does not read.
engine::Result<WindowSettingsDatabaseAsset> ReadWindowSettingsDatabaseAsset(const std::string& folder);
// One asset's text: {"WindowSettings": [{"_windowType": 1, "_panelTypes": [1, 5],
// "_isShowBlocker": false, "_closeOnBacgkround": false}], "FrontWindowTypes": [9]}.
engine::Result<WindowOpenSettingsDatabaseAsset> ReadWindowOpenSettingsDatabaseAsset(const std::string& text);

class IWindowsOpenSettingsDatabase {
 public:
  virtual ~IWindowsOpenSettingsDatabase() = default;
  // Forces the scene the answers are for (the level editor sets CoreStory).
  virtual void SetCurrentScene(app::ESceneType scene) = 0;
  // The window's setting in the current scene; nullptr when the scene or the window
  // has none.
  virtual const WindowOpenSetting* Get(EWindowType windowType) const = 0;
  virtual bool IsFrontWindow(EWindowType windowType) const = 0;
};

class WindowsOpenSettingsDatabase : public IWindowsOpenSettingsDatabase, public engine::IDisposable {
 public:
  WindowsOpenSettingsDatabase(app::IContextSwitcherController& contextSwitcherController,
                              const WindowSettingsDatabaseAsset& asset);

  void SetCurrentScene(app::ESceneType scene) override { _currentScene = scene; }
  const WindowOpenSetting* Get(EWindowType windowType) const override;
  bool IsFrontWindow(EWindowType windowType) const override;
  void Dispose() override { _onBeforeSwitch.Reset(); }

  app::ESceneType CurrentScene() const { return _currentScene; }

 private:
  void Lay(app::ESceneType scene, const std::shared_ptr<const WindowOpenSettingsDatabaseAsset>& asset);

  app::IContextSwitcherController& _contextSwitcherController;
  std::map<app::ESceneType, std::map<EWindowType, WindowOpenSetting>> _windowsDict;
  std::map<app::ESceneType, std::shared_ptr<const WindowOpenSettingsDatabaseAsset>> _settingsDatabaseDict;
  app::ESceneType _currentScene = app::ESceneType::None;
  engine::Subscription _onBeforeSwitch;
};

}  // namespace ui
