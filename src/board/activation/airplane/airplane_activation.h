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

#include "app/fibers.h"
#include "app/main_loop.h"
#include "board/activation/airplane/block_airplane_activation.h"
#include "board/activation/airplane/target_priority.h"
#include "board/activation/explosion/explosion_pattern.h"
#include "board/loop/mechanic.h"
#include "board/model/level_loading.h"
#include "board/ports/visual_effect_type.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace board {

class ILevelModel;
class ILevelViewTransform;
class BoardAnnouncements;
class IBlockDamageController;
class IBlockIgnoreDamageController;
class IRocketExplosionObstacleController;
class IInteractionContext;
class StartExplosionData;
struct BlockModelSettingsDatabaseAsset;
struct MovementLoopAnimationCurveData;

// One airplane's activation animation as a record: the airplane, the target it waits for
// or flies to, the cells it must not pick and the routine that runs it. No flight of the
// level fills one yet.
struct AirplaneActivationAnimationModel {
  std::shared_ptr<IBlockModel> Bomb;
  bool WaiteTarget = false;
  Vector2Int Target;
  std::unordered_set<Vector2Int> IgnoreTarget;
  std::shared_ptr<app::IFiberHandle> Handle;
};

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

struct AirplaneData;

// What shows the airplanes at work: the explosions where they start and land, each airplane
// waiting on its launch cell, then flying to its target. A flight lasts as long as its show
// says; the rules keep every other time. A run without views binds NullAirplaneShow.
class IAirplaneShow {
 public:
  virtual ~IAirplaneShow() = default;
  // An explosion's effect on a cell.
  virtual void ShowExplosion(EVisualEffectType effect, Vector2Int cell) = 0;
  // The airplane stands ready on its launch cell.
  virtual void ShowLaunch(const AirplaneData& air, Vector2Int cell) = 0;
  // The airplane leaves its launch cell for its target with the look of its heading; the
  // seconds its flight lasts, or 0 when nothing shows it flying.
  virtual float ShowFlight(const AirplaneData& air) = 0;
  // The airplane has reached its target.
  virtual void ShowArrival(const AirplaneData& air) = 0;
  // The level starts over: everything shown goes.
  virtual void Clear() = 0;
};

class NullAirplaneShow : public IAirplaneShow {
 public:
  void ShowExplosion(EVisualEffectType, Vector2Int) override {}
  void ShowLaunch(const AirplaneData&, Vector2Int) override {}
  float ShowFlight(const AirplaneData&) override { return 0.0f; }
  void ShowArrival(const AirplaneData&) override {}
  void Clear() override {}
};

enum class StateAirplaneData : std::int32_t { Start = 0, Waite = 1, Finish = 2 };

struct AirplaneData {
  StateAirplaneData State = StateAirplaneData::Start;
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

  // Audio is optional: without it nothing is heard. Flights the show does not time take
  // the time of our own settings.
  struct Presentation {
    const ILevelViewTransform& levelView;
    IAirplaneShow& show;
    BoardAnnouncements* announcements = nullptr;
    // The flight curve of the i-th airplane of a launch (LoopAnimationCurveDatabaseAsset's
    // _airplanes); empty, or none for an index past the table: the show's own curve.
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
  bool _preboost = false;
};

}  // namespace board
