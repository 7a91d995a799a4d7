/*
 * Feeds two of the take-pre-boost offer's counts to the compared conditions. Each Fact reads its
 * count from the shared storage when asked and ignores the condition data; an untouched count is
 * the value 0, not an empty optional.
 */
#include "board/boosters/take_preboost_conditions.h"

#include "engine/di/container.h"

namespace board {

using config::ConditionData;

std::optional<std::int32_t> TakePreboostFailCountCondition::Fact(
    ITakePreboostVirtualStorage& takePreboostVirtualStorage, const ConditionData&) {
  return takePreboostVirtualStorage.FailCount();
}

std::optional<std::int32_t> TakePreboostRefuseCountCondition::Fact(
    ITakePreboostVirtualStorage& takePreboostVirtualStorage, const ConditionData&) {
  return takePreboostVirtualStorage.GetClosingCount();
}

void TakePreBoostConditionInstaller(engine::di::Scope& scope) {
  scope.Bind<TakePreboostFailCountCondition>().As<config::ICondition>();
  scope.Bind<TakePreboostRefuseCountCondition>().As<config::ICondition>();
}

}  // namespace board
