#pragma once
// A coloured block destroyed by damage plays a destroy clip by the direction of the blow
// and bursts in its colour where it stood; blocks flying to a goal, merging into a special,
// ice time bombs and blocks without a colour are drawn elsewhere.

#include <map>
#include <memory>
#include <vector>

#include "app/initialization.h"
#include "app/pools.h"
#include "board/model/block_damage_info.h"
#include "board/model/block_type.h"
#include "board/model/level_loading.h"
#include "board/model/vector2_int.h"
#include "board/ports/block_animator.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/scene/prefab.h"

namespace engine {
class TemplateLibrary;
}

namespace board {

class IBlockAnimationDirectionProvider;
class IBlockDamageController;
class IBlockMatchController;
class IBlockModel;
class IBlockView;
class IGoalDataController;
class IGoalViewDataController;
class ILevelViewController;
class IVisualEffectsController;
class PoolableVisualEffect;

struct ChipVisualEffectData {
  EChipType _chipType = EChipType::NONE;
  engine::Prefab _effectBlueprint;
  std::shared_ptr<app::PoolConfig> _poolConfig;  // none: 10
  EChipType ChipType() const { return _chipType; }
  const engine::Prefab& EffectBlueprint() const { return _effectBlueprint; }
};

struct ChipVisualEffectDatabaseAsset {
  std::vector<ChipVisualEffectData> _destructionEffects;
  const std::vector<ChipVisualEffectData>& DestructionEffects() const { return _destructionEffects; }
};

// {"ChipVisualEffectDatabaseAsset": {"_destructionEffects": [{"_chipType": "RED",
// "_effectBlueprint": "<template>", "_poolConfig": 10}]}}.
engine::Result<ChipVisualEffectDatabaseAsset> ParseChipVisualEffectDatabase(const std::string& text,
                                                                            const std::string& source,
                                                                            engine::TemplateLibrary& templates);

class IChipVisualEffectFactory {
 public:
  virtual ~IChipVisualEffectFactory() = default;
  // A burst of the colour, timed by its own duration; none without a template.
  virtual PoolableVisualEffect* CreateChipDestruction(EChipType chipType) = 0;
};

class IChipVisualEffectController {
 public:
  virtual ~IChipVisualEffectController() = default;
  virtual void HandleBlockDamaged(IBlockModel& block, const BlockDamageInfo& damage) = 0;
};

// Every colour's bursts are made when the level scene starts, before any level loads.
class ChipVisualEffectFactory : public IChipVisualEffectFactory, public app::IOrderedInitializable {
 public:
  ChipVisualEffectFactory(const ChipVisualEffectDatabaseAsset& database,
                          IVisualEffectsController& visualEffectsController,
                          app::IPoolsManager<PoolableVisualEffect>& poolsManager)
      : _database(database), _visualEffectsController(visualEffectsController), _poolsManager(poolsManager) {}
  PoolableVisualEffect* CreateChipDestruction(EChipType chipType) override;
  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::BeforePool; }
  void Initialize() override;

 private:
  const ChipVisualEffectDatabaseAsset& _database;
  IVisualEffectsController& _visualEffectsController;
  app::IPoolsManager<PoolableVisualEffect>& _poolsManager;
  std::map<EChipType, engine::Prefab> _destructionEffects;
};

class ChipVisualEffectController : public IChipVisualEffectController, public engine::IDisposable {
 public:
  // The goals, the direction provider, the match controller and the damage door may be
  // absent: nothing then counts for a goal, every blow plays ON_DESTROY, no match is cached
  // and nothing is heard.
  ChipVisualEffectController(IGoalDataController* goalDataController, IChipVisualEffectFactory& blockEffects,
                             ILevelViewController& levelView,
                             const IBlockAnimationDirectionProvider* blockAnimationDirectionProvider,
                             IBlockMatchController* matchController, IGoalViewDataController* goalViewDataController,
                             IBlockDamageController* damageController);
  void HandleBlockDamaged(IBlockModel& block, const BlockDamageInfo& damage) override;
  void HandleBlocksMatched(const std::vector<std::shared_ptr<IBlockModel>>& blocks);
  void Dispose() override;

 private:
  void AnimateDamage(IBlockView* view, const BlockDamageInfo& damage);

  IGoalDataController* _goalDataController;
  IChipVisualEffectFactory& _blockEffects;
  ILevelViewController& _levelView;
  const IBlockAnimationDirectionProvider* _blockAnimationDirectionProvider;
  IGoalViewDataController* _goalViewDataController;
  // Weak: a cached block may be gone by the next match.
  std::vector<std::weak_ptr<IBlockModel>> _matchedChipsCache;
  engine::Subscription _damageSubscription;
  engine::Subscription _matchSubscription;
};

}  // namespace board
