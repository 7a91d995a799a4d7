#pragma once
// The window tutorials. The play-level window's: the first time the window opens while
// the first pre-level booster is owned (or an infinite one runs), the booster's slot is
// framed; pressing the frame picks it. At most one tutorial shows per opening. The
// building window's: when a quest makes the player pick a design, arrows point at the
// variants, then at the confirm button.

#include <cstdint>
#include <vector>

#include "contracts/tutorials/hard_tutorial_type.h"
#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"

namespace board {
class IHardTutorialText;
class IPlayLevelWindowPreboostController;
}  // namespace board
namespace economy {
class ICurrencyStorage;
class ICurrencyUnlockMediator;
class IInfiniteBoosterTimeProvider;
}  // namespace economy

namespace app {
class IFiberManager;
}

namespace meta {

using contracts::EHardTutorialType;

class IBuildingWindow;
class IHardTutorialAnalyticsController;
class IHardTutorialConfigProvider;
class IHardTutorialStateStorage;
class IHardTutorialUIController;

class IPlayLevelWindowTutorial {
 public:
  virtual ~IPlayLevelWindowTutorial() = default;
  virtual EHardTutorialType HardTutorialType() const = 0;
  virtual bool IsReady() = 0;
  virtual void Show() = 0;
};

// On every opening of the play-level window: the first switched-on, unfinished tutorial
// that is ready shows.
class PlayLevelWindowTutorialController : public ui::IAfterWindowSwitchListener {
 public:
  PlayLevelWindowTutorialController(std::vector<IPlayLevelWindowTutorial*> tutorials,
                                    IHardTutorialConfigProvider& configProvider,
                                    IHardTutorialStateStorage& stateStorage);
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  // In binding order; one tutorial per type.
  std::vector<IPlayLevelWindowTutorial*> _tutorials;
  IHardTutorialConfigProvider& _configProvider;
  IHardTutorialStateStorage& _stateStorage;
};

// The first pre-level booster, owned and unlocked, while no infinite booster runs. Not
// ready in a scene whose play-level window has no booster slots.
class PlayLevelPreboostTutorialController : public IPlayLevelWindowTutorial, public engine::IDisposable {
 public:
  PlayLevelPreboostTutorialController(IHardTutorialUIController& uiController, board::IHardTutorialText* tutorialText,
                                      IHardTutorialStateStorage& stateStorage,
                                      IHardTutorialAnalyticsController& analytics,
                                      economy::ICurrencyStorage& currencyStorage,
                                      economy::ICurrencyUnlockMediator& currencyUnlockMediator,
                                      economy::IInfiniteBoosterTimeProvider& infiniteBoosterTimeProvider,
                                      board::IPlayLevelWindowPreboostController* preboostController);
  EHardTutorialType HardTutorialType() const override { return EHardTutorialType::PlayLevelPreboost; }
  bool IsReady() override;
  void Show() override;
  void Dispose() override { _outlineClick.Reset(); }
  bool IsShowing() const { return _isShowing; }

 private:
  void OnOutlineClick();

  IHardTutorialUIController& _uiController;
  board::IHardTutorialText* _tutorialText;
  IHardTutorialStateStorage& _stateStorage;
  IHardTutorialAnalyticsController& _analytics;
  economy::ICurrencyStorage& _currencyStorage;
  economy::ICurrencyUnlockMediator& _currencyUnlockMediator;
  economy::IInfiniteBoosterTimeProvider& _infiniteBoosterTimeProvider;
  board::IPlayLevelWindowPreboostController* _preboostController;
  bool _isShowing = false;
  engine::Subscription _outlineClick;
};

// The booster whose infinite time runs; it selects nothing and reports nothing.
class PlayLevelInfinitePreboostTutorialController : public IPlayLevelWindowTutorial, public engine::IDisposable {
 public:
  PlayLevelInfinitePreboostTutorialController(IHardTutorialUIController& uiController,
                                              board::IHardTutorialText* tutorialText,
                                              IHardTutorialStateStorage& stateStorage,
                                              economy::IInfiniteBoosterTimeProvider& infiniteBoosterTimeProvider,
                                              board::IPlayLevelWindowPreboostController* preboostController);
  EHardTutorialType HardTutorialType() const override { return EHardTutorialType::PlayLevelInfinitePreboost; }
  // Remembers the slot of the first running infinite booster.
  bool IsReady() override;
  void Show() override;
  void Dispose() override { _outlineClick.Reset(); }
  bool IsShowing() const { return _isShowing; }
  std::int32_t Slot() const { return _slot; }

 private:
  void OnOutlineClick();

  IHardTutorialUIController& _uiController;
  board::IHardTutorialText* _tutorialText;
  IHardTutorialStateStorage& _stateStorage;
  economy::IInfiniteBoosterTimeProvider& _infiniteBoosterTimeProvider;
  board::IPlayLevelWindowPreboostController* _preboostController;
  bool _isShowing = false;
  std::int32_t _slot = 0;
  engine::Subscription _outlineClick;
};

enum class EBuildingWindowTutorialStep : std::int32_t { None = 0, WaitDesignSelection = 1, WaitConfirm = 2 };

// Started by the building window in forced edit mode; finished by any closing of the
// window once started, confirmed or not. Does nothing in a scene without the window.
class BuildingWindowTutorialController : public engine::IDisposable {
 public:
  BuildingWindowTutorialController(IHardTutorialUIController& uiController, board::IHardTutorialText* tutorialText,
                                   IHardTutorialStateStorage& stateStorage, IHardTutorialConfigProvider& configProvider,
                                   IHardTutorialAnalyticsController& analytics, app::IFiberManager& fiberManager,
                                   IBuildingWindow* buildingWindow);
  void Dispose() override;
  EBuildingWindowTutorialStep Step() const { return _step; }

 private:
  void OnAfterShow();
  void OnVariantChanged();
  void OnBeforeHide();

  IHardTutorialUIController& _uiController;
  board::IHardTutorialText* _tutorialText;
  IHardTutorialStateStorage& _stateStorage;
  IHardTutorialConfigProvider& _configProvider;
  IHardTutorialAnalyticsController& _analytics;
  app::IFiberManager& _fiberManager;
  IBuildingWindow* _buildingWindow;
  EBuildingWindowTutorialStep _step = EBuildingWindowTutorialStep::None;
  // Bumped on every start and finish, so a pointing step queued for a window that has
  // closed since does nothing.
  std::int32_t _showing = 0;
  engine::Subscription _afterShow;
  engine::Subscription _variantChanged;
  engine::Subscription _beforeHide;
};

}  // namespace meta
