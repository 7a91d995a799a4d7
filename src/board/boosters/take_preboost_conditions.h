#pragma once
// The rules that read the take-pre-boost offer's counts.

#include <cstdint>
#include <optional>

#include "board/boosters/take_preboost_virtual_storage.h"
#include "config/conditions/condition_kinds.h"

namespace engine::di {
class Scope;
}

namespace board {

class TakePreboostFailCountCondition
    : public config::ComparedCondition<config::EConditionType::TakePreboostFailCount, ITakePreboostVirtualStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(ITakePreboostVirtualStorage& takePreboostVirtualStorage,
                                   const config::ConditionData& data) override;
};

class TakePreboostRefuseCountCondition
    : public config::ComparedCondition<config::EConditionType::TakePreboostRefuseCount, ITakePreboostVirtualStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(ITakePreboostVirtualStorage& takePreboostVirtualStorage,
                                   const config::ConditionData& data) override;
};

// The level scene's take-pre-boost installer: the two kinds above, so they are known in
// the level scene. Needs ITakePreboostVirtualStorage and the comparer.
void TakePreBoostConditionInstaller(engine::di::Scope& scope);

}  // namespace board
