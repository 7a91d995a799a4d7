#include "shop/shop_analytics.h"

#include <algorithm>

#include "app/scene_switching.h"
#include "storage/cohort_storage.h"
#include "storage/player_records.h"

namespace shop {

const char* ShopModeName(EShopMode mode) { return mode == EShopMode::ShopLarge ? "ShopLarge" : "ShopCompact"; }

void ShopAnalyticsHelper::TryWriteShopMode(contracts::AnalyticsParameters& data) const {
  data["CurrentWindow"] = std::string(ShopModeName(_shopMode));
}

void ShopAnalyticsHelper::SaveCohort() {
  _savedCohort.clear();
  if (!_cohort) {
    _commonAnalyticsHelper.WritePlayerCohort(_savedCohort);
    return;
  }
  const char* name = "Nonpaying";
  if (const auto cohort = _cohort->Current()) switch (*cohort) {
      case storage::ECohort::Nonpaying: name = "Nonpaying"; break;
      case storage::ECohort::Average: name = "Average"; break;
      case storage::ECohort::Paying: name = "Paying"; break;
    }
  _savedCohort["Cohort"] = std::string(name);
}

void ShopAnalyticsHelper::WritePlayerCohort(contracts::AnalyticsParameters& data) const {
  if (_savedCohort.empty())
    _commonAnalyticsHelper.WritePlayerCohort(data);
  else
    for (const auto& [key, value] : _savedCohort) data[key] = value;
}

void ShopAnalyticsHelper::SaveSpecialOffersId(const std::vector<std::string>* activeSpecialOffers) {
  if (activeSpecialOffers) _offerIds = *activeSpecialOffers;
}

void ShopAnalyticsHelper::TryWriteSpecialOffersId(contracts::AnalyticsParameters& data) const {
  std::string joined;
  for (const auto& id : _offerIds) joined += (joined.empty() ? "" : ",") + id;
  data["AvailableOffer"] = joined;
}

void ShopAnalyticsHelper::WriteShowWindowBaseParams(contracts::AnalyticsParameters& data) {
  data["PreviousWindow"] = _previousWindow;
  _commonAnalyticsHelper.WritePlayerCohort(data);
  TryWriteSpecialOffersId(data);
  TryWriteShopMode(data);
}

void ShopAnalyticsHelper::SendShowShopEvent() {
  const app::ESceneType scene = _contextSwitcher.CurrentScene();
  switch (scene) {
    case app::ESceneType::CoreChest:
    case app::ESceneType::MetaChain:
    case app::ESceneType::CoreChain:
    case app::ESceneType::MetaTrain:
    case app::ESceneType::CoreTrain: OnShopWindowShowed.Raise(scene); return;
    default: break;
  }
  const auto attempt = _playerProgressStorage.LastPlayedAttemptData();
  if (attempt && attempt->LevelType == storage::ECoreType::Sandbox) {
    OnShopWindowShowed.Raise(app::ESceneType::CoreChest);
    return;
  }
  contracts::AnalyticsParameters data;
  contracts::WriteLiveEventKeys(
      _commonAnalyticsHelper, _events, data,
      {contracts::ELiveEventKeys::StoryLevel, contracts::ELiveEventKeys::Attempt, contracts::ELiveEventKeys::LevelName,
       contracts::ELiveEventKeys::DuckChainName, contracts::ELiveEventKeys::SandboxChainName});
  WriteShowWindowBaseParams(data);
  WriteShowWindowAddonParams(data);
  _analyticsMediator.ReportEvent("ShopWindow", data);
}

}  // namespace shop
