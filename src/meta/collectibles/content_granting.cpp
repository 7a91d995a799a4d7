// Granting and previewing decor pieces and pets, in the home scene and in level scenes.
//
// Sections:
//   completions         pending completions cleared before they run; preview listening
//   cutscene filter     the buy cutscene played for one granted item
//   home scene: decor   ownership recorded, then the decor's buy cutscene
//   home scene: pets    the same for pets
//   level scene         recorded and shown in the building state, without a cutscene
//   behaviour models    a Decor or Pet reward item handed to the scene's buy controller
//   analytics           the "UniqueDesign" report

#include "meta/collectibles/content_granting.h"

#include <utility>

#include "contracts/analytics/analytics.h"
#include "engine/core/log.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_state_storage.h"
#include "storage/change_scope.h"
#include "ui/windows/ui_controller.h"

namespace meta {

using contracts::CutsceneDataPtr;

// ---- completions ----

namespace {

// A pending completion is cleared before it runs, so a grant started from inside it
// keeps its own.
void CallPending(std::function<void()>& pending) {
  // Once a completion has run, a further end signal finds nothing here and is ignored, unless a
  // new grant has stored its own meanwhile.
  if (!pending) return;
  auto call = std::move(pending);
  // A moved-from std::function may still hold something, so only this assignment makes the
  // emptiness check above reliable.
  pending = nullptr;
  call();
}

// For paths that never stored a pending completion: the caller's callback, if there is one, runs
// before the grant or preview call returns.
void CallNow(const std::function<void()>& onComplete) {
  if (onComplete) onComplete();
}

// Every preview request of the scope's notifiers goes to `handler`.
template <typename Handler>
void ListenToPreviews(engine::SubscriptionBag& bag, const std::vector<economy::IContentPreviewNotifier*>& publishers,
                      Handler handler) {
  // Each publisher gets its own copy of the handler. The subscriptions live in `bag`, so clearing
  // that one bag stops the requests from all publishers.
  for (auto* publisher : publishers) bag += publisher->OnContentPreview.Subscribe(handler);
}

// At a cutscene's end, back out of the cutscene window, and only out of it: a window
// opened over the cutscene meanwhile (a journal, a daily reward, the scheduler's offer)
// is the player's to close, and the window that replaced the cutscene window has
// already taken it off.
void LeaveCutsceneWindow(ui::IUiController& uiController) {
  if (uiController.Current() == ui::EWindowType::Cutscene) uiController.BackOnce();
}

}  // namespace

// ---- cutscene filter ----

ContentCutsceneFilter::ContentCutsceneFilter(contracts::ICutscenesController& cutscenesController, EEndReport endReport)
    : _cutscenesController(cutscenesController), _endReport(endReport) {
  // The main controller is shared, so these handlers hear the cutscenes of other features too.
  // Mine compares the pointer with the cutscene started last and drops the rest, including null
  // ones.
  _subscriptions += _cutscenesController.OnStart.Subscribe([this](CutsceneDataPtr cutscene) {
    if (Mine(cutscene)) OnStart.Raise(cutscene);
  });
  _subscriptions += _cutscenesController.OnSkip.Subscribe([this](CutsceneDataPtr cutscene, int stepIndex) {
    if (!Mine(cutscene)) return;
    OnSkip.Raise(cutscene, stepIndex);
    // A skip reports the end at once, whichever end report was chosen.
    OnCutSceneFinish.Raise();
  });
  _subscriptions += _cutscenesController.OnBeforeFinish.Subscribe([this](CutsceneDataPtr cutscene) {
    if (!Mine(cutscene)) return;
    // In this mode the end is reported ahead of the filter's own before-finish listeners; with
    // AtFinish it comes after the finish listeners.
    if (_endReport == EEndReport::AtBeforeFinish) OnCutSceneFinish.Raise();
    OnBeforeFinish.Raise(cutscene);
  });
  _subscriptions += _cutscenesController.OnFinish.Subscribe([this](CutsceneDataPtr cutscene) {
    if (!Mine(cutscene)) return;
    // Cleared before the listeners run: one of them may start the next cutscene, which sets
    // _current again, and clearing afterwards would make the filter deaf to it.
    _current = nullptr;
    OnFinish.Raise(cutscene);
    if (_endReport == EEndReport::AtFinish) OnCutSceneFinish.Raise();
  });
}

void ContentCutsceneFilter::StartCutscene(CutsceneDataPtr cutscene, bool isCloseCutSceneWindow) {
  // Set before the start, because the main controller may raise OnStart from inside StartCutscene
  // and Mine would reject an unknown cutscene. Starting a second cutscene replaces the first here,
  // and the first one's remaining events are no longer passed on.
  _current = cutscene;
  // Before the main controller hears of it, so the analytics that subscribe now hear
  // this very cutscene start.
  OnCutSceneStart.Raise();
  _cutscenesController.StartCutscene(std::move(cutscene), isCloseCutSceneWindow);
}

void ContentCutsceneFilter::Dispose() {
  _subscriptions.Clear();
  OnCutSceneStart.Clear();
  OnCutSceneFinish.Clear();
}

// ---- home scene: decor ----

MetaDecorBuyController::MetaDecorBuyController(IDecorDatabase& decorDatabase, IDecorStorage& decorStorage,
                                               IDecorCutscenesController& cutscenesController,
                                               IProxyBuildingStateStorage& proxyBuildingStorage,
                                               ui::IUiController& uiController,
                                               CutsceneGraphLoader& assetReferenceLoadController,
                                               std::vector<economy::IContentPreviewNotifier*> contentPreviewPublishers)
    : _decorDatabase(decorDatabase),
      _decorStorage(decorStorage),
      _cutscenesController(cutscenesController),
      _proxyBuildingStorage(proxyBuildingStorage),
      _uiController(uiController),
      _assetReferenceLoadController(assetReferenceLoadController) {
  ListenToPreviews(
      _previewRequests, contentPreviewPublishers,
      [this](const std::string& id, const std::string& reason, const std::string& offerId,
             const std::function<void()>& onComplete) { OnContentPreview(id, reason, offerId, onComplete); });
}

void MetaDecorBuyController::Buy(const std::string& id, std::function<void()> onComplete) {
  // An empty or unknown id completes at once, with nothing tracked or recorded, so a list
  // containing one carries on with its next item.
  const UniqueDecorData* decor = id.empty() ? nullptr : _decorDatabase.GetDecorData(id);
  if (!decor) {
    CallNow(onComplete);
    return;
  }
  // There is room for one pending grant only, which is why a list is bought one item after another
  // through BuyNext.
  _buyCallback = std::move(onComplete);
  OnDecorBuyTrack.Raise("BattlePass", std::string());
  // Ownership is stored under GarbageNameID, not under the content id. It is recorded before the
  // asset loads, so a failed load or a scene left in mid-cutscene does not cost the player the
  // item.
  if (!decor->GarbageNameID.empty()) _decorStorage.AddDecor(decor->GarbageNameID);
  _buyDecorId = id;
  if (decor->BuyCutsceneAsset.empty()) {
    CompleteBuy();
    return;
  }
  // The load may answer after Dispose. The token is captured by value, so the callback can find
  // that out before it touches any member.
  auto alive = _alive.Watch();
  _assetReferenceLoadController.Load(decor->BuyCutsceneAsset,
                                     [this, alive](const std::shared_ptr<contracts::CutsceneGraph>& graph) {
                                       if (!alive.Alive()) return;
                                       // A failed load still completes the grant; otherwise the
                                       // caller, or the rest of a list, would wait forever.
                                       if (!graph || !graph->Data) {
                                         CompleteBuy();
                                         return;
                                       }
                                       PlayBuy(graph->Data);
                                     });
}

// Ties the grant to the cutscene's events. On a normal end, before-finish reveals the object and
// finish completes the grant; a skip does both in one step. The listeners are added before the
// start so that no event raised during it is missed, and those of the previous item are dropped
// first so that nothing is handled twice.
void MetaDecorBuyController::PlayBuy(CutsceneDataPtr cutscene) {
  _buyCutscene.Clear();
  _buyCutscene += _cutscenesController.OnBeforeFinish.Subscribe([this](CutsceneDataPtr) { Reveal(); });
  _buyCutscene += _cutscenesController.OnSkip.Subscribe([this](CutsceneDataPtr, int) {
    Reveal();
    CompleteBuy();
  });
  _buyCutscene += _cutscenesController.OnFinish.Subscribe([this](CutsceneDataPtr) {
    // Must come before CompleteBuy, which can run BuyNext and start the next cutscene with
    // listeners in this same bag; clearing afterwards would remove those.
    _buyCutscene.Clear();
    CompleteBuy();
  });
  // The cutscene window stays open: a list of items plays on in it.
  _cutscenesController.StartCutscene(std::move(cutscene), false);
}

// Looks the item up again by the id kept from Buy, and asks the proxy for the building storage
// that is current at this moment, not the one at the time of purchase.
void MetaDecorBuyController::Reveal() {
  const UniqueDecorData* decor = _decorDatabase.GetDecorData(_buyDecorId);
  if (!decor) {
    engine::Log::Warning("Not found decor data in UniqueDecorDatabase with id " + _buyDecorId);
    return;
  }
  if (!decor->GarbageNameID.empty()) _proxyBuildingStorage.Current().SetGarbageVisible(decor->GarbageNameID, true);
}

void MetaDecorBuyController::CompleteBuy() { CallPending(_buyCallback); }

void MetaDecorBuyController::Buy(const std::vector<std::string>& ids, std::function<void()> onComplete) {
  if (ids.empty()) {
    CallNow(onComplete);
    return;
  }
  // A stack: the last id of the list goes first.
  for (const auto& id : ids) _contentIds.push_back(id);
  // For the ids a, b, c the grants run c, b, a, and onComplete runs once, after a.
  BuyNext(std::move(onComplete));
}

// Grants one id and passes itself on as that grant's completion until the stack is empty. Items
// without a cutscene complete inside Buy, so for them the calls nest, one level per item.
void MetaDecorBuyController::BuyNext(std::function<void()> onListComplete) {
  if (_contentIds.empty()) {
    // The completion runs before the window check, so if it has brought up another window, that
    // window is current and is left open.
    CallNow(onListComplete);
    if (_uiController.Current() == ui::EWindowType::Cutscene) _uiController.BackFull();
    return;
  }
  // Copied and popped before Buy, since Buy may complete immediately and re-enter BuyNext, which
  // has to find the shortened stack.
  const std::string id = _contentIds.back();
  _contentIds.pop_back();
  auto alive = _alive.Watch();
  Buy(id, [this, alive, onListComplete = std::move(onListComplete)] {
    // After Dispose the chain stops here: the remaining ids are not granted and the list's
    // completion does not run.
    if (alive.Alive()) BuyNext(onListComplete);
  });
}

void MetaDecorBuyController::OnContentPreview(const std::string& contentId, const std::string& reason,
                                              const std::string& offerId, const std::function<void()>& onComplete) {
  const UniqueDecorData* decor = contentId.empty() ? nullptr : _decorDatabase.GetDecorData(contentId);
  if (!decor) return;  // perhaps a pet: the pet controller answers
  // Raised before the ownership check, so previewing an item already owned is reported as well.
  OnDecorPreviewTrack.Raise(reason, offerId);
  // An owned item has nothing to preview: no cutscene is loaded, and the request completes
  // straight away.
  if (_decorStorage.IsBuyingDecor(decor->GarbageNameID)) {
    CallNow(onComplete);
    return;
  }
  if (decor->PreviewCutsceneAsset.empty()) return;  // nothing to show; the window stays as it is
  // Stored before the load, as a loader that answers immediately needs to find it in place.
  _previewCallback = onComplete;
  auto alive = _alive.Watch();
  _assetReferenceLoadController.Load(
      decor->PreviewCutsceneAsset, [this, alive](const std::shared_ptr<contracts::CutsceneGraph>& graph) {
        if (!alive.Alive()) return;
        if (!graph || !graph->Data) {
          CompletePreview();
          return;
        }
        _previewCutscene.Clear();
        _previewCutscene += _cutscenesController.OnFinish.Subscribe([this](CutsceneDataPtr) {
          _previewCutscene.Clear();
          // The window is left before the completion runs. The other way round, a cutscene window
          // opened by the completion would be the one closed.
          LeaveCutsceneWindow(_uiController);
          CompletePreview();
        });
        // Passes true where PlayBuy passes false: a preview stands alone, with no next item to
        // play on in the window.
        _cutscenesController.StartCutscene(graph->Data, true);
      });
}

void MetaDecorBuyController::CompletePreview() { CallPending(_previewCallback); }

// Ends all listening and drops the pending completions without running them, so callers waiting on
// a grant or preview hear nothing more from this controller.
void MetaDecorBuyController::Dispose() {
  _previewRequests.Clear();
  _buyCutscene.Clear();
  _previewCutscene.Clear();
  OnDecorBuyTrack.Clear();
  OnDecorPreviewTrack.Clear();
  _buyCallback = nullptr;
  _previewCallback = nullptr;
  _contentIds.clear();
  // Makes callbacks of loads still under way return before they use this object.
  _alive.End();
}

// ---- home scene: pets ----

MetaPetBuyController::MetaPetBuyController(IPetsDatabase& petsDatabase, IPetsStorage& petsStorage,
                                           IPetCutsceneController& cutsceneController, ui::IUiController& uiController,
                                           CutsceneGraphLoader& assetReferenceLoadController,
                                           std::vector<economy::IContentPreviewNotifier*> contentPreviewPublishers)
    : _petsDatabase(petsDatabase),
      _petsStorage(petsStorage),
      _cutsceneController(cutsceneController),
      _uiController(uiController),
      _assetReferenceLoadController(assetReferenceLoadController) {
  ListenToPreviews(
      _previewRequests, contentPreviewPublishers,
      [this](const std::string& id, const std::string& reason, const std::string& offerId,
             const std::function<void()>& onComplete) { OnContentPreview(id, reason, offerId, onComplete); });
}

void MetaPetBuyController::Buy(const std::string& id, std::function<void()> onComplete) {
  const PetData* pet = id.empty() ? nullptr : _petsDatabase.GetPetData(id);
  if (!pet) {
    CallNow(onComplete);
    return;
  }
  _buyCallback = std::move(onComplete);
  // Recorded before the cutscene is loaded, so the pet is owned even if the load fails or the
  // scene ends early.
  _petsStorage.AddPet(pet->PetId);
  if (pet->BuyCutsceneAsset.empty()) {
    CallPending(_buyCallback);
    return;
  }
  // Hands over the members themselves: Play empties _buyCallback when it completes the grant.
  Play(pet->BuyCutsceneAsset, _buyCallback, _buyCutscene);
}

// Shared by buying and previewing, each with its own completion and bag. Both references are kept
// by callbacks that run after this method has returned, so they must refer to members; a local
// variable would be gone by then. The completion is read only at the end, so the one that runs is
// whatever `pending` holds at that time.
void MetaPetBuyController::Play(const std::string& reference, std::function<void()>& pending,
                                engine::SubscriptionBag& listening) {
  auto alive = _alive.Watch();
  _assetReferenceLoadController.Load(
      reference, [this, alive, &pending, &listening](const std::shared_ptr<contracts::CutsceneGraph>& graph) {
        // Checked first because `pending` and `listening` belong to this object too.
        if (!alive.Alive()) return;
        if (!graph || !graph->Data) {
          CallPending(pending);
          return;
        }
        listening.Clear();
        // Held through a shared pointer so that every copy of the handler sees the same flag. It
        // limits the window opening to the first start event.
        auto started = std::make_shared<bool>(false);
        listening += _cutsceneController.OnStart.Subscribe([this, started](CutsceneDataPtr) {
          if (*started) return;
          *started = true;
          _uiController.OpenSingle(ui::EWindowType::Cutscene);
        });
        listening += _cutsceneController.OnFinish.Subscribe([this, &pending, &listening](CutsceneDataPtr) {
          // The order matters: old listeners go, then the window, and the completion runs last,
          // free to start another pet grant that uses the same bag and window.
          listening.Clear();
          LeaveCutsceneWindow(_uiController);
          CallPending(pending);
        });
        _cutsceneController.StartCutscene(graph->Data, true);
      });
}

void MetaPetBuyController::OnContentPreview(const std::string& contentId, const std::string& reason,
                                            const std::string& offerId, const std::function<void()>& onComplete) {
  const PetData* pet = contentId.empty() ? nullptr : _petsDatabase.GetPetData(contentId);
  // The id may belong to a decor piece, which is not answered here; the completion is left
  // uncalled.
  if (!pet) return;
  // Unlike decor, a pet already owned is not singled out: its preview cutscene plays again.
  OnPetPreviewTrack.Raise(reason, offerId);
  if (pet->PreviewCutsceneAsset.empty()) return;  // nothing to show; the window stays as it is
  _previewCallback = onComplete;
  Play(pet->PreviewCutsceneAsset, _previewCallback, _previewCutscene);
}

// As with decor, pending completions are dropped, not called, and loads still under way find the
// token ended.
void MetaPetBuyController::Dispose() {
  _previewRequests.Clear();
  _buyCutscene.Clear();
  _previewCutscene.Clear();
  OnPetPreviewTrack.Clear();
  _buyCallback = nullptr;
  _previewCallback = nullptr;
  _alive.End();
}

// ---- level scene ----

CoreDecorBuyController::CoreDecorBuyController(IDecorDatabase& decorDatabase, IDecorStorage& decorStorage,
                                               IBuildingsStateStorage& buildingStateStorage,
                                               storage::IStorageTransactions& transactions)
    : _decorDatabase(decorDatabase),
      _decorStorage(decorStorage),
      _buildingStateStorage(buildingStateStorage),
      _transactions(transactions) {}

void CoreDecorBuyController::Buy(const std::string& id, std::function<void()> onComplete) {
  if (!id.empty()) {
    OnDecorBuyTrack.Raise("BattlePass", std::string());
    const UniqueDecorData* decor = _decorDatabase.GetDecorData(id);
    if (decor && !decor->GarbageNameID.empty()) {
      // Owned as well as shown, in one change: an item only shown would still be
      // previewed as not owned, and the home scene keeps only owned clutter shown
      // whatever the building state in force says.
      const storage::ChangeScope grant = _transactions.Begin();
      // Both stores use the same GarbageNameID as their key, so the owned record and the visible
      // object match.
      _decorStorage.AddDecor(decor->GarbageNameID);
      _buildingStateStorage.SetGarbageVisible(decor->GarbageNameID, true);
    }
  }
  // Runs for an empty or unknown id too, so the reward flow goes on. `grant` has already gone out
  // of scope here, so the callback runs outside the change.
  CallNow(onComplete);
}

void CoreDecorBuyController::Dispose() {
  OnDecorBuyTrack.Clear();
  OnDecorPreviewTrack.Clear();
}

PetBuyController::PetBuyController(IPetsDatabase& petsDatabase, IPetsStorage& petsStorage)
    : _petsDatabase(petsDatabase), _petsStorage(petsStorage) {}

void PetBuyController::Buy(const std::string& id, std::function<void()> onComplete) {
  // An empty or unknown id adds nothing but still completes below.
  if (const PetData* pet = id.empty() ? nullptr : _petsDatabase.GetPetData(id)) _petsStorage.AddPet(pet->PetId);
  CallNow(onComplete);
}

void PetBuyController::Dispose() { OnPetPreviewTrack.Clear(); }

// ---- behaviour models ----

void DecorCurrencyBehaviourModel::ExecuteObtain(const economy::CurrencyItemData& itemData,
                                                std::function<void()> onCallback) {
  // The item's string field carries the content id that the databases look up.
  _decorBuyController.Buy(itemData.StringField(), std::move(onCallback));
}

void DecorCurrencyBehaviourModel::ExecuteObtain(const std::vector<economy::CurrencyItemData>& itemData,
                                                std::function<void()> onCallback) {
  std::vector<std::string> ids;
  // The ids keep the order of the items, and empty ones are passed along; what order they are
  // granted in is up to the buy controller.
  for (const auto& item : itemData) ids.push_back(item.StringField());
  _decorBuyController.Buy(ids, std::move(onCallback));
}

void PetCurrencyBehaviourModel::ExecuteObtain(const economy::CurrencyItemData& itemData,
                                              std::function<void()> onCallback) {
  _petBuyController.Buy(itemData.StringField(), std::move(onCallback));
}

// ---- analytics ----

void UniqueDesignReporter::Report(const std::string& action, const std::string& type, const std::string& offerId) {
  contracts::AnalyticsParameters data;
  data["Action"] = action;
  data["Type"] = type;
  data["offerId"] = offerId;
  // The season's progress first here, the shared keys after it, then the other events.
  using K = contracts::ELiveEventKeys;
  contracts::WriteLiveEventKeys(_analyticsHelper, _events, data,
                                {K::BattlePass, K::Attempt, K::StoryLevel, K::LevelName, K::Cohort, K::WinStreak,
                                 K::DuckChainName, K::SandboxChainName, K::StoryProgress, K::Competition});
  _analytics.ReportEvent("UniqueDesign", data);
}

namespace {

void ReportOfferItems(UniqueDesignReporter& reporter, economy::ECurrencyType currency, const std::string& offerId,
                      const std::vector<economy::CurrencyItemData>& items) {
  // One report per matching item, not per offer: an offer with two decor items and a pet gives two
  // reports from the decor tracker and one from the pet tracker, all with the same offer id.
  for (const auto& item : items)
    if (item.Type() == currency) reporter.Report("Get", "Offer", offerId);
}

}  // namespace

DecorAnalyticsTracker::DecorAnalyticsTracker(UniqueDesignReporter& reporter,
                                             economy::IDecorBuyController& decorBuyController,
                                             ISpecialOfferPurchases* offerPurchases) {
  // May be null, in a scene without offers; the grants and previews below are tracked all the
  // same. The handlers hold `reporter` by reference, so it has to outlive these subscriptions.
  if (offerPurchases)
    _subscriptions += offerPurchases->OnSpecialOfferBought.Subscribe(
        [&reporter](const std::string& offerId, const std::vector<economy::CurrencyItemData>& items) {
          ReportOfferItems(reporter, economy::ECurrencyType::Decor, offerId, items);
        });
  // The reason becomes the report's Type: a grant raised with "BattlePass" and no offer is sent as
  // Action "Get", Type "BattlePass" and an empty offerId.
  _subscriptions += decorBuyController.OnDecorBuyTrack.Subscribe(
      [&reporter](const std::string& reason, const std::string& offerId) { reporter.Report("Get", reason, offerId); });
  _subscriptions += decorBuyController.OnDecorPreviewTrack.Subscribe(
      [&reporter](const std::string& reason, const std::string& offerId) {
        reporter.Report("Preview", reason, offerId);
      });
}

PetAnalyticsTracker::PetAnalyticsTracker(UniqueDesignReporter& reporter, economy::IPetBuyController& petBuyController,
                                         ISpecialOfferPurchases* offerPurchases) {
  if (offerPurchases)
    _subscriptions += offerPurchases->OnSpecialOfferBought.Subscribe(
        [&reporter](const std::string& offerId, const std::vector<economy::CurrencyItemData>& items) {
          ReportOfferItems(reporter, economy::ECurrencyType::Pet, offerId, items);
        });
  // Only previews are heard from the buy controller, so a pet reaches the "Get" report solely
  // through a bought offer.
  _subscriptions +=
      petBuyController.OnPetPreviewTrack.Subscribe([&reporter](const std::string& reason, const std::string& offerId) {
        reporter.Report("Preview", reason, offerId);
      });
}

}  // namespace meta
