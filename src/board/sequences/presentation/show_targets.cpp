/*
 * Shows the level's goals in a window at the beginning of a level, closes it after a countdown or
 * a tap, and reports the step as done once the window has been left. The launcher opens the window
 * and waits for the window switch; the window counts down in its update and then asks to go back;
 * the builder fills the goal rows from the current level data. BindView has to run before the
 * builder, because it collects the variants and rows that the builder fills.
 */
#include "board/sequences/presentation/show_targets.h"

#include "board/flow/presentation/play_level_window.h"
#include "board/goals/presentation/goal_icon_provider.h"
#include "board/goals/redorev_bubble.h"
#include "board/model/level_model.h"
#include "board/ports/core_audio.h"
#include "board/sequences/so_launcher_context.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/input.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- views ----

void ShowTargetsWindowLevelVariantView::BindChildren(std::string_view templateName) {
  // Both lists are emptied so that binding again starts afresh. They then receive the same rows in
  // the same order, and that order decides which goal a row shows.
  _goalViews.clear();
  _goals.clear();
  Owner().GetComponentsInChildren(_goalViews);
  for (PlayLevelGoalView* goal : _goalViews) {
    goal->BindChildren(templateName);
    _goals.push_back(goal);
  }
}

void ShowTargetsWindowView::BindView(std::string_view templateName) {
  _variants.clear();
  Owner().GetComponentsInChildren(_variants);
  if (_variants.empty())
    throw engine::TemplateError(std::string(templateName), Owner().Name(),
                                "template '" + std::string(templateName) + "': the targets window has no variant");
  for (ShowTargetsWindowLevelVariantView* variant : _variants) variant->BindChildren(templateName);
  _animation = Owner().GetComponent<engine::ClipPlayer>();
  // Gives a defined look before any level data is known; Build later switches to the level's own
  // difficulty.
  SetVariant(ELevelDifficulty::NORMAL);
  HideQuick();
}

// A level whose difficulty matches no variant leaves all of them inactive.
void ShowTargetsWindowView::SetVariant(ELevelDifficulty variant) {
  for (ShowTargetsWindowLevelVariantView* view : _variants) view->SetActive(view->Difficulty() == variant);
}

void ShowTargetsWindowView::SetSpeedAnimation(float speed) {
  if (!_animation) return;
  // Names without a clip state are skipped, so the list may name clips that this template's player
  // does not have.
  for (const std::string& name : _nameAnimations)
    if (engine::ClipState* state = _animation->State(name)) state->SetSpeed(speed);
}

float ShowTargetsWindowView::SpeedAnimation() const {
  if (!_animation) return 1.0f;
  // The first state found answers for all, since SetSpeedAnimation gives the same speed to each of
  // them.
  for (const std::string& name : _nameAnimations)
    if (engine::ClipState* state = _animation->State(name)) return state->Speed();
  return 1.0f;
}

// ---- builder ----

void ShowTargetsWindowViewBuilder::Build() {
  const LevelData* data = _levelModel.CurrentData();
  if (!data) return;
  ShowTargetsWindowView& view = _view.Get();
  view.SetVariant(data->Difficulty);
  // Every variant is filled, including the inactive ones, as each has its own rows and possibly a
  // different number of them.
  for (ShowTargetsWindowLevelVariantView* variant : view.Variants()) {
    const std::vector<PlayLevelGoalView*>& goalViews = variant->GoalViews();
    // Declared outside the loop because the second loop goes on from where the first stops. With
    // four rows and two goals, rows 0 and 1 are filled and rows 2 and 3 hidden; goals beyond the
    // last row are not shown.
    std::size_t i = 0;
    for (; i < goalViews.size() && i < data->Goals.size(); ++i) {
      PlayLevelGoalView* goalView = goalViews[i];
      goalView->SetVisible(true);
      // The icon may come after the window has gone with its view.
      engine::WeakRef<PlayLevelGoalView> target = goalView->Owner().Weak(goalView);
      _goalIconProvider.GetSpriteAsync(data->Goals[i].Type, [target](const std::string& sprite) {
        if (PlayLevelGoalView* alive = target.Get()) alive->SetIcon(sprite);
      });
      goalView->SetAmount(data->Goals[i].Amount);
    }
    for (; i < goalViews.size(); ++i) goalViews[i]->SetVisible(false);
  }
}

// ---- window ----

void ShowTargetsWindow::OnBeforeOpen() {
  ShowTargetsWindowView& view = _view.Get();
  SetView(view);
  // A tap during an earlier opening may have left the clips of this view at the skip speed.
  view.SetSpeedAnimation(1.0f);
  _audioController.PlaySound(ECoreAudio::LEVEL_TARGETS);
  _redorevBubbleController.Show(ECharacterEmote::INSPIRATION);
  _viewBuilder.Build();
  _skip = false;
  // Zero keeps the countdown still while the window opens; OnAfterOpen starts it.
  _timer = 0.0f;
  _shown = true;
}

// A tap during the opening leaves a countdown of a moment, so the window goes on the
// first frame the window system takes a request again.
void ShowTargetsWindow::OnAfterOpen() { _timer = _skip ? 0.001f : HIDE_TIMER_VALUE; }

void ShowTargetsWindow::CustomUpdate(float deltaTime) {
  if (!_shown) return;
  ShowTargetsWindowView* view = _view.TryGet();
  if (!view) return;
  // Only the first tap of an opening counts, as `_skip` stays set until the next OnBeforeOpen.
  if (!_skip && _input.GetPointerUp()) {
    // The subtraction below then reaches zero in this same frame: with a frame of 0.016 the timer
    // goes from 0.016 to 0 and Back is called at once.
    _timer = deltaTime;
    view->SetSpeedAnimation(view->SkipSpeed());
    _skip = true;
  }
  if (_timer > 0.0f) {
    _timer -= deltaTime;
    if (_timer <= 0.0f) {
      // Exactly zero means stopped, so one countdown calls Back once.
      _timer = 0.0f;
      Back();
    }
  }
}

void ShowTargetsWindow::OnBeforeClose() {
  ShowTargetsWindowView* view = _view.TryGet();
  // After a tap the host fades at the same speed as the window's clips. If the view is already
  // gone there is no speed to read, and the normal fade is used.
  if (_skip && view)
    _redorevBubbleController.HideSpeed(view->SkipSpeed());
  else
    _redorevBubbleController.Hide();
}

// ---- step ----

void ShowTargetsLauncher::Launch() {
  // Set before the window is opened, so that a switch reported during that call already finds the
  // flag.
  _isWaiting = true;
  _uiController.OpenSingle(ui::EWindowType::ShowTargets);
}

void ShowTargetsLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  // Only leaving the targets window ends the step, and only when Launch opened it. The flag is
  // cleared before OnDone is raised, so a handler may call Launch again without its new wait being
  // lost.
  if (oldWindow != ui::EWindowType::ShowTargets || !_isWaiting) return;
  _isWaiting = false;
  OnDone.Raise();
}

void ShowTargetsLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

// ---- wiring ----

void RegisterShowTargetsComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "ShowTargetsWindowView",
      [](engine::GameObject& o, const engine::TemplateProperties& properties) -> engine::Component& {
        auto& view = o.AddComponent<ShowTargetsWindowView>();
        view.SetNameAnimations(engine::SplitNames(properties.GetString("nameAnimations")));
        // Without the property, a tap makes the clips run five times as fast.
        view.SetSkipSpeed(properties.GetFloat("skipSpeed", 5.0f));
        return view;
      });
  templates.RegisterComponent(
      "ShowTargetsWindowLevelVariantView",
      [](engine::GameObject& o, const engine::TemplateProperties& properties) -> engine::Component& {
        const std::string name = properties.GetString("difficulty", "NORMAL");
        ELevelDifficulty difficulty = ELevelDifficulty::NORMAL;
        // Names are matched exactly. A missing property means NORMAL, while an unknown name such
        // as "hard" is reported instead of being taken for NORMAL.
        if (name == "HARD")
          difficulty = ELevelDifficulty::HARD;
        else if (name == "EXPERT")
          difficulty = ELevelDifficulty::EXPERT;
        else if (name != "NORMAL")
          properties.Fail("difficulty", "'" + name + "' is not NORMAL, HARD or EXPERT");
        auto& variant = o.AddComponent<ShowTargetsWindowLevelVariantView>();
        variant.SetDifficulty(difficulty);
        return variant;
      });
}

void ShowTargetsLauncherInstaller(engine::di::Scope& scope, engine::GameObject& root, std::string templateName) {
  using engine::di::Optional;
  // IUpdatable belongs in this list because the countdown runs in the window's update; likewise
  // the launcher below needs IAfterWindowSwitchListener to learn that the window has been left.
  scope.Bind<ShowTargetsWindow>().As<ui::IWindow, ui::IAttachableUiElement, app::IUpdatable>();
  scope.Bind<ShowTargetsWindowViewBuilder>().As<IShowTargetsWindowViewBuilder>();
  ui::BindSingleElement<ShowTargetsWindowView>(scope, root, std::move(templateName));
  BindSOLauncher<ShowTargetsLauncher>(scope, "ShowTargetsLauncherInstaller")
      .As<ICoreBeginLauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
}

}  // namespace board
