/*
 * Turns taps on two full-screen buttons into one step back in the window flow. A tap runs from the
 * bound button through the view's event into its service, which raises an event of its own and
 * asks the UI controller to go back, except over the character dialog. Window switches drive
 * visibility: each service hides its view before a switch and decides afterwards from the new
 * window's open setting. BindView has to run before a finger's tap can arrive, because it makes
 * the link to the button.
 */
#include "ui/background/background_touch.h"

#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/windows_controller.h"

namespace ui {

namespace {

// The view is held weakly, so a switch that arrives after its object is gone changes nothing.
template <typename View>
void SetViewActive(const engine::WeakRef<View>& view, bool active) {
  if (auto* v = view.Get()) v->Owner().SetActive(active);
}

// A window without an open setting counts as not closing, so its catcher stays off.
bool ClosesOnBackground(const IWindowsOpenSettingsDatabase& settings, EWindowType window) {
  const WindowOpenSetting* setting = settings.Get(window);
  return setting && setting->CloseOnBackground();
}

}  // namespace

void BackgroundTouchViewBase::BindView(std::string_view templateName) {
  engine::Button* button = nullptr;
  if (_buttonPath.empty() || _buttonPath == ".") {
    button = Owner().GetComponent<engine::Button>();
    if (!button)
      throw engine::TemplateError(
          std::string(templateName), Owner().Name(),
          "template '" + std::string(templateName) + "': '" + Owner().Name() + "' needs the background Button");
  } else {
    // Any path other than empty or "." is looked up among the children, with the template name
    // passed on for the error text.
    button = &engine::BindChildComponent<engine::Button>(Owner(), _buttonPath, templateName);
  }
  _backgroundButton = button->Owner().Weak(button);
  _click = button->OnClick.Subscribe([this] {
    // A tap can only reach a button that is shown.
    if (Owner().ActiveInHierarchy()) OnBackgroundClick.Raise();
  });
}

// ---- ordinary touch ----

BackgroundTouch::BackgroundTouch(BackgroundTouchView& view, IWindowsOpenSettingsDatabase& windowsOpenSettingsDatabase,
                                 IUiController& uiController)
    : _view(view.Owner().Weak(&view)),
      _windowsOpenSettingsDatabase(windowsOpenSettingsDatabase),
      _uiController(uiController) {
  _viewClick = view.OnBackgroundClick.Subscribe([this] { OnBackgroundTouch(); });
}

void BackgroundTouch::SetParent(engine::GameObject* parent) {
  if (auto* view = _view.Get()) view->Owner().SetParent(parent, false);
}

void BackgroundTouch::OnBeforeWindowSwitch(EWindowType, EWindowType) { SetViewActive(_view, false); }

// The new window alone decides; the old one is ignored, so going back to a window gives the same
// result as opening it.
void BackgroundTouch::OnAfterWindowSwitch(EWindowType newWindow, EWindowType) {
  SetViewActive(_view, ClosesOnBackground(_windowsOpenSettingsDatabase, newWindow));
}

void BackgroundTouch::OnBackgroundTouch() {
  OnBackgroundClick.Raise();
  // Current() is read after the listeners have run, so the dialog test sees whatever window they
  // left on top.
  if (_uiController.Current() != EWindowType::CharacterDialog) _uiController.BackOnce();
}

// Calls the handler directly instead of raising the view's event, so only the service's own
// listeners hear this tap. The hierarchy test matches the one for real clicks.
bool BackgroundTouch::TapIfShown() {
  const BackgroundTouchView* view = _view.Get();
  if (!view || !view->Owner().ActiveInHierarchy()) return false;
  OnBackgroundTouch();
  return true;
}

// Cuts the link from the view before dropping the listeners. The view object itself is not
// destroyed here.
void BackgroundTouch::Dispose() {
  _viewClick.Reset();
  OnBackgroundClick.Clear();
}

// ---- front touch ----

BackgroundFrontTouch::BackgroundFrontTouch(BackgroundFrontTouchView& view,
                                           IWindowsOpenSettingsDatabase& windowsOpenSettingsDatabase,
                                           IUiController& uiController)
    : _view(view.Owner().Weak(&view)),
      _windowsOpenSettingsDatabase(windowsOpenSettingsDatabase),
      _uiController(uiController) {
  _viewClick = view.OnBackgroundClick.Subscribe([this] { OnBackgroundTouch(); });
}

void BackgroundFrontTouch::SetParent(engine::GameObject* parent) {
  if (auto* view = _view.Get()) view->Owner().SetParent(parent, false);
}

void BackgroundFrontTouch::OnBeforeWindowSwitch(EWindowType, EWindowType) { SetViewActive(_view, false); }

void BackgroundFrontTouch::OnAfterWindowSwitch(EWindowType newWindow, EWindowType) {
  // Both tests must pass: a window that closes on background but is not a front window leaves this
  // catcher off.
  SetViewActive(_view, ClosesOnBackground(_windowsOpenSettingsDatabase, newWindow) &&
                           _windowsOpenSettingsDatabase.IsFrontWindow(newWindow));
}

// The reverse order of the ordinary touch: listeners run after the step back was requested, and
// they are told even when the dialog blocks it.
void BackgroundFrontTouch::OnBackgroundTouch() {
  if (_uiController.Current() != EWindowType::CharacterDialog) _uiController.BackOnce();
  OnBackgroundClick.Raise();
}

bool BackgroundFrontTouch::TapIfShown() {
  const BackgroundFrontTouchView* view = _view.Get();
  if (!view || !view->Owner().ActiveInHierarchy()) return false;
  OnBackgroundTouch();
  return true;
}

void BackgroundFrontTouch::Dispose() {
  _viewClick.Reset();
  OnBackgroundClick.Clear();
}

// The factories only add the view and store its button path; the button is looked up later, in
// BindView.
void RegisterBackgroundTouchComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("BackgroundTouchView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<BackgroundTouchView>();
                              view.SetButtonPath(p.GetString("button", "."));
                              return view;
                            });
  library.RegisterComponent("BackgroundFrontTouchView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<BackgroundFrontTouchView>();
                              view.SetButtonPath(p.GetString("button", "."));
                              return view;
                            });
}

}  // namespace ui
