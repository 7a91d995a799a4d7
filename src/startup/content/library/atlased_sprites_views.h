#pragma once
// Scene components that show a sprite of downloadable content through the scene's
// sprite loader (FetchablesAtlasedController::Instance): the transparent default first,
// then the real sprite once; when their object is destroyed they let the sprite go, back
// to the loader they asked (nothing when that scene has ended).
// Templates name them "FetchableImageLoaderView" (an interface image, atlased sprite),
// "FetchableImageWithOutAtlasLoaderView" (an interface image, a sprite by address),
// "FetchableSpriteLoaderView" (a sprite renderer, loaded nearest to the camera first) and
// "FetchableSpriteMaskLoaderView" (a sprite mask, which follows every answer).

#include <functional>
#include <memory>

#include "contracts/fetchables/fetchables.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "startup/content/library/atlased_sprites.h"

namespace engine {
class SpriteMask;
class SpriteRenderer;
class TemplateLibrary;
class UiImage;
}  // namespace engine

namespace startup {

void RegisterFetchableLoaderViews(engine::TemplateLibrary& templates);

// What the four views share: the answer callback lives while the object does.
class FetchableLoaderViewBase : public engine::Component {
 protected:
  using Answer = std::function<void(const AssetReferenceSpriteModel&)>;
  // An answer that reaches the view after its object was destroyed is dropped.
  Answer MakeAnswer(std::function<void(const AssetReferenceSpriteModel&)> apply);
  void OnEnable() override;
  void OnDestroy() override;
  virtual void StartLoad(FetchablesAtlasedController& loader) = 0;
  virtual void Release(FetchablesAtlasedController* loader) = 0;

 private:
  engine::LifetimeToken _alive{engine::LifetimeToken::NotStarted{}};
  bool _started = false;
  // The scene's loader the view asked: its sprite goes back there, not to a later scene's.
  FetchablesAtlasedController* _loader = nullptr;
  engine::LifetimeToken::Handle _loaderAlive;
};

// An interface image: the default, then the first real sprite, which it keeps.
template <typename TReference>
class FetchableImageViewBase : public FetchableLoaderViewBase {
 public:
  engine::UiImage* Image() const;
  bool IsSpriteLoaded() const { return _isSpriteLoaded; }

 protected:
  void StartLoad(FetchablesAtlasedController& loader) override;
  TReference _atlasedSprite;

 private:
  bool _isSpriteLoaded = false;
};

class FetchableImageLoaderView : public FetchableImageViewBase<contracts::AssetReferenceAtlasedSprite> {
 public:
  const contracts::AssetReferenceAtlasedSprite& AtlasedSprite() const { return _atlasedSprite; }
  void SetAtlasedSprite(contracts::AssetReferenceAtlasedSprite sprite) { _atlasedSprite = std::move(sprite); }

 protected:
  // The image shows nothing afterwards.
  void Release(FetchablesAtlasedController* loader) override;
};

class FetchableImageWithOutAtlasLoaderView : public FetchableImageViewBase<AssetReferenceSprite> {
 public:
  const AssetReferenceSprite& Sprite() const { return _atlasedSprite; }
  void SetSprite(AssetReferenceSprite sprite) { _atlasedSprite = std::move(sprite); }

 protected:
  // The image keeps its sprite.
  void Release(FetchablesAtlasedController* loader) override;
};

class FetchableSpriteLoaderView : public FetchableLoaderViewBase {
 public:
  const contracts::AssetReferenceAtlasedSprite& AtlasedSprite() const { return _atlasedSprite; }
  void SetAtlasedSprite(contracts::AssetReferenceAtlasedSprite sprite) { _atlasedSprite = std::move(sprite); }
  engine::SpriteRenderer* SpriteRenderer() const;
  bool IsOriginalLoaded() const { return _isOriginalLoaded; }

 protected:
  void StartLoad(FetchablesAtlasedController& loader) override;
  void Release(FetchablesAtlasedController* loader) override;

 private:
  contracts::AssetReferenceAtlasedSprite _atlasedSprite;
  bool _isOriginalLoaded = false;
};

// A sprite mask: the default shape at once, then every shape an answer brings (the
// default again when the load failed); no shape once its object is gone.
class FetchableSpriteMaskLoaderView : public FetchableLoaderViewBase, public contracts::IFetchableSpriteMaskLoaderView {
 public:
  const contracts::AssetReferenceAtlasedSprite& AtlasedSprite() const override { return _atlasedSprite; }
  void SetAtlasedSprite(contracts::AssetReferenceAtlasedSprite sprite) { _atlasedSprite = std::move(sprite); }
  engine::SpriteMask* SpriteMask() const;
  std::string MaskSprite() const override;

 protected:
  void StartLoad(FetchablesAtlasedController& loader) override;
  void Release(FetchablesAtlasedController* loader) override;

 private:
  contracts::AssetReferenceAtlasedSprite _atlasedSprite;
};

}  // namespace startup
