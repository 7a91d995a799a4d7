#pragma once
// The editor screen's panels: passive holders of widgets that the shell wires. The
// screen's template (content/templates/editor/editor_screen.json) holds them all under
// the names LevelEditorScreenView binds; the goal row is made per goal by the factory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/ui/editor_widgets.h"

namespace editor {

class ILevelEditorUIElementsFactory;

// One goal of the goals panel: its icon, amount, automation switch and remove button.
class ILevelGoalView {
 public:
  virtual ~ILevelGoalView() = default;
  virtual engine::GameObject& Transform() = 0;
  virtual IButtonView& RemoveButton() = 0;
  virtual IButtonView& AutomationButton() = 0;
  virtual IInputFieldView& AmountField() = 0;
  virtual void SetIcon(const std::string& sprite) = 0;
  virtual const std::string& GetIcon() const = 0;
  virtual void Dispose() = 0;
};

class LevelGoalView : public EditorWidget, public ILevelGoalView {
 public:
  engine::GameObject& Transform() override { return Owner(); }
  IButtonView& RemoveButton() override { return *_removeButton; }
  IButtonView& AutomationButton() override { return *_automationButton; }
  IInputFieldView& AmountField() override { return *_amountField; }
  void SetIcon(const std::string& sprite) override;
  const std::string& GetIcon() const override;
  void Dispose() override { Owner().Destroy(); }
  ButtonView& RemoveButtonView() { return *_removeButton; }
  ButtonView& AutomationButtonView() { return *_automationButton; }
  InputFieldView& AmountFieldView() { return *_amountField; }

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  ButtonView* _removeButton = nullptr;
  ButtonView* _automationButton = nullptr;
  InputFieldView* _amountField = nullptr;
  engine::UiImage* _image = nullptr;
};

// The level's numbers, its file name and the seed the board played last.
class ILevelInfoPanelView {
 public:
  virtual ~ILevelInfoPanelView() = default;
  virtual IButtonView& ResizeButton() = 0;
  virtual IInputFieldView& StepsField() = 0;
  virtual IInputFieldView& WidthField() = 0;
  virtual IInputFieldView& HeightField() = 0;
  virtual ILabelView& LevelName() = 0;
  virtual IDropdownView& DifficultyDropdown() = 0;
  virtual IInputFieldView& LevelCoffee() = 0;
  virtual IInputFieldView& LevelSeed() = 0;
  virtual ILabelView& LevelCurrentSeed() = 0;
};

// The file commands, the path typed where no desktop dialog opens, and the status line.
class ILevelControlPanelView {
 public:
  virtual ~ILevelControlPanelView() = default;
  virtual IButtonView& PlayFileButton() = 0;
  virtual IButtonView& SaveFileButton() = 0;
  virtual IButtonView& SaveAsFileButton() = 0;
  virtual IButtonView& OpenFileButton() = 0;
  virtual IButtonView& NewFileButton() = 0;
  virtual IButtonView& NextFileButton() = 0;
  virtual IButtonView& PrevFileButton() = 0;
  virtual IInputFieldView& PathField() = 0;
};

class ICameraModePanelView {
 public:
  virtual ~ICameraModePanelView() = default;
  virtual IButtonView& EditorModeButton() = 0;
  virtual IButtonView& HybridModeButton() = 0;
  virtual IButtonView& GameModeButton() = 0;
};

// A list of texts: SetText appends lines, a click on one gives its text.
class ITextListView {
 public:
  virtual ~ITextListView() = default;
  engine::Event<const std::string&> OnTextClicked;
  virtual void SetText(const std::vector<std::string>& lines) = 0;
};

// The file list, which also knows the entry chosen last for Next and Previous.
class IEditorFileListView : public ITextListView {
 public:
  virtual void Initialize(ILevelEditorUIElementsFactory& uiFactory) = 0;
  // The entry `count` (+1 or -1) after the chosen one, the first before any choice and
  // past either end; nothing for an empty list.
  virtual std::optional<std::string> GetNextFileInCount(std::int32_t count) = 0;
};

// The file list's entries and the one chosen last, apart from how they are shown.
class EditorFileList {
 public:
  // Appends the lines the list does not hold yet.
  void SetText(const std::vector<std::string>& lines);
  const std::vector<std::string>& Items() const { return _items; }
  // A click on entry `index`: it becomes the chosen one and OnTextClicked is raised.
  void Click(std::int32_t index);
  std::optional<std::string> GetNextFileInCount(std::int32_t count);
  engine::Event<const std::string&> OnTextClicked;
  // The lines each SetText appended (never empty).
  engine::Event<const std::vector<std::string>&> OnItemsAdded;

 private:
  std::vector<std::string> _items;
  std::optional<std::int32_t> _lastIndex;
};

// The file panel: one entry per listed file, numbered from 0 on, under its viewport.
class EditorFileListView : public EditorWidget, public IEditorFileListView {
 public:
  void Initialize(ILevelEditorUIElementsFactory& uiFactory) override;
  void SetText(const std::vector<std::string>& lines) override;
  std::optional<std::string> GetNextFileInCount(std::int32_t count) override;
  const std::vector<ITextListItemView*>& Items() const { return _items; }
  const EditorFileList& List() const { return _list; }

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  void AddItems(const std::vector<std::string>& lines);

  EditorFileList _list;
  PanelView* _itemRoot = nullptr;
  ILevelEditorUIElementsFactory* _uiFactory = nullptr;
  std::vector<ITextListItemView*> _items;
};

class ILevelGoalsPanelView;

// The left column's panel: the tool palette, and below it the selected tool's edit panel.
class ILeftMainPanelView : public IPanelView {};
// The right column's panel: the level's numbers, its goals, the files and the drawer-group
// buttons.
class IRightMainPanelView : public IPanelView {};

// Shows and hides its base object (the panel's own object unless the template names
// another with "baseActorObject"), and takes children under itself.
class LeftMainPanelView : public EditorWidget, public ILeftMainPanelView {
 public:
  engine::GameObject& Transform() override { return Owner(); }
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  void AttachChild(engine::GameObject& child) override;
  void Dispose() override { Owner().Destroy(); }

 protected:
  void BindParts(std::string_view) override;

 private:
  engine::GameObject* _baseActorObject = nullptr;
};

class RightMainPanelView : public EditorWidget, public IRightMainPanelView {
 public:
  engine::GameObject& Transform() override { return Owner(); }
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  void AttachChild(engine::GameObject& child) override;
  void Dispose() override { Owner().Destroy(); }

 protected:
  void BindParts(std::string_view) override {}
};

class LevelInfoPanelView : public EditorWidget, public ILevelInfoPanelView {
 public:
  IButtonView& ResizeButton() override { return *_resizeButton; }
  IInputFieldView& StepsField() override { return *_stepsField; }
  IInputFieldView& WidthField() override { return *_widthField; }
  IInputFieldView& HeightField() override { return *_heightField; }
  ILabelView& LevelName() override { return *_levelName; }
  IDropdownView& DifficultyDropdown() override { return *_difficultyDropdown; }
  IInputFieldView& LevelCoffee() override { return *_levelCoffee; }
  IInputFieldView& LevelSeed() override { return *_levelSeed; }
  ILabelView& LevelCurrentSeed() override { return *_levelCurrentSeed; }

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  ButtonView* _resizeButton = nullptr;
  InputFieldView *_stepsField = nullptr, *_widthField = nullptr, *_heightField = nullptr, *_levelCoffee = nullptr,
                 *_levelSeed = nullptr;
  LabelView *_levelName = nullptr, *_levelCurrentSeed = nullptr;
  DropdownView* _difficultyDropdown = nullptr;
};

class LevelControlPanelView : public EditorWidget, public ILevelControlPanelView {
 public:
  IButtonView& PlayFileButton() override { return *_playFileButton; }
  IButtonView& SaveFileButton() override { return *_saveFileButton; }
  IButtonView& SaveAsFileButton() override { return *_saveAsFileButton; }
  IButtonView& OpenFileButton() override { return *_openFileButton; }
  IButtonView& NewFileButton() override { return *_newFileButton; }
  IButtonView& NextFileButton() override { return *_nextFileButton; }
  IButtonView& PrevFileButton() override { return *_prevFileButton; }
  IInputFieldView& PathField() override { return *_pathField; }

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  ButtonView *_playFileButton = nullptr, *_saveFileButton = nullptr, *_saveAsFileButton = nullptr,
             *_openFileButton = nullptr, *_newFileButton = nullptr, *_nextFileButton = nullptr,
             *_prevFileButton = nullptr;
  InputFieldView* _pathField = nullptr;
};

class CameraModePanelView : public EditorWidget, public ICameraModePanelView {
 public:
  IButtonView& EditorModeButton() override { return *_editorModeButton; }
  IButtonView& HybridModeButton() override { return *_hybridModeButton; }
  IButtonView& GameModeButton() override { return *_gameModeButton; }

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  ButtonView *_editorModeButton = nullptr, *_hybridModeButton = nullptr, *_gameModeButton = nullptr;
};

// Marks the editor's settings panel (the speed of the board played beside the drawing).
class ISettingsPanelView {
 public:
  virtual ~ISettingsPanelView() = default;
};

class SettingsPanelView : public EditorWidget, public ISettingsPanelView {
 protected:
  void BindParts(std::string_view) override {}
};

// The whole screen, bound from its template: each panel is a component of its own object.
class LevelEditorScreenView : public engine::Component {
 public:
  void BindView(std::string_view templateName);

  LevelInfoPanelView& InfoPanel() { return *_infoPanel; }
  LevelControlPanelView& ControlPanel() { return *_controlPanel; }
  CameraModePanelView& CameraModePanel() { return *_cameraModePanel; }
  EditorFileListView& FileList() { return *_fileList; }
  LeftMainPanelView& LeftMainPanel() { return *_leftMainPanel; }
  RightMainPanelView& RightMainPanel() { return *_rightMainPanel; }
  ILevelGoalsPanelView& GoalsPanel() { return *_goalsPanel; }
  SettingsPanelView& SettingsPanel() { return *_settingsPanel; }

  // The concrete widgets by object name, for scripted input and tests.
  ButtonView& Button(std::string_view name);
  InputFieldView& Field(std::string_view name);

 private:
  template <typename T>
  T* Widget(std::string_view path, std::string_view templateName);

  LevelInfoPanelView* _infoPanel = nullptr;
  LevelControlPanelView* _controlPanel = nullptr;
  CameraModePanelView* _cameraModePanel = nullptr;
  EditorFileListView* _fileList = nullptr;
  LeftMainPanelView* _leftMainPanel = nullptr;
  RightMainPanelView* _rightMainPanel = nullptr;
  ILevelGoalsPanelView* _goalsPanel = nullptr;
  SettingsPanelView* _settingsPanel = nullptr;
};

// The screen, its panels and the goal row, under their class names.
void RegisterEditorPanels(engine::TemplateLibrary& templates);

}  // namespace editor
