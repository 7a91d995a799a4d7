#pragma once
// The train scene's dining car: eight tables, one per level of the run's chain, each
// with its guest. A won level's table shows dishes and its guest eats; the next level's
// table shows its number lit and a tap on it starts that level; the tables after it show
// their plain number. Waiting guests switch between waiting and reading the menu every
// few seconds. The car's camera never moves.

#include <array>
#include <cstdint>
#include <map>
#include <string_view>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "meta/guests/presentation/guests.h"

namespace app {
class IFiberManager;
}
namespace engine {
class Button;
class GameObject;
class IRandomSource;
class TemplateLibrary;
}  // namespace engine
namespace ui {
class IUiController;
}

namespace events {

class IEventTrainStorage;

// The looks a table's animator switches between.
enum class ETableLook : std::int32_t {
  LevelNumberIdle = 0,        // an unfinished table after the next level
  LevelNumberActiveIdle = 1,  // the next level's table
  DishesIdle = 2,             // a finished table
};

// Template component "EventTrainSceneView" on the car's root. Children "Table1" ..
// "Table8", each with a Button and the children "Number", "NumberActive", "Dishes" (the
// looks) and "Guest" with "Waiting", "Menu" and "Eating" (the guest's states).
class EventTrainSceneView : public engine::Behaviour {
 public:
  static constexpr std::int32_t TablesCount = 8;
  // The tapped table's number.
  engine::Event<std::int32_t> OnClickProgress;

  void BindView(std::string_view templateName);
  // Both do nothing for a number without a table.
  void PlayAnimation(std::int32_t number, meta::EGuestState guestState);
  void SetTableAnimatorState(std::int32_t number, ETableLook look);
  // The tap reaction: a short bounce of the table.
  void PlayTap(std::int32_t number);

  bool HasTable(std::int32_t number) const { return Find(number) != nullptr; }
  ETableLook TableLook(std::int32_t number) const;
  meta::EGuestState GuestState(std::int32_t number) const;
  engine::GameObject* Table(std::int32_t number) const;
  void Tap(std::int32_t number) { OnClickProgress.Raise(number); }

 protected:
  void OnDestroy() override { OnClickProgress.Clear(); }
  void Update(float deltaTime) override;

 private:
  // One table: its looks and its guest's states.
  struct SceneProgressData {
    engine::GameObject* root = nullptr;
    std::array<engine::GameObject*, 3> looks{};
    engine::GameObject* waiting = nullptr;
    engine::GameObject* menu = nullptr;
    engine::GameObject* eating = nullptr;
    ETableLook look = ETableLook::LevelNumberIdle;
    meta::EGuestState guest = meta::EGuestState::Waiting;
    float bounce = 0.0f;
  };
  const SceneProgressData* Find(std::int32_t number) const;
  SceneProgressData* Find(std::int32_t number);

  std::map<std::int32_t, SceneProgressData> _tables;
  engine::SubscriptionBag _taps;
};

class IEventTrainTablesController {
 public:
  virtual ~IEventTrainTablesController() = default;
  virtual void SetTableEat(std::int32_t number) = 0;
  // Lit when the table is the next level's, read now.
  virtual void SetTableWait(std::int32_t number) = 0;
};

class IEventTrainPlayLevelController {
 public:
  virtual ~IEventTrainPlayLevelController() = default;
  // The briefing of the current level, or the lives window without lives.
  virtual void PlayCore() = 0;
};

// A tap on the next level's table starts it, while the run goes on and no window is open.
class EventTrainTablesController : public IEventTrainTablesController, public engine::IDisposable {
 public:
  EventTrainTablesController(EventTrainSceneView& view, IEventTrainPlayLevelController& playLevel,
                             ui::IUiController& ui, IEventTrainStorage& storage);
  void SetTableEat(std::int32_t number) override;
  void SetTableWait(std::int32_t number) override;
  void Dispose() override { _click.Reset(); }

 private:
  void OnClick(std::int32_t number);

  EventTrainSceneView& _view;
  IEventTrainPlayLevelController& _playLevel;
  ui::IUiController& _ui;
  IEventTrainStorage& _storage;
  engine::Subscription _click;
};

class IEventTrainGuestsController {
 public:
  virtual ~IEventTrainGuestsController() = default;
  virtual void SetGuestEat(std::int32_t number) = 0;
  virtual void SetGuestEatAfterRandomDelay(std::int32_t number) = 0;
  virtual void SetGuestWait(std::int32_t number) = 0;
};

struct WaitTimerModel {
  meta::EGuestState State = meta::EGuestState::Waiting;
  float Time = 0.0f;
};

class EventTrainGuestsController : public IEventTrainGuestsController, public app::IUpdatable {
 public:
  static constexpr float MaximumBehaviourStartDelay = 4.0f;
  static constexpr float MinimumChangeTime = 5.0f;
  static constexpr float MaximumChangeTime = 15.0f;

  EventTrainGuestsController(EventTrainSceneView& view, app::IFiberManager& fibers, engine::IRandomSource& random)
      : _view(view), _fibers(fibers), _random(random) {}
  void SetGuestEat(std::int32_t number) override;
  void SetGuestEatAfterRandomDelay(std::int32_t number) override;
  void SetGuestWait(std::int32_t number) override;
  void CustomUpdate(float deltaTime) override;
  bool IsWaiting(std::int32_t number) const { return _nextWaitStateTimers.contains(number); }

 private:
  float Between(float min, float max);

  EventTrainSceneView& _view;
  app::IFiberManager& _fibers;
  engine::IRandomSource& _random;
  std::map<std::int32_t, WaitTimerModel> _nextWaitStateTimers;
  engine::LifetimeToken _lifetime;
};

class IEventTrainSceneController {
 public:
  virtual ~IEventTrainSceneController() = default;
  // The table is served and its guest eats at once.
  virtual void OpenTableProgress(std::int32_t number) = 0;
};

// Sets every table for the progress already shown when the scene starts.
class EventTrainSceneController : public IEventTrainSceneController, public app::ICommonInitializable {
 public:
  EventTrainSceneController(IEventTrainStorage& storage, IEventTrainGuestsController& guests,
                            IEventTrainTablesController& tables)
      : _storage(storage), _guests(guests), _tables(tables) {}
  void Initialize() override;
  void OpenTableProgress(std::int32_t number) override;

 private:
  IEventTrainStorage& _storage;
  IEventTrainGuestsController& _guests;
  IEventTrainTablesController& _tables;
};

// "EventTrainSceneView".
void RegisterEventTrainSceneComponents(engine::TemplateLibrary& templates);

}  // namespace events
