#pragma once
// Makes the objects of a building slot from templates: the variant object of a design at
// its stage, the preview object while the player browses designs, and the effects that
// play when a design is built. A stage that names no template of its own takes the
// slot's shared one ("meta/buildings/<Slot>", which shows the stage's picture on its
// "Picture" child), so a designer writes one template per slot rather than one per
// design and stage; a stage without an effect template plays none.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/fetchables/blueprint_factory.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/buildings/presentation/building_effects.h"
#include "meta/buildings/presentation/building_views.h"

namespace engine {
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace meta {

class IBuildingFactory {
 public:
  // The new variant (nullptr when none could be made) and the slot it was asked for.
  using VariantCallback = std::function<void(BuildingVariantView*, BuildingView&)>;
  using EffectCallback = std::function<void(IBuildingEffectView*)>;
  virtual ~IBuildingFactory() = default;
  virtual void CreateBuildingVariant(BuildingView& buildingView, std::int32_t variantId, std::int32_t variantProgress,
                                     VariantCallback callback) = 0;
  // Calls back with the stage's local effect when it has one (during the call), then
  // once more with its build effect (nullptr when it has none).
  virtual void CreateBuildingEffect(EBuildingId buildingId, std::int32_t variantId, std::int32_t variantProgress,
                                    EffectCallback callback) = 0;
  virtual void CreateBuildingPreviewVariant(BuildingView& buildingView, std::int32_t variantId,
                                            std::int32_t variantProgress, VariantCallback callback) = 0;
};

class BuildingFactory : public IBuildingFactory, public engine::IDisposable {
 public:
  static std::string SlotTemplate(EBuildingId id);

  // `blueprints` makes the objects (asynchronously); `sprites` loads the stages' pictures.
  BuildingFactory(const BuildingDatabaseAsset& database, contracts::IFetchableBlueprintFactory& blueprints,
                  contracts::IFetchablesAtlasedController& sprites);
  ~BuildingFactory() override;

  void CreateBuildingVariant(BuildingView& buildingView, std::int32_t variantId, std::int32_t variantProgress,
                             VariantCallback callback) override;
  void CreateBuildingEffect(EBuildingId buildingId, std::int32_t variantId, std::int32_t variantProgress,
                            EffectCallback callback) override;
  void CreateBuildingPreviewVariant(BuildingView& buildingView, std::int32_t variantId, std::int32_t variantProgress,
                                    VariantCallback callback) override;
  // Late completions make nothing more; pictures still loaded are let go.
  void Dispose() override;

  // Pictures asked for and not yet let go (one per living variant or effect that shows one).
  std::size_t LoadedPictureCount() const { return _pictures.size(); }

 private:
  struct Stage {
    std::string blueprint;
    std::string preview;
    std::string effect;
    std::string localEffect;
    contracts::AssetReferenceAtlasedSprite sprite;
  };
  const Stage* FindStage(EBuildingId id, std::int32_t variantId, std::int32_t variantProgress) const;
  void CreateVariant(BuildingView& buildingView, const Stage* stage, bool preview, VariantCallback callback);
  // Loads the stage's picture onto the object's "Picture" sprite; the ticket to let it go,
  // none without such a sprite.
  std::optional<std::uint64_t> ShowPicture(engine::GameObject& root,
                                           const contracts::AssetReferenceAtlasedSprite& sprite);
  template <typename... Args>
  void ReleasePictureOn(engine::Event<Args...>& destroyed, std::optional<std::uint64_t> ticket);
  void ReleasePicture(std::uint64_t ticket);

  contracts::IFetchableBlueprintFactory& _blueprints;
  contracts::IFetchablesAtlasedController& _sprites;
  // Per slot, per variant, per stage.
  std::map<EBuildingId, std::vector<std::vector<Stage>>> _buildings;
  std::map<std::uint64_t, contracts::AssetReferenceAtlasedSprite> _pictures;
  std::uint64_t _nextTicket = 1;
  engine::LifetimeToken _alive;
};

// Objects from the game's own templates, made at once; a template that does not build is
// logged and made as nothing.
class LocalBlueprintFactory : public contracts::IFetchableBlueprintFactory {
 public:
  LocalBlueprintFactory(engine::TemplateLibrary& templates, engine::Scene& scene)
      : _templates(templates), _scene(scene) {}
  void Create(const std::string& assetReference, Callback callback) override;
  void Create(const std::string& assetReference, engine::Vec3 position, float rotation, engine::GameObject* parent,
              Callback callback) override;

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
};

}  // namespace meta
