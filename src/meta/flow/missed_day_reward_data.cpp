/*
 * Supplies what the missed-day reward is decided on: the time since the last game and the reward
 * entries of each cohort. GameInfoController measures the absence once, in Initialize, and later
 * calls read the stored figure. ReadConfig turns the configuration text into a record keyed by
 * cohort, and the provider takes that record from the config database and lends out pointers into
 * it. Both Initialize methods must run before their getters say anything useful.
 */
#include "meta/flow/missed_day_reward_data.h"

#include <utility>

#include "app/game_time.h"
#include "config/conditions/condition_json.h"
#include "config/config_database.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/record_codec.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"

namespace meta {

// ---- the time away ----

void GameInfoController::Initialize() {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  // Read before it is overwritten below; afterwards the absence could no longer be worked out.
  const engine::DateTime last = _gameInfoStorage.LastPlayedGameTime();
  engine::TimeSpan sinceLast = engine::TimeSpan::Zero;
  // Zero ticks mean no earlier game. Subtracting them would make a first launch look like an
  // absence of many centuries, so the time away stays zero.
  if (last.Ticks() != 0) sinceLast = now - last;
  // Held to the end of the method, so the writes below belong to one change. As for the streak, 20
  // hours away after a streak of 30 make it 50, while 26 hours away set it back to zero.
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

// The match is exact, case included. A number must be the enumerator's value written in decimal,
// since JSON object keys are strings.
std::optional<storage::ECohort> CohortFromKey(const std::string& key) {
  for (auto [name, cohort] :
       {std::pair{"Nonpaying", storage::ECohort::Nonpaying}, std::pair{"Average", storage::ECohort::Average},
        std::pair{"Paying", storage::ECohort::Paying}}) {
    if (key == name || key == std::to_string(static_cast<int>(cohort))) return cohort;
  }
  return std::nullopt;
}

}  // namespace

engine::Result<void> ReadConfig(const std::string& text, MissDayRewardData& out) {
  using Items = std::vector<MissDayRewardItemData>;
  using ItemsByCohort = std::map<storage::ECohort, Items>;
  // Configuration is only read, never written back.
  static const auto& lines = *new auto(economy::CurrencyItemListKind("MissDayReward"));
  // The codecs are built on the first call and never destroyed, so they stay usable during
  // shutdown and can refer to one another.
  static const auto& item = *new auto(codec::Record<MissDayRewardItemData>(codec::Rules::Config)
                                          .Field("MissDayCount", &MissDayRewardItemData::MissDayCount)
                                          .Field("CutsceneKey", &MissDayRewardItemData::CutsceneKey)
                                          .Field("BoxDataId", &MissDayRewardItemData::BoxDataId)
                                          .Field("VisualDataTypeId", &MissDayRewardItemData::VisualDataTypeId)
                                          .Field("NotificationText", &MissDayRewardItemData::NotificationText)
                                          .Field("Items", &MissDayRewardItemData::Items, lines));
  // An object from cohort names (or numbers) to that cohort's rewards.
  static const auto& byCohort = *new auto(codec::Custom<ItemsByCohort>{
      [](const codec::json& value, ItemsByCohort& out, const codec::Context& context) -> engine::Result<void> {
        if (!value.is_object())
          return codec::Fail(codec::Mismatch(context, value, {"an object", "an object", "must be an object"}));
        // The static item codec can be used here without a capture.
        const auto entries = codec::ListOf<MissDayRewardItemData>(item);
        for (auto it = value.begin(); it != value.end(); ++it) {
          const auto cohort = CohortFromKey(it.key());
          // One unknown cohort fails the whole read instead of being skipped.
          if (!cohort) return codec::Fail("'" + it.key() + "' names no cohort");
          // Errors from inside a list are wrapped with the cohort key, so the message tells which
          // list is at fault.
          if (auto read = entries.Read(it.value(), out[*cohort], codec::Context{codec::Rules::Config, {}}); !read)
            return codec::Inside(std::move(read.Error()), it.key());
        }
        return {};
      },
      [](const ItemsByCohort&) { return codec::ordered_json(); }});
  // A missing or null _missDayRewardItems is accepted and leaves the map as it was; with an empty
  // map the reward is simply never available.
  static const auto& codec =
      *new auto(codec::Record<MissDayRewardData>(codec::Rules::Config)
                    .Field("_missDayRewardItems", &MissDayRewardData::_missDayRewardItems, byCohort)
                    .WhenAbsentOrNull([](MissDayRewardData&) {})
                    .Field("_conditionDatas", &MissDayRewardData::_conditionDatas,
                           codec::MaybeOf<config::ConditionDataList>(config::ConditionRuleList())));
  return codec.ReadTextInto(text, out);
}

// ---- the record in force ----

void MissDayRewardsDataProvider::Initialize() {
  // Taken once, so the getters keep answering from this record until Initialize runs again.
  _data = _configDatabase.GetConfig<MissDayRewardData>(config::EConfigType::MissDayReward);
}

const MissDayRewardData* MissDayRewardsDataProvider::MissDayRewardDatas() const { return _data ? &*_data : nullptr; }

// Nullptr means no record or no entry for the cohort. A cohort configured with an empty list gives
// a pointer to that list, so callers must handle both. The pointer is borrowed from the provider's
// record.
const std::vector<MissDayRewardItemData>* MissDayRewardsDataProvider::GetRewardItemData(storage::ECohort cohort) const {
  if (!_data) return nullptr;
  const auto it = _data->_missDayRewardItems.find(cohort);
  return it == _data->_missDayRewardItems.end() ? nullptr : &it->second;
}

}  // namespace meta
