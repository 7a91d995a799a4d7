#pragma once
// The rules that read the take-pre-boost offer's counts.

#include "board/boosters/take_preboost_virtual_storage.h"
#include "config/conditions/condition_kinds.h"

namespace engine::di {
class Scope;
}

namespace board {

class TakePreboostFailCountCondition : public config::ConditionOf<config::EConditionType::TakePreboostFailCount> {
 public:
  TakePreboostFailCountCondition(ITakePreboostVirtualStorage& takePreboostVirtualStorage,
                                 config::IConditionDataComparer& comparer)
      : _takePreboostVirtualStorage(takePreboostVirtualStorage), _comparer(comparer) {}
  bool CheckCondition(const config::ConditionData& data) override;

 private:
  ITakePreboostVirtualStorage& _takePreboostVirtualStorage;
  config::IConditionDataComparer& _comparer;
};

class TakePreboostRefuseCountCondition : public config::ConditionOf<config::EConditionType::TakePreboostRefuseCount> {
 public:
  TakePreboostRefuseCountCondition(ITakePreboostVirtualStorage& takePreboostVirtualStorage,
                                   config::IConditionDataComparer& comparer)
      : _takePreboostVirtualStorage(takePreboostVirtualStorage), _comparer(comparer) {}
  bool CheckCondition(const config::ConditionData& data) override;

 private:
  ITakePreboostVirtualStorage& _takePreboostVirtualStorage;
  config::IConditionDataComparer& _comparer;
};

// The level scene's take-pre-boost installer: the two kinds above, so they are known in
// the level scene. Needs ITakePreboostVirtualStorage and the comparer.
void TakePreBoostConditionInstaller(engine::di::Scope& scope);

}  // namespace board
