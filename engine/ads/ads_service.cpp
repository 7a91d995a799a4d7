/*
 * Runs one ad show at a time and turns its outcome into listener callbacks. Initialize must
 * succeed before Show gets past its first check. Show then reports loading and start, and hands
 * the clip to the presenter or, with none set, takes the outcome from the settings. Both ways meet
 * in End, which frees the service for the next show and reports the result.
 */
#include "engine/ads/ads_service.h"

#include <cctype>

namespace engine {

std::string_view AdsCompletionStateName(EAdsCompletionState state) {
  switch (state) {
    case EAdsCompletionState::Skipped: return "SKIPPED";
    case EAdsCompletionState::Completed: return "COMPLETED";
    case EAdsCompletionState::Unknown: return "UNKNOWN";
  }
  // Reached by a value outside the enum, such as a cast integer.
  return "UNKNOWN";
}

std::string_view AdsInitializationErrorName(EAdsInitializationError error) {
  return error == EAdsInitializationError::InvalidArgument ? "INVALID_ARGUMENT" : "INTERNAL_ERROR";
}

std::string_view AdsLoadErrorName(EAdsLoadError error) {
  return error == EAdsLoadError::NoFill ? "NO_FILL" : "UNKNOWN";
}

std::string_view AdsShowErrorName(EAdsShowError error) {
  switch (error) {
    case EAdsShowError::NotInitialized: return "NOT_INITIALIZED";
    case EAdsShowError::NotReady: return "NOT_READY";
    case EAdsShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case EAdsShowError::InternalError: return "INTERNAL_ERROR";
  }
  return "INTERNAL_ERROR";
}

// The match is exact and case-sensitive; on false, `out` keeps its old value.
bool ParseAdsPresentation(std::string_view text, EAdsPresentation& out) {
  if (text == "watched")
    out = EAdsPresentation::Watched;
  else if (text == "skipped")
    out = EAdsPresentation::Skipped;
  else if (text == "failed")
    out = EAdsPresentation::Failed;
  else
    return false;
  return true;
}

// The test-mode flag is ignored. "123" passes, while "" and "12a" fail; a failed call leaves an
// earlier success in force.
void LocalAdsService::Initialize(const std::string& gameId, bool, IAdsListener* listener) {
  bool digits = !gameId.empty();
  // The cast matters because isdigit is undefined for negative char values.
  for (char c : gameId) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  if (!digits) {
    if (listener)
      listener->OnInitializationFailed(EAdsInitializationError::InvalidArgument,
                                       "the game id '" + gameId + "' is not a whole number");
    return;
  }
  _initialized = true;
  if (listener) listener->OnInitializationComplete();
}

void LocalAdsService::Show(const std::string& placementId, IAdsListener* listener) {
  if (!_initialized) {
    if (listener) listener->OnShowFailure(placementId, EAdsShowError::NotInitialized, "the service is not initialised");
    return;
  }
  if (_showing) {
    if (listener) listener->OnShowFailure(placementId, EAdsShowError::NotReady, "another ad is playing");
    return;
  }
  // Set before the callbacks, so a Show made from inside one of them is refused with NotReady.
  _showing = true;
  if (listener) listener->OnAdLoaded(placementId);
  if (listener) listener->OnShowStart(placementId);
  if (!_presenter) {
    End(placementId, listener, _settings.Unattended, "no player for the clip '" + _settings.Clip + "'");
    return;
  }
  // The callback copies the placement id but holds plain pointers to this service and the
  // listener, so both must outlive the presentation.
  _presenter->Present(_settings.Clip,
                      [this, placementId, listener](EAdsPresentation outcome, const std::string& reason) {
                        End(placementId, listener, outcome, reason);
                      });
}

void LocalAdsService::End(const std::string& placementId, IAdsListener* listener, EAdsPresentation outcome,
                          const std::string& reason) {
  // Cleared before the listener hears the outcome, so it may start another show from that
  // callback.
  _showing = false;
  if (!listener) return;
  switch (outcome) {
    case EAdsPresentation::Watched: listener->OnShowComplete(placementId, EAdsCompletionState::Completed); break;
    case EAdsPresentation::Skipped: listener->OnShowComplete(placementId, EAdsCompletionState::Skipped); break;
    case EAdsPresentation::Failed: listener->OnShowFailure(placementId, EAdsShowError::VideoPlayerError, reason); break;
  }
}

}  // namespace engine
