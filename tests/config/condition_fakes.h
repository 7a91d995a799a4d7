#pragma once
// Test doubles of the facts that configuration's rules read, and a home scene's rules over
// them. Real storages stand in where they exist (player progress, game info, purchase
// history, the condition counters). The features that bring their own kinds of rule
// extend the world with the facts those read.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/condition_installers.h"
#include "config/conditions/conditions_checker.h"
#include "config/conditions/conditions_storage.h"
#include "config/conditions/event_condition_reporter.h"
#include "engine/di/container.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"

namespace condition_fakes {

class FakeClock : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return Now; }
  void SetTimeOffset(std::int64_t) override {}

  engine::DateTime Now{2024, 3, 15, 12, 0};
};

// Formatting is not what rules use; the facade needs one.
class NullTimeFormatter : public app::ITimeFormatter {
 public:
  std::string GetColonFormattedTime(double, app::ETimeFormat, bool) override { return {}; }
  std::string GetColonFormattedTime(engine::TimeSpan, app::ETimeFormat, bool) override { return {}; }
  std::string GetHMSFormattedTime(double, bool) override { return {}; }
  std::string GetHMSFormattedTime(engine::TimeSpan, bool) override { return {}; }
  std::string GetDHMFormattedTime(engine::TimeSpan) override { return {}; }
};

class FakeCohortController : public config::ICohortController {
 public:
  storage::ECohort GetCurrentCohort() override { return Cohort; }
  void SetDebugCohort(storage::ECohort) override {}
  void ResetToCurrentCohort() override {}

  storage::ECohort Cohort = storage::ECohort::Nonpaying;
};

class FakeReporter : public config::IEventConditionReporter {
 public:
  explicit FakeReporter(app::ELauncherType id, bool active = false, engine::TimeSpan left = {})
      : Id(id), Active(active), Left(left) {}
  app::ELauncherType EventId() const override { return Id; }
  bool IsActive() const override { return Active; }
  engine::TimeSpan GetTimeLeft() const override { return Left; }

  app::ELauncherType Id;
  bool Active;
  engine::TimeSpan Left;
};

class FakeFirstStart : public config::IFirstStartEvent {
 public:
  FakeFirstStart(config::EFirstStartEventType type, bool started) : Type(type), Started(started) {}
  config::EFirstStartEventType FirstStartEventType() const override { return Type; }
  bool IsFirstStarted() const override { return Started; }

  config::EFirstStartEventType Type;
  bool Started;
};

class FakeCountStart : public config::ICountStartEvent {
 public:
  FakeCountStart(config::ECountEventType type, std::int32_t count) : Type(type), Count(count) {}
  config::ECountEventType CountEventType() const override { return Type; }
  std::int32_t GetStartedEvent() const override { return Count; }

  config::ECountEventType Type;
  std::int32_t Count;
};

// Every fact configuration's rules read, in one place. A feature's world derives from it,
// adds its facts and binds them in Bind, and names its kinds' installer in Install.
struct World {
  storage::PlayerProgressStorage progress;
  FakeCohortController cohort;
  config::ConditionsStorage counters;
  config::ConditionsVirtualStorage session;
  storage::PlayerPurchaseHistoryStorage history;
  FakeClock clock;
  NullTimeFormatter formatter;
  app::TimeParser parser;
  app::TimeFacade time{clock, formatter, parser};
  storage::GameInfoStorage gameInfo;
  FakeReporter battlePass{app::ELauncherType::BattlePass};
  FakeReporter moneyBox{app::ELauncherType::MoneyBox};
  FakeFirstStart duck{config::EFirstStartEventType::EventDuck, false};
  FakeCountStart room{config::ECountEventType::EventRoom, 0};

  // Binds every fact into a scope, as the project and home scenes would.
  void Bind(engine::di::Scope& scope) {
    scope.BindInstance(progress).As<storage::IPlayerProgressStorage>();
    scope.BindInstance(cohort).As<config::ICohortController>();
    scope.BindInstance(counters)
        .As<config::IConditionsStorage, config::ILoseCounterStorage, config::IWinCounterStorage,
            config::IDesignChangeCounterStorage>();
    scope.BindInstance(session).As<config::IConditionsVirtualStorage>();
    scope.BindInstance(history).As<storage::IPlayerPurchaseHistoryStorage>();
    scope.BindInstance(clock).As<app::IDateTimeProvider>();
    scope.BindInstance(time).As<app::ITimeFacade>();
    scope.BindInstance(gameInfo).As<storage::IGameInfoStorage>();
    scope.BindInstance(battlePass).As<config::IEventConditionReporter>();
    scope.BindInstance(moneyBox).As<config::IEventConditionReporter>();
    scope.BindInstance(duck).As<config::IFirstStartEvent>();
    scope.BindInstance(room).As<config::ICountStartEvent>();
  }
  static void Install(engine::di::Scope& scene) { config::MetaConditionInstaller(scene); }
};

// The world with the facts of the features that bring their own kinds of rule: each
// TFacts holds its doubles, binds them (Bind) and names its kinds' installer (Install).
template <typename... TFacts>
struct WorldWith : World, TFacts... {
  void Bind(engine::di::Scope& scope) {
    World::Bind(scope);
    (TFacts::Bind(scope), ...);
  }
  static void Install(engine::di::Scope& scene) {
    World::Install(scene);
    (TFacts::Install(scene), ...);
  }
};

inline void Purchases(World& w, int count, const std::string& id, engine::DateTime when) {
  for (int i = 0; i < count; ++i) w.history.RecordPurchase(when, id, 1.0f, storage::EOfferType::Normal);
}

// A home scene's rules over a world: the common kinds and the world's own kinds, over a
// project scope holding the facts.
template <typename TWorld>
class Rules {
 public:
  Rules() {
    w.Bind(project);
    config::CommonConditionInstaller(scene);
    TWorld::Install(scene);
  }

  bool Check(config::EConditionType kind, std::int32_t comparer, std::int32_t value0, std::string text = {}) {
    return scene.Resolve<config::IConditionsChecker>().CheckCondition(
        config::ConditionData{kind, static_cast<config::ECompareType>(comparer), value0, std::move(text)});
  }
  bool Check(config::EConditionType kind, config::ECompareType comparer, std::int32_t value0, std::string text = {}) {
    return Check(kind, static_cast<std::int32_t>(comparer), value0, std::move(text));
  }
  // The kinds the scene knows, by their numbers 0 to 40.
  std::vector<std::int32_t> KnownKinds() {
    auto& registry = scene.Resolve<config::IConditionStorage>();
    std::vector<std::int32_t> known;
    for (std::int32_t value = 0; value <= 40; ++value)
      if (auto* condition = registry.GetCondition(static_cast<config::EConditionType>(value))) {
        EXPECT_EQ(condition->ConditionType(), static_cast<config::EConditionType>(value));
        known.push_back(value);
      }
    return known;
  }

  TWorld w;
  engine::di::Scope project{"project"};
  engine::di::Scope scene{"home", &project};
};

// v units, pushed a little further from zero by `extra`, so that cutting toward zero
// must give v back.
inline engine::TimeSpan Spread(std::int32_t v, engine::TimeSpan unit, engine::TimeSpan extra) {
  const engine::TimeSpan whole = engine::TimeSpan::FromTicks(unit.Ticks() * v);
  return v < 0 ? whole - extra : whole + extra;
}

// A kind that reads a whole number and compares it: `setFact` makes the world hold it.
template <typename TWorld>
struct CompareKind {
  const char* name;
  config::EConditionType kind;
  std::string text;
  std::function<void(TWorld&, std::int32_t)> setFact;
  bool negativeFacts;
};

// The number read is compared strictly with Value0 by each comparer, in fresh scenes.
template <typename TWorld>
void ExpectComparesTheNumberItReadsStrictly(const CompareKind<TWorld>& kind) {
  using config::ECompareType;
  struct Case {
    std::int32_t comparer;
    std::int32_t value0;
    bool expected;
  };
  {
    Rules<TWorld> rules;
    kind.setFact(rules.w, 5);
    for (const Case& c : std::vector<Case>{{0, 5, false},
                                           {0, 6, true},
                                           {1, 5, false},
                                           {1, 4, true},
                                           {2, 5, true},
                                           {2, 4, false},
                                           {2, 6, false},
                                           {3, 5, false},
                                           {-1, 6, false},
                                           {0, INT32_MIN, false},
                                           {1, INT32_MAX, false}}) {
      EXPECT_EQ(rules.Check(kind.kind, c.comparer, c.value0, kind.text), c.expected)
          << kind.name << " read 5, comparer " << c.comparer << ", Value0 " << c.value0;
    }
  }
  {
    Rules<TWorld> rules;
    kind.setFact(rules.w, 0);
    EXPECT_TRUE(rules.Check(kind.kind, ECompareType::Equal, 0, kind.text)) << kind.name << " read 0";
    EXPECT_FALSE(rules.Check(kind.kind, ECompareType::LessThan, 0, kind.text)) << kind.name << " read 0";
  }
  if (kind.negativeFacts) {
    Rules<TWorld> rules;
    kind.setFact(rules.w, -1);
    EXPECT_TRUE(rules.Check(kind.kind, ECompareType::LessThan, 0, kind.text)) << kind.name << " read -1";
    EXPECT_TRUE(rules.Check(kind.kind, ECompareType::Equal, -1, kind.text)) << kind.name << " read -1";
  }
}

}  // namespace condition_fakes
