/*
 * Plays the effect of a building being built and reports its end through OnFinish. One view polls
 * a clip player, another waits for a skeleton animation to complete, and the third follows that
 * completion with a timed cross-fade from the skeleton's objects to the ones to show. A missing
 * animation is logged and still reported as an end, so a listener is not left waiting. Parts are
 * held by weak references and looked up again at use, and the registration at the end wires them
 * from template properties.
 */
#include "meta/buildings/presentation/building_effects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"

namespace meta {

namespace {

// A null component gives an empty reference, which Update later treats as a missing animation.
template <typename T>
engine::WeakRef<T> WeakOf(T* component) {
  return component ? component->Owner().Weak(component) : engine::WeakRef<T>{};
}

// Null entries are skipped, so the result can be shorter than the input and positions need not
// match.
std::vector<engine::WeakRef<engine::GameObject>> WeakObjects(const std::vector<engine::GameObject*>& objects) {
  std::vector<engine::WeakRef<engine::GameObject>> out;
  for (engine::GameObject* object : objects)
    if (object) out.push_back(object->Weak());
  return out;
}

void SetAlpha(engine::SpriteRenderer& sprite, float alpha) {
  engine::Color color = sprite.GetColor();
  color.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
  sprite.SetColor(color);
}

// Fades the sprites found by a search through an object's children, whereas ApplyToSprites touches
// just the renderer on the object itself. Objects destroyed meanwhile are skipped, and only the
// alpha of the colour is used.
void ApplyToMaterials(const std::vector<engine::WeakRef<engine::GameObject>>& materials, EffectFadeColor color) {
  std::vector<engine::SpriteRenderer*> sprites;
  for (const auto& material : materials)
    if (engine::GameObject* object = material.Get()) {
      sprites.clear();
      object->GetComponentsInChildren(sprites);
      for (engine::SpriteRenderer* sprite : sprites) SetAlpha(*sprite, color.a);
    }
}

void ApplyToSprites(const std::vector<engine::WeakRef<engine::GameObject>>& objects, EffectFadeColor color) {
  for (const auto& ref : objects)
    if (engine::GameObject* object = ref.Get())
      if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) SetAlpha(*sprite, color.a);
}

// A fade of no length, or of a negative one a designer typed, is done at once.
float Progress(float timer, float duration) {
  // With a duration of 0.6, a timer of 0.15 gives 0.25, and anything past 0.6 stays at 1.
  return duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

// The search runs on the first request and its result is kept, so loaders added afterwards do not
// appear. The list holds plain pointers, valid only while those components live.
const std::vector<contracts::IFetchableSpriteMaskLoaderView*>& IBuildingEffectView::FetchableSpriteMaskLoaderViews() {
  if (!_fetchableSpriteMaskLoaderViews) {
    _fetchableSpriteMaskLoaderViews.emplace();
    EffectObject().GetComponentsInChildren(*_fetchableSpriteMaskLoaderViews);
  }
  return *_fetchableSpriteMaskLoaderViews;
}

// The flag is set before the event is raised, so a handler that leads back here does not report
// the end twice.
void BuildingEffectBaseView::FinishAnimation() {
  if (_reportedEnd) return;
  _reportedEnd = true;
  OnFinish.Raise();
}

void BuildingEffectBaseView::FinishWithoutAnimation() {
  engine::Log::Error("BuildingEffectView: Animation on object '" + Owner().Name() + "' is missing.");
  FinishAnimation();
}

// Returns true for the first call only, so enabling the object again neither subscribes twice nor
// restarts anything. Without a live skeleton there is no subscription, yet the result is still
// true; the views' Update then finds the animation missing and ends the effect.
bool BuildingEffectBaseView::StartOnce(const engine::WeakRef<engine::SkeletonAnimation>& skeleton,
                                       std::function<void()> onComplete) {
  BindOnce();
  if (_started) return false;
  _started = true;
  // Read after binding: the template's binder sets it.
  if (engine::SkeletonAnimation* animation = skeleton.Get())
    _completion = animation->State().OnComplete.Subscribe(
        [onComplete = std::move(onComplete)](engine::TrackEntry&) { onComplete(); });
  return true;
}

// Listeners hear of the destruction before the owner is destroyed. The flag goes up first, so a
// repeated call, even one from a listener, does nothing.
void BuildingEffectBaseView::Dispose() {
  if (_disposed) return;
  _disposed = true;
  IBuildingEffectView::OnDestroy.Raise();
  IBuildingEffectView::OnDestroy.Clear();
  Owner().Destroy();
}

// The end is found by polling: a player that is not playing counts as finished, even on the first
// update. Having no player also ends the effect, but with a logged error.
void BuildingEffectView::Update(float) {
  if (ReportedEnd()) return;
  const engine::ClipPlayer* animation = Owner().GetComponent<engine::ClipPlayer>();
  if (!animation)
    FinishWithoutAnimation();
  else if (!animation->IsPlaying())
    FinishAnimation();
}

void BuildingEffectSinewView::SetAnimation(engine::SkeletonAnimation* animation) { _animation = WeakOf(animation); }

void BuildingEffectSinewView::OnEnable() {
  StartOnce(_animation, [this] { FinishAnimation(); });
}

// The normal end arrives through the completion callback. This check covers a skeleton that was
// never found or was destroyed while playing, as no completion would come then.
void BuildingEffectSinewView::Update(float) {
  if (!ReportedEnd() && !_animation.Get()) FinishWithoutAnimation();
}

void BuildingEffectSinewSmoothTransitionView::SetSkeletonAnimation(engine::SkeletonAnimation* animation) {
  _skeletonAnimation = WeakOf(animation);
}

void BuildingEffectSinewSmoothTransitionView::SetTargets(std::vector<engine::GameObject*> skeletonMaterials,
                                                         std::vector<engine::GameObject*> spritesToShow,
                                                         std::vector<engine::GameObject*> materialsToShow) {
  _skeletonMaterials = WeakObjects(skeletonMaterials);
  _spritesToShow = WeakObjects(spritesToShow);
  _materialsToShow = WeakObjects(materialsToShow);
}

void BuildingEffectSinewSmoothTransitionView::OnEnable() {
  // The starting alphas, skeleton opaque and objects transparent, are set on the first enabling
  // only; setting them again later would undo a fade under way. Binding happens inside this call,
  // so the targets are known before the colours are applied.
  if (!StartOnce(_skeletonAnimation, [this] { StartTransition(); })) return;
  colorSkeleton = {1.0f, 1.0f, 1.0f, 1.0f};
  colorObject = {1.0f, 1.0f, 1.0f, 0.0f};
  ApplySkeletonColor();
  ApplyObjectColor();
}

void BuildingEffectSinewSmoothTransitionView::Update(float) {
  if (!ReportedEnd() && !_skeletonAnimation.Get()) FinishWithoutAnimation();
}

void BuildingEffectSinewSmoothTransitionView::StartTransition() {
  // A looping or repeated animation completes again; one cross-fade is enough.
  if (_transitionStarted || ReportedEnd()) return;
  _transitionStarted = true;
  StartRoutine(Transition());
}

// Runs two independent fades on one timer. With a start time of 0.2, a duration of 0.4 and frames
// of 0.1, the skeleton's fade begins in the second frame with its own timer at 0.1, which puts its
// alpha at 0.75.
engine::Routine BuildingEffectSinewSmoothTransitionView::Transition() {
  const engine::FrameClock& clock = Owner().GetScene().Clock();
  float timer = 0.0f, skeletonFadeTimer = 0.0f, objectsFadeTimer = 0.0f;
  while (true) {
    // Both fades must be over, so the slower one decides. The exact limits are reached because
    // Progress clamps to 1. As the test precedes the frame's step, the final alphas stay for one
    // frame before the end is reported.
    if (colorObject.a >= 1.0f && colorSkeleton.a <= 0.0f) {
      FinishAnimation();
      co_return;
    }
    // The clock is held by reference, so this reads the current frame's step after each resume.
    const float delta = clock.deltaTime;
    timer += delta;
    if (timer >= _settings.skeletonFadeStartTime) {
      skeletonFadeTimer += delta;
      colorSkeleton.a = 1.0f - Progress(skeletonFadeTimer, _settings.skeletonFadeDuration);
      ApplySkeletonColor();
    }
    if (timer >= _settings.objectsFadeStartTime) {
      objectsFadeTimer += delta;
      colorObject.a = Progress(objectsFadeTimer, _settings.objectsFadeDuration);
      ApplyObjectColor();
    }
    co_await engine::NextFrame{};
  }
}

void BuildingEffectSinewSmoothTransitionView::ApplySkeletonColor() {
  ApplyToMaterials(_skeletonMaterials, colorSkeleton);
}

void BuildingEffectSinewSmoothTransitionView::ApplyObjectColor() {
  ApplyToSprites(_spritesToShow, colorObject);
  ApplyToMaterials(_materialsToShow, colorObject);
}

namespace {

std::vector<engine::GameObject*> FindEffectParts(engine::GameObject& owner, const std::string& list) {
  return ui::FindTemplateParts(owner, engine::SplitNames(list), "BuildingEffectView");
}

// A missing part and a part without a skeleton both give null, which ends the effect early with an
// error instead of leaving it waiting.
engine::SkeletonAnimation* FindSkeleton(engine::GameObject& owner, const std::string& path) {
  engine::GameObject* object = ui::FindTemplatePart(owner, path, "BuildingEffectView");
  return object ? object->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

}  // namespace

void RegisterBuildingEffectComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("BuildingEffectView",
                              [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                                return object.AddComponent<BuildingEffectView>();
                              });
  templates.RegisterComponent(
      "BuildingEffectSinewView",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = object.AddComponent<BuildingEffectSinewView>();
        // Copied into a string because the binder runs later, when the properties passed to this
        // call may be gone.
        const std::string skeleton = p.GetString("skeleton", ".");
        ui::BindWhenBuilt<BuildingEffectSinewView>(view, object,
                                                   [skeleton](BuildingEffectSinewView& me, engine::GameObject& owner) {
                                                     me.SetAnimation(FindSkeleton(owner, skeleton));
                                                   });
        return view;
      });
  templates.RegisterComponent(
      "BuildingEffectSinewSmoothTransitionView",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = object.AddComponent<BuildingEffectSinewSmoothTransitionView>();
        BuildingEffectSinewSmoothTransitionView::Settings settings;
        // The struct's own value serves as the fallback, so a template needs to name only the
        // timings it changes.
        settings.skeletonFadeDuration = p.GetFloat("skeletonFadeDuration", settings.skeletonFadeDuration);
        settings.objectsFadeDuration = p.GetFloat("objectsFadeDuration", settings.objectsFadeDuration);
        settings.skeletonFadeStartTime = p.GetFloat("skeletonFadeStartTime", settings.skeletonFadeStartTime);
        settings.objectsFadeStartTime = p.GetFloat("objectsFadeStartTime", settings.objectsFadeStartTime);
        view.SetSettings(settings);
        const std::string skeleton = p.GetString("skeleton", ".");
        const std::string skeletonMaterials = p.GetString("skeletonMaterials");
        const std::string spritesToShow = p.GetString("spritesToShow");
        const std::string materialsToShow = p.GetString("materialsToShow");
        // The path strings are captured by value for the deferred call. The binder must fill both
        // the skeleton and the targets, since StartOnce subscribes to the one and OnEnable colours
        // the others right after binding.
        ui::BindWhenBuilt<BuildingEffectSinewSmoothTransitionView>(
            view, object, [=](BuildingEffectSinewSmoothTransitionView& me, engine::GameObject& owner) {
              me.SetSkeletonAnimation(FindSkeleton(owner, skeleton));
              me.SetTargets(FindEffectParts(owner, skeletonMaterials), FindEffectParts(owner, spritesToShow),
                            FindEffectParts(owner, materialsToShow));
            });
        return view;
      });
}

}  // namespace meta
