#pragma once
// The battle pass in the level scenes: a won level earns points by its difficulty and
// the player's attempt, times the season's modifier, credited at the win itself; the
// end sequence's battle-pass step (presentation/battle_pass_end_level.h) only shows them.

#include <cstdint>
#include <functional>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "events/battle_pass/model/battle_pass_config.h"
#include "events/battle_pass/model/battle_pass_storage.h"

namespace board {
class ILevelAttemptController;
class ILevelModel;
class IVictoryController;
enum class ELevelDifficulty : std::int32_t;
}  // namespace board
namespace economy {
class ICurrencyStorage;
}

namespace events {

// A level's difficulty as the points table names it: anything but hard and expert is normal.
EDifficultType TranslateCurrentCoreDifficultToCommon(board::ELevelDifficulty difficulty);

class IBattlePassCoreHelper {
 public:
  virtual ~IBattlePassCoreHelper() = default;
  // Zero-based attempt at the running level, never below 0.
  virtual std::int32_t GetCurrentLevelAttempt() const = 0;
};

class BattlePassCoreHelper : public IBattlePassCoreHelper {
 public:
  explicit BattlePassCoreHelper(board::ILevelAttemptController& attempts) : _attempts(attempts) {}
  std::int32_t GetCurrentLevelAttempt() const override;

 private:
  board::ILevelAttemptController& _attempts;
};

class IBattlePassCoreScoreController {
 public:
  virtual ~IBattlePassCoreScoreController() = default;
  engine::Event<> OnScoresTaken;
  // The points the running attempt earns if won (kept after the win).
  virtual std::int32_t CurrentScores() const = 0;
};

class BattlePassCoreScoreController : public IBattlePassCoreScoreController, public engine::IDisposable {
 public:
  BattlePassCoreScoreController(IBattlePassConfigProvider& config, board::IVictoryController& victory,
                                IBattlePassStorage& storage, board::ILevelModel& levelModel,
                                economy::ICurrencyStorage& currencies, board::ILevelAttemptController& attempts,
                                IBattlePassCoreHelper& helper);
  std::int32_t CurrentScores() const override { return _currentScores; }
  void Dispose() override;

 private:
  void UpdateLevelScores();
  void HandleWin();

  IBattlePassConfigProvider& _config;
  IBattlePassStorage& _storage;
  board::ILevelModel& _levelModel;
  economy::ICurrencyStorage& _currencies;
  IBattlePassCoreHelper& _helper;
  std::int32_t _currentScores = 0;
  engine::Subscription _win;
  engine::Subscription _attempt;
};

// The level-scene preview of the premium design: there is none outside the home scene.
class IBattlePassPreviewController {
 public:
  virtual ~IBattlePassPreviewController() = default;
  virtual bool IsPreviewAble() const = 0;
  virtual void ShowPreview(std::function<void()> onComplete) = 0;
};

class BattlePassCorePreviewController : public IBattlePassPreviewController {
 public:
  bool IsPreviewAble() const override { return false; }
  void ShowPreview(std::function<void()> onComplete) override {
    if (onComplete) onComplete();
  }
};

}  // namespace events
