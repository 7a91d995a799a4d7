/*
 * Fills the money box up to the second milestone and turns its content into text. The coins live
 * in the shared storage record, while only the last added amount is kept in this object.
 */
#include "events/money_box/model/money_box_filling.h"

#include <algorithm>

#include "contracts/localization/localization.h"
#include "events/money_box/model/money_box_config.h"
#include "events/money_box/model/money_box_storage.h"

namespace events {

bool AccumulatedEventMoneyBoxStorage::TryAddMoney(std::int32_t value) {
  _lastAddedMoney = 0;
  if (!MoneyBoxIsFull()) {
    const std::int32_t room = _dataProvider.GetMilestone(EMilestoneType::Milestone2) - _storage.GetAccumulatedMoney();
    // With a milestone of 1000, 950 coins inside and a value of 80, room is 50: 50 go in and the
    // call returns false. A negative value adds nothing.
    _lastAddedMoney = std::max(0, std::min(value, room));
    _storage.AddAccumulatedMoney(_lastAddedMoney);
  }
  return value == _lastAddedMoney;
}

bool AccumulatedEventMoneyBoxStorage::MoneyBoxIsFull() const {
  return _storage.HaveAccumulatedMoney(_dataProvider.GetMilestone(EMilestoneType::Milestone2));
}

std::string AccumulatedEventMoneyBoxStorage::GetFormattedAccumulatedMoney() const {
  const std::int32_t accumulated = _storage.GetAccumulatedMoney();
  if (accumulated < 1) return {};
  if (MoneyBoxIsFull()) return _localization.Get(FullText);
  return std::to_string(accumulated);
}

std::int32_t AccumulatedEventMoneyBoxStorage::GetAccumulatedMoney() const { return _storage.GetAccumulatedMoney(); }

}  // namespace events
