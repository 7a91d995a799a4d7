#pragma once
// Stand-ins for what buying moves, quitting and the life of a level lean on: the
// configuration chain over texts, the board's booster placer, a seeded generator that
// plays a script, the lives service with the rules its callers rely on, and a window
// stack, a host character and a goals builder that write down what they are asked.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/seed_random.h"
#include "board/boosters/tool_controller.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/redorev_bubble.h"
#include "board/model/level_goal_model.h"
#include "board/ports/goal_panel.h"
#include "config/text_config_database.h"
#include "economy/currencies/currency.h"
#include "economy/lives/health.h"
#include "ui/windows/ui_controller.h"

namespace board::testing {

using config::testing::TextConfigDatabase;

// Keeps every queue it was handed; the test ends a placement with Finish().
class RecordingBoostPlacer : public IAddBoostsOnFieldController {
 public:
  void AddPreboostsOnField(std::deque<BoostSpawnModel> spawnQueue, bool useBlockPoints) override {
    OnPreboostSpawnStart.Raise();
    queues.push_back(std::move(spawnQueue));
    blockPoints.push_back(useBlockPoints);
  }
  void Finish() { OnPreboostSpawnFinish.Raise(); }
  std::vector<std::deque<BoostSpawnModel>> queues;
  std::vector<bool> blockPoints;
};

// Plays its values in order (0 once they run out) and counts the draws.
class ScriptedSeedRandom : public app::ISeedRandom {
 public:
  std::int32_t Seed() const override { return 1; }
  void SetSeed(std::int32_t) override {}
  double value() override {
    ++draws;
    if (values.empty()) return 0.0;
    const double next = values.front();
    values.erase(values.begin());
    return next;
  }
  std::int32_t Range(std::int32_t min, std::int32_t) override {
    ++draws;
    return min;
  }
  void ShowStep(const std::string&) override {}
  void RandomSeed() override {}
  std::vector<double> values;
  int draws = 0;
};

// The lives service's rules as its callers rely on them: nothing is taken or given
// while infinite lives run; a life is given back only below the maximum.
class FakeLives : public economy::IHealthController {
 public:
  float NextLifeSecondsLeft() const override { return 0.0f; }
  float InfiniteLifesSecondsLeft() const override { return infinite; }
  void SetInfiniteLifesSecondsLeft(float value) override { infinite = value; }
  int CurrentLifes() const override { return infinite > 0.0f ? max : lives; }
  int MaxLifes() const override { return max; }
  void ReserveLife() override {}
  void ReleaseLife() override {}
  bool ConsumeLife() override {
    if (infinite > 0.0f || lives < 1) return false;
    --lives;
    ++consumed;
    return true;
  }
  void ReturnConsumeLife() override {
    if (infinite > 0.0f || lives >= max) return;
    ++lives;
    ++returned;
  }
  bool IsInfiniteLives() const override { return infinite > 0.0f; }
  void RestoreHealth() override { lives = std::max(lives, max); }
  int lives = 5, max = 5, consumed = 0, returned = 0;
  float infinite = 0.0f;
};

using OutcomeLog = std::vector<std::string>;

class RecordingUi : public ui::IUiController {
 public:
  explicit RecordingUi(OutcomeLog& log) : _log(&log) {}
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType type) override { _log->push_back("enqueue " + std::to_string(int(type))); }
  void OpenSingle(ui::EWindowType type) override { _log->push_back("open " + std::to_string(int(type))); }
  void BackOnce() override {}

 private:
  OutcomeLog* _log;
};

class LoggingBubble : public IRedorevBubbleController {
 public:
  explicit LoggingBubble(OutcomeLog& log) : _log(&log) {}
  void Show(ECharacterEmote e) override { _log->push_back("bubble " + std::to_string(int(e))); }
  void Show(ECharacterEmote e, IRedorevBubbleContent&) override { Show(e); }
  void Hide() override { _log->push_back("bubble hide"); }
  void HideSpeed(float) override { Hide(); }

 private:
  OutcomeLog* _log;
};

// Fills the slots with the amounts left of the goal model's goals, in its order, as the
// goals panel's builder does; the slots beyond are hidden.
class ModelRemainingGoals : public ILevelRemainingGoalsViewBuilder {
 public:
  explicit ModelRemainingGoals(ILevelGoalModel& goals) : _goals(&goals) {}
  void Build(const std::vector<IPlayLevelGoalView*>& views) override {
    const auto kinds = _goals->Goals();
    for (std::size_t i = 0; i < views.size(); ++i) {
      views[i]->SetVisible(i < kinds.size());
      if (i < kinds.size()) views[i]->SetAmount(_goals->GetGoalAmountLeft(kinds[i]));
    }
  }

 private:
  ILevelGoalModel* _goals;
};

// The shown amounts of the visible slots.
inline std::vector<std::string> ShownAmounts(const std::vector<PlayLevelGoalView*>& goals) {
  std::vector<std::string> amounts;
  for (PlayLevelGoalView* goal : goals)
    if (goal->Visible()) amounts.push_back(goal->AmountText());
  return amounts;
}

}  // namespace board::testing
