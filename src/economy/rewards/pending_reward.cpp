#include "economy/rewards/pending_reward.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "economy/currencies/currency.h"
#include "engine/core/log.h"
#include "storage/change_scope.h"
#include "storage/record_json.h"
#include "storage/record_json_extra.h"

namespace economy {

namespace rj = storage::record_json;
namespace extra = storage::record_json::extra;
using nlohmann::json;

bool ReadRecord(const std::string& text, SaveRewardData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  SaveRewardData record;
  if (!rj::ReadMember(*object, "LevelProgress", record.LevelProgress) ||
      !rj::ReadMember(*object, "RewardCoint", record.RewardCoin) ||
      !rj::ReadMember(*object, "RewardStars", record.RewardStars) ||
      !extra::ReadEnumMember(*object, "ProgressType", record.ProgressType))
    return false;
  out = record;
  return true;
}

std::string WriteRecord(const SaveRewardData& record) {
  json object = json::object();
  object["LevelProgress"] = record.LevelProgress;
  object["RewardCoint"] = record.RewardCoin;
  object["RewardStars"] = record.RewardStars;
  object["ProgressType"] = static_cast<std::int32_t>(record.ProgressType);
  return object.dump();
}

void SaveRewardStorage::SetProgressType(storage::ECoreType value) {
  if (_data.ProgressType == value) return;
  _data.ProgressType = value;
  Changed();
}

void SaveRewardStorage::SetLevelProgress(std::int32_t value) {
  if (_data.LevelProgress == value) return;
  _data.LevelProgress = value;
  Changed();
}

void SaveRewardStorage::SetRewardCoin(std::int32_t value) {
  if (_data.RewardCoin == value) return;
  const std::int32_t stored = std::max(value, 0);
  if (_data.RewardCoin == stored) return;
  _data.RewardCoin = stored;
  Changed();
}

void SaveRewardStorage::SetRewardStars(std::int32_t value) {
  if (_data.RewardStars == value) return;
  const std::int32_t stored = std::max(value, 0);
  if (_data.RewardStars == stored) return;
  _data.RewardStars = stored;
  Changed();
}

void SaveRewardStorage::ResetReward() {
  _data = SaveRewardData{};
  Changed();
}

void SaveRewardStorage::OnDataSet() {
  _data.RewardCoin = std::max(_data.RewardCoin, 0);
  _data.RewardStars = std::max(_data.RewardStars, 0);
}

void SaveRewardController::Initialize() {
  const storage::ChangeScope completion = _transactions.Begin();
  const auto type = _saveRewardStorage.ProgressType();
  const std::int32_t levelProgress = _saveRewardStorage.LevelProgress();
  // A counter already past the saved progress shows the normal path advanced it.
  if (type == storage::ECoreType::Story) {
    const std::int32_t level = _playerProgressStorage.Level();
    if (levelProgress >= level) _playerProgressStorage.SetLevel(level + 1);
  } else if (type == storage::ECoreType::Sandbox || type == storage::ECoreType::Chain) {
    for (auto* counter : _eventProgressCounters) {
      if (!counter || counter->CoreType() != type) continue;
      const std::int32_t progress = counter->Progress();
      if (levelProgress >= progress) counter->SetProgress(progress + 1);
      break;
    }
  }
  // Straight into the balances (a grant behaviour would lower the counters as well).
  if (const std::int32_t coins = _saveRewardStorage.RewardCoin(); coins > 0) {
    engine::Log::Info("SaveRewardController: crediting " + std::to_string(coins) + " coins of a won level");
    _currencyStorage.AddCurrency(ECurrencyType::Coin, coins);
    _saveRewardStorage.SetRewardCoin(0);
  }
  if (const std::int32_t stars = _saveRewardStorage.RewardStars(); stars > 0) {
    engine::Log::Info("SaveRewardController: crediting " + std::to_string(stars) + " stars of a won level");
    _currencyStorage.AddCurrency(ECurrencyType::Star, stars);
    _saveRewardStorage.SetRewardStars(0);
  }
  _saveRewardStorage.ResetReward();
}

}  // namespace economy
