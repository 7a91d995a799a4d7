#pragma once
// What a firing rainbow shows: the effect at its cell, a ray growing to each chip it will
// hit, the spawn bursts of chips it turns into specials, the ball colour of each chip
// colour, and the timings the rainbow's effect controller follows.

#include <map>
#include <string>
#include <vector>

#include "app/pools.h"
#include "board/model/block_type.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"

namespace engine {
class MeshRenderer;
class SkeletonAnimation;
class TemplateLibrary;
}  // namespace engine

namespace board {

class IVisualEffectsController;
class PoolableVisualEffect;

struct RainbowVisualEffectDatabaseAsset {
  engine::Prefab _rainbowActivationEffect;
  engine::Prefab _rainbowBombSpawnEffect;
  engine::Prefab _rainbowRayMeshCreator;
  float _startDelay = 0.5f;
  float _rayShowTime = 0.3f;
  float _raysDuration = 1.0f;
  float _activationDuration = 0.3f;
  float _finishDelay = 0.5f;

  const engine::Prefab& RainbowActivationEffect() const { return _rainbowActivationEffect; }
  const engine::Prefab& RainbowBombSpawnEffect() const { return _rainbowBombSpawnEffect; }
  const engine::Prefab& RainbowRayMeshCreator() const { return _rainbowRayMeshCreator; }
  float StartDelay() const { return _startDelay; }
  float RayShowTime() const { return _rayShowTime; }
  float RaysDuration() const { return _raysDuration; }
  float ActivationDuration() const { return _activationDuration; }
  float FinishDelay() const { return _finishDelay; }
};

struct ChipColorData {
  EChipType _chipType = EChipType::NONE;
  engine::Color _chipColor;
  EChipType ChipType() const { return _chipType; }
  engine::Color ChipColor() const { return _chipColor; }
};

struct RainbowBallColorDatabaseAsset {
  std::vector<ChipColorData> _chipBasedColors;
  const std::vector<ChipColorData>& ChipBasedColors() const { return _chipBasedColors; }
};

struct RainbowContent {
  RainbowVisualEffectDatabaseAsset effects;
  RainbowBallColorDatabaseAsset colors;
};

// {"RainbowVisualEffectDatabaseAsset": {"_rainbowActivationEffect": "<template>", ...,
// "_startDelay": 0.5, ...}, "RainbowBallColorDatabaseAsset": {"_chipBasedColors":
// [{"_chipType": "RED", "_chipColor": "#F0685A"}]}}.
engine::Result<RainbowContent> ParseRainbowContent(const std::string& text, const std::string& source,
                                                   engine::TemplateLibrary& templates);

class IRainbowBallColorProvider {
 public:
  virtual ~IRainbowBallColorProvider() = default;
  // Opaque white for a colour without a row.
  virtual engine::Color GetColor(EChipType chipType) const = 0;
};

class RainbowBallColorProvider : public IRainbowBallColorProvider {
 public:
  explicit RainbowBallColorProvider(const RainbowBallColorDatabaseAsset& database);
  engine::Color GetColor(EChipType chipType) const override;

 private:
  std::map<EChipType, engine::Color> _chipBasedColors;
};

// The effect at a firing rainbow: its lead-in, its loop while the rays go out, its end.
class RainbowActivationEffect : public engine::Behaviour {
 public:
  engine::SkeletonAnimation* _skeletonAnimation = nullptr;
  std::string _preActivationAnimation, _activationAnimation, _endAnimation;
  float _timeStartEffectBG = 0.0f;
  engine::GameObject* _effectBG = nullptr;
  engine::GameObject* _effectEnd = nullptr;
  std::string _effectBGPath, _effectEndPath;  // resolved when the effect first runs

  void End();
  void Update(float deltaTime) override;

 private:
  bool _started = false;
  engine::Subscription _complete;
};

// A ray: a strip mesh from the component to a target, shown from its start up to EffectMask.
class RainbowRayMeshCreator : public engine::Behaviour {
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

  void RunAnimationTarget(engine::Vec3 target, float time);
  void GenerateMesh();
  void Update(float deltaTime) override;
};

class IRainbowVisualEffectFactory {
 public:
  virtual ~IRainbowVisualEffectFactory() = default;
  // New copies, owned by the caller (the rainbow's effect controller destroys them).
  virtual RainbowActivationEffect* CreateRainbowActivation() = 0;
  virtual RainbowRayMeshCreator* CreateRainbowRayMeshCreator() = 0;
  // A pooled burst, timed by its own duration.
  virtual PoolableVisualEffect* CreateBombSpawnEffect() = 0;
};

class RainbowVisualEffectFactory : public IRainbowVisualEffectFactory {
 public:
  // Adds the spawn bursts' pool (25) at once.
  RainbowVisualEffectFactory(const RainbowVisualEffectDatabaseAsset& database,
                             app::IPoolsManager<PoolableVisualEffect>& poolsManager,
                             IVisualEffectsController& visualEffectsController, engine::Scene& scene);
  RainbowActivationEffect* CreateRainbowActivation() override;
  RainbowRayMeshCreator* CreateRainbowRayMeshCreator() override;
  PoolableVisualEffect* CreateBombSpawnEffect() override;

 private:
  const RainbowVisualEffectDatabaseAsset& _database;
  app::IPoolsManager<PoolableVisualEffect>& _poolsManager;
  IVisualEffectsController& _visualEffectsController;
  engine::Scene& _scene;
};

// "RainbowActivationEffect" ("preActivation", "activation", "end", "timeStartEffectBG",
// "effectBG", "effectEnd": child paths) and "RainbowRayMeshCreator" ("meshWidth",
// "yPolyCount", "xPolyCount", over the MeshRenderer of its object).
void RegisterRainbowEffectComponents(engine::TemplateLibrary& templates);

}  // namespace board
