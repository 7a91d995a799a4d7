/*
 * Binds the editor screen's widgets from their templates and keeps the file list behind Next and
 * Previous. LevelEditorScreenView::BindView comes first: it finds each panel by path and binds it,
 * and a panel's BindParts in turn fills the pointers that its accessors dereference without a
 * check. File paths go through EditorFileList, which drops repeats and raises events;
 * EditorFileListView turns those events into rows and passes clicks back to the list.
 * RegisterEditorPanels registers the component types with the template library under string names.
 */
#include "editor/ui/editor_panels.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "editor/ui/goals_panel.h"
#include "editor/ui/ui_elements_factory.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_image.h"

namespace editor {

// ---- goal row ----

void LevelGoalView::BindParts(std::string_view templateName) {
  // The accessors dereference these pointers, which stay null until this has run, so nothing may
  // use the row before it is bound.
  _removeButton = &Part<ButtonView>("RemoveButton", templateName);
  _automationButton = &Part<ButtonView>("AutomationButton", templateName);
  _amountField = &Part<InputFieldView>("AmountField", templateName);
  _image = &Part<engine::UiImage>("Icon", templateName);
  _removeButton->BindView(templateName);
  _automationButton->BindView(templateName);
  _amountField->BindView(templateName);
  _automationButton->SetText("Auto");
  _removeButton->SetText("X");
}

// The view keeps no icon name of its own: GetIcon reads back whatever the image holds.
void LevelGoalView::SetIcon(const std::string& sprite) { _image->SetSprite(sprite); }
const std::string& LevelGoalView::GetIcon() const { return _image->Sprite(); }

// ---- file list ----

void EditorFileList::SetText(const std::vector<std::string>& lines) {
  // Opening a second file of a listed folder lists the folder again: its files stay once.
  std::vector<std::string> added;
  // A line is checked against the stored entries and against those accepted in this call, so
  // repeats within one batch drop out too. With "a" stored, the input a, b, b adds only b.
  // First-seen order is kept.
  for (const auto& line : lines)
    if (std::find(_items.begin(), _items.end(), line) == _items.end() &&
        std::find(added.begin(), added.end(), line) == added.end())
      added.push_back(line);
  // Listeners are never raised with an empty batch.
  if (added.empty()) return;
  // Stored before the event is raised, so a listener that reads the list already finds the new
  // lines at their final positions.
  _items.insert(_items.end(), added.begin(), added.end());
  OnItemsAdded.Raise(added);
}

void EditorFileList::Click(std::int32_t index) {
  // An index outside the list is ignored: the choice stays as it was and no event is raised.
  if (index < 0 || index >= static_cast<std::int32_t>(_items.size())) return;
  // The choice is set before the event, so a listener that asks for the next file steps on from
  // the clicked entry.
  _lastIndex = index;
  OnTextClicked.Raise(_items[index]);
}

std::optional<std::string> EditorFileList::GetNextFileInCount(std::int32_t count) {
  if (_items.empty()) return std::nullopt;
  // Before any choice the count is ignored and entry 0 is taken, even for Previous.
  std::int32_t index = _lastIndex ? *_lastIndex + count : 0;
  // Both ends lead to the first entry; there is no wrap to the last. With three entries, +1 from 2
  // gives 3 and so 0, and -1 from 0 gives -1 and so 0 again.
  if (index < 0 || index >= static_cast<std::int32_t>(_items.size())) index = 0;
  // The step becomes the new choice, so repeated calls walk the list. No click event is raised;
  // the caller gets the path as the return value only.
  _lastIndex = index;
  return _items[index];
}

void EditorFileListView::BindParts(std::string_view templateName) {
  _itemRoot = &Part<PanelView>("Viewport/Items", templateName);
  _itemRoot->BindView(templateName);
  // Rows are made only through this subscription, so the view must be bound before the first
  // SetText.
  _parts += _list.OnItemsAdded.Subscribe([this](const std::vector<std::string>& lines) { AddItems(lines); });
  _parts += _list.OnTextClicked.Subscribe([this](const std::string& text) { OnTextClicked.Raise(text); });
}

// Must come before the first SetText. Without a factory AddItems makes no rows, and lines the list
// already holds are not announced again.
void EditorFileListView::Initialize(ILevelEditorUIElementsFactory& uiFactory) { _uiFactory = &uiFactory; }

void EditorFileListView::SetText(const std::vector<std::string>& lines) { _list.SetText(lines); }

std::optional<std::string> EditorFileListView::GetNextFileInCount(std::int32_t count) {
  return _list.GetNextFileInCount(count);
}

void EditorFileListView::AddItems(const std::vector<std::string>& lines) {
  if (!_uiFactory) return;
  for (const std::string& line : lines) {
    ITextListItemView& item = _uiFactory->CreateTextListItem();
    // The whole path, so two files of one name in two folders tell apart; a long one
    // wraps at its folders and shrinks to the entry.
    item.SetText(line);
    // The row's index is read at the moment of the click and must match the line's position in
    // _list, which looks the text up by it.
    _parts += item.OnClicked.Subscribe([this](ITextListItemView& clicked) { _list.Click(clicked.Index()); });
    _itemRoot->AttachChild(item.Transform());
    // The size before the push is the new row's position: with two rows present, the next two get
    // 2 and 3. Rows and list entries are both only appended, in the same order, which keeps the
    // numbers equal.
    item.SetIndex(static_cast<std::int32_t>(_items.size()));
    _items.push_back(&item);
  }
}

// ---- the screen ----

void LeftMainPanelView::BindParts(std::string_view) {
  // The template may name another object to show and hide with the panel.
  _baseActorObject = Owner().Find("BaseActorObject");
  // With this fallback the pointer is set whenever binding has finished, so Enabled and SetEnabled
  // need no check.
  if (!_baseActorObject) _baseActorObject = &Owner();
}

bool LeftMainPanelView::Enabled() const { return _baseActorObject->ActiveSelf(); }
void LeftMainPanelView::SetEnabled(bool enabled) { _baseActorObject->SetActive(enabled); }
// Children go under the panel's own object even when another object is the one shown and hidden.
void LeftMainPanelView::AttachChild(engine::GameObject& child) { child.SetParent(&Owner(), false); }

bool RightMainPanelView::Enabled() const { return Owner().ActiveSelf(); }
void RightMainPanelView::SetEnabled(bool enabled) { Owner().SetActive(enabled); }
void RightMainPanelView::AttachChild(engine::GameObject& child) { child.SetParent(&Owner(), false); }

namespace {

// Finds the T at `path` below `owner` and binds it before handing it out, so a panel can set
// captions straight away.
template <typename T>
T* BoundWidget(engine::GameObject& owner, std::string_view path, std::string_view templateName) {
  auto& widget = engine::BindChildComponent<T>(owner, path, templateName);
  widget.BindView(templateName);
  return &widget;
}

}  // namespace

// The panel stands on the screen's root: the file name shows at the top of the left column.
void LevelInfoPanelView::BindParts(std::string_view templateName) {
  // Paths are relative to the object that holds the panel, here the screen's root, which lets one
  // panel reach into both columns.
  const std::string info = "RightColumn/RightMainPanel/InfoPanel/";
  _resizeButton = BoundWidget<ButtonView>(Owner(), info + "ResizeButton", templateName);
  _stepsField = BoundWidget<InputFieldView>(Owner(), info + "StepsField", templateName);
  _widthField = BoundWidget<InputFieldView>(Owner(), info + "WidthField", templateName);
  _heightField = BoundWidget<InputFieldView>(Owner(), info + "HeightField", templateName);
  _difficultyDropdown = BoundWidget<DropdownView>(Owner(), info + "DifficultyDropdown", templateName);
  _levelCoffee = BoundWidget<InputFieldView>(Owner(), info + "LevelCoffee", templateName);
  _levelSeed = BoundWidget<InputFieldView>(Owner(), info + "LevelSeed", templateName);
  _levelCurrentSeed = BoundWidget<LabelView>(Owner(), info + "LevelCurrentSeed", templateName);
  _levelName = BoundWidget<LabelView>(Owner(), "LeftColumn/TopBar/LevelName", templateName);
  _resizeButton->SetText("Resize");
}

// The panel stands on the left column: the commands, the path field and the status line.
void LevelControlPanelView::BindParts(std::string_view templateName) {
  // Relative to the left column, so these paths do not start with "LeftColumn/".
  const std::string commands = "TopBar/ControlPanel/";
  _playFileButton = BoundWidget<ButtonView>(Owner(), commands + "PlayFileButton", templateName);
  _saveFileButton = BoundWidget<ButtonView>(Owner(), commands + "SaveFileButton", templateName);
  _saveAsFileButton = BoundWidget<ButtonView>(Owner(), commands + "SaveAsFileButton", templateName);
  _openFileButton = BoundWidget<ButtonView>(Owner(), commands + "OpenFileButton", templateName);
  _newFileButton = BoundWidget<ButtonView>(Owner(), commands + "NewFileButton", templateName);
  _nextFileButton = BoundWidget<ButtonView>(Owner(), commands + "NextFileButton", templateName);
  _prevFileButton = BoundWidget<ButtonView>(Owner(), commands + "PrevFileButton", templateName);
  _pathField = BoundWidget<InputFieldView>(Owner(), "TopBar/PathField", templateName);
  // The shared widget templates carry no captions: the panel gives them theirs.
  for (auto [button, caption] : {std::pair{_playFileButton, "Play"},
                                 {_openFileButton, "Open"},
                                 {_saveFileButton, "Save"},
                                 {_saveAsFileButton, "Save as"},
                                 {_newFileButton, "New"},
                                 {_prevFileButton, "Prev"},
                                 {_nextFileButton, "Next"}})
    button->SetText(caption);
}

void CameraModePanelView::BindParts(std::string_view templateName) {
  _editorModeButton = BoundWidget<ButtonView>(Owner(), "EditorModeButton", templateName);
  _hybridModeButton = BoundWidget<ButtonView>(Owner(), "HybridModeButton", templateName);
  _gameModeButton = BoundWidget<ButtonView>(Owner(), "GameModeButton", templateName);
  _editorModeButton->SetText("Editor");
  _hybridModeButton->SetText("Both");
  _gameModeButton->SetText("Game");
}

// ---- the screen ----

template <typename T>
T* LevelEditorScreenView::Widget(std::string_view path, std::string_view templateName) {
  // An empty path means the component sits on the screen's own object, where there is no child to
  // look up.
  if (!path.empty()) return BoundWidget<T>(Owner(), path, templateName);
  T* widget = Owner().GetComponent<T>();
  // A template whose root lacks the panel fails here, at binding, rather than at a later use of a
  // null pointer.
  if (!widget)
    throw engine::TemplateError(
        std::string(templateName), Owner().Name(),
        "template '" + std::string(templateName) + "': the root lacks a panel the screen needs");
  widget->BindView(templateName);
  return widget;
}

void LevelEditorScreenView::BindView(std::string_view templateName) {
  // The info panel shares the root object with the screen, hence the empty path.
  _infoPanel = Widget<LevelInfoPanelView>("", templateName);
  _controlPanel = Widget<LevelControlPanelView>("LeftColumn", templateName);
  _cameraModePanel = Widget<CameraModePanelView>("LeftColumn/BottomBar/CameraModePanel", templateName);
  _leftMainPanel = Widget<LeftMainPanelView>("LeftColumn/LeftMainPanel", templateName);
  _rightMainPanel = Widget<RightMainPanelView>("RightColumn/RightMainPanel", templateName);
  _fileList = Widget<EditorFileListView>("RightColumn/RightMainPanel/FilePanel", templateName);
  _goalsPanel = Widget<LevelGoalsPanelView>("RightColumn/RightMainPanel/GoalsPanel", templateName);
  _settingsPanel = Widget<SettingsPanelView>("TimeControl", templateName);
}

// Searches anew on each call, so buttons of rows added after binding are considered too. The first
// match wins: a name that several goal rows share, such as "RemoveButton", gives just one of them.
// An unknown name throws.
ButtonView& LevelEditorScreenView::Button(std::string_view name) {
  std::vector<ButtonView*> buttons;
  Owner().GetComponentsInChildren(buttons);
  for (ButtonView* b : buttons)
    if (b->Owner().Name() == name) return *b;
  throw std::out_of_range("LevelEditorScreenView: no button '" + std::string(name) + "'");
}

// Works like Button: first match by object name, and an exception when there is none.
InputFieldView& LevelEditorScreenView::Field(std::string_view name) {
  std::vector<InputFieldView*> fields;
  Owner().GetComponentsInChildren(fields);
  for (InputFieldView* f : fields)
    if (f->Owner().Name() == name) return *f;
  throw std::out_of_range("LevelEditorScreenView: no field '" + std::string(name) + "'");
}

// The strings are keys separate from the C++ names, so renaming a class does not rename its key.
void RegisterEditorPanels(engine::TemplateLibrary& templates) {
  RegisterEditorComponent<LevelEditorScreenView>(templates, "LevelEditorScreenView");
  RegisterEditorComponent<LevelGoalView>(templates, "LevelGoalView");
  RegisterEditorComponent<LevelGoalsPanelView>(templates, "LevelGoalsPanelView");
  RegisterEditorComponent<EditorFileListView>(templates, "EditorFileListView");
  RegisterEditorComponent<LeftMainPanelView>(templates, "LeftMainPanelView");
  RegisterEditorComponent<RightMainPanelView>(templates, "RightMainPanelView");
  RegisterEditorComponent<LevelInfoPanelView>(templates, "LevelInfoPanelView");
  RegisterEditorComponent<LevelControlPanelView>(templates, "LevelControlPanelView");
  RegisterEditorComponent<CameraModePanelView>(templates, "CameraModePanelView");
  // The board has a settings panel view of its own under the plain name.
  RegisterEditorComponent<SettingsPanelView>(templates, "EditorSettingsPanelView");
}

}  // namespace editor
