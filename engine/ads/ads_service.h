#pragma once
// The rewarded-video advertising service: initialised with a game id, a test-mode flag
// and a listener; asked to show a placement; it reports initialisation, loading and
// showing to its listener. No ad network is reachable here, so the local service plays
// a house clip through a presenter that the game hands it (a window of the game), and
// answers by its settings while no presenter is there (headless tests).

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class EAdsCompletionState : int { Skipped = 0, Completed = 1, Unknown = 2 };
enum class EAdsInitializationError : int { InternalError = 0, InvalidArgument = 1 };
enum class EAdsLoadError : int { Unknown = 0, NoFill = 1 };
enum class EAdsShowError : int { NotInitialized = 0, NotReady = 1, VideoPlayerError = 2, InternalError = 3 };

// The service's own words ("COMPLETED", "VIDEO_PLAYER_ERROR").
std::string_view AdsCompletionStateName(EAdsCompletionState state);
std::string_view AdsInitializationErrorName(EAdsInitializationError error);
std::string_view AdsLoadErrorName(EAdsLoadError error);
std::string_view AdsShowErrorName(EAdsShowError error);

class IAdsListener {
 public:
  virtual ~IAdsListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(EAdsInitializationError error, const std::string& message) = 0;
  virtual void OnAdLoaded(const std::string& placementId) = 0;
  virtual void OnAdFailedToLoad(const std::string& placementId, EAdsLoadError error, const std::string& message) = 0;
  virtual void OnShowFailure(const std::string& placementId, EAdsShowError error, const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placementId) = 0;
  virtual void OnShowClick(const std::string& placementId) = 0;
  virtual void OnShowComplete(const std::string& placementId, EAdsCompletionState state) = 0;
};

class IAdsService {
 public:
  virtual ~IAdsService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode, IAdsListener* listener) = 0;
  virtual bool IsInitialized() const = 0;
  // Whether showing needs the internet (a local service plays offline).
  virtual bool NeedsNetwork() const { return true; }
  // The listener may hear the outcome inside the call or frames later.
  virtual void Show(const std::string& placementId, IAdsListener* listener) = 0;
};

// How a presented clip ended.
enum class EAdsPresentation : int { Watched = 0, Skipped = 1, Failed = 2 };

// Plays the clip to the player; calls `done` once, with a reason for a failure.
class IAdsPresenter {
 public:
  virtual ~IAdsPresenter() = default;
  virtual void Present(const std::string& clip,
                       std::function<void(EAdsPresentation, const std::string& reason)> done) = 0;
};

struct LocalAdsSettings {
  // Under the asset roots.
  std::string Clip = "video/ad.mp4";
  // The outcome while no presenter is set.
  EAdsPresentation Unattended = EAdsPresentation::Watched;
};

// "watched", "skipped" or "failed"; nothing for another text.
bool ParseAdsPresentation(std::string_view text, EAdsPresentation& out);

class LocalAdsService final : public IAdsService {
 public:
  explicit LocalAdsService(LocalAdsSettings settings = {}) : _settings(std::move(settings)) {}
  // A game id that is blank or not a whole number fails the initialisation.
  void Initialize(const std::string& gameId, bool testMode, IAdsListener* listener) override;
  bool IsInitialized() const override { return _initialized; }
  bool NeedsNetwork() const override { return false; }
  // One show at a time: a second while one plays fails with NotReady.
  void Show(const std::string& placementId, IAdsListener* listener) override;

  // The scene's presenter while it lives; nullptr when it goes.
  void SetPresenter(IAdsPresenter* presenter) { _presenter = presenter; }
  LocalAdsSettings& Settings() { return _settings; }
  bool IsShowing() const { return _showing; }

 private:
  void End(const std::string& placementId, IAdsListener* listener, EAdsPresentation outcome, const std::string& reason);

  LocalAdsSettings _settings;
  IAdsPresenter* _presenter = nullptr;
  bool _initialized = false;
  bool _showing = false;
};

}  // namespace engine
