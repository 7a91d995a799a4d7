#include "config/conditions/condition_json.h"

#include <string>
#include <utility>

#include "config/config_json.h"
#include "engine/core/log.h"

namespace config {

namespace cj = config_json;

void ReadValue(const nlohmann::json& value, ConditionData& out) {
  if (!value.is_object()) cj::Expected("a rule object", value);
  ConditionData data;
  cj::ReadMember(value, "Condition", data.Condition);
  cj::ReadMember(value, "Comparer", data.Comparer);
  cj::ReadMember(value, "Value0", data.Value0);
  // Designer data writes an absent text as null.
  std::optional<std::string> text;
  cj::ReadMember(value, "String", text);
  data.String = text.value_or(std::string());
  out = std::move(data);
}

namespace condition_json {

void ReadConditionDatas(const nlohmann::json& value, ConditionDataList& out) { cj::ReadValue(value, out); }

void ReadConditionDataGroups(const nlohmann::json& value, ConditionDataGroups& out) { cj::ReadValue(value, out); }

nlohmann::json ToJson(const ConditionData& data) {
  return nlohmann::json{{"Condition", static_cast<std::int32_t>(data.Condition)},
                        {"Comparer", static_cast<std::int32_t>(data.Comparer)},
                        {"Value0", data.Value0},
                        {"String", data.String.empty() ? nlohmann::json(nullptr) : nlohmann::json(data.String)}};
}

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

template <typename TList>
bool ParseLogged(const std::string& text, TList& out, const char* what) {
  try {
    TList list;
    cj::ReadValue(cj::Parse(text), list);
    out = std::move(list);
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("ConditionData: cannot read ") + what + " from '" + Excerpt(text) +
                       "': " + error.what());
    return false;
  }
}

}  // namespace

bool ReadConfig(const std::string& text, ConditionDataList& out) {
  cj::ReadValue(cj::Parse(text), out);
  return true;
}

bool ReadConfig(const std::string& text, ConditionDataGroups& out) {
  cj::ReadValue(cj::Parse(text), out);
  return true;
}

bool ParseConditionDatas(const std::string& text, ConditionDataList& out) {
  return ParseLogged(text, out, "a list of rules");
}

bool ParseConditionDataGroups(const std::string& text, ConditionDataGroups& out) {
  return ParseLogged(text, out, "groups of rules");
}

std::string WriteConditionDatas(const ConditionDataList& conditions) {
  return condition_json::ToJson(conditions).dump();
}

std::string WriteConditionDataGroups(const ConditionDataGroups& groups) {
  return condition_json::ToJson(groups).dump();
}

}  // namespace config
