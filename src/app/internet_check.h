#pragma once
// Whether the internet is reachable: a public page is probed once a minute, whenever
// the application comes back to the foreground, and on demand; the last answer is kept.

#include <memory>
#include <string>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "engine/core/event.h"
#include "engine/routines/routine.h"

namespace engine {
class IWebRequests;
class IWebRequest;
class ITimeSource;
}  // namespace engine

namespace app {

class GlobalSettingsData;

class ICheckInternetConnection {
 public:
  virtual ~ICheckInternetConnection() = default;
  // The answer of every finished probe; true = reachable.
  engine::Event<bool> OnChecked;
  // Ends at once when a probe is running (the caller reads the previous answer);
  // otherwise starts one and ends when it has finished.
  virtual engine::Routine TryOuterCheckInternet() = 0;
  // Starts a probe unless one is running; subscribe to OnChecked for the answer.
  virtual void ForceCheckConnection() = 0;
  virtual bool IsInternetConnection() const = 0;
};

class CheckInternetConnection : public ICheckInternetConnection,
                                public IApplicationPauseListener,
                                public IApplicationFocusListener,
                                public engine::IDisposable {
 public:
  static constexpr float SecTimeCheckConnection = 60.0f;
  static constexpr float kProbeTimeoutSeconds = 5.0f;

  // The first probe starts inside the constructor.
  CheckInternetConnection(IFiberProjectManager& fiberProjectManager, engine::IWebRequests& webRequests,
                          const GlobalSettingsData& settings, const engine::ITimeSource& time);
  ~CheckInternetConnection() override;
  CheckInternetConnection(const CheckInternetConnection&) = delete;
  CheckInternetConnection& operator=(const CheckInternetConnection&) = delete;

  engine::Routine TryOuterCheckInternet() override;
  void ForceCheckConnection() override { RunCheckInternetConnection(); }
  bool IsInternetConnection() const override { return _isInternetConnection; }

  void OnApplicationPause(bool isPaused) override;
  void OnApplicationFocus(bool focusStatus) override;
  void Dispose() override;

 private:
  void RunCheckInternetConnection();
  engine::Routine CheckInternet();
  engine::Routine PeriodicCheck();
  float Now() const;

  IFiberProjectManager& _fiberProjectManager;
  engine::IWebRequests& _webRequests;
  const engine::ITimeSource& _time;
  std::string _echoServer;
  bool _isInternetConnection = false;
  bool _isChecking = false;
  bool _disposed = false;
  RoutineHandle _periodicRoutine;
  RoutineHandle _checkRoutine;
  std::shared_ptr<engine::IWebRequest> _request;
  float _lastCheckInternetConnection = 0.0f;
};

}  // namespace app
