/*
 * Keeps the scene's building slots and clutter objects in step with the proxy store. Once the
 * initial quests are built, the default visibility is settled, the visible buildings are spawned
 * nearest first and the clutter is shown or hidden; from then on the store's events drive the
 * changes. Variants come from the factory through callbacks, which register the new variant with
 * the zoom, tap and material services and attach it to its slot. Spawning and callbacks may
 * outlast the controller's work, so they check a shared alive token that Dispose renews.
 */
#include "meta/buildings/presentation/building_controller.h"

#include <algorithm>

#include "engine/world/world_space.h"
#include "meta/buildings/decor_storage.h"
#include "meta/buildings/item_visibility_chains.h"
#include "meta/camera/zoom_hiding.h"
#include "meta/interaction/presentation/masked_zones.h"
#include "meta/quests/quest_services.h"

namespace meta {

namespace {
// The square root is left out because only the order matters: (3, 0, 4) against the origin gives
// 25, and a nearer point still gives a smaller number.
float GetSqrDistance(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

BuildingController::BuildingController(const std::vector<BuildingView*>& buildingViews, Services services)
    : _s(std::move(services)) {
  // One view is kept per building type. A later view of the same type replaces the earlier one but
  // keeps its place in the list, which also decides ties in the spawn order.
  for (BuildingView* view : buildingViews) {
    if (!view) continue;
    auto it = std::find_if(_buildingViews.begin(), _buildingViews.end(),
                           [&](const auto& entry) { return entry.first == view->BuildingType(); });
    if (it != _buildingViews.end())
      it->second = view;
    else
      _buildingViews.emplace_back(view->BuildingType(), view);
  }
  auto& storage = _s.proxyBuildingStateStorage;
  // Default, confirm, cancel and change share one handler; the model's IsManual flag alone decides
  // between a preview and a regular variant.
  auto onVariant = [this](const ChangedBuildingModel& model) { CreateBuildingVariant(model); };
  _subscriptions += storage.OnBuildingDefaultVariant.Subscribe(onVariant);
  _subscriptions += storage.OnBuildingVariantConfirm.Subscribe(onVariant);
  _subscriptions += storage.OnBuildingVisibilityChange.Subscribe(
      [this](EBuildingId id, bool visible) { OnBuildingVisibilityChange(id, visible); });
  _subscriptions += storage.OnBuildingVariantCancel.Subscribe(onVariant);
  _subscriptions += storage.OnBuildingVariantChange.Subscribe(onVariant);
  if (_s.questBuilder) _subscriptions += _s.questBuilder->OnInitialQuestsBuild.Subscribe([this] { OnQuestsBuild(); });
  _subscriptions += storage.OnGarbageChange.Subscribe([this](const std::string& id) { OnGarbageChange(id); });
  _subscriptions += storage.OnBuildingRemoved.Subscribe([this](EBuildingId id) { OnBuildingRemoved(id); });
  if (_s.firstEditSource)
    _subscriptions += _s.firstEditSource->OnBuildingEditedFirstTime.Subscribe(
        [this](EBuildingId id) { OnBuildingEditedFirstTime(id); });
}

BuildingController::~BuildingController() { Dispose(); }

void BuildingController::Dispose() {
  // Renewing the token first turns factory callbacks still under way, and a spawn routine waiting
  // for its next frame, into no-ops. The rest only clears containers, so the destructor may run
  // this again after an explicit call.
  _alive.Renew();
  _buildingViews.clear();
  _subscriptions.Clear();
  _variantWatches.clear();
  OnBuildingCreated.Clear();
}

// Null for a type without a slot in this scene, so callers have to check the result.
BuildingView* BuildingController::FindView(EBuildingId id) const {
  for (const auto& [type, view] : _buildingViews)
    if (type == id) return view;
  return nullptr;
}

void BuildingController::Initialize() {
  // With a quest builder the start waits for OnInitialQuestsBuild, since the default visibility
  // depends on quest progress; without one it happens here at once.
  if (!_s.questBuilder) OnQuestsBuild();
}

void BuildingController::OnQuestsBuild() {
  // This has to come first: both the spawning and the clutter pass below read the visibility that
  // it writes.
  _s.defaultVisibilityController.SetDefault();
  _s.fibers.StartFiber(SpawnAsyncBuildingVariants());
  CheckGarbageVisibility();
}

// Spreads the creation of variants over frames. The sort happens once, from the camera position at
// the start, so later camera moves do not change the order.
engine::Routine BuildingController::SpawnAsyncBuildingVariants() {
  auto alive = _alive.Watch();
  const engine::Vec3 camera = _s.cameraPosition ? _s.cameraPosition() : engine::Vec3{};
  std::vector<std::pair<EBuildingId, float>> order;
  order.reserve(_buildingViews.size());
  for (const auto& [id, view] : _buildingViews)
    order.emplace_back(id, GetSqrDistance(view->ColliderPosition(), camera));
  // A stable sort keeps slots at equal distance in list order. Without a camera callback the
  // distances are measured from the origin.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  int spawned = 0;
  for (const auto& entry : order) {
    // Checked before any member is touched, because the controller may have been disposed of
    // during the wait at the end of the previous round.
    if (!alive.Alive()) co_return;
    // A slot gone since the start (the scene torn down around it) is passed over.
    if (BuildingView* view = FindView(entry.first)) {
      auto& storage = _s.proxyBuildingStateStorage;
      // Read at the slot's turn and not when the order was made, so a change during the waiting
      // frames is taken into account.
      const bool visible = storage.Current().GetBuildingVisible(entry.first);
      view->SetVisible(visible);
      if (visible) {
        const std::int32_t variant = storage.Current().GetBuildingVariant(entry.first);
        const std::int32_t progress = storage.Current().GetBuildingVariantProgress(entry.first, variant);
        ++spawned;
        CreateBuildingVariant({entry.first, variant, progress, false});
      }
    }
    // The count passes the limit at FirstSpawnPack + 1 variants, which are therefore requested
    // without a wait. From then on a frame passes after each entry, hidden ones included.
    if (spawned > FirstSpawnPack) co_await engine::NextFrame{};
  }
}

void BuildingController::CheckGarbageVisibility() {
  static const std::vector<std::string> kNoDecor;
  // The static empty list gives the reference something to bind to when the scene has no decor
  // store.
  const std::vector<std::string>& decors = _s.decorStorage ? _s.decorStorage->AllDecors() : kNoDecor;
  std::vector<std::string> shown;
  for (IBuildingGarbageView* view : _s.garbageViewStorage.GetAll()) {
    // An object the state has not met yet counts as shown, and is stored so; the decor
    // items' objects, hidden until owned, are in the default record's event list.
    const bool visible = _s.proxyBuildingStateStorage.Current().GetGarbageVisible(view->ID(), true);
    // Remembers the owned objects that this pass already shows, so that the second loop does not
    // show them again.
    if (visible && std::find(decors.begin(), decors.end(), view->ID()) != decors.end()) shown.push_back(view->ID());
    view->SetVisible(visible, true);
  }
  // An owned decor item shows its clutter object at start whatever the state says.
  for (const std::string& id : decors) {
    if (std::find(shown.begin(), shown.end(), id) != shown.end()) continue;
    if (IBuildingGarbageView* view = _s.garbageViewStorage.GetView(id)) view->SetVisible(true, true);
  }
}

void BuildingController::CreateBuildingVariant(const ChangedBuildingModel& model) {
  BuildingView* view = FindView(model.BuildingType);
  if (!view) return;
  // Captured by value in the callbacks: the factory may answer after Dispose, and the token then
  // keeps them from using this.
  auto alive = _alive.Watch();
  if (model.IsManual) {
    _s.buildingFactory.CreateBuildingPreviewVariant(*view, model.Variant, model.Progress,
                                                    [this, alive](BuildingVariantView* variant, BuildingView& slot) {
                                                      if (alive.Alive()) OnPreviewVariantCreated(variant, slot);
                                                    });
    return;
  }
  _s.buildingFactory.CreateBuildingVariant(*view, model.Variant, model.Progress,
                                           [this, alive](BuildingVariantView* variant, BuildingView& slot) {
                                             if (alive.Alive()) BuildingVariantCreated(variant, slot);
                                           });
}

// Regular variants only. A null variant skips the registration and the attaching, yet
// OnBuildingCreated is still raised for the slot, so listeners must not take an attached variant
// for granted.
void BuildingController::BuildingVariantCreated(BuildingVariantView* variant, BuildingView& view) {
  if (variant) {
    if (_s.hideItemsRelativeToZoomController)
      for (IHideItemRelativeToZoomView* item : variant->HideItemRelativeToZoomViews())
        _s.hideItemsRelativeToZoomController->AddDynamicHideItem(*item);
    if (_s.interactableObjectViewStorage)
      for (IInteractableObjectView* tappable : variant->InteractableObjects())
        _s.interactableObjectViewStorage->AddView(*tappable);
    // A shared variant template learns its slot here, so a tap opens the right design.
    std::vector<BuildingInteractionModel*> models;
    variant->Owner().GetComponentsInChildren(models);
    // Only models still set to None take the slot's type; one that already names a building keeps
    // it.
    for (BuildingInteractionModel* model : models)
      if (model->BuildingType() == EBuildingId::None) model->SetBuildingType(view.BuildingType());
    if (_s.maskedMaterialProvider) variant->SetMaterialProvider(*_s.maskedMaterialProvider);
    // Keyed by the variant's address, so the entry has to go when the variant is destroyed;
    // OnBuildingDestroy sees to that.
    _variantWatches[variant] =
        variant->OnDestroyVariant.Subscribe([this](BuildingVariantView& destroyed) { OnBuildingDestroy(destroyed); });
    view.AttachVariant(variant);
  }
  OnBuildingCreated.Raise(view);
}

void BuildingController::OnPreviewVariantCreated(BuildingVariantView* variant, BuildingView& view) {
  // Nothing of a preview is registered: it is shown only while the design window shows it.
  if (!variant) return;
  // Attached first, then made visible. No destroy watch is set, so OnBuildingDestroy does not run
  // for a preview.
  view.AttachVariant(variant);
  variant->SetVisible();
}

void BuildingController::OnBuildingDestroy(BuildingVariantView& variant) {
  if (_s.interactableObjectViewStorage)
    for (IInteractableObjectView* tappable : variant.InteractableObjects())
      _s.interactableObjectViewStorage->RemoveView(*tappable);
  // Dropped last: this handler runs inside the subscription it erases.
  auto it = _variantWatches.find(&variant);
  if (it != _variantWatches.end()) {
    // Detaching first lets go of the subscription, so erasing the entry does not cancel a handler
    // that is still running.
    it->second.Detach();
    _variantWatches.erase(it);
  }
}

void BuildingController::OnBuildingVisibilityChange(EBuildingId id, bool isVisible) {
  if (BuildingView* view = FindView(id)) view->SetVisible(isVisible);
}

void BuildingController::OnGarbageChange(const std::string& garbageId) {
  IBuildingGarbageView* view = _s.garbageViewStorage.GetView(garbageId);
  // An id the state does not know counts as visible, the same fallback as in the pass at start.
  const bool visible = _s.proxyBuildingStateStorage.Current().GetGarbageVisible(garbageId, true);
  if (view) view->SetVisible(visible, false);
}

void BuildingController::OnBuildingRemoved(EBuildingId id) {
  // Only the variant goes; the slot view stays in the list, so a later variant event can fill it
  // again.
  if (BuildingView* view = FindView(id)) view->DetachVariant();
}

void BuildingController::OnBuildingEditedFirstTime(EBuildingId id) {
  BuildingView* view = FindView(id);
  if (!view) return;
  auto& storage = _s.proxyBuildingStateStorage.Current();
  // The effect is asked for with the variant and progress stored at this moment, not with values
  // carried by the event.
  const std::int32_t variant = storage.GetBuildingVariant(id);
  PlayFirstEditEffect(_s.buildingFactory, *view, variant, storage.GetBuildingVariantProgress(id, variant));
}

// Swaps the slot for an effect and brings it back when the effect finishes. The slot is held
// weakly because a downloaded effect can arrive after the scene object is gone.
void PlayFirstEditEffect(IBuildingFactory& factory, BuildingView& view, std::int32_t variant, std::int32_t progress) {
  engine::WeakRef<engine::GameObject> slot = view.Owner().Weak();
  // Every effect the factory delivers (a local one at once, a downloaded one later) plays.
  factory.CreateBuildingEffect(view.BuildingType(), variant, progress, [slot](IBuildingEffectView* effect) {
    engine::GameObject* slotObject = slot.Get();
    // With no effect the slot is never hidden, so a failed delivery leaves the building on screen.
    if (!effect || !slotObject) return;
    // Beside the slot, where the stage's effect template places itself.
    effect->EffectObject().SetParent(slotObject->Parent(), false);
    // Hidden only once the effect is there, so the building stays visible during a download. The
    // effect sits under the slot's parent, so switching the slot off does not switch off the
    // effect.
    slotObject->SetActive(false);
    // The subscription lives with the effect: disposing it destroys the effect's events.
    auto finish = effect->OnFinish.Subscribe([effect, slot] {
      effect->Dispose();
      if (engine::GameObject* object = slot.Get()) object->SetActive(true);
    });
    finish.Detach();
  });
}

}  // namespace meta
