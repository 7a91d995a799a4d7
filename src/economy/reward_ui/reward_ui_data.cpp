// The designer tables of the reward screens, read from their JSON files.

#include <nlohmann/json.hpp>
#include <string>

#include "contracts/fetchables/fetchables_json.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace economy {

namespace {

using engine::LoadError;
using engine::Result;
using nlohmann::json;

// A member that did not read names its key.
Result<void> Member(const Result<void>& read, const char* key) {
  // The codec's own error is replaced by one that names the key, so the message points at the
  // member to correct.
  if (read) return {};
  return LoadError::At(key, "has the wrong type");
}

// The array under `key` (absent or null: none); an entry `readEntry` refuses is logged
// under `table` and skipped. An error when the value is there but no array.
template <typename T, typename ReadEntry>
Result<void> ReadList(const json& object, const char* key, const char* table, std::vector<T>& out,
                      ReadEntry readEntry) {
  // Cleared first, so an absent or null key leaves an empty list and not whatever the caller had
  // in it.
  out.clear();
  const auto list = object.find(key);
  if (list == object.end() || list->is_null()) return {};
  if (!list->is_array()) return LoadError::At(key, "not a list");
  for (const auto& entry : *list) {
    // Each entry starts from a fresh value, so a half-read entry that is refused leaves nothing
    // behind in the next one. For a list of one good row, the number 7 and one bad row, the result
    // holds one row and the log gets two warnings.
    T value{};
    // The object check comes first because the readers look up members by key, which needs a JSON
    // object.
    if (entry.is_object() && readEntry(entry, value))
      out.push_back(std::move(value));
    else
      engine::Log::Warning(std::string(table) + ": skipped entry " + entry.dump());
  }
  return {};
}

// The key must be present: without this check a row lacking it could pass with the default
// currency its struct starts with. On failure out may already have been written, so callers must
// drop the row.
bool ReadKnownCurrency(const json& entry, const char* key, ECurrencyType& out) {
  if (entry.find(key) == entry.end()) return false;
  if (!codec::ReadMember(entry, key, out)) return false;
  // An enum variable can hold a number that no enumerator has, so the value is checked again as an
  // integer.
  return IsCurrencyType(static_cast<std::int32_t>(out));
}

// An absent or null sprite counts as success and leaves out untouched, which makes sprites
// optional. Only a sprite that is present but unreadable returns false, and that costs the
// caller's whole row.
bool ReadSprite(const json& entry, const char* key, contracts::AssetReferenceAtlasedSprite& out) {
  const auto sprite = entry.find(key);
  if (sprite == entry.end() || sprite->is_null()) return true;
  auto read = contracts::ReadAssetReferenceAtlasedSprite(*sprite);
  if (!read) return false;
  out = std::move(*read);
  return true;
}

// The shared path of the five tables: parse the text, require an object at the top, then let the
// table's own reader fill a default-built value. When the reader fails, its error is returned and
// the partly filled value is discarded.
template <typename T>
Result<T> ReadTable(const std::string& text, Result<void> (*read)(const json& object, T& out)) {
  // Owns the parsed tree. The object pointer below points into it, so it has to live until the
  // reader is done.
  const auto kept = codec::ParseContentText(text);
  const json* object = kept->is_object() ? kept.get() : nullptr;
  if (!object) return LoadError::At({}, "the text is not a JSON object");
  T value;
  if (auto members = read(*object, value); !members) return members.Error();
  return value;
}

Result<void> ReadVisuals(const json& object, RewardVisualDatabaseAsset& out) {
  return ReadList(object, "_rewards", "RewardVisualDatabaseAsset", out._rewards,
                  [](const json& entry, RewardVisualDataAsset& asset) {
                    RewardVisualData& d = asset._data;
                    // Read as a plain number first, so an id without a name is refused before it
                    // is stored as an enum value.
                    std::int32_t kind = 0;
                    if (!codec::ReadMember(entry, "_visualDataTypeId", kind)) return false;
                    if (VisualDataTypeIdName(static_cast<EVisualDataTypeId>(kind)).empty()) return false;
                    d._visualDataTypeId = static_cast<EVisualDataTypeId>(kind);
                    // The chain stops at the first member that does not read, and the entry is
                    // then skipped as a whole; no visual is kept with only some of its texts.
                    return codec::ReadMember(entry, "_showChest", d._showChest) &&
                           codec::ReadMember(entry, "_chestTitle", d._chestTitle, codec::TextOrNull{}) &&
                           codec::ReadMember(entry, "_chestDescription", d._chestDescription, codec::TextOrNull{}) &&
                           codec::ReadMember(entry, "_chestTapText", d._chestTapText, codec::TextOrNull{}) &&
                           codec::ReadMember(entry, "_itemsTitle", d._itemsTitle, codec::TextOrNull{}) &&
                           codec::ReadMember(entry, "_itemsDescription", d._itemsDescription, codec::TextOrNull{}) &&
                           codec::ReadMember(entry, "_itemsTapText", d._itemsTapText, codec::TextOrNull{});
                  });
}

// One row format serves both the tail and the disappear lists. The currency is checked before the
// reference is read.
bool ReadParticleRow(const json& entry, RewardParticleData& row) {
  return ReadKnownCurrency(entry, "_currencyType", row._currencyType) &&
         codec::ReadMember(entry, "_particleReference", row._particleReference, codec::TextOrNull{});
}

Result<void> ReadParticles(const json& object, RewardParticleDatabaseAsset& out) {
  // A tail value that is not a list ends the read here, before the disappear list is looked at. A
  // single bad row does not: it is skipped inside ReadList.
  if (auto tails =
          ReadList(object, "_tailParticles", "RewardParticleDatabaseAsset", out._tailParticles, ReadParticleRow);
      !tails)
    return tails;
  return ReadList(object, "_disappearParticles", "RewardParticleDatabaseAsset", out._disappearParticles,
                  ReadParticleRow);
}

Result<void> ReadIcons(const json& object, RewardCurrencyIconDatabase& out) {
  return ReadList(object, "_icons", "RewardCurrencyIconDatabase", out._icons,
                  [](const json& entry, RewardCurrencyIconData& icon) {
                    // Only the currency is required. A row without sprites is still kept, with
                    // both references at their defaults.
                    return ReadKnownCurrency(entry, "_currencyType", icon._currencyType) &&
                           ReadSprite(entry, "_atlasedSprite", icon._atlasedSprite) &&
                           ReadSprite(entry, "_atlasedGlowSprite", icon._atlasedGlowSprite);
                  });
}

Result<void> ReadBoxes(const json& object, RewardBoxIconDatabase& out) {
  // Lists are nested here, and errors shrink to the level where they occur. A group whose Icons
  // are one good icon and the number 5 is kept with one icon, whereas a group whose Icons is a
  // string is itself skipped.
  if (auto icons = ReadList(object, "_rewardBoxIcons", "RewardBoxIconDatabase", out._rewardBoxIcons,
                            [](const json& entry, IconData& group) {
                              if (!codec::ReadMember(entry, "BoxIconType", group.BoxIconType)) return false;
                              // ReadList returns a result, but an entry reader answers yes or no,
                              // so the error detail is dropped and the outer list logs the refused
                              // group.
                              return ReadList(entry, "Icons", "RewardBoxIconDatabase", group.Icons,
                                              [](const json& e, RewardBoxIcon& icon) {
                                                return codec::ReadMember(e, "Name", icon.Name, codec::TextOrNull{}) &&
                                                       ReadSprite(e, "IconReference", icon.IconReference);
                                              })
                                  .HasValue();
                            });
      !icons)
    return icons;
  // This member belongs to the table and not to a row, so there is nothing smaller to skip: a
  // wrong type fails the whole table.
  if (auto blueprint = Member(
          codec::ReadMember(object, "_defaultRewardBoxBlueprint", out._defaultRewardBoxBlueprint, codec::TextOrNull{}),
          "_defaultRewardBoxBlueprint");
      !blueprint)
    return blueprint;
  return ReadList(object, "_rewardBoxBlueprints", "RewardBoxIconDatabase", out._rewardBoxBlueprints,
                  [](const json& entry, BlueprintData& blueprint) {
                    return codec::ReadMember(entry, "Name", blueprint.Name, codec::TextOrNull{}) &&
                           codec::ReadMember(entry, "Blueprint", blueprint.Blueprint, codec::TextOrNull{});
                  });
}

Result<void> ReadConfig(const json& object, RewardWindowConfigAsset& out) {
  // Rows are kept in file order, duplicates included. RewardWindowConfigProvider later lets the
  // last row of a currency win.
  if (auto targets = ReadList(object, "_itemTargets", "RewardWindowConfigAsset", out._itemTargets,
                              [](const json& entry, RewardWindowConfigAsset::CurrencyPanel& row) {
                                return ReadKnownCurrency(entry, "Currency", row.Currency) &&
                                       codec::ReadMember(entry, "Panel", row.Panel);
                              });
      !targets)
    return targets;
  // Pairs each key with the address of its field, so one loop reads all three numbers straight
  // into out. The first that does not read ends the loop with an error naming its key.
  for (auto [key, value] :
       {std::pair{"TipDisplayDelay", &out.TipDisplayDelay},
        std::pair{"ItemAnimationDuration", &out.ItemAnimationDuration}, std::pair{"DefaultSpeed", &out.DefaultSpeed}})
    if (auto read = Member(codec::ReadMember(object, key, *value), key); !read) return read;
  return {};
}

}  // namespace

// The table type is deduced from the reader's second parameter, so each public function only has
// to name its reader.
Result<RewardVisualDatabaseAsset> ReadRewardVisualDatabase(const std::string& text) {
  return ReadTable(text, &ReadVisuals);
}
Result<RewardParticleDatabaseAsset> ReadRewardParticleDatabase(const std::string& text) {
  return ReadTable(text, &ReadParticles);
}
Result<RewardCurrencyIconDatabase> ReadRewardCurrencyIconDatabase(const std::string& text) {
  return ReadTable(text, &ReadIcons);
}
Result<RewardBoxIconDatabase> ReadRewardBoxIconDatabase(const std::string& text) { return ReadTable(text, &ReadBoxes); }
Result<RewardWindowConfigAsset> ReadRewardWindowConfig(const std::string& text) { return ReadTable(text, &ReadConfig); }

RewardVisualDatabaseAsset LoadRewardVisualDatabase(const std::string& path) {
  return engine::LoadOrDefault("RewardVisualDatabaseAsset", path, ReadRewardVisualDatabase);
}
RewardParticleDatabaseAsset LoadRewardParticleDatabase(const std::string& path) {
  return engine::LoadOrDefault("RewardParticleDatabaseAsset", path, ReadRewardParticleDatabase);
}
RewardCurrencyIconDatabase LoadRewardCurrencyIconDatabase(const std::string& path) {
  return engine::LoadOrDefault("RewardCurrencyIconDatabase", path, ReadRewardCurrencyIconDatabase);
}
RewardBoxIconDatabase LoadRewardBoxIconDatabase(const std::string& path) {
  return engine::LoadOrDefault("RewardBoxIconDatabase", path, ReadRewardBoxIconDatabase);
}
// One wrong number discards the good rows too. If three targets read well but DefaultSpeed does
// not, the result is the defaults: no targets, a tip delay of 0, a duration of 0.8 and a speed of
// 1400. The provider then sends each currency to the Stars panel.
RewardWindowConfigAsset LoadRewardWindowConfig(const std::string& path) {
  return engine::LoadOrDefault("RewardWindowConfigAsset", path, ReadRewardWindowConfig);
}

}  // namespace economy
