#pragma once
// Build effects: short-lived objects that play over a slot when a design is built, tell
// when their animation has finished and are then disposed. Three kinds: a clip played on
// the effect's object, a skeleton's animation, and a skeleton's animation that then
// cross-fades from the skeleton into the finished building.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene.h"
#include "ui/view_animations/view_animations.h"

namespace engine {
class ClipPlayer;
class SkeletonAnimation;
class TemplateLibrary;
}  // namespace engine

namespace meta {

class IBuildingEffectView : public engine::IDisposable {
 public:
  // Every sprite-mask loader on the effect's object and below it, inactive ones included;
  // collected on the first read and kept.
  const std::vector<contracts::IFetchableSpriteMaskLoaderView*>& FetchableSpriteMaskLoaderViews();
  engine::Event<> OnFinish;
  // Raised by Dispose just before the effect's object is destroyed.
  engine::Event<> OnDestroy;
  virtual engine::GameObject& EffectObject() = 0;

 private:
  std::optional<std::vector<contracts::IFetchableSpriteMaskLoaderView*>> _fetchableSpriteMaskLoaderViews;
};

// The parts a template names are bound when the effect is first enabled (its tree is
// complete by then).
class BuildingEffectBaseView : public ui::TemplateBoundBehaviour, public IBuildingEffectView {
 public:
  engine::GameObject& EffectObject() override { return Owner(); }
  bool ReportedEnd() const { return _reportedEnd; }
  void Dispose() override;

 protected:
  // Reports the end once; later calls do nothing.
  void FinishAnimation();
  // Logs that the effect has nothing to play and finishes it, so its caller is never left
  // waiting.
  void FinishWithoutAnimation();
  // When the view first starts: its template's parts bound, then each completion of the
  // skeleton's animation handed to `onComplete` (none without a skeleton). False after
  // the first call.
  bool StartOnce(const engine::WeakRef<engine::SkeletonAnimation>& skeleton, std::function<void()> onComplete);

 private:
  bool _reportedEnd = false;
  bool _disposed = false;
  bool _started = false;
  engine::Subscription _completion;
};

// Finishes on the first frame its clip player no longer plays.
class BuildingEffectView : public BuildingEffectBaseView {
 public:
  void Update(float deltaTime) override;
};

// Finishes when its skeleton's animation completes.
class BuildingEffectSinewView : public BuildingEffectBaseView {
 public:
  // nullptr: the effect has none (it finishes on its first frame).
  void SetAnimation(engine::SkeletonAnimation* animation);
  void Update(float deltaTime) override;

 protected:
  void OnEnable() override;

 private:
  engine::WeakRef<engine::SkeletonAnimation> _animation;
};

// The working colour of a fade: white, its alpha 0..1.
struct EffectFadeColor {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

// Plays its skeleton's animation; once that completes, the finished building's sprites
// fade in and the skeleton fades out, each after its own delay, and the effect finishes
// on the first frame after both fades are complete. A "material" is every sprite of the
// object it names and below it, faded as one; a sprite to show is the sprite on the named
// object. Sprites keep their own tint and take the fade's alpha.
class BuildingEffectSinewSmoothTransitionView : public BuildingEffectBaseView {
 public:
  struct Settings {
    float skeletonFadeDuration = 2.0f;
    float objectsFadeDuration = 2.0f;
    float skeletonFadeStartTime = 1.2f;
    float objectsFadeStartTime = 0.0f;
  };

  void SetSkeletonAnimation(engine::SkeletonAnimation* animation);
  void SetTargets(std::vector<engine::GameObject*> skeletonMaterials, std::vector<engine::GameObject*> spritesToShow,
                  std::vector<engine::GameObject*> materialsToShow);
  void SetSettings(Settings settings) { _settings = settings; }
  const Settings& GetSettings() const { return _settings; }
  EffectFadeColor ColorSkeleton() const { return colorSkeleton; }
  EffectFadeColor ColorObject() const { return colorObject; }
  bool IsTransitionRunning() const { return _transitionStarted && !ReportedEnd(); }
  void Update(float deltaTime) override;

 protected:
  void OnEnable() override;

 private:
  engine::Routine Transition();
  void StartTransition();
  void ApplySkeletonColor();
  void ApplyObjectColor();

  engine::WeakRef<engine::SkeletonAnimation> _skeletonAnimation;
  std::vector<engine::WeakRef<engine::GameObject>> _skeletonMaterials;
  std::vector<engine::WeakRef<engine::GameObject>> _spritesToShow;
  std::vector<engine::WeakRef<engine::GameObject>> _materialsToShow;
  Settings _settings;
  EffectFadeColor colorSkeleton;
  EffectFadeColor colorObject;
  bool _transitionStarted = false;
};

// "BuildingEffectView" (a ClipPlayer on the same object plays the effect);
// "BuildingEffectSinewView" {"skeleton": "<path of the SkeletonAnimation's object>"};
// "BuildingEffectSinewSmoothTransitionView" {"skeleton", "skeletonMaterials": "Rig",
//   "spritesToShow": "Picture", "materialsToShow": "", "skeletonFadeDuration": 2,
//   "objectsFadeDuration": 2, "skeletonFadeStartTime": 1.2, "objectsFadeStartTime": 0}.
// Paths are below the effect's object ("." or absent: the object itself); lists are comma
// separated.
void RegisterBuildingEffectComponents(engine::TemplateLibrary& templates);

}  // namespace meta
