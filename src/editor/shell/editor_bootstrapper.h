#pragma once
// Starts the editor and closes its edit cycle: a touch goes to the selected tool, then the
// automated goals, the goals panel and the drawing follow and an undo snapshot is
// recorded when the level changed. A replaced level (new, open, resize, undo, redo)
// refills the info panel and redraws; the info panel's fields edit the level's numbers.

#include <optional>
#include <string>

#include "app/initialization.h"
#include "editor/ui/editor_widgets.h"
#include "engine/core/event.h"

namespace app {
class ISeedRandom;
}
namespace board {
struct PlaidData;
class IGoalIconProvider;
class ILevelLoader;
class IToolController;
enum class ELevelDifficulty : std::int32_t;
}  // namespace board

namespace editor {

class BlockEditToolController;
class ICameraModeController;
class IGoalAutomationController;
class ILevelDataFactory;
class ILevelDrawingController;
class ILevelDrawersVisibilityController;
class IPlaidDrawer;
class ILevelEditorModel;
class ILevelEditorUIElementsFactory;
class ILevelGoalsViewController;
class IMouseInputController;
class ILevelInfoPanelView;
class ILevelControlPanelView;
class ILevelGoalsPanelView;
class LevelHistory;
class IEditorFileListView;
class IFileListViewController;
class ISaveLoadController;

EditorColor DifficultyToColor(board::ELevelDifficulty difficulty);

// Where the editor starts: the folder whose level files it lists first, and the file it
// opens as Open would (none: a new level).
struct EditorStart {
  std::string levelsFolder;
  std::optional<std::string> file;
};

struct EditorBootstrapperParts {
  ILevelEditorModel& model;
  LevelHistory& history;
  ILevelDataFactory& factory;
  ILevelInfoPanelView& info;
  ILevelControlPanelView& control;
  ILevelGoalsPanelView& goalsPanel;
  ILevelEditorUIElementsFactory& uiFactory;
  board::IGoalIconProvider& goalIcons;
  ILevelGoalsViewController& goalsController;
  IGoalAutomationController& goalAutomation;
  BlockEditToolController& tools;
  ILevelDrawingController& drawing;
  ILevelDrawersVisibilityController& drawerGroups;
  // The plaid drawer, whose plaid views switch a plaid's goal automation.
  IPlaidDrawer* plaids;
  IMouseInputController& mouse;
  ICameraModeController& cameraModes;
  // Looked up first: its constructor wires the file buttons.
  ISaveLoadController& files;
  IFileListViewController& fileListController;
  IEditorFileListView& fileList;
  const EditorStart& start;
  // The board beside the editor; absent in a scene without it.
  board::IToolController* boardTools = nullptr;
  board::ILevelLoader* levelLoader = nullptr;
  app::ISeedRandom* seedRandom = nullptr;
};

class EditorBootstrapper : public app::ICommonInitializable {
 public:
  explicit EditorBootstrapper(EditorBootstrapperParts parts);
  void Initialize() override;

  // The Play button: the board beside the editor loads the edited level.
  void Play();

 private:
  void OnToolUsed();
  void OnLevelDataChanged();
  void Resize();
  void RedrawGoals();
  // An amount typed on a plaid's badge, for the level's plaid of the same cells.
  void OnPlaidAmountEntered(const board::PlaidData& shown, const std::string& text);

  EditorBootstrapperParts _p;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace editor
