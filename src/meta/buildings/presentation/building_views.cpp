#include "meta/buildings/presentation/building_views.h"

#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/world/colliders.h"
#include "engine/world/world_space.h"
#include "meta/camera/zoom_hiding.h"

namespace meta {

namespace {

const engine::Collider* FirstBuildingCollider(const engine::GameObject& object) {
  if (auto* collider = object.GetComponent<engine::Collider>()) return collider;
  for (const auto& child : object.Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto* found = FirstBuildingCollider(*child)) return found;
  }
  return nullptr;
}

EBuildingId ReadBuildingTemplateId(const engine::TemplateProperties& p) {
  const std::string name = p.GetString("building");
  const auto id = EBuildingIdFromName(name);
  if (!id || *id == EBuildingId::None) p.Fail("building", "unknown building slot '" + name + "'");
  return *id;
}

}  // namespace

const std::vector<IHideItemRelativeToZoomView*>& BuildingVariantView::HideItemRelativeToZoomViews() {
  Collect();
  return _hideItemRelativeToZoomViews;
}

const std::vector<IInteractableObjectView*>& BuildingVariantView::InteractableObjects() {
  Collect();
  return _interactableObjectViews;
}

void BuildingVariantView::Collect() {
  if (_collected) return;
  _collected = true;
  Owner().GetComponentsInChildren(_hideItemRelativeToZoomViews);
  Owner().GetComponentsInChildren(_interactableObjectViews);
}

void BuildingVariantView::DestroyVariant() {
  OnDestroyVariant.Raise(*this);
  OnDestroyVariant.Clear();
  Owner().Destroy();
}

engine::Vec3 BuildingView::ColliderPosition() const {
  const engine::Collider* collider = FirstBuildingCollider(Owner());
  return collider ? engine::WorldPoint(collider->Owner()) : engine::Vec3{};
}

void BuildingView::AttachVariant(BuildingVariantView* variantView) {
  if (!variantView) return;
  DetachVariant();
  _variant = variantView->Owner().Weak();
  _variantView = variantView;
  variantView->SetParent(Owner());
}

void BuildingView::DetachVariant() {
  if (BuildingVariantView* attached = Variant()) attached->DestroyVariant();
  _variant = {};
  _variantView = nullptr;
}

engine::ClipPlayer* BuildingGarbageView::Animation() const { return Owner().GetComponent<engine::ClipPlayer>(); }

bool BuildingGarbageView::IsPlayingAnimation() const {
  const engine::ClipPlayer* animation = Animation();
  return animation && animation->IsPlaying();
}

void BuildingGarbageView::PlayAnimation(const std::string& animationName, bool quickPlay) {
  engine::ClipPlayer* animation = Animation();
  if (!animation) return;
  if (!animation->HasClip(animationName)) {
    engine::Log::Error("BuildingGarbageView: Garbage '" + _id + "' has no animation with name '" + animationName +
                       "'");
    return;
  }
  animation->Play(animationName);
  if (quickPlay) {
    if (auto* state = animation->State(animationName)) {
      animation->SampleAt(animationName, state->Length());
      animation->Stop(animationName);
    }
  }
}

BuildingGarbageViewStorage::BuildingGarbageViewStorage(const std::vector<IBuildingGarbageView*>& views) {
  for (IBuildingGarbageView* view : views)
    if (view) _garbage[view->ID()] = view;
  for (const auto& [id, view] : _garbage) _garbageVisibility[id] = view->IsVisible();
}

std::vector<IBuildingGarbageView*> BuildingGarbageViewStorage::GetAll() const {
  std::vector<IBuildingGarbageView*> all;
  all.reserve(_garbage.size());
  for (const auto& entry : _garbage) all.push_back(entry.second);
  return all;
}

IBuildingGarbageView* BuildingGarbageViewStorage::GetView(const std::string& garbageID) const {
  const auto it = _garbage.find(garbageID);
  return it == _garbage.end() ? nullptr : it->second;
}

bool BuildingGarbageViewStorage::GetOriginViewVisibility(const std::string& garbageId) const {
  const auto it = _garbageVisibility.find(garbageId);
  return it != _garbageVisibility.end() && it->second;
}

void BuildingGarbageViewStorage::Dispose() {
  _garbage.clear();
  _garbageVisibility.clear();
}

void RegisterBuildingComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("BuildingView", [](engine::GameObject& object, const engine::TemplateProperties& p)
                                                  -> engine::Component& {
    auto& view = object.AddComponent<BuildingView>();
    view.SetBuildingType(ReadBuildingTemplateId(p));
    return view;
  });
  templates.RegisterComponent("BuildingVariantView",
                              [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                                return object.AddComponent<BuildingVariantView>();
                              });
  templates.RegisterComponent("BuildingInteractionModel",
                              [](engine::GameObject& object, const engine::TemplateProperties& p)
                                  -> engine::Component& {
                                auto& model = object.AddComponent<BuildingInteractionModel>();
                                // A shared variant template leaves the slot to whoever attaches it.
                                if (p.Has("building")) model.SetBuildingType(ReadBuildingTemplateId(p));
                                return model;
                              });
  templates.RegisterComponent("BuildingGarbageView", [](engine::GameObject& object,
                                                        const engine::TemplateProperties& p) -> engine::Component& {
    const std::string id = p.GetString("id");
    if (id.empty()) p.Fail("id", "missing (the clutter id the building state keys by)");
    auto& view = object.AddComponent<BuildingGarbageView>();
    view.SetID(id);
    return view;
  });
}

}  // namespace meta
