/*
 * Turns a slot, variant and stage number into template names and asks a blueprint factory for the
 * objects. The constructor copies the names out of the database, each request looks its stage up
 * in that table, and the result reaches the caller through a callback as a view or nullptr. An
 * answer may arrive after the factory or the slot is gone, so the completions check for that first
 * and destroy the new object instead of delivering it. The local factory at the end builds from a
 * template library within the call itself.
 */
#include "meta/buildings/presentation/building_factory.h"

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/world/world_space.h"

namespace meta {

BuildingFactory::BuildingFactory(const BuildingDatabaseAsset& database,
                                 contracts::IFetchableBlueprintFactory& blueprints)
    : _blueprints(blueprints) {
  for (const BuildingDataAsset& building : database.Buildings) {
    auto& variants = _buildings[building.BuildingId];
    // A building id listed twice in the database keeps its last entry; the variants of both are
    // not joined.
    variants.clear();
    for (const BuildingVariantsProgressData& variant : building.BuildingVariants) {
      auto& stages = variants.emplace_back();
      for (const BuildingVariantDataEXP& data : variant.BuildingProgressVariants) {
        Stage stage;
        stage.blueprint = data.BlueprintReference;
        stage.preview = data.PreviewBlueprintReference;
        stage.effect = data.EffectReference;
        stage.localEffect = data.LocalEffect;
        stages.push_back(std::move(stage));
      }
    }
  }
}

BuildingFactory::~BuildingFactory() { Dispose(); }

// Ids count from 0 and both ends are tested: with two variants, 0 and 1 are found, while -1 and 2
// give nullptr. The pointer leads into _buildings, which does not change after construction.
const BuildingFactory::Stage* BuildingFactory::FindStage(EBuildingId id, std::int32_t variantId,
                                                         std::int32_t variantProgress) const {
  const auto it = _buildings.find(id);
  if (it == _buildings.end() || variantId < 0 || variantId >= static_cast<std::int32_t>(it->second.size()))
    return nullptr;
  const auto& stages = it->second[static_cast<std::size_t>(variantId)];
  if (variantProgress < 0 || variantProgress >= static_cast<std::int32_t>(stages.size())) return nullptr;
  return &stages[static_cast<std::size_t>(variantProgress)];
}

void BuildingFactory::CreateBuildingVariant(BuildingView& buildingView, std::int32_t variantId,
                                            std::int32_t variantProgress, VariantCallback callback) {
  CreateVariant(buildingView, FindStage(buildingView.BuildingType(), variantId, variantProgress), false,
                std::move(callback));
}

void BuildingFactory::CreateBuildingPreviewVariant(BuildingView& buildingView, std::int32_t variantId,
                                                   std::int32_t variantProgress, VariantCallback callback) {
  CreateVariant(buildingView, FindStage(buildingView.BuildingType(), variantId, variantProgress), true,
                std::move(callback));
}

void BuildingFactory::CreateVariant(BuildingView& buildingView, const Stage* stage, bool preview,
                                    VariantCallback callback) {
  const std::string reference = !stage ? std::string() : preview ? stage->preview : stage->blueprint;
  // A stage that names no template shows nothing.
  if (reference.empty()) {
    if (callback) callback(nullptr, buildingView);
    return;
  }
  auto alive = _alive.Watch();
  engine::WeakRef<engine::GameObject> slot = buildingView.Owner().Weak();
  _blueprints.Create(reference, [alive, slot, &buildingView, callback = std::move(callback)](engine::GameObject* made) {
    // The slot test also covers buildingView, captured by reference and unusable once its object
    // is gone. On this path the callback is not called at all.
    if (!alive.Alive() || !slot.Alive()) {
      if (made) made->Destroy();
      return;
    }
    // The view must sit on the template's root object. Without one the object is destroyed here,
    // since the caller gets nullptr and could not dispose of it.
    BuildingVariantView* variant = made ? made->GetComponent<BuildingVariantView>() : nullptr;
    if (made && !variant) made->Destroy();
    if (callback) callback(variant, buildingView);
  });
}

void BuildingFactory::CreateBuildingEffect(EBuildingId buildingId, std::int32_t variantId, std::int32_t variantProgress,
                                           EffectCallback callback) {
  const Stage* stage = FindStage(buildingId, variantId, variantProgress);
  auto alive = _alive.Watch();
  // Shared by the local and the build effect, so the callback is copied in, not moved: it is
  // needed again below.
  auto deliver = [alive, callback](engine::GameObject* made) {
    if (!alive.Alive()) {
      if (made) made->Destroy();
      return;
    }
    IBuildingEffectView* effect = nullptr;
    if (made) {
      // Looks through the object's own components, not its children, and stops at the first that
      // is an effect.
      for (const auto& component : made->Components())
        if ((effect = dynamic_cast<IBuildingEffectView*>(component.get()))) break;
      if (!effect) made->Destroy();
    }
    if (callback) callback(effect);
  };
  if (stage && !stage->localEffect.empty()) _blueprints.Create(stage->localEffect, deliver);
  // Always one answer for the build effect: none for a stage that has none.
  if (!stage || stage->effect.empty()) {
    if (callback) callback(nullptr);
    return;
  }
  _blueprints.Create(stage->effect, deliver);
}

// Requests still under way hold a watch on the old token; their objects are destroyed on arrival.
void BuildingFactory::Dispose() { _alive.Renew(); }

void LocalBlueprintFactory::Create(const std::string& assetReference, Callback callback) {
  engine::GameObject* made = nullptr;
  try {
    made = &_templates.Instantiate(assetReference, _scene);
  } catch (const engine::TemplateError& error) {
    engine::Log::Error(std::string("LocalBlueprintFactory: ") + error.what());
  }
  if (callback) callback(made);
}

void LocalBlueprintFactory::Create(const std::string& assetReference, engine::Vec3 position, float rotation,
                                   engine::GameObject* parent, Callback callback) {
  Create(assetReference, [position, rotation, parent, callback = std::move(callback)](engine::GameObject* made) {
    if (made) {
      if (parent) made->SetParent(parent, false);
      // Placed after parenting, because SetParent keeps the local placement and would carry the
      // object off the requested point. The rotation is local, so it adds to the parent's.
      engine::SetWorldPoint(*made, position);
      made->GetTransform().localEulerAngles.z = rotation;
    }
    if (callback) callback(made);
  });
}

}  // namespace meta
