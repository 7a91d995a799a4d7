/*
 * Turns the window settings files into shared, read-only assets and answers questions about them
 * for one current scene. Reading starts with the scene list and then loads the assets it names,
 * going through a store that lasts for the whole process. The database's constructor lays each
 * scene's base and override into maps keyed by scene. Get and IsFrontWindow look only under
 * _currentScene, which changes when a scene switch begins or when SetCurrentScene is called.
 */
#include "ui/windows/window_open_settings.h"

#include <utility>

#include "app/scene_switching.h"
#include "engine/core/parsed_files.h"
#include "engine/core/record_codec.h"
#include "engine/files/files.h"
#include "ui/windows/settings_kinds.h"

namespace ui {

namespace {

// The members of one window's row as the asset writes them.
struct WindowOpenSettingRow {
  EWindowType _windowType = EWindowType::None;
  std::vector<EPanelType> _panelTypes;
  bool _isShowBlocker = false;
  // Spelled as the key in the asset files; the codec's field name has to match the data, not the
  // accessor CloseOnBackground.
  bool _closeOnBacgkround = false;
};

const codec::Record<WindowOpenSettingRow>& WindowOpenSettingRowCodec() {
  // Built on the first call and never destroyed, so the reference stays valid even while other
  // statics are torn down at exit.
  static const auto& rows = *new auto(
      codec::Record<WindowOpenSettingRow>(codec::Rules::Config)
          .Field("_windowType", &WindowOpenSettingRow::_windowType, KnownWindowType(), codec::Presence::Required)
          .Field("_panelTypes", &WindowOpenSettingRow::_panelTypes, codec::ListOf<EPanelType>(KnownPanelType()))
          .Field("_isShowBlocker", &WindowOpenSettingRow::_isShowBlocker)
          .Field("_closeOnBacgkround", &WindowOpenSettingRow::_closeOnBacgkround));
  return rows;
}

// A window's setting read through its row.
struct WindowOpenSettingKind {
  engine::Result<void> Read(const codec::json& value, WindowOpenSetting& out, const codec::Context& context) const {
    WindowOpenSettingRow row;
    // A failed read returns here, before `out` is touched, so the caller's setting changes only on
    // success.
    if (auto read = WindowOpenSettingRowCodec().Read(value, row, context); !read) return read;
    out = WindowOpenSetting(row._windowType, std::move(row._panelTypes), row._isShowBlocker, row._closeOnBacgkround);
    return {};
  }
  codec::ordered_json Write(const WindowOpenSetting& setting) const {
    // The braces fill the row by position, so this order must follow the row's members; swapping
    // the two flags would still compile and write them under each other's key.
    return WindowOpenSettingRowCodec().Write(
        {setting.WindowType(), setting.PanelTypes(), setting.IsShowBlocker(), setting.CloseOnBackground()});
  }
};

const codec::Record<WindowOpenSettingsDatabaseAsset>& WindowOpenSettingsCodec() {
  static const auto& assets =
      *new auto(codec::Record<WindowOpenSettingsDatabaseAsset>(codec::Rules::Config)
                    .Field("WindowSettings", &WindowOpenSettingsDatabaseAsset::WindowSettings,
                           codec::ListOf<WindowOpenSetting>(WindowOpenSettingKind{}))
                    .Field("FrontWindowTypes", &WindowOpenSettingsDatabaseAsset::FrontWindowTypes,
                           codec::ListOf<EWindowType>(KnownWindowType())));
  return assets;
}

// One scene's entry of the list: the assets are named, read after the list.
struct SceneSettingsRow {
  app::ESceneType _sceneType = app::ESceneType::None;
  // Both hold an asset's file name without folder or extension; an empty name stands for no asset.
  std::string _baseSettings;
  std::string _overrideSettings;
};

struct SceneSettingsList {
  std::vector<SceneSettingsRow> _settingsData;
};

const codec::Record<SceneSettingsList>& SceneSettingsListCodec() {
  static const auto& rows =
      *new auto(codec::Record<SceneSettingsRow>(codec::Rules::Config)
                    .Field("_sceneType", &SceneSettingsRow::_sceneType, KnownSceneType(), codec::Presence::Required)
                    .Field("_baseSettings", &SceneSettingsRow::_baseSettings, codec::TextOrNull{})
                    .Field("_overrideSettings", &SceneSettingsRow::_overrideSettings, codec::TextOrNull{}));
  static const auto& list = *new auto(codec::Record<SceneSettingsList>(codec::Rules::Config)
                                          .Field("_settingsData", &SceneSettingsList::_settingsData,
                                                 codec::ListOf<SceneSettingsRow>(rows), codec::Presence::Required));
  return list;
}

}  // namespace

// Knows only the text, not where it came from; the loader below adds the file path to an error.
engine::Result<WindowOpenSettingsDatabaseAsset> ReadWindowOpenSettingsDatabaseAsset(const std::string& text) {
  return WindowOpenSettingsCodec().ReadText(text);
}

// The first failure ends the whole read, so a caller gets either each listed scene or an error,
// not a partial list.
engine::Result<WindowSettingsDatabaseAsset> ReadWindowSettingsDatabaseAsset(const std::string& folder) {
  const std::string listPath = folder + "/window_settings.json";
  const auto listText = engine::Files::ReadText(listPath);
  if (!listText) return engine::LoadError::At({}, "cannot be read").InFile(listPath);
  auto list = SceneSettingsListCodec().ReadText(*listText);
  if (!list) return std::move(list.Error()).InFile(listPath);

  std::map<std::string, std::shared_ptr<const WindowOpenSettingsDatabaseAsset>> assets;
  // An asset named twice is read once and shared.
  auto load = [&](const std::string& name,
                  const std::string& field) -> engine::Result<std::shared_ptr<const WindowOpenSettingsDatabaseAsset>> {
    // No name is a success with a null pointer, which the database's constructor skips.
    if (name.empty()) return std::shared_ptr<const WindowOpenSettingsDatabaseAsset>();
    if (auto found = assets.find(name); found != assets.end()) return found->second;
    const std::string assetPath = folder + "/" + name + ".json";
    // Game after game in one process (seeded level runs) reads an unchanged asset once.
    auto& parsedFiles = engine::ParsedFiles<WindowOpenSettingsDatabaseAsset>::Process();
    // The store is asked by path first, and the file's text is read here only on a miss. It is
    // then asked again with that text, so parsing happens only when both lookups fail.
    if (auto unchanged = parsedFiles.FindUnchanged(assetPath)) return assets[name] = unchanged;
    const auto text = engine::Files::ReadText(assetPath);
    // Reported against the list file and its field, since that is where the name is written; a
    // parse error below is reported against the asset itself.
    if (!text)
      return engine::LoadError::At(field, "asset '" + name + "' (" + assetPath + ") cannot be read").InFile(listPath);
    if (auto known = parsedFiles.Find(assetPath, *text)) return assets[name] = known;
    auto asset = ReadWindowOpenSettingsDatabaseAsset(*text);
    if (!asset) return std::move(asset.Error()).InFile(assetPath);
    auto shared = std::make_shared<const WindowOpenSettingsDatabaseAsset>(std::move(*asset));
    assets[name] = shared;
    // Kept only after a successful parse, so a broken asset is read again on the next load.
    parsedFiles.Keep(assetPath, *text, shared);
    return shared;
  };

  std::vector<SceneWindowSettingsData> data;
  for (std::size_t i = 0; i < list->_settingsData.size(); ++i) {
    const SceneSettingsRow& row = list->_settingsData[i];
    const std::string at = codec::Indexed("_settingsData", i);
    auto base = load(row._baseSettings, at + "._baseSettings");
    if (!base) return std::move(base.Error());
    auto overrides = load(row._overrideSettings, at + "._overrideSettings");
    if (!overrides) return std::move(overrides.Error());
    data.emplace_back(row._sceneType, std::move(*base), std::move(*overrides));
  }
  return WindowSettingsDatabaseAsset(std::move(data));
}

WindowsOpenSettingsDatabase::WindowsOpenSettingsDatabase(app::IContextSwitcherController& contextSwitcherController,
                                                         const WindowSettingsDatabaseAsset& asset)
    : _contextSwitcherController(contextSwitcherController),
      // Made lazily, perhaps after a switch began: the scene asked for is the one shown.
      _currentScene(contextSwitcherController.NextScene()) {
  // A scene forced through SetCurrentScene lasts until the next switch begins, when this
  // overwrites it. After Dispose only SetCurrentScene changes the scene.
  _onBeforeSwitch = _contextSwitcherController.OnBeforeSwitch.Subscribe(
      [this] { _currentScene = _contextSwitcherController.NextScene(); });
  for (const auto& sceneData : asset.Data()) {
    _windowsDict[sceneData.SceneType()];
    // A scene's settings are the base's with the override's laid over them window by
    // window; its front windows are the override's list when there is one.
    if (sceneData.BaseSettings()) Lay(sceneData.SceneType(), sceneData.BaseSettings());
    if (sceneData.OverrideSettings()) Lay(sceneData.SceneType(), sceneData.OverrideSettings());
  }
}

void WindowsOpenSettingsDatabase::Lay(app::ESceneType scene,
                                      const std::shared_ptr<const WindowOpenSettingsDatabaseAsset>& asset) {
  // The asset laid last supplies the front windows alone, without merging. With [9] in the base
  // and an empty list in the override, IsFrontWindow(9) is false.
  _settingsDatabaseDict[scene] = asset;
  auto& windows = _windowsDict[scene];
  // A setting is replaced whole, not field by field: if the base gives window 1 panels [1, 5] with
  // a blocker and the override gives it [2] without one, the result is [2] and no blocker. Windows
  // that only the base has stay, and within one asset a later entry for the same window wins.
  for (const auto& setting : asset->WindowSettings) windows[setting.WindowType()] = setting;
}

// The pointer leads into _windowsDict, which is filled only during construction, so it stays valid
// as long as the database. After a scene change it still describes the earlier scene, so ask again
// then.
const WindowOpenSetting* WindowsOpenSettingsDatabase::Get(EWindowType windowType) const {
  auto scene = _windowsDict.find(_currentScene);
  if (scene == _windowsDict.end()) return nullptr;
  auto window = scene->second.find(windowType);
  return window == scene->second.end() ? nullptr : &window->second;
}

// Depends on the front list alone: a listed window counts even when Get has no setting for it, and
// a scene without assets has no front windows.
bool WindowsOpenSettingsDatabase::IsFrontWindow(EWindowType windowType) const {
  auto asset = _settingsDatabaseDict.find(_currentScene);
  if (asset == _settingsDatabaseDict.end() || !asset->second) return false;
  const auto& front = asset->second->FrontWindowTypes;
  for (EWindowType type : front)
    if (type == windowType) return true;
  return false;
}

}  // namespace ui
