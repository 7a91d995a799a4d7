#include "meta/flow/missed_day_reward_data.h"

#include <algorithm>
#include <utility>

#include "app/game_time.h"
#include "config/conditions/condition_json.h"
#include "config/config_database.h"
#include "config/config_json.h"
#include "economy/currencies/currency_json.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"

namespace meta {

namespace cj = config::config_json;

// ---- the time away ----

void GameInfoController::Initialize() {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  const engine::DateTime last = _gameInfoStorage.LastPlayedGameTime();
  engine::TimeSpan sinceLast = engine::TimeSpan::Zero;
  if (last.Ticks() != 0) sinceLast = std::max(now - last, engine::TimeSpan::Zero);
  const storage::ChangeScope start = _transactions.Begin();
  _gameInfoStorage.SetTimeSinceLastGame(sinceLast);
  _gameInfoStorage.SetLastPlayedGameTime(now);
  // Exactly 25 hours away still continues the streak.
  if (sinceLast > engine::TimeSpan::FromHours(MAX_HOURS_TRESHOLD))
    _gameInfoStorage.SetDayStreakTime(engine::TimeSpan::Zero);
  else
    _gameInfoStorage.SetDayStreakTime(_gameInfoStorage.DayStreakTime() + sinceLast);
}

engine::TimeSpan GameInfoController::GetTimeSinceLastLaunch() const { return _gameInfoStorage.TimeSinceLastGame(); }

// ---- the record ----

namespace {

std::optional<storage::ECohort> CohortFromKey(const std::string& key) {
  for (auto [name, cohort] :
       {std::pair{"Nonpaying", storage::ECohort::Nonpaying}, std::pair{"Average", storage::ECohort::Average},
        std::pair{"Paying", storage::ECohort::Paying}}) {
    if (key == name || key == std::to_string(static_cast<int>(cohort))) return cohort;
  }
  return std::nullopt;
}

}  // namespace

void ReadValue(const nlohmann::json& value, MissDayRewardItemData& out) {
  if (!value.is_object()) cj::Expected("an object", value);
  cj::ReadMember(value, "MissDayCount", out.MissDayCount);
  cj::ReadMember(value, "CutsceneKey", out.CutsceneKey);
  cj::ReadMember(value, "BoxDataId", out.BoxDataId);
  cj::ReadMember(value, "VisualDataTypeId", out.VisualDataTypeId);
  cj::ReadMember(value, "NotificationText", out.NotificationText);
  if (const auto items = value.find("Items"); items != value.end())
    out.Items = economy::ReadCurrencyItemList(*items, "MissDayReward");
}

bool ReadConfig(const std::string& text, MissDayRewardData& out) {
  const nlohmann::json object = cj::ParseObject(text);
  if (const auto items = object.find("_missDayRewardItems"); items != object.end() && !items->is_null()) {
    if (!items->is_object()) throw cj::ConfigReadError("'_missDayRewardItems': expected an object");
    for (auto it = items->begin(); it != items->end(); ++it) {
      const auto cohort = CohortFromKey(it.key());
      if (!cohort) throw cj::ConfigReadError("'_missDayRewardItems': '" + it.key() + "' names no cohort");
      try {
        cj::ReadValue(it.value(), out._missDayRewardItems[*cohort]);
      } catch (const cj::ConfigReadError& error) {
        throw cj::ConfigReadError("'_missDayRewardItems': '" + it.key() + "': " + error.what());
      }
    }
  }
  cj::ReadMember(object, "_conditionDatas", out._conditionDatas);
  return true;
}

// ---- the record in force ----

void MissDayRewardsDataProvider::Initialize() {
  _data = _configDatabase.GetConfig<MissDayRewardData>(config::EConfigType::MissDayReward);
}

const MissDayRewardData* MissDayRewardsDataProvider::MissDayRewardDatas() const { return _data ? &*_data : nullptr; }

const std::vector<MissDayRewardItemData>* MissDayRewardsDataProvider::GetRewardItemData(storage::ECohort cohort) const {
  if (!_data) return nullptr;
  const auto it = _data->_missDayRewardItems.find(cohort);
  return it == _data->_missDayRewardItems.end() ? nullptr : &it->second;
}

}  // namespace meta
