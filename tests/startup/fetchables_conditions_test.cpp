#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/condition_fakes.h"
#include "startup/fetchables_condition_fakes.h"

namespace {

using config::ECompareType;
using config::EConditionType;
using World = condition_fakes::WorldWith<condition_fakes::FetchablesFacts>;
using Rules = condition_fakes::Rules<World>;

TEST(FetchablesConditions, HaveBundleAsksForTheExactLabel) {
  Rules rules;
  rules.w.fetchables.Labels = {"meta_day_2"};
  EXPECT_TRUE(rules.Check(EConditionType::HaveBundle, 7, -3, "meta_day_2"));
  EXPECT_FALSE(rules.Check(EConditionType::HaveBundle, 0, 0, "Meta_day_2"));
  EXPECT_FALSE(rules.Check(EConditionType::HaveBundle, 0, 0, ""));
}

}  // namespace
