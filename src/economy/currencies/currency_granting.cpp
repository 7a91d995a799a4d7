/*
 * Credits reward items to the player's records. The obtain handler checks a line, opens a storage
 * change and passes the item to the behaviour bound for its currency, or to the default model,
 * which adds to the balance. A pending reward takes the same path inside an outer change and then
 * lowers what is still owed. Both entries check the line first, so a refused one opens no change
 * and moves no counter.
 */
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

// The callback is dropped, so a caller that waits for it here waits forever.
void DefaultCurrencyModel::ExecuteObtain(const CurrencyItemData& itemData, std::function<void()> /*onCallback*/) {
  if (!IsGrantableItem(itemData, "DefaultCurrencyModel")) return;
  // The key is the item's own type; CurrencyType() answers Hard here for whatever item is served.
  _currencyStorage.AddCurrency(itemData.Type(), itemData.IntField());
}

std::string DefaultCurrencyModel::GetFormattedData(const CurrencyItemData& itemData) {
  return _currencyToViewFormatter.GetFormattedAmount(*this, itemData.IntField());
}

CurrencyBehaviourModelProvider::CurrencyBehaviourModelProvider(std::vector<ICurrencyBehaviourModel*> behaviours,
                                                               ICurrencyToViewFormatter& currencyToViewFormatter,
                                                               ICurrencyStorage& currencyStorage)
    : _defaultModel(currencyStorage, currencyToViewFormatter) {
  for (auto* behaviour : behaviours) {
    if (!behaviour) continue;
    // emplace keeps the first entry, so the same pointer listed twice passes and a different one
    // for that currency throws. The map does not own the behaviours: they must outlive the
    // provider.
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
  // The named local holds the change open until the behaviour has returned.
  const storage::ChangeScope grant = _transactions.Begin();
  _currencyBehaviourModelProvider.GetBehaviour(itemData.Type()).ExecuteObtain(itemData, nullptr);
}

void CurrencyObtainHandler::OnPendingRewardObtained(const CurrencyItemData& itemData) {
  if (!IsGrantableItem(itemData, "CurrencyObtainHandler")) return;
  // The grant's own change joins this one.
  const storage::ChangeScope arrival = _transactions.Begin();
  OnCurrencyObtained(itemData);
  // A restart credits only what has not arrived yet.
  const std::int32_t amount = itemData.IntField();
  // With 50 coins pending, an arrival of 20 passes 30 to the setter. Currencies without a case are
  // granted and leave the pending reward as it was.
  switch (itemData.Type()) {
    case ECurrencyType::Coin: _saveRewardStorage.SetRewardCoin(_saveRewardStorage.RewardCoin() - amount); break;
    case ECurrencyType::Star: _saveRewardStorage.SetRewardStars(_saveRewardStorage.RewardStars() - amount); break;
    case ECurrencyType::EventRoomToken:
      _saveRewardStorage.SetRewardEventRoomToken(_saveRewardStorage.RewardEventRoomToken() - amount);
      break;
    default: break;
  }
}

}  // namespace economy
