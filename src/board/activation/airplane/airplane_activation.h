#pragma once
// The airplane controller: start explosions, airplanes in flight and their arrival
// explosions for the whole level, advanced in the board's fixed step (order 4). It keeps the
// board busy while anything of it runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/main_loop.h"
#include "board/activation/airplane/block_airplane_activation.h"
#include "board/activation/airplane/target_priority.h"
#include "board/activation/explosion/explosion_pattern.h"
#include "board/loop/mechanic.h"
#include "board/model/level_loading.h"
#include "board/ports/visual_effects.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace board {

class ILevelModel;
class ILevelViewController;
class BoardAnnouncements;
class IBlockMovementBezieAnimator;
class IBlockDamageController;
class IBlockIgnoreDamageController;
class IRocketExplosionObstacleController;
class IInteractionContext;
class StartExplosionData;
struct BlockModelSettingsDatabaseAsset;
struct MovementLoopAnimationCurveData;

// Our own flight settings: used when the flight animator reports no duration (an effect
// without a path, or no animator in the scene).
struct AirplaneSettingsAsset {
  // Cells per second along the straight line to the target.
  float _flightSpeed = 12.0f;
  // No flight is shorter, so a neighbour target still reads as a flight.
  float _minFlightTime = 0.25f;
};

engine::Result<AirplaneSettingsAsset> LoadAirplaneSettingsAsset(const std::string& path);
engine::Result<AirplaneSettingsAsset> ParseAirplaneSettingsAsset(const std::string& text, const std::string& source);

// A pooled effect that forgets itself when its pool takes it back, so a retired effect that
// went to someone else is never hidden by us.
class TrackedVisualEffect {
 public:
  void Set(PoolableVisualEffect* effect);
  PoolableVisualEffect* Get() const { return _effect; }
  // Hands the effect back to its pool.
  void Hide();

 private:
  PoolableVisualEffect* _effect = nullptr;
  engine::Subscription _activation;
  engine::Subscription _destroy;
};

enum class StateAirplaneData : std::int32_t { Start = 0, Waite = 1, Finish = 2 };

struct AirplaneData {
  StateAirplaneData State = StateAirplaneData::Start;
  TrackedVisualEffect EffectoActivaton;
  TrackedVisualEffect EffectoMove;
  Vector2Int StartPosition;
  std::shared_ptr<IBlockModel> Target;
  Vector2Int TargetPosition;
  engine::Vec3 Position;
  std::shared_ptr<IBlockModel> EndBomb;
  bool MoveBomb = false;
  ExplosionData EndExplosion;
  EVisualEffectType EffectType = EVisualEffectType::AIRPLANE_MOVE_RIGHT_DOWN;
  const MovementLoopAnimationCurveData* AnimationCurveData = nullptr;
  float Time = 0.0f;
};

class BlockAirplaneActivationController : public IBlockAirplaneActivationController,
                                          public ILevelLoadingStart,
                                          public app::IOrderUpdatable,
                                          public IStateContextMechanic,
                                          public IContextClient,
                                          public engine::IDisposable {
 public:
  static constexpr std::int32_t PREBOOSTAIR = 1;
  static constexpr std::int32_t PREBOOSTAIR2 = 2;
  static constexpr std::int32_t kOrder = 4;

  enum class StateAnimData : std::int32_t { Start = 0, Foreach = 1, Finish = 2 };

  struct AnimationExplosion {
    StateAnimData State = StateAnimData::Start;
    std::shared_ptr<IBlockModel> Bomb;
    Vector2Int BombPosition;
    ExplosionData Data;
    bool Activeting = false;
    std::shared_ptr<IBlockModel> TwoActiveted;
    EBlockType FinishAirplaneBlockType = EBlockType::BOMB;
    std::optional<CellSet> IgnoreTarget;
    float Time = 0.0f;
    std::vector<Vector2Int> UnlockList;
    std::shared_ptr<StartExplosionData> Explosion;
    std::optional<ExplosionWaves> Enumerator;
  };

  // Audio, effects and the flight animator are optional: without them nothing is heard or
  // shown and flights take the time of our own settings.
  struct Presentation {
    ILevelViewController& levelView;
    IVisualEffectsFactory* effects = nullptr;
    BoardAnnouncements* announcements = nullptr;
    IBlockMovementBezieAnimator* flights = nullptr;
    // The flight curve of the i-th airplane of a launch (LoopAnimationCurveDatabaseAsset's
    // _airplanes); empty, or none for an index past the table: the animator's own curve.
    std::function<const MovementLoopAnimationCurveData*(std::int32_t)> airplaneCurves;
  };

  BlockAirplaneActivationController(Presentation presentation, const IBlockExplosionDataProvider& explosionData,
                                    const IBlockExplosionPatternProvider& patterns, IBlockDamageController& damage,
                                    IBlockIgnoreDamageController& ignores, IBlockPriorityController& priority,
                                    ITargetBlockPriorityController& targets,
                                    IRocketExplosionObstacleController& obstacles, IInteractionContext& context,
                                    const ILevelModel& levelModel, app::IAmbitEventFixedUpdate& timers,
                                    const BlockModelSettingsDatabaseAsset& blockSettings,
                                    const AirplaneSettingsAsset& settings);

  void EnablePreboost(bool enable) override { _preboost = enable; }
  void Activate(IBlockModel& airBomb) override;
  // Without start settings nothing fires.
  void ActivateTarget(IBlockModel& airBomb, std::int32_t count, const ExplosionData* startdata, IBlockModel* endBomb,
                      const ExplosionData* enddata, const std::vector<Vector2Int>* lockPositions) override;

  void OnLevelLoadingStart() override;
  std::int32_t Order() const override { return kOrder; }
  void CustomFixedUpdate(float deltaTime) override;
  bool IsWorkContext() const override { return !_expAnimations.empty() || !_airAnimations.empty(); }
  void Dispose() override;

  // For tests and the debug view.
  const std::vector<std::shared_ptr<AirplaneData>>& Airplanes() const { return _airAnimations; }
  const std::vector<std::unique_ptr<AnimationExplosion>>& Explosions() const { return _expAnimations; }

 private:
  void RunBombExplosion(std::shared_ptr<IBlockModel> bomb, Vector2Int bombPosition, const ExplosionData& data,
                        bool activeting, std::shared_ptr<IBlockModel> twoActiveted, EBlockType finishAirplaneBlockType,
                        std::optional<CellSet> ignoreTarget);
  PoolableVisualEffect* RunEffect(EVisualEffectType type, engine::Vec3 position, bool defaultTime);
  void AdvanceExplosions(float deltaTime);
  void AdvanceAirplanes(float deltaTime);
  void TakeOff(const std::shared_ptr<AirplaneData>& air);
  void Arrive(AirplaneData& air);
  void SetTarget(AirplaneData& air);
  float FlightTime(Vector2Int from, Vector2Int to) const;
  void StopAllAnimations();

  Presentation _presentation;
  const IBlockExplosionDataProvider& _explosionData;
  const IBlockExplosionPatternProvider& _patterns;
  IBlockDamageController& _damage;
  IBlockIgnoreDamageController& _ignores;
  IBlockPriorityController& _priority;
  ITargetBlockPriorityController& _targets;
  IRocketExplosionObstacleController& _obstacles;
  IInteractionContext& _context;
  const ILevelModel& _levelModel;
  app::IAmbitEventFixedUpdate& _timers;
  const BlockModelSettingsDatabaseAsset& _blockSettings;
  const AirplaneSettingsAsset& _settings;

  std::vector<std::shared_ptr<AirplaneData>> _airAnimations;
  std::vector<std::unique_ptr<AnimationExplosion>> _expAnimations;
  std::unordered_set<const IBlockModel*> _hashAirBomb;
  std::vector<std::unique_ptr<TrackedVisualEffect>> _hashEffects;
  bool _preboost = false;
};

}  // namespace board
