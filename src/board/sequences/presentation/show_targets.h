#pragma once
// The level's begin step that shows what the level asks for: a window with one icon
// and amount per goal, in the look of the level's difficulty, with the host inspired
// beside it. It closes a second after it has opened, or at the first tap.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_loop.h"
#include "board/goals/presentation/goal_icon_provider.h"
#include "board/loading/core_begin_launcher.h"
#include "board/model/level_enums.h"
#include "engine/core/event.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace engine {
class ClipPlayer;
class IInput;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace board {

class ICoreAudioController;
class ILevelModel;
class IPlayLevelGoalView;
class IRedorevBubbleController;
class PlayLevelGoalView;

// One look of the window: the difficulty it is for ("difficulty" in the template:
// NORMAL, HARD or EXPERT) and the goal views below it, in child order.
class ShowTargetsWindowLevelVariantView : public engine::Behaviour {
 public:
  void BindChildren(std::string_view templateName);
  ELevelDifficulty Difficulty() const { return _difficulty; }
  void SetDifficulty(ELevelDifficulty difficulty) { _difficulty = difficulty; }
  const std::vector<IPlayLevelGoalView*>& Goals() const { return _goals; }
  const std::vector<PlayLevelGoalView*>& GoalViews() const { return _goalViews; }
  bool IsActive() const { return Owner().ActiveSelf(); }
  void SetActive(bool active) { Owner().SetActive(active); }

 private:
  ELevelDifficulty _difficulty = ELevelDifficulty::NORMAL;
  std::vector<IPlayLevelGoalView*> _goals;
  std::vector<PlayLevelGoalView*> _goalViews;
};

// The variants below it, the clip player on its own object and the names of the clips
// whose pace the window sets ("nameAnimations", comma separated), and the pace after a
// tap ("skipSpeed", 5 unless set).
class ShowTargetsWindowView : public ui::AbstractWindowView {
 public:
  void BindView(std::string_view templateName);
  float SkipSpeed() const { return _skipSpeed; }
  void SetSkipSpeed(float speed) { _skipSpeed = speed; }
  void SetNameAnimations(std::vector<std::string> names) { _nameAnimations = std::move(names); }
  const std::vector<ShowTargetsWindowLevelVariantView*>& Variants() const { return _variants; }
  // Shows each variant of that difficulty and hides the others.
  void SetVariant(ELevelDifficulty variant);
  void SetSpeedAnimation(float speed);
  // The pace of the first named clip (1 without one).
  float SpeedAnimation() const;

 private:
  std::vector<ShowTargetsWindowLevelVariantView*> _variants;
  engine::ClipPlayer* _animation = nullptr;
  std::vector<std::string> _nameAnimations;
  float _skipSpeed = 5.0f;
};

using ShowTargetsWindowLazyView = ui::LazyView<ShowTargetsWindowView>;

class IShowTargetsWindowViewBuilder {
 public:
  virtual ~IShowTargetsWindowViewBuilder() = default;
  virtual void Build() = 0;
};

// Selects the variant of the level's difficulty and fills every variant's goal views
// from the goals of the level record being played: what the level asks, in its order.
class ShowTargetsWindowViewBuilder : public IShowTargetsWindowViewBuilder {
 public:
  // Without an icon provider the built-in goal sprites are shown.
  ShowTargetsWindowViewBuilder(ShowTargetsWindowLazyView& view, ILevelModel& levelModel,
                               IGoalIconProvider* goalIconProvider)
      : _view(view), _levelModel(levelModel), _goalIconProvider(goalIconProvider ? *goalIconProvider : _builtinIcons) {}
  void Build() override;

 private:
  ShowTargetsWindowLazyView& _view;
  ILevelModel& _levelModel;
  BuiltinGoalIconProvider _builtinIcons;
  IGoalIconProvider& _goalIconProvider;
};

class ShowTargetsWindow : public ui::AbstractWindow, public app::IUpdatable {
 public:
  static constexpr float HIDE_TIMER_VALUE = 1.0f;

  ShowTargetsWindow(ShowTargetsWindowLazyView& view, IShowTargetsWindowViewBuilder& viewBuilder,
                    ICoreAudioController& audioController, IRedorevBubbleController& redorevBubbleController,
                    engine::IInput& input)
      : _view(view),
        _viewBuilder(viewBuilder),
        _audioController(audioController),
        _redorevBubbleController(redorevBubbleController),
        _input(input) {}

  ui::EWindowType Type() const override { return ui::EWindowType::ShowTargets; }
  // From the start of the opening to the end of the closing: a tap hurries the clips and
  // closes the window as soon as the window system lets it; the countdown closes it.
  void CustomUpdate(float deltaTime) override;

  float Timer() const { return _timer; }
  bool Skipped() const { return _skip; }

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;
  void OnAfterClose() override { _shown = false; }

 private:
  ShowTargetsWindowLazyView& _view;
  IShowTargetsWindowViewBuilder& _viewBuilder;
  ICoreAudioController& _audioController;
  IRedorevBubbleController& _redorevBubbleController;
  engine::IInput& _input;
  float _timer = 0.0f;
  bool _skip = false;
  bool _shown = false;
};

class ShowTargetsLauncher : public ICoreBeginLauncher,
                            public ui::IAfterWindowSwitchListener,
                            public engine::IDisposable {
 public:
  explicit ShowTargetsLauncher(ui::IUiController& uiController) : _uiController(uiController) {}
  void Launch() override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  ui::IUiController& _uiController;
  std::int32_t _order = 0;
  bool _isWaiting = false;
};

// Template component types "ShowTargetsWindowView" and
// "ShowTargetsWindowLevelVariantView".
void RegisterShowTargetsComponents(engine::TemplateLibrary& templates);

// The begin step under "ShowTargetsLauncherInstaller": the window, its view builder,
// the view from `templateName` (made under `root` on first use) and the step. Needs
// IUiController, ILevelModel, ICoreAudioController, IGoalIconProvider when bound,
// IRedorevBubbleController, engine::IInput and ISOLauncherOrders (for the Order).
void ShowTargetsLauncherInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                  std::string templateName = "board/host/show_targets_window");

}  // namespace board
