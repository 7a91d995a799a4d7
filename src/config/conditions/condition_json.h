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
// A record's member of type ConditionDataList or ConditionDataGroups reads with the
// kinds below:
//   .Field("_startConditions", &Offer::_startConditions, config::ConditionRuleGroups())
// A list or an entry that is null fails the record, as for any list.

#include <nlohmann/json.hpp>

#include "config/conditions/condition_data.h"
#include "engine/core/record_codec.h"

namespace config {

// The field table of a rule (configuration rules), for the records that embed rules.
const codec::Record<ConditionData>& ConditionDataRecord();

// The kinds of a list of rules and of groups of rules, for the records that embed them.
inline auto ConditionRuleList() { return codec::ListOf<ConditionData>(ConditionDataRecord()); }
inline auto ConditionRuleGroups() { return codec::ListOf<ConditionDataList>(ConditionRuleList()); }

namespace condition_json {

// All four members, "String" as null when empty.
nlohmann::json ToJson(const ConditionData& data);
nlohmann::json ToJson(const ConditionDataList& conditions);
nlohmann::json ToJson(const ConditionDataGroups& groups);

}  // namespace condition_json
}  // namespace config
