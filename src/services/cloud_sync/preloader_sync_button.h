#pragma once
// The start screen's connect button and the acceptance of the privacy terms.

#include "app/initialization.h"
#include "services/cloud_sync/login.h"

namespace startup {
class PreloaderView;
}

namespace services {

class PreloaderSyncButtonController : public IPreloaderSyncButtonController,
                                      public app::ICommonInitializable,
                                      public engine::IDisposable {
 public:
  PreloaderSyncButtonController(startup::PreloaderView& view, IDataSyncStorage& dataSyncStorage);
  // Accepted terms: the button while not connected; otherwise the terms are shown and
  // pressing Play accepts them.
  void Initialize() override;
  void SetButtonAvailable(bool value) override;
  void Dispose() override;

 private:
  startup::PreloaderView& _view;
  IDataSyncStorage& _dataSyncStorage;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace services
