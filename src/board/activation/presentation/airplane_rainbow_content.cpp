// Readers of the designer data of the airplane, its target priority and the rainbow's
// effect. Each file keeps its record under a key named after the record and writes kinds
// as member names (or numbers).
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "board/activation/airplane/airplane_activation.h"
#include "board/activation/airplane/target_priority.h"
#include "board/model/block_model_factory.h"
#include "board/model/content_kinds.h"
#include "board/ports/rainbow_visual_effects.h"
#include "board/presentation/effects/rainbow_visual_effects.h"
#include "engine/core/record_codec.h"

namespace board {

namespace {

using engine::LoadError;
using engine::Result;
using nlohmann::json;

using codec::KindNames;
using codec::fields::Index;
using codec::fields::Kind;
using codec::fields::ParseWith;
using codec::fields::Root;
using codec::fields::Seconds;
using codec::fields::Text;
using codec::fields::Whole;

// Built once, at the first call, and shared by later ones. A new rule needs a row here before the
// data can name it.
const KindNames<EPriorityType>& PriorityTypes() {
  static const KindNames<EPriorityType> names{"priority rule",
                                              {{EPriorityType::Not, "Not"},
                                               {EPriorityType::MinusPerLayer, "MinusPerLayer"},
                                               {EPriorityType::Graviration, "Graviration"},
                                               {EPriorityType::LockPriority, "LockPriority"},
                                               {EPriorityType::Roll, "Roll"},
                                               {EPriorityType::Roulette, "Roulette"}}};
  return names;
}

// Reads one row, used for the fallback record and for each row of the list. Errors carry a path
// relative to the row; the caller puts the row's own place in front with Under.
Result<BlockPriorityData> ReadPriorityRecord(const json& row) {
  if (!row.is_object()) return LoadError::At({}, "must be a record");
  BlockPriorityData record;
  // The type is the one field read without a default to fall back on; the others are given 0 or
  // Not.
  auto type = Kind(row, "Type", BlockKinds());
  if (!type) return std::move(type.Error());
  auto priority = Whole(row, "Priority", 0);
  if (!priority) return std::move(priority.Error());
  auto rule = Kind(row, "DopPriorityType", PriorityTypes(), EPriorityType::Not);
  if (!rule) return std::move(rule.Error());
  auto amount = Whole(row, "DopPriority", 0);
  if (!amount) return std::move(amount.Error());
  record.Type = *type;
  record.Priority = *priority;
  record.DopPriorityType = *rule;
  record.DopPriority = *amount;
  return record;
}

// Stops at the first error, so a caller gets either a complete asset or the error, never a
// half-filled one.
Result<BlockPriorityDatabaseAsset> ReadPriority(const json& root) {
  auto found = Root(root, "BlockPriorityDatabaseAsset");
  if (!found) return std::move(found.Error());
  // The first star opens the result, the second follows the pointer in it. r refers into the
  // document, so nothing is copied.
  const json& r = **found;
  BlockPriorityDatabaseAsset asset;
  auto level = Whole(r, "_levelGoalPriority", 0);
  if (!level) return std::move(level.Error());
  auto plaid = Whole(r, "_plaidGoalPriority", 0);
  if (!plaid) return std::move(plaid.Error());
  asset._levelGoalPriority = *level;
  asset._plaidGoalPriority = *plaid;
  // The fallback record is required. Its presence must be tested first, because indexing a const
  // json object with a missing key is undefined.
  if (!r.contains("_defoultBlockPriorityData")) return LoadError::At("_defoultBlockPriorityData", "missing");
  auto fallback = ReadPriorityRecord(r["_defoultBlockPriorityData"]);
  if (!fallback) return std::move(fallback.Error()).Under("_defoultBlockPriorityData");
  asset._defoultBlockPriorityData = *fallback;
  const auto rows = r.find("_blockPriorityDatas");
  // A missing list is accepted and leaves only the fallback, while a list of the wrong kind is an
  // error. The end test has to come before the iterator is followed.
  if (rows != r.end() && !rows->is_array()) return LoadError::At("_blockPriorityDatas", "must be a list");
  if (rows == r.end()) return asset;
  // Remembers the row at which each type was first met, so that a repeated type is refused with
  // both places named.
  std::unordered_map<EBlockType, std::size_t> seen;
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const auto at = Index("_blockPriorityDatas", i);
    auto record = ReadPriorityRecord((*rows)[i]);
    if (!record) return std::move(record.Error()).Under(at);
    // When the type is already present, emplace leaves the old entry alone and returns it. With
    // one type in rows 0 and 3, the error is placed at row 3 and first->second gives 0.
    const auto [first, fresh] = seen.emplace(record->Type, i);
    if (!fresh)
      return LoadError::At(at + ".Type", std::string(BlockTypeName(record->Type)) + " already has a row at " +
                                             Index("_blockPriorityDatas", first->second));
    asset._blockPriorityDatas.push_back(*record);
  }
  return asset;
}

Result<AirplaneSettingsAsset> ReadAirplane(const json& root) {
  auto found = Root(root, "AirplaneSettingsAsset");
  if (!found) return std::move(found.Error());
  AirplaneSettingsAsset asset;
  // The asset's own initial values serve as defaults, so they are set in one place, the type's
  // declaration.
  auto speed = Seconds(**found, "_flightSpeed", asset._flightSpeed);
  if (!speed) return std::move(speed.Error());
  // Applies to the default as well as to a value from the file. Written as a negation so that a
  // NaN is refused too.
  if (!(*speed > 0.0f)) return LoadError::At("_flightSpeed", "must be above 0 cells per second");
  auto least = Seconds(**found, "_minFlightTime", asset._minFlightTime);
  if (!least) return std::move(least.Error());
  asset._flightSpeed = *speed;
  asset._minFlightTime = *least;
  return asset;
}

// Turns four fractions into bytes. Its errors have an empty path, since only the caller knows
// which row the colour belongs to.
Result<engine::Color> ReadColor(const json& v) {
  if (!v.is_array() || v.size() != 4) return LoadError::At({}, "must be [red, green, blue, alpha], each 0 to 1");
  std::uint8_t c[4];
  for (std::size_t i = 0; i < 4; ++i) {
    // The kind is tested first because get<double> throws on a value that is not a number. The
    // range must hold before the cast below, as a double that does not fit a byte has no defined
    // conversion. Whole numbers 0 and 1 pass.
    if (!v[i].is_number() || v[i].get<double>() < 0.0 || v[i].get<double>() > 1.0)
      return LoadError::At({}, "must be [red, green, blue, alpha], each 0 to 1");
    // Adding 0.5 before the cut rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1.0
    // gives 255.5, cut to 255.
    c[i] = static_cast<std::uint8_t>(v[i].get<double>() * 255.0 + 0.5);
  }
  return engine::Color{c[0], c[1], c[2], c[3]};
}

// Joins two records of one document, the effects and the ball colours; both are looked up through
// Root and an error in either fails the whole read.
Result<RainbowVisualEffectsContent> ReadRainbow(const json& root) {
  auto effects = Root(root, "RainbowVisualEffectDatabaseAsset");
  if (!effects) return std::move(effects.Error());
  RainbowVisualEffectsContent content;
  auto& e = content.effects;
  // Pairs each field name with the member it fills, so a new text field needs only another pair.
  // The pairs deduce to one type, as the list requires, because names of different lengths all
  // decay to const char*.
  for (const auto& [field, out] : {std::pair{"_rainbowActivationEffect", &e._rainbowActivationEffect},
                                   std::pair{"_rainbowBombSpawnEffect", &e._rainbowBombSpawnEffect},
                                   std::pair{"_rainbowRayMeshCreator", &e._rainbowRayMeshCreator},
                                   std::pair{"_rainbowChipShakeEffect", &e._rainbowChipShakeEffect}}) {
    auto name = Text(**effects, field, std::string());
    if (!name) return std::move(name.Error()).Under("RainbowVisualEffectDatabaseAsset");
    *out = *name;
  }
  for (const auto& [field, out] :
       {std::pair{"_startDelay", &e._startDelay}, std::pair{"_rayShowTime", &e._rayShowTime},
        std::pair{"_raysDuration", &e._raysDuration}, std::pair{"_activationDuration", &e._activationDuration},
        std::pair{"_finishDelay", &e._finishDelay}}) {
    // *out still holds the member's initial value here and serves as the default before it is
    // overwritten.
    auto time = Seconds(**effects, field, *out);
    if (!time) return std::move(time.Error()).Under("RainbowVisualEffectDatabaseAsset");
    *out = *time;
  }
  auto colors = Root(root, "RainbowBallColorDatabaseAsset");
  if (!colors) return std::move(colors.Error());
  const auto rows = (*colors)->find("_chipBasedColors");
  // Without a list of colours the effects are still returned, and the colours stay as they were
  // constructed.
  if (rows == (*colors)->end()) return content;
  if (!rows->is_array()) return LoadError::At("RainbowBallColorDatabaseAsset._chipBasedColors", "must be a list");
  for (std::size_t i = 0; i < rows->size(); ++i) {
    // The path starts with the record's name because this document has two records.
    const auto at = "RainbowBallColorDatabaseAsset." + Index("_chipBasedColors", i);
    const json& row = (*rows)[i];
    if (!row.is_object()) return LoadError::At(at, "must be a record");
    auto chip = Kind(row, "_chipType", ChipKinds());
    if (!chip) return std::move(chip.Error()).Under(at);
    // Tested before the indexing below, which needs the key to exist.
    if (!row.contains("_chipColor")) return LoadError::At(at + "._chipColor", "missing");
    auto color = ReadColor(row["_chipColor"]);
    if (!color) return std::move(color.Error()).Under(at + "._chipColor");
    // Rows are kept in file order, and a chip type may appear more than once, unlike the types of
    // the priority rows.
    content.colors._chipBasedColors.push_back({*chip, *color});
  }
  return content;
}

}  // namespace

// The text form does the work and the Load form adds only the file, so the same checks apply to
// both. `source` serves the error text.
Result<BlockPriorityDatabaseAsset> ParseBlockPriorityDatabaseAsset(const std::string& text, const std::string& source) {
  return ParseWith<BlockPriorityDatabaseAsset>(text, source, ReadPriority);
}

Result<BlockPriorityDatabaseAsset> LoadBlockPriorityDatabaseAsset(const std::string& path) {
  // The path is used twice: to open the file and as the source that errors name.
  return engine::LoadFile(path, [&](const std::string& text) { return ParseBlockPriorityDatabaseAsset(text, path); });
}

Result<AirplaneSettingsAsset> ParseAirplaneSettingsAsset(const std::string& text, const std::string& source) {
  return ParseWith<AirplaneSettingsAsset>(text, source, ReadAirplane);
}

Result<AirplaneSettingsAsset> LoadAirplaneSettingsAsset(const std::string& path) {
  return engine::LoadFile(path, [&](const std::string& text) { return ParseAirplaneSettingsAsset(text, path); });
}

Result<RainbowVisualEffectsContent> ParseRainbowVisualEffectsContent(const std::string& text,
                                                                     const std::string& source) {
  return ParseWith<RainbowVisualEffectsContent>(text, source, ReadRainbow);
}

Result<RainbowVisualEffectsContent> LoadRainbowVisualEffectsContent(const std::string& path) {
  // The lambda captures by reference, so it is meant to run only during this call, while `path` is
  // alive.
  return engine::LoadFile(path, [&](const std::string& text) { return ParseRainbowVisualEffectsContent(text, path); });
}

}  // namespace board
