/*
 * Reads the board input's JSON text into a settings struct, checking ranges on the way.
 * LoadCoreInputDatabaseAsset passes the file's text to the parser, Read finds the asset's record,
 * and ReadCamera fills the camera part through Number. The first error stops the reading and gains
 * its place in the record, then the source name, as it travels back out.
 */
#include "board/input/input_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/record_codec.h"

namespace board {

namespace {

using engine::LoadError;
using engine::Result;
using json = nlohmann::json;

// A number at or above `least` (and below `below` when given), or the default.
Result<float> Number(const json& object, const std::string& field, float fallback, float least, float below = 0.0f) {
  auto read = codec::fields::Number(object, field, fallback);
  if (!read) return read;
  const float v = *read;
  // Written as a negated comparison so that NaN, for which every ordering test is false, is
  // rejected too.
  if (!(v >= least)) return LoadError::At(field, "must be at least " + std::to_string(least));
  // An upper bound counts only when it exceeds `least`: a pair of 0 and 1 demands v < 1, while 1
  // and 0 leaves v unbounded above.
  if (below > least && !(v < below)) return LoadError::At(field, "must be below " + std::to_string(below));
  return v;
}

Result<GameCameraFitSettings> ReadCamera(const json& object) {
  GameCameraFitSettings c;
  if (!object.is_object()) return LoadError::At({}, "must be a record");
  struct Field {
    const char* name;
    float* value;
    float least;
    float below;
  };
  const Field fields[] = {
      {"_sideMargin", &c._sideMargin, 0.0f, 0.0f},
      {"_topReserved", &c._topReserved, 0.0f, 1.0f},
      {"_bottomReserved", &c._bottomReserved, 0.0f, 1.0f},
      {"_minCellsWide", &c._minCellsWide, 1.0f, 0.0f},
      {"_minCellsHigh", &c._minCellsHigh, 1.0f, 0.0f},
      {"_topReservedForTexts", &c._topReservedForTexts, 0.0f, 1.0f},
  };
  for (const Field& f : fields) {
    // The struct's own default, still in place at this point, is passed as the fallback and then
    // overwritten with the result.
    auto v = Number(object, f.name, *f.value, f.least, f.below);
    if (!v) return std::move(v.Error());
    *f.value = *v;
  }
  // The board needs some of the window's height.
  if (!(c._topReserved + c._bottomReserved <= 0.9f))
    return LoadError::At("_bottomReserved", "with _topReserved leaves less than a tenth of the window to the board");
  // Each reserve may pass its own range and still fail here: 0.5 and 0.45 are both below 1 but add
  // up to 0.95.
  if (!(c._topReservedForTexts + c._bottomReserved <= 0.9f))
    return LoadError::At("_topReservedForTexts",
                         "with _bottomReserved leaves less than a tenth of the window to the board");
  return c;
}

Result<CoreInputDatabaseAsset> Read(const json& root) {
  if (root.is_discarded()) return LoadError::At({}, "not valid JSON");
  const char* key = "CoreInputDatabaseAsset";
  // The order of the tests matters: indexing a const JSON object with an absent key is undefined
  // in nlohmann, so `contains` has to come first.
  if (!root.is_object() || !root.contains(key) || !root[key].is_object()) return LoadError::At(key, "missing");
  const json& asset = root[key];
  CoreInputDatabaseAsset data;
  if (asset.contains("_camera")) {
    auto camera = ReadCamera(asset["_camera"]);
    if (!camera) return std::move(camera.Error()).Under("_camera").Under(key);
    data._camera = *camera;
  }
  return data;
}

}  // namespace

Result<CoreInputDatabaseAsset> ParseCoreInputDatabaseAsset(const std::string& text, const std::string& source) {
  // With exceptions off, malformed text yields a discarded value, which Read turns into an error.
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  Result<CoreInputDatabaseAsset> result = Read(root);
  if (!result) return std::move(result.Error()).InFile(source);
  return result;
}

Result<CoreInputDatabaseAsset> LoadCoreInputDatabaseAsset(const std::string& path) {
  return engine::LoadFile(path, [&](const std::string& text) { return ParseCoreInputDatabaseAsset(text, path); });
}

}  // namespace board
