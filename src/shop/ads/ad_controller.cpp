/*
 * Turns the ads service's callbacks into one answer per shown video, given outside those
 * callbacks. ShowRewarded stores the caller's callback, raises _isWaiting and starts the
 * WaitResult fiber. OnShowFailure and OnShowComplete write _lastResult and lower the flag, which
 * releases the fiber to call back. The remaining listener methods only log. Dispose is final:
 * later shows are ignored.
 */
#include "shop/ads/ad_controller.h"

#include "engine/core/log.h"

namespace shop {

namespace {
const char* const kLog = "AmbitAdController: ";
}

void AmbitAdController::Initialize(const std::string& gameId, bool testMode) {
  _service.Initialize(gameId, testMode, this);
}

void AmbitAdController::ShowRewarded(std::function<void(EShowResult)> onComplited) {
  // The callback is dropped uncalled here, so a caller must not count on an answer after Dispose.
  if (_disposed) return;
  _onComplited = std::move(onComplited);
  // The flag goes up before the fiber starts, since WaitResult would otherwise fall through its
  // loop and report the previous result. Show comes last, so an answer given from inside it still
  // goes through the fiber.
  _isWaiting = true;
  // Finished handles are removed on each show, which keeps the list from growing for the whole
  // session.
  std::erase_if(_routines, [](const app::RoutineHandle& handle) { return !handle.IsRunning(); });
  _routines.push_back(_fiberProjectManager.StartFiber(WaitResult()));
  _service.Show(RewardVideoPlacementId, this);
}

engine::Routine AmbitAdController::WaitResult() {
  while (_isWaiting) co_await engine::NextFrame{};
  if (_disposed) co_return;
  // The member is emptied before the call, so the callback may start another show without its new
  // callback being wiped afterwards. A second fiber released by the same result finds the member
  // empty and does nothing.
  auto callback = std::move(_onComplited);
  _onComplited = nullptr;
  if (callback) callback(_lastResult);
}

void AmbitAdController::Dispose() {
  _disposed = true;
  _onComplited = nullptr;
  for (const auto& routine : _routines) _fiberProjectManager.StopFiber(routine);
  _routines.clear();
}

void AmbitAdController::OnInitializationComplete() {
  engine::Log::Info(std::string(kLog) + "OnInitializationComplete");
}

void AmbitAdController::OnInitializationFailed(engine::EAdsInitializationError error, const std::string& message) {
  engine::Log::Info(std::string(kLog) + "InitializationError " +
                    std::string(engine::AdsInitializationErrorName(error)) + " with message " + message);
}

void AmbitAdController::OnAdLoaded(const std::string& placementId) {
  engine::Log::Info(std::string(kLog) + "OnAmbitAdsAdLoaded " + placementId);
}

void AmbitAdController::OnAdFailedToLoad(const std::string& placementId, engine::EAdsLoadError error,
                                         const std::string& message) {
  engine::Log::Info(std::string(kLog) + "FailedToLoad " + placementId +
                    " error: " + std::string(engine::AdsLoadErrorName(error)) + " with message " + message);
}

void AmbitAdController::OnShowFailure(const std::string& placementId, engine::EAdsShowError error,
                                      const std::string& message) {
  engine::Log::Info(std::string(kLog) + "AdsShowFailure " + placementId +
                    " error: " + std::string(engine::AdsShowErrorName(error)) + " with message " + message);
  // A failure of another placement is logged but must not end the wait for the rewarded one.
  if (placementId != RewardVideoPlacementId) return;
  _lastResult = EShowResult::Failed;
  _isWaiting = false;
}

void AmbitAdController::OnShowStart(const std::string& placementId) {
  engine::Log::Info(std::string(kLog) + "AdsShowStart " + placementId);
}

void AmbitAdController::OnShowClick(const std::string& placementId) {
  engine::Log::Info(std::string(kLog) + "AdsShowClick " + placementId);
}

void AmbitAdController::OnShowComplete(const std::string& placementId, engine::EAdsCompletionState state) {
  engine::Log::Info(std::string(kLog) + "AdsShowComplete " + placementId + " with state " +
                    std::string(engine::AdsCompletionStateName(state)));
  if (placementId != RewardVideoPlacementId) return;
  if (state == engine::EAdsCompletionState::Skipped)
    _lastResult = EShowResult::Skipped;
  else if (state == engine::EAdsCompletionState::Completed)
    _lastResult = EShowResult::Finished;
  else
    return;
  _isWaiting = false;
}

}  // namespace shop
