#pragma once
// What the journal's sides share: the list items and their display models, the quest
// list, the factories and executors behind the items, the journal's tabs and the pool of
// idle items. The journal window, its list and its items implement them; until they are
// bound in a scene, their users take them as optional.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace engine {
class GameObject;
}
namespace ui {
class ICanvasUIProvider;
}

namespace meta {

class IQuest;
struct QuestData;
struct Task;

// The journal's tabs.
enum class EJournalWindowType : std::int32_t {
  Close = 0,
  Quests = 1,
  Foodgram = 2,
  Mail = 3,
  Friends = 4,
  Designs = 5,
};

enum class EQuestItemType : std::int32_t {
  Quest = 0,  // a quest with its current task
  Ad = 1,     // the rewarded-video item
};

class IQuestPanel {
 public:
  virtual ~IQuestPanel() = default;
  // World position of the journal button.
  virtual engine::Vec3 Position() const = 0;
};

// The display model an item is given; its two kinds follow.
class IQuestItemDataModel {
 public:
  virtual ~IQuestItemDataModel() = default;
};

// A task item's model, built for each list build and never saved.
struct QuestItemViewDataModel : IQuestItemDataModel {
  static constexpr const char* TaskItemButtonText = "UI/QUEST_ITEM_TASK_BUTTON";

  std::int32_t Id = 0;
  contracts::AssetReferenceAtlasedSprite IconReference;
  // Shown as the text of "Quests/" + Title.
  std::string Title;
  std::int32_t TaskPrice = 0;
  std::string ButtonText = TaskItemButtonText;
  std::int32_t TaskCount = 0;
  // The tasks already paid.
  std::int32_t TaskPassed = 0;
  bool IsNewQuest = false;
  // Pays the task.
  std::function<void()> OnExecute;

  bool IsMultipleQuest() const { return TaskCount > 1; }
  bool IsCompliteQuest() const { return TaskPassed == TaskCount; }
};

// The rewarded-video item's model.
struct QuestItemAdViewDataModel : IQuestItemDataModel {
  std::string Icon;  // the sprite; empty for none
  std::string Description;
  std::string PressText;
  // A format with one placeholder for RewardCount.
  std::string RewardText;
  std::int32_t RewardCount = 0;
  std::function<void()> OnExecute;
};

class IJournalItem {
 public:
  virtual ~IJournalItem() = default;
  // The item has finished animating itself out.
  engine::Event<> OnHideAnimationComplited;

  // World position of the item's button (tutorials point at it).
  virtual engine::Vec3 ButtonPosition() const = 0;
  virtual bool IsNewQuest() const = 0;
  virtual bool IsCompliteQuest() const = 0;
  virtual bool IsShow() const = 0;
  virtual EQuestItemType QuestItemType() const = 0;
  virtual void SetModel(const IQuestItemDataModel& model) = 0;
  // An item that is not enabled ignores taps and Activate.
  virtual void SetEnable(bool value) = 0;
  // Drops every listener of OnHideAnimationComplited.
  virtual void Unsubscribe() = 0;
  virtual void SetParent(engine::GameObject* parent, std::int32_t siblingIndex) = 0;
  // As a press on the item's button.
  virtual void Activate() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void PlayCompliteAnimation() = 0;
  virtual void PlayNewQuestAnimation() = 0;
};

class IQuestListController {
 public:
  virtual ~IQuestListController() = default;
  // At that place among the list parent's children.
  virtual void Add(IJournalItem& journalItem, std::int32_t index, bool isObserved) = 0;
  // The first item of the list; nullptr when it is empty.
  virtual IJournalItem* GetFirstOrDefault() = 0;
  // The list holds fewer than 4 items.
  virtual bool IsAvailableToAdd() const = 0;
  // Every item disabled, without listeners and back in the pool.
  virtual void Clear() = 0;
  virtual void SetParent(engine::GameObject* questsParent) = 0;
  virtual void SetEnable(bool enable) = 0;
  // SetEnable(false), then Clear().
  virtual void Hide() = 0;
};

// What an item does when it is tapped.
class IQuestExecutor {
 public:
  virtual ~IQuestExecutor() = default;
  // `quest` and `task` are null for the rewarded-video item.
  virtual void Execute(IQuest* quest, const Task* task) = 0;
};
// Pays a task.
class IQuestItemTaskExecutor : public IQuestExecutor {};
// Plays a rewarded video.
class IQuestItemAdExecutor : public IQuestExecutor {};

class IQuestItemViewFactory {
 public:
  virtual ~IQuestItemViewFactory() = default;
  // A new item of that kind with its view; nullptr for any other value.
  virtual IJournalItem* Create(EQuestItemType type) = 0;
};

class IQuestItemViewDataModelFactory {
 public:
  virtual ~IQuestItemViewDataModelFactory() = default;
  // The model of one stored open quest; none when the database has no such quest.
  virtual std::optional<QuestItemViewDataModel> Create(const QuestData& item) = 0;
};

class IQuestItemAdViewModelFactory {
 public:
  virtual ~IQuestItemAdViewModelFactory() = default;
  // Its OnExecute plays a rewarded video.
  virtual QuestItemAdViewDataModel Create(std::string icon, std::string description, std::string pressText,
                                          std::string rewardText, std::int32_t amount) = 0;
};

// One tab of the journal.
class IWindowContainer {
 public:
  virtual ~IWindowContainer() = default;
  virtual EJournalWindowType WindowType() const = 0;
  virtual void SetParent(engine::GameObject* parent) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Appear() = 0;
};

class IQuestWindowContainer : public IWindowContainer {
 public:
  virtual void BlockButtons() = 0;
  virtual void UnBlockButtons() = 0;
};

// The pool of idle journal items, one queue per kind.
class IQuestItemStorage {
 public:
  virtual ~IQuestItemStorage() = default;
  // From the front of its kind's queue; nullptr when that queue is empty.
  virtual IJournalItem* GetAvailableItem(EQuestItemType type) = 0;
  // To the back of its kind's queue (not checked for a repeat), then parked hidden
  // under the canvas's pool attach point.
  virtual void ReturnItem(IJournalItem& item) = 0;
};

class QuestItemStorage : public IQuestItemStorage {
 public:
  explicit QuestItemStorage(ui::ICanvasUIProvider& parentCanvas) : _parentCanvas(parentCanvas) {}
  IJournalItem* GetAvailableItem(EQuestItemType type) override;
  void ReturnItem(IJournalItem& item) override;

 private:
  std::deque<IJournalItem*> _questQueue;
  std::deque<IJournalItem*> _adQueue;
  ui::ICanvasUIProvider& _parentCanvas;
};

class IJournalWindow {
 public:
  virtual ~IJournalWindow() = default;
  // A tab button was tapped (the tab that is already shown too).
  engine::Event<EJournalWindowType> OnNavigationClick;
  // The journal shows one of its tabs.
  engine::Event<EJournalWindowType> OnShowContainer;
};

}  // namespace meta
