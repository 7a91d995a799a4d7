#pragma once
// The pieces every train scene shares: which launch a run starts with, the level the
// running chain is at, the run's clock, and the run's state changes gathered per scene.

#include <cstdint>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "board/loading/level_data_sources.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace app {
class IDateTimeProvider;
}
namespace config {
class IConditionsChecker;
}

namespace events {

class IEventTrainDataProvider;
class IEventTrainStorage;
struct LaunchParamsData;

class IEventTrainInfoProvider {
 public:
  virtual ~IEventTrainInfoProvider() = default;
  // The first launch whose condition groups hold now (one without groups holds).
  virtual const LaunchParamsData* GetConditionsAvailableEvent() = 0;
  // The first launch, whatever its conditions.
  virtual const LaunchParamsData* GetAnyEvent() = 0;
};

class EventTrainInfoProvider : public IEventTrainInfoProvider {
 public:
  EventTrainInfoProvider(IEventTrainDataProvider& data, config::IConditionsChecker& conditions)
      : _data(data), _conditions(conditions) {}
  const LaunchParamsData* GetConditionsAvailableEvent() override;
  const LaunchParamsData* GetAnyEvent() override;

 private:
  IEventTrainDataProvider& _data;
  config::IConditionsChecker& _conditions;
};

// The train's level naming, read from the saved run on every call.
class IEventTrainLevelNameProvider : public board::ILevelNameProvider {};

class EventTrainLevelNameProvider : public IEventTrainLevelNameProvider {
 public:
  static constexpr const char* ChainName = "TrainChain";
  explicit EventTrainLevelNameProvider(IEventTrainStorage& storage) : _storage(storage) {}
  storage::ECoreType CoreType() const override { return storage::ECoreType::Train; }
  std::string GetName() const override { return ChainName; }
  // Progress + 1.
  std::int32_t GetLevelNumber() override;
  // Levels[Progress]; empty once the chain is won, or before any run.
  std::string GetLevelName() override;

 private:
  IEventTrainStorage& _storage;
};

enum class ETrainEventState : std::int32_t { Undefined = 0, Start = 1, Timeout = 2, Finish = 3 };

const char* TrainEventStateName(ETrainEventState state);

class IEventTrainTimerController {
 public:
  virtual ~IEventTrainTimerController() = default;
  // At most every UpdateRate seconds while started: the run's end minus now (negative
  // once it has passed).
  engine::Event<engine::TimeSpan> OnTimeLeft;
  engine::Event<> OnTimerRemoved;
  virtual void Start(engine::DateTime finishTime) = 0;
  // Reports zero once, then stops.
  virtual void Stop() = 0;
};

class EventTrainTimerController : public IEventTrainTimerController,
                                  public app::IUpdatable,
                                  public engine::IDisposable {
 public:
  static constexpr float UpdateRate = 0.5f;
  explicit EventTrainTimerController(app::IDateTimeProvider& dateTimeProvider) : _dateTimeProvider(dateTimeProvider) {}
  void Start(engine::DateTime finishTime) override;
  void Stop() override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

 private:
  app::IDateTimeProvider& _dateTimeProvider;
  float _timeToUpdate = 0.0f;
  engine::DateTime _finishTime;
  bool _isStarted = false;
};

class IEventTrainStateNotifier {
 public:
  virtual ~IEventTrainStateNotifier() = default;
  engine::Event<ETrainEventState> OnEventStateChanged;
};

// Re-raises every state but Undefined of the scope's notifiers; bound under its own
// interface only, so it is not one of them.
class IEventTrainStateMediator : public IEventTrainStateNotifier {};

class EventTrainStateMediator : public IEventTrainStateMediator, public engine::IDisposable {
 public:
  explicit EventTrainStateMediator(std::vector<IEventTrainStateNotifier*> notifiers);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  engine::SubscriptionBag _subscriptions;
};

// In the train's own home scene: a run whose end passes while the player is there.
class EventTrainOverNotifier : public IEventTrainStateNotifier, public engine::IDisposable {
 public:
  EventTrainOverNotifier(IEventTrainTimerController& timer, IEventTrainStorage& storage,
                         app::IDateTimeProvider& dateTimeProvider);
  void Dispose() override { _timeLeft.Reset(); }

 private:
  IEventTrainStorage& _storage;
  app::IDateTimeProvider& _dateTimeProvider;
  engine::Subscription _timeLeft;
};

}  // namespace events
