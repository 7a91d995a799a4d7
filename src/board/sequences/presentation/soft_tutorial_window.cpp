/*
 * Runs the level's soft tutorials as one begin step. The launcher takes the list of requested
 * tutorials, hands the first to the window and opens it; each time that window is left it opens
 * the next one, and after the last it raises OnDone. While opening, the window has its builder
 * replace the picture and texts in the view. The view turns button clicks into its own events,
 * which the window answers by closing, and hiding the view stops the picture's animation.
 */
#include "board/sequences/presentation/soft_tutorial_window.h"

#include "board/model/level_loading.h"
#include "board/sequences/so_launcher_context.h"
#include "board/sequences/soft_tutorial_data.h"
#include "contracts/localization/localization.h"
#include "engine/anim/clip_player.h"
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
  // Dropping the old subscriptions first keeps a repeated bind from raising each event twice per
  // click.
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

void StopTutor::Stop() {
  // An empty animation path means there is nothing to stop. A child that exists but has no clip
  // player is passed over without a log entry, unlike a missing child, which Find reports.
  if (!_stopedAnimationPath.empty())
    if (engine::GameObject* animated = Find(_stopedAnimationPath))
      if (auto* player = animated->GetComponent<engine::ClipPlayer>()) player->Stop();
  for (const std::string& path : _disalingObjectPaths)
    if (engine::GameObject* object = Find(path)) object->SetActive(false);
}

// Returns null after logging when the path names no child, so callers have to test the result.
engine::GameObject* StopTutor::Find(const std::string& path) const {
  engine::GameObject* found = path == "." ? &Owner() : Owner().Find(path);
  if (!found) engine::Log::Error("StopTutor: '" + Owner().Name() + "' has no child '" + path + "'");
  return found;
}

void SoftTutorialWindowView::SetStoppedAnimation(StopTutor* anim) {
  // The reference is weak because the picture belongs to the scene: the next Build destroys it,
  // whether or not the view still refers to its StopTutor.
  _stopedAnimation = anim ? anim->Owner().Weak(anim) : engine::WeakRef<StopTutor>{};
}

void SoftTutorialWindowView::Hide(std::function<void()> onHidden, ui::EWindowType windowType) {
  ui::AbstractWindowView::Hide(std::move(onHidden), windowType);
  // The held reference is emptied before Stop runs, so hiding again, even from within Stop, finds
  // nothing left to stop.
  StopTutor* stop = _stopedAnimation.Get();
  _stopedAnimation = {};
  if (stop) stop->Stop();
}

StopTutor* SoftTutorialWindowViewBuilder::Build(const ISoftTutorialInfo* softTutorialInfo) {
  SoftTutorialWindowView& view = _view.Get();
  // The previous picture goes first, even when there is no tutorial to show, so an old sketch
  // never stays beside new texts.
  view.DestroyChildren();
  if (!softTutorialInfo) return nullptr;
  engine::GameObject* made = nullptr;
  try {
    made =
        &_templates.Instantiate(softTutorialInfo->AnimationReference(), view.Owner().GetScene(), &view.ContentAnchor());
  } catch (const engine::TemplateError& error) {
    // The window still opens and closes; only the picture and the new texts are missing.
    engine::Log::Error("SoftTutorialWindowViewBuilder: '" + softTutorialInfo->LocCaption() + "': " + error.what());
    // Leaving here skips the text setters and SetStoppedAnimation, which is why the previous title
    // and description remain.
    return nullptr;
  }
  view.AttachChild(*made);
  // Both texts are looked up under the "Tutorial/" prefix: a LocCaption of "Swap" reads the key
  // "Tutorial/Swap".
  view.SetTitle(_localization.Get("Tutorial/" + softTutorialInfo->LocCaption()));
  view.SetDescription(_localization.Get("Tutorial/" + softTutorialInfo->LocText()));
  // The tutorial's own flag decides. With it off, a StopTutor on the picture is ignored and its
  // animation is not stopped on hiding.
  StopTutor* stop = softTutorialInfo->StoppedAnimation() ? made->GetComponentInChildren<StopTutor>() : nullptr;
  if (stop) view.SetStoppedAnimation(stop);
  return stop;
}

// ---- window ----

void SoftTutorialWindow::OnBeforeOpen() {
  SoftTutorialWindowView& view = _view.Get();
  SetView(view);
  // Uses whatever SetData stored last, so SetData has to come before the opening. With null the
  // picture area is emptied and the texts stay.
  _viewBuilder.Build(_tutorialInfo);
}

// Unsubscribing before the closing starts keeps a second click from calling Back again while the
// window is on its way out.
void SoftTutorialWindow::OnBeforeClose() { _buttons.Clear(); }

// The view's events get their listeners only now, so clicks made during the opening animation do
// nothing.
void SoftTutorialWindow::OnAfterOpen() {
  SoftTutorialWindowView& view = _view.Get();
  _buttons.Clear();
  _buttons += view.OnClose.Subscribe([this] { Back(); });
  _buttons += view.OnContinue.Subscribe([this] { Back(); });
}

// ---- step ----

bool SoftTutorialLauncher::CanShowNext() const {
  // Asked again before each window: if the state becomes ALL while one is open, the remaining
  // tutorials are not shown and the step finishes.
  return !_softTutorials.empty() && _stateStorage.TutorialState() != ETutorialType::ALL;
}

// Needs a non-empty list, so callers check CanShowNext first. The data is set before OpenSingle
// because the window reads it in OnBeforeOpen.
void SoftTutorialLauncher::ShowNext() {
  const ISoftTutorialInfo* next = _softTutorials.front();
  _softTutorials.erase(_softTutorials.begin());
  _softTutorialWindow.SetData(next);
  _uiController.OpenSingle(ui::EWindowType::SoftTutorial);
}

void SoftTutorialLauncher::Launch() {
  // Only story levels pass their number on, and this happens before the list is read so that a
  // tutorial requested by it can be part of that list.
  if (_levelContextProvider.CoreType() == ECoreType::Story)
    _dataController.SetTutorialLevel(_levelContextProvider.GetLevelNumber());
  _softTutorials = _dataController.GetTutorialsInfo();
  if (CanShowNext()) {
    // Set before the window opens, since OnAfterWindowSwitch ignores every switch while the flag
    // is down.
    _isWaiting = true;
    ShowNext();
    return;
  }
  OnDone.Raise();
}

void SoftTutorialLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  // Reacts only to leaving the tutorial window during this step. With tutorials A and B, Launch
  // opens A and keeps B; leaving A opens B; leaving B finds the list empty and raises OnDone.
  if (oldWindow != ui::EWindowType::SoftTutorial || !_isWaiting) return;
  if (CanShowNext()) {
    ShowNext();
    return;
  }
  // Lowered before OnDone, so a listener that launches the step again does not have its new
  // waiting state overwritten.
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
  templates.RegisterComponent("StopTutor",
                              [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& stop = o.AddComponent<StopTutor>();
                                stop.SetStopedAnimationPath(p.GetString("animation"));
                                std::vector<std::string> paths;
                                std::string list = p.GetString("disable");
                                // Splits at commas, trims spaces and drops empty entries.
                                // "Sparkles, Hand/Glow" is 19 characters: the first comma at 8
                                // gives "Sparkles", the next piece starts at 9 and is trimmed to
                                // "Hand/Glow", then `at` becomes 20 and the loop ends.
                                for (std::size_t at = 0; at < list.size();) {
                                  std::size_t end = list.find(',', at);
                                  if (end == std::string::npos) end = list.size();
                                  std::string path = list.substr(at, end - at);
                                  // For a piece made only of spaces the search returns npos, so
                                  // everything is erased and the empty check below skips it.
                                  path.erase(0, path.find_first_not_of(' '));
                                  path.erase(path.find_last_not_of(' ') + 1);
                                  if (!path.empty()) paths.push_back(std::move(path));
                                  at = end + 1;
                                }
                                stop.SetDisalingObjectPaths(std::move(paths));
                                return stop;
                              });
}

void CoreSoftTutorialLauncherInstaller(engine::di::Scope& scope, engine::GameObject& root, std::string templateName) {
  ui::BindSingleElement<SoftTutorialWindowView>(scope, root, std::move(templateName));
  // The window is bound under ISoftTutorialWindow as well as IWindow because the launcher's
  // SetData has to reach the same window the UI controller opens.
  scope.Bind<SoftTutorialWindow>().As<ui::IWindow, ui::IAttachableUiElement, ISoftTutorialWindow>();
  scope.Bind<SoftTutorialWindowViewBuilder>().As<ISoftTutorialWindowViewBuilder>();
  BindSOLauncher<SoftTutorialLauncher>(scope, "CoreSoftTutorialLauncherInstaller")
      .As<ICoreBeginLauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
}

}  // namespace board
