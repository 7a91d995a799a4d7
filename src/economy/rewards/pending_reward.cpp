/*
 * Keeps the record of a won level's unpaid reward and settles it at start. The setters clamp the
 * counters at 0 and report only real changes. Initialize() first advances the progress that the
 * record's type points to, then moves each positive counter into the currency balances, and
 * finally clears the record.
 */
#include "economy/rewards/pending_reward.h"

#include <algorithm>

#include "economy/currencies/currency.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "storage/change_scope.h"

namespace economy {

namespace {

// The three reward counters are declared non-negative, while LevelProgress is not, since its
// cleared value is -1.
const codec::Record<SaveRewardData>& SaveRewardCodec() {
  // "RewardCoint" is the key as saved.
  static const auto& codec = *new auto(
      codec::Record<SaveRewardData>(codec::Rules::Saved)
          .Field("LevelProgress", &SaveRewardData::LevelProgress)
          .Field("RewardCoint", &SaveRewardData::RewardCoin, codec::NotNegative<std::int32_t>())
          .Field("RewardStars", &SaveRewardData::RewardStars, codec::NotNegative<std::int32_t>())
          .Field("RewardEventRoomToken", &SaveRewardData::RewardEventRoomToken, codec::NotNegative<std::int32_t>())
          .Field("ProgressType", &SaveRewardData::ProgressType));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, SaveRewardData& out) { return codec::ReadInto(SaveRewardCodec(), text, out); }

std::string WriteRecord(const SaveRewardData& record) { return SaveRewardCodec().WriteText(record); }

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
  // The second comparison catches a negative value that clamps to what is already stored: -5 over
  // 0 changes nothing and reports nothing.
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

void SaveRewardStorage::SetRewardEventRoomToken(std::int32_t value) {
  const std::int32_t stored = std::max(value, 0);
  if (_data.RewardEventRoomToken == stored) return;
  _data.RewardEventRoomToken = stored;
  Changed();
}

void SaveRewardStorage::ResetReward() {
  _data = SaveRewardData{};
  Changed();
}

// Writes to the fields directly, without Changed(), so the correction alone does not report a
// change.
void SaveRewardStorage::OnDataSet() {
  _data.RewardCoin = std::max(_data.RewardCoin, 0);
  _data.RewardStars = std::max(_data.RewardStars, 0);
  _data.RewardEventRoomToken = std::max(_data.RewardEventRoomToken, 0);
}

void SaveRewardController::Initialize() {
  // Opened before the first read and held until the method returns, so that progress, balances and
  // the cleared record all fall within one scope.
  const storage::ChangeScope completion = _transactions.Begin();
  const auto type = _saveRewardStorage.ProgressType();
  const std::int32_t levelProgress = _saveRewardStorage.LevelProgress();
  // A counter already past the saved progress shows the normal path advanced it.
  if (type == storage::ECoreType::Story) {
    const std::int32_t level = _playerProgressStorage.Level();
    // A saved progress of 7 with the level still at 7 moves it to 8; if the level is already 8, it
    // stays, so the win is not counted twice.
    if (levelProgress >= level) _playerProgressStorage.SetLevel(level + 1);
  } else if (type == storage::ECoreType::Sandbox || type == storage::ECoreType::Chain) {
    for (auto* counter : _eventProgressCounters) {
      // Null entries are skipped, and only the first counter of the matching type is considered,
      // whether or not it needs advancing.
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
    // Zeroed right after the credit, so the record no longer lists coins that are already in the
    // balance. Stars and tokens follow the same pattern.
    _saveRewardStorage.SetRewardCoin(0);
  }
  if (const std::int32_t stars = _saveRewardStorage.RewardStars(); stars > 0) {
    engine::Log::Info("SaveRewardController: crediting " + std::to_string(stars) + " stars of a won level");
    _currencyStorage.AddCurrency(ECurrencyType::Star, stars);
    _saveRewardStorage.SetRewardStars(0);
  }
  if (const std::int32_t tokens = _saveRewardStorage.RewardEventRoomToken(); tokens > 0) {
    engine::Log::Info("SaveRewardController: crediting " + std::to_string(tokens) +
                      " room-event tokens of a won level");
    _currencyStorage.AddCurrency(ECurrencyType::EventRoomToken, tokens);
    _saveRewardStorage.SetRewardEventRoomToken(0);
  }
  // The counters are 0 by now, but the type and level progress are still set. Clearing them
  // returns the type to None, so the next start skips both progress branches.
  _saveRewardStorage.ResetReward();
}

}  // namespace economy
