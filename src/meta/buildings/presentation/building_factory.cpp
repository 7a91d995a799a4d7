#include "meta/buildings/presentation/building_factory.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "engine/world/world_space.h"

namespace meta {

std::string BuildingFactory::SlotTemplate(EBuildingId id) {
  return std::string("meta/buildings/") + EBuildingIdName(id);
}

BuildingFactory::BuildingFactory(const BuildingDatabaseAsset& database,
                                 contracts::IFetchableBlueprintFactory& blueprints,
                                 contracts::IFetchablesAtlasedController& sprites)
    : _blueprints(blueprints), _sprites(sprites) {
  for (const BuildingDataAsset& building : database.Buildings) {
    auto& variants = _buildings[building.BuildingId];
    variants.clear();
    const std::string shared = SlotTemplate(building.BuildingId);
    for (const BuildingVariantsProgressData& variant : building.BuildingVariants) {
      auto& stages = variants.emplace_back();
      for (const BuildingVariantDataEXP& data : variant.BuildingProgressVariants) {
        Stage stage;
        stage.blueprint = data.BlueprintReference.empty() ? shared : data.BlueprintReference;
        stage.preview = data.PreviewBlueprintReference.empty() ? stage.blueprint : data.PreviewBlueprintReference;
        stage.effect = data.EffectReference;
        stage.localEffect = data.LocalEffect;
        stage.sprite = data.Sprite;
        stages.push_back(std::move(stage));
      }
    }
  }
}

BuildingFactory::~BuildingFactory() { Dispose(); }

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
  const Stage* stage = FindStage(buildingView.BuildingType(), variantId, variantProgress);
  if (!stage) {
    engine::Log::Error(std::string("BuildingFactory: slot ") + EBuildingIdName(buildingView.BuildingType()) +
                       " has no variant " + std::to_string(variantId) + " at stage " + std::to_string(variantProgress) +
                       "; it keeps what it shows");
  }
  CreateVariant(buildingView, stage, false, std::move(callback));
}

void BuildingFactory::CreateBuildingPreviewVariant(BuildingView& buildingView, std::int32_t variantId,
                                                   std::int32_t variantProgress, VariantCallback callback) {
  CreateVariant(buildingView, FindStage(buildingView.BuildingType(), variantId, variantProgress), true,
                std::move(callback));
}

void BuildingFactory::CreateVariant(BuildingView& buildingView, const Stage* stage, bool preview,
                                    VariantCallback callback) {
  if (!stage) {
    if (callback) callback(nullptr, buildingView);
    return;
  }
  auto alive = _alive.Watch();
  engine::WeakRef<engine::GameObject> slot = buildingView.Owner().Weak();
  const contracts::AssetReferenceAtlasedSprite sprite = stage->sprite;
  const std::string reference = preview ? stage->preview : stage->blueprint;
  _blueprints.Create(reference, [this, alive, slot, &buildingView, sprite, reference,
                                 callback = std::move(callback)](engine::GameObject* made) {
    if (!alive.Alive() || !slot.Alive()) {
      if (made) made->Destroy();
      return;
    }
    BuildingVariantView* variant = made ? made->GetComponent<BuildingVariantView>() : nullptr;
    if (made && !variant) {
      engine::Log::Error("BuildingFactory: template '" + reference + "' has no BuildingVariantView at its root");
      made->Destroy();
    }
    if (variant && !sprite.SpriteName.empty()) ReleasePictureOn(variant->OnDestroyVariant, ShowPicture(*made, sprite));
    if (callback) callback(variant, buildingView);
  });
}

std::optional<std::uint64_t> BuildingFactory::ShowPicture(engine::GameObject& root,
                                                          const contracts::AssetReferenceAtlasedSprite& sprite) {
  engine::GameObject* picture = root.FindDeep("Picture");
  auto* renderer = picture ? picture->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!renderer) return std::nullopt;
  const std::uint64_t ticket = _nextTicket++;
  _pictures.emplace(ticket, sprite);
  engine::WeakRef<engine::GameObject> target = picture->Weak();
  _sprites.Load(sprite, [target](const std::string& name) {
    if (auto* object = target.Get())
      if (auto* r = object->GetComponent<engine::SpriteRenderer>()) r->SetSprite(name);
  });
  return ticket;
}

template <typename... Args>
void BuildingFactory::ReleasePictureOn(engine::Event<Args...>& destroyed, std::optional<std::uint64_t> ticket) {
  if (!ticket) return;
  auto alive = _alive.Watch();
  // The picture is let go with its object, whoever destroys it.
  auto unused = destroyed.Subscribe([this, alive, ticket = *ticket](Args...) {
    if (alive.Alive()) ReleasePicture(ticket);
  });
  unused.Detach();
}

void BuildingFactory::ReleasePicture(std::uint64_t ticket) {
  const auto it = _pictures.find(ticket);
  if (it == _pictures.end()) return;
  _sprites.Unload(it->second);
  _pictures.erase(it);
}

void BuildingFactory::CreateBuildingEffect(EBuildingId buildingId, std::int32_t variantId, std::int32_t variantProgress,
                                           EffectCallback callback) {
  const Stage* stage = FindStage(buildingId, variantId, variantProgress);
  auto alive = _alive.Watch();
  const contracts::AssetReferenceAtlasedSprite sprite =
      stage ? stage->sprite : contracts::AssetReferenceAtlasedSprite{};
  auto deliver = [this, alive, callback, sprite](engine::GameObject* made) {
    if (!alive.Alive()) {
      if (made) made->Destroy();
      return;
    }
    IBuildingEffectView* effect = nullptr;
    if (made) {
      for (const auto& component : made->Components())
        if ((effect = dynamic_cast<IBuildingEffectView*>(component.get()))) break;
      if (!effect) made->Destroy();
    }
    // An effect that ends in the finished building shows the stage's picture.
    if (effect && !sprite.SpriteName.empty()) ReleasePictureOn(effect->OnDestroy, ShowPicture(*made, sprite));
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

void BuildingFactory::Dispose() {
  _alive.Renew();
  for (const auto& [ticket, sprite] : _pictures) _sprites.Unload(sprite);
  _pictures.clear();
}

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
      engine::SetWorldPoint(*made, position);
      made->GetTransform().localEulerAngles.z = rotation;
    }
    if (callback) callback(made);
  });
}

}  // namespace meta
