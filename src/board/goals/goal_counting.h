#pragma once
// Goal counting: which goal kinds a board event serves, and how a goal change travels.
// A change never lands at the moment of the event: it reserves one object in every goal
// model that still needs the kind, flies an icon there, and only the landing releases
// the reservation and changes the amount. The reservations keep more icons from flying
// than a model still needs.

#include <array>
#include <cstdint>
#include <vector>

#include "board/model/goal_data_controller.h"
#include "board/model/kind_goal_source.h"
#include "board/model/level_data_model.h"
#include "board/model/level_loading.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace app {
class IFiberManager;
}

namespace board {

class IGoalAnimator;
class IGoalModel;
class ILevelGoalModel;
class IBlockViewProgress;
class ILevelViewTransform;
class IBlockWaiteAnimationAnimator;
class IBlockDamageController;
class IBlockSingleActivationController;
class IBlockDoubleActivationController;
class IBoostersActivationController;
class IInteractionContext;
class ICoinsRewardProvider;
class IJellyLevelDataModel;
class IBlockJamMechanic;
class ISalverController;
class IPlaidModel;
class ITicketController;
struct BlockModelSettingsDatabaseAsset;
struct BlockDamageInfo;
struct GoalEffectData;

class GoalDataController : public IGoalDataController, public ILevelLoadingStart, public engine::IDisposable {
 public:
  explicit GoalDataController(ILevelGoalModel& levelGoalModel);

  EGoalType TwoBombToGoal(EBlockType block1, EBombType bomb1, EBlockType block2, EBombType bomb2) const override;
  std::vector<EGoalType> FullBlockToGoal(EBlockType block, EChipType chip, EBombType bomb) const override;
  bool IsBlockToGoal(EBlockType block, EChipType chip, EBombType bomb, bool fullGoals) const override;
  bool IsBlockToGoal(const IBlockModelBehaviour& layer, bool fullGoals) const override;
  bool IsBlockCountToGoal(EBlockType block, EChipType chip, EBombType bomb, std::int32_t needBlock,
                          bool fullGoals) const override;
  bool IsBlockCountToGoal(const IBlockModelBehaviour& layer, std::int32_t needBlock, bool fullGoals) const override;
  std::int32_t GetGoalAmount(EBlockType block, EChipType chip, EBombType bomb, bool fullGoals) const override;
  std::int32_t GetGoalAmount(EGoalType goal, bool fullGoals) const override;
  std::vector<IGoalModel*> GetGoalModel(EGoalType goal) const override;
  void ModifyGoal(EGoalType goal, std::int32_t amount) override;
  void ReservModifyGoal(IGoalModel& goalModel, EGoalType goal, std::int32_t amount) override;
  void RegisterGoalModel(IGoalModel& goal) override;
  void UnregisterGoalModel(IGoalModel& goal) override;

  void OnLevelLoadingStart() override { ClearInFlight(); }
  void Dispose() override { ClearInFlight(); }

 private:
  // In-flight icons per kind, indexed by the kind's number + 1 (None is -1).
  using InFlight = std::array<std::int32_t, static_cast<std::size_t>(EGoalType::EventRoomMark) + 2>;
  struct ModelFlights {
    IGoalModel* model;
    InFlight flying;
  };

  static std::size_t Slot(EGoalType goal);
  std::int32_t OpenAmount(const ModelFlights& entry, EGoalType goal) const;
  const ModelFlights* Find(const IGoalModel& model) const;
  void ClearInFlight();

  ILevelGoalModel& _levelGoalModel;
  ModelFlights _level;
  // The registered local goal models (plaids), in registration order.
  std::vector<ModelFlights> _goals;
};

// Sends one goal change of `amount` toward every model that still needs the kind: one
// reservation and one icon per model, the change applied when the icon lands. Icons from
// the upper half of the world bulge the other way, so a burst does not cross the board.
void FlyGoalChange(IGoalDataController& goals, IGoalAnimator& animator, engine::Vec3 from, EGoalType goal,
                   std::int32_t amount);
// The same with a prepared icon record (tickets fly with their own sprite and pose).
void FlyGoalChange(IGoalDataController& goals, IGoalAnimator& animator, const GoalEffectData& data, EGoalType goal,
                   std::int32_t amount);

// The board's sources of goal objects. Those a scene may lack are pointers: a scene
// without jelly, jam, salvers, tickets or the completion boosters simply counts nothing
// from them; without plaids no local goal is registered. `kinds` are the connections of
// the kinds that count through their own events, in registry order.
struct GoalSources {
  IBlockDamageController& damage;
  IBlockSingleActivationController& singleActivation;
  IBlockDoubleActivationController& doubleActivation;
  IJellyLevelDataModel* jelly = nullptr;
  IBlockJamMechanic* jam = nullptr;
  ISalverController* salvers = nullptr;
  ILevelDataModel<IPlaidModel>* plaids = nullptr;
  ITicketController* tickets = nullptr;
  std::vector<KindGoalConnection> kinds{};
  IBoostersActivationController* completionBoosters = nullptr;
  ICoinsRewardProvider* coinsReward = nullptr;
};

// The goal counting's marker: it has no operation of its own.
class IGoalController {
 public:
  virtual ~IGoalController() = default;
};

// Listens to the board's events and turns each into goal changes; it has no operation
// of its own, so it is made with the scene.
class GoalController : public IGoalController, public IGoalCounting, public engine::IDisposable {
 public:
  GoalController(IGoalDataController& goalData, IGoalAnimator& goalAnimator, ILevelViewTransform& levelView,
                 IBlockViewProgress& viewProgress, IBlockWaiteAnimationAnimator& clipWaiter,
                 IGoalViewDataController& goalViewData, IInteractionContext& interactionContext,
                 const BlockModelSettingsDatabaseAsset& settings, app::IFiberManager& fibers, GoalSources sources);
  ~GoalController() override;
  void Dispose() override;

  void ChangeFromCell(Vector2Int cell, EGoalType goal) override;

  // A counted block stays on the board while its clip before the goal plays; what shows it
  // lifts it above its neighbours.
  engine::Event<IBlockModel&> OnBlockHeldForGoal;
  // A block counted with no clip before the goal: what shows it ends the clip it plays, and
  // its effects too when the count took its last layer (`lastLayer`).
  engine::Event<IBlockModel&, bool> OnBlockCountedAtOnce;

 private:
  void OnLayerDestroyed(IBlockModel& block, const BlockDamageInfo& info);
  void OnCocosDamaged(IBlockModel& block, const BlockDamageInfo& info);
  void OnBlockDestroyed(IBlockModel& block);
  void OnSingleActivation(IBlockModel& block);
  void OnDoubleActivation(IBlockModel& blockA, IBlockModel& blockB);
  void OnBlockToCoin(IBlockModel& block);

  // Flies `amount` from the block's view, or from its cell when it has none.
  void ChangeFromBlock(const IBlockModel& block, EGoalType goal, std::int32_t amount = -1);
  // Holds the cell for the kind's time while the object leaves it; no row, no hold.
  void LockForGoal(Vector2Int cell, EGoalType goal);
  // The before-goal clip, then the icon; false when the clip did not start.
  bool PlayBeforeGoal(IBlockModel& block, EGoalType goal, bool waitDestroy);

  IGoalDataController& _goalData;
  IGoalAnimator& _goalAnimator;
  ILevelViewTransform& _levelView;
  IBlockViewProgress& _viewProgress;
  IBlockWaiteAnimationAnimator& _clipWaiter;
  IGoalViewDataController& _goalViewData;
  IInteractionContext& _interactionContext;
  const BlockModelSettingsDatabaseAsset& _settings;
  app::IFiberManager& _fibers;
  GoalSources _sources;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
