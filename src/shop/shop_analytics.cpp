/*
 * Handles each showing of the shop in one of two ways: it raises an event for the event scenes, or
 * it builds the "ShopWindow" report and sends it. The report is put together from the level keys,
 * the remembered shop context and the running events' progress. The context is whatever the
 * setters and Save methods stored last, so they must run before the report is sent.
 */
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
  // A missing cohort storage and a storage without a current cohort both end as Nonpaying.
  const auto cohort = _cohort ? _cohort->Current() : std::nullopt;
  _savedCohort = cohort.value_or(storage::ECohort::Nonpaying);
}

void ShopAnalyticsHelper::WritePlayerCohort(contracts::AnalyticsParameters& data) const {
  data["Cohort"] = std::string(storage::CohortName(_savedCohort));
}

void ShopAnalyticsHelper::SaveSpecialOffersId(const std::vector<std::string>* activeSpecialOffers) {
  // Null keeps the list from the previous showing, while an empty list clears it.
  if (activeSpecialOffers) _offerIds = *activeSpecialOffers;
}

void ShopAnalyticsHelper::TryWriteSpecialOffersId(contracts::AnalyticsParameters& data) const {
  std::string joined;
  // Ids "a" and "b" give "a,b". Without offers the key is still written, with an empty text.
  for (const auto& id : _offerIds) joined += (joined.empty() ? "" : ",") + id;
  data["AvailableOffer"] = joined;
}

void ShopAnalyticsHelper::WriteShowWindowBaseParams(contracts::AnalyticsParameters& data) {
  data["PreviousWindow"] = _previousWindow;
  // This is the common helper's cohort, not _savedCohort, which this class's own WritePlayerCohort
  // writes.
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
  // Reached only outside the five scenes above. A last attempt of the Sandbox type is announced as
  // CoreChest whatever the current scene is; with no attempt on record the direct report is sent.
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
