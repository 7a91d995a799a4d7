#pragma once
// The three initialisation phases of a scope.

#include <cstdint>
#include <functional>

#include "engine/core/event.h"

namespace app {

enum class EInitializationOrder : std::int32_t {
  SceneSwitcher = -2,
  GameInfo = 1,
  CanvasUIProvider = 10,
  UIElementsAttacher = 11,
  WindowsController = 20,
  PanelsController = 21,
  HealthController = 31,
  EventDuckController = 33,
  HardTutorialUiController = 34,
  LevelViewController = 50,
  ShopOfferFactory = 60,
  ShopWindow = 61,
  CoreLevelLoader = 95,
  BeforePool = 98,
  Pools = 99,
  PatchController = 100,
  QuestController = 101,
  ProxyCharacterPoint = 103,
  ProxyCharacterTrigger = 104,
  EventCompetitionAnalyticsTracker = 105,
  EventCompetition = 106,
  EventCompetitionCharacterBehaviourSwitcher = 107,
  EventCompetitionCharacterPointSwitcher = 108,
  BattlePassDataController = 109,
  BattlePassRewardController = 110,
  BattlePassRewardContentController = 111,
  EventDoubleCoinsController = 112,
  LocalizationController = 999,
};

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

// First phase: configuration readers that later phases depend on.
class IDataInitializable : public virtual IInitializable {};

// Second phase, ranked by InitializationOrder.
class IOrderedInitializable : public virtual IInitializable {
 public:
  virtual EInitializationOrder InitializationOrder() const = 0;
};

// Third phase.
class ICommonInitializable : public virtual IInitializable {};

class IInitializeMediator {
 public:
  virtual ~IInitializeMediator() = default;
  engine::Event<> OnDone;
};

// Runs work as one change of the saved state: every record it changes is written
// together at its end. The save layer provides it (storage/change_scope.h); a start
// is such a change, so a kill in the middle of one leaves none of it.
class ISavedChangeRunner {
 public:
  virtual ~ISavedChangeRunner() = default;
  virtual void RunAsOneChange(const std::function<void()>& work) = 0;
};

}  // namespace app

#include <vector>

namespace app {

// Runs a scope's initialisables in the three phases, once, then raises OnDone.
class InitializeMediator : public IInitializeMediator, public engine::IDisposable {
 public:
  InitializeMediator(std::vector<ICommonInitializable*> commonInitializables,
                     std::vector<IOrderedInitializable*> orderedInitializables,
                     std::vector<IDataInitializable*> dataInitializables, ISavedChangeRunner* savedChange = nullptr);
  // Nothing is caught: a throwing Initialize stops the run and OnDone is not raised.
  // With `savedChange`, the phases and OnDone's listeners are one change.
  void Initialize();
  bool Initialized() const { return _initialized; }
  void Dispose() override { OnDone.Clear(); }

 private:
  void RunPhases();

  std::vector<ICommonInitializable*> _commonInitializables;
  std::vector<IOrderedInitializable*> _orderedInitializables;
  std::vector<IDataInitializable*> _dataInitializables;
  ISavedChangeRunner* _savedChange;
  bool _initialized = false;
};

}  // namespace app
