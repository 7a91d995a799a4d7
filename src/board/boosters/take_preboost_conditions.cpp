#include "board/boosters/take_preboost_conditions.h"

#include "engine/di/container.h"

namespace board {

using config::ConditionData;

bool TakePreboostFailCountCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_takePreboostVirtualStorage.FailCount(), data);
}

bool TakePreboostRefuseCountCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_takePreboostVirtualStorage.GetClosingCount(), data);
}

void TakePreBoostConditionInstaller(engine::di::Scope& scope) {
  scope.Bind<TakePreboostFailCountCondition>()
      .As<config::ICondition>()
      .With<ITakePreboostVirtualStorage, config::IConditionDataComparer>();
  scope.Bind<TakePreboostRefuseCountCondition>()
      .As<config::ICondition>()
      .With<ITakePreboostVirtualStorage, config::IConditionDataComparer>();
}

}  // namespace board
