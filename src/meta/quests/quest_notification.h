#pragma once
// The new-quest toasts as the quests' rules ask for them; the toast queue and its canvas
// answer it (presentation/quest_notification.h).

#include <cstdint>

namespace meta {

class IQuestNotification {
 public:
  virtual ~IQuestNotification() = default;
  // Announces the quest with this number (its first task); toasts show one at a time in
  // request order, and a quest not built yet waits for the next quest build.
  virtual void Show(std::int32_t questNumber) = 0;
  // Drops the toasts that wait, once the toast on screen has gone.
  virtual void Skip() = 0;
};

}  // namespace meta
