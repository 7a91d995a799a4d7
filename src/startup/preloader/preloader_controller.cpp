/*
 * Takes the start screen from loading through Play to the home scene, and drives the loading bar
 * on the same view. AllowPlay collects the Play state's subscriptions in one bag; OnPlay empties
 * it, then either switches scene at once or hides the screen and lets the intro's end or skip do
 * the switch. The loading bar shows values pushed in from outside or runs a fiber that imitates
 * progress over time. AllowPlayController ties the start-up sequence to AllowPlay.
 */
#include "startup/preloader/preloader_controller.h"

#include <algorithm>
#include <cmath>

#include "contracts/audio/common_audio.h"
#include "contracts/links/application_links.h"
#include "contracts/localization/localization.h"
#include "engine/app/application.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "startup/preloader/application_version_controller.h"
#include "startup/preloader/preloader_view.h"
#include "ui/canvas/canvas_settings.h"

namespace startup {

// ---- the start screen ----

PreloaderController::PreloaderController(PreloaderControllerDeps deps) : _deps(deps) {
  // Subscribed at construction, so a version wait announced before Initialize also hides the
  // progress bar.
  if (_deps.versionGate)
    _versionWait = _deps.versionGate->OnVersionUpdateWait.Subscribe([this] { _deps.view.ShowProgressBar(false); });
}

void PreloaderController::Initialize() {
  _deps.view.SetCanvasScalerMatch(_deps.canvasMatch.GetCanvasScalerMatch(ui::ECanvasType::Preloader));
  _deps.view.SetVisible(true);
  _deps.view.SetLoadedState(false);
}

bool PreloaderController::IntroRequired() const { return _deps.introRule && _deps.introRule->IntroRequired(); }

void PreloaderController::AllowPlay() {
  _deps.view.SetLoadedState(true);
  // Emptying the bag first keeps a repeated AllowPlay from leaving two handlers on the same tap.
  _playState.Clear();
  _playState += _deps.view.OnPlay.Subscribe([this] { OnPlay(); });
  _playState += _deps.view.OnClickPrivacySettings.Subscribe(
      [this](EPrivacySettingsType type, const std::string& id) { OnClickPrivacySettings(type, id); });
  if (_deps.tutorialState)
    _playState += _deps.tutorialState->OnSkipStartCSChange.Subscribe([this] { OnSkipStartCSChange(); });
  // Read once, so the listeners and the Prepare call below act on the same answer. Only the rule
  // counts here; the configuration switch is checked in OnPlay, so a prepared intro may still not
  // be played.
  const bool introRequired = IntroRequired();
  OnShowAllowPlay.Raise(introRequired);
  if (introRequired && _deps.intro) _deps.intro->Prepare();
}

void PreloaderController::OnClickPrivacySettings(EPrivacySettingsType /*type*/, const std::string& linkId) {
  _deps.links.OpenUrl(linkId);
}

// The rule is asked again because the skip setting can change while the screen waits for Play. If
// the intro is no longer due, nothing prepared is undone here; OnPlay repeats the check.
void PreloaderController::OnSkipStartCSChange() {
  const bool introRequired = IntroRequired();
  if (introRequired && _deps.intro) _deps.intro->Prepare();
  if (_deps.buildings) _deps.buildings->SetGarbageVisible(kStartCutsceneGarbage, introRequired);
}

void PreloaderController::OnPlay() {
  // One Play per screen: a second tap finds nobody listening here.
  _playState.Clear();
  // Decided at the tap, not carried over from AllowPlay. With the rule true but the video
  // disabled, for example, the tap sound plays and the scene switches at once.
  const bool withIntro = IntroRequired() && _deps.config && _deps.config->IsStartVideoEnabled() && _deps.intro;
  if (!withIntro) {
    _deps.audio.PlaySound(contracts::ECommonAudio::TAP);
    SwitchScene();
    return;
  }
  if (_deps.music) _deps.music->PlayIntroMusic();
  _deps.view.SetVisible(false);
  _deps.intro->Play();
  _intro += _deps.intro->OnFinish.Subscribe([this] { SwitchScene(); });
  _intro += _deps.intro->OnSkipped.Subscribe([this](int) { SwitchScene(); });
}

void PreloaderController::SwitchScene() { _deps.switcher.Activate(app::ESceneType::MetaStory); }

void PreloaderController::Dispose() {
  OnShowAllowPlay.Clear();
  _versionWait.Reset();
  _playState.Clear();
  // Dropped before the intro is disposed, so nothing it raises while closing can switch the scene.
  _intro.Clear();
  if (_deps.intro) _deps.intro->Dispose();
}

// ---- the loading bar ----

LoadingBarController::LoadingBarController(app::IFiberManager& fibers, engine::ITimeSource& time, PreloaderView& view,
                                           contracts::ILocalization& localization, float minLoadingTime)
    : _fibers(fibers), _time(time), _view(view), _localization(localization), _minLoadingTime(minLoadingTime) {}

void LoadingBarController::Initialize() {
  _view.ShowProgressBar(true);
  _view.SetLoadingProgress(0.0f);
  _view.ShowMessageOnBar(_localization.Get(LoadingKey) + " (0%)");
}

// The imitation uses this object and the view on each frame, so it must not outlive them.
void LoadingBarController::Dispose() { _fibers.StopFiber(_imitation); }

void LoadingBarController::ShowProgressBar(bool show) { _view.ShowProgressBar(show); }

void LoadingBarController::ShowNormalizedProgress(float normalizedValue, bool showSize) {
  _view.ShowSize(showSize);
  _view.SetLoadingProgress(normalizedValue);
}

void LoadingBarController::ShowMessageOnBar(const std::string& message) { _view.ShowMessageOnBar(message); }

void LoadingBarController::ShowMessageOnTotalSize(const std::string& message) { _view.ShowMessageOnTotalSize(message); }

void LoadingBarController::ShowImitationProgress(std::function<void()> onDone) {
  _fibers.StopFiber(_imitation);
  _imitation = _fibers.StartFiber(Imitate(std::move(onDone)));
}

std::string LoadingBarController::FormatProgress(const std::string& loading, float progress) {
  const long percent = std::lround(static_cast<double>(progress) * 100.0);
  return loading + " (" + (percent == 0 ? std::string() : std::to_string(percent)) + "%)";
}

engine::Routine LoadingBarController::Imitate(std::function<void()> onDone) {
  // The divisor is at least 1: a 1.5 s wait shows 0.5 after 0.75 s, while a 0.5 s wait ends with
  // the bar below one half. A wait of 0 skips the loop and goes straight to onDone.
  const float divisor = std::max(1.0f, _minLoadingTime);
  double t = 0.0;
  while (t < _minLoadingTime) {
    const float progress = static_cast<float>(t / divisor);
    _view.SetLoadingProgress(progress);
    _view.ShowSize(false);
    _view.ShowMessageOnBar(FormatProgress(_localization.Get(LoadingKey), progress));
    // Sampled on both sides of the wait, so t grows by the real length of the frame, whatever the
    // frame rate.
    const double before = _time.TimeSinceStart();
    co_await engine::NextFrame{};
    t += _time.TimeSinceStart() - before;
  }
  // Finished: an onDone that starts a new imitation must not stop this routine.
  _imitation = {};
  if (onDone) onDone();
}

// ---- the Play step ----

void AllowPlayController::Launch() {
  // AllowPlay returns at once, so this step reports done without waiting for the player's tap.
  _preloader.AllowPlay();
  OnDone.Raise();
}

void AllowPlayController::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace startup
