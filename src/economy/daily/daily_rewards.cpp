/*
 * Decides at launch whether a daily reward is due, prepares it for the window and keeps the
 * streak's history. Configuration is turned into a map from streak day to reward template, which
 * Launch consults after comparing the period numbers of now and of the last claim. The prepared
 * claim waits in the controller until the window raises OnObtainRewards, and is then added to the
 * storage. Launch reports OnDone on every path: at once when nothing is opened, otherwise a frame
 * after the window is left. The notification collector reads the same history to time its
 * reminder.
 */
#include "economy/daily/daily_rewards.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "config/conditions/condition_json.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace economy {

namespace {

// Until the launch-type list names it: ELauncherType DailyBonuses.
constexpr auto kDailyBonusesLauncher = app::ELauncherType::DailyBonuses;

}  // namespace

// ---- configuration ----

engine::Result<void> ReadConfig(const std::string& text, DailyRewardConfig& out) {
  // Configuration is only read, never written back.
  static const auto& rewardTemplate = *new auto(codec::Custom<RewardGenerationData>{
      [](const codec::json& value, RewardGenerationData& reward, const codec::Context&) -> engine::Result<void> {
        // An entry the shared reward reader refuses becomes a codec failure with this text.
        if (!ReadRewardGenerationData(value, reward)) return codec::Fail("an entry is not a reward template");
        return {};
      },
      [](const RewardGenerationData&) { return codec::ordered_json(); }});
  static const auto& day = *new auto(codec::Record<DailyRewardDayData>(codec::Rules::Config)
                                         .NotAnObject("an entry is not an object")
                                         .Field("_day", &DailyRewardDayData::_day)
                                         .Field("_reward", &DailyRewardDayData::_reward));
  static const auto& codec = *new auto(
      codec::Record<DailyRewardConfig>(codec::Rules::Config)
          .Field("_rewardPeriod", &DailyRewardConfig::_rewardPeriod)
          .Field("_rewards", &DailyRewardConfig::_rewards, codec::ListOf<RewardGenerationData>(rewardTemplate))
          .Field("_days", &DailyRewardConfig::_days, codec::ListOf<DailyRewardDayData>(day))
          .Field("_conditions", &DailyRewardConfig::_conditions, config::ConditionRuleList()));
  return codec.ReadTextInto(text, out);
}

// The pointer leads into the map, so it holds only until Initialize next rebuilds it.
const RewardGenerationData* DailyRewardDataProvider::GetDayReward(std::int32_t day) const {
  const auto it = _dayToReward.find(day);
  return it == _dayToReward.end() ? nullptr : &it->second;
}

void DailyRewardDataProvider::Initialize() {
  auto record = _configDatabase.GetConfig<DailyRewardConfig>(config::EConfigType::DailyRewards);
  // With no record the earlier values stay; on a first run that is a period of 0, which makes
  // Launch finish without a reward.
  if (!record) return;
  _data = std::move(*record);
  // Must come before the maximum is taken, since max_element on an empty list gives nothing to
  // dereference.
  if (_data._days.empty()) {
    // A configuration failure, written as the exception it is.
    engine::Log::Exception("DailyRewardDataProvider: no streak days configured");
    return;
  }
  // Days may be listed in any order: 2, 0, 1 gives 2.
  _maxDay = std::max_element(_data._days.begin(), _data._days.end(), [](const auto& a, const auto& b) {
              return a._day < b._day;
            })->_day;
  _rewardPeriod = _data._rewardPeriod;
  _rewards.clear();
  for (const auto& reward : _data._rewards) _rewards.insert_or_assign(reward._id, reward);
  _dayToReward.clear();
  for (const auto& day : _data._days) {
    const auto it = _rewards.find(day._reward);
    if (it == _rewards.end()) {
      engine::Log::Exception("DailyRewardDataProvider: day " + std::to_string(day._day) + " names no template '" +
                             day._reward + "'");
      // Stops at the first unknown template. If days 0, 1, 2 are listed and day 1 is wrong, only
      // day 0 is mapped while the last day is already 2; Launch then finds no reward for days 1
      // and 2.
      return;
    }
    _dayToReward.insert_or_assign(day._day, it->second);
  }
}

// ---- saved history ----

namespace {

// Written in the record's field order.
const codec::Record<DailyRewardStorageData>& DailyRewardStorageCodec() {
  // Built on first use and deliberately never destroyed, so it stays usable during program exit.
  static const auto& state =
      *new auto(codec::Record<RewardState>(codec::Rules::Saved)
                    .KeepOrder()
                    .Field("Date", &RewardState::Date, codec::Time())
                    .Field("Day", &RewardState::Day)
                    .Field("Items", &RewardState::Items, codec::ListOf<CurrencyItem>(SavedBalanceCodec(true))));
  static const auto& codec =
      *new auto(codec::Record<DailyRewardStorageData>(codec::Rules::Saved)
                    .KeepOrder()
                    .Field("Rewards", &DailyRewardStorageData::Rewards, codec::ListOf<RewardState>(state)));
  return codec;
}

}  // namespace

// Reading and writing share one codec, so a field added there is handled in both directions.
bool ReadRecord(const std::string& text, DailyRewardStorageData& out) {
  return codec::ReadInto(DailyRewardStorageCodec(), text, out);
}

std::string WriteRecord(const DailyRewardStorageData& record) { return DailyRewardStorageCodec().WriteText(record); }

DailyRewardStateInfo::DailyRewardStateInfo(const RewardState& state)
    : _date(engine::DateTime::FromTicks(state.Date)), _day(state.Day) {
  for (const auto& item : state.Items) _items.emplace_back(item.Type(), item.Quantity());
}

RewardState DailyRewardStateInfo::ToRewardState() const {
  RewardState state;
  state.Date = _date.Ticks();
  state.Day = _day;
  for (const auto& item : _items) state.Items.emplace_back(item.Type(), item.IntField());
  return state;
}

void DailyRewardStateStorage::OnDataSet() {
  // The list mirrors the saved records one for one, in the same order; Clear and RecordReward
  // change both together to keep it so.
  _infos.clear();
  for (const auto& state : _data.Rewards) _infos.push_back(std::make_shared<DailyRewardStateInfo>(state));
}

void DailyRewardStateStorage::Clear() {
  _data.Rewards.clear();
  _infos.clear();
  Changed();
}

// Scans by date instead of taking the last entry, because the clock may have been set back between
// claims: dates 10, 30, 20 give 30. The >= lets the later entry win a tie.
std::shared_ptr<const IDailyRewardStateInfo> DailyRewardStateStorage::GetLastReward() const {
  std::shared_ptr<const IDailyRewardStateInfo> last;
  for (const auto& info : _infos)
    if (!last || info->Date() >= last->Date()) last = info;
  return last;
}

void DailyRewardStateStorage::RecordReward(std::shared_ptr<const IDailyRewardStateInfo> info) {
  if (!info) return;
  // Goes through the concrete class because the interface has no conversion to a saved record. It
  // has to precede the move of the pointer below.
  _data.Rewards.push_back(DailyRewardStateInfo(info->Date(), info->Day(), info->Items()).ToRewardState());
  _infos.push_back(std::move(info));
  Changed();
}

// ---- launch step ----

std::int64_t DailyRewardPeriodNumber(engine::DateTime time, std::int32_t rewardPeriod) {
  // Periods are cut at fixed multiples, not counted from a claim. With a period of 86400, second
  // 172799 gives 1 and second 172800 gives 2, so two claims a second apart can belong to different
  // days. The period must not be 0; Launch checks that first.
  const double seconds = static_cast<double>(time.Ticks()) / static_cast<double>(engine::TimeSpan::TicksPerSecond);
  return static_cast<std::int64_t>(seconds / rewardPeriod);
}

DailyRewardController::DailyRewardController(IDailyRewardDataProvider& dataProvider, IRewardGenerator& rewardGenerator,
                                             IDailyRewardStateStorage& stateStorage, IDailyRewardWindow& window,
                                             ui::IUiController& uiController, app::IDateTimeProvider& dateTimeProvider,
                                             app::IFiberManager& fiberManager,
                                             config::IConditionsChecker& conditionsChecker)
    : _dataProvider(dataProvider),
      _rewardGenerator(rewardGenerator),
      _stateStorage(stateStorage),
      _window(window),
      _uiController(uiController),
      _dateTimeProvider(dateTimeProvider),
      _fiberManager(fiberManager),
      _conditionsChecker(conditionsChecker) {
  _windowObtain = _window.OnObtainRewards.Subscribe([this](const RewardInfo&) { OnObtainRewards(); });
}

app::ELauncherType DailyRewardController::LauncherType() const { return kDailyBonusesLauncher; }

void DailyRewardController::Launch() {
  // Ending the step with OnDone matters on each early return, since whoever waits for this
  // launcher learns of its end that way.
  if (!_conditionsChecker.CheckConditions(_dataProvider.GetConditions())) {
    OnDone.Raise();
    return;
  }
  const std::int32_t period = _dataProvider.RewardPeriod();
  if (period <= 0) {
    // Without configuration there is no reward day to count.
    engine::Log::Warning("DailyRewardController: no reward period configured.");
    OnDone.Raise();
    return;
  }
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  const std::int64_t today = DailyRewardPeriodNumber(now, period);
  const auto last = _stateStorage.GetLastReward();
  if (last && DailyRewardPeriodNumber(last->Date(), period) == today) {
    engine::Log::Info("DailyRewardController: Already got reward.");
    OnDone.Raise();
    return;
  }

  std::int32_t day = 0;
  // Can be negative if the clock was set back; like a gap of 2 or more, that breaks the streak.
  const std::int64_t diff = last ? today - DailyRewardPeriodNumber(last->Date(), period) : 0;
  // With a last day of 6: claimed day 3 and a gap of 1 continues with day 4; day 6 and a gap of 1
  // starts again at day 0 as a completed streak; day 3 and a gap of 2 starts at day 0 as an
  // interrupted one.
  if (last && last->Day() < _dataProvider.MaxDay() && diff == 1) {
    engine::Log::Info("DailyRewardController: Continue reward streak.");
    _dailyRewardInterruptedRecently = false;
    day = last->Day() + 1;
  } else {
    _dailyRewardInterruptedRecently = last && diff != 1;
    engine::Log::Info("DailyRewardController: New reward streak.");
    // Emptied before the new reward is shown, so the window finds no claimed days from the old
    // streak.
    _stateStorage.Clear();
  }

  const RewardGenerationData* reward = _dataProvider.GetDayReward(day);
  if (!reward) {
    OnDone.Raise();
    return;
  }
  std::vector<CurrencyItemData> items = _rewardGenerator.Generate(*reward);
  if (items.empty()) {
    OnDone.Raise();
    return;
  }
  // Dated with the launch time, not the closing time: a window left open past a period boundary
  // still counts for the period it was prepared in.
  _rewardStateInfo = std::make_shared<DailyRewardStateInfo>(now, day, items);

  auto data = std::make_shared<DailyRewardWindowData>();
  // Copied, because the list itself is moved into the reward info below.
  data->NewRewardItems = items;
  data->NewRewardDay = day;
  // Points at the live list. The window reads it while opening, before this claim is added on
  // closing.
  data->ReceivedRewards = &_stateStorage.AllRewards();
  // The id counts from 1, so streak day 0 becomes "DailyD1".
  auto rewardInfo =
      std::make_shared<RewardInfo>("DailyD" + std::to_string(day + 1), EVisualDataTypeId::Daily, std::move(items));
  _window.SetData(std::move(data), std::move(rewardInfo));
  // Set before opening, so the flag is already in place for any window switch reported during the
  // call.
  _isLaunchOpen = true;
  _uiController.OpenSingle(ui::EWindowType::DailyReward);
}

void DailyRewardController::OnObtainRewards() {
  if (!_rewardStateInfo) return;
  // Taken out as it is recorded, so one prepared reward enters the history once.
  _stateStorage.RecordReward(std::exchange(_rewardStateInfo, nullptr));
}

void DailyRewardController::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  // Only leaving a daily window that Launch opened ends the step.
  if (oldWindow != ui::EWindowType::DailyReward || !_isLaunchOpen) return;
  _isLaunchOpen = false;
  auto alive = _alive.Watch();
  // The step ends a frame later, and the controller may be disposed in between; Dispose ends the
  // token, which turns the pending call into nothing.
  _fiberManager.StartOnNextFrame([this, alive] {
    if (alive.Alive()) OnDone.Raise();
  });
}

void DailyRewardController::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  _windowObtain.Reset();
  _alive.End();
}

// ---- notification ----

std::vector<contracts::NotificationInfo> DailyRewardNotificationCollector::Collect(
    const contracts::NotificationAvailability& getNotificationAvailability) {
  // An unset availability function counts as not available.
  if (!getNotificationAvailability || !getNotificationAvailability(contracts::ENotificationType::DailyReward))
    return {};
  contracts::NotificationInfo info;
  info.NotificationType = contracts::ENotificationType::DailyReward;
  info.ExpireTime = engine::DateTime::MaxValue;
  info.IgnoreLimit = false;
  info.Text =
      _localization.Get(_notificationDataProvider.GetLocalizationKey(contracts::ENotificationType::DailyReward));
  const auto last = _stateStorage.GetLastReward();
  // Counts a full period from the claim, not to the next boundary: with 86400, a claim at second
  // 172700 fires at 259100, though Launch already pays again from 172800. The cast makes the
  // product 64-bit. With no history the time is the maximum date.
  info.EstimatedFireTime = last ? last->Date().AddTicks(static_cast<std::int64_t>(_dataProvider.RewardPeriod()) *
                                                        engine::TimeSpan::TicksPerSecond)
                                : engine::DateTime::MaxValue;
  return {info};
}

}  // namespace economy
