#pragma once
// The full-screen picture behind the board. The designer lists, per kind of level
// scene, pictures with the range of progress in which each may appear; when the scene
// starts one of those whose range holds the player's progress is picked at random from
// the engine's shared random source (a presentation choice: the board's seeded
// generator is never drawn from, so a level file's seed gives the same board whatever
// the picture). Designer data: content/board/backgrounds.json; the view's template:
// content/templates/board/level_background.json.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/initialization.h"
#include "board/ports/background_progress.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"

namespace engine {
class Camera;
class Canvas;
class IRandomSource;
class UiImage;
}  // namespace engine
namespace storage {
class IPlayerProgressStorage;
}
namespace ui {
class ICanvasMatch;
}

namespace board {

class IGameCamera;

// The kind of level scene.
enum class EBackgroundType : std::int32_t { Core = 1, EventChest = 2, EventChain = 3, EventTrain = 4 };

// One candidate picture and the inclusive range of progress in which it may appear.
struct BackgroundData {
  contracts::AssetReferenceAtlasedSprite Sprite;
  std::int32_t MinLevel = 0;
  std::int32_t MaxLevel = 0;
};

class CoreBackgroundDatabase {
 public:
  // The picture for `level`: one of the kind's candidates whose range holds it, drawn
  // uniformly from `random`; the kind's default when none does (possibly empty: no
  // picture). A value outside the four kinds answers the core default.
  contracts::AssetReferenceAtlasedSprite GetBackground(EBackgroundType type, std::int32_t level,
                                                       engine::IRandomSource& random) const;
  contracts::AssetReferenceAtlasedSprite GetCoreBackground(std::int32_t level, engine::IRandomSource& random) const;
  contracts::AssetReferenceAtlasedSprite GetEventChestBackground(std::int32_t level,
                                                                 engine::IRandomSource& random) const;
  contracts::AssetReferenceAtlasedSprite GetEventChainBackground(std::int32_t level,
                                                                 engine::IRandomSource& random) const;
  contracts::AssetReferenceAtlasedSprite GetEventTrainBackground(std::int32_t level,
                                                                 engine::IRandomSource& random) const;

  contracts::AssetReferenceAtlasedSprite _defaultCoreBackground;
  std::vector<BackgroundData> _coreBackgrounds;
  contracts::AssetReferenceAtlasedSprite _defaultChestBackground;
  std::vector<BackgroundData> _chestBackgrounds;
  contracts::AssetReferenceAtlasedSprite _defaultChainBackground;
  std::vector<BackgroundData> _chainBackgrounds;
  contracts::AssetReferenceAtlasedSprite _defaultTrainBackground;
  std::vector<BackgroundData> _trainBackgrounds;
};

// {"_defaultCoreBackground": {"AtlasName": "board_backgrounds", "SpriteName": "diner_4"},
//  "_coreBackgrounds": [{"Sprite": {...}, "MinLevel": 1, "MaxLevel": 15}], ...}. Absent
// fields stay empty; a candidate without a sprite or with MinLevel above MaxLevel (it
// could never appear) is refused, naming the entry.
engine::Result<CoreBackgroundDatabase> ReadCoreBackgroundDatabase(const std::string& text);

// The story levels' progress: the player's current story level.
class BackgroundStoryProgressProvider : public IBackgroundProgressProvider {
 public:
  explicit BackgroundStoryProgressProvider(storage::IPlayerProgressStorage& playerProgressStorage)
      : _playerProgressStorage(playerProgressStorage) {}
  std::int32_t Progress() const override;

 private:
  storage::IPlayerProgressStorage& _playerProgressStorage;
};

// The background's scene component (template component "LevelBackgroundView"):
//   { "type": "LevelBackgroundView", "background": "Background", "backgroundType": 1,
//     "pictureAspect": 0.5625 }
// on an object with a Canvas; "background" is the child path of the picture's Image.
// With a picture aspect (width / height) the image is kept covering the whole canvas at
// that aspect, cropping the overhang, so tall phones and tablets see no bars and no
// stretching; without one the image keeps the template's rectangle.
class LevelBackgroundView : public engine::Behaviour {
 public:
  void SetBackgroundPath(std::string path) { _backgroundPath = std::move(path); }
  void SetBackgroundType(EBackgroundType type) { _backgroundType = type; }
  void SetPictureAspect(float aspect) { _pictureAspect = aspect; }
  // Binds the canvas on its own object and the image; a missing one is a TemplateError
  // naming the template.
  void BindView(std::string_view templateName);

  void SetCamera(engine::Camera* camera);
  void SetCanvasScalerMatch(float value);
  // Shows `sprite` untinted; `onDestroy` runs once when the view's object is destroyed.
  void SetBackgroundImage(const std::string& sprite, std::function<void()> onDestroy);

  engine::Canvas* Canvas() const { return _canvas.Get(); }
  engine::Canvas* CanvasScaler() const { return _canvasScaler.Get(); }
  engine::UiImage* Background() const { return _background.Get(); }

  void LateUpdate(float deltaTime) override;

 protected:
  void OnDestroy() override;

 private:
  std::string _backgroundPath;
  engine::WeakRef<engine::Canvas> _canvas;
  engine::WeakRef<engine::Canvas> _canvasScaler;
  // Designer-set, for the reader of the template; the controller is told its kind.
  EBackgroundType _backgroundType = EBackgroundType::Core;
  engine::WeakRef<engine::UiImage> _background;
  float _pictureAspect = 0.0f;
  std::function<void()> _onDestroy;
};

class LevelBackgroundController : public app::ICommonInitializable, public engine::IDisposable {
 public:
  // `gameCamera` may be null: a scene without a board camera keeps the template's set-up.
  LevelBackgroundController(LevelBackgroundView& view, IGameCamera* gameCamera, const ui::ICanvasMatch& canvasMatch,
                            const CoreBackgroundDatabase& database,
                            contracts::IFetchablesAtlasedController& fetchablesAtlasedController,
                            const IBackgroundProgressProvider& progressProvider, engine::IRandomSource& random,
                            EBackgroundType backgroundType);
  ~LevelBackgroundController() override;

  void Initialize() override;
  // Releases the picture and destroys the view's object if it still exists.
  void Dispose() override;

  // Empty until Initialize, or when the kind has no picture for the progress.
  const contracts::AssetReferenceAtlasedSprite& Reference() const { return _reference; }

 private:
  void Show(const std::string& sprite);
  // The one release of the one load: both the view's end and Dispose lead here.
  void Release();

  engine::WeakRef<LevelBackgroundView> _view;
  IGameCamera* _gameCamera;
  const ui::ICanvasMatch& _canvasMatch;
  const CoreBackgroundDatabase& _database;
  contracts::IFetchablesAtlasedController& _fetchablesAtlasedController;
  const IBackgroundProgressProvider& _progressProvider;
  engine::IRandomSource& _random;
  EBackgroundType _backgroundType;
  contracts::AssetReferenceAtlasedSprite _reference;
  bool _loaded = false;
  // Callbacks from the loader and the view may outlive the controller; they hold this
  // weakly and do nothing once it is gone.
  engine::LifetimeToken _alive;
};

}  // namespace board
