#pragma once
// The scene side of a firing rainbow: the effect on its cell (a lead-in, a loop while the
// rays go out, an end), the rays as strip meshes growing from it to each target, and the
// factory that makes them from the catalogue's templates and pools the spawn bursts; and
// two pooled pieces no effect of the level makes yet, a ball flying to a chip and an
// overlay that shakes a chip's sprites.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "app/pools.h"
#include "board/ports/rainbow_visual_effects.h"
#include "engine/anim/animation_curve.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;
class TemplateLibrary;
}  // namespace engine

namespace board {

class IBlockView;
class IVisualEffectsController;
class PoolableRainbowBallEffect;

class IRainbowBallEffect : public engine::IDisposable {
 public:
  // Raised once per flight, when the ball lands or its target goes away.
  engine::Event<IRainbowBallEffect&> OnFinish;
  // True while it has a target.
  virtual bool IsMoving() const = 0;
  // Starts a flight from `startPosition` to the target view over `duration` seconds.
  virtual void Initialize(engine::Vec3 startPosition, IBlockView& target, float duration) = 0;
  // Sprite and particles; the particles keep their own alpha.
  virtual void SetColor(engine::Color color) = 0;
};

// Flies to the target's current position, so a falling chip is still met, lifted above the
// straight way by the height curve. The ball stays where it landed until its owner
// disposes of it, which hands it back to its pool.
class PoolableRainbowBallEffect : public engine::Behaviour,
                                  public IRainbowBallEffect,
                                  public app::IUpdatable,
                                  public app::IPoolable<PoolableRainbowBallEffect> {
 public:
  engine::AnimationCurve _heightCurve;
  engine::SpriteRenderer* _spriteRenderer = nullptr;
  std::vector<engine::ParticleSystem*> _particles;
  // Child paths resolved at first use (the children are made after the component).
  std::string _spriteRendererPath = ".";
  std::vector<std::string> _particlePaths;

  bool IsMoving() const override { return _target != nullptr; }
  void Initialize(engine::Vec3 startPosition, IBlockView& target, float duration) override;
  void SetColor(engine::Color color) override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;
  void InitPool(std::function<void()> callbackreturnpool) override;
  void OnLoadedFromPool() override {}
  void OnSendInPool() override;

  // The engine's frame drives the flight; a pooled ball is inactive and still.
  void Update(float deltaTime) override { CustomUpdate(deltaTime); }

 private:
  void ResolveRenderers();
  void Finish();

  IBlockView* _target = nullptr;
  // The view's object, so a view destroyed outright ends the flight like one pooled.
  engine::WeakRef<engine::GameObject> _targetObject;
  float _timer = 0.0f;
  engine::Vec3 _start;
  float _duration = 0.0f;
  std::function<void()> _callbackreturnpool;
  bool _resolved = false;
};

// Draws a chip's sprite over the chip, with the sprites of its other layers on extra
// renderers; the template's clip does the shaking.
class RainbowChipShakeEffect : public app::BasePoolableView {
 public:
  engine::SpriteRenderer* _spriteRenderer = nullptr;
  std::vector<engine::SpriteRenderer*> _srDop;
  std::string _spriteRendererPath = ".";
  std::vector<std::string> _srDopPaths;

  void SetSprite(const std::string& sprite);
  // Hides every extra renderer.
  void ResetAddSprite();
  // Shows extra renderer `index` with the sprite; an index beyond the template's
  // renderers is left out.
  void AddSprite(const std::string& sprite, std::int32_t index);

 private:
  void ResolveRenderers();
  bool _resolved = false;
};

class RainbowActivationEffectView : public engine::Behaviour, public RainbowActivationEffect {
 public:
  engine::SkeletonAnimation* _skeletonAnimation = nullptr;
  std::string _preActivationAnimation, _activationAnimation, _endAnimation;
  float _timeStartEffectBG = 0.0f;
  engine::GameObject* _effectBG = nullptr;
  engine::GameObject* _effectEnd = nullptr;
  std::string _effectBGPath, _effectEndPath;  // resolved when the effect first runs
  // The sprites SetColor tints (child paths).
  std::vector<std::string> _tintPaths;

  void SetPosition(engine::Vec3 position) override;
  engine::Vec3 Position() const override;
  void SetColor(engine::Color color) override;
  void End() override;
  void Destroy() override;
  void Update(float deltaTime) override;

 private:
  void Start();
  bool _started = false;
  engine::Subscription _complete;
};

// A strip 2 x _meshWidth wide from the component to the target, its texture v running from
// 0 at the start to 1 at the target; shown up to EffectMask.
class RainbowRayMeshView : public engine::Behaviour, public RainbowRayMeshCreator {
 public:
  engine::MeshRenderer* _renderer = nullptr;
  float _meshWidth = 1.0f;
  float _targetPosX = 1.0f;
  float _targetPosY = 1.0f;
  float EffectMask = 0.0f;
  std::int32_t _yPolyCount = 1;
  std::int32_t _xPolyCount = 1;
  float _startPosX = 0.0f;
  float _startPosY = 0.0f;
  float _time = 0.0f;
  float _speedEffectMask = -1.0f;

  void SetPosition(engine::Vec3 position) override;
  void RunAnimationTarget(engine::Vec3 target, float time) override;
  void Destroy() override;
  void GenerateMesh();
  void Update(float deltaTime) override;
};

class RainbowVisualEffectFactory : public IRainbowVisualEffectFactory {
 public:
  // Adds the spawn bursts' pool (25) at once.
  RainbowVisualEffectFactory(const RainbowVisualEffectDatabaseAsset& database, engine::TemplateLibrary& templates,
                             app::IPoolsManager<PoolableVisualEffect>& poolsManager,
                             IVisualEffectsController& visualEffectsController, engine::Scene& scene);
  // BeforePool, as the effects' factory answers; this one takes no part in the ordered
  // initialisation, its pool being added when it is built.
  app::EInitializationOrder InitializationOrder() const { return app::EInitializationOrder::BeforePool; }
  RainbowActivationEffect* CreateRainbowActivation() override;
  RainbowRayMeshCreator* CreateRainbowRayMeshCreator() override;
  PoolableVisualEffect* CreateBombSpawnEffect() override;

 private:
  engine::Prefab PrefabOf(const std::string& templateName);

  const RainbowVisualEffectDatabaseAsset& _database;
  engine::TemplateLibrary& _templates;
  app::IPoolsManager<PoolableVisualEffect>& _poolsManager;
  IVisualEffectsController& _visualEffectsController;
  engine::Scene& _scene;
  engine::Prefab _bombSpawn;
};

// "RainbowActivationEffect" ("preActivation", "activation", "end", "timeStartEffectBG",
// "effectBG", "effectEnd", "tint": child paths), "RainbowRayMeshCreator" ("meshWidth",
// "yPolyCount", "xPolyCount", over the MeshRenderer of its object, listed before it),
// "PoolableRainbowBallEffect" ("heightCurve": time, height pairs over 0..1; "sprite" and
// "particles": child paths) and "RainbowChipShakeEffect" ("sprite", "extras": child paths).
void RegisterRainbowEffectComponents(engine::TemplateLibrary& templates);

}  // namespace board
