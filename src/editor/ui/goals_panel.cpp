/*
 * Lists the edited level's goals and turns clicks on them into changes of that level. The view
 * raises an event with a goal kind; the controller finds the level, changes its goal list or
 * automation record, and passes both lists back, from which the view rebuilds all its rows.
 * Nothing is patched in place, so a row is never older than the last redraw. BindParts must come
 * before the view's Initialize, which uses the bound panels and buttons, and that Initialize
 * before the first Redraw, which needs the stored factory and icon provider.
 */
#include "editor/ui/goals_panel.h"

#include <algorithm>
#include <string>

#include "board/goals/presentation/goal_icon_provider.h"
#include "board/model/level_enums.h"
#include "editor/model/level_editor_model.h"
#include "editor/model/number_text.h"
#include "editor/ui/editor_panels.h"
#include "editor/ui/goal_automation.h"
#include "editor/ui/ui_elements_factory.h"

namespace editor {

using board::EGoalType;

// Built once, on the first call, by trying the values 0 to 64 in turn. A kind with a value above
// 64 would not be offered, so the bound has to grow with the enumeration.
const std::vector<EGoalType>& AddableGoalKinds() {
  static const std::vector<EGoalType> kinds = [] {
    std::vector<EGoalType> out;
    for (std::int32_t v = 0; v <= 64; ++v)
      if (board::IsKnownGoalType(v) && static_cast<EGoalType>(v) != EGoalType::Coin)
        out.push_back(static_cast<EGoalType>(v));
    return out;
  }();
  return kinds;
}

// The empty list is static because a reference is returned and must outlive the call. With a
// record present the reference points into the level itself, so a later change to the record shows
// through it.
const std::vector<EGoalType>& AutomatedLevelGoals(const board::LevelData& level) {
  static const std::vector<EGoalType> kNone;
  return level.AutomatedGoals ? level.AutomatedGoals->Level : kNone;
}

// ---- panel ----

void LevelGoalsPanelView::BindParts(std::string_view templateName) {
  // The widget type is deduced from the member pointer passed in, so the declared type of each
  // field decides which kind of part is looked up under the path.
  auto bind = [&](auto*& out, std::string_view path) {
    using W = std::remove_pointer_t<std::remove_reference_t<decltype(out)>>;
    out = &Part<W>(path, templateName);
    out->BindView(templateName);
  };
  bind(_currentGoalsPanel, "CurrentGoals");
  bind(_addGoalPanel, "AddGoal");
  bind(_newGoalButton, "NewGoalButton");
  bind(_cancelButton, "CancelButton");
  _newGoalButton->SetText("Add goal");
  _cancelButton->SetText("Cancel");
}

// The goal list with its "Add goal" button and the add grid with its "Cancel" button are switched
// as opposites, so one pair shows at a time.
void LevelGoalsPanelView::ShowCurrentGoals(bool show) {
  _currentGoalsPanel->SetEnabled(show);
  _newGoalButton->Transform().SetActive(show);
  _addGoalPanel->SetEnabled(!show);
  _cancelButton->Transform().SetActive(!show);
}

// Meant to run once: the add buttons and grid subscriptions are appended to what is already there.
// Both arguments are kept as pointers for Redraw and have to outlive the panel's use.
void LevelGoalsPanelView::Initialize(ILevelEditorUIElementsFactory& uiFactory, board::IGoalIconProvider& goalSprites) {
  _uiFactory = &uiFactory;
  _goalSprites = &goalSprites;
  _views.clear();
  ShowCurrentGoals(true);
  for (const EGoalType kind : AddableGoalKinds()) {
    IButtonView& button = uiFactory.CreateButton();
    button.SetText("");
    // The button lives as long as the panel, so the icon's answer always finds it.
    goalSprites.GetSpriteAsync(kind, [&button](const std::string& sprite) { button.SetIcon(sprite); });
    // The list is shown again before the event is raised, so the grid closes even when the
    // controller turns the kind down.
    _gridEvents += button.OnClicked.Subscribe([this, kind] {
      ShowCurrentGoals(true);
      OnGoalAddClicked.Raise(kind);
    });
    _addGoalPanel->AttachChild(button.Transform());
    _addButtons.push_back(&button);
  }
  _gridEvents += _newGoalButton->OnClicked.Subscribe([this] { ShowCurrentGoals(false); });
  _gridEvents += _cancelButton->OnClicked.Subscribe([this] { ShowCurrentGoals(true); });
}

void LevelGoalsPanelView::Redraw(const std::vector<board::GoalData>& goals,
                                 const std::vector<EGoalType>& automatedGoals) {
  // The old rows' subscriptions go before the rows they listen to are disposed, and the pointers
  // last, so that neither a handler nor Rows() refers to a disposed row.
  _rowEvents.Clear();
  for (ILevelGoalView* row : _views) row->Dispose();
  _views.clear();
  for (const board::GoalData& goal : goals) {
    const EGoalType kind = goal.Type;
    const bool automated = std::find(automatedGoals.begin(), automatedGoals.end(), kind) != automatedGoals.end();
    ILevelGoalView& row = _uiFactory->CreateGoal();
    row.AmountField().SetText(std::to_string(goal.Amount));
    // An icon that answers after the row is gone finds no row.
    auto alive = row.Transform().Weak();
    _goalSprites->GetSpriteAsync(kind, [alive, &row](const std::string& sprite) {
      if (alive.Alive()) row.SetIcon(sprite);
    });
    // An automated amount can't be typed over here; the controller checks the same rule again when
    // an amount arrives.
    row.AmountField().SetInteractable(!automated);
    row.AutomationButton().SetColor(automated ? kAutomatedColor : kTypedColor);
    _currentGoalsPanel->AttachChild(row.Transform());
    _views.push_back(&row);
    _rowEvents += row.RemoveButton().OnClicked.Subscribe([this, kind] { OnGoalRemoveClicked.Raise(kind); });
    IInputFieldView* field = &row.AmountField();
    _rowEvents +=
        row.AmountField().OnTextEntered.Subscribe([this, kind, field] { OnGoalAmountSet.Raise(kind, field->Text()); });
    _rowEvents += row.AutomationButton().OnClicked.Subscribe([this, kind] { OnGoalAutomationClicked.Raise(kind); });
  }
}

// ---- controller ----

LevelGoalsViewController::LevelGoalsViewController(ILevelGoalsPanelView& view, ILevelEditorModel& editor,
                                                   IGoalAutomationController& goalAutomation)
    : _view(view), _editor(editor), _goalAutomation(goalAutomation) {}

// Asked for on each event rather than stored, so the handlers follow whichever level the editor
// holds at that moment. Null means no level, and then they do nothing.
board::LevelData* LevelGoalsViewController::Level() const { return _editor.LevelData().get(); }

void LevelGoalsViewController::Redraw() {
  if (auto* level = Level()) _view.Redraw(level->Goals, AutomatedLevelGoals(*level));
}

void LevelGoalsViewController::Initialize() {
  _subscriptions += _view.OnGoalAutomationClicked.Subscribe([this](EGoalType kind) {
    auto* level = Level();
    if (!level) return;
    // The toggle comes first, so the update works on the record as the click has left it, and the
    // redraw then shows the result of both.
    _goalAutomation.ToggleLevelGoalAutomation(*level, kind);
    _goalAutomation.UpdateAutomatedGoals(*level);
    Redraw();
  });
  _subscriptions += _view.OnGoalAddClicked.Subscribe([this](EGoalType kind) {
    auto* level = Level();
    if (!level) return;
    auto& goals = level->Goals;
    const bool present =
        std::any_of(goals.begin(), goals.end(), [kind](const board::GoalData& g) { return g.Type == kind; });
    // A kind already listed, or a fourth goal when three exist, is ignored without a redraw, as
    // nothing has changed.
    if (present || goals.size() >= kMaxGoals) return;
    board::GoalData goal;
    goal.Type = kind;
    goal.Amount = 0;
    goals.push_back(goal);
    Redraw();
  });
  _subscriptions += _view.OnGoalRemoveClicked.Subscribe([this](EGoalType kind) {
    auto* level = Level();
    if (!level) return;
    auto& goals = level->Goals;
    const auto it =
        std::find_if(goals.begin(), goals.end(), [kind](const board::GoalData& g) { return g.Type == kind; });
    if (it == goals.end()) return;
    goals.erase(it);
    // The kind leaves the automation record along with its goal. If it stayed, adding the same
    // kind again would bring it back as automated, with its amount field locked.
    if (level->AutomatedGoals) {
      auto& automated = level->AutomatedGoals->Level;
      if (const auto a = std::find(automated.begin(), automated.end(), kind); a != automated.end()) automated.erase(a);
    }
    Redraw();
  });
  _subscriptions += _view.OnGoalAmountSet.Subscribe([this](EGoalType kind, const std::string& text) {
    auto* level = Level();
    if (!level) return;
    const auto& automated = AutomatedLevelGoals(*level);
    if (std::find(automated.begin(), automated.end(), kind) != automated.end()) return;
    auto& goals = level->Goals;
    const auto it =
        std::find_if(goals.begin(), goals.end(), [kind](const board::GoalData& g) { return g.Type == kind; });
    if (it == goals.end()) return;
    // A parsed -5 is stored as 0. The redraw then writes the stored amount back into the field,
    // replacing the text that was typed.
    it->Amount = std::max(0, NumberFieldValue(text));
    Redraw();
  });
}

}  // namespace editor
