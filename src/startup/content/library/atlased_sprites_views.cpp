/*
 * Carries each sprite view from its object's first activation to its destruction, and lets
 * templates create the views by name. OnEnable finds the scene's loader and passes it to the
 * view's StartLoad, which sends a request with a callback wrapped by MakeAnswer; that callback
 * puts the answered sprite on the image, renderer or mask of the same object. OnDestroy first cuts
 * the callback off, then calls Release to give the request back. The sprite reference has to be
 * set before the first activation and left alone afterwards, because the load and the unload both
 * read it and must name the same sprite.
 */
#include "startup/content/library/atlased_sprites_views.h"

#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_image.h"

namespace startup {

namespace {

contracts::AssetReferenceAtlasedSprite ReadAtlased(const engine::TemplateProperties& p) {
  return {p.GetString("atlasName"), p.GetString("spriteName")};
}

}  // namespace

void RegisterFetchableLoaderViews(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "FetchableImageLoaderView",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = object.AddComponent<FetchableImageLoaderView>();
        view.SetAtlasedSprite(ReadAtlased(p));
        return view;
      });
  templates.RegisterComponent(
      "FetchableImageWithOutAtlasLoaderView",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = object.AddComponent<FetchableImageWithOutAtlasLoaderView>();
        view.SetSprite({p.GetString("address")});
        return view;
      });
  templates.RegisterComponent(
      "FetchableSpriteLoaderView",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = object.AddComponent<FetchableSpriteLoaderView>();
        view.SetAtlasedSprite(ReadAtlased(p));
        return view;
      });
  templates.RegisterComponent(
      "FetchableSpriteMaskLoaderView",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = object.AddComponent<FetchableSpriteMaskLoaderView>();
        view.SetAtlasedSprite(ReadAtlased(p));
        return view;
      });
}

// The token is tested before apply runs, because apply captures a bare pointer to the view, which
// dangles once the view is gone. Call this only after OnEnable has renewed the token, which begins
// in its not-started state.
FetchableLoaderViewBase::Answer FetchableLoaderViewBase::MakeAnswer(
    std::function<void(const AssetReferenceSpriteModel&)> apply) {
  auto alive = _alive.Watch();
  return [alive, apply = std::move(apply)](const AssetReferenceSpriteModel& model) {
    if (alive.Alive()) apply(model);
  };
}

// The object's start: the first time it is active.
void FetchableLoaderViewBase::OnEnable() {
  // Later activations do nothing, so a view makes one request in its life and owes one Unload.
  if (_started) return;
  _started = true;
  // Must come before StartLoad: the answer made there watches this token, and the loader can call
  // it with the default before Load even returns.
  _alive.Renew();
  _loader = FetchablesAtlasedController::Instance();
  if (!_loader) return;
  _loaderAlive = _loader->Lifetime();
  StartLoad(*_loader);
}

void FetchableLoaderViewBase::OnDestroy() {
  _alive.End();
  // A view that was never enabled asked for nothing and releases nothing. If the loader has ended,
  // null is passed, so Release can still clear the component without touching the dangling
  // pointer.
  if (_started) Release(_loaderAlive ? _loader : nullptr);
}

template <typename TReference>
engine::UiImage* FetchableImageViewBase<TReference>::Image() const {
  return Owner().template GetComponent<engine::UiImage>();
}

template <typename TReference>
void FetchableImageViewBase<TReference>::StartLoad(FetchablesAtlasedController& loader) {
  loader.Load(_atlasedSprite, MakeAnswer([this](const AssetReferenceSpriteModel& model) {
                // After the answers default, real, default the image still shows the real sprite.
                // An empty name is skipped and leaves the image as it was.
                if (_isSpriteLoaded || model.Sprite.empty()) return;
                if (auto* image = Image()) image->SetSprite(model.Sprite);
                if (!model.IsDefault) _isSpriteLoaded = true;
              }));
}

// The template's members are defined in this file, so other files link against these two
// instantiations. A further reference type needs its own line here and a loader Load overload that
// accepts it.
template class FetchableImageViewBase<contracts::AssetReferenceAtlasedSprite>;
template class FetchableImageViewBase<AssetReferenceSprite>;

void FetchableImageLoaderView::Release(FetchablesAtlasedController* loader) {
  if (auto* image = Image()) image->SetSprite({});
  if (loader) loader->Unload(_atlasedSprite);
}

void FetchableImageWithOutAtlasLoaderView::Release(FetchablesAtlasedController* loader) {
  if (loader) loader->Unload(_atlasedSprite);
}

engine::SpriteRenderer* FetchableSpriteLoaderView::SpriteRenderer() const {
  return Owner().GetComponent<engine::SpriteRenderer>();
}

void FetchableSpriteLoaderView::StartLoad(FetchablesAtlasedController& loader) {
  const engine::Vec2 world = Owner().WorldPosition();
  // x and y are world coordinates but z is the object's local one: at world (3, 4) with local z -2
  // the load is ranked at (3, 4, -2).
  const engine::Vec3 position{world.x, world.y, Owner().GetTransform().localPosition.z};
  loader.LoadForPosition(_atlasedSprite, position, MakeAnswer([this](const AssetReferenceSpriteModel& model) {
                           if (_isOriginalLoaded) return;
                           auto* renderer = SpriteRenderer();
                           // Without a renderer the answer is dropped and the flag stays clear, so
                           // a later answer can still be shown.
                           if (!renderer) return;
                           renderer->SetSprite(model.Sprite);
                           if (!model.IsDefault) _isOriginalLoaded = true;
                         }));
}

void FetchableSpriteLoaderView::Release(FetchablesAtlasedController* loader) {
  if (auto* renderer = SpriteRenderer()) renderer->SetSprite({});
  if (loader) loader->Unload(_atlasedSprite);
}

engine::SpriteMask* FetchableSpriteMaskLoaderView::SpriteMask() const {
  return Owner().GetComponent<engine::SpriteMask>();
}

std::string FetchableSpriteMaskLoaderView::MaskSprite() const {
  auto* mask = SpriteMask();
  return mask ? mask->Sprite() : std::string();
}

void FetchableSpriteMaskLoaderView::StartLoad(FetchablesAtlasedController& loader) {
  loader.Load(_atlasedSprite, MakeAnswer([this](const AssetReferenceSpriteModel& model) {
                // No loaded flag is kept here, so a default that follows a real sprite replaces
                // it.
                if (auto* mask = SpriteMask()) mask->SetSprite(model.Sprite);
              }));
}

void FetchableSpriteMaskLoaderView::Release(FetchablesAtlasedController* loader) {
  if (auto* mask = SpriteMask()) mask->SetSprite({});
  if (loader) loader->Unload(_atlasedSprite);
}

}  // namespace startup
