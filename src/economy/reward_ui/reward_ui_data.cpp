// The designer tables of the reward screens, read from their JSON files.

#include <nlohmann/json.hpp>
#include <string>

#include "economy/reward_ui/reward_item_animation.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/core/log.h"
#include "engine/files/files.h"
#include "storage/record_json.h"
#include "storage/record_json_extra.h"

namespace economy {

namespace {

namespace rj = storage::record_json;
namespace extra = storage::record_json::extra;
using nlohmann::json;

// The array under `key` (absent or null: none); an entry `readEntry` refuses is logged
// under `table` and skipped. False when the value is there but no array.
template <typename T, typename ReadEntry>
bool ReadList(const json& object, const char* key, const char* table, std::vector<T>& out, ReadEntry readEntry) {
  out.clear();
  const auto list = object.find(key);
  if (list == object.end() || list->is_null()) return true;
  if (!list->is_array()) return false;
  for (const auto& entry : *list) {
    T value{};
    if (entry.is_object() && readEntry(entry, value))
      out.push_back(std::move(value));
    else
      engine::Log::Warning(std::string(table) + ": skipped entry " + entry.dump());
  }
  return true;
}

bool ReadKnownCurrency(const json& entry, const char* key, ECurrencyType& out) {
  if (entry.find(key) == entry.end()) return false;
  if (!extra::ReadEnumMember(entry, key, out)) return false;
  return IsCurrencyType(static_cast<std::int32_t>(out));
}

bool ReadSprite(const json& entry, const char* key, contracts::AssetReferenceAtlasedSprite& out) {
  const auto sprite = entry.find(key);
  if (sprite == entry.end() || sprite->is_null()) return true;
  if (!sprite->is_object()) return false;
  return extra::ReadStringMember(*sprite, "AtlasName", out.AtlasName) &&
         extra::ReadStringMember(*sprite, "SpriteName", out.SpriteName);
}

template <typename T>
bool ReadTable(const std::string& text, T& out, std::string& error, const char* table,
               bool (*read)(const json& object, T& out)) {
  const auto object = rj::ParseObject(text);
  if (!object) {
    error = std::string(table) + ": the text is not a JSON object";
    return false;
  }
  T value;
  if (!read(*object, value)) {
    error = std::string(table) + ": a member has the wrong type";
    return false;
  }
  out = std::move(value);
  return true;
}

template <typename T>
T LoadTable(const std::string& path, bool (*read)(const std::string&, T&, std::string&), const char* table) {
  T asset{};
  const auto text = engine::Files::ReadText(path);
  if (!text) {
    engine::Log::Error(std::string(table) + ": cannot read '" + path + "'");
    return asset;
  }
  std::string error;
  if (!read(*text, asset, error)) {
    engine::Log::Error(error + " ('" + path + "')");
    return T{};
  }
  return asset;
}

bool ReadVisuals(const json& object, RewardVisualDatabaseAsset& out) {
  return ReadList(object, "_rewards", "RewardVisualDatabaseAsset", out._rewards,
                  [](const json& entry, RewardVisualDataAsset& asset) {
                    RewardVisualData& d = asset._data;
                    std::int32_t kind = 0;
                    if (!rj::ReadMember(entry, "_visualDataTypeId", kind)) return false;
                    if (VisualDataTypeIdName(static_cast<EVisualDataTypeId>(kind)).empty()) return false;
                    d._visualDataTypeId = static_cast<EVisualDataTypeId>(kind);
                    return rj::ReadMember(entry, "_showChest", d._showChest) &&
                           extra::ReadStringMember(entry, "_chestTitle", d._chestTitle) &&
                           extra::ReadStringMember(entry, "_chestDescription", d._chestDescription) &&
                           extra::ReadStringMember(entry, "_chestTapText", d._chestTapText) &&
                           extra::ReadStringMember(entry, "_itemsTitle", d._itemsTitle) &&
                           extra::ReadStringMember(entry, "_itemsDescription", d._itemsDescription) &&
                           extra::ReadStringMember(entry, "_itemsTapText", d._itemsTapText);
                  });
}

bool ReadParticleRow(const json& entry, RewardParticleData& row) {
  return ReadKnownCurrency(entry, "_currencyType", row._currencyType) &&
         extra::ReadStringMember(entry, "_particleReference", row._particleReference);
}

bool ReadParticles(const json& object, RewardParticleDatabaseAsset& out) {
  return ReadList(object, "_tailParticles", "RewardParticleDatabaseAsset", out._tailParticles, ReadParticleRow) &&
         ReadList(object, "_disappearParticles", "RewardParticleDatabaseAsset", out._disappearParticles,
                  ReadParticleRow);
}

bool ReadIcons(const json& object, RewardCurrencyIconDatabase& out) {
  return ReadList(object, "_icons", "RewardCurrencyIconDatabase", out._icons,
                  [](const json& entry, RewardCurrencyIconData& icon) {
                    return ReadKnownCurrency(entry, "_currencyType", icon._currencyType) &&
                           ReadSprite(entry, "_atlasedSprite", icon._atlasedSprite) &&
                           ReadSprite(entry, "_atlasedGlowSprite", icon._atlasedGlowSprite);
                  });
}

bool ReadBoxes(const json& object, RewardBoxIconDatabase& out) {
  const bool icons = ReadList(
      object, "_rewardBoxIcons", "RewardBoxIconDatabase", out._rewardBoxIcons, [](const json& entry, IconData& group) {
        if (!extra::ReadEnumMember(entry, "BoxIconType", group.BoxIconType)) return false;
        return ReadList(entry, "Icons", "RewardBoxIconDatabase", group.Icons, [](const json& e, RewardBoxIcon& icon) {
          return extra::ReadStringMember(e, "Name", icon.Name) && ReadSprite(e, "IconReference", icon.IconReference);
        });
      });
  return icons && extra::ReadStringMember(object, "_defaultRewardBoxBlueprint", out._defaultRewardBoxBlueprint) &&
         ReadList(object, "_rewardBoxBlueprints", "RewardBoxIconDatabase", out._rewardBoxBlueprints,
                  [](const json& entry, BlueprintData& blueprint) {
                    return extra::ReadStringMember(entry, "Name", blueprint.Name) &&
                           extra::ReadStringMember(entry, "Blueprint", blueprint.Blueprint);
                  });
}

bool ReadConfig(const json& object, RewardWindowConfigAsset& out) {
  return ReadList(object, "_itemTargets", "RewardWindowConfigAsset", out._itemTargets,
                  [](const json& entry, RewardWindowConfigAsset::CurrencyPanel& row) {
                    return ReadKnownCurrency(entry, "Currency", row.Currency) &&
                           extra::ReadEnumMember(entry, "Panel", row.Panel);
                  }) &&
         extra::ReadFloatMember(object, "TipDisplayDelay", out.TipDisplayDelay) &&
         extra::ReadFloatMember(object, "ItemAnimationDuration", out.ItemAnimationDuration) &&
         extra::ReadFloatMember(object, "DefaultSpeed", out.DefaultSpeed);
}

}  // namespace

bool ReadRewardVisualDatabase(const std::string& text, RewardVisualDatabaseAsset& out, std::string& error) {
  return ReadTable(text, out, error, "RewardVisualDatabaseAsset", &ReadVisuals);
}
bool ReadRewardParticleDatabase(const std::string& text, RewardParticleDatabaseAsset& out, std::string& error) {
  return ReadTable(text, out, error, "RewardParticleDatabaseAsset", &ReadParticles);
}
bool ReadRewardCurrencyIconDatabase(const std::string& text, RewardCurrencyIconDatabase& out, std::string& error) {
  return ReadTable(text, out, error, "RewardCurrencyIconDatabase", &ReadIcons);
}
bool ReadRewardBoxIconDatabase(const std::string& text, RewardBoxIconDatabase& out, std::string& error) {
  return ReadTable(text, out, error, "RewardBoxIconDatabase", &ReadBoxes);
}
bool ReadRewardWindowConfig(const std::string& text, RewardWindowConfigAsset& out, std::string& error) {
  return ReadTable(text, out, error, "RewardWindowConfigAsset", &ReadConfig);
}

RewardVisualDatabaseAsset LoadRewardVisualDatabase(const std::string& path) {
  return LoadTable(path, &ReadRewardVisualDatabase, "RewardVisualDatabaseAsset");
}
RewardParticleDatabaseAsset LoadRewardParticleDatabase(const std::string& path) {
  return LoadTable(path, &ReadRewardParticleDatabase, "RewardParticleDatabaseAsset");
}
RewardCurrencyIconDatabase LoadRewardCurrencyIconDatabase(const std::string& path) {
  return LoadTable(path, &ReadRewardCurrencyIconDatabase, "RewardCurrencyIconDatabase");
}
RewardBoxIconDatabase LoadRewardBoxIconDatabase(const std::string& path) {
  return LoadTable(path, &ReadRewardBoxIconDatabase, "RewardBoxIconDatabase");
}
RewardWindowConfigAsset LoadRewardWindowConfig(const std::string& path) {
  return LoadTable(path, &ReadRewardWindowConfig, "RewardWindowConfigAsset");
}

}  // namespace economy
