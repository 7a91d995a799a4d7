/*
 * Decides whether configured rules hold. ConditionStorage maps each kind to the object that
 * answers it, ConditionsChecker finds that object and passes it the rule, and
 * ConditionDataComparer weighs a number against Value0. Every rule of a list must hold, while
 * among groups one holding list is enough.
 */
#include "config/conditions/conditions_checker.h"

namespace config {

bool ConditionDataComparer::CheckValueCondition(std::int32_t value, const ConditionData& data) const {
  switch (data.Comparer) {
    case ECompareType::LessThan: return value < data.Value0;
    case ECompareType::MoreThan: return value > data.Value0;
    case ECompareType::Equal: return value == data.Value0;
  }
  // Reached when Comparer carries a number that names no comparison.
  return false;
}

ConditionStorage::ConditionStorage(std::vector<ICondition*> conditions) {
  for (ICondition* condition : conditions) {
    // A later condition of the same kind replaces an earlier one.
    if (condition) _conditions[condition->ConditionType()] = condition;
  }
}

ICondition* ConditionStorage::GetCondition(EConditionType conditionType) const {
  const auto it = _conditions.find(conditionType);
  return it == _conditions.end() ? nullptr : it->second;
}

bool ConditionsChecker::CheckConditions(const ConditionDataList& conditionDatas) {
  for (const ConditionData& data : conditionDatas) {
    ICondition* condition = _conditionStorage.GetCondition(data.Condition);
    // A kind this scope does not know never holds; once one rule fails the rest are
    // not asked.
    if (!condition || !condition->CheckCondition(data)) return false;
  }
  return true;
}

bool ConditionsChecker::CheckConditions(const ConditionDataGroups& conditionDatas,
                                        const ConditionDataList*& chainCompleted) {
  chainCompleted = nullptr;
  for (const ConditionDataList& group : conditionDatas) {
    if (CheckConditions(group)) {
      // The first holding group wins, so order matters. The pointer leads into the caller's groups
      // and lasts only as long as they do.
      chainCompleted = &group;
      return true;
    }
  }
  // With no groups the check passes but chainCompleted stays null, so callers must test it even
  // after true.
  return conditionDatas.empty();
}

bool ConditionsChecker::CheckCondition(const ConditionData& conditionData) {
  ICondition* condition = _conditionStorage.GetCondition(conditionData.Condition);
  return condition && condition->CheckCondition(conditionData);
}

}  // namespace config
