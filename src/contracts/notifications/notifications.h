#pragma once
// Local notifications as the features that want them scheduled see them: each feature
// collects what it wants shown; the notification service schedules them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace contracts {

enum class ENotificationType : std::int32_t {
  LivesFull = 1,
  DailyReward = 2,
  MissDayReward = 11,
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
