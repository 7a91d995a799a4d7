#pragma once
// The money box in a won level: the level's coins, times the cohort's factor, go into the
// running box in the change that records the win, so a kill leaves the win and its filling
// both or neither. The end sequence's step then shows the level's money box window
// (presentation/money_box_level_window.h).

#include <cstdint>
#include <optional>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace board {
class ICoinsRewardProvider;
class ICoreAudioController;
}  // namespace board

namespace events {

class IAccumulatedEventMoneyBoxStorage;
class ICoinsMultiplierDataProvider;
class IEventMoneyBoxStorage;

namespace MoneyBox {

class IEventMoneyBoxController {
 public:
  virtual ~IEventMoneyBoxController() = default;
  virtual bool IsAvailable() const = 0;
  // Fills the box with the won level's coins.
  virtual void Calculate() = 0;
  // Plays the sound of the last filling: added, or the box full. Nothing without one.
  virtual void PlayFilledSound() = 0;
};

class EventMoneyBoxController : public IEventMoneyBoxController, public engine::IDisposable {
 public:
  EventMoneyBoxController(IEventMoneyBoxStorage& storage, IAccumulatedEventMoneyBoxStorage& accumulated,
                          ICoinsMultiplierDataProvider& multiplier, board::ICoinsRewardProvider& coinsReward,
                          board::ICoreAudioController* audio);
  bool IsAvailable() const override;
  void Calculate() override;
  void PlayFilledSound() override;
  void Dispose() override { _winRecorded.Reset(); }

 private:
  IEventMoneyBoxStorage& _storage;
  IAccumulatedEventMoneyBoxStorage& _accumulated;
  ICoinsMultiplierDataProvider& _multiplier;
  board::ICoinsRewardProvider& _coinsReward;
  board::ICoreAudioController* _audio;
  engine::Subscription _winRecorded;
  // Whether all the coins of this level's filling fit; none while the level filled nothing.
  std::optional<bool> _filled;
};

}  // namespace MoneyBox

}  // namespace events
