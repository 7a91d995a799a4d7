#pragma once
// Special offers in the room scene: the same offers as at home keep running here, the
// room's last launch step starts a due one without its window, and the room's side panel
// shows an icon with a countdown per running offer that opens its window when tapped.

#include <string>

#include "app/event_launcher.h"
#include "engine/core/lifetime.h"
#include "events/room/scene/room_launchers.h"
#include "shop/special_offers/special_offer_window.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IContextSwitcherController;
class IFiberManager;
}  // namespace app
namespace engine::di {
class Scope;
}

namespace events {

class IEventRoomStorage;

// Last of the room's launch steps. In the event's own room it starts a due offer without
// its window and holds the queue until the player has opened and closed that offer's
// window; in an earlier room it is done at once.
class EventRoomSpecialOffersLauncher : public IEventRoomMetaLauncher,
                                       public ui::IAfterWindowSwitchListener,
                                       public engine::IDisposable {
 public:
  EventRoomSpecialOffersLauncher(app::IContextSwitcherController& contextSwitcher, ui::IUiController& uiController,
                                 app::IFiberManager& fiberManager, shop::ISpecialOffersController& controller,
                                 IEventRoomStorage& eventRoomStorage, shop::ISpecialOffersProvidersFacade& providers);
  EEventRoomLauncher EventRoomLauncherType() const override { return EEventRoomLauncher::EventRoomSpecialOffers; }
  app::ELauncherType LauncherType() const { return app::ELauncherType::SpecialOffers; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  // Whether the home scene, entered next, has an offer to show or start.
  bool CheckAvailability() const;
  void Dispose() override;
  bool IsLaunchOpen() const { return _isLaunchOpen; }

 private:
  app::IContextSwitcherController& _contextSwitcher;
  ui::IUiController& _uiController;
  app::IFiberManager& _fiberManager;
  shop::ISpecialOffersController& _controller;
  IEventRoomStorage& _eventRoomStorage;
  shop::ISpecialOffersProvidersFacade& _providers;
  bool _isLaunchOpen = false;
  engine::LifetimeToken _lifetime;
};

// The home's side panel of offer icons, but shown only when the room's launch step asks
// (or a designer sets IsShow): the panels controller hides it on every switch otherwise.
class EventRoomSpecialOffersPanel : public shop::SpecialOffersPanel {
 public:
  using shop::SpecialOffersPanel::SpecialOffersPanel;
  bool CanShow() const override { return _isShow; }
  bool IsShow() const { return _isShow; }
  void SetIsShow(bool isShow) { _isShow = isShow; }

 private:
  bool _isShow = false;
};

// Room scene ("EventRoomSpecialOffersInstaller"): the home's offer services (window,
// alert, scheduler, clock, buying, selection, purchase handlers, analytics, shop tiles)
// with the room's panel and launch step. Needs the scene's shop and store windows, the
// rules, the currencies and the room event's saved record.
void EventRoomSpecialOffersInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);

}  // namespace events
