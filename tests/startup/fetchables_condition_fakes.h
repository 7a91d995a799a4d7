#pragma once
// The downloaded content packs as their rule reads them.

#include <string>
#include <vector>

#include "contracts/fetchables/common_fetchables.h"
#include "engine/di/container.h"
#include "startup/fetchables_conditions.h"

namespace condition_fakes {

class FakeFetchables : public contracts::ICommonFetchablesController {
 public:
  bool IsLabelLoaded(const std::string& label) const override {
    for (const auto& loaded : Labels)
      if (loaded == label) return true;
    return false;
  }
  const contracts::IDownloadStateModel& StateModel() const override { return model; }
  void CheckRemote(contracts::ELoadingCallerType caller) override { checks.push_back({caller, {}}); }
  void CheckRemote(contracts::ELoadingCallerType caller, const std::vector<std::string>& labels) override {
    checks.push_back({caller, labels});
  }
  int GetLoadedLabelsCount() const override { return static_cast<int>(Labels.size()); }
  void StopLoading() override { model.loading = false; }
  contracts::ELoadingCallerType LoadingCaller() const override {
    return checks.empty() ? contracts::ELoadingCallerType::MetaScene : checks.back().caller;
  }
  contracts::ELoadingReason LoadingReason() const override { return reason; }

  struct Model : contracts::IDownloadStateModel {
    float DownloadTotalSizeMb() const override { return total; }
    float DownloadCurrentSizeMb() const override { return current; }
    int DownloadTotalCount() const override { return totalCount; }
    int DownloadCurrentCount() const override { return currentCount; }
    const std::string& Error() const override { return error; }
    bool IsLoading() const override { return loading; }
    float total = 0, current = 0;
    int totalCount = 0, currentCount = 0;
    std::string error;
    bool loading = false;
  };
  struct Check {
    contracts::ELoadingCallerType caller;
    std::vector<std::string> labels;
  };
  std::vector<std::string> Labels;
  contracts::ELoadingReason reason = contracts::ELoadingReason::None;
  Model model;
  std::vector<Check> checks;
};

struct FetchablesFacts {
  FakeFetchables fetchables;
  void Bind(engine::di::Scope& scope) { scope.BindInstance(fetchables).As<contracts::ICommonFetchablesController>(); }
  static void Install(engine::di::Scope& scene) { startup::FetchablesConditionsInstaller(scene); }
};

}  // namespace condition_fakes
