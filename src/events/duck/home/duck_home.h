/*
 * Five home-side classes read the run through one IEventDuckController and keep references to
 * their collaborators, owning none of them. The launcher decides about the run and the window, and
 * the window class fills in two hooks that its base leaves open. Both panels refresh through
 * CustomUpdate() and drop their click subscription on hiding. The briefing panel refuses to show
 * when asked, so EventDuckPanelOpenningBehaviour has to bring it up.
 */
#pragma once
// The duck event at home: its launch step (ends a run whose time is over, starts a run when
// the rules hold, stops it at once on a hard finish, opens the window once a day), the
// event window, the tray panel with the duck's step and the countdown, and the briefing
// panel beside the pre-level window of a story level.

#include <cstdint>

#include "app/event_launcher.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "events/duck/presentation/duck_window.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace app {
// Forward declarations are enough here because these types are used only by reference; the source
// that calls them needs the full headers.
class IDateTimeProvider;
class IFiberManager;
}  // namespace app
namespace config {
class IConditionsChecker;
}
namespace meta {
class IPlayLevelWindow;
}
namespace ui {
class IPanelsController;
class IPanelsStorage;
class IPlayLevelWindowOpeningBehaviour;
}  // namespace ui

namespace events {

class IEventDuckAnalyticsHelper;
class IEventDuckStateStorage;

class EventDuckLauncher : public app::IEventLauncher,
                          public ui::IAfterWindowSwitchListener,
                          public engine::IDisposable {
 public:
  // Stores eight references and does no other work, so the objects behind them must outlive the
  // launcher.
  EventDuckLauncher(IEventDuckController& controller, IEventDuckConfigProvider& config, IEventDuckStateStorage& storage,
                    ui::IUiController& ui, app::IDateTimeProvider& dateTimeProvider, app::IFiberManager& fibers,
                    config::IConditionsChecker& conditions, IEventDuckAnalyticsHelper& analytics)
      : _controller(controller),
        _config(config),
        _storage(storage),
        _ui(ui),
        _dateTimeProvider(dateTimeProvider),
        _fibers(fibers),
        _conditions(conditions),
        _analytics(analytics) {}

  app::ELauncherType LauncherType() const override { return app::ELauncherType::DuckEvent; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

  // Days change at 12:00 of the game clock.
  static std::int64_t DayNumber(engine::DateTime time);

 private:
  bool ConditionsHold();
  bool CheckAvailability();
  // Const covers the launcher's own fields only: the services are reference members, and a const
  // method can still call their non-const methods.
  bool WindowDue() const;

  IEventDuckController& _controller;
  IEventDuckConfigProvider& _config;
  IEventDuckStateStorage& _storage;
  ui::IUiController& _ui;
  app::IDateTimeProvider& _dateTimeProvider;
  app::IFiberManager& _fibers;
  config::IConditionsChecker& _conditions;
  IEventDuckAnalyticsHelper& _analytics;
  // Lives in memory only, so a newly built launcher starts from false whatever the storage holds.
  bool _isLaunched = false;
};

// The base does the drawing and the countdown from the seven arguments passed on to it; this class
// adds only what differs at home.
class EventDuckWindow : public EventDuckWindowBase {
 public:
  EventDuckWindow(ui::LazyView<EventDuckWindowView>& view, IEventDuckController& controller,
                  contracts::ILocalization& localization, app::ITimeFormatter& timeFormatter,
                  IEventDuckConfigProvider& config, IEventDuckBoostersFactory& boosters,
                  contracts::IFetchablesAtlasedController& atlased, ui::IPlayLevelWindowOpeningBehaviour& playLevel)
      : EventDuckWindowBase(view, controller, localization, timeFormatter, config, boosters, atlased),
        _playLevel(playLevel) {}

 protected:
  // The home version has the pre-level opening behaviour at hand in _playLevel, while
  // CoreEventDuckWindow's version just goes back.
  void Continue() override;
  // CoreEventDuckWindow answers true here: a run that ends closes the window in a level but leaves
  // it open at home.
  bool ClosesAtEnd() const override { return false; }

 private:
  ui::IPlayLevelWindowOpeningBehaviour& _playLevel;
};

class EventDuckTrayPanel : public ui::AbstractPanel, public ui::IClickablePanel, public app::IUpdatable {
 public:
  // The same view goes to the base as a pointer and stays here as a typed reference, so it must
  // live as long as the panel.
  EventDuckTrayPanel(EventDuckTrayPanelView& view, IEventDuckController& controller, ui::IUiController& ui,
                     app::ITimeFormatter& timeFormatter, IEventDuckAnalyticsHelper& analytics,
                     ui::IPanelAttachSettingsProvider& attachSettings)
      : ui::AbstractPanel(&view, attachSettings),
        _view(view),
        _controller(controller),
        _ui(ui),
        _timeFormatter(timeFormatter),
        _analytics(analytics) {}

  ui::EPanelType Type() const override { return ui::EPanelType::DuckEventTray; }
  bool CanShow() const override;
  // Hands out the panel's own event by reference, so a subscriber must not outlive its hold on the
  // panel.
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  void CustomUpdate(float deltaTime) override;

 protected:
  void OnBeforeShow() override;
  // Ends the hold on the view's click, so a hidden panel no longer reacts; the next show has to
  // subscribe again.
  void OnBeforeHide() override { _viewClick.Reset(); }

 private:
  void OnViewClick();

  EventDuckTrayPanelView& _view;
  IEventDuckController& _controller;
  ui::IUiController& _ui;
  app::ITimeFormatter& _timeFormatter;
  IEventDuckAnalyticsHelper& _analytics;
  // Two separate ends of a click: outsiders subscribe to _onClick through OnClick(), while
  // _viewClick is the panel's own subscription to its view.
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::Subscription _viewClick;
};

namespace Meta {

// Shown only by the opening behaviour, beside the pre-level window of a story level.
class EventDuckBriefingPanel : public ui::AbstractPanel,
                               public app::IUpdatable,
                               public ui::ISetSortAttachableUiElement {
 public:
  EventDuckBriefingPanel(EventDuckBriefingPanelView& view, IEventDuckController& controller, ui::IUiController& ui,
                         app::ITimeFormatter& timeFormatter, IEventDuckBoostersFactory& boosters,
                         contracts::IFetchablesAtlasedController& atlased, IEventDuckAnalyticsHelper& analytics,
                         ui::IPanelAttachSettingsProvider& attachSettings)
      : ui::AbstractPanel(&view, attachSettings),
        _view(view),
        _controller(controller),
        _ui(ui),
        _timeFormatter(timeFormatter),
        _boosters(boosters),
        _atlased(atlased),
        _analytics(analytics) {}

  // Core::EventDuckBriefingPanel returns this same type in a level, so a lookup by panel type
  // finds whichever of the two the scene has.
  ui::EPanelType Type() const override { return ui::EPanelType::DuckEventBriefing; }
  // A constant no, whatever the run's state: time and streak are not checked here, so whoever
  // shows the panel must check them first.
  bool CanShow() const override { return false; }
  void CustomUpdate(float deltaTime) override;
  // The run ending soonest sorts last among the central panels.
  float GetOrder() const override;
  void SetSortIndex(int index) override;

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { _viewClick.Reset(); }

 private:
  EventDuckBriefingPanelView& _view;
  IEventDuckController& _controller;
  ui::IUiController& _ui;
  app::ITimeFormatter& _timeFormatter;
  IEventDuckBoostersFactory& _boosters;
  contracts::IFetchablesAtlasedController& _atlased;
  IEventDuckAnalyticsHelper& _analytics;
  engine::Subscription _viewClick;
  // Differs from step 0, so a panel that has drawn nothing yet can be told from one showing an
  // empty streak.
  std::int32_t _lastProgress = -1;
  // Stays -1 until SetSortIndex() gives the panel its place.
  int _siblingIndex = -1;
};

}  // namespace Meta

// Works through the single subscription in _afterSetState; once Dispose() resets it, no callback
// reaches this object by that way, so dispose it before the panels it refers to.
class EventDuckPanelOpenningBehaviour : public app::ICommonInitializable, public engine::IDisposable {
 public:
  EventDuckPanelOpenningBehaviour(ui::IPanelsController& panels, meta::IPlayLevelWindow& playLevelWindow,
                                  ui::IPanelsStorage& panelsStorage, IEventDuckController& controller)
      : _panels(panels), _playLevelWindow(playLevelWindow), _panelsStorage(panelsStorage), _controller(controller) {}
  void Initialize() override;
  void Dispose() override { _afterSetState.Reset(); }

 private:
  ui::IPanelsController& _panels;
  meta::IPlayLevelWindow& _playLevelWindow;
  ui::IPanelsStorage& _panelsStorage;
  IEventDuckController& _controller;
  engine::Subscription _afterSetState;
};

}  // namespace events
