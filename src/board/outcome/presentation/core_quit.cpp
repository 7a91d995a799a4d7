/*
 * Takes a player out of a level through a confirmation window. On opening, CoreQuitWindow has its
 * builder fill the view from the level model, the remaining goals and the lives state. A click
 * travels the other way: from a variant's button to the view's event, and from there to the
 * window's OnQuitConfirm or back navigation. The window never calls Quit itself;
 * CoreStoryQuitController is a separate service that records the quit and switches scene.
 */
#include "board/outcome/presentation/core_quit.h"

#include "app/scene_switching.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/core_health_controller.h"
#include "board/goals/redorev_bubble.h"
#include "board/model/level_model.h"
#include "board/ports/goal_panel.h"
#include "contracts/localization/localization.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "storage/player_records.h"

namespace board {

void BuildRemainingGoals(ILevelRemainingGoalsViewBuilder* builder, const std::vector<PlayLevelGoalView*>& goals) {
  if (!builder) {
    for (PlayLevelGoalView* goal : goals) goal->SetVisible(false);
    return;
  }
  // A vector of derived pointers does not convert to a vector of base pointers, so the slots are
  // copied one by one into a new vector; the views themselves are shared.
  builder->Build(std::vector<IPlayLevelGoalView*>(goals.begin(), goals.end()));
}

void CoreStoryQuitController::Quit() {
  // Stored before the switch is requested, because the scene being entered reads it.
  _quitCoreContextStorage.SetQuittedCore(true);
  // Always the diner, wherever the level was started: its launch queue offers the lives
  // window to a player who came back without one.
  _contextSwitcherController.Activate(app::ESceneType::MetaStory);
}

// ---- view ----

void CoreQuitWindowVariantView::BindChildren(std::string_view templateName) {
  _goals.clear();
  Owner().GetComponentsInChildren(_goals);
  for (PlayLevelGoalView* goal : _goals) goal->BindChildren(templateName);
  // The pointers are null until this runs and the view uses them unchecked, so binding has to come
  // before any setter.
  _buttonConfirm = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonConfirm", templateName);
  _buttonCancel = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonCancel", templateName);
  _hearthLostEffect = &engine::BindChild(Owner(), "HearthLostEffect", templateName);
  _descriptionText = &engine::BindChildComponent<engine::UiText>(Owner(), "DescriptionText", templateName);
}

void CoreQuitWindowView::BindView(std::string_view templateName) {
  _buttons.Clear();
  _variants.Bind(Owner(), templateName);
  // Hidden variants are connected too, so SetVariant can change the look without subscribing
  // again.
  for (CoreQuitWindowVariantView* variant : _variants.All()) {
    _buttons += variant->ButtonConfirm()->OnClick.Subscribe([this] { OnConfirm.Raise(); });
    _buttons += variant->ButtonCancel()->OnClick.Subscribe([this] { OnCancel.Raise(); });
  }
  HideQuick();
}

void CoreQuitWindowView::SetVariant(std::int32_t index) { _variants.Select(index, "CoreQuitWindowView"); }

// Reaches the current variant only, as does SetDescription. Select the variant first, or the heart
// and text land on a look that is then hidden.
void CoreQuitWindowView::SetHeartIconVisible(bool visible) { CurrentVariant().HearthLostEffect()->SetActive(visible); }

void CoreQuitWindowView::SetDescription(const std::string& text) { CurrentVariant().DescriptionText()->SetText(text); }

bool CoreQuitWindowView::HeartIconVisible() const { return CurrentVariant().HearthLostEffect()->ActiveSelf(); }

std::string CoreQuitWindowView::Description() const { return CurrentVariant().DescriptionText()->Text(); }

void CoreQuitWindowView::OnDestroy() {
  _buttons.Clear();
  OnConfirm.Clear();
  OnCancel.Clear();
}

void RegisterCoreQuitComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("CoreQuitWindowView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<CoreQuitWindowView>();
                            });
  library.RegisterComponent("CoreQuitWindowVariantView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<CoreQuitWindowVariantView>();
                            });
}

// ---- builder and window ----

void CoreStoryQuitWindowViewBuilder::Build() {
  CoreQuitWindowView& view = _view.Get();
  // The enum value is the child index: a Difficulty of 2 picks the third variant. Without level
  // data the previously selected variant stays.
  if (const LevelData* level = _levelModel.CurrentData()) view.SetVariant(static_cast<std::int32_t>(level->Difficulty));
  BuildRemainingGoals(_remainingGoalsViewBuilder, view.Goals());
  // One flag drives both heart and text, so they cannot disagree: with infinite lives the heart is
  // hidden and "UI/QUIT_DESCRIPTION" is shown.
  const bool infinite = _coreHealthController.IsInfiniteLives();
  view.SetHeartIconVisible(!infinite);
  view.SetDescription(_localization.Get(infinite ? "UI/QUIT_DESCRIPTION" : "UI/QUIT_DESCRIPTION_LIFE"));
}

void CoreQuitWindow::OnBeforeOpen() {
  if (_redorevBubbleController) _redorevBubbleController->Show(ECharacterEmote::SAD);
  LazyViewWindow::OnBeforeOpen();
  _viewBuilder.Build();
}

void CoreQuitWindow::Listen(CoreQuitWindowView& view, engine::SubscriptionBag& bag) {
  // Confirming does not close the window here; that is left to whoever subscribes to
  // OnQuitConfirm.
  bag += view.OnConfirm.Subscribe([this] { OnQuitConfirm.Raise(); });
  BackOn(bag, view.OnCancel);
}

void CoreQuitWindow::OnBeforeClose() {
  if (_redorevBubbleController) _redorevBubbleController->Hide();
  LazyViewWindow::OnBeforeClose();
}

// Launch raises OnDone synchronously, so listeners must be attached before it and are dropped only
// here.
void CoreQuitLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace board
