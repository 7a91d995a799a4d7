#pragma once
// The effect catalogue, the factory over its pools, the controller of timed lives, the
// attacher that makes an effect follow a block's view, and the small components that
// effect and view templates carry.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "app/pools.h"
#include "board/ports/visual_effects.h"
#include "engine/core/load_result.h"
#include "engine/scene/prefab.h"

namespace engine {
class SpriteRenderer;
class TemplateLibrary;
}  // namespace engine

namespace board {

class ILevelViewController;
class IBlockView;

class VisualEffectData : public app::IPoolConfig {
 public:
  EVisualEffectType _effectType = EVisualEffectType::NONE;
  engine::Prefab _effectBlueprint;
  std::int32_t _count = 0;

  EVisualEffectType EffectType() const { return _effectType; }
  const engine::Prefab& EffectBlueprint() const { return _effectBlueprint; }
  std::int32_t Count() const override { return _count; }
  void SetCount(std::int32_t count) override { _count = count; }
};

struct VisualEffectDatabaseAsset {
  std::vector<std::shared_ptr<VisualEffectData>> _effects;
  const std::vector<std::shared_ptr<VisualEffectData>>& Effects() const { return _effects; }
};

// {"VisualEffectDatabaseAsset": {"_effects": [{"_effectType": "BOX_DAMAGE", "_effectBlueprint":
// "<template>", "_count": 4}]}}; every template is checked to exist and parse.
engine::Result<VisualEffectDatabaseAsset> ParseVisualEffectDatabase(const std::string& text, const std::string& source,
                                                                    engine::TemplateLibrary& templates);
std::optional<EVisualEffectType> ParseVisualEffectType(std::string_view name);

class VisualEffectsController : public IVisualEffectsController, public app::IUpdatable, public engine::IDisposable {
 public:
  void ForceFinishAll() override;
  void Register(app::BasePoolableView& controlledVisualEffect) override;
  void UnRegister(app::BasePoolableView& controlledVisualEffect) override;
  void SetTimeLife(PoolableVisualEffect& controlledVisualEffect, float duration) override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

  std::size_t RegisteredCount() const { return _controlledVisualEffects.size(); }
  std::size_t TimedCount() const { return _lifeVisualEffects.size(); }

 private:
  struct Registered {
    app::BasePoolableView* view;
    engine::Subscription activation;
  };
  std::vector<Registered> _controlledVisualEffects;
  std::vector<engine::WeakRef<PoolableVisualEffect>> _lifeVisualEffects;
};

class VisualEffectFactory : public IVisualEffectsFactory, public app::IOrderedInitializable {
 public:
  // `visualEffectData`: the entries mechanic installers bound, in binding order.
  VisualEffectFactory(const VisualEffectDatabaseAsset& database,
                      std::vector<std::shared_ptr<VisualEffectData>> visualEffectData,
                      IVisualEffectsController& visualEffectsController,
                      app::IPoolsManager<PoolableVisualEffect>& poolsManager, engine::Scene& scene);

  PoolableVisualEffect* CreateOne(EVisualEffectType effect) override;
  PoolableVisualEffect* CreateFromPool(EVisualEffectType effect, bool defuleTime) override;
  PoolableVisualEffect* CreateFromPoolPosition(EVisualEffectType effect, engine::Vec3 postion) override;

  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::BeforePool; }
  void Initialize() override;

  static constexpr engine::Vec3 offset{99999.0f, 99999.0f, 0.0f};

 private:
  const VisualEffectDatabaseAsset& _database;
  std::vector<std::shared_ptr<VisualEffectData>> _visualEffectData;
  IVisualEffectsController& _visualEffectsController;
  app::IPoolsManager<PoolableVisualEffect>& _poolsManager;
  engine::Scene& _scene;
  std::map<EVisualEffectType, engine::Prefab> _effects;
};

class VisualEffectAttacher : public IVisualEffectsAttacher, public app::IUpdatable {
 public:
  VisualEffectAttacher(IVisualEffectsFactory& factory, ILevelViewController& levelView)
      : _factory(factory), _levelView(levelView) {}
  void CreateAttachedEffect(EVisualEffectType effect, IBlockModel& block) override;
  void CustomUpdate(float deltaTime) override;
  struct AnimationData {
    IBlockView* View;
    PoolableVisualEffect* Effect;
  };
  const std::vector<AnimationData>& Animations() const { return _animations; }
  std::size_t Attached() const { return _animations.size(); }

 private:
  IVisualEffectsFactory& _factory;
  ILevelViewController& _levelView;
  std::vector<AnimationData> _animations;
};

// A one-shot effect that can be disposed of.
class IVisualEffect : public engine::IDisposable {};

// A self-timed one-shot: raises OnFinish once its duration has passed.
class VisualEffect : public engine::Behaviour, public IVisualEffect {
 public:
  engine::Event<VisualEffect&> OnFinish;
  float _duration = 1.0f;
  float _timer = 0.0f;

  engine::Vec3 Position() const;
  void SetPosition(engine::Vec3 p);
  void ForceFinish();
  void Dispose() override;
  void Update(float deltaTime) override;

 protected:
  void OnDestroy() override;

 private:
  bool _destroyed = false;
};

// A shadow under a flying object that shrinks and fades with the flight's scale.
class ShadowEffect : public engine::Behaviour {
 public:
  engine::GameObject* _parent = nullptr;
  ui::TweenPathAnimation* _pathAnimation = nullptr;
  engine::SpriteRenderer* _shadowSprite = nullptr;
  float _shadowOffsetY = 0.3f;
  float _minAlpha = 0.2f;
  float _maxAlpha = 0.6f;
  bool OnPlayAwake = false;
  // Child paths of the shadow and of the flying object ("." : its own object), resolved
  // when first used.
  std::string _shadowPath;
  std::string _parentPath;

  void Init(const std::string* shadowIcon);
  void OnUpdateScale(float s);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Resolve();

  engine::Subscription _scaleSubscription;
  bool _started = false;
};

// Sets the listed objects to the opposite of `Activates` when its object is activated and
// to `Activates` once `_delay` seconds have passed.
class ActorObjectDelayedSwitch : public engine::Behaviour {
 public:
  float _delay = 0.0f;
  std::vector<engine::GameObject*> _objects;
  std::vector<std::string> _objectPaths;  // resolved into _objects when first enabled
  void Update(float deltaTime) override;

 protected:
  explicit ActorObjectDelayedSwitch(bool activates) : _activates(activates) {}
  void OnEnable() override;

 private:
  bool _activates;
  float _timer = 0.0f;
};

// Turns the listed objects on after the delay.
class ActorObjectDelayedActivation : public ActorObjectDelayedSwitch {
 public:
  ActorObjectDelayedActivation() : ActorObjectDelayedSwitch(true) {}
};

// The mirror: turns them off after the delay.
class ActorObjectDelayedDeactivation : public ActorObjectDelayedSwitch {
 public:
  ActorObjectDelayedDeactivation() : ActorObjectDelayedSwitch(false) {}
};

class ActorObjectEnabled : public engine::Behaviour {
 public:
  std::vector<engine::GameObject*> _enable;
  std::vector<engine::GameObject*> _disable;
  std::vector<std::string> _enablePaths, _disablePaths;  // resolved when first enabled

 protected:
  void OnEnable() override;
};

// Records the look of a pooled view's children and restores it.
class ActorObjectStateBaker : public engine::Component {
 public:
  std::vector<engine::GameObject*> _transformLocalScales;
  std::vector<engine::GameObject*> _transformLocalPositions;
  std::vector<engine::GameObject*> _objectActivations;
  std::vector<engine::SpriteRenderer*> _spriteRendererColors;
  // Child paths of the four lists, resolved by the first Bake.
  std::vector<std::string> _scalePaths, _positionPaths, _activationPaths, _colorPaths;

  void Bake();
  void Load();

 private:
  std::vector<engine::Vec3> _bakedTransformScales;
  std::vector<engine::Vec3> _backedTransfomLocalPositions;
  std::vector<engine::Vec3> _bakedTransfomLocalRotations;
  std::vector<bool> _bakedObjectSelfActivations;
  std::vector<engine::Color> _bakedSpriteRendererColors;
  std::vector<std::optional<engine::Vec2>> _bakedSpriteRendererSizes;
};

// Each instance woken later draws above the earlier ones.
class ActorObjectStatickSortOrder : public engine::Component {
 public:
  // One counter for the whole run.
  static std::int32_t count;
  engine::SpriteRenderer* _srObjects = nullptr;
  std::string _srPath;  // the renderer's child path ("" : its own object)

 protected:
  // Its first enabling: the whole template exists by then.
  void OnEnable() override;

 private:
  bool _woken = false;
};

// "PoolableVisualEffect" ("duration", "inverse"), "VisualEffect" ("duration"),
// "ActorObjectDelayedActivation" / "ActorObjectDelayedDeactivation" ("delay", "objects"),
// "ActorObjectEnabled" ("enable", "disable"), "ActorObjectStatickSortOrder" ("sprite"),
// "ShadowEffect" ("parent", "shadow", "offsetY", "minAlpha", "maxAlpha", "playOnAwake"),
// "ActorObjectStateBaker" ("scales", "positions", "activations", "colors").
// Object lists are child paths, resolved when the component first runs.
void RegisterEffectComponents(engine::TemplateLibrary& templates);

}  // namespace board
