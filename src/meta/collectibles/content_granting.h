#pragma once
// Granting and previewing collectibles. A reward item of Decor or Pet reaches the
// scene's behaviour model of its currency, which hands the content id to the scene's
// buy controller. In the home scene the controllers record ownership, then play the
// item's buy cutscene through their own cutscene filter; in a level scene the item is
// recorded and shown in the diner's building state without a cutscene. The trackers
// report "UniqueDesign".

#include <functional>
#include <string>
#include <vector>

#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/asset_reference.h"
#include "economy/currencies/currency_granting.h"
#include "economy/reward_ui/content_buy.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "meta/collectibles/unique_content.h"

namespace contracts {
class IAnalyticsMediator;
class ICommonAnalyticsHelper;
class IEventProgressAnalyticsHelper;
}  // namespace contracts
namespace storage {
class IStorageTransactions;
}
namespace ui {
class IUiController;
}

namespace meta {

class IBuildingsStateStorage;
class IProxyBuildingStateStorage;

// The scene's main cutscene controller as one feature sees it: it starts cutscenes
// through the main one and passes on only the events of the cutscene it started last.
// It tells the cutscene analytics when its cutscenes begin and end.
class ContentCutsceneFilter : public virtual contracts::ICutscenesController,
                              public contracts::ICutsceneAnalyticsEventSender,
                              public engine::IDisposable {
 public:
  // Decor ends for the analytics at its finish, pets at their before-finish.
  enum class EEndReport { AtFinish, AtBeforeFinish };
  ContentCutsceneFilter(contracts::ICutscenesController& cutscenesController, EEndReport endReport);
  void StartCutscene(contracts::CutsceneDataPtr cutscene, bool isCloseCutSceneWindow) override;
  void Dispose() override;

 private:
  bool Mine(const contracts::CutsceneDataPtr& cutscene) const { return cutscene && cutscene == _current; }

  contracts::ICutscenesController& _cutscenesController;
  EEndReport _endReport;
  contracts::CutsceneDataPtr _current;
  engine::SubscriptionBag _subscriptions;
};

class IDecorCutscenesController : public virtual contracts::ICutscenesController {};
class IPetCutsceneController : public virtual contracts::ICutscenesController {};

class DecorCutscenesController : public ContentCutsceneFilter, public IDecorCutscenesController {
 public:
  explicit DecorCutscenesController(contracts::ICutscenesController& cutscenesController)
      : ContentCutsceneFilter(cutscenesController, EEndReport::AtFinish) {}
};

class PetCutsceneController : public ContentCutsceneFilter, public IPetCutsceneController {
 public:
  explicit PetCutsceneController(contracts::ICutscenesController& cutscenesController)
      : ContentCutsceneFilter(cutscenesController, EEndReport::AtBeforeFinish) {}
};

using CutsceneGraphLoader = contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>;

// The home scene's decor: the item is owned from the start of its grant; its clutter
// object shows as the buy cutscene ends (or is skipped), and the grant completes then.
class MetaDecorBuyController : public economy::IDecorBuyController, public engine::IDisposable {
 public:
  MetaDecorBuyController(IDecorDatabase& decorDatabase, IDecorStorage& decorStorage,
                         IDecorCutscenesController& cutscenesController,
                         IProxyBuildingStateStorage& proxyBuildingStorage, ui::IUiController& uiController,
                         CutsceneGraphLoader& assetReferenceLoadController,
                         std::vector<economy::IContentPreviewNotifier*> contentPreviewPublishers);
  void Buy(const std::string& id, std::function<void()> onComplete) override;
  // The last id first; the cutscene window stays open from the first cutscene to the
  // end of the list.
  void Buy(const std::vector<std::string>& ids, std::function<void()> onComplete) override;
  void Dispose() override;

 private:
  void OnContentPreview(const std::string& contentId, const std::string& reason, const std::string& offerId,
                        const std::function<void()>& onComplete);
  void PlayBuy(contracts::CutsceneDataPtr cutscene);
  void Reveal();
  void BuyNext(std::function<void()> onListComplete);
  void CompleteBuy();
  void CompletePreview();

  IDecorDatabase& _decorDatabase;
  IDecorStorage& _decorStorage;
  IDecorCutscenesController& _cutscenesController;
  IProxyBuildingStateStorage& _proxyBuildingStorage;
  ui::IUiController& _uiController;
  CutsceneGraphLoader& _assetReferenceLoadController;
  std::function<void()> _buyCallback;
  std::string _buyDecorId;
  std::function<void()> _previewCallback;
  std::vector<std::string> _contentIds;
  engine::SubscriptionBag _previewRequests;
  engine::SubscriptionBag _buyCutscene;
  engine::SubscriptionBag _previewCutscene;
  engine::LifetimeToken _alive;
};

// The home scene's pets: owned from the start of the grant; the buy cutscene plays in
// the cutscene window. A pet grant raises no analytics of its own.
class MetaPetBuyController : public economy::IPetBuyController, public engine::IDisposable {
 public:
  MetaPetBuyController(IPetsDatabase& petsDatabase, IPetsStorage& petsStorage,
                       IPetCutsceneController& cutsceneController, ui::IUiController& uiController,
                       CutsceneGraphLoader& assetReferenceLoadController,
                       std::vector<economy::IContentPreviewNotifier*> contentPreviewPublishers);
  void Buy(const std::string& id, std::function<void()> onComplete) override;
  using IContentBuyController::Buy;
  void Dispose() override;

 private:
  void OnContentPreview(const std::string& contentId, const std::string& reason, const std::string& offerId,
                        const std::function<void()>& onComplete);
  // Plays the graph of `reference` in the cutscene window, then calls the pending
  // completion `pending`.
  void Play(const std::string& reference, std::function<void()>& pending, engine::SubscriptionBag& listening);

  IPetsDatabase& _petsDatabase;
  IPetsStorage& _petsStorage;
  IPetCutsceneController& _cutsceneController;
  ui::IUiController& _uiController;
  CutsceneGraphLoader& _assetReferenceLoadController;
  std::function<void()> _buyCallback;
  std::function<void()> _previewCallback;
  engine::SubscriptionBag _previewRequests;
  engine::SubscriptionBag _buyCutscene;
  engine::SubscriptionBag _previewCutscene;
  engine::LifetimeToken _alive;
};

// A level scene: no cutscene. The item is recorded as owned and its clutter object
// set visible in the saved building state, in one change, so the home scene shows it.
class CoreDecorBuyController : public economy::IDecorBuyController, public engine::IDisposable {
 public:
  CoreDecorBuyController(IDecorDatabase& decorDatabase, IDecorStorage& decorStorage,
                         IBuildingsStateStorage& buildingStateStorage, storage::IStorageTransactions& transactions);
  void Buy(const std::string& id, std::function<void()> onComplete) override;
  using IContentBuyController::Buy;
  void Dispose() override;

 private:
  IDecorDatabase& _decorDatabase;
  IDecorStorage& _decorStorage;
  IBuildingsStateStorage& _buildingStateStorage;
  storage::IStorageTransactions& _transactions;
};

// A level scene's pet: recorded as owned (it walks in the diner from the next home
// scene on), no cutscene.
class PetBuyController : public economy::IPetBuyController, public engine::IDisposable {
 public:
  PetBuyController(IPetsDatabase& petsDatabase, IPetsStorage& petsStorage);
  void Buy(const std::string& id, std::function<void()> onComplete) override;
  using IContentBuyController::Buy;
  void Dispose() override;

 private:
  IPetsDatabase& _petsDatabase;
  IPetsStorage& _petsStorage;
};

// The currency behaviours of Decor and Pet: no amount shown; obtaining hands the
// content id to the buy controller.
class DecorCurrencyBehaviourModel : public economy::ICurrencyBehaviourModel,
                                    public economy::IMultipleCurrencyBehaviourModel {
 public:
  explicit DecorCurrencyBehaviourModel(economy::IDecorBuyController& decorBuyController)
      : _decorBuyController(decorBuyController) {}
  economy::ECurrencyType CurrencyType() const override { return economy::ECurrencyType::Decor; }
  economy::ECurrencyTimeType CurrencyTimeType() const override { return economy::ECurrencyTimeType::Once; }
  void ExecuteObtain(const economy::CurrencyItemData& itemData, std::function<void()> onCallback) override;
  void ExecuteObtain(const std::vector<economy::CurrencyItemData>& itemData, std::function<void()> onCallback) override;
  std::string GetFormattedData(const economy::CurrencyItemData&) override { return {}; }

 private:
  economy::IDecorBuyController& _decorBuyController;
};

class PetCurrencyBehaviourModel : public economy::ICurrencyBehaviourModel {
 public:
  explicit PetCurrencyBehaviourModel(economy::IPetBuyController& petBuyController)
      : _petBuyController(petBuyController) {}
  economy::ECurrencyType CurrencyType() const override { return economy::ECurrencyType::Pet; }
  economy::ECurrencyTimeType CurrencyTimeType() const override { return economy::ECurrencyTimeType::Once; }
  void ExecuteObtain(const economy::CurrencyItemData& itemData, std::function<void()> onCallback) override;
  std::string GetFormattedData(const economy::CurrencyItemData&) override { return {}; }

 private:
  economy::IPetBuyController& _petBuyController;
};

// The special offers' purchases as the collectibles' trackers hear them; the shop
// answers it where offers are sold.
class ISpecialOfferPurchases {
 public:
  virtual ~ISpecialOfferPurchases() = default;
  // After the offer's items were granted: its id and its items in order.
  engine::Event<const std::string&, const std::vector<economy::CurrencyItemData>&> OnSpecialOfferBought;
};

// "UniqueDesign": Action "Get" or "Preview", Type (where from), offerId, then the
// shared parameters and the running events' progress.
class UniqueDesignReporter {
 public:
  UniqueDesignReporter(contracts::IAnalyticsMediator& analytics, contracts::ICommonAnalyticsHelper& analyticsHelper,
                       std::vector<contracts::IEventProgressAnalyticsHelper*> events)
      : _analytics(analytics), _analyticsHelper(analyticsHelper), _events(std::move(events)) {}
  void Report(const std::string& action, const std::string& type, const std::string& offerId);

 private:
  contracts::IAnalyticsMediator& _analytics;
  contracts::ICommonAnalyticsHelper& _analyticsHelper;
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
};

// Grants and previews of decor, and once per decor item of a bought special offer
// ("Get", "Offer", its id).
class IDecorAnalyticsTracker {
 public:
  virtual ~IDecorAnalyticsTracker() = default;
};

class DecorAnalyticsTracker : public IDecorAnalyticsTracker, public engine::IDisposable {
 public:
  DecorAnalyticsTracker(UniqueDesignReporter& reporter, economy::IDecorBuyController& decorBuyController,
                        ISpecialOfferPurchases* offerPurchases);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  engine::SubscriptionBag _subscriptions;
};

// Previews of pets, and once per pet of a bought special offer: a pet's grant itself
// reports nothing.
class IPetAnalyticsTracker {
 public:
  virtual ~IPetAnalyticsTracker() = default;
};

class PetAnalyticsTracker : public IPetAnalyticsTracker, public engine::IDisposable {
 public:
  PetAnalyticsTracker(UniqueDesignReporter& reporter, economy::IPetBuyController& petBuyController,
                      ISpecialOfferPurchases* offerPurchases);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  engine::SubscriptionBag _subscriptions;
};

}  // namespace meta
