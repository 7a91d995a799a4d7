/*
 * Reads the configured gifts, keeps them by id in configuration order, and gives out the first one
 * that is still due. The provider is empty until Initialize has run, so that must come before
 * Launch. Launch searches twice: once just to look, then inside an open storage change to record
 * the id and show the reward. The window switch away from the reward window then ends the step.
 */
#include "economy/reward_state/triggered_rewards.h"

#include <algorithm>
#include <utility>

#include "config/conditions/condition_json.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/record_codec.h"

namespace economy {

namespace {

// Until the launch-type list names it: ELauncherType TriggerRewards.
constexpr auto kTriggerRewardsLauncher = app::ELauncherType::TriggerRewards;

}  // namespace

// ---- configuration ----

engine::Result<void> ReadConfig(const std::string& text, TriggeredRewardConfig& out) {
  // Both codecs are built on the first call and never destroyed; items comes first because gifts
  // is built from it.
  static const auto& items = *new auto(CurrencyItemListKind("TriggeredRewardData"));
  // Absent or null ConditionDatas leave the rule list at its default, empty.
  static const auto& gifts = *new auto(codec::ListOf<TriggeredRewardData>(
      codec::Record<TriggeredRewardData>(codec::Rules::Config)
          .NotAnObject("a gift is not an object")
          .Field("Id", &TriggeredRewardData::Id)
          .Field("VisualDataTypeId", &TriggeredRewardData::VisualDataTypeId)
          .Field("BoxDataId", &TriggeredRewardData::BoxDataId)
          .Field("ConditionDatas", &TriggeredRewardData::ConditionDatas, config::ConditionRuleList())
          .WhenAbsentOrNull([](TriggeredRewardData&) {})
          .Field("Items", &TriggeredRewardData::Items, items)));
  // A gift that does not read fails the whole text, as any configuration text does: the
  // next layer of the configuration is asked.
  return codec::ReadValueText(text, out.Rewards, gifts, codec::Rules::Config);
}

void TriggeredRewardProvider::Initialize() {
  // Cleared first, so a repeated call rebuilds the gifts, and a missing configuration leaves none.
  // Pointers handed out by GetRewardInfo earlier are dead after this.
  _order.clear();
  _rewards.clear();
  auto config = _configDatabase.GetConfig<TriggeredRewardConfig>(config::EConfigType::TriggeredRewards);
  if (!config) return;
  for (auto& gift : config->Rewards) {
    // The reward object is made once per gift here, and Launch passes on this same object, which
    // matters to the reward memory's comparison by identity.
    auto reward = std::make_shared<const RewardInfo>("Trigger", gift.VisualDataTypeId, gift.Items);
    auto info = std::make_unique<TriggeredRewardInfo>(std::move(reward), std::move(gift.ConditionDatas));
    // Only a new id extends the order: ids A, B, A give the order A, B, with A holding the third
    // record's gift.
    auto [it, added] = _rewards.insert_or_assign(gift.Id, std::move(info));
    if (added) _order.push_back(it->first);
  }
}

const ITriggeredRewardInfo* TriggeredRewardProvider::GetRewardInfo(const std::string& rewardId) const {
  const auto it = _rewards.find(rewardId);
  return it == _rewards.end() ? nullptr : it->second.get();
}

// ---- saved state ----

namespace {

// Reading and writing share this one codec, so the field name cannot differ between them.
const codec::Record<TriggeredRewardStateStorageData>& TriggeredRewardStateCodec() {
  static const auto& codec = *new auto(
      codec::Record<TriggeredRewardStateStorageData>(codec::Rules::Saved)
          .Field("GivenRewards", &TriggeredRewardStateStorageData::GivenRewards, codec::ListOf<std::string>()));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, TriggeredRewardStateStorageData& out) {
  return codec::ReadInto(TriggeredRewardStateCodec(), text, out);
}

std::string WriteRecord(const TriggeredRewardStateStorageData& record) {
  return TriggeredRewardStateCodec().WriteText(record);
}

bool TriggeredRewardStateStorage::CheckRewardGiven(const std::string& rewardId) const {
  const auto& given = _data.GivenRewards;
  return std::find(given.begin(), given.end(), rewardId) != given.end();
}

void TriggeredRewardStateStorage::RecordRewardGiven(const std::string& rewardId) {
  // Does not look for a repeat itself; FindReward skips given ids before it records one.
  _data.GivenRewards.push_back(rewardId);
  Changed();
}

// ---- launch step ----

app::ELauncherType TriggeredRewardLauncher::LauncherType() const { return kTriggerRewardsLauncher; }

// A gift whose rules fail does not block later ones: with A given, B failing and C holding, C is
// returned. The id is saved only when record is true.
const ITriggeredRewardInfo* TriggeredRewardLauncher::FindReward(bool record) {
  for (const auto& id : _provider.AllRewards()) {
    if (_stateStorage.CheckRewardGiven(id)) continue;
    const ITriggeredRewardInfo* gift = _provider.GetRewardInfo(id);
    if (!gift || !_conditionsChecker.CheckConditions(gift->ConditionDatas())) continue;
    if (record) _stateStorage.RecordRewardGiven(id);
    return gift;
  }
  return nullptr;
}

void TriggeredRewardLauncher::Launch() {
  // A look without recording, so that no storage change is opened when there is nothing to give.
  if (!FindReward(false)) {
    OnDone.Raise();
    return;
  }
  // Stays open until the function returns, so it spans both the recording and the show; ending it
  // earlier would split the given mark from the reward memory's save.
  const storage::ChangeScope given = _transactions.Begin();
  const ITriggeredRewardInfo* gift = FindReward(true);
  if (!gift) {
    OnDone.Raise();
    return;
  }
  _isLaunchOpen = true;
  _rewardsController.ShowRewardSingle(gift->Reward());
}

void TriggeredRewardLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  // The flag tells this launch's reward window from one opened by something else.
  if (oldWindow != ui::EWindowType::RewardUniversal || !_isLaunchOpen) return;
  // Cleared at once, so one launch raises OnDone only once.
  _isLaunchOpen = false;
  auto alive = _alive.Watch();
  _fiberManager.StartOnNextFrame([this, alive] {
    if (alive.Alive()) OnDone.Raise();
  });
}

void TriggeredRewardLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  // Silences a next-frame call that is still pending, since it checks this token first.
  _alive.End();
}

}  // namespace economy
