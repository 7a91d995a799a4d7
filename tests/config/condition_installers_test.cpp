#include "config/conditions/condition_installers.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "condition_fakes.h"
#include "config/conditions/condition_kinds.h"
#include "config/conditions/conditions_checker.h"
#include "config/conditions/conditions_storage.h"
#include "engine/di/container.h"
#include "storage/data_storage.h"

namespace {

using config::ConditionData;
using config::ECompareType;
using config::EConditionType;

ConditionData Rule(EConditionType kind, ECompareType comparer, std::int32_t value0, std::string text = {}) {
  return ConditionData{kind, comparer, value0, std::move(text)};
}

TEST(ConditionInstallers, OnlyTheCommonKindsWhereOnlyTheCommonInstallerRan) {
  condition_fakes::World w;
  engine::di::Scope project{"project"};
  condition_fakes::BindWorld(project, w);
  engine::di::Scope scene{"level", &project};
  config::CommonConditionInstaller(scene);

  w.currency.Balances[economy::ECurrencyType::Coin] = 100;
  w.progress.SetLevel(12);
  auto& checker = scene.Resolve<config::IConditionsChecker>();
  EXPECT_FALSE(checker.CheckCondition(Rule(EConditionType::Currency, ECompareType::MoreThan, 0, "Coin")))
      << "the currency kind is not bound here";
  EXPECT_FALSE(checker.CheckCondition(Rule(EConditionType::IsEnabled, ECompareType::Equal, 1)));
  EXPECT_TRUE(checker.CheckCondition(Rule(EConditionType::Level, ECompareType::MoreThan, 9)));
  EXPECT_TRUE(checker.CheckCondition(Rule(EConditionType::BuyToPushOfferAmount, ECompareType::Equal, 0, "24")));
}

TEST(ConditionInstallers, TheLevelSceneKnowsTheCommonAndPreBoostKinds) {
  condition_fakes::World w;
  engine::di::Scope project{"project"};
  condition_fakes::BindWorld(project, w);
  engine::di::Scope scene{"level", &project};
  config::CommonConditionInstaller(scene);
  config::TakePreBoostConditionInstaller(scene);

  auto& registry = scene.Resolve<config::IConditionStorage>();
  int known = 0;
  for (std::int32_t value = 0; value <= 40; ++value)
    if (registry.GetCondition(static_cast<EConditionType>(value))) ++known;
  EXPECT_EQ(known, 4);
  EXPECT_NE(registry.GetCondition(EConditionType::TakePreboostFailCount), nullptr);
  EXPECT_NE(registry.GetCondition(EConditionType::TakePreboostRefuseCount), nullptr);
  w.preboost.Fail = 2;
  EXPECT_TRUE(scene.Resolve<config::IConditionsChecker>().CheckCondition(
      Rule(EConditionType::TakePreboostFailCount, ECompareType::Equal, 2)));
}

TEST(ConditionInstallers, EachSceneHasItsOwnRegistryOverTheProjectCounters) {
  condition_fakes::World w;
  engine::di::Scope project{"project"};
  project.BindInstance(w.progress).As<storage::IPlayerProgressStorage>();
  project.BindInstance(w.history).As<storage::IPlayerPurchaseHistoryStorage>();
  project.BindInstance(w.clock).As<app::IDateTimeProvider>();
  config::ConditionsDataStorageInstaller(project);
  config::ConditionsVirtualStorageInstaller(project);

  auto& counters = project.Resolve<config::IConditionsStorage>();
  EXPECT_EQ(&project.Resolve<config::IWinCounterStorage>(), static_cast<config::IWinCounterStorage*>(&counters));
  EXPECT_EQ(&project.Resolve<config::ILoseCounterStorage>(), static_cast<config::ILoseCounterStorage*>(&counters));
  EXPECT_EQ(&project.Resolve<config::IDesignChangeCounterStorage>(),
            static_cast<config::IDesignChangeCounterStorage*>(&counters));
  const auto storages = project.ResolveAll<storage::IDataStorage>();
  ASSERT_EQ(storages.size(), 1u);
  EXPECT_EQ(storages[0]->Key(), "ConditionsStorage");
  project.Resolve<config::IConditionsVirtualStorage>().SetSessionLevelsCompleted(3);

  // Two home scenes in turn: the counters outlive them.
  for (int run = 0; run < 2; ++run) {
    engine::di::Scope scene{"home", &project};
    config::CommonConditionInstaller(scene);
    scene.Bind<config::WinStreakCondition>()
        .As<config::ICondition>()
        .With<config::IWinCounterStorage, config::IConditionDataComparer>();
    scene.Bind<config::SessionLevelWinCondition>()
        .As<config::ICondition>()
        .With<config::IConditionsVirtualStorage, config::IConditionDataComparer>();
    auto& checker = scene.Resolve<config::IConditionsChecker>();
    counters.AddWinCount(1);
    EXPECT_TRUE(checker.CheckCondition(Rule(EConditionType::WinStreak, ECompareType::Equal, run + 1)));
    EXPECT_TRUE(checker.CheckCondition(Rule(EConditionType::SessionLevelWin, ECompareType::Equal, 3)));
    scene.Dispose();
  }
}

}  // namespace
