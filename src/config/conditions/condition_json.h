#pragma once
// Rules inside configuration records. Include this only from .cpp files: it brings in
// nlohmann-json.
//
// A rule is an object with the members "Condition", "Comparer", "Value0" (32-bit whole
// numbers) and "String" (a text, or null for none); a missing member keeps its
// default, unknown members are ignored, a member of the wrong type fails the read.
// Kind and comparison numbers are taken as they stand: a number that names no kind or
// comparison is read, and such a rule simply never holds.
//
// With ReadValue below, a record's member of type ConditionDataList or
// ConditionDataGroups reads through config_json::ReadMember like any other member:
//   config::config_json::ReadMember(object, "_startConditions", out._startConditions);
// A list or an entry that is null fails the record, as for any list.

#include <nlohmann/json.hpp>

#include "config/conditions/condition_data.h"
#include "engine/core/record_codec.h"

namespace config {

// The field table of a rule (configuration rules), for the records that embed rules.
const engine::record_codec::Record<ConditionData>& ConditionDataRecord();

// Throws config_json::ConfigReadError naming the member at fault.
void ReadValue(const nlohmann::json& value, ConditionData& out);

namespace condition_json {

// Throw config_json::ConfigReadError; `out` is replaced only when everything reads.
void ReadConditionDatas(const nlohmann::json& value, ConditionDataList& out);
void ReadConditionDataGroups(const nlohmann::json& value, ConditionDataGroups& out);

// All four members, "String" as null when empty.
nlohmann::json ToJson(const ConditionData& data);
nlohmann::json ToJson(const ConditionDataList& conditions);
nlohmann::json ToJson(const ConditionDataGroups& groups);

}  // namespace condition_json
}  // namespace config
