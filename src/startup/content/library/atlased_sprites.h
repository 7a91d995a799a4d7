#pragma once
// The sprite loader of a scene: sprites of content packs by reference, cached by key,
// answered at once with a shared transparent default while the real one loads, and
// handed to every waiting requester when it arrives. One instance per scene scope,
// reached through Instance() by the loader views and injected as
// IFetchablesAtlasedController elsewhere; disposed with the scene, after which the next
// scene makes a fresh one with empty caches.
//
// Each request is matched by one Unload; the sprite is let go with its last holder, so
// one of two views of a sprite going does not blank the other.
//
// Atlases that packs do not serve (the settings list those that packs do) are the
// sprites built with the game: they are answered at once with the real sprite, as
// before packs existed.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/math.h"

namespace engine {
class IContentService;
class ContentAssetOperation;
}  // namespace engine

namespace startup {

// The answer to every request.
struct AssetReferenceSpriteModel {
  std::string Sprite;  // as the renderer names it
  bool IsDefault = true;
};

// A sprite of downloadable content outside an atlas, by its address in a pack
// ("sprites/portraits/chef.png").
struct AssetReferenceSprite {
  std::string Address;
  bool IsEmpty() const { return Address.empty(); }
};

struct AtlasedSpritesSettings {
  // Atlases served by content packs; "sprites/<atlas>/<sprite>.png" is the sprite's
  // address there.
  std::set<std::string> PackAtlases;
};

// What each scene's loader is made from: the project's content service and settings.
// The project scope holds it; while it lives, Instance() can make a loader.
class FetchablesAtlasedSource : public engine::IDisposable {
 public:
  FetchablesAtlasedSource(engine::IContentService& contentService, AtlasedSpritesSettings settings);
  ~FetchablesAtlasedSource() override { Dispose(); }
  // The project ends: no loader is made from it any more.
  void Dispose() override;
  FetchablesAtlasedSource(const FetchablesAtlasedSource&) = delete;
  FetchablesAtlasedSource& operator=(const FetchablesAtlasedSource&) = delete;

  static FetchablesAtlasedSource* Current();
  engine::IContentService& ContentService() const { return _contentService; }
  const AtlasedSpritesSettings& Settings() const { return _settings; }

 private:
  engine::IContentService& _contentService;
  AtlasedSpritesSettings _settings;
};

class FetchablesAtlasedController : public contracts::IFetchablesAtlasedController, public engine::IDisposable {
 public:
  using ModelCallback = std::function<void(const AssetReferenceSpriteModel&)>;
  using GetPosition = std::function<engine::Vec3()>;

  // Requests collected in the first frame after the first position-ordered one start
  // this many plus one per frame, nearest to the camera first.
  static constexpr int SpawnPack = 10;
  // The sprite every default model shows: 32 x 32 fully transparent pixels, made by the
  // sprite tools.
  static constexpr const char* DefaultSprite = contracts::IFetchablesAtlasedController::DefaultSprite;

  // The current scene's instance, made on first use from the project's
  // FetchablesAtlasedSource; nullptr without one.
  static FetchablesAtlasedController* Instance();
  // Makes a new current instance (its owner disposes it, which clears Instance).
  static std::unique_ptr<FetchablesAtlasedController> Create(engine::IContentService& contentService,
                                                             AtlasedSpritesSettings settings);
  // The current instance for a scene scope to own: the one Instance() made while the
  // scope was built, else a new one; nullptr without a source.
  static std::unique_ptr<FetchablesAtlasedController> TakeInstance();
  ~FetchablesAtlasedController() override;

  AssetReferenceSpriteModel DefaultSpriteModel() const { return {DefaultSprite, true}; }
  void Load(const contracts::AssetReferenceAtlasedSprite& spriteReference, ModelCallback callback);
  void Load(const AssetReferenceSprite& spriteReference, ModelCallback callback);
  // Nothing at all before Initialize.
  void LoadForPosition(const contracts::AssetReferenceAtlasedSprite& spriteReference, engine::Vec3 position,
                       ModelCallback callback);
  void Unload(const AssetReferenceSprite& spriteReference);
  void UnloadAll();
  void Initialize(app::IFiberManager& runner, GetPosition getPosition);
  // The point position-ordered loads are ranked from; none before Initialize.
  std::optional<engine::Vec3> RankingPosition() const {
    return _getCameraPosition ? std::optional<engine::Vec3>(_getCameraPosition()) : std::nullopt;
  }
  // The scene that gave `runner` ends: position-ordered loading closes with it.
  void ReleaseRunner(const app::IFiberManager& runner);
  void Dispose() override;
  // Ends at Dispose: a holder that outlives its scene's loader has nothing to let go.
  engine::LifetimeToken::Handle Lifetime() const { return _alive.Watch(); }

  // The contract's side: the model's sprite is handed on.
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override;
  void Unload(const contracts::AssetReferenceAtlasedSprite& reference) override;

  // Whether a sprite is cached (tests, the debug console).
  bool IsLoaded(const contracts::AssetReferenceAtlasedSprite& reference) const;

 private:
  FetchablesAtlasedController(engine::IContentService& contentService, AtlasedSpritesSettings settings);

  static std::string KeyOf(const contracts::AssetReferenceAtlasedSprite& reference);
  bool IsPackAtlas(const contracts::AssetReferenceAtlasedSprite& reference) const;
  // Whether a load must start.
  bool TryAddToCurrentLoads(const contracts::AssetReferenceAtlasedSprite& reference, const ModelCallback& callback);
  void StartLoadSprite(const std::string& key, const std::string& address);
  void OnSpriteLoaded(const std::string& key, const std::optional<std::string>& sprite);
  void TryUnloadSprite(const std::string& key);
  engine::Routine LoadBuffer();

  engine::IContentService& _contentService;
  AtlasedSpritesSettings _settings;
  std::map<std::string, std::shared_ptr<engine::ContentAssetOperation>> _handles;
  std::map<std::string, std::string> _loaded;
  std::map<std::string, std::vector<ModelCallback>> _currentLoads;
  // Requests not yet matched by an Unload: a sprite goes with its last holder.
  std::map<std::string, int> _holders;
  // In the order collected; a reference keeps its first position.
  std::vector<std::pair<contracts::AssetReferenceAtlasedSprite, engine::Vec3>> _loadBuffer;
  bool _isWaitBuffer = true;
  bool _isBufferStarted = false;
  GetPosition _getCameraPosition;
  app::IFiberManager* _runner = nullptr;
  bool _isDisposed = false;
  engine::LifetimeToken _alive;
};

// Opens position-ordered loading in a scene with a camera, for the scene's life: the
// scene's routine runner and the camera's position.
class AtlasedControllerInitializator : public engine::IDisposable {
 public:
  AtlasedControllerInitializator(FetchablesAtlasedController& controller, app::IFiberManager& runner,
                                 FetchablesAtlasedController::GetPosition getPosition);
  void Dispose() override { _controller.ReleaseRunner(_runner); }

 private:
  FetchablesAtlasedController& _controller;
  app::IFiberManager& _runner;
};

}  // namespace startup
