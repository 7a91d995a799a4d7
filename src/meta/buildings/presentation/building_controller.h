#pragma once
// Keeps the slot objects of the home world in step with the building state: once the
// day's quests are first built it applies the default visibility rules, makes the
// design of every visible slot (nearest the camera first, a first batch and then one
// slot a frame) and shows the clutter; afterwards it follows the state's events and
// plays the build effect of a design built for the first time. It reads the state only
// through the proxy, so a cutscene's overlay shows at once.

#include <functional>
#include <map>
#include <vector>

#include "app/fibers.h"
#include "app/initialization.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/presentation/building_factory.h"
#include "meta/buildings/presentation/building_views.h"

namespace meta {

class IDecorStorage;
class IHideItemsRelativeToZoomController;
class IItemDefaultVisibilityController;
class IMaskedMaterialProvider;
class IQuestBuilder;

// The design window's word that a forced design was confirmed (the slot's first edit).
class IBuildingFirstEditSource {
 public:
  virtual ~IBuildingFirstEditSource() = default;
  engine::Event<EBuildingId> OnBuildingEditedFirstTime;
};

class IBuildingController {
 public:
  virtual ~IBuildingController() = default;
  // A slot's design was made on the normal path (also when nothing could be made).
  engine::Event<BuildingView&> OnBuildingCreated;
  // The scene's object of the slot; nullptr for a slot the scene has none of.
  virtual BuildingView* FindView(EBuildingId id) const = 0;
};

class BuildingController : public IBuildingController, public app::ICommonInitializable, public engine::IDisposable {
 public:
  // Visible slots made in the first frame, less one: the routine waits after a slot once
  // more than this many have been asked for.
  static constexpr int FirstSpawnPack = 10;

  struct Services {
    IBuildingGarbageViewStorage& garbageViewStorage;
    IBuildingFactory& buildingFactory;
    IProxyBuildingStateStorage& proxyBuildingStateStorage;
    IItemDefaultVisibilityController& defaultVisibilityController;
    app::IFiberManager& fibers;
    // The start waits for the day's first quest build; a scene without quests starts at
    // its initialisation.
    IQuestBuilder* questBuilder;
    // The camera's position at the start of the spawn.
    std::function<engine::Vec3()> cameraPosition;
    // Each may be missing in a scene without it.
    IInteractableObjectViewStorage* interactableObjectViewStorage = nullptr;
    IHideItemsRelativeToZoomController* hideItemsRelativeToZoomController = nullptr;
    IDecorStorage* decorStorage = nullptr;
    IBuildingFirstEditSource* firstEditSource = nullptr;
    // Shades the designs and clutter that stand in a locked zone.
    IMaskedMaterialProvider* maskedMaterialProvider = nullptr;
  };

  BuildingController(const std::vector<BuildingView*>& buildingViews, Services services);
  ~BuildingController() override;
  void Dispose() override;

  BuildingView* FindView(EBuildingId id) const override;
  void Initialize() override;

 private:
  void OnQuestsBuild();
  engine::Routine SpawnAsyncBuildingVariants();
  void CheckGarbageVisibility();
  void CreateBuildingVariant(const ChangedBuildingModel& model);
  void BuildingVariantCreated(BuildingVariantView* variant, BuildingView& view);
  void OnPreviewVariantCreated(BuildingVariantView* variant, BuildingView& view);
  void OnBuildingDestroy(BuildingVariantView& variant);
  void OnBuildingVisibilityChange(EBuildingId id, bool isVisible);
  void OnGarbageChange(const std::string& garbageId);
  void OnBuildingRemoved(EBuildingId id);
  void OnBuildingEditedFirstTime(EBuildingId id);

  // In order of first appearance in the scene's list; a later view of an id replaces it.
  std::vector<std::pair<EBuildingId, BuildingView*>> _buildingViews;
  Services _s;
  engine::SubscriptionBag _subscriptions;
  std::map<BuildingVariantView*, engine::Subscription> _variantWatches;
  engine::LifetimeToken _alive;
};

// The build effect of a slot's first edit: it plays beside the slot, which hides until
// the effect has finished.
void PlayFirstEditEffect(IBuildingFactory& factory, BuildingView& view, std::int32_t variant, std::int32_t progress);

}  // namespace meta
