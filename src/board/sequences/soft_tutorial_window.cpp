/*
 * Shows a queue of tutorials in one window, one after another. Launch fetches the list, hands the
 * front entry to the window and opens it; the window has the builder fill the view before opening
 * and listens to the view's two buttons afterwards. Both buttons lead to Back, and the launcher
 * moves on when OnAfterWindowSwitch reports the tutorial window as the old one. OnDone is raised
 * once nothing is left to show, at once if there was nothing to begin with.
 */
#include "board/sequences/soft_tutorial_window.h"

#include "board/flow/level_loader.h"
#include "board/sequences/so_launcher_context.h"
#include "board/sequences/soft_tutorial_data.h"
#include "contracts/localization/localization.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"

namespace board {

// ---- view ----

void SoftTutorialWindowView::BindView(std::string_view templateName) {
  _contentAnchor = &engine::BindChild(Owner(), "ContentAnchor", templateName);
  _title = &engine::BindChildComponent<engine::UiText>(Owner(), "TitleText", templateName);
  _description = &engine::BindChildComponent<engine::UiText>(Owner(), "DescriptionText", templateName);
  _buttons.Clear();
  _buttons +=
      engine::BindChildComponent<engine::Button>(Owner(), "ButtonContinue", templateName).OnClick.Subscribe([this] {
        OnContinue.Raise();
      });
  _buttons +=
      engine::BindChildComponent<engine::Button>(Owner(), "ButtonClose", templateName).OnClick.Subscribe([this] {
        OnClose.Raise();
      });
  HideQuick();
}

void SoftTutorialWindowView::DestroyChildren() {
  for (const auto& child : _contentAnchor->Children()) child->Destroy();
}

void SoftTutorialWindowView::AttachChild(engine::GameObject& child) { child.SetParent(_contentAnchor, false); }

void SoftTutorialWindowView::SetTitle(const std::string& text) { _title->SetText(text); }

void SoftTutorialWindowView::SetDescription(const std::string& text) { _description->SetText(text); }

std::string SoftTutorialWindowView::Title() const { return _title->Text(); }

std::string SoftTutorialWindowView::Description() const { return _description->Text(); }

// ---- builder ----

void SoftTutorialWindowViewBuilder::Build(const ISoftTutorialInfo* softTutorialInfo) {
  SoftTutorialWindowView& view = _view.Get();
  // The view is reused from one tutorial to the next, so the old picture goes first, even when
  // there is no info to replace it. The texts stay as they were in that case.
  view.DestroyChildren();
  if (!softTutorialInfo) return;
  engine::GameObject* made = nullptr;
  try {
    made =
        &_templates.Instantiate(softTutorialInfo->AnimationReference(), view.Owner().GetScene(), &view.ContentAnchor());
  } catch (const engine::TemplateError& error) {
    // The window still opens and closes; only the picture and the new texts are missing.
    engine::Log::Error("SoftTutorialWindowViewBuilder: '" + softTutorialInfo->LocCaption() + "': " + error.what());
    return;
  }
  view.AttachChild(*made);
  view.SetTitle(_localization.Get("Tutorial/" + softTutorialInfo->LocCaption()));
  view.SetDescription(_localization.Get("Tutorial/" + softTutorialInfo->LocText()));
}

// ---- window ----

void SoftTutorialWindow::OnBeforeOpen() {
  SetView(_view.Get());
  _viewBuilder.Build(_tutorialInfo);
}

void SoftTutorialWindow::OnAfterOpen() {
  SoftTutorialWindowView& view = _view.Get();
  // The view outlasts one opening; without the clear, a second opening would add a second pair of
  // subscriptions and one click would call Back twice.
  _buttons.Clear();
  _buttons += view.OnClose.Subscribe([this] { Back(); });
  _buttons += view.OnContinue.Subscribe([this] { Back(); });
}

// ---- step ----

bool SoftTutorialLauncher::CanShowNext() const {
  // The state is read anew before each tutorial, so reaching ALL while a window is up ends the
  // sequence with entries still in the list.
  return !_softTutorials.empty() && _stateStorage.TutorialState() != ETutorialType::ALL;
}

// Needs CanShowNext to be true, as front() on an empty list is undefined. The entry leaves the
// list before the window opens.
void SoftTutorialLauncher::ShowNext() {
  const ISoftTutorialInfo* next = _softTutorials.front();
  _softTutorials.erase(_softTutorials.begin());
  _softTutorialWindow.SetData(next);
  _uiController.OpenSingle(ui::EWindowType::SoftTutorial);
}

void SoftTutorialLauncher::Launch() {
  // The level goes in before the list is asked for, so the controller answers with it already set.
  if (_levelContextProvider.CoreType() == ECoreType::Story)
    _dataController.SetTutorialLevel(_levelContextProvider.GetLevelNumber());
  _softTutorials = _dataController.GetTutorialsInfo();
  if (CanShowNext()) {
    _isWaiting = true;
    ShowNext();
    return;
  }
  OnDone.Raise();
}

// With tutorials A and B, Launch shows A and keeps B; closing A shows B, and closing B finds the
// list empty and raises OnDone.
void SoftTutorialLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::SoftTutorial || !_isWaiting) return;
  if (CanShowNext()) {
    ShowNext();
    return;
  }
  // Cleared before the event: a listener that calls Launch again sets it anew, and clearing it
  // afterwards would lose that.
  _isWaiting = false;
  OnDone.Raise();
}

void SoftTutorialLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

// ---- wiring ----

void RegisterSoftTutorialWindowComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("SoftTutorialWindowView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<SoftTutorialWindowView>();
                              });
}

void SoftTutorialLauncherInstaller(engine::di::Scope& scope, engine::GameObject& root, std::string templateName) {
  ui::BindSingleElement<SoftTutorialWindowView>(scope, root, std::move(templateName));
  scope.Bind<SoftTutorialWindow>()
      .As<ui::IWindow, ui::IAttachableUiElement, ISoftTutorialWindow>()
      .With<SoftTutorialWindowLazyView, ISoftTutorialWindowViewBuilder>();
  scope.Bind<SoftTutorialWindowViewBuilder>()
      .As<ISoftTutorialWindowViewBuilder>()
      .With<SoftTutorialWindowLazyView, engine::TemplateLibrary, contracts::ILocalization>();
  // Bound as a window switch listener too, since the closing of the window is what moves the list
  // on.
  BindSOLauncher<SoftTutorialLauncher>(scope, "SoftTutorialLauncherInstaller")
      .As<ICoreBeginLauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>()
      .With<ui::IUiController, ISoftTutorialWindow, ISoftTutorialDataController, ISoftTutorialStateStorage,
            ILevelContextProvider>();
}

}  // namespace board
