/*
 * Splits a running battle pass season into interfaces and classes that hold one another by
 * reference. The saved season behind IBattlePassStorage is their shared state: the clock, the
 * season controller, the condition reporter, the progress, the step controller and two of the rule
 * models take it. A step change runs along a chain: the step controller holds a handler, the
 * handler holds a provider of rule models, and a model reports back through a callback that ends
 * in OnChangeState. The references carry no ownership, so the objects behind them must outlive
 * their holders.
 */
#pragma once
// A season's life in the home scene: when it starts, continues and ends (the controller
// and its clock), where the player stands on the track (the progress), and the state of
// every step of every reward track (the step controller with one rule model per track).

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "config/conditions/event_condition_reporter.h"
#include "engine/core/event.h"
#include "events/battle_pass/model/battle_pass_config.h"
#include "events/battle_pass/model/battle_pass_storage.h"

namespace app {
class IDateTimeProvider;
}
namespace config {
class IConditionsChecker;
}
namespace economy {
class ICurrencyStorage;
}
namespace storage {
class IStorageTransactions;
}

namespace events {

// ---- clock ----

class IBattlePassTimeController {
 public:
  virtual ~IBattlePassTimeController() = default;
  // ForceFinishTime raises this too, so a subscriber can't take it as proof that the saved finish
  // date has passed.
  engine::Event<> OnTimeEnded;
  // The saved finish minus now is at most 0 seconds.
  virtual bool IsBattlePassExpired() const = 0;
  // Moves the saved finish later by whole hours.
  virtual void AddFinishDate(std::int32_t hours) = 0;
  // Seconds left: 0 before the start and after the finish.
  virtual double GetRemainingTime() const = 0;
  virtual void AllowUpdateTime(bool canUpdate) = 0;
  virtual void ForceFinishTime() = 0;
};

// Keeps no start or finish of its own: the dates are in the storage and the present time comes
// from the clock, so a new instance over the same storage works with the same season.
class BattlePassTimeController : public IBattlePassTimeController, public app::IUpdatable {
 public:
  BattlePassTimeController(IBattlePassStorage& storage, app::IDateTimeProvider& clock)
      : _storage(storage), _clock(clock) {}
  bool IsBattlePassExpired() const override;
  void AddFinishDate(std::int32_t hours) override;
  double GetRemainingTime() const override;
  void AllowUpdateTime(bool canUpdate) override { _allowUpdate = canUpdate; }
  // Raises the event without moving the saved finish. With five hours left, IsBattlePassExpired
  // can still answer false while the subscribers react.
  void ForceFinishTime() override { OnTimeEnded.Raise(); }
  void CustomUpdate(float deltaTime) override;

 private:
  IBattlePassStorage& _storage;
  app::IDateTimeProvider& _clock;
  // Not saved, and false in a new controller, so permission has to be given again with
  // AllowUpdateTime(true) after each construction.
  bool _allowUpdate = false;
};

// ---- season controller ----

class IBattlePassController {
 public:
  virtual ~IBattlePassController() = default;
  // True for a new season, false for one continued.
  engine::Event<bool> OnStarted;
  engine::Event<> OnFinished;
  engine::Event<> OnTimeIsOver;
  // Continues the running season or starts the one whose window is open; whether a
  // season runs afterwards.
  virtual bool TryStartEvent() = 0;
  virtual bool TryFinishEvent() = 0;
  virtual void EventBriefingStart() = 0;
  virtual void EventBriefingEnd() = 0;
  virtual void TryForceStartEvent(const std::string& seasonId) = 0;
  virtual void TryForceFinishEvent() = 0;
};

class BattlePassController : public IBattlePassController, public engine::IDisposable {
 public:
  BattlePassController(IBattlePassStorage& storage, economy::ICurrencyStorage& currencies,
                       IBattlePassTimeController& timeController, config::IConditionsChecker& conditions,
                       IBattlePassConfigProvider& config, app::IDateTimeProvider& clock,
                       storage::IStorageTransactions& transactions)
      : _storage(storage),
        _currencies(currencies),
        _timeController(timeController),
        _conditions(conditions),
        _config(config),
        _clock(clock),
        _transactions(transactions) {}

  bool TryStartEvent() override;
  bool TryFinishEvent() override;
  void EventBriefingStart() override;
  // Nothing to undo here: the call is accepted at any moment and changes no state.
  void EventBriefingEnd() override {}
  void TryForceStartEvent(const std::string& seasonId) override;
  // Goes straight to the controller's own OnTimeEnded. This line neither asks the clock nor raises
  // the time controller's event.
  void TryForceFinishEvent() override { OnTimeEnded(); }
  void Dispose() override;

 private:
  void TryStartByDate();
  // A new season's id, dates and start, as one change.
  void StartSeason(const std::string& seasonId, engine::DateTime start, engine::DateTime finish);
  void Begin();
  void RepairSeasonId();
  void OnTimeEnded();

  IBattlePassStorage& _storage;
  economy::ICurrencyStorage& _currencies;
  IBattlePassTimeController& _timeController;
  config::IConditionsChecker& _conditions;
  IBattlePassConfigProvider& _config;
  app::IDateTimeProvider& _clock;
  // The storage setters save one by one, so the id, the dates and the start of a new season need a
  // transaction around them; otherwise a stop halfway could leave a new id beside old dates.
  storage::IStorageTransactions& _transactions;
  engine::Subscription _timeEnded;
};

// The rules' view of the season: "BattlePass" is active while it runs.
class BattlePassConditionReporter : public config::IEventConditionReporter {
 public:
  BattlePassConditionReporter(IBattlePassStorage& storage, app::IDateTimeProvider& clock)
      : _storage(storage), _clock(clock) {}
  app::ELauncherType EventId() const override { return app::ELauncherType::BattlePass; }
  // Reads the saved flag and not the dates: a season past its finish still counts as active until
  // the flag is cleared.
  bool IsActive() const override { return _storage.IsRunning(); }
  engine::TimeSpan GetTimeLeft() const override;

 private:
  IBattlePassStorage& _storage;
  app::IDateTimeProvider& _clock;
};

// ---- progress ----

struct BattlePassProgressModel {
  std::int32_t CurrentStep = 0;
  std::int32_t NextStep = 0;
  std::int32_t Points = 0;
  // Compares all three fields, so points gained inside one step also make a new position: {2, 3,
  // 10} differs from {2, 3, 15} although both steps are the same.
  bool operator==(const BattlePassProgressModel&) const = default;
};

// The position for a points balance over the step costs: the current step, the next,
// and the points inside the current step; `complete` when every step is covered.
BattlePassProgressModel PositionForPoints(const std::vector<std::int32_t>& stepPoints, std::int32_t points,
                                          const BattlePassProgressModel& saved);

class IBattlePassProgressController {
 public:
  virtual ~IBattlePassProgressController() = default;
  engine::Event<> OnProgressChanged;
  virtual const BattlePassProgressModel& Current() const = 0;
  virtual const BattlePassProgressModel& Previous() const = 0;
  // Recalculates the position from the points balance and saves it.
  virtual void Check() = 0;
  // The position shown: Previous becomes Current.
  virtual void UpdateData() = 0;
};

class BattlePassProgressController : public IBattlePassProgressController {
 public:
  BattlePassProgressController(IBattlePassStorage& storage, IBattlePassConfigProvider& config,
                               economy::ICurrencyStorage& currencies)
      : _storage(storage), _config(config), _currencies(currencies) {}
  // Current and Previous return references to the members, not copies. A caller that wants to
  // compare positions across a Check or an UpdateData has to copy the value first.
  const BattlePassProgressModel& Current() const override { return _current; }
  const BattlePassProgressModel& Previous() const override { return _previous; }
  void Check() override;
  // Overwrites the old position, so whoever shows the move must read Previous before this call.
  // With Previous {1, 2, 5} and Current {2, 3, 0}, both are {2, 3, 0} afterwards. Nothing is saved
  // and no event is raised.
  void UpdateData() override { _previous = _current; }

 private:
  IBattlePassStorage& _storage;
  IBattlePassConfigProvider& _config;
  economy::ICurrencyStorage& _currencies;
  // Both positions start as zeros, as the constructor does not load the saved steps. Until Check
  // has run, they say nothing about where the player stands.
  BattlePassProgressModel _current;
  BattlePassProgressModel _previous;
};

// ---- step states ----

struct BattlePassRewardProgressData {
  std::int32_t RewardIndex = 0;
  EBattlePassRewardConfigType RewardType = EBattlePassRewardConfigType::None;
  EBattlePassStepState RewardState = EBattlePassStepState::Empty;
};

using BattlePassStepChanged = std::function<void(EBattlePassRewardConfigType, BattlePassStepData&)>;

// The rules of one track. A model gets the step by pointer and can change it in place; onChange is
// its way to tell the step controller, which otherwise would not learn of the change from the
// call, as both handlers return nothing.
class IBattlePassDataBehaviourModel {
 public:
  virtual ~IBattlePassDataBehaviourModel() = default;
  virtual EBattlePassRewardConfigType BehaviourType() const = 0;
  // `stepCompleted`: the player's progress has reached the step.
  virtual void HandleStepTake(BattlePassStepData* stepData, bool stepCompleted,
                              const BattlePassStepChanged& onChange) = 0;
  virtual void HandleRewardTake(BattlePassStepData* stepData, const BattlePassStepChanged& onChange) = 0;
};

// Holds no storage, unlike the Premium and Final models: its methods have the step and the
// stepCompleted flag to go by, not the season's premium state.
class FreeDataBehaviourModel : public IBattlePassDataBehaviourModel {
 public:
  EBattlePassRewardConfigType BehaviourType() const override { return EBattlePassRewardConfigType::Free; }
  void HandleStepTake(BattlePassStepData* stepData, bool stepCompleted, const BattlePassStepChanged& onChange) override;
  void HandleRewardTake(BattlePassStepData* stepData, const BattlePassStepChanged& onChange) override;
};

// Takes the storage because a premium step can depend on more than progress: the pass flags, such
// as IsPremiumActive, are reachable through it.
class PremiumDataBehaviourModel : public IBattlePassDataBehaviourModel {
 public:
  explicit PremiumDataBehaviourModel(IBattlePassStorage& storage) : _battlePassStorage(storage) {}
  EBattlePassRewardConfigType BehaviourType() const override { return EBattlePassRewardConfigType::Premium; }
  void HandleStepTake(BattlePassStepData* stepData, bool stepCompleted, const BattlePassStepChanged& onChange) override;
  void HandleRewardTake(BattlePassStepData* stepData, const BattlePassStepChanged& onChange) override;

 private:
  IBattlePassStorage& _battlePassStorage;
};

class FinalDataBehaviourModel : public IBattlePassDataBehaviourModel {
 public:
  explicit FinalDataBehaviourModel(IBattlePassStorage& storage) : _dataStorage(storage) {}
  EBattlePassRewardConfigType BehaviourType() const override { return EBattlePassRewardConfigType::Final; }
  void HandleStepTake(BattlePassStepData* stepData, bool stepCompleted, const BattlePassStepChanged& onChange) override;
  void HandleRewardTake(BattlePassStepData* stepData, const BattlePassStepChanged& onChange) override;

 private:
  IBattlePassStorage& _dataStorage;
};

class IBattlePassDataModelBehaviorProvider {
 public:
  virtual ~IBattlePassDataModelBehaviorProvider() = default;
  virtual IBattlePassDataBehaviourModel* GetBehaviour(EBattlePassRewardConfigType rewardType) = 0;
};

class BattlePassDataModelBehaviorProvider : public IBattlePassDataModelBehaviorProvider {
 public:
  // Two models of one track are a wiring error: throws std::logic_error.
  explicit BattlePassDataModelBehaviorProvider(std::vector<IBattlePassDataBehaviourModel*> models);
  IBattlePassDataBehaviourModel* GetBehaviour(EBattlePassRewardConfigType rewardType) override;

 private:
  // Holds plain pointers and declares no destructor, so the models stay owned by whoever built
  // them and must outlive the provider. The track is the key, which leaves room for one model per
  // track.
  std::map<EBattlePassRewardConfigType, IBattlePassDataBehaviourModel*> _behaviourModels;
};

class IBattlePassStepDataHandler {
 public:
  virtual ~IBattlePassStepDataHandler() = default;
  virtual void HandleGetStep(EBattlePassRewardConfigType dataType, BattlePassStepData* stepData, bool stepTaken,
                             const BattlePassStepChanged& onChangeState) = 0;
  virtual void HandleGetReward(EBattlePassRewardConfigType dataType, BattlePassStepData* stepData,
                               const BattlePassStepChanged& onChangeState) = 0;
};

// Keeps no step state, just the provider. The track in dataType is what selects the rules, so a
// new track needs its own model in the provider.
class BattlePassStepStepDataHandler : public IBattlePassStepDataHandler {
 public:
  explicit BattlePassStepStepDataHandler(IBattlePassDataModelBehaviorProvider& provider) : _provider(provider) {}
  void HandleGetStep(EBattlePassRewardConfigType dataType, BattlePassStepData* stepData, bool stepTaken,
                     const BattlePassStepChanged& onChangeState) override;
  void HandleGetReward(EBattlePassRewardConfigType dataType, BattlePassStepData* stepData,
                       const BattlePassStepChanged& onChangeState) override;

 private:
  IBattlePassDataModelBehaviorProvider& _provider;
};

class IBattlePassStepController {
 public:
  virtual ~IBattlePassStepController() = default;
  engine::Event<const BattlePassRewardProgressData&> OnRewardStateChange;
  virtual void TryInitData(bool newRun) = 0;
  // The reward of that step of that track was granted.
  virtual void TryUpdateStep(std::int32_t step, EBattlePassRewardConfigType rewardType) = 0;
  virtual void TryUpdateStepsData() = 0;
};

class BattlePassStepController : public IBattlePassStepController, public app::IOrderedInitializable {
 public:
  BattlePassStepController(IBattlePassStorage& storage, IBattlePassConfigProvider& config,
                           IBattlePassStepDataHandler& handler)
      : _storage(storage), _config(config), _handler(handler) {}

  void TryInitData(bool newRun) override;
  void TryUpdateStep(std::int32_t step, EBattlePassRewardConfigType rewardType) override;
  void TryUpdateStepsData() override;
  // Fixes the startup slot. Code that reads the completed step tables during startup has to be
  // initialised after this one, or it may meet a track that is not filled yet.
  app::EInitializationOrder InitializationOrder() const override {
    return app::EInitializationOrder::BattlePassDataController;
  }
  // While a season runs: the saved tables, the missing tracks filled.
  void Initialize() override;

 private:
  void BuildTables(bool erase);
  void FillMissingTracks();
  void OnChangeState(EBattlePassRewardConfigType track, BattlePassStepData& step);

  IBattlePassStorage& _storage;
  IBattlePassConfigProvider& _config;
  IBattlePassStepDataHandler& _handler;
  // Built once with the controller and passed on by reference. It captures this, so the controller
  // must stay at one address and be alive whenever a handler calls back; a copied callback would
  // still report to the first object.
  BattlePassStepChanged _onChange = [this](EBattlePassRewardConfigType track, BattlePassStepData& step) {
    OnChangeState(track, step);
  };
};

}  // namespace events
