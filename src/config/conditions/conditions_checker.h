#pragma once
// The checker knows no kind of rule: each kind is a small ICondition bound in a scene
// scope, and the registry of that scope finds the one for a rule. A rule is decided
// against live state every time it is asked; nothing is cached.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "config/conditions/condition_data.h"

namespace config {

// One kind of rule.
class ICondition {
 public:
  virtual ~ICondition() = default;
  virtual EConditionType ConditionType() const = 0;
  virtual bool CheckCondition(const ConditionData& data) = 0;
};

// The shared comparison of a read number with a rule's Value0.
class IConditionDataComparer {
 public:
  virtual ~IConditionDataComparer() = default;
  virtual bool CheckValueCondition(std::int32_t value, const ConditionData& data) const = 0;
};

class ConditionDataComparer : public IConditionDataComparer {
 public:
  bool CheckValueCondition(std::int32_t value, const ConditionData& data) const override;
};

// The kinds known in a scope.
class IConditionStorage {
 public:
  virtual ~IConditionStorage() = default;
  // The registered kind, or nullptr.
  virtual ICondition* GetCondition(EConditionType conditionType) const = 0;
};

class ConditionStorage : public IConditionStorage {
 public:
  // Every kind bound in the scope and its parents, in binding order; a kind entered
  // again replaces the one before it.
  explicit ConditionStorage(std::vector<ICondition*> conditions);
  ICondition* GetCondition(EConditionType conditionType) const override;

 private:
  std::unordered_map<EConditionType, ICondition*> _conditions;
};

class IConditionsChecker {
 public:
  virtual ~IConditionsChecker() = default;
  // Every rule holds; an empty list holds. Evaluation stops at the first rule that
  // does not hold.
  virtual bool CheckConditions(const ConditionDataList& conditionDatas) = 0;
  // At least one group holds; `chainCompleted` points at the first group that holds
  // (inside `conditionDatas`), or is nullptr. No groups at all holds, with nullptr.
  virtual bool CheckConditions(const ConditionDataGroups& conditionDatas, const ConditionDataList*& chainCompleted) = 0;
  virtual bool CheckCondition(const ConditionData& conditionData) = 0;
};

class ConditionsChecker : public IConditionsChecker {
 public:
  explicit ConditionsChecker(IConditionStorage& conditionStorage) : _conditionStorage(conditionStorage) {}

  bool CheckConditions(const ConditionDataList& conditionDatas) override;
  bool CheckConditions(const ConditionDataGroups& conditionDatas, const ConditionDataList*& chainCompleted) override;
  bool CheckCondition(const ConditionData& conditionData) override;

 private:
  IConditionStorage& _conditionStorage;
};

}  // namespace config
