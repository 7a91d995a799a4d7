#pragma once
// Drawing the coffee level: the liquid (one board layer whose object marks the surface at
// the centre of the top filled row), the animator that carries it one row at a time at a
// constant speed after a start delay, and the block views of coffee machines, donuts and
// marshmallows.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "board/objects/coffee/coffee_level.h"
#include "board/ports/block_animation_type.h"
#include "board/ports/block_animator.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/field/tilemap.h"
#include "board/presentation/level_view/level_view.h"
#include "board/presentation/views/poolable_block_view.h"

namespace engine {
class ClipPlayer;
class TemplateLibrary;
}  // namespace engine

namespace board {

class IBlockViewFactory;

class ICoffeeView : public ITilemapView {
 public:
  // Shows or hides the liquid with its surface on the top of `level` rows of the layer.
  virtual void SetActive(bool active, std::int32_t level) = 0;
  virtual engine::GameObject& GetTransformCoffee() const = 0;
  // The centre of cell (0, level - 1) of the view's layer, in the view's space.
  virtual engine::Vec3 GetLocalPositionLevel(std::int32_t level) const = 0;
};

class CoffeeView : public AbstractAnimatedView, public ICoffeeView {
 public:
  static constexpr const char* FRAME_LAYER_NAME = "Frame";

  // The liquid object (a child path; resolved when first used, after the children exist)
  // and the sprites stretched over the board's width.
  std::string _coffeePath = "Coffee";
  std::vector<std::string> _widthPaths;

  engine::GameObject& Transform() const override { return Owner(); }
  void Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) override;
  // The layer is never filled: nothing to clear.
  void Clear() override {}
  void SetActive(bool active, std::int32_t level) override;
  engine::GameObject& GetTransformCoffee() const override;
  engine::Vec3 GetLocalPositionLevel(std::int32_t level) const override;
  // Stretches the liquid's sprites to `columns` cells.
  void SetWidth(std::int32_t columns);

 private:
  ITilemapLayerView* _layer = nullptr;
  mutable engine::GameObject* _coffee = nullptr;
};

class ICoffeeViewController {
 public:
  virtual ~ICoffeeViewController() = default;
  // None before the board view initialised.
  virtual ICoffeeView* GetCoffeeView() const = 0;
};

class CoffeeViewController : public ICoffeeViewController, public ILevelViewInitialize {
 public:
  CoffeeViewController(IBlockViewFactory& backgroundViewFactory, ITilemapTileProvider& tileProvider,
                       IAnimatedLayerController* animatedLayerController, ITileMapLayerFactory& tileMapLayerFactory,
                       std::string coffeeView)
      : _backgroundViewFactory(backgroundViewFactory),
        _tileProvider(tileProvider),
        _animatedLayerController(animatedLayerController),
        _tileMapLayerFactory(tileMapLayerFactory),
        _template(std::move(coffeeView)) {}

  ICoffeeView* GetCoffeeView() const override { return _frameCoffeView; }
  void InitView(ILevelViewTransform& levelViewTransform) override;
  // Puts the liquid at the level's line; hidden without liquid.
  void StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) override;

 private:
  IBlockViewFactory& _backgroundViewFactory;
  ITilemapTileProvider& _tileProvider;
  IAnimatedLayerController* _animatedLayerController;
  ITileMapLayerFactory& _tileMapLayerFactory;
  std::string _template;
  CoffeeView* _frameCoffeView = nullptr;
};

class CoffeeAnimator : public ICoffeeAnimator,
                       public app::IUpdatable,
                       public IBlockAnimator,
                       public engine::IDisposable {
 public:
  CoffeeAnimator(ICoffeeViewController& levelView, ILevelModel& levelModel,
                 const BlockCoffeeSettingDatabaseAsset& setting)
      : _levelView(levelView), _levelModel(levelModel), _setting(setting) {}

  // A new move replaces a running one, whose callback is then never called. A move to
  // where the liquid already stands does nothing and keeps no callback.
  void Animate(std::int32_t level, bool delay, std::function<void()> callback) override;
  void CustomUpdate(float deltaTime) override;
  bool HaveAnimations() const override { return _time > 0.0f; }
  bool IsAnimating(const IBlockModel&) const override { return false; }
  void StopAllAnimations() override { _time = -1.0f; }
  void Dispose() override { _time = -1.0f; }

 private:
  ICoffeeViewController& _levelView;
  ILevelModel& _levelModel;
  const BlockCoffeeSettingDatabaseAsset& _setting;
  ICoffeeView* _coffeeView = nullptr;
  float _time = -1.0f;
  engine::Vec3 _newpos;
  engine::Vec3 _speed;
  std::function<void()> _callback;
};

// A coffee machine: its dial and the coffee showing through its cracks follow its health;
// a hit plays the health's clip, and an idle clip plays once after a random wait.
class BlockCoffeemachineView : public PoolableBlockView {
 public:
  float _maxTimeRandomIdle = 4.0f;
  std::string _idleClip3hp, _idleClip2hp, _idleClip1hp;
  std::string _damage2hp, _damage1hp;
  std::string _resetState;
  std::vector<std::string> _showCoffeeElementPaths;
  std::string _arrowPath;
  // Dial angles in degrees, by health - 1.
  std::vector<float> _angelArrow;

  void Initialize(IBlockModel& model, IBlockModelBehaviour& behaviour, const IBlockAnimationClipProvider& animations,
                  IVisualEffectsFactory& effects) override;
  void Update(float deltaTime) override;
  float NextTimeIdle() const { return _nextTimeIdle; }

 private:
  void SetStateView(std::int32_t hp);
  void OnModelDamageTaken();
  void ArmIdle();
  void PlayClip(const std::string& name);

  float _nextTimeIdle = -1.0f;
  engine::Subscription _damaged;
};

// A donut: dissolving, it is drawn above its neighbours.
class BlockDonutView : public PoolableBlockView {
 public:
  // The sprite whose tint is reset to white whenever the view is bound.
  std::string _resetSpritePath;

  void Initialize(IBlockModel& model, IBlockModelBehaviour& behaviour, const IBlockAnimationClipProvider& animations,
                  IVisualEffectsFactory& effects) override;
  engine::ClipPlayer* StopAndPlayAnimation(EBlockAnimationType anim, float animationSpeed, bool waitDestroy) override;
};

// A marshmallow: one idle clip after a random wait while nothing covers it.
class BlockMarshmallowView : public PoolableBlockView {
 public:
  std::string _idlePath;
  std::string _idleClip;
  float _minTimeIdle = 1.0f;
  float _maxTimeIdle = 5.0f;

  void Initialize(IBlockModel& model, IBlockModelBehaviour& behaviour, const IBlockAnimationClipProvider& animations,
                  IVisualEffectsFactory& effects) override;
  void Update(float deltaTime) override;

 private:
  engine::ClipPlayer* Idle();
  engine::ClipPlayer* _idle = nullptr;
  float _timeRunIdle = -1.0f;
};

// "CoffeeView" ("coffee": the liquid's child path; "stretch": child paths sized to the
// board's width; "animation", "showAnimName", "hideAnimName"); "BlockCoffeemachineView",
// "BlockDonutView" and "BlockMarshmallowView": what "PoolableBlockView" reads, and their own
// fields (see the templates under content/templates/board/objects/).
void RegisterCoffeeComponents(engine::TemplateLibrary& templates);

}  // namespace board
