#pragma once
// The rule that asks whether a content pack is downloaded.

#include "config/conditions/condition_kinds.h"
#include "contracts/fetchables/common_fetchables.h"

namespace engine::di {
class Scope;
}

namespace startup {

// String: a content label, downloaded already.
class HaveBundleCondition : public config::ConditionOf<config::EConditionType::HaveBundle> {
 public:
  explicit HaveBundleCondition(contracts::ICommonFetchablesController& fetchablesController)
      : _fetchablesController(fetchablesController) {}
  bool CheckCondition(const config::ConditionData& data) override;

 private:
  contracts::ICommonFetchablesController& _fetchablesController;
};

// Home scenes, with the meta rule kinds: the kind above. Needs contracts::ICommonFetchablesController.
void FetchablesConditionsInstaller(engine::di::Scope& scope);

}  // namespace startup
