#pragma once
// The goals panel: a row per goal of the edited level (icon, amount, automation switch,
// remove), and a grid of goal kinds to add one from. The panel knows nothing of the
// level and reports clicks; its controller changes the edited level and redraws it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/level_data.h"
#include "editor/ui/editor_widgets.h"
#include "engine/core/event.h"

namespace board {
class IGoalIconProvider;
}

namespace editor {

class IGoalAutomationController;
class ILevelEditorModel;
class ILevelEditorUIElementsFactory;
class ILevelGoalView;

// Green for an automated goal, black for a typed one.
inline constexpr EditorColor kAutomatedColor{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr EditorColor kTypedColor{0.0f, 0.0f, 0.0f, 1.0f};

class ILevelGoalsPanelView {
 public:
  virtual ~ILevelGoalsPanelView() = default;
  engine::Event<board::EGoalType> OnGoalAutomationClicked;
  engine::Event<board::EGoalType> OnGoalRemoveClicked;
  engine::Event<board::EGoalType, const std::string&> OnGoalAmountSet;
  engine::Event<board::EGoalType> OnGoalAddClicked;
  virtual void Initialize(ILevelEditorUIElementsFactory& uiFactory, board::IGoalIconProvider& goalSprites) = 0;
  virtual void Redraw(const std::vector<board::GoalData>& goals,
                      const std::vector<board::EGoalType>& automatedGoals) = 0;
};

// The kinds a level goal can be added as: every goal kind in value order but None and Coin.
const std::vector<board::EGoalType>& AddableGoalKinds();

class LevelGoalsPanelView : public EditorWidget, public ILevelGoalsPanelView {
 public:
  void Initialize(ILevelEditorUIElementsFactory& uiFactory, board::IGoalIconProvider& goalSprites) override;
  void Redraw(const std::vector<board::GoalData>& goals, const std::vector<board::EGoalType>& automatedGoals) override;

  bool ShowsAddGrid() const { return _addGoalPanel->Enabled(); }
  const std::vector<ILevelGoalView*>& Rows() const { return _views; }
  // The add grid's buttons, in the order of AddableGoalKinds.
  const std::vector<IButtonView*>& AddButtons() const { return _addButtons; }
  ButtonView& NewGoalButton() { return *_newGoalButton; }
  ButtonView& CancelButton() { return *_cancelButton; }

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  void ShowCurrentGoals(bool show);

  PanelView* _currentGoalsPanel = nullptr;
  PanelWithGridView* _addGoalPanel = nullptr;
  ButtonView* _newGoalButton = nullptr;
  ButtonView* _cancelButton = nullptr;
  ILevelEditorUIElementsFactory* _uiFactory = nullptr;
  board::IGoalIconProvider* _goalSprites = nullptr;
  std::vector<ILevelGoalView*> _views;
  std::vector<IButtonView*> _addButtons;
  engine::SubscriptionBag _rowEvents;
  engine::SubscriptionBag _gridEvents;
};

class ILevelGoalsViewController {
 public:
  virtual ~ILevelGoalsViewController() = default;
  virtual void Initialize() = 0;
};

// At most three goals, one of each kind; an automated goal's amount is counted, a typed
// one is read from its field (not a number, or below 0: 0).
class LevelGoalsViewController : public ILevelGoalsViewController {
 public:
  LevelGoalsViewController(ILevelGoalsPanelView& view, ILevelEditorModel& editor,
                           IGoalAutomationController& goalAutomation);
  void Initialize() override;

  static constexpr std::size_t kMaxGoals = 3;

 private:
  void Redraw();
  board::LevelData* Level() const;

  ILevelGoalsPanelView& _view;
  ILevelEditorModel& _editor;
  IGoalAutomationController& _goalAutomation;
  engine::SubscriptionBag _subscriptions;
};

// The automated level goals; none when the level has no automation record (which stays
// absent until a goal is automated, so a level opened and saved keeps its bytes).
const std::vector<board::EGoalType>& AutomatedLevelGoals(const board::LevelData& level);

}  // namespace editor
