#pragma once
// The level's begin step that shows the requested soft tutorials, one window at a
// time in the order they were asked for, and the window: a title, a description and
// the tutorial's picture (a small board sketch). Shown is recorded at the win, not here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/loading/core_begin_launcher.h"
#include "engine/core/event.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace engine {
class TemplateLibrary;
class UiText;
namespace di {
class Scope;
}
}  // namespace engine
namespace contracts {
class ILocalization;
}

namespace board {

class ILevelContextProvider;
class ISoftTutorialDataController;
class ISoftTutorialInfo;
class ISoftTutorialStateStorage;

class StopTutor;

// Children "ContentAnchor" (the picture's place), "TitleText" and "DescriptionText"
// (UiText), and the buttons "ButtonContinue" and "ButtonClose".
class SoftTutorialWindowView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnContinue;
  engine::Event<> OnClose;

  void BindView(std::string_view templateName);
  engine::GameObject& ContentAnchor() const { return *_contentAnchor; }
  void DestroyChildren();
  void AttachChild(engine::GameObject& child);
  void SetTitle(const std::string& text);
  void SetDescription(const std::string& text);
  // What stops when the view hides; none to forget it.
  void SetStoppedAnimation(StopTutor* anim);
  // Hides as every window view does, then stops the held picture's animation, once.
  void Hide(std::function<void()> onHidden, ui::EWindowType windowType) override;
  std::string Title() const;
  std::string Description() const;

 private:
  engine::WeakRef<StopTutor> _stopedAnimation;
  engine::GameObject* _contentAnchor = nullptr;
  engine::UiText* _title = nullptr;
  engine::UiText* _description = nullptr;
  engine::SubscriptionBag _buttons;
};

using SoftTutorialWindowLazyView = ui::LazyView<SoftTutorialWindowView>;

// On a soft tutorial's picture (template component "StopTutor"): what stops when the
// window hides. {"type": "StopTutor", "animation": "Hand", "disable": "Sparkles, Hand/Glow"}:
// the clip player on the child "animation" ("." for its own object; none when absent) and
// the children "disable" names, by path below the picture's object.
class StopTutor : public engine::Behaviour {
 public:
  void SetStopedAnimationPath(std::string path) { _stopedAnimationPath = std::move(path); }
  void SetDisalingObjectPaths(std::vector<std::string> paths) { _disalingObjectPaths = std::move(paths); }
  // Stops the animation, then deactivates every listed object; a path that names no
  // child is logged and skipped.
  void Stop();

 private:
  engine::GameObject* Find(const std::string& path) const;

  std::string _stopedAnimationPath;
  std::vector<std::string> _disalingObjectPaths;
};

class ISoftTutorialWindowViewBuilder {
 public:
  virtual ~ISoftTutorialWindowViewBuilder() = default;
  // The picture's StopTutor when the tutorial asks for one; nullptr otherwise.
  virtual StopTutor* Build(const ISoftTutorialInfo* softTutorialInfo) = 0;
};

// The picture is made from its template under the content anchor; a picture that
// cannot be made leaves the area empty and the texts as they were.
class SoftTutorialWindowViewBuilder : public ISoftTutorialWindowViewBuilder {
 public:
  SoftTutorialWindowViewBuilder(SoftTutorialWindowLazyView& view, engine::TemplateLibrary& templates,
                                contracts::ILocalization& localization)
      : _view(view), _templates(templates), _localization(localization) {}
  StopTutor* Build(const ISoftTutorialInfo* softTutorialInfo) override;

 private:
  SoftTutorialWindowLazyView& _view;
  engine::TemplateLibrary& _templates;
  contracts::ILocalization& _localization;
};

class ISoftTutorialWindow {
 public:
  virtual ~ISoftTutorialWindow() = default;
  // The tutorial the next opening shows.
  virtual void SetData(const ISoftTutorialInfo* tutorialInfo) = 0;
};

// Both buttons close the window, once it has opened. When its view hides, the picture's
// StopTutor, if the tutorial asked for one, stops once.
class SoftTutorialWindow : public ui::AbstractWindow, public ISoftTutorialWindow {
 public:
  SoftTutorialWindow(SoftTutorialWindowLazyView& view, ISoftTutorialWindowViewBuilder& viewBuilder)
      : _view(view), _viewBuilder(viewBuilder) {}
  ui::EWindowType Type() const override { return ui::EWindowType::SoftTutorial; }
  void SetData(const ISoftTutorialInfo* tutorialInfo) override { _tutorialInfo = tutorialInfo; }

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;

 private:
  SoftTutorialWindowLazyView& _view;
  ISoftTutorialWindowViewBuilder& _viewBuilder;
  const ISoftTutorialInfo* _tutorialInfo = nullptr;
  engine::SubscriptionBag _buttons;
};

class SoftTutorialLauncher : public ICoreBeginLauncher,
                             public ui::IAfterWindowSwitchListener,
                             public engine::IDisposable {
 public:
  SoftTutorialLauncher(ui::IUiController& uiController, ISoftTutorialWindow& softTutorialWindow,
                       ISoftTutorialDataController& dataController, ISoftTutorialStateStorage& stateStorage,
                       ILevelContextProvider& levelContextProvider)
      : _uiController(uiController),
        _softTutorialWindow(softTutorialWindow),
        _dataController(dataController),
        _stateStorage(stateStorage),
        _levelContextProvider(levelContextProvider) {}

  // Asks for the story level's own tutorial, then opens the first requested one, or is
  // done at once when there is none or the tutorials are switched off.
  void Launch() override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  bool CanShowNext() const;
  void ShowNext();

  ui::IUiController& _uiController;
  ISoftTutorialWindow& _softTutorialWindow;
  ISoftTutorialDataController& _dataController;
  ISoftTutorialStateStorage& _stateStorage;
  ILevelContextProvider& _levelContextProvider;
  std::int32_t _order = 0;
  bool _isWaiting = false;
  std::vector<const ISoftTutorialInfo*> _softTutorials;
};

// Template component type "SoftTutorialWindowView".
void RegisterSoftTutorialWindowComponents(engine::TemplateLibrary& templates);

// The begin step under "CoreSoftTutorialLauncherInstaller": the view from `templateName`
// (made under `root` on first use), the window, its view builder and the step. Needs
// IUiController, ISoftTutorialDataController and ISoftTutorialStateStorage
// (CoreSoftTutorialInstaller), ILevelContextProvider, ILocalization, the
// TemplateLibrary and ISOLauncherOrders (for the Order).
void CoreSoftTutorialLauncherInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                       std::string templateName = "board/host/soft_tutorial_window");

}  // namespace board
