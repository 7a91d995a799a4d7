#pragma once
// The quests of the room shown: built from the room's quest graph, each node a quest
// with tasks priced in event tokens. A task is paid by its cutscene: the tokens are
// checked before it plays and spent when it ends, in the same change that advances the
// quest and keeps the cutscene's redecoration. A quest whose tasks are all paid passes,
// adds one to the room's progress and opens the successors whose predecessors have all
// passed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/initialization.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/routines/routine.h"
#include "meta/quests/quest_builder.h"
#include "meta/quests/quest_storages.h"

namespace contracts {
class ICutscenesController;
}
namespace economy {
class ICurrencyStorage;
}
namespace ui {
class IUiController;
}

namespace events {

class IEventRoomSettingsProvider;
class IEventRoomStorage;
class IEventRoomStateStorage;
class IEventRoomQuestStorage;
class IEventRoomCutsceneSettlement;
class EventRoomCutsceneStorageSwitch;

// The quest part of the event's one saved record, as the room scene reads and changes it.
class IEventRoomQuestState {
 public:
  virtual ~IEventRoomQuestState() = default;
  virtual bool IsStarted() const = 0;
  virtual std::string EventRoomId() const = 0;
  virtual std::string CurrentEventRoomId() const = 0;
  // The running room's open quests (id, index of the next task), changed in place, and
  // its passed ids in the order they passed.
  virtual std::vector<meta::QuestInfo>& OpenQuests() = 0;
  virtual const std::vector<std::int32_t>& PassedQuests() const = 0;
  virtual void AddPassedQuest(std::int32_t id) = 0;
  // Empties both lists.
  virtual void ClearQuests() = 0;
  virtual std::int32_t Progress() const = 0;
  // Saves when the value changes.
  virtual void SetProgress(std::int32_t progress) = 0;
  // Saves the record after a change of the lists.
  virtual void SetDirty() = 0;
  // The progress the room's bar last finished animating to; saves when it changes.
  virtual std::int32_t LastAnimatedProgress() const = 0;
  virtual void SetLastAnimatedProgress(std::int32_t progress) = 0;
};

// The port over the event's saved record.
class EventRoomQuestStateView : public IEventRoomQuestState {
 public:
  EventRoomQuestStateView(IEventRoomStorage& storage, IEventRoomStateStorage& stateStorage,
                          IEventRoomQuestStorage& questStorage)
      : _storage(storage), _stateStorage(stateStorage), _questStorage(questStorage) {}
  bool IsStarted() const override;
  std::string EventRoomId() const override;
  std::string CurrentEventRoomId() const override;
  std::vector<meta::QuestInfo>& OpenQuests() override;
  const std::vector<std::int32_t>& PassedQuests() const override;
  void AddPassedQuest(std::int32_t id) override;
  void ClearQuests() override;
  std::int32_t Progress() const override;
  void SetProgress(std::int32_t progress) override;
  void SetDirty() override;
  std::int32_t LastAnimatedProgress() const override;
  void SetLastAnimatedProgress(std::int32_t progress) override;

 private:
  IEventRoomStorage& _storage;
  IEventRoomStateStorage& _stateStorage;
  IEventRoomQuestStorage& _questStorage;
};

// A room's quest graph and its run-time quests are the story's kinds: a node carries the
// anchor of its bubble, and a quest knows the quests before and after it.
using EventRoomQuestNode = meta::QuestNode;
using IEventRoomQuest = meta::IQuest;
using EventRoomQuest = meta::Quest;

class IEventRoomQuestDatabase : public virtual meta::IQuestDatabase {};

// The room's quests; one room at a time. A room quest's number is its id.
class EventRoomQuestDatabase : public meta::QuestDatabase, public IEventRoomQuestDatabase {
 public:
  IEventRoomQuest* GetByNumber(std::int32_t number) const override { return Get(number); }
};

class IEventRoomQuestBuilder {
 public:
  virtual ~IEventRoomQuestBuilder() = default;
  engine::Event<> OnInitialQuestsBuild;
  engine::Event<> OnQuestsBuild;
  // Once the room's settings arrive: rebuilds the quests when the room is the running
  // event's, then calls `buildCallback` and raises the events. A room whose settings
  // do not load is logged, and nothing is called.
  virtual void Build(const std::string& roomId, std::function<void()> buildCallback) = 0;
  // From the last rebuild; none for an unknown id.
  virtual const EventRoomQuest* GetEventRoomQuestFromId(std::int32_t idQuest) const = 0;
  // Once the room's settings arrive: a copy of every node of its quest graph, in graph
  // order, whether or not the room is the running event's. Nothing is called for a room
  // whose settings do not load.
  virtual void GetEventRoomQuestNodes(const std::string& roomId,
                                      std::function<void(std::vector<EventRoomQuestNode>)> questNodesCallback) = 0;
};

class EventRoomQuestBuilder : public IEventRoomQuestBuilder, public engine::IDisposable {
 public:
  EventRoomQuestBuilder(IEventRoomSettingsProvider& settingsProvider, IEventRoomQuestState& state,
                        IEventRoomQuestDatabase& questDatabase);
  void Build(const std::string& roomId, std::function<void()> buildCallback) override;
  const EventRoomQuest* GetEventRoomQuestFromId(std::int32_t idQuest) const override;
  void GetEventRoomQuestNodes(const std::string& roomId,
                              std::function<void(std::vector<EventRoomQuestNode>)> questNodesCallback) override;
  void Dispose() override;

 private:
  void Rebuild(const meta::IQuestGraph& graph);

  IEventRoomSettingsProvider& _settingsProvider;
  IEventRoomQuestState& _state;
  IEventRoomQuestDatabase& _questDatabase;
  std::vector<std::shared_ptr<EventRoomQuest>> _quests;
  bool _isBuilt = false;
  engine::LifetimeToken _lifetime;
};

class IEventRoomQuestController {
 public:
  virtual ~IEventRoomQuestController() = default;
  // A quest passed (or a finish asked for a quest that is not open: nothing changed).
  engine::Event<const IEventRoomQuest*> OnFinishQuest;
  // After every build of the room's quests.
  engine::Event<> OnRoomReset;
  virtual void RoomStart() = 0;
  virtual void QuestFinish(std::int32_t questId) = 0;
  virtual void ResetQuests() = 0;
};

class EventRoomQuestController : public IEventRoomQuestController,
                                 public app::IOrderedInitializable,
                                 public engine::IDisposable {
 public:
  EventRoomQuestController(IEventRoomQuestBuilder& builder, IEventRoomQuestDatabase& questDatabase,
                           IEventRoomQuestState& state);
  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::QuestController; }
  void Initialize() override;
  void RoomStart() override;
  void QuestFinish(std::int32_t questId) override;
  void ResetQuests() override;
  void Dispose() override;

 private:
  // Builds the shown room's quests, then opens its first quest or repairs the lists.
  void ResetRoom();
  void TryFixMissedQuests();
  // The successors of a passed quest that open now, each at its first task.
  std::vector<meta::QuestInfo> OpenNextQuest(const IEventRoomQuest& quest) const;
  bool CheckUnlock(const IEventRoomQuest& next) const;

  IEventRoomQuestBuilder& _builder;
  IEventRoomQuestDatabase& _questDatabase;
  IEventRoomQuestState& _state;
};

// The room's quest bubbles, as the room's home button asks them.
class IEventRoomQuestTaskShowController {
 public:
  virtual ~IEventRoomQuestTaskShowController() = default;
  // The lowest task price among the bubbles; 0 with none.
  virtual std::int32_t GetMinTaskPrice() const = 0;
};

class IEventRoomQuestExecutor {
 public:
  virtual ~IEventRoomQuestExecutor() = default;
  // From a paid task's start until its cutscene's windows have closed.
  virtual bool IsShowCutscene() const = 0;
  virtual void Execute(const IEventRoomQuest& quest, const meta::Task& task) = 0;
};

class EventRoomQuestExecutor : public IEventRoomQuestExecutor, public engine::IDisposable {
 public:
  EventRoomQuestExecutor(economy::ICurrencyStorage& currencyStorage, IEventRoomQuestController& questController,
                         contracts::ICutscenesController& cutscenesController,
                         EventRoomCutsceneStorageSwitch& cutsceneSettlement, ui::IUiController& uiController,
                         app::IFiberManager& fiberManager);
  bool IsShowCutscene() const override { return _isShowCutscene; }
  // With too few tokens the tutor window tells where tokens come from; nothing changes.
  // A second call while a task is being paid is refused.
  void Execute(const IEventRoomQuest& quest, const meta::Task& task) override;
  void Dispose() override;

 private:
  void Settle(const contracts::CutsceneDataPtr& cutscene);
  engine::Routine NotEnoughTokens();
  engine::Routine CloseAfterCutscene();

  economy::ICurrencyStorage& _currencyStorage;
  IEventRoomQuestController& _questController;
  contracts::ICutscenesController& _cutscenesController;
  EventRoomCutsceneStorageSwitch& _cutsceneSettlement;
  ui::IUiController& _uiController;
  app::IFiberManager& _fiberManager;
  std::int32_t _questId = 0;
  std::int32_t _price = 0;
  contracts::CutsceneDataPtr _cutscene;
  bool _isPaying = false;
  bool _isShowCutscene = false;
  engine::Subscription _onSettle;
};

}  // namespace events
