#pragma once
// The game's door to the rewarded-video ads service: initialise it, ask whether it is
// ready, show the one placement the game uses and hear the outcome. The service calls
// back on its own schedule; the wrapper's listener only logs and notes the result, and
// a routine of the project scope hands it to the caller on the next frame.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "engine/ads/ads_service.h"
#include "engine/core/event.h"

namespace shop {

enum class EShowResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };

class IAdController {
 public:
  virtual ~IAdController() = default;
  // The service reports itself initialised (a loaded ad is not asked for).
  virtual bool IsReadyRewarded() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  // Calls `onComplited` once with the outcome, never from inside the service's callback.
  virtual void ShowRewarded(std::function<void(EShowResult)> onComplited) = 0;
};

class AmbitAdController : public IAdController, public engine::IAdsListener, public engine::IDisposable {
 public:
  static constexpr const char* RewardVideoPlacementId = "rewardedVideo";

  AmbitAdController(engine::IAdsService& service, app::IFiberProjectManager& fiberProjectManager)
      : _service(service), _fiberProjectManager(fiberProjectManager) {}

  bool IsReadyRewarded() const override { return _service.IsInitialized(); }
  void Initialize(const std::string& gameId, bool testMode) override;
  // A second call while one waits replaces the pending callback.
  void ShowRewarded(std::function<void(EShowResult)> onComplited) override;
  void Dispose() override;

  void OnInitializationComplete() override;
  void OnInitializationFailed(engine::EAdsInitializationError error, const std::string& message) override;
  void OnAdLoaded(const std::string& placementId) override;
  void OnAdFailedToLoad(const std::string& placementId, engine::EAdsLoadError error,
                        const std::string& message) override;
  void OnShowFailure(const std::string& placementId, engine::EAdsShowError error, const std::string& message) override;
  void OnShowStart(const std::string& placementId) override;
  void OnShowClick(const std::string& placementId) override;
  void OnShowComplete(const std::string& placementId, engine::EAdsCompletionState state) override;

  bool IsWaiting() const { return _isWaiting; }

 private:
  engine::Routine WaitResult();

  engine::IAdsService& _service;
  app::IFiberProjectManager& _fiberProjectManager;
  std::function<void(EShowResult)> _onComplited;
  bool _isWaiting = false;
  EShowResult _lastResult = EShowResult::Failed;
  std::vector<app::RoutineHandle> _routines;
  bool _disposed = false;
};

}  // namespace shop
