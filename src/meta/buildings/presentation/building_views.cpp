/*
 * Runs the scene side of a building slot: the variant object that stands in it and the clutter
 * that is animated away. A slot holds one variant at a time, and attaching a new one destroys the
 * old. Clutter comes in a clip-driven and a skeleton-driven kind behind one interface; the storage
 * indexes both by id and remembers which were visible at the start. The registration at the end
 * creates these components from template properties. The skeletal kind gets its rig and object
 * lists later, through BindOnce, so its entry points call that before they use them.
 */
#include "meta/buildings/presentation/building_views.h"

#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "engine/world/colliders.h"
#include "engine/world/world_space.h"
#include "meta/camera/zoom_hiding.h"
#include "meta/interaction/presentation/masked_zones.h"

namespace meta {

namespace {

// Depth first, with the object's own collider before its children's. An inactive child is skipped
// with all below it, so a hidden part's collider is not picked; the starting object's own active
// state is not tested.
const engine::Collider* FirstBuildingCollider(const engine::GameObject& object) {
  if (auto* collider = object.GetComponent<engine::Collider>()) return collider;
  for (const auto& child : object.Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto* found = FirstBuildingCollider(*child)) return found;
  }
  return nullptr;
}

// Fail must not return, as the id is read right after it. None is refused like an unknown name,
// because a view needs a real slot to be found by.
EBuildingId ReadBuildingTemplateId(const engine::TemplateProperties& p) {
  const std::string name = p.GetString("building");
  const auto id = EBuildingIdFromName(name);
  if (!id || *id == EBuildingId::None) p.Fail("building", "unknown building slot '" + name + "'");
  return *id;
}

// The storage keys views by this id, so views with empty ids would replace one another there.
std::string ReadGarbageTemplateId(const engine::TemplateProperties& p) {
  std::string id = p.GetString("id");
  if (id.empty()) p.Fail("id", "missing (the clutter id the building state keys by)");
  return id;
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

// Runs on the first read of either list and fills both. The lists are then kept, so components
// added to the variant later do not appear in them.
void BuildingVariantView::Collect() {
  if (_collected) return;
  _collected = true;
  Owner().GetComponentsInChildren(_hideItemRelativeToZoomViews);
  Owner().GetComponentsInChildren(_interactableObjectViews);
}

void BuildingVariantView::SetMaterialProvider(const IMaskedMaterialProvider& provider) {
  static constexpr std::string_view kInstance = " (Instance)";
  for (const OverrideMaterialEntry& entry : _overrideMaterialList) {
    // An empty path means the variant's own object. An entry whose part or sprite renderer is not
    // found is skipped, and the others still apply.
    engine::GameObject* part = entry.rendererPath.empty() ? &Owner() : Owner().Find(entry.rendererPath);
    auto* renderer = part ? part->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) continue;
    std::string name = entry.material;
    // Strips every copy of the suffix, since the provider is asked by the plain name: "Wood
    // (Instance) (Instance)" becomes "Wood".
    for (auto at = name.find(kInstance); at != std::string::npos; at = name.find(kInstance))
      name.erase(at, kInstance.size());
    if (MaskedMaterial* material = provider.GetMaterial(name)) material->AddArtRenderer(*renderer);
  }
}

// Listeners are told while the object still exists, so they can read the variant. Clearing them
// next means a second call would notify nobody.
void BuildingVariantView::DestroyVariant() {
  OnDestroyVariant.Raise(*this);
  OnDestroyVariant.Clear();
  Owner().Destroy();
}

// A slot without an active collider answers with the zero vector, which callers cannot tell from a
// collider at the origin.
engine::Vec3 BuildingView::ColliderPosition() const {
  const engine::Collider* collider = FirstBuildingCollider(Owner());
  return collider ? engine::WorldPoint(collider->Owner()) : engine::Vec3{};
}

// A null view changes nothing, so the current variant stays. Otherwise the old one is destroyed
// before the new one is recorded; the other way round, DetachVariant would destroy the newcomer.
void BuildingView::AttachVariant(BuildingVariantView* variantView) {
  if (!variantView) return;
  DetachVariant();
  _variant = variantView->Owner().Weak();
  _variantView = variantView;
  variantView->SetParent(Owner());
}

// The slot destroys its variant, it does not just let go of it. Both fields are reset together so
// that neither refers to the destroyed object.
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
    engine::Log::Error("BuildingGarbageView: Garbage '" + ID() + "' has no animation with name '" + animationName +
                       "'");
    return;
  }
  animation->Play(animationName);
  if (quickPlay) {
    if (auto* state = animation->State(animationName)) {
      // Quick play jumps to the end: a clip of length 1.5 is sampled at 1.5 and stopped within
      // this call, so the player does not see it run.
      animation->SampleAt(animationName, state->Length());
      animation->Stop(animationName);
    }
  }
}

void BuildingGarbageSinewView::SetAnimation(engine::SkeletonAnimation* animation) {
  // Held weakly, so a rig destroyed before the view reads as none, and the methods below test for
  // that.
  _animation = animation ? animation->Owner().Weak(animation) : engine::WeakRef<engine::SkeletonAnimation>{};
}

void BuildingGarbageSinewView::SetObjectsEndedAnimation(std::vector<engine::GameObject*> enable,
                                                        std::vector<engine::GameObject*> disable) {
  // Both lists are replaced as a whole. Null entries are dropped, and the rest are held weakly
  // because the view does not own them.
  _enableObjectEndedAnimation.clear();
  _disableObjectEndedAnimation.clear();
  for (engine::GameObject* object : enable)
    if (object) _enableObjectEndedAnimation.push_back(object->Weak());
  for (engine::GameObject* object : disable)
    if (object) _disableObjectEndedAnimation.push_back(object->Weak());
}

void BuildingGarbageSinewView::OnEnable() {
  // Binding is what sets _animation, so it has to come before the subscription below.
  BindOnce();
  // The object can be enabled many times; a new subscription each time is avoided by doing this on
  // the first one.
  if (_started) return;
  _started = true;
  if (engine::SkeletonAnimation* animation = _animation.Get())
    _stateCompletion = animation->State().OnComplete.Subscribe([this](engine::TrackEntry&) { OnAnimationComplete(); });
}

// _playing alone is not enough: if the rig is switched off or destroyed midway, its completion may
// not come, and the view would count as playing for good.
bool BuildingGarbageSinewView::IsPlayingAnimation() const {
  const engine::SkeletonAnimation* animation = _animation.Get();
  return _playing && animation && animation->IsActiveAndEnabled();
}

// May be called before the object was first enabled, hence the binding here. Quick only speeds the
// rig up, it does not skip to the end. A view without a rig has no completion to wait for, so its
// objects are switched right away.
void BuildingGarbageSinewView::SetVisible(bool isVisible, bool quick) {
  BindOnce();
  if (engine::SkeletonAnimation* animation = _animation.Get())
    animation->SetTimeScale(quick ? kQuickTimeScale : 1.0f);
  else
    StartRoutine(EndedAnimationSwitch());
  Owner().SetActive(isVisible);
}

void BuildingGarbageSinewView::PlayAnimation(const std::string& animationName, bool quickPlay) {
  BindOnce();
  engine::SkeletonAnimation* animation = _animation.Get();
  if (!animation) return;
  animation->SetTimeScale(quickPlay ? kQuickTimeScale : 1.0f);
  // An unknown name is logged and leaves _playing as it was, so a caller polling
  // IsPlayingAnimation is not made to wait for it.
  if (!animation->HasAnimation(animationName)) {
    engine::Log::Error("BuildingGarbageSinewView: Garbage '" + ID() + "' has no animation with name '" + animationName +
                       "'");
    return;
  }
  // The rig must run to play: wake it and its parents up to the first one already shown.
  for (engine::GameObject* object = &animation->Owner(); object && !object->ActiveInHierarchy();
       object = object->Parent())
    object->SetActive(true);
  // Drops whatever was still running, so the requested animation plays alone on track 0.
  animation->State().ClearTracks();
  engine::TrackEntryPtr entry = animation->State().SetAnimation(0, animationName, false);
  if (!entry) return;
  _playing = true;
  _entryCompletion = entry->OnComplete.Subscribe([this](engine::TrackEntry&) { OnAnimationComplete(); });
}

// Also reached through the subscription made in OnEnable, so an animation that was not started by
// PlayAnimation switches the objects as well.
void BuildingGarbageSinewView::OnAnimationComplete() {
  _playing = false;
  StartRoutine(EndedAnimationSwitch());
}

// The new objects come on one frame before the old ones go off; the reverse order could leave a
// frame with neither. An object named in both lists ends up off.
engine::Routine BuildingGarbageSinewView::EndedAnimationSwitch() {
  for (const auto& object : _enableObjectEndedAnimation) engine::SetActiveIfPresent(object.Get(), true);
  co_await engine::NextFrame{};
  for (const auto& object : _disableObjectEndedAnimation) engine::SetActiveIfPresent(object.Get(), false);
}

// Plain views come first and skeletal ones after them. The storage lets the later view win, so a
// skeletal view replaces a plain one with the same id.
std::vector<IBuildingGarbageView*> CollectGarbageViews(const engine::GameObject& root) {
  std::vector<BuildingGarbageView*> plain;
  std::vector<BuildingGarbageSinewView*> skeletal;
  root.GetComponentsInChildren(plain);
  root.GetComponentsInChildren(skeletal);
  std::vector<IBuildingGarbageView*> all(plain.begin(), plain.end());
  all.insert(all.end(), skeletal.begin(), skeletal.end());
  return all;
}

BuildingGarbageViewStorage::BuildingGarbageViewStorage(const std::vector<IBuildingGarbageView*>& views) {
  for (IBuildingGarbageView* view : views)
    if (view) _garbage[view->ID()] = view;
  // Read once the map is complete, so each id gets the visibility of the view that was kept. This
  // is a snapshot: hiding clutter later does not change it.
  for (const auto& [id, view] : _garbage) _garbageVisibility[id] = view->IsVisible();
}

std::vector<IBuildingGarbageView*> BuildingGarbageViewStorage::GetAll() const {
  std::vector<IBuildingGarbageView*> all;
  all.reserve(_garbage.size());
  for (const auto& entry : _garbage) all.push_back(entry.second);
  return all;
}

// Gives nullptr for an unknown id, and for every id after Dispose.
IBuildingGarbageView* BuildingGarbageViewStorage::GetView(const std::string& garbageID) const {
  const auto it = _garbage.find(garbageID);
  return it == _garbage.end() ? nullptr : it->second;
}

// An unknown id reads as false, the same as clutter that was hidden at the start.
bool BuildingGarbageViewStorage::GetOriginViewVisibility(const std::string& garbageId) const {
  const auto it = _garbageVisibility.find(garbageId);
  return it != _garbageVisibility.end() && it->second;
}

// Forgets the views without destroying them; their objects are not the storage's.
void BuildingGarbageViewStorage::Dispose() {
  _garbage.clear();
  _garbageVisibility.clear();
}

void RegisterBuildingComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "BuildingView", [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = object.AddComponent<BuildingView>();
        view.SetBuildingType(ReadBuildingTemplateId(p));
        return view;
      });
  templates.RegisterComponent(
      "BuildingVariantView", [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        std::vector<OverrideMaterialEntry> entries;
        for (const std::string& item : engine::SplitNames(p.GetString("overrideMaterials"))) {
          // Splits at the first colon, so "Roof : Wood" gives the path "Roof" and the material
          // "Wood", and later colons stay in the material. ": Wood" has an empty path, which
          // stands for the variant itself.
          const auto colon = item.find(':');
          if (colon == std::string::npos) p.Fail("overrideMaterials", "'" + item + "' is not 'path: material'");
          // Removes spaces at both ends, not tabs; text of nothing but spaces becomes empty.
          const auto trim = [](const std::string& text) {
            const auto first = text.find_first_not_of(' ');
            return first == std::string::npos ? std::string()
                                              : text.substr(first, text.find_last_not_of(' ') - first + 1);
          };
          entries.push_back({trim(item.substr(0, colon)), trim(item.substr(colon + 1))});
        }
        auto& view = object.AddComponent<BuildingVariantView>();
        view.SetOverrideMaterialList(std::move(entries));
        return view;
      });
  templates.RegisterComponent(
      "BuildingInteractionModel",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& model = object.AddComponent<BuildingInteractionModel>();
        // A shared variant template leaves the slot to whoever attaches it.
        if (p.Has("building")) model.SetBuildingType(ReadBuildingTemplateId(p));
        return model;
      });
  templates.RegisterComponent(
      "BuildingGarbageView", [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = object.AddComponent<BuildingGarbageView>();
        view.SetID(ReadGarbageTemplateId(p));
        return view;
      });
  templates.RegisterComponent(
      "BuildingGarbageSinewView",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = object.AddComponent<BuildingGarbageSinewView>();
        view.SetID(ReadGarbageTemplateId(p));
        const std::string skeleton = p.GetString("skeleton");
        const auto enable = engine::SplitNames(p.GetString("enablelObjectEndedAnimation"));
        const auto disable = engine::SplitNames(p.GetString("disablelObjectEndedAnimation"));
        // Parts are looked up once the object's tree is built, as the children may not exist while
        // this component is being made. The names are captured by value to last until then.
        ui::BindWhenBuilt<BuildingGarbageSinewView>(
            view, object, [skeleton, enable, disable](BuildingGarbageSinewView& me, engine::GameObject& owner) {
              if (!skeleton.empty())
                if (engine::GameObject* rig = ui::FindTemplatePart(owner, skeleton, "BuildingGarbageSinewView")) {
                  auto* animation = rig->GetComponent<engine::SkeletonAnimation>();
                  // A rig object without the component is logged and passed on as nullptr, so the
                  // view goes on as one without a skeleton.
                  if (!animation)
                    engine::Log::Error("BuildingGarbageSinewView: '" + rig->Name() + "' has no SkeletonAnimation");
                  me.SetAnimation(animation);
                }
              me.SetObjectsEndedAnimation(ui::FindTemplateParts(owner, enable, "BuildingGarbageSinewView"),
                                          ui::FindTemplateParts(owner, disable, "BuildingGarbageSinewView"));
            });
        return view;
      });
}

}  // namespace meta
