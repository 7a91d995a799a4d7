#include "economy/currencies/currency_granting.h"

#include <stdexcept>
#include <string>

#include "economy/rewards/pending_reward.h"
#include "engine/core/log.h"
#include "storage/change_scope.h"

namespace economy {

bool IsGrantableItem(const CurrencyItemData& itemData, const char* context) {
  if (IsValidItemLine(itemData)) return true;
  engine::Log::Warning(std::string(context) + ": skipped a grant of " +
                       std::to_string(static_cast<std::int32_t>(itemData.Type())) + " x" +
                       std::to_string(itemData.IntField()) + " (unknown currency or negative amount)");
  return false;
}

void DefaultCurrencyModel::ExecuteObtain(const CurrencyItemData& itemData, std::function<void()> /*onCallback*/) {
  if (!IsGrantableItem(itemData, "DefaultCurrencyModel")) return;
  _currencyStorage.AddCurrency(itemData.Type(), itemData.IntField());
  // Each coin, star or room-event token grant settles that much of a won level's pending reward, so a
  // restart credits only what has not arrived yet (the storage stops at 0).
  if (itemData.Type() == ECurrencyType::Coin)
    _saveRewardStorage.SetRewardCoin(_saveRewardStorage.RewardCoin() - itemData.IntField());
  if (itemData.Type() == ECurrencyType::Star)
    _saveRewardStorage.SetRewardStars(_saveRewardStorage.RewardStars() - itemData.IntField());
  if (itemData.Type() == ECurrencyType::EventRoomToken)
    _saveRewardStorage.SetRewardEventRoomToken(_saveRewardStorage.RewardEventRoomToken() - itemData.IntField());
}

std::string DefaultCurrencyModel::GetFormattedData(const CurrencyItemData& itemData) {
  return _currencyToViewFormatter.GetFormattedAmount(*this, itemData.IntField());
}

CurrencyBehaviourModelProvider::CurrencyBehaviourModelProvider(std::vector<ICurrencyBehaviourModel*> behaviours,
                                                               ICurrencyToViewFormatter& currencyToViewFormatter,
                                                               ICurrencyStorage& currencyStorage,
                                                               ISaveRewardStorage& saveRewardStorage)
    : _defaultModel(currencyStorage, saveRewardStorage, currencyToViewFormatter) {
  for (auto* behaviour : behaviours) {
    if (!behaviour) continue;
    const auto [it, added] = _behaviours.emplace(behaviour->CurrencyType(), behaviour);
    // Two bindings of one key are a composition fault: the scope's build stops here.
    if (!added && it->second != behaviour)
      throw std::logic_error("CurrencyBehaviourModelProvider: two behaviours for currency " +
                             std::to_string(static_cast<std::int32_t>(behaviour->CurrencyType())));
  }
}

ICurrencyBehaviourModel& CurrencyBehaviourModelProvider::GetBehaviour(ECurrencyType currencyType) {
  if (const auto it = _behaviours.find(currencyType); it != _behaviours.end()) return *it->second;
  return _defaultModel;
}

void CurrencyObtainHandler::OnCurrencyObtained(const CurrencyItemData& itemData) {
  if (!IsGrantableItem(itemData, "CurrencyObtainHandler")) return;
  const storage::ChangeScope grant = _transactions.Begin();
  _currencyBehaviourModelProvider.GetBehaviour(itemData.Type()).ExecuteObtain(itemData, nullptr);
}

}  // namespace economy
