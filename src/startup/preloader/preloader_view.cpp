/*
 * Finds the start screen's widgets in its template once, then drives them through small setters.
 * Taps travel the other way: subscriptions made while binding raise the view's own events, so a
 * listener deals with the view and not with its buttons. Objects that are switched on and off are
 * held as weak references and components as plain pointers, and outside the binding both are
 * checked for absence before use. The privacy text appears with a delay, through a routine that
 * waits for the loading bar to fade.
 */
#include "startup/preloader/preloader_view.h"

#include <vector>

#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "ui/animations/fading_state_animation.h"

namespace startup {

namespace {
constexpr const char* kRussian = "ru";

// An object that is gone or not yet bound is skipped, so a setter may run before BindView or
// during teardown.
void SetActive(const engine::WeakRef<engine::GameObject>& object, bool active) {
  if (auto* o = object.Get()) o->SetActive(active);
}

bool IsActive(const engine::WeakRef<engine::GameObject>& object) {
  const auto* o = object.Get();
  return o && o->ActiveSelf();
}
}  // namespace

void PreloaderView::BindView(std::string_view templateName) {
  auto& root = Owner();
  _canvas = &engine::BindChildComponent<engine::Canvas>(root, "Canvas", templateName);
  _settingsView = engine::BindChild(root, "SettingsView", templateName).Weak();
  auto& start = engine::BindChildComponent<engine::Button>(root, "ButtonStart", templateName);
  _buttonStart = start.Owner().Weak();
  _animation = &engine::BindChildComponent<ui::FadingStateAnimation>(root, "States", templateName);
  _progressBar = engine::BindChild(root, "ProgressBar", templateName).Weak();
  _barGroup = &engine::BindChildComponent<engine::CanvasGroup>(root, "BarGroup", templateName);
  _progressSlider = &engine::BindChildComponent<engine::Slider>(root, "ProgressSlider", templateName);
  _progressPercent = &engine::BindChildComponent<engine::UiText>(root, "ProgressPercent", templateName);
  _totalSize = &engine::BindChildComponent<engine::UiText>(root, "TotalSize", templateName);
  _totalSizeObject = _totalSize->Owner().Weak();
  auto& login = engine::BindChildComponent<engine::Button>(root, "LoginButton", templateName);
  _loginButton = login.Owner().Weak();
  auto& privacy = engine::BindChild(root, "PrivacyText", templateName);
  _privacyText = privacy.Weak();

  _buttons += start.OnClick.Subscribe([this] { OnPlay.Raise(); });
  _buttons += login.OnClick.Subscribe([this] { OnLogin.Raise(); });
  std::vector<PreloaderPrivacyLink*> links;
  privacy.GetComponentsInChildren(links);
  for (auto* link : links) {
    // A link without a Button on its own object gets no subscription and cannot be tapped.
    auto* button = link->Owner().GetComponent<engine::Button>();
    if (!button) continue;
    _buttons += button->OnClick.Subscribe([this, link] {
      // A tap reaches a link only while the text shows; a link without an address, or of
      // an index other than the two, is inert.
      if (!IsPrivacyShown() || link->LinkId().empty()) return;
      // The index is compared with both enum values instead of being cast, so an index of 2 cannot
      // reach listeners as a type that has no name.
      if (link->Index() == static_cast<int>(EPrivacySettingsType::TermsServices))
        OnClickPrivacySettings.Raise(EPrivacySettingsType::TermsServices, link->LinkId());
      else if (link->Index() == static_cast<int>(EPrivacySettingsType::PrivacyConcerns))
        OnClickPrivacySettings.Raise(EPrivacySettingsType::PrivacyConcerns, link->LinkId());
    });
  }

  login.Owner().SetActive(false);
  privacy.SetActive(false);
  _progressSlider->SetValue(0.0f);
  _progressPercent->SetText("(0%)");
  _totalSize->SetText("");
  // Works through the weak reference taken above, so it has to follow the binding of the total
  // size.
  ShowSize(false);
  ShowProgressBar(true);
}

void PreloaderView::SetCanvasScalerMatch(float match) {
  if (_canvas) _canvas->SetMatchWidthOrHeight(match);
}

void PreloaderView::SetVisible(bool visible) { Owner().SetActive(visible); }

void PreloaderView::SetLoadedState(bool loaded) {
  // Kept apart from the animation: IsLoadedState answers with the state last asked for, even while
  // the transition is still running.
  _loadedState = loaded;
  if (_animation) _animation->SetState(loaded, 1.0f);
}

void PreloaderView::ShowProgressBar(bool show) { SetActive(_progressBar, show); }

// Moves the bar only. The percentage text stays as it was until ShowMessageOnBar is called with
// the matching message.
void PreloaderView::SetLoadingProgress(float value) {
  if (_progressSlider) _progressSlider->SetValue(value);
}

void PreloaderView::ShowMessageOnBar(const std::string& message) {
  if (_progressPercent) _progressPercent->SetText(message);
}

void PreloaderView::ShowMessageOnTotalSize(const std::string& message) {
  if (_totalSize) _totalSize->SetText(message);
}

void PreloaderView::ShowSize(bool show) { SetActive(_totalSizeObject, show); }

void PreloaderView::SetConnectIsAvailable(bool available) {
  // The language is read at this moment, so SetSystemLanguage has to come first: with "ru" already
  // set the button stays hidden even when available, while a language set later does not hide a
  // button already shown.
  SetActive(_loginButton, available && _systemLanguage != kRussian);
}

void PreloaderView::SetPrivacySettingsIsAvailable(bool available) {
  // Stops a wait left from an earlier call. Otherwise showing and then hiding during the fade
  // would still bring the text up once the bar was gone, and showing twice would leave two
  // routines waiting.
  StopRoutine(_privacyRoutine);
  if (!available) {
    SetActive(_privacyText, false);
    return;
  }
  _privacyRoutine = StartRoutine(ShowPrivacyWhenBarFaded());
}

// Looks at the group's alpha once a frame: at 0.3 it waits another frame, at 0 it shows the text.
// With no group, or one already faded, the loop is skipped.
engine::Routine PreloaderView::ShowPrivacyWhenBarFaded() {
  // The text takes the bar's place, so it waits for the bar to be gone.
  while (_barGroup && _barGroup->Alpha() > 0.0f) co_await engine::NextFrame{};
  SetActive(_privacyText, true);
}

float PreloaderView::LoadingProgress() const { return _progressSlider ? _progressSlider->Value() : 0.0f; }
std::string PreloaderView::MessageOnBar() const { return _progressPercent ? _progressPercent->Text() : ""; }
std::string PreloaderView::MessageOnTotalSize() const { return _totalSize ? _totalSize->Text() : ""; }
bool PreloaderView::IsSizeShown() const { return IsActive(_totalSizeObject); }
bool PreloaderView::IsProgressBarShown() const { return IsActive(_progressBar); }
bool PreloaderView::IsLoginShown() const { return IsActive(_loginButton); }
bool PreloaderView::IsPrivacyShown() const { return IsActive(_privacyText); }

void PreloaderView::OnDestroy() {
  // The button handlers capture this view, so they are dropped before the events they raise are
  // cleared.
  _buttons.Clear();
  OnPlay.Clear();
  OnLogin.Clear();
  OnClickPrivacySettings.Clear();
}

}  // namespace startup
