/*
 * Runs special offers as one step of the room's launch queue, and installs that step together with
 * the room's offer panel. Launch either raises OnDone at once or sets _isLaunchOpen and leaves the
 * finish to OnAfterWindowSwitch, which raises OnDone on the next frame once the offer's window has
 * gone. A started offer therefore holds the queue until a switch away from a SpecialOffer window
 * is reported.
 */
#include "events/room/scene/room_special_offers.h"

#include "app/fibers.h"
#include "app/scene_switching.h"
#include "engine/di/container.h"
#include "events/room/model/event_room_storage.h"
#include "shop/special_offers/special_offers_buying.h"
#include "shop/special_offers/special_offers_installer.h"

namespace events {

using engine::di::Scope;

EventRoomSpecialOffersLauncher::EventRoomSpecialOffersLauncher(app::IContextSwitcherController& contextSwitcher,
                                                               ui::IUiController& uiController,
                                                               app::IFiberManager& fiberManager,
                                                               shop::ISpecialOffersController& controller,
                                                               IEventRoomStorage& eventRoomStorage,
                                                               shop::ISpecialOffersProvidersFacade& providers)
    : _contextSwitcher(contextSwitcher),
      _uiController(uiController),
      _fiberManager(fiberManager),
      _controller(controller),
      _eventRoomStorage(eventRoomStorage),
      _providers(providers) {}

void EventRoomSpecialOffersLauncher::Launch() {
  if (_eventRoomStorage.EventRoomId() != _eventRoomStorage.CurrentEventRoomId()) {
    OnDone.Raise();
    return;
  }
  // A second launch while the first still waits for its offer's window adds nothing.
  if (_isLaunchOpen) return;
  // True means an offer was started, so OnDone has to wait for its window. With nothing to start
  // the step finishes below, or the queue would wait for a window that never comes.
  if (_controller.TryRunSpecialOffers(false)) {
    _isLaunchOpen = true;
    return;
  }
  OnDone.Raise();
}

void EventRoomSpecialOffersLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::SpecialOffer || !_isLaunchOpen) return;
  // The window just left was an offer's, but the current one may still show an offer. The flag
  // then stays set and a later switch finishes the step.
  if (shop::IsOfferStillShowing(_uiController.Current())) return;
  // Cleared before the raise is scheduled, so another switch within the same frame cannot schedule
  // a second OnDone.
  _isLaunchOpen = false;
  // The launcher may be destroyed before the next frame, so the callback checks `alive` before it
  // touches OnDone.
  _fiberManager.StartOnNextFrame([this, alive = _lifetime.Watch()] {
    if (alive) OnDone.Raise();
  });
}

bool EventRoomSpecialOffersLauncher::CheckAvailability() const {
  if (_contextSwitcher.NextScene() != app::ESceneType::MetaStory) return false;
  // Filled by the first check below and then dropped: only the yes or no matters here.
  std::vector<shop::SpecialOfferData> actual;
  return _providers.IsMustShowActualOffer(actual) || _providers.GetFinishedBlockClosedOffer() ||
         _providers.IsAnySpecialOfferReady();
}

void EventRoomSpecialOffersLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

void EventRoomSpecialOffersInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  shop::SpecialOffersRunningInstaller(
      scope, root, contentDir,
      [](Scope& s) {
        s.Bind<EventRoomSpecialOffersPanel>()
            .As<shop::ISpecialOffersPanel, ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement,
                ui::IAppearablePanel, engine::IDisposable>();
      },
      [](Scope& s) {
        // The listener binding is what lets a started launch finish, since _isLaunchOpen is reset
        // only in OnAfterWindowSwitch.
        s.Bind<EventRoomSpecialOffersLauncher>()
            .As<IEventRoomMetaLauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
      });
}

}  // namespace events
