#pragma once
// The scene side of a firing rainbow: the effect on its cell (a lead-in, a loop while the
// rays go out, an end), the rays as strip meshes growing from it to each target, and the
// factory that makes them from the catalogue's templates and pools the spawn bursts.

#include <string>

#include "app/pools.h"
#include "board/presentation/effects/rainbow_visual_effects.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {
class MeshRenderer;
class SkeletonAnimation;
class SpriteRenderer;
class TemplateLibrary;
}  // namespace engine

namespace board {

class IVisualEffectsController;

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
// "effectBG", "effectEnd", "tint": child paths) and "RainbowRayMeshCreator" ("meshWidth",
// "yPolyCount", "xPolyCount", over the MeshRenderer of its object, listed before it).
void RegisterRainbowEffectComponents(engine::TemplateLibrary& templates);

}  // namespace board
