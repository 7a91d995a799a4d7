/*
 * Ties the start screen's presses to the cloud save: a login press is passed on as an event, and
 * Play stores the player's acceptance of the privacy terms. Initialize picks which control the
 * view offers first.
 */
#include "services/cloud_sync/preloader_sync_button.h"

#include "startup/preloader/preloader_view.h"

namespace services {

PreloaderSyncButtonController::PreloaderSyncButtonController(startup::PreloaderView& view,
                                                             IDataSyncStorage& dataSyncStorage)
    : _view(view), _dataSyncStorage(dataSyncStorage) {
  _subscriptions += _view.OnLogin.Subscribe([this] { OnLoginPressed.Raise(); });
  _subscriptions += _view.OnPlay.Subscribe([this] {
    // Asked first, so that pressing Play on a later start does not set the flag again.
    if (!_dataSyncStorage.Record().IsAcceptPrivacySettings) _dataSyncStorage.SetIsAcceptPrivacySettings(true);
  });
}

void PreloaderSyncButtonController::Initialize() {
  if (_dataSyncStorage.Record().IsAcceptPrivacySettings) {
    _view.SetConnectIsAvailable(!_dataSyncStorage.Record().IsSyncEnabled);
    return;
  }
  _view.SetPrivacySettingsIsAvailable(true);
}

void PreloaderSyncButtonController::SetButtonAvailable(bool value) { _view.SetConnectIsAvailable(value); }

void PreloaderSyncButtonController::Dispose() {
  // Both handlers capture this, so they have to go before the controller does.
  _subscriptions.Clear();
  OnLoginPressed.Clear();
}

}  // namespace services
