#pragma once
// Makes the objects of a building slot from templates: the variant object of a design at
// its stage, the preview object while the player browses designs, and the effects that
// play when a design is built. Each stage names its own templates; a stage without a
// variant or preview template shows none, one without an effect template plays none.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/fetchables/blueprint_factory.h"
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
  // `blueprints` makes the objects (asynchronously).
  BuildingFactory(const BuildingDatabaseAsset& database, contracts::IFetchableBlueprintFactory& blueprints);
  ~BuildingFactory() override;

  void CreateBuildingVariant(BuildingView& buildingView, std::int32_t variantId, std::int32_t variantProgress,
                             VariantCallback callback) override;
  void CreateBuildingEffect(EBuildingId buildingId, std::int32_t variantId, std::int32_t variantProgress,
                            EffectCallback callback) override;
  void CreateBuildingPreviewVariant(BuildingView& buildingView, std::int32_t variantId, std::int32_t variantProgress,
                                    VariantCallback callback) override;
  // Late completions make nothing more.
  void Dispose() override;

 private:
  struct Stage {
    std::string blueprint;
    std::string preview;
    std::string effect;
    std::string localEffect;
  };
  const Stage* FindStage(EBuildingId id, std::int32_t variantId, std::int32_t variantProgress) const;
  void CreateVariant(BuildingView& buildingView, const Stage* stage, bool preview, VariantCallback callback);

  contracts::IFetchableBlueprintFactory& _blueprints;
  // Per slot, per variant, per stage.
  std::map<EBuildingId, std::vector<std::vector<Stage>>> _buildings;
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
