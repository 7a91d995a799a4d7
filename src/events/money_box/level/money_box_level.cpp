/*
 * Turns a won level's coins into money in the running box and remembers the outcome for a later
 * sound. The reward provider's win event drives the filling through the subscription made in the
 * constructor. PlayFilledSound then reads the result kept in _filled, so it has something to play
 * only after a filling.
 */
#include "events/money_box/level/money_box_level.h"

#include <algorithm>

#include "board/goals/level_reward.h"
#include "board/ports/core_audio.h"
#include "events/money_box/model/money_box_config.h"
#include "events/money_box/model/money_box_filling.h"
#include "events/money_box/model/money_box_storage.h"

namespace events {

namespace MoneyBox {

EventMoneyBoxController::EventMoneyBoxController(IEventMoneyBoxStorage& storage,
                                                 IAccumulatedEventMoneyBoxStorage& accumulated,
                                                 ICoinsMultiplierDataProvider& multiplier,
                                                 board::ICoinsRewardProvider& coinsReward,
                                                 board::ICoreAudioController* audio)
    : _storage(storage), _accumulated(accumulated), _multiplier(multiplier), _coinsReward(coinsReward), _audio(audio) {
  // Inside the win's change: the filling is saved with the win or not at all.
  _winRecorded = _coinsReward.OnWinRecorded.Subscribe([this] {
    // Calculate does not check for a running box itself, so a direct caller has to ask IsAvailable
    // first.
    if (IsAvailable()) Calculate();
  });
}

bool EventMoneyBoxController::IsAvailable() const { return _storage.IsStarted(); }

void EventMoneyBoxController::Calculate() {
  const std::int32_t coins = _coinsReward.GetCoins();
  if (coins <= 0) return;
  // A factor from the configuration must not wrap the product around.
  const std::int64_t product = static_cast<std::int64_t>(coins) * _multiplier.GetCoinsMultiplier();
  // Widening comes before the multiplication: 1,500,000,000 coins times 2 make 3,000,000,000,
  // capped here to 2,147,483,647. A negative factor gives 0.
  _filled = _accumulated.TryAddMoney(static_cast<std::int32_t>(std::clamp<std::int64_t>(product, 0, INT32_MAX)));
}

void EventMoneyBoxController::PlayFilledSound() {
  if (!_filled || !_audio) return;
  _audio->PlaySound(*_filled ? board::ECoreAudio::EV_MONEY_BOX_ADD : board::ECoreAudio::EV_MONEY_BOX_FULL);
}

}  // namespace MoneyBox

}  // namespace events
