/*
 * Moves rules between JSON text and ConditionData, with one field table serving both directions.
 * Reading comes in two forms over the same codec call: ReadConfig hands the error back to its
 * caller, while the Parse functions log it and answer with a bool. Writing builds a JSON value up
 * from single rules to lists to groups, then dumps it as text.
 */
#include "config/conditions/condition_json.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace config {

// The table is built on the first call and never freed, so the reference stays usable even while
// other statics are being destroyed at exit.
const codec::Record<ConditionData>& ConditionDataRecord() {
  // Designer data writes an absent text as null.
  static const auto& codec =
      *new auto(codec::Record<ConditionData>(codec::Rules::Config)
                    .Called("a rule object")
                    .Field("Condition", &ConditionData::Condition)
                    .Field("Comparer", &ConditionData::Comparer)
                    .Field("Value0", &ConditionData::Value0)
                    .Field("String", &ConditionData::String, codec::TextOrNull{.emptyAsNull = true}));
  return codec;
}

namespace condition_json {

nlohmann::json ToJson(const ConditionData& data) { return nlohmann::json(ConditionDataRecord().Write(data)); }

nlohmann::json ToJson(const ConditionDataList& conditions) {
  auto array = nlohmann::json::array();
  for (const auto& data : conditions) array.push_back(ToJson(data));
  return array;
}

nlohmann::json ToJson(const ConditionDataGroups& groups) {
  auto array = nlohmann::json::array();
  for (const auto& group : groups) array.push_back(ToJson(group));
  return array;
}

}  // namespace condition_json

namespace {

// The text shortened for a log line.
std::string Excerpt(const std::string& text) {
  constexpr std::size_t Max = 200;
  return text.size() <= Max ? text : text.substr(0, Max) + "...";
}

template <typename TList, typename Kind>
bool ParseLogged(const std::string& text, TList& out, Kind kind, const char* what) {
  // Reading goes into a local list that is moved over only on success, so after a failed read out
  // still holds what it held before.
  TList list;
  if (auto read = codec::ReadValueText(text, list, kind, codec::Rules::Config); !read) {
    engine::Log::Error(std::string("ConditionData: cannot read ") + what + " from '" + Excerpt(text) +
                       "': " + codec::ConfigText(read.Error()));
    return false;
  }
  out = std::move(list);
  return true;
}

}  // namespace

engine::Result<void> ReadConfig(const std::string& text, ConditionDataList& out) {
  return codec::ReadValueText(text, out, ConditionRuleList(), codec::Rules::Config);
}

engine::Result<void> ReadConfig(const std::string& text, ConditionDataGroups& out) {
  return codec::ReadValueText(text, out, ConditionRuleGroups(), codec::Rules::Config);
}

bool ParseConditionDatas(const std::string& text, ConditionDataList& out) {
  return ParseLogged(text, out, ConditionRuleList(), "a list of rules");
}

bool ParseConditionDataGroups(const std::string& text, ConditionDataGroups& out) {
  return ParseLogged(text, out, ConditionRuleGroups(), "groups of rules");
}

std::string WriteConditionDatas(const ConditionDataList& conditions) {
  return condition_json::ToJson(conditions).dump();
}

std::string WriteConditionDataGroups(const ConditionDataGroups& groups) {
  return condition_json::ToJson(groups).dump();
}

// The result points into group, so it lasts only while that list is alive and unchanged. Null
// means no line matched. The String is not parsed here, so a line that is found may still carry no
// readable date.
const ConditionData* FirstDateLine(const ConditionDataList& group, ECompareType comparer) {
  for (const auto& line : group)
    if (line.Condition == EConditionType::CurrentDateTime && line.Comparer == comparer) return &line;
  return nullptr;
}

}  // namespace config
