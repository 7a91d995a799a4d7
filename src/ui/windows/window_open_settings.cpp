#include "ui/windows/window_open_settings.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "app/scene_switching.h"
#include "engine/files/files.h"

namespace ui {

namespace {

using nlohmann::json;

// Unwinds a read to its public entry, which answers the LoadError; nothing else sees it.
struct ReadError {
  engine::LoadError error;
};

[[noreturn]] void Fail(std::string field, std::string reason) {
  throw ReadError{engine::LoadError::At(std::move(field), std::move(reason))};
}

std::int32_t ReadInt(const json& value, const std::string& what) {
  if (!value.is_number_integer()) Fail(what, "not a whole number");
  return value.get<std::int32_t>();
}

bool ReadBool(const json& object, const char* key, const std::string& what) {
  auto it = object.find(key);
  if (it == object.end()) return false;
  if (!it->is_boolean()) Fail(what + "." + key, "not true or false");
  return it->get<bool>();
}

EWindowType ReadWindowType(const json& value, const std::string& what) {
  const std::int32_t number = ReadInt(value, what);
  if (!IsWindowType(number)) Fail(what, std::to_string(number) + " names no window");
  return static_cast<EWindowType>(number);
}

WindowOpenSetting ReadSetting(const json& object, const std::string& what) {
  if (!object.is_object()) Fail(what, "not an object");
  auto type = object.find("_windowType");
  if (type == object.end()) Fail(what, "has no _windowType");
  const EWindowType windowType = ReadWindowType(*type, what + "._windowType");
  const std::string name = what + " (window " + std::to_string(static_cast<int>(windowType)) + ")";
  std::vector<EPanelType> panels;
  if (auto it = object.find("_panelTypes"); it != object.end()) {
    if (!it->is_array()) Fail(name + "._panelTypes", "not a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const std::string item = name + "._panelTypes[" + std::to_string(i) + "]";
      const std::int32_t number = ReadInt((*it)[i], item);
      if (!IsPanelType(number)) Fail(item, std::to_string(number) + " names no panel");
      panels.push_back(static_cast<EPanelType>(number));
    }
  }
  return WindowOpenSetting(windowType, std::move(panels), ReadBool(object, "_isShowBlocker", name),
                           ReadBool(object, "_closeOnBacgkround", name));
}

WindowOpenSettingsDatabaseAsset ReadAsset(const json& root) {
  if (!root.is_object()) Fail({}, "the text is not a JSON object");
  WindowOpenSettingsDatabaseAsset asset;
  if (auto it = root.find("WindowSettings"); it != root.end()) {
    if (!it->is_array()) Fail("WindowSettings", "not a list");
    for (std::size_t i = 0; i < it->size(); ++i)
      asset.WindowSettings.push_back(ReadSetting((*it)[i], "WindowSettings[" + std::to_string(i) + "]"));
  }
  if (auto it = root.find("FrontWindowTypes"); it != root.end()) {
    if (!it->is_array()) Fail("FrontWindowTypes", "not a list");
    for (std::size_t i = 0; i < it->size(); ++i)
      asset.FrontWindowTypes.push_back(ReadWindowType((*it)[i], "FrontWindowTypes[" + std::to_string(i) + "]"));
  }
  return asset;
}

json ParseText(const std::string& text) {
  json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) Fail({}, "not a JSON text");
  return value;
}

}  // namespace

engine::Result<WindowOpenSettingsDatabaseAsset> ReadWindowOpenSettingsDatabaseAsset(const std::string& text) {
  try {
    return ReadAsset(ParseText(text));
  } catch (const ReadError& e) {
    return e.error;
  }
}

engine::Result<WindowSettingsDatabaseAsset> ReadWindowSettingsDatabaseAsset(const std::string& folder) {
  const std::string listPath = folder + "/window_settings.json";
  std::string file = listPath;
  try {
    const auto listText = engine::Files::ReadText(listPath);
    if (!listText) Fail({}, "cannot be read");
    const json root = ParseText(*listText);
    if (!root.is_object()) Fail({}, "the text is not a JSON object");
    auto list = root.find("_settingsData");
    if (list == root.end() || !list->is_array()) Fail("_settingsData", "not a list");

    std::map<std::string, std::shared_ptr<const WindowOpenSettingsDatabaseAsset>> assets;
    auto load = [&](const json& entry, const char* key,
                    const std::string& what) -> std::shared_ptr<const WindowOpenSettingsDatabaseAsset> {
      auto it = entry.find(key);
      if (it == entry.end() || it->is_null()) return nullptr;
      if (!it->is_string()) Fail(what + "." + key, "not an asset name");
      const std::string name = it->get<std::string>();
      if (auto found = assets.find(name); found != assets.end()) return found->second;
      const std::string assetPath = folder + "/" + name + ".json";
      const auto text = engine::Files::ReadText(assetPath);
      if (!text) Fail(what + "." + key, "asset '" + name + "' (" + assetPath + ") cannot be read");
      try {
        auto asset = std::make_shared<const WindowOpenSettingsDatabaseAsset>(ReadAsset(ParseText(*text)));
        assets[name] = asset;
        return asset;
      } catch (const ReadError&) {
        file = assetPath;
        throw;
      }
    };

    std::vector<SceneWindowSettingsData> data;
    for (std::size_t i = 0; i < list->size(); ++i) {
      const json& entry = (*list)[i];
      const std::string what = "_settingsData[" + std::to_string(i) + "]";
      if (!entry.is_object()) Fail(what, "not an object");
      auto scene = entry.find("_sceneType");
      if (scene == entry.end()) Fail(what, "has no _sceneType");
      const std::int32_t sceneNumber = ReadInt(*scene, what + "._sceneType");
      if (sceneNumber < 0 || sceneNumber > 10)
        Fail(what + "._sceneType", std::to_string(sceneNumber) + " names no scene");
      auto base = load(entry, "_baseSettings", what);
      auto overrides = load(entry, "_overrideSettings", what);
      data.emplace_back(static_cast<app::ESceneType>(sceneNumber), std::move(base), std::move(overrides));
    }
    return WindowSettingsDatabaseAsset(std::move(data));
  } catch (const ReadError& e) {
    return e.error.InFile(file);
  }
}

WindowsOpenSettingsDatabase::WindowsOpenSettingsDatabase(app::IContextSwitcherController& contextSwitcherController,
                                                         const WindowSettingsDatabaseAsset& asset)
    : _contextSwitcherController(contextSwitcherController) {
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
  _settingsDatabaseDict[scene] = asset;
  auto& windows = _windowsDict[scene];
  for (const auto& setting : asset->WindowSettings) windows[setting.WindowType()] = setting;
}

const WindowOpenSetting* WindowsOpenSettingsDatabase::Get(EWindowType windowType) const {
  auto scene = _windowsDict.find(_currentScene);
  if (scene == _windowsDict.end()) return nullptr;
  auto window = scene->second.find(windowType);
  return window == scene->second.end() ? nullptr : &window->second;
}

bool WindowsOpenSettingsDatabase::IsFrontWindow(EWindowType windowType) const {
  auto asset = _settingsDatabaseDict.find(_currentScene);
  if (asset == _settingsDatabaseDict.end() || !asset->second) return false;
  const auto& front = asset->second->FrontWindowTypes;
  for (EWindowType type : front)
    if (type == windowType) return true;
  return false;
}

}  // namespace ui
