/*
 * Stands in for the currency storage and the game clock, so that a test sets balances and time
 * directly and reads back what the tested code did. AddCurrency records each nonzero change and
 * raises OnChange, while a write to balances itself is silent and suits test setup.
 */
#pragma once
// Doubles of the lives and daily reward tests: balances in memory, a scripted game
// clock, configuration texts by type and a captured log.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/game_time.h"
#include "config/config_database.h"
#include "config/text_config_database.h"
#include "economy/currencies/currency.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"

namespace economy::test {

class MemoryCurrencyStorage : public ICurrencyStorage {
 public:
  std::int32_t GetCurrency(ECurrencyType type) override { return balances[type]; }
  void AddCurrency(ECurrencyType type, std::int32_t value) override {
    if (value == 0) return;
    // No lower bound is applied: adding -900 to 800 stores -100. The balance and the changes entry
    // are written before OnChange, so a handler already reads the new value.
    const std::int32_t old = balances[type];
    balances[type] = old + value;
    changes.push_back({type, old, old + value});
    OnChange.Raise(type, old, old + value);
  }

  struct Change {
    ECurrencyType type;
    std::int32_t oldValue;
    std::int32_t newValue;
  };
  std::map<ECurrencyType, std::int32_t> balances;
  std::vector<Change> changes;
};

// The game clock, moved by the test.
class ScriptedClock : public app::IDateTimeProvider {
 public:
  explicit ScriptedClock(engine::DateTime start = engine::DateTime(2024, 3, 10, 12, 0, 0)) : now(start) {}
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t seconds) override { now = now.AddSeconds(static_cast<double>(seconds)); }
  void Advance(double seconds) { now = now.AddSeconds(seconds); }

  engine::DateTime now;
};

using config::testing::TextConfigDatabase;

class CapturedLog {
 public:
  // The handler keeps this, so the object must stay at one address while subscribed. Since lines
  // is declared before _subscription, it exists first and is destroyed last.
  CapturedLog()
      : _subscription(engine::Log::OnMessage().Subscribe(
            [this](engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); })) {}
  bool Contains(const std::string& part) const {
    for (const auto& entry : lines)
      if (entry.second.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::pair<engine::LogLevel, std::string>> lines;

 private:
  engine::Subscription _subscription;
};

}  // namespace economy::test
