/*
 * Wraps the engine's interface controls in widgets that hold pointers to parts of their own
 * template. BindView comes first: until it has run those pointers are null, and the methods that
 * reach a control need them. After that the control itself holds the text, value and interactable
 * state, and the widget passes calls through to it. Input travels the other way: the control's
 * event, the subscription made in BindParts, then the widget's own event. RegisterEditorWidgets
 * makes the types known to the template library.
 */
#include "editor/ui/editor_widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text_renderer.h"
#include "engine/scene/math.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace editor {

namespace {

constexpr engine::Color kWhite{255, 255, 255, 255};

}  // namespace

// Each channel is converted on its own, alpha like the rest; the colour is not multiplied by
// alpha.
engine::Color ToEngineColor(EditorColor color) {
  return {engine::ColorByte(color.r), engine::ColorByte(color.g), engine::ColorByte(color.b),
          engine::ColorByte(color.a)};
}

// A second call does nothing, so the control's events are never subscribed twice. The flag is set
// last: if BindParts throws over a missing part, the widget stays unbound. The BindParts versions
// here look up their parts before they subscribe, so a failed bind leaves no subscription behind.
void EditorWidget::BindView(std::string_view templateName) {
  if (_bound) return;
  BindParts(templateName);
  _bound = true;
}

// ---- button ----

void ButtonView::BindParts(std::string_view templateName) {
  _button = &Part<engine::Button>("", templateName);
  // Looked up directly rather than through Part, which throws when the root lacks the component; a
  // button without an image is allowed, and SetColor checks for it.
  _image = Owner().GetComponent<engine::UiImage>();
  _text = &Part<engine::UiText>("Text", templateName);
  if (auto* icon = Owner().Find("Icon")) _icon = icon->GetComponent<engine::UiImage>();
  // An image with no sprite is switched off from the start, the same rule SetIcon keeps later.
  if (_icon) _icon->Owner().SetActive(!_icon->Sprite().empty());
  _parts += _button->OnClick.Subscribe([this] { OnClicked.Raise(); });
}

bool ButtonView::Interactable() const { return _button->Interactable(); }
void ButtonView::SetInteractable(bool interactable) { _button->SetInteractable(interactable); }

// Listeners go first, so a click raised after this call no longer reaches the old handlers.
void ButtonView::Dispose() {
  OnClicked.Clear();
  Owner().Destroy();
}

// Returns a reference, so the case without an icon needs a string that outlives the call; the
// static one serves every button.
const std::string& ButtonView::Icon() const {
  static const std::string kNone;
  return _icon ? _icon->Sprite() : kNone;
}

std::string ButtonView::Text() const { return _text->Text(); }
void ButtonView::SetText(const std::string& text) { _text->SetText(text); }

void ButtonView::SetColor(EditorColor color) {
  // The image and the control's tints take the colour; the disabled tint stays the
  // template's.
  const engine::Color tint = ToEngineColor(color);
  if (_image) _image->SetColor(tint);
  // SetColors takes all the tints together, so the disabled one is read back and passed in again
  // to keep it.
  _button->SetColors(tint, tint, _button->DisabledColor());
}

// Without an icon part the name is dropped, and Icon() goes on returning the empty string.
void ButtonView::SetIcon(const std::string& sprite) {
  if (!_icon) return;
  _icon->SetSprite(sprite);
  _icon->Owner().SetActive(!sprite.empty());
}

// Raises the control's event, not OnClicked, so the call takes the same path as a user's click
// through the subscription from BindParts.
void ButtonView::Click() {
  if (_button->IsInteractable()) _button->OnClick.Raise();
}

// ---- input field ----

void InputFieldView::BindParts(std::string_view templateName) {
  _textField = &Part<engine::InputField>("", templateName);
  // The entered string is not passed on; listeners read it through Text().
  _parts += _textField->OnEndEdit.Subscribe([this](const std::string&) { OnTextEntered.Raise(); });
}

std::string InputFieldView::Text() const { return _textField->Text(); }
// Filling the field from code must not look like user input, hence the setter without
// notification. Enter uses the plain SetText instead.
void InputFieldView::SetText(const std::string& text) { _textField->SetTextWithoutNotify(text); }
bool InputFieldView::Interactable() const { return _textField->Interactable(); }
void InputFieldView::SetInteractable(bool interactable) { _textField->SetInteractable(interactable); }
// Asks the field itself, while SetActive switches the whole object that owns it.
bool InputFieldView::Active() const { return _textField->IsActiveAndEnabled(); }
void InputFieldView::SetActive(bool active) { Owner().SetActive(active); }

void InputFieldView::Enter(const std::string& text) {
  if (!_textField->IsInteractable()) return;
  // The user's own order: the field takes the focus, the text is typed, Enter ends it.
  _textField->Focus();
  _textField->SetText(text);
  // This raises OnEndEdit and through it OnTextEntered, so the text has to be in the field before
  // it.
  _textField->EndEdit();
}

// ---- toggle ----

void InputToogleView::BindParts(std::string_view templateName) {
  // The check box sits on a child, not on the root, and must be present. The label below is
  // optional, and SetLabel does nothing without it.
  _toggle = &Part<engine::Toggle>("Toggle", templateName);
  if (auto* label = Owner().Find("Label")) _label = label->GetComponent<engine::UiText>();
  _parts += _toggle->OnValueChanged.Subscribe([this](bool on) { OnChangeTooglee.Raise(on); });
}

bool InputToogleView::isOn() const { return _toggle->IsOn(); }
void InputToogleView::SetIsOn(bool on) { _toggle->SetIsOn(on); }
void InputToogleView::SetIsOnWithoutNotify(bool on) { _toggle->SetIsOnWithoutNotify(on); }
bool InputToogleView::Interactable() const { return _toggle->Interactable(); }
void InputToogleView::SetInteractable(bool interactable) { _toggle->SetInteractable(interactable); }
void InputToogleView::SetLabel(const std::string& text) {
  if (_label) _label->SetText(text);
}

// ---- drop-down ----

void DropdownView::BindParts(std::string_view templateName) {
  _dropdown = &Part<engine::Dropdown>("", templateName);
  // The new index is dropped here; listeners ask Value() for it.
  _parts += _dropdown->OnValueChanged.Subscribe([this](int) { OnValueEntered.Raise(); });
}

std::int32_t DropdownView::Value() const { return _dropdown->Value(); }
// The control raises its change only for another value.
void DropdownView::SetValue(std::int32_t value) {
  if (value != _dropdown->Value()) _dropdown->SetValue(value);
}
void DropdownView::SetOptions(const std::vector<std::string>& texts) { _dropdown->SetOptions(texts); }
const std::vector<std::string>& DropdownView::Options() const { return _dropdown->Options(); }

void DropdownView::SetColor(EditorColor color) {
  // Only the control's tints: the drop-down has no image of its own to colour.
  const engine::Color tint = ToEngineColor(color);
  _dropdown->SetColors(tint, tint, _dropdown->DisabledColor());
}

// ---- label ----

void LabelView::BindParts(std::string_view templateName) { _text = &Part<engine::UiText>("", templateName); }
std::string LabelView::Text() const { return _text->Text(); }
void LabelView::SetText(const std::string& text) { _text->SetText(text); }

// ---- file list entry ----

void TextListItemView::BindParts(std::string_view templateName) {
  _button = &Part<engine::Button>("", templateName);
  _text = &Part<engine::UiText>("Text", templateName);
  // The entry passes itself along, so one handler can serve a whole list and tell the rows apart
  // by Index().
  _parts += _button->OnClick.Subscribe([this] { OnClicked.Raise(*this); });
}

std::string TextListItemView::Text() const { return _text->Text(); }
void TextListItemView::SetText(const std::string& text) { _text->SetText(text); }

void TextListItemView::Dispose() {
  OnClicked.Clear();
  Owner().Destroy();
}
// Goes through the button's event, so listeners get this entry as they would from a user's click.
void TextListItemView::Click() { _button->OnClick.Raise(); }

// ---- tool button ----

void BlockDrawingToolView::BindParts(std::string_view templateName) {
  _button = &Part<engine::Button>("", templateName);
  _icon = &Part<engine::UiImage>("Icon", templateName);
  _selection = &engine::BindChild(Owner(), "Selection", templateName);
  // A tool starts unselected, whatever state the template was saved in.
  _selection->SetActive(false);
  _parts += _button->OnClick.Subscribe([this] { OnClicked.Raise(); });
}

// The marker object's active flag is the selection state itself; Selected() reads it back, and no
// separate copy has to be kept in step.
void BlockDrawingToolView::SetSelected(bool isSelected) { _selection->SetActive(isSelected); }
bool BlockDrawingToolView::Selected() const { return _selection->ActiveSelf(); }
// Needs no null check, unlike ButtonView's: the icon is a required part here.
void BlockDrawingToolView::SetIcon(const std::string& sprite) { _icon->SetSprite(sprite); }
const std::string& BlockDrawingToolView::Icon() const { return _icon->Sprite(); }
bool BlockDrawingToolView::Interactable() const { return _button->Interactable(); }
void BlockDrawingToolView::SetInteractable(bool interactable) { _button->SetInteractable(interactable); }

void BlockDrawingToolView::Dispose() {
  OnClicked.Clear();
  Owner().Destroy();
}
void BlockDrawingToolView::Click() {
  if (_button->IsInteractable()) _button->OnClick.Raise();
}

// ---- panel ----

void PanelView::BindParts(std::string_view) {
  // Children go under "Grid" when the template has one, otherwise directly under the panel. Either
  // way _childRoot is set after binding, which AttachChild and ChildRoot rely on.
  engine::GameObject* grid = Owner().Find("Grid");
  _childRoot = grid ? grid : &Owner();
}

bool PanelView::Enabled() const { return Owner().ActiveSelf(); }
void PanelView::SetEnabled(bool enabled) { Owner().SetActive(enabled); }
void PanelView::AttachChild(engine::GameObject& child) { child.SetParent(_childRoot, false); }
// The child is attached first, so the layout pass below already counts it.
void PanelWithSizeFitter::AttachChild(engine::GameObject& child) {
  PanelView::AttachChild(child);
  auto* column = Owner().Parent();
  // Only the direct parent is looked at. A panel with no parent, or under one without a vertical
  // layout group, is left to the regular layout pass of the frame.
  if (!column || !column->GetComponent<engine::VerticalLayoutGroup>()) return;
  // Lays out from the root canvas, not just this column, and does so for each attached child:
  // adding ten children to a panel in a column runs ten passes.
  if (auto* canvas = engine::FindCanvas(Owner())) canvas->RootCanvas().UpdateLayout();
}

// ---- portal marker ----

void PortalMarkerView::BindParts(std::string_view templateName) {
  _text = &Part<engine::TextRenderer>("", templateName);
}
void PortalMarkerView::SetText(const std::string& text) { _text->SetText(text); }
std::string PortalMarkerView::Text() const { return _text->Text(); }
void PortalMarkerView::Dispose() {
  // Destruction waits for the frame's end, so the marker is switched off first to vanish at once.
  Owner().SetActive(false);
  Owner().Destroy();
}

// ---- registration ----

void RegisterEditorWidgets(engine::TemplateLibrary& templates) {
  // The string is the name a component is registered under, separate from the C++ type, so
  // renaming a class does not change it.
  RegisterEditorComponent<ButtonView>(templates, "ButtonView");
  RegisterEditorComponent<InputFieldView>(templates, "InputFieldView");
  RegisterEditorComponent<InputToogleView>(templates, "InputToogleView");
  RegisterEditorComponent<DropdownView>(templates, "DropdownView");
  RegisterEditorComponent<LabelView>(templates, "LabelView");
  RegisterEditorComponent<TextListItemView>(templates, "TextListItemView");
  RegisterEditorComponent<BlockDrawingToolView>(templates, "BlockDrawingToolView");
  RegisterEditorComponent<HorizontalSeparatorView>(templates, "HorizontalSeparatorView");
  RegisterEditorComponent<PortalMarkerView>(templates, "PortalMarkerView");
  RegisterEditorComponent<PanelView>(templates, "PanelView");
  // Adds no behaviour to PanelView, but is registered under a name of its own.
  RegisterEditorComponent<PanelWithGridView>(templates, "PanelWithGridView");
  RegisterEditorComponent<PanelWithSizeFitter>(templates, "PanelWithSizeFitter");
}

}  // namespace editor
