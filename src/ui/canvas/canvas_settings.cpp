#include "ui/canvas/canvas_settings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/app/platform.h"

namespace ui {

namespace {

using nlohmann::json;

bool ParseObject(const std::string& text, json& root, std::string& error) {
  root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return false;
  }
  return true;
}

bool ReadCanvasType(const json& value, const std::string& what, ECanvasType& out, std::string& error) {
  if (!value.is_number_integer()) {
    error = what + " is not a whole number";
    return false;
  }
  const auto v = value.get<std::int32_t>();
  if (!IsCanvasType(v)) {
    error = what + " = " + std::to_string(v) + " names no canvas kind";
    return false;
  }
  out = static_cast<ECanvasType>(v);
  return true;
}

bool ReadNumber(const json& object, const char* key, const std::string& what, float& out, std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_number()) {
    error = what + "." + key + " is not a number";
    return false;
  }
  out = it->get<float>();
  return true;
}

}  // namespace

bool ReadCanvasSettingsDatabaseAsset(const std::string& text, CanvasSettingsDatabaseAsset& out, std::string& error) {
  json root;
  if (!ParseObject(text, root, error)) return false;
  std::vector<CanvasRenderModeData> datas;
  if (auto list = root.find("_canvasData"); list != root.end()) {
    if (!list->is_array()) {
      error = "_canvasData is not a list";
      return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      const auto& entry = (*list)[i];
      const std::string what = "_canvasData[" + std::to_string(i) + "]";
      if (!entry.is_object() || !entry.contains("CanvasType")) {
        error = what + " needs a CanvasType";
        return false;
      }
      CanvasRenderModeData data;
      if (!ReadCanvasType(entry["CanvasType"], what + ".CanvasType", data.CanvasType, error)) return false;
      if (auto order = entry.find("Order"); order != entry.end()) {
        if (!order->is_number_integer()) {
          error = what + ".Order is not a whole number";
          return false;
        }
        data.Order = order->get<int>();
      }
      auto space = entry.find("CameraSpaceData");
      if (space == entry.end() || !space->is_object()) {
        error = what + " needs a CameraSpaceData object";
        return false;
      }
      if (!ReadNumber(*space, "PlaneDistance", what + ".CameraSpaceData", data.CameraSpaceData.PlaneDistance, error))
        return false;
      if (auto layer = space->find("SortingLayerName"); layer != space->end()) {
        if (!layer->is_string() || layer->get<std::string>().empty()) {
          error = what + ".CameraSpaceData.SortingLayerName is not a sorting layer name";
          return false;
        }
        data.CameraSpaceData.SortingLayerName = layer->get<std::string>();
      }
      for (const auto& earlier : datas)
        if (earlier.CanvasType == data.CanvasType) {
          error = what + ": canvas kind " + std::to_string(static_cast<int>(data.CanvasType)) + " is listed twice";
          return false;
        }
      datas.push_back(std::move(data));
    }
  }
  out = CanvasSettingsDatabaseAsset(std::move(datas));
  return true;
}

bool ReadCanvasMatchSettingsDatabase(const std::string& text, CanvasMatchSettingsDatabase& out, std::string& error) {
  json root;
  if (!ParseObject(text, root, error)) return false;
  float defaultMatch = 0.5f;
  if (!ReadNumber(root, "_defaultMatchData", "settings", defaultMatch, error)) return false;
  if (defaultMatch < 0.0f || defaultMatch > 1.0f) {
    error = "_defaultMatchData must be from 0 to 1";
    return false;
  }
  std::vector<CanvasMatchData> bands;
  if (auto list = root.find("_canvasMatchDatas"); list != root.end()) {
    if (!list->is_array()) {
      error = "_canvasMatchDatas is not a list";
      return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      const auto& entry = (*list)[i];
      const std::string what = "_canvasMatchDatas[" + std::to_string(i) + "]";
      if (!entry.is_object() || !entry.contains("Aspect") || !entry.contains("MatchValue")) {
        error = what + " needs an Aspect and a MatchValue";
        return false;
      }
      CanvasMatchData band;
      if (!ReadNumber(entry, "Aspect", what, band.Aspect, error)) return false;
      if (!ReadNumber(entry, "MatchValue", what, band.MatchValue, error)) return false;
      if (!(band.Aspect > 0.0f)) {
        error = what + ".Aspect must be above 0";
        return false;
      }
      if (band.MatchValue < 0.0f || band.MatchValue > 1.0f) {
        error = what + ".MatchValue must be from 0 to 1";
        return false;
      }
      bands.push_back(band);
    }
  }
  std::vector<ECanvasType> kinds;
  if (auto list = root.find("_matchCanvases"); list != root.end()) {
    if (!list->is_array()) {
      error = "_matchCanvases is not a list";
      return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      ECanvasType kind{};
      if (!ReadCanvasType((*list)[i], "_matchCanvases[" + std::to_string(i) + "]", kind, error)) return false;
      kinds.push_back(kind);
    }
  }
  out = CanvasMatchSettingsDatabase(defaultMatch, std::move(bands), std::move(kinds));
  return true;
}

CanvasSettingsDataProvider::CanvasSettingsDataProvider(const CanvasSettingsDatabaseAsset& canvasSettingsDatabase) {
  for (const auto& data : canvasSettingsDatabase.CanvassData()) _canvasDatas.emplace(data.CanvasType, data);
}

const CanvasRenderModeData* CanvasSettingsDataProvider::GetCanvasData(ECanvasType canvasType) const {
  auto it = _canvasDatas.find(canvasType);
  return it == _canvasDatas.end() ? nullptr : &it->second;
}

std::string CanvasSettingsDataProvider::GetSortingLayer(ECanvasType canvasType) const {
  const auto* data = GetCanvasData(canvasType);
  return data ? data->CameraSpaceData.SortingLayerName : std::string(DefaultSortingLayer);
}

int CanvasSettingsDataProvider::GetSortingOrder(ECanvasType canvasType) const {
  const auto* data = GetCanvasData(canvasType);
  return data ? data->Order : DefaultSortOrder;
}

CanvasMatchController::CanvasMatchController(const CanvasMatchSettingsDatabase& matchSettingsDatabase,
                                             const engine::IPlatform& screen)
    : _matchSettingsDatabase(matchSettingsDatabase), _screen(screen) {}

float CanvasMatchController::GetCanvasScalerMatch(ECanvasType canvasType) const {
  return Match(_matchSettingsDatabase, canvasType, _screen.ScreenWidth(), _screen.ScreenHeight());
}

float CanvasMatchController::Match(const CanvasMatchSettingsDatabase& settings, ECanvasType canvasType, int screenWidth,
                                   int screenHeight) {
  const auto& kinds = settings.MatchCanvases();
  if (std::find(kinds.begin(), kinds.end(), canvasType) == kinds.end()) return settings.DefaultMatchData();
  // A window not yet sized has no shape to match.
  if (screenWidth <= 0 || screenHeight <= 0) return settings.DefaultMatchData();
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  const CanvasMatchData* best = nullptr;
  for (const auto& band : settings.CanvasMatchDatas()) {
    if (band.Aspect < aspect) continue;
    if (!best || band.Aspect < best->Aspect) best = &band;
  }
  return best ? best->MatchValue : settings.DefaultMatchData();
}

}  // namespace ui
