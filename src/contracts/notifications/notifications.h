#pragma once
// Local notifications as the features that want them scheduled see them: each feature
// collects what it wants shown; the notification service schedules them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace contracts {

// Its member name identifies a notification on the device and in analytics.
enum class ENotificationType : std::int32_t {
  None = 0,
  LivesFull = 1,
  DailyReward = 2,
  Retention1 = 3,
  Retention3 = 4,
  Retention7 = 5,
  Retention14 = 6,
  EventTrainHalloweenStart = 7,
  EventTrainHalloweenHalf = 8,
  EventTrainHalloweenEnd = 9,
  DebugTest = 10,
  MissDayReward = 11,
  EventStoryProgressStart = 12,
  EventStoryProgressHalfEvent = 13,
  EventStoryProgressFinish = 14,
  EventCompetitionStart = 15,
  EventCompetitionPlayerPlaceChange = 16,
  EventCompetition2DaysLeft = 17,
  EventCompetition1DayLeft = 18,
  EventCompetitionCalcScoreFinish = 19,
  EventDuckStart = 20,
  EventDuck2D = 21,
  EventDuck1D = 22,
  EventBattlePassStart = 23,
  EventBattlePassHalfDaysLeft = 24,
  EventBattlePassNDayLeft = 25,
  EventBattlePassFinish = 26,
  EventTrainStart = 27,
  EventTrainHalfDaysLeft = 28,
  EventTrainNDaysLeft = 29,
  EventRoomStart = 30,
  EventRoomHalfDaysLeft = 31,
  EventRoomNDaysLeft = 32,
};

struct NotificationInfo {
  ENotificationType NotificationType = ENotificationType::LivesFull;
  engine::DateTime EstimatedFireTime;
  engine::DateTime ExpireTime = engine::DateTime::MaxValue;
  bool IgnoreLimit = false;
  std::string Text;
};

// Whether the player allows notifications of a type.
using NotificationAvailability = std::function<bool(ENotificationType)>;

class INotificationCollector {
 public:
  virtual ~INotificationCollector() = default;
  virtual bool CanCollect() const = 0;
  // What to schedule now; nothing when `getNotificationAvailability` is empty.
  virtual std::vector<NotificationInfo> Collect(const NotificationAvailability& getNotificationAvailability) = 0;
};

class INotificationInitialazable {
 public:
  virtual ~INotificationInitialazable() = default;
  virtual void Initialize() = 0;
};

class INotificationDataProvider {
 public:
  virtual ~INotificationDataProvider() = default;
  // The configured key of the type's text; the type's name when none is configured.
  virtual std::string GetLocalizationKey(ENotificationType notificationType) = 0;
};

}  // namespace contracts
