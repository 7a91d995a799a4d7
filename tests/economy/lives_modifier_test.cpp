/*
 * Checks what changes the rules for lives from outside the controller: modifiers that override the
 * config, grants that push an end time further out, and the bindings that join the parts.
 * Modifiers and grants never call the controller; they write to the config provider, balances and
 * saved state that it shares with them, and its next update works with the new values. The booster
 * tests do the same with end times kept per currency, which a time provider turns into remaining
 * time.
 */
#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "economy/lives/health_config.h"
#include "economy/lives/health_controller.h"
#include "economy/lives/health_modifier.h"
#include "economy/lives/health_state_storage.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "economy/lives/lives_grants.h"
#include "economy/lives/lives_installer.h"
#include "engine/di/container.h"
#include "fakes/storage_transactions.h"
#include "lives_test_support.h"
#include "ui/modifiers/modifiers.h"

namespace economy {
namespace {

using Values = std::map<EModifierHealthType, std::int32_t>;

// The members exist before the constructor body runs, so the text can be stored and read at once.
// The database comes before the provider that is built on it.
struct Configured {
  Configured() {
    database.texts[config::EConfigType::Health] = R"({"MaxLifes": 5, "RestorationDelay": 1800, "LifePrice": 900})";
    provider.Initialize();
  }
  test::TextConfigDatabase database;
  HealthConfigProvider provider{database};
  test::MemoryCurrencyStorage balances;
};

TEST(LivesModifier, RaisesTheMaximumAndDelayAndPutsTheConfiguredValuesBack) {
  Configured c;
  c.balances.balances[ECurrencyType::Life] = 3;
  HealthModifierModelBehaviour behaviour(c.provider, c.balances);

  // The last argument tells a first grant from a modifier applied again. With false the limits
  // change but the balance stays, or each new application would hand out free lives.
  behaviour.ObtainData(HealthModifierInfoData(Values{{EModifierHealthType::MaxLifeAmount, 8},
                                                     {EModifierHealthType::RestoreTimeDelay, 900}}),
                       false);
  EXPECT_EQ(c.provider.MaxLifes(), 8);
  EXPECT_EQ(c.provider.RestorationDelay(), 900);
  EXPECT_EQ(c.balances.GetCurrency(ECurrencyType::Life), 3) << "a re-applied modifier does not fill";

  // A key that is left out keeps its value: the delay stays at the 900 set before, as the check
  // after the next call shows.
  behaviour.ObtainData(HealthModifierInfoData(Values{{EModifierHealthType::MaxLifeAmount, 8}}), true);
  EXPECT_EQ(c.balances.GetCurrency(ECurrencyType::Life), 8) << "the first grant fills up to the new maximum";

  behaviour.ObtainData(HealthModifierInfoData(
                           Values{{EModifierHealthType::MaxLifeAmount, 0}, {EModifierHealthType::RestoreTimeDelay, 0}}),
                       true);
  EXPECT_EQ(c.provider.MaxLifes(), 8) << "values of 0 are ignored";
  EXPECT_EQ(c.provider.RestorationDelay(), 900);

  // Resetting works on the balance as well as on the config: the 8 lives held here exceed the
  // restored maximum of 5 and are cut to it.
  behaviour.ResetData({EModifierHealthType::RestoreTimeDelay, EModifierHealthType::MaxLifeAmount});
  EXPECT_EQ(c.provider.MaxLifes(), 5);
  EXPECT_EQ(c.provider.RestorationDelay(), 1800);
  EXPECT_EQ(c.balances.GetCurrency(ECurrencyType::Life), 5) << "lives above the default maximum are lowered";
}

TEST(LivesModifier, TheControllerRefillsByTheModifiedValues) {
  Configured c;
  c.balances.balances[ECurrencyType::Life] = 5;
  test::ScriptedClock clock;
  HealthStateStorage state;
  fakes::CountingTransactions transactions;
  HealthController lives(c.provider, state, c.balances, clock, transactions);
  lives.Initialize();
  HealthModifierModelBehaviour behaviour(c.provider, c.balances);
  // Applied after Initialize(), so the controller must ask the provider on each update. 1200 s
  // hold two intervals of 600 and lift 5 lives to 7; with the configured 1800 none would be due.
  behaviour.ObtainData(HealthModifierInfoData(Values{{EModifierHealthType::MaxLifeAmount, 7},
                                                     {EModifierHealthType::RestoreTimeDelay, 600}}),
                       false);
  lives.CustomUpdate(0.02f);
  EXPECT_FLOAT_EQ(lives.NextLifeSecondsLeft(), 600);
  clock.Advance(1200);
  lives.CustomUpdate(0.02f);
  EXPECT_EQ(lives.CurrentLifes(), 7);
  EXPECT_EQ(lives.MaxLifes(), 7);
  lives.Dispose();
}

// Adds a bare "m" to the number, so a result of "30m" shows that the grant's amount reached the
// formatter unchanged.
class PlainAmounts : public ICurrencyToViewFormatter {
 public:
  std::string GetFormattedAmount(ICurrencyBehaviourModel&, std::int32_t value) override {
    return std::to_string(value) + "m";
  }
};

TEST(InfiniteGrants, AddTheirMinutesAfterARunningEnd) {
  Configured c;
  c.balances.balances[ECurrencyType::Life] = 2;
  test::ScriptedClock clock;
  HealthStateStorage state;
  PlainAmounts amounts;
  InfiniteLifeObtainBehaviour lives(state, c.provider, c.balances, clock, amounts);
  // No end is running, so the 30 minutes count from now. The grant fills the lives to the maximum
  // and is spent at once: its own currency stays at 0.
  lives.ExecuteObtain(CurrencyItemData(ECurrencyType::InfiniteLife, 30), {});
  EXPECT_EQ(state.InfiniteLifesEndTime(), clock.now.AddMinutes(30));
  EXPECT_EQ(c.balances.GetCurrency(ECurrencyType::Life), 5);
  EXPECT_EQ(c.balances.GetCurrency(ECurrencyType::InfiniteLife), 0);
  clock.Advance(20 * 60);
  // Ten of the first 30 minutes are left, and the new 30 are added after them: 10 + 30 = 40 from
  // now.
  lives.ExecuteObtain(CurrencyItemData(ECurrencyType::InfiniteLife, 30), {});
  EXPECT_EQ(state.InfiniteLifesEndTime(), clock.now.AddMinutes(40));
  // The 40 minutes ran out 20 minutes ago. Counting from that old end would leave only 10 minutes,
  // so an expired end is replaced by now.
  clock.Advance(60 * 60);
  lives.ExecuteObtain(CurrencyItemData(ECurrencyType::InfiniteLife, 30), {});
  EXPECT_EQ(state.InfiniteLifesEndTime(), clock.now.AddMinutes(30));
  EXPECT_EQ(lives.GetFormattedData(CurrencyItemData(ECurrencyType::InfiniteLife, 30)), "30m");

  InfinitePreBoostStorage boosts;
  InfinitePreBoost2ObtainBehaviour booster(boosts, clock, amounts);
  booster.ExecuteObtain(CurrencyItemData(ECurrencyType::InfinitePreBoost2, 15), {});
  // The clock has not moved since the grant of 15, so the end is 15 + 60 = 75 minutes away.
  booster.ExecuteObtain(CurrencyItemData(ECurrencyType::InfinitePreBoost2, 60), {});
  EXPECT_EQ(boosts.GetEndTime(ECurrencyType::InfinitePreBoost2), clock.now.AddMinutes(75));
  EXPECT_EQ(boosts.GetEndTime(ECurrencyType::InfinitePreBoost1), engine::DateTime::MinValue);
  EXPECT_EQ(boosts.Data().InfinitePreBoosts.size(), 1u) << "updated in place";
  InfinitePreBoostStorage restored;
  // Goes through the saved text, so the end time must survive writing and parsing, not just a copy
  // in memory.
  restored.SetData(*restored.ParseRecord(boosts.WriteRecord()));
  EXPECT_EQ(restored.GetEndTime(ECurrencyType::InfinitePreBoost2), clock.now.AddMinutes(75));
}

// Lets the time provider run on the scripted clock. It holds a reference, so later moves of the
// clock show through. Of the formatters only the one for days, hours and minutes gives text; the
// others return an empty string.
class Clock : public app::ITimeFacade {
 public:
  explicit Clock(test::ScriptedClock& clock) : _clock(clock) {}
  engine::DateTime GetCurrentTime() const override { return _clock.now; }
  void SetTimeOffset(std::int64_t) override {}
  std::string GetColonFormattedTime(double, app::ETimeFormat, bool) override { return {}; }
  std::string GetColonFormattedTime(engine::TimeSpan, app::ETimeFormat, bool) override { return {}; }
  std::string GetHMSFormattedTime(double, bool) override { return {}; }
  std::string GetHMSFormattedTime(engine::TimeSpan, bool) override { return {}; }
  std::string GetDHMFormattedTime(engine::TimeSpan time) override {
    // Integer division drops a started minute: 90 seconds would give "1m".
    return std::to_string(time.Ticks() / engine::TimeSpan::TicksPerMinute) + "m";
  }
  bool TryParse(std::string_view, engine::DateTime&) const override { return false; }

 private:
  test::ScriptedClock& _clock;
};

TEST(InfiniteBoosters, AnswerForThePlainAndTheInfiniteCurrency) {
  test::ScriptedClock clock;
  Clock facade(clock);
  InfinitePreBoostStorage boosts;
  InfiniteBoosterTimeProvider time(facade, boosts);
  boosts.SetEndTime(ECurrencyType::InfinitePreBoost3, clock.now.AddMinutes(10));
  boosts.SetEndTime(ECurrencyType::InfinitePreBoost1, clock.now);

  std::map<ECurrencyType, engine::TimeSpan> running;
  EXPECT_TRUE(time.IsAnyInfinite(running));
  ASSERT_EQ(running.size(), 1u) << "an end equal to now is not running";
  EXPECT_EQ(running.begin()->first, ECurrencyType::InfinitePreBoost3);

  std::string plain, infinite;
  // The plain currency has no end time of its own; the answer comes from the end saved for its
  // infinite counterpart, so both texts must match.
  EXPECT_TRUE(time.TryGetInfinityFormattedTime(ECurrencyType::PreBoost3, plain));
  EXPECT_TRUE(time.TryGetInfinityFormattedTime(ECurrencyType::InfinitePreBoost3, infinite));
  EXPECT_EQ(plain, "10m");
  EXPECT_EQ(plain, infinite);
  EXPECT_FALSE(time.TryGetInfinityFormattedTime(ECurrencyType::PreBoost2, plain));

  PreBoostsVirtualStorage choice;
  choice.AddActivePreBoost(ECurrencyType::PreBoost3, 0);
  choice.AddActivePreBoost(ECurrencyType::PreBoost2, 1);
  EXPECT_TRUE(choice.IsContainsActivePreBoost(ECurrencyType::PreBoost3));
  // Clears one choice and must leave the other, so one of the two remains.
  choice.ClearActivePreBoost(ECurrencyType::PreBoost3);
  EXPECT_EQ(choice.GetActivePreBoosts().size(), 1u);
  choice.ClearActivePreBoosts();
  EXPECT_TRUE(choice.GetActivePreBoosts().empty());
}

TEST(LivesInstallers, BindTheProjectAndSceneParts) {
  Configured c;
  test::ScriptedClock clock;
  fakes::CountingTransactions transactions;
  engine::di::Scope project("project");
  // The installers bind only their own parts, so the config database, balances, transactions and
  // clock they depend on are supplied here.
  project.BindInstance(c.database).As<config::IConfigDatabase>();
  project.BindInstance(c.balances).As<ICurrencyStorage>();
  project.BindInstance(transactions).As<storage::IStorageTransactions>();
  project.BindInstance(clock).As<app::IDateTimeProvider>();
  BindHealthStateStorage(project);
  BindInfinitePreBoostStorage(project);
  GlobalHealthInstaller(project);
  ui::ModifierInstaller(project);
  project.Build();
  project.Resolve<IHealthConfigProvider>();
  // Reads the config text, which the maximum of 5 checked in the scene depends on. The cast to a
  // reference throws if the interface is bound to another type.
  dynamic_cast<HealthConfigProvider&>(project.Resolve<IHealthConfigProvider>()).Initialize();
  EXPECT_EQ(project.ResolveAll<storage::IDataStorage>().size(), 2u);

  auto* behaviour =
      project.Resolve<ui::IModifierModelBehaviourProvider>().GetBehaviour(ui::Modifiers::EModifierType::Health);
  ASSERT_NE(behaviour, nullptr);
  // Both interfaces must lead to one object, or a modifier would act on a second instance. The
  // cast crosses from one interface to the other, because their pointers cannot be compared
  // directly.
  EXPECT_EQ(behaviour, dynamic_cast<ui::IModifierModelBehaviour*>(&project.Resolve<IHealthModifierBehaviour>()));

  // The scene has the project as its parent, so its controller finds the config, balances and
  // saved state there.
  engine::di::Scope scene("scene", &project);
  SceneHealthInstaller(scene);
  scene.Build();
  auto& lives = scene.Resolve<IHealthController>();
  EXPECT_EQ(scene.ResolveAll<app::IUpdatable>().size(), 1u);
  EXPECT_EQ(lives.MaxLifes(), 5);
  // The scene goes first, because its controller still uses objects that belong to the project.
  scene.Dispose();
  project.Dispose();
}

}  // namespace
}  // namespace economy
