// Reading the curtains' designer data: skin presets and tip groups.

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "ui/curtains/curtains_presets.h"
#include "ui/curtains/curtains_tips.h"

namespace ui {

namespace {

using nlohmann::json;

// Reads the bytes as they are, without newline translation. On failure `out` is left untouched; an
// empty file succeeds with an empty text, which is left to the parser to judge.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::stringstream content;
  content << file.rdbuf();
  out = content.str();
  return true;
}

// A member name or its number, within [0, count).
template <typename E, typename NameOf>
std::optional<E> ReadEnum(const json& value, int count, NameOf nameOf) {
  // Only numbers written as integers count: 1 is read, 1.0 is refused. The range is checked in 64
  // bits before the cast, so a huge number cannot wrap onto a valid member.
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v >= 0 && v < count) return static_cast<E>(v);
    return std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  const auto text = value.get<std::string>();
  // Tries the members by number, so their values must run from 0 to count - 1 without gaps. The
  // match is exact, including case.
  for (int i = 0; i < count; ++i)
    if (text == nameOf(static_cast<E>(i))) return static_cast<E>(i);
  return std::nullopt;
}

// These spellings are what a preset's "mode" may contain, besides the numbers 0 to 2.
const char* DifficultyName(app::EDifficultType type) {
  switch (type) {
    case app::EDifficultType::Normal: return "Normal";
    case app::EDifficultType::Hard: return "Hard";
    case app::EDifficultType::Expert: return "Expert";
  }
  return "";
}

std::optional<app::ESceneType> ReadScene(const json& value) {
  // The 11 bounds numbers and names alike: a scene type valued 11 or more is refused in both forms
  // until it is raised.
  return ReadEnum<app::ESceneType>(value, 11, [](app::ESceneType t) { return app::SceneTypeName(t); });
}

// Every game of a process reads the same shipped text: its parse is shared, read only.
std::shared_ptr<const json> ParseObject(const std::string& text, const std::string& source, const char* what) {
  auto root = codec::ParseContentText(text);
  if (root->is_discarded() || !root->is_object()) {
    engine::Log::Error(std::string(what) + ": " + source + " is not a JSON object");
    // An empty object stands in for a bad text, so callers can search it without a special case.
    // They then also log the array they miss, so one bad text gives two errors.
    return std::make_shared<const json>(json::object());
  }
  return root;
}

// Absent reads as 0; a number past 32 bits is refused rather than wrapped onto a level.
std::optional<std::int32_t> ReadInt(const json& entry, const char* key) {
  const auto number = codec::fields::Whole(entry, key, 0);
  if (!number) return std::nullopt;
  return *number;
}

}  // namespace

// The names serve as the file format too, since both tip parsers compare against them; renaming
// one here makes files that use the old name lose that tip.
const char* CurtainsTipIdName(ECurtainsTipId id) {
  switch (id) {
    case ECurtainsTipId::BaseMatch: return "BaseMatch";
    case ECurtainsTipId::Petard: return "Petard";
    case ECurtainsTipId::CollectingRocket: return "CollectingRocket";
    case ECurtainsTipId::CollectingBomb: return "CollectingBomb";
    case ECurtainsTipId::CollectingRainbow: return "CollectingRainbow";
    case ECurtainsTipId::CollectingSuperBomb: return "CollectingSuperBomb";
    case ECurtainsTipId::CollectingSuperRocket: return "CollectingSuperRocket";
    case ECurtainsTipId::ComboRainbow: return "ComboRainbow";
    case ECurtainsTipId::PlanePlaneCombo: return "PlanePlaneCombo";
    case ECurtainsTipId::BombRocketCombo: return "BombRocketCombo";
    case ECurtainsTipId::RocketRocketCombo: return "RocketRocketCombo";
    case ECurtainsTipId::BombBombCombo: return "BombBombCombo";
  }
  return "";
}

std::optional<ECurtainsTipId> ParseCurtainsTipId(std::string_view text) {
  // The count of 12 appears again in ParseCurtainsTipsDatabase; a new tip needs its name above and
  // both counts raised.
  for (int i = 0; i < 12; ++i)
    if (text == CurtainsTipIdName(static_cast<ECurtainsTipId>(i))) return static_cast<ECurtainsTipId>(i);
  return std::nullopt;
}

// A faulty entry is logged with its index and skipped, and the others are kept. Only a missing
// "presets" array gives an empty database.
CurtainsPresetDatabase ParseCurtainsPresetDatabase(const std::string& text, const std::string& source) {
  const auto parsed = ParseObject(text, source, "CurtainsPresetDatabase");
  // A reference into the shared parse, which `parsed` keeps alive until the function returns.
  const json& root = *parsed;
  std::vector<CurtainsPresetDatabase::CurtainsPreset> presets;
  const auto list = root.find("presets");
  if (list == root.end() || !list->is_array()) {
    engine::Log::Error("CurtainsPresetDatabase: " + source + " has no \"presets\" array");
    return CurtainsPresetDatabase();
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    const std::string where = "CurtainsPresetDatabase: " + source + ": presets[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("mode")) {
      engine::Log::Error(where + " needs a \"mode\"");
      continue;
    }
    const auto mode = ReadEnum<app::EDifficultType>(entry["mode"], 3, DifficultyName);
    if (!mode) {
      engine::Log::Error(where + ": unknown mode " + entry["mode"].dump() + " (Normal, Hard, Expert)");
      continue;
    }
    const auto skin = entry.find("skinName");
    // A missing "skinName" is allowed and becomes an empty name, for which the controller falls
    // back to Normal's skin; a name of another type costs the entry.
    if (skin != entry.end() && !skin->is_string()) {
      engine::Log::Error(where + ": \"skinName\" is not a text");
      continue;
    }
    // Duplicated modes are kept in file order. The controller lets the last one win, so a later
    // Hard preset without a skin also undoes an earlier one that had it.
    presets.push_back({*mode, skin == entry.end() ? std::string() : skin->get<std::string>()});
  }
  return CurtainsPresetDatabase(std::move(presets));
}

CurtainsPresetDatabase LoadCurtainsPresetDatabase(const std::string& path) {
  std::string text;
  if (!ReadFile(path, text)) {
    engine::Log::Error("CurtainsPresetDatabase: no file " + path);
    return CurtainsPresetDatabase();
  }
  return ParseCurtainsPresetDatabase(text, path);
}

// Works in two passes: first the named groups of tips, then the scene pairs that refer to them by
// name. The groups must be complete first, because a pair is resolved as soon as it is read.
CurtainsTipsDatabase ParseCurtainsTipsDatabase(const std::string& text, const std::string& source) {
  const auto parsed = ParseObject(text, source, "CurtainsTipsDatabase");
  const json& root = *parsed;
  const std::string prefix = "CurtainsTipsDatabase: " + source + ": ";
  std::map<std::string, std::shared_ptr<const CurtainsTransitionsDatabase>> groups;
  // Missing "groups" is no error by itself, but each scene pair then fails for want of its group.
  if (const auto g = root.find("groups"); g != root.end()) {
    if (!g->is_object()) engine::Log::Error(prefix + "\"groups\" is not an object");
    // The reference below needs an object that outlives the expression; a static one also avoids
    // copying the real groups.
    static const json kNoGroups = json::object();
    const json& all = g->is_object() ? *g : kNoGroups;
    for (const auto& [name, group] : all.items()) {
      const auto tips = group.is_object() ? group.find("_curtainsTipDatas") : group.end();
      // The object test stands first, so `tips` is not dereferenced when there is nothing to find.
      if (!group.is_object() || tips == group.end() || !tips->is_array()) {
        engine::Log::Error(prefix + "group \"" + name + "\" has no \"_curtainsTipDatas\" array");
        continue;
      }
      std::vector<CurtainsTipData> list;
      for (std::size_t i = 0; i < tips->size(); ++i) {
        const json& tip = (*tips)[i];
        const std::string where = prefix + "group \"" + name + "\" tip " + std::to_string(i);
        const auto id = tip.is_object() && tip.contains("TipId")
                            ? ReadEnum<ECurtainsTipId>(tip["TipId"], 12, CurtainsTipIdName)
                            : std::nullopt;
        if (!id) {
          engine::Log::Error(where + ": missing or unknown \"TipId\"");
          continue;
        }
        const auto level = ReadInt(tip, "levelForShow");
        const auto quest = ReadInt(tip, "questForShow");
        // A missing number reads as 0 and passes; only an unusable one costs the tip. A tip
        // without "levelForShow" thus becomes a candidate for any last run level above 0.
        if (!level || !quest) {
          engine::Log::Error(where + ": \"levelForShow\" and \"questForShow\" must be whole numbers");
          continue;
        }
        list.push_back({*id, *level, *quest});
      }
      // Stored even when its tips were all refused, so scene pairs naming it still resolve, to an
      // empty list.
      groups[name] = std::make_shared<const CurtainsTransitionsDatabase>(std::move(list));
    }
  }
  std::vector<CurtainsTipTransitionData> transitions;
  const auto list = root.find("_curtainsTipTransitionDatas");
  if (list == root.end() || !list->is_array()) {
    engine::Log::Error(prefix + "no \"_curtainsTipTransitionDatas\" array");
    // Groups are reached only through scene pairs, so without the pairs the groups already read
    // are dropped as well.
    return CurtainsTipsDatabase();
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    const std::string where = prefix + "_curtainsTipTransitionDatas[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      engine::Log::Error(where + " is not an object");
      continue;
    }
    const auto previous = entry.contains("_previousScene") ? ReadScene(entry["_previousScene"]) : std::nullopt;
    const auto next = entry.contains("_nextScene") ? ReadScene(entry["_nextScene"]) : std::nullopt;
    if (!previous || !next) {
      engine::Log::Error(where + ": missing or unknown \"_previousScene\" or \"_nextScene\"");
      continue;
    }
    const auto groupName = entry.find("_curtainsTransitionsDatabase");
    const auto group =
        groupName != entry.end() && groupName->is_string() ? groups.find(groupName->get<std::string>()) : groups.end();
    if (group == groups.end()) {
      engine::Log::Error(where + ": \"_curtainsTransitionsDatabase\" names no group of the file");
      continue;
    }
    // Pairs naming the same group share one object. The map goes away on return, and the shared
    // pointers keep alive just the groups in use.
    transitions.emplace_back(*previous, *next, group->second);
  }
  return CurtainsTipsDatabase(std::move(transitions));
}

CurtainsTipsDatabase LoadCurtainsTipsDatabase(const std::string& path) {
  std::string text;
  // A missing file is logged and gives an empty database, so the caller goes on without tips.
  if (!ReadFile(path, text)) {
    engine::Log::Error("CurtainsTipsDatabase: no file " + path);
    return CurtainsTipsDatabase();
  }
  return ParseCurtainsTipsDatabase(text, path);
}

}  // namespace ui
