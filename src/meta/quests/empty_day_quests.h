#pragma once
// The day's quests as the home scene sees them until the journal builds them: a build
// with no quests that ends once the scene has initialised. What waits for the first
// build (the buildings, the characters, the masked zones, the camera's start) then
// starts, as it will after a real build.

#include <cstdint>
#include <functional>

#include "app/initialization.h"
#include "engine/core/event.h"
#include "engine/di/container.h"
#include "meta/quests/quest_services.h"

namespace meta {

class EmptyDayQuestBuilder : public IQuestBuilder, public app::IOrderedInitializable, public engine::IDisposable {
 public:
  // Lazy: the scene's start itself makes what waits for the build.
  explicit EmptyDayQuestBuilder(engine::di::Lazy<app::IInitializeMediator> initializeMediator);
  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::QuestController; }
  // The build ends when the scene's start does.
  void Initialize() override;
  // No day has quest settings yet: both answer 0 at once.
  void GetQuestId(std::int32_t selectedDay, std::int32_t idQuest,
                  std::function<void(std::int32_t)> questIdCallback) override;
  void FindQuestId(std::int32_t selectedDay, std::int32_t idQuest,
                   std::function<void(std::int32_t)> questIdCallback) override;
  void Dispose() override;

 private:
  engine::di::Lazy<app::IInitializeMediator> _initializeMediator;
  engine::Subscription _initialized;
  bool _built = false;
};

class EmptyDayQuestDatabase : public IQuestDatabase {
 public:
  IQuest* Get(std::int32_t) const override { return nullptr; }
};

}  // namespace meta
