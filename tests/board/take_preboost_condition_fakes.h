#pragma once
// The take-pre-boost offer's counts as its rules read them.

#include <cstdint>

#include "board/boosters/take_preboost_conditions.h"
#include "board/boosters/take_preboost_virtual_storage.h"
#include "engine/di/container.h"

namespace condition_fakes {

// The counts the rules read as plain fields; the rest is the real storage's.
class FakeTakePreboostStorage : public board::TakePreboostVirtualStorage {
 public:
  std::int32_t FailCount() const override { return Fail; }
  void SetFailCount(std::int32_t value) override { Fail = value; }
  std::int32_t GetClosingCount() const override { return Closing; }
  void AddClosingCount(std::int32_t count) override { Closing += count; }
  void ResetClosingCount() override { Closing = 0; }

  std::int32_t Fail = 0;
  std::int32_t Closing = 0;
};

struct TakePreboostFacts {
  FakeTakePreboostStorage preboost;
  void Bind(engine::di::Scope& scope) { scope.BindInstance(preboost).As<board::ITakePreboostVirtualStorage>(); }
  static void Install(engine::di::Scope& scene) { board::TakePreBoostConditionInstaller(scene); }
};

}  // namespace condition_fakes
