#pragma once
// The two start-up steps around the jobs that run beside the ordered steps (the remote
// level download among them): one starts them all, a later one waits for them.

#include <vector>

#include "app/global_settings.h"
#include "app/not_ordered_launcher.h"
#include "app/preloader_launcher.h"
#include "engine/core/event.h"

namespace startup {

// Launches every job in list order, then is done at once.
class NotOrderedLaunchersStartController : public app::IOrderedLauncher, public engine::IDisposable {
 public:
  explicit NotOrderedLaunchersStartController(std::vector<app::INotOrderedLauncher*> launchers)
      : _launchers(std::move(launchers)) {}
  app::EPreloaderLauncherType LauncherType() const override {
    return app::EPreloaderLauncherType::NotOrderedLaunchersStart;
  }
  void Launch() override;
  void Dispose() override;

 private:
  std::vector<app::INotOrderedLauncher*> _launchers;
};

// Done when every job is ready; otherwise it waits for the first job that is not and
// checks again each time that job reports.
class NotOrderedLaunchersWaitController : public app::IOrderedLauncher, public engine::IDisposable {
 public:
  explicit NotOrderedLaunchersWaitController(std::vector<app::INotOrderedLauncher*> launchers,
                                             const app::GlobalSettingsData* settings = nullptr)
      : _launchers(std::move(launchers)), _settings(settings) {}
  app::EPreloaderLauncherType LauncherType() const override {
    return app::EPreloaderLauncherType::NotOrderedLaunchersWait;
  }
  void Launch() override;
  void Dispose() override;

 private:
  std::vector<app::INotOrderedLauncher*> _launchers;
  const app::GlobalSettingsData* _settings;
  engine::Subscription _waiting;
};

}  // namespace startup
