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

void LevelGoalView::SetIcon(const std::string& sprite) { _image->SetSprite(sprite); }
const std::string& LevelGoalView::GetIcon() const { return _image->Sprite(); }

// ---- file list ----

void EditorFileList::SetText(const std::vector<std::string>& lines) {
  // Opening a second file of a listed folder lists the folder again: its files stay once.
  std::vector<std::string> added;
  for (const auto& line : lines)
    if (std::find(_items.begin(), _items.end(), line) == _items.end() &&
        std::find(added.begin(), added.end(), line) == added.end())
      added.push_back(line);
  if (added.empty()) return;
  _items.insert(_items.end(), added.begin(), added.end());
  OnItemsAdded.Raise(added);
}

void EditorFileList::Click(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(_items.size())) return;
  _lastIndex = index;
  OnTextClicked.Raise(_items[index]);
}

std::optional<std::string> EditorFileList::GetNextFileInCount(std::int32_t count) {
  if (_items.empty()) return std::nullopt;
  std::int32_t index = _lastIndex ? *_lastIndex + count : 0;
  if (index < 0 || index >= static_cast<std::int32_t>(_items.size())) index = 0;
  _lastIndex = index;
  return _items[index];
}

void EditorFileListView::BindParts(std::string_view templateName) {
  _itemRoot = &Part<PanelView>("Viewport/Items", templateName);
  _itemRoot->BindView(templateName);
  _parts += _list.OnItemsAdded.Subscribe([this](const std::vector<std::string>& lines) { AddItems(lines); });
  _parts += _list.OnTextClicked.Subscribe([this](const std::string& text) { OnTextClicked.Raise(text); });
}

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
    _parts += item.OnClicked.Subscribe([this](ITextListItemView& clicked) { _list.Click(clicked.Index()); });
    _itemRoot->AttachChild(item.Transform());
    item.SetIndex(static_cast<std::int32_t>(_items.size()));
    _items.push_back(&item);
  }
}

// ---- the screen ----

template <typename T>
T* LevelEditorScreenView::Widget(std::string_view path, std::string_view templateName) {
  auto& widget = engine::BindChildComponent<T>(Owner(), path, templateName);
  widget.BindView(templateName);
  return &widget;
}

void LevelEditorScreenView::BindView(std::string_view templateName) {
  _templateName = std::string(templateName);
  const std::string info = "RightColumn/RightMainPanel/InfoPanel/";
  _resizeButton = Widget<ButtonView>(info + "ResizeButton", templateName);
  _stepsField = Widget<InputFieldView>(info + "StepsField", templateName);
  _widthField = Widget<InputFieldView>(info + "WidthField", templateName);
  _heightField = Widget<InputFieldView>(info + "HeightField", templateName);
  _difficultyDropdown = Widget<DropdownView>(info + "DifficultyDropdown", templateName);
  _levelCoffee = Widget<InputFieldView>(info + "LevelCoffee", templateName);
  _levelSeed = Widget<InputFieldView>(info + "LevelSeed", templateName);
  _levelCurrentSeed = Widget<LabelView>(info + "LevelCurrentSeed", templateName);

  const std::string top = "LeftColumn/TopBar/";
  _levelName = Widget<LabelView>(top + "LevelName", templateName);
  _playFileButton = Widget<ButtonView>(top + "ControlPanel/PlayFileButton", templateName);
  _saveFileButton = Widget<ButtonView>(top + "ControlPanel/SaveFileButton", templateName);
  _saveAsFileButton = Widget<ButtonView>(top + "ControlPanel/SaveAsFileButton", templateName);
  _openFileButton = Widget<ButtonView>(top + "ControlPanel/OpenFileButton", templateName);
  _newFileButton = Widget<ButtonView>(top + "ControlPanel/NewFileButton", templateName);
  _nextFileButton = Widget<ButtonView>(top + "ControlPanel/NextFileButton", templateName);
  _prevFileButton = Widget<ButtonView>(top + "ControlPanel/PrevFileButton", templateName);
  _pathField = Widget<InputFieldView>(top + "PathField", templateName);

  const std::string bottom = "LeftColumn/BottomBar/";
  _messageLabel = Widget<LabelView>(bottom + "MessageLabel", templateName);
  _editorModeButton = Widget<ButtonView>(bottom + "CameraModePanel/EditorModeButton", templateName);
  _hybridModeButton = Widget<ButtonView>(bottom + "CameraModePanel/HybridModeButton", templateName);
  _gameModeButton = Widget<ButtonView>(bottom + "CameraModePanel/GameModeButton", templateName);

  _leftMainPanel = Widget<PanelView>("LeftColumn/LeftMainPanel", templateName);
  _rightMainPanel = Widget<PanelView>("RightColumn/RightMainPanel", templateName);
  _fileList = Widget<EditorFileListView>("RightColumn/RightMainPanel/FilePanel", templateName);
  _goalsPanel = Widget<LevelGoalsPanelView>("RightColumn/RightMainPanel/GoalsPanel", templateName);

  // The shared widget templates carry no captions: the screen gives them theirs.
  for (auto [button, caption] : {std::pair{_playFileButton, "Play"},
                                 {_openFileButton, "Open"},
                                 {_saveFileButton, "Save"},
                                 {_saveAsFileButton, "Save as"},
                                 {_newFileButton, "New"},
                                 {_prevFileButton, "Prev"},
                                 {_nextFileButton, "Next"},
                                 {_resizeButton, "Resize"},
                                 {_editorModeButton, "Editor"},
                                 {_hybridModeButton, "Both"},
                                 {_gameModeButton, "Game"}})
    button->SetText(caption);
}

ButtonView& LevelEditorScreenView::Button(std::string_view name) {
  for (ButtonView* b :
       {_resizeButton, _playFileButton, _saveFileButton, _saveAsFileButton, _openFileButton, _newFileButton,
        _nextFileButton, _prevFileButton, _editorModeButton, _hybridModeButton, _gameModeButton})
    if (b && b->Owner().Name() == name) return *b;
  throw std::out_of_range("LevelEditorScreenView: no button '" + std::string(name) + "'");
}

InputFieldView& LevelEditorScreenView::Field(std::string_view name) {
  for (InputFieldView* f : {_stepsField, _widthField, _heightField, _levelCoffee, _levelSeed, _pathField})
    if (f && f->Owner().Name() == name) return *f;
  throw std::out_of_range("LevelEditorScreenView: no field '" + std::string(name) + "'");
}

void RegisterEditorPanels(engine::TemplateLibrary& templates) {
  RegisterEditorComponent<LevelEditorScreenView>(templates, "LevelEditorScreenView");
  RegisterEditorComponent<LevelGoalView>(templates, "LevelGoalView");
  RegisterEditorComponent<LevelGoalsPanelView>(templates, "LevelGoalsPanelView");
  RegisterEditorComponent<EditorFileListView>(templates, "EditorFileListView");
}

}  // namespace editor
