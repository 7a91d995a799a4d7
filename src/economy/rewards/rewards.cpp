/*
 * Turns rewards into saved text and back, and passes them to the reward window. Saving copies the
 * immutable reward into a plain record that the codec can fill field by field, and reading builds
 * a new shared reward from such a record. The controller announces a reward, gives it to the
 * window, then asks the UI controller to open that window; the window's own event later comes back
 * out as OnAfterRewardShow.
 */
#include "economy/rewards/rewards.h"

#include <array>

#include "economy/currencies/currency_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "ui/windows/ui_controller.h"

namespace economy {

namespace {

struct VisualName {
  EVisualDataTypeId Id;
  std::string_view Name;
};

// Both lookups scan this table, so a new kind needs a row here and a larger array size. Without
// its row a kind is saved under an empty name and no longer reads back as itself. Renaming a row
// makes rewards saved under the old name read as EventCompetition.
constexpr std::array<VisualName, 18> kVisualNames{{
    {EVisualDataTypeId::EventCompetition, "EventCompetition"},
    {EVisualDataTypeId::Daily, "Daily"},
    {EVisualDataTypeId::Ads, "Ads"},
    {EVisualDataTypeId::Account, "Account"},
    {EVisualDataTypeId::Debug, "Debug"},
    {EVisualDataTypeId::EventChain, "EventChain"},
    {EVisualDataTypeId::SandboxEvent, "SandboxEvent"},
    {EVisualDataTypeId::EventStoryProgress, "EventStoryProgress"},
    {EVisualDataTypeId::QuestReward, "QuestReward"},
    {EVisualDataTypeId::MissDay, "MissDay"},
    {EVisualDataTypeId::Trigger, "Trigger"},
    {EVisualDataTypeId::ConfirmPurchase, "ConfirmPurchase"},
    {EVisualDataTypeId::BattlePassCurrency, "BattlePassCurrency"},
    {EVisualDataTypeId::BattlePassChest, "BattlePassChest"},
    {EVisualDataTypeId::EventTrain, "EventTrain"},
    {EVisualDataTypeId::EventRoomSaveRoom, "EventRoomSaveRoom"},
    {EVisualDataTypeId::EventRoomFinish, "EventRoomFinish"},
    {EVisualDataTypeId::EventRoomConvertTokens, "EventRoomConvertTokens"},
}};

}  // namespace

std::string_view VisualDataTypeIdName(EVisualDataTypeId id) {
  for (const auto& entry : kVisualNames)
    if (entry.Id == id) return entry.Name;
  return {};
}

std::optional<EVisualDataTypeId> VisualDataTypeIdFromName(std::string_view name) {
  for (const auto& entry : kVisualNames)
    if (entry.Name == name) return entry.Id;
  return std::nullopt;
}

namespace {

// The saved form of a reward: RewardInfo itself is immutable.
struct RewardInfoRecord {
  std::optional<std::string> _reason;
  EVisualDataTypeId _visualDataId = EVisualDataTypeId::EventCompetition;
  std::optional<std::string> _chestId;
  std::optional<std::vector<CurrencyItemData>> _items;
};

// The kind is saved as its member name; a name the game no longer knows (or no text) shows
// the default box rather than losing the reward.
const codec::Custom<EVisualDataTypeId>& VisualDataKind() {
  // Allocated once and never deleted, so the reference stays valid even while other static objects
  // are being destroyed at exit.
  static const auto& kind = *new codec::Custom<EVisualDataTypeId>{
      [](const codec::json& value, EVisualDataTypeId& out, const codec::Context&) -> engine::Result<void> {
        // A value that is not text leaves `out` untouched and still counts as success, so the
        // record keeps its EventCompetition default and the rest of the reward is read.
        if (value.is_string())
          out = VisualDataTypeIdFromName(value.get_ref<const std::string&>())
                    .value_or(EVisualDataTypeId::EventCompetition);
        return {};
      },
      [](EVisualDataTypeId id) { return codec::ordered_json(std::string(VisualDataTypeIdName(id))); }};
  return kind;
}

// Keys in the saved order; absent and null texts both read as none.
const codec::Record<RewardInfoRecord>& RewardInfoCodec() {
  using R = RewardInfoRecord;
  // KeepOrder makes the order of these Field calls part of the saved form, so moving one changes
  // the written text.
  static const auto& codec =
      *new auto(codec::Record<R>(codec::Rules::Saved)
                    .KeepOrder()
                    .Field("_reason", &R::_reason, codec::MaybeOf<std::string>(codec::Text{}))
                    .Field("_visualDataId", &R::_visualDataId, VisualDataKind())
                    .Field("_chestId", &R::_chestId, codec::MaybeOf<std::string>(codec::Text{}))
                    .Field("_items", &R::_items,
                           codec::MaybeOf<std::vector<CurrencyItemData>>(SavedCurrencyItemListKind("RewardInfo"))));
  return codec;
}

}  // namespace

std::string WriteRewardInfo(const RewardInfo& reward) {
  RewardInfoRecord record{reward.Reason(), reward.VisualDataTypeId(), reward.ChestId(), std::nullopt};
  // Without a list the field stays nullopt and is saved as null, which keeps a reward with no
  // items distinct from one with an empty list.
  if (const auto* items = reward.Items()) record._items = *items;
  return RewardInfoCodec().WriteText(record);
}

RewardInfoPtr ReadRewardInfo(const std::string& text) {
  auto record = RewardInfoCodec().ReadText(text);
  if (!record) return nullptr;
  // The record is local and done with, so its texts and items are moved out; the kind is passed as
  // the enum, and the constructor derives its name again.
  return std::make_shared<const RewardInfo>(std::move(record->_reason), record->_visualDataId,
                                            std::move(record->_items), std::move(record->_chestId));
}

RewardsController::RewardsController(ui::IUiController& uiController, IRewardWindow& rewardWindow)
    : _uiController(uiController), _rewardWindow(rewardWindow) {
  // The callback captures `this`, so the subscription is held in a member and must not outlive the
  // controller.
  _obtainReward =
      _rewardWindow.OnObtainReward.Subscribe([this](RewardInfoPtr reward) { OnAfterRewardShow.Raise(reward); });
}

void RewardsController::Prepare(const RewardInfoPtr& reward) {
  // Listeners hear of the reward before the window holds it, so whatever they do here happens
  // ahead of SetData.
  OnBeforeRewardShow.Raise(reward);
  _rewardWindow.SetData(reward);
}

void RewardsController::ShowRewardEnqueue(RewardInfoPtr reward) {
  // The window shows the reward it was last given, so the data has to be set before the open
  // request.
  Prepare(reward);
  _uiController.OpenEnqueue(ui::EWindowType::RewardUniversal);
}

void RewardsController::ShowRewardSingle(RewardInfoPtr reward) {
  Prepare(reward);
  _uiController.OpenSingle(ui::EWindowType::RewardUniversal);
}

void RewardsController::Dispose() {
  // Clearing drops the listeners of both events, so a reward shown after this is announced to
  // nobody who subscribed earlier.
  OnBeforeRewardShow.Clear();
  OnAfterRewardShow.Clear();
  _obtainReward.Reset();
}

}  // namespace economy
