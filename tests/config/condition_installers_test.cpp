/*
 * Checks which condition kinds the common installer makes answerable in a scene, and how scenes
 * share counters kept in the project scope. Both tests bind fakes into a project scope, open a
 * child scene scope, run the installer there and put rules to the checker the scene resolves. The
 * scene supplies the checker and its kinds, while the values those kinds read come from the
 * parent. The project bindings must therefore be in place before the scene resolves its checker.
 */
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
  w.Bind(project);
  engine::di::Scope scene{"level", &project};
  config::CommonConditionInstaller(scene);

  // Level 12 makes the later rule "more than 9" hold, since the comparison is strict.
  w.progress.SetLevel(12);
  auto& checker = scene.Resolve<config::IConditionsChecker>();
  EXPECT_FALSE(checker.CheckCondition(Rule(EConditionType::Currency, ECompareType::MoreThan, 0, "Coin")))
      << "a meta kind is not bound here";
  // Value0 of 1 satisfies this kind wherever it is bound, so false here comes from the missing
  // binding.
  EXPECT_FALSE(checker.CheckCondition(Rule(EConditionType::IsEnabled, ECompareType::Equal, 1)));
  EXPECT_TRUE(checker.CheckCondition(Rule(EConditionType::Level, ECompareType::MoreThan, 9)));
  // No purchase was added to the fresh world, so the count over the last 24 hours is 0 and equals
  // Value0.
  EXPECT_TRUE(checker.CheckCondition(Rule(EConditionType::BuyToPushOfferAmount, ECompareType::Equal, 0, "24")));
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
  // The three counter interfaces must resolve to the same object as IConditionsStorage. With
  // separate instances, a win added through one would not be seen through another.
  EXPECT_EQ(&project.Resolve<config::IWinCounterStorage>(), static_cast<config::IWinCounterStorage*>(&counters));
  EXPECT_EQ(&project.Resolve<config::ILoseCounterStorage>(), static_cast<config::ILoseCounterStorage*>(&counters));
  EXPECT_EQ(&project.Resolve<config::IDesignChangeCounterStorage>(),
            static_cast<config::IDesignChangeCounterStorage*>(&counters));
  const auto storages = project.ResolveAll<storage::IDataStorage>();
  ASSERT_EQ(storages.size(), 1u);
  EXPECT_EQ(storages[0]->Key(), "ConditionsStorage");
  // Set once on the project's object. Both scenes below read 3 from it.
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
    // The win count grows by one per scene: 1 in the first run, 2 in the second. A counter
    // recreated with the scene would read 1 again and fail the second run.
    EXPECT_TRUE(checker.CheckCondition(Rule(EConditionType::WinStreak, ECompareType::Equal, run + 1)));
    EXPECT_TRUE(checker.CheckCondition(Rule(EConditionType::SessionLevelWin, ECompareType::Equal, 3)));
    scene.Dispose();
  }
}

}  // namespace
