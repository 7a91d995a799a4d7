/*
 * Turns two JSON texts into checked tables and answers from them how a canvas kind is sorted and
 * placed and which scaling weight suits the screen. The two readers stop at the first bad value
 * with an error naming its place, and hand back a database only when everything they read has
 * passed. The provider copies its entries into a map of its own. The match controller keeps
 * references to its database and to the screen, so both must outlive it.
 */
#include "ui/canvas/canvas_settings.h"

#include <algorithm>

#include "engine/app/platform.h"
#include "engine/core/record_codec.h"

namespace ui {

namespace {

using codec::json;
using engine::LoadError;
using engine::Result;

// Every game of a process reads the same shipped text: its parse is shared, read only.
Result<std::shared_ptr<const json>> ParseObject(const std::string& text) {
  auto root = codec::ParseContentText(text);
  // Text that does not parse and valid JSON of another shape, such as a list, end in the same
  // error, so the readers can look up keys on the root without checking its type again.
  if (root->is_discarded() || !root->is_object()) return LoadError::At({}, "not a JSON object");
  return root;
}

// A 32-bit whole number: a larger one is refused, not wrapped.
Result<std::int32_t> ReadWhole(const json& value, const std::string& what) {
  std::int32_t v = 0;
  // Only the reason is taken from the codec's error; the place is given again from `what`.
  if (auto read = codec::Whole<std::int32_t>{}.Read(value, v, codec::Context{codec::Rules::Config, what}); !read)
    return LoadError::At(what, read.Error().reason);
  return v;
}

Result<ECanvasType> ReadCanvasType(const json& value, const std::string& what) {
  const auto whole = ReadWhole(value, what);
  if (!whole) return whole.Error();
  const std::int32_t v = *whole;
  // The range is checked before the cast, so 13 or -1 becomes an error here and never an enum
  // value without a name.
  if (!IsCanvasType(v)) return LoadError::At(what, std::to_string(v) + " names no canvas kind");
  return static_cast<ECanvasType>(v);
}

// The number under `key`, or `fallback` when the key is absent.
Result<float> ReadNumber(const json& object, const char* key, const std::string& what, float fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  // A key that is present but null is an error too, not a reason to use the fallback. An empty
  // `what` stands for the root, where the place is the bare key; otherwise it reads like
  // "_canvasMatchDatas[0].Aspect".
  if (!it->is_number()) return LoadError::At(what.empty() ? key : what + "." + key, "not a number");
  return it->get<float>();
}

}  // namespace

Result<CanvasSettingsDatabaseAsset> ReadCanvasSettingsDatabaseAsset(const std::string& text) {
  auto parsed = ParseObject(text);
  if (!parsed) return std::move(parsed.Error());
  const json& root = **parsed;
  std::vector<CanvasRenderModeData> datas;
  // A missing list is accepted and gives an empty database, for which the provider answers with
  // its defaults.
  if (auto list = root.find("_canvasData"); list != root.end()) {
    if (!list->is_array()) return LoadError::At("_canvasData", "not a list");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const auto& entry = (*list)[i];
      const std::string what = "_canvasData[" + std::to_string(i) + "]";
      if (!entry.is_object() || !entry.contains("CanvasType")) return LoadError::At(what, "needs a CanvasType");
      CanvasRenderModeData data;
      const auto type = ReadCanvasType(entry["CanvasType"], what + ".CanvasType");
      if (!type) return type.Error();
      data.CanvasType = *type;
      // An entry without an Order keeps the struct's 0. The provider's DefaultSortOrder of 1
      // serves only kinds that have no entry at all.
      if (auto order = entry.find("Order"); order != entry.end()) {
        const auto whole = ReadWhole(*order, what + ".Order");
        if (!whole) return whole.Error();
        data.Order = *whole;
      }
      auto space = entry.find("CameraSpaceData");
      if (space == entry.end() || !space->is_object()) return LoadError::At(what, "needs a CameraSpaceData object");
      const auto distance =
          ReadNumber(*space, "PlaneDistance", what + ".CameraSpaceData", data.CameraSpaceData.PlaneDistance);
      if (!distance) return distance.Error();
      data.CameraSpaceData.PlaneDistance = *distance;
      if (auto layer = space->find("SortingLayerName"); layer != space->end()) {
        // Only the type and emptiness are checked. A name that matches no sorting layer passes
        // here and is dealt with where the name is turned into a layer.
        if (!layer->is_string() || layer->get<std::string>().empty())
          return LoadError::At(what + ".CameraSpaceData.SortingLayerName", "not a sorting layer name");
        data.CameraSpaceData.SortingLayerName = layer->get<std::string>();
      }
      // Refused here because the provider keeps the first entry of a kind, so a second one would
      // be dropped without a word.
      for (const auto& earlier : datas)
        if (earlier.CanvasType == data.CanvasType)
          return LoadError::At(what,
                               "canvas kind " + std::to_string(static_cast<int>(data.CanvasType)) + " is listed twice");
      datas.push_back(std::move(data));
    }
  }
  return CanvasSettingsDatabaseAsset(std::move(datas));
}

Result<CanvasMatchSettingsDatabase> ReadCanvasMatchSettingsDatabase(const std::string& text) {
  auto parsed = ParseObject(text);
  if (!parsed) return std::move(parsed.Error());
  const json& root = **parsed;
  const auto defaultMatch = ReadNumber(root, "_defaultMatchData", "", 0.5f);
  if (!defaultMatch) return defaultMatch.Error();
  if (*defaultMatch < 0.0f || *defaultMatch > 1.0f) return LoadError::At("_defaultMatchData", "must be from 0 to 1");
  std::vector<CanvasMatchData> bands;
  if (auto list = root.find("_canvasMatchDatas"); list != root.end()) {
    if (!list->is_array()) return LoadError::At("_canvasMatchDatas", "not a list");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const auto& entry = (*list)[i];
      const std::string what = "_canvasMatchDatas[" + std::to_string(i) + "]";
      if (!entry.is_object() || !entry.contains("Aspect") || !entry.contains("MatchValue"))
        return LoadError::At(what, "needs an Aspect and a MatchValue");
      // Both keys were found above, so the fallbacks 0 and 0.5 are not used here; ReadNumber
      // serves for its type check and error place.
      const auto aspect = ReadNumber(entry, "Aspect", what, 0.0f);
      if (!aspect) return aspect.Error();
      const auto match = ReadNumber(entry, "MatchValue", what, 0.5f);
      if (!match) return match.Error();
      // A sized screen has a width / height above 0, so a band at 0 or below could never be
      // picked.
      if (!(*aspect > 0.0f)) return LoadError::At(what + ".Aspect", "must be above 0");
      if (*match < 0.0f || *match > 1.0f) return LoadError::At(what + ".MatchValue", "must be from 0 to 1");
      bands.push_back({*aspect, *match});
    }
  }
  std::vector<ECanvasType> kinds;
  // Without this list no kind is covered, and Match gives the default weight whatever the bands
  // say. A kind listed twice does no harm, as the list is only searched for membership.
  if (auto list = root.find("_matchCanvases"); list != root.end()) {
    if (!list->is_array()) return LoadError::At("_matchCanvases", "not a list");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const auto kind = ReadCanvasType((*list)[i], "_matchCanvases[" + std::to_string(i) + "]");
      if (!kind) return kind.Error();
      kinds.push_back(*kind);
    }
  }
  return CanvasMatchSettingsDatabase(*defaultMatch, std::move(bands), std::move(kinds));
}

CanvasSettingsDataProvider::CanvasSettingsDataProvider(const CanvasSettingsDatabaseAsset& canvasSettingsDatabase) {
  // The entries are copied, so the asset may go away afterwards.
  for (const auto& data : canvasSettingsDatabase.CanvassData()) _canvasDatas.emplace(data.CanvasType, data);
}

// The pointer leads into the map, which does not change after construction, so it holds for as
// long as the provider lives.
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
  // Cast before dividing: 1080 / 1920 in whole numbers would be 0 and fit the lowest band, instead
  // of 0.5625.
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  const CanvasMatchData* best = nullptr;
  for (const auto& band : settings.CanvasMatchDatas()) {
    // Aspect is an inclusive upper bound, and the bands may come in any order because all are
    // scanned. With bands 1.0, 0.5 and 0.6 and a screen of 0.5625, 1.0 is taken first, 0.5 is
    // skipped as too narrow, and 0.6 replaces 1.0. A screen of 1.78 is wider than all three, so
    // `best` stays null and the default is returned.
    if (band.Aspect < aspect) continue;
    if (!best || band.Aspect < best->Aspect) best = &band;
  }
  return best ? best->MatchValue : settings.DefaultMatchData();
}

}  // namespace ui
