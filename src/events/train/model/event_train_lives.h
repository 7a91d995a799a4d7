#pragma once
// The train's lives: the count in the train's saved run, the run's configured maximum,
// and the train home scene's refill clock, which gives all lives back at once a set
// delay after the last one was lost.

#include <cstdint>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "events/common/event_lives.h"

namespace app {
class IDateTimeProvider;
}

namespace events {

class IEventTrainDataProvider;
class IEventTrainStorage;

class EventTrainLivesRecord : public IEventLivesRecord {
 public:
  EventTrainLivesRecord(IEventTrainStorage& storage, IEventTrainDataProvider& data) : _storage(storage), _data(data) {}
  std::int32_t Lives() const override;
  void SetLives(std::int32_t value) override;
  void SetLastLoseLiveTime(engine::DateTime value) override;
  std::int32_t MaxLives() const override;

 private:
  IEventTrainStorage& _storage;
  IEventTrainDataProvider& _data;
};

// The train's lives in both train scenes, kept in the train's run.
class EventTrainHealthController final : public EventHealthController {
 public:
  EventTrainHealthController(IEventLivesRecord& record, app::IDateTimeProvider& dateTimeProvider,
                             storage::IStorageTransactions& transactions)
      : EventHealthController(record, dateTimeProvider, transactions) {}
};

class IEventTrainHealthRestoreController {
 public:
  virtual ~IEventTrainHealthRestoreController() = default;
  // Twice a second while counting: the time to the refill.
  engine::Event<engine::TimeSpan> OnTimeLeft;
  // Once, when a count towards a refill begins.
  engine::Event<> OnTimerStarted;
};

class EventTrainHealthRestoreController : public IEventTrainHealthRestoreController,
                                          public app::IOrderedInitializable,
                                          public app::IUpdatable,
                                          public engine::IDisposable {
 public:
  static constexpr float UpdateRate = 0.5f;
  EventTrainHealthRestoreController(IEventTrainStorage& storage, app::IDateTimeProvider& dateTimeProvider,
                                    IEventTrainDataProvider& data);

  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::GameInfo; }
  void Initialize() override { OnLivesChanged(); }
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

 private:
  void OnLivesChanged();
  void Check();

  IEventTrainStorage& _storage;
  app::IDateTimeProvider& _dateTimeProvider;
  IEventTrainDataProvider& _data;
  engine::Subscription _livesChanged;
  bool _isTimerStarted = false;
  float _timeToUpdate = 0.0f;
};

}  // namespace events
