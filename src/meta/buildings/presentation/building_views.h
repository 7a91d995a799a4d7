#pragma once
// The scene side of the buildings: a slot object (BuildingView) per building slot of the
// home world, the variant object of its chosen design at its stage (BuildingVariantView
// at the root of the object), the tap model that opens the slot's design window, and
// the clutter objects quests clear (BuildingGarbageView) with the storage that finds
// them by id.

#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/routines/routine.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"
#include "meta/buildings/building_id.h"
#include "meta/buildings/presentation/building_design_interaction.h"
#include "meta/interaction/object_interaction.h"
#include "ui/view_animations/view_animations.h"

namespace engine {
class ClipPlayer;
class SkeletonAnimation;
class TemplateLibrary;
}  // namespace engine

namespace meta {

class IHideItemRelativeToZoomView;
class IMaskedMaterialProvider;

// A sprite of a variant whose material a locked zone's may replace, and the material it
// was drawn with ("<name>", or "<name> (Instance)" for a renderer's own copy).
struct OverrideMaterialEntry {
  std::string rendererPath;
  std::string material;
};

class BuildingVariantView : public engine::Component {
 public:
  // Raised just before the variant's object is destroyed.
  engine::Event<BuildingVariantView&> OnDestroyVariant;

  // Gathered from the object's subtree the first time they are asked for.
  const std::vector<IHideItemRelativeToZoomView*>& HideItemRelativeToZoomViews();
  const std::vector<IInteractableObjectView*>& InteractableObjects();

  void SetVisible() { Owner().SetActive(true); }
  // Keeps its local placement.
  void SetParent(engine::GameObject& parent) { Owner().SetParent(&parent, false); }
  void DestroyVariant();

  const std::vector<OverrideMaterialEntry>& OverrideMaterialList() const { return _overrideMaterialList; }
  void SetOverrideMaterialList(std::vector<OverrideMaterialEntry> entries) {
    _overrideMaterialList = std::move(entries);
  }
  // Each listed sprite takes the zone material of its material's name, when a zone has
  // one; the others keep theirs.
  void SetMaterialProvider(const IMaskedMaterialProvider& provider);

 private:
  void Collect();
  std::vector<OverrideMaterialEntry> _overrideMaterialList;
  bool _collected = false;
  std::vector<IHideItemRelativeToZoomView*> _hideItemRelativeToZoomViews;
  std::vector<IInteractableObjectView*> _interactableObjectViews;
};

class BuildingView : public engine::Component {
 public:
  EBuildingId BuildingType() const { return _buildingType; }
  void SetBuildingType(EBuildingId id) { _buildingType = id; }
  // Where the first collider of the slot's object or its active subtree stands (the
  // spawn order's key); the origin when it has none.
  engine::Vec3 ColliderPosition() const;

  void SetVisible(bool isEnabled) { Owner().SetActive(isEnabled); }
  // Replaces the attached variant (none keeps it) and places the new one under the slot.
  void AttachVariant(BuildingVariantView* variantView);
  void DetachVariant();
  BuildingVariantView* Variant() const { return _variant.Get() ? _variantView : nullptr; }

 private:
  EBuildingId _buildingType = EBuildingId::None;
  engine::WeakRef<engine::GameObject> _variant;
  BuildingVariantView* _variantView = nullptr;
};

class IBuildingGarbageView {
 public:
  virtual ~IBuildingGarbageView() = default;
  virtual const std::string& ID() const = 0;
  virtual bool IsPlayingAnimation() const = 0;
  virtual bool IsVisible() const = 0;
  virtual void PlayAnimation(const std::string& animationName, bool quickPlay) = 0;
  virtual void SetVisible(bool isVisible, bool quick) = 0;
};

// What both kinds of clutter object hold: the id the building state keys them by.
class BuildingGarbageBaseView : public IBuildingGarbageView {
 public:
  const std::string& ID() const override { return _id; }
  void SetID(std::string id) { _id = std::move(id); }

 private:
  std::string _id;
};

// A clutter object, animated (when it has one) by the clip player on its object.
class BuildingGarbageView : public engine::Component, public BuildingGarbageBaseView {
 public:
  bool IsPlayingAnimation() const override;
  bool IsVisible() const override { return Owner().ActiveSelf(); }
  void PlayAnimation(const std::string& animationName, bool quickPlay) override;
  void SetVisible(bool isVisible, bool /*quick*/) override { Owner().SetActive(isVisible); }

 private:
  engine::ClipPlayer* Animation() const;
};

// A clutter object animated by a skeleton (when it has one): when an animation ends it
// switches objects on at once and others off a frame later (the pieces that stay once the
// clutter has gone, the rig that played).
class BuildingGarbageSinewView : public ui::TemplateBoundBehaviour, public BuildingGarbageBaseView {
 public:
  static constexpr float kQuickTimeScale = 999.0f;

  // nullptr: it has none.
  void SetAnimation(engine::SkeletonAnimation* animation);
  void SetObjectsEndedAnimation(std::vector<engine::GameObject*> enable, std::vector<engine::GameObject*> disable);
  // While an animation it started has not completed and its skeleton can still advance
  // (active and enabled): a skeleton that cannot run never holds up its caller.
  bool IsPlayingAnimation() const override;
  bool IsVisible() const override { return Owner().ActiveSelf(); }
  void PlayAnimation(const std::string& animationName, bool quickPlay) override;
  void SetVisible(bool isVisible, bool quick) override;

 protected:
  void OnEnable() override;

 private:
  void OnAnimationComplete();
  engine::Routine EndedAnimationSwitch();

  engine::WeakRef<engine::SkeletonAnimation> _animation;
  std::vector<engine::WeakRef<engine::GameObject>> _disableObjectEndedAnimation;
  std::vector<engine::WeakRef<engine::GameObject>> _enableObjectEndedAnimation;
  bool _started = false;
  bool _playing = false;
  engine::Subscription _stateCompletion;
  engine::Subscription _entryCompletion;
};

class IBuildingGarbageViewStorage {
 public:
  virtual ~IBuildingGarbageViewStorage() = default;
  // In id order.
  virtual std::vector<IBuildingGarbageView*> GetAll() const = 0;
  virtual IBuildingGarbageView* GetView(const std::string& garbageID) const = 0;
  // Whether the object was shown when the scene started; false for an unknown id.
  virtual bool GetOriginViewVisibility(const std::string& garbageId) const = 0;
};

class BuildingGarbageViewStorage : public IBuildingGarbageViewStorage, public engine::IDisposable {
 public:
  // A later view with an id already held replaces the earlier. Records what each shows.
  explicit BuildingGarbageViewStorage(const std::vector<IBuildingGarbageView*>& views);
  std::vector<IBuildingGarbageView*> GetAll() const override;
  IBuildingGarbageView* GetView(const std::string& garbageID) const override;
  bool GetOriginViewVisibility(const std::string& garbageId) const override;
  void Dispose() override;

 private:
  std::map<std::string, IBuildingGarbageView*> _garbage;
  std::map<std::string, bool> _garbageVisibility;
};

// Every clutter view under `root`, the plain ones first.
std::vector<IBuildingGarbageView*> CollectGarbageViews(const engine::GameObject& root);

// "BuildingView" {"building": "<EBuildingId name>"}, "BuildingVariantView"
//   {"overrideMaterials": "Picture: Terrace_Mask, Rail: Terrace_Mask (Instance)"} (sprite paths
//   below the view's object and the material each was drawn with; absent: none),
// "BuildingInteractionModel" {"building"}, "BuildingGarbageView" {"id"},
// "BuildingGarbageSinewView" {"id", "skeleton": "<path of the SkeletonAnimation's object>",
//   "enablelObjectEndedAnimation": "A, B", "disablelObjectEndedAnimation": "Rig"} (paths below
//   the view's object, bound when it is first enabled; an absent "skeleton" means none).
void RegisterBuildingComponents(engine::TemplateLibrary& templates);

}  // namespace meta
