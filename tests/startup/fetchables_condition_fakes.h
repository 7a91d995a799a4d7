#pragma once
// The downloaded content packs as their rule reads them.

#include <string>
#include <vector>

#include "engine/di/container.h"
#include "startup/common_fetchables.h"
#include "startup/fetchables_conditions.h"

namespace condition_fakes {

class FakeFetchables : public startup::ICommonFetchablesController {
 public:
  bool IsLabelLoaded(const std::string& label) const override {
    for (const auto& loaded : Labels)
      if (loaded == label) return true;
    return false;
  }
  std::vector<std::string> Labels;
};

struct FetchablesFacts {
  FakeFetchables fetchables;
  void Bind(engine::di::Scope& scope) { scope.BindInstance(fetchables).As<startup::ICommonFetchablesController>(); }
  static void Install(engine::di::Scope& scene) { startup::FetchablesConditionsInstaller(scene); }
};

}  // namespace condition_fakes
