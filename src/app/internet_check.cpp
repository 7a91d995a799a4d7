#include "app/internet_check.h"

#include "app/global_settings.h"
#include "engine/app/application.h"
#include "engine/web/web_requests.h"

namespace app {

CheckInternetConnection::CheckInternetConnection(IFiberProjectManager& fiberProjectManager,
                                                 engine::IWebRequests& webRequests, const GlobalSettingsData& settings,
                                                 const engine::ITimeSource& time)
    : _fiberProjectManager(fiberProjectManager),
      _webRequests(webRequests),
      _time(time),
      _echoServer(settings.EchoServer()) {
  // Due now: the periodic routine's first step starts the first probe at once.
  _lastCheckInternetConnection = Now();
  _periodicRoutine = _fiberProjectManager.StartFiber(PeriodicCheck());
}

CheckInternetConnection::~CheckInternetConnection() {
  // Routines on the project runner point at this object; they must not outlive it.
  if (!_disposed) Dispose();
}

float CheckInternetConnection::Now() const { return static_cast<float>(_time.TimeSinceStart()); }

void CheckInternetConnection::RunCheckInternetConnection() {
  if (_disposed || _isChecking) return;
  // Every probe pushes the next periodic one a full period back.
  _lastCheckInternetConnection = Now() + SecTimeCheckConnection;
  _isChecking = true;
  _checkRoutine = _fiberProjectManager.StartFiber(CheckInternet());
}

engine::Routine CheckInternetConnection::CheckInternet() {
  engine::WebRequestOptions options;
  options.url = _echoServer;
  options.method = engine::EHttpMethod::Get;
  options.timeoutSeconds = kProbeTimeoutSeconds;
  // Only the answer counts; a probe page is tiny.
  options.maxBodyBytes = 64u << 10;
  _request = _webRequests.Send(std::move(options));
  auto request = _request;
  // Checked once per frame; completions arrive at the start of a frame. (A plain loop:
  // g++ 12 destroys a capturing WaitUntil{...} temporary in co_await twice.)
  while (request && !request->IsDone()) co_await engine::NextFrame{};

  const bool reachable = request && !request->Result().networkError && request->Result().statusCode != 404;
  _isInternetConnection = reachable;
  OnChecked.Raise(reachable);
  _request.reset();
  _isChecking = false;
}

engine::Routine CheckInternetConnection::PeriodicCheck() {
  for (;;) {
    const float wait = _lastCheckInternetConnection - Now();
    if (wait <= 0.0f) {
      RunCheckInternetConnection();
      co_await engine::WaitForSeconds{SecTimeCheckConnection};
    } else {
      co_await engine::WaitForSeconds{wait};
    }
  }
}

engine::Routine CheckInternetConnection::TryOuterCheckInternet() {
  if (_disposed || _isChecking) co_return;
  RunCheckInternetConnection();
  while (_isChecking) co_await engine::NextFrame{};
}

void CheckInternetConnection::OnApplicationPause(bool isPaused) {
  if (!isPaused) RunCheckInternetConnection();
}

void CheckInternetConnection::OnApplicationFocus(bool focusStatus) {
  if (focusStatus) RunCheckInternetConnection();
}

void CheckInternetConnection::Dispose() {
  if (_disposed) return;
  _disposed = true;
  _fiberProjectManager.StopFiber(_periodicRoutine);
  _fiberProjectManager.StopFiber(_checkRoutine);
  // An aborted request delivers nothing, so a stopped probe raises nothing.
  if (_request) _request->Abort();
  _request.reset();
  _isChecking = false;
  OnChecked.Clear();
}

}  // namespace app
