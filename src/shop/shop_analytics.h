#pragma once
// The shop's analytics: every showing of a shop panel is reported as "ShopWindow", and
// the shop's context (where it was opened from, its mode, the special offers it showed,
// the cohort at the last showing) is kept for the purchase reports of other trackers.

#include <string>
#include <utility>
#include <vector>

#include "app/scene_type.h"
#include "contracts/analytics/analytics.h"
#include "contracts/shop/shop_analytics.h"
#include "engine/core/event.h"
#include "shop/window/shop_contracts.h"
#include "storage/cohort_storage.h"

namespace app {
class IContextSwitcherController;
}
namespace storage {
class IPlayerProgressStorage;
}

namespace shop {

class ShopAnalyticsHelper : public contracts::IShopAnalyticsHelper, public engine::IDisposable {
 public:
  ShopAnalyticsHelper(contracts::IAnalyticsMediator& analyticsMediator,
                      contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
                      app::IContextSwitcherController& contextSwitcher,
                      storage::IPlayerProgressStorage& playerProgressStorage,
                      std::vector<contracts::IEventProgressAnalyticsHelper*> events = {},
                      storage::ICohortStorage* cohort = nullptr)
      : _analyticsMediator(analyticsMediator),
        _commonAnalyticsHelper(commonAnalyticsHelper),
        _contextSwitcher(contextSwitcher),
        _playerProgressStorage(playerProgressStorage),
        _events(std::move(events)),
        _cohort(cohort) {}

  // A shop panel was shown in an event scene (whose trackers report it themselves).
  engine::Event<app::ESceneType> OnShopWindowShowed;

  const std::string& PreviousWindow() const override { return _previousWindow; }
  void SetPreviousWindow(std::string previousWindow) override { _previousWindow = std::move(previousWindow); }
  EShopMode ShopMode() const { return _shopMode; }
  void SetShopMode(EShopMode mode) { _shopMode = mode; }

  void TryWriteShopMode(contracts::AnalyticsParameters& data) const;
  // Remembers the player's cohort as it is now, "Nonpaying" when there is none.
  void SaveCohort();
  void SendShowShopEvent();
  // "Cohort" as saved at the last showing of the shop in this scene (a purchase reports
  // the cohort the shop saw, never the one the purchase itself raised); "Nonpaying"
  // before any showing.
  void WritePlayerCohort(contracts::AnalyticsParameters& data) const;
  void SaveSpecialOffersId(const std::vector<std::string>* activeSpecialOffers) override;
  void TryWriteSpecialOffersId(contracts::AnalyticsParameters& data) const;
  void WriteShowWindowBaseParams(contracts::AnalyticsParameters& data);
  // The running events' progress in the shop report's order: the story progress, the
  // competition, the streak, the money box's savings, the season. The chains' names are not
  // among them (the story scenes' report writes them ahead of the shop's context); an event
  // scene's report names its own parts in its own order.
  static constexpr std::initializer_list<contracts::ELiveEventKeys> kAddonEventKeys = {
      contracts::ELiveEventKeys::StoryProgress, contracts::ELiveEventKeys::Competition,
      contracts::ELiveEventKeys::WinStreak, contracts::ELiveEventKeys::Milestone,
      contracts::ELiveEventKeys::BattlePass};
  void WriteShowWindowAddonParams(contracts::AnalyticsParameters& data,
                                  std::initializer_list<contracts::ELiveEventKeys> order = kAddonEventKeys) const {
    contracts::WriteLiveEventKeys(nullptr, _events, data, order);
  }
  void Dispose() override { OnShopWindowShowed.Clear(); }

 private:
  contracts::IAnalyticsMediator& _analyticsMediator;
  contracts::ICommonAnalyticsHelper& _commonAnalyticsHelper;
  app::IContextSwitcherController& _contextSwitcher;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
  storage::ICohortStorage* _cohort;
  std::string _previousWindow;
  EShopMode _shopMode = EShopMode::ShopCompact;
  storage::ECohort _savedCohort = storage::ECohort::Nonpaying;
  std::vector<std::string> _offerIds;
};

const char* ShopModeName(EShopMode mode);

}  // namespace shop
