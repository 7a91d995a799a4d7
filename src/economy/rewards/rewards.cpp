#include "economy/rewards/rewards.h"

#include <array>
#include <nlohmann/json.hpp>

#include "economy/currencies/currency_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "ui/windows/ui_controller.h"

namespace economy {

using nlohmann::json;

namespace {

struct VisualName {
  EVisualDataTypeId Id;
  std::string_view Name;
};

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

json OptionalText(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

// Absent and null both read as none; any other non-text fails.
bool ReadOptionalText(const json& object, const char* key, std::optional<std::string>& out) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    out.reset();
    return true;
  }
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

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

std::string WriteRewardInfo(const RewardInfo& reward) {
  // Keys in the saved order.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  object["_reason"] = OptionalText(reward.Reason());
  object["_visualDataId"] = reward.VisualDataId();
  object["_chestId"] = OptionalText(reward.ChestId());
  if (const auto* items = reward.Items()) {
    json list = json::array();
    for (const auto& item : *items) list.push_back(WriteCurrencyItemData(item));
    object["_items"] = std::move(list);
  } else {
    object["_items"] = nullptr;
  }
  return object.dump();
}

RewardInfoPtr ReadRewardInfo(const std::string& text) {
  const auto object = codec::ParseObject(text);
  if (!object) return nullptr;
  std::optional<std::string> reason;
  std::optional<std::string> chestId;
  if (!ReadOptionalText(*object, "_reason", reason) || !ReadOptionalText(*object, "_chestId", chestId)) return nullptr;
  auto kind = EVisualDataTypeId::EventCompetition;
  if (const auto it = object->find("_visualDataId"); it != object->end() && it->is_string())
    kind = VisualDataTypeIdFromName(it->get<std::string>()).value_or(EVisualDataTypeId::EventCompetition);
  std::optional<std::vector<CurrencyItemData>> items;
  if (const auto it = object->find("_items"); it != object->end() && !it->is_null())
    items = ReadCurrencyItemList(*it, "RewardInfo");
  return std::make_shared<const RewardInfo>(std::move(reason), kind, std::move(items), std::move(chestId));
}

RewardsController::RewardsController(ui::IUiController& uiController, IRewardWindow& rewardWindow)
    : _uiController(uiController), _rewardWindow(rewardWindow) {
  _obtainReward =
      _rewardWindow.OnObtainReward.Subscribe([this](RewardInfoPtr reward) { OnAfterRewardShow.Raise(reward); });
}

bool RewardsController::Prepare(const RewardInfoPtr& reward) {
  if (!reward) {
    engine::Log::Warning("RewardsController: a show request without a reward was ignored");
    return false;
  }
  OnBeforeRewardShow.Raise(reward);
  _rewardWindow.SetData(reward);
  return true;
}

void RewardsController::ShowRewardEnqueue(RewardInfoPtr reward) {
  if (Prepare(reward)) _uiController.OpenEnqueue(ui::EWindowType::RewardUniversal);
}

void RewardsController::ShowRewardSingle(RewardInfoPtr reward) {
  if (Prepare(reward)) _uiController.OpenSingle(ui::EWindowType::RewardUniversal);
}

void RewardsController::Dispose() {
  OnBeforeRewardShow.Clear();
  OnAfterRewardShow.Clear();
  _obtainReward.Reset();
}

}  // namespace economy
