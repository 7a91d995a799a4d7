/*
 * Gives the debug console its widgets, the base behaviour of its tabs and the registration of both
 * widgets and captions with the template library. A widget looks up its child controls by name in
 * Bind, which must run before any method that reaches a control, and from then on turns clicks and
 * edits into events that carry the widget itself. Values set from code go in without notification,
 * so only the tester's input comes back as an event. The scroll box goes further and makes its
 * rows from a template, keeping them in a pool for later lists.
 */
#include "debug/console/debug_console_widgets.h"

#include <utility>

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"

namespace debug {

namespace {

// The path may lead below a direct child, as "Button/Text" does; the template name tells an error
// which template is at fault.
engine::UiText& CaptionOf(engine::GameObject& root, std::string_view path, std::string_view templateName) {
  return engine::BindChildComponent<engine::UiText>(root, path, templateName);
}

}  // namespace

// A second call does nothing, so the controls are not subscribed to twice. The flag is set last:
// if a child is missing and BindParts throws, the widget still counts as unbound. Each BindParts
// finds all its children before it subscribes, so such a failure leaves no subscription behind.
void DebugConsoleWidget::Bind(std::string_view templateName, engine::TemplateLibrary* templates) {
  if (_bound) return;
  BindParts(templateName, templates);
  _bound = true;
}

// ---- text boxes ----

bool DebugConsoleTextBoxView::IsFocused() const { return _inputField->IsFocused(); }
std::string DebugConsoleTextBoxView::Text() const { return _inputField->Text(); }
// Set without notification, so a tab refreshing its box from the game's state does not take its
// own write for an edit.
void DebugConsoleTextBoxView::SetText(const std::string& text) { _inputField->SetTextWithoutNotify(text); }
void DebugConsoleTextBoxView::SetLabel(const std::string& label) { _label->SetText(label); }

void DebugConsoleTextBoxView::BindParts(std::string_view templateName, engine::TemplateLibrary*) {
  _inputField = &engine::BindChildComponent<engine::InputField>(Owner(), "InputField", templateName);
  _label = &CaptionOf(Owner(), "Label", templateName);
  // Raised when editing ends, not at each key. The event passes the widget and not the text, so
  // the subscriber reads Text() itself.
  _parts += _inputField->OnEndEdit.Subscribe([this](const std::string&) { OnTextModified.Raise(*this); });
}

bool DebugConsoleTextBoxViewWithButton::IsFocused() const { return _inputField->IsFocused(); }
std::string DebugConsoleTextBoxViewWithButton::Text() const { return _inputField->Text(); }
void DebugConsoleTextBoxViewWithButton::SetText(const std::string& text) { _inputField->SetTextWithoutNotify(text); }
void DebugConsoleTextBoxViewWithButton::SetLabel(const std::string& label) { _label->SetText(label); }
// Affects only the button; the input field can still be edited.
void DebugConsoleTextBoxViewWithButton::SetActive(bool isActive) { _button->SetInteractable(isActive); }

void DebugConsoleTextBoxViewWithButton::BindParts(std::string_view templateName, engine::TemplateLibrary*) {
  _inputField = &engine::BindChildComponent<engine::InputField>(Owner(), "InputField", templateName);
  _label = &CaptionOf(Owner(), "Label", templateName);
  _button = &engine::BindChildComponent<engine::Button>(Owner(), "Button", templateName);
  _parts += _inputField->OnEndEdit.Subscribe([this](const std::string&) { OnTextModified.Raise(*this); });
  _parts += _button->OnClick.Subscribe([this] { OnButtonClicked.Raise(*this); });
}

bool DebugConsoleTextBoxWithTwoButtons::IsFocused() const { return _inputField->IsFocused(); }
std::string DebugConsoleTextBoxWithTwoButtons::Text() const { return _inputField->Text(); }
void DebugConsoleTextBoxWithTwoButtons::SetText(const std::string& text) { _inputField->SetTextWithoutNotify(text); }

// The buttons do not change the text. They only report the click, and the subscriber works out the
// new value and writes it back with SetText.
void DebugConsoleTextBoxWithTwoButtons::BindParts(std::string_view templateName, engine::TemplateLibrary*) {
  _inputField = &engine::BindChildComponent<engine::InputField>(Owner(), "InputField", templateName);
  _minusButton = &engine::BindChildComponent<engine::Button>(Owner(), "MinusButton", templateName);
  _plusButton = &engine::BindChildComponent<engine::Button>(Owner(), "PlusButton", templateName);
  _parts += _inputField->OnEndEdit.Subscribe([this](const std::string&) { OnTextModified.Raise(*this); });
  _parts += _minusButton->OnClick.Subscribe([this] { OnMinusButtonClick.Raise(*this); });
  _parts += _plusButton->OnClick.Subscribe([this] { OnPlusButtonClick.Raise(*this); });
}

// ---- button ----

void DebugConsoleButtonView::SetActive(bool isActive) { _button->SetInteractable(isActive); }
void DebugConsoleButtonView::SetText(const std::string& text) { _caption->SetText(text); }
bool DebugConsoleButtonView::IsActive() const { return _button->IsInteractable(); }

void DebugConsoleButtonView::BindParts(std::string_view templateName, engine::TemplateLibrary*) {
  _button = &engine::BindChildComponent<engine::Button>(Owner(), "Button", templateName);
  // The caption lies inside the button; DebugConsoleCaption's "button" property writes to the same
  // path.
  _caption = &CaptionOf(Owner(), "Button/Text", templateName);
  _parts += _button->OnClick.Subscribe([this] {
    // A greyed button is inert even to a click that reaches it by code.
    if (_button->IsInteractable()) OnClick.Raise(*this);
  });
}

// ---- drop-down ----

std::string DebugConsoleDropDownView::GetSelectedValue() const {
  // The selection is kept apart from the items, so it may point outside them. With three items,
  // indices 0 to 2 give a text, while -1 and 3 give an empty one.
  if (_selectedItem < 0 || _selectedItem >= static_cast<int>(_buffer.size())) return {};
  return _buffer[static_cast<std::size_t>(_selectedItem)];
}

// Replaces the items but keeps the selected index. With index 2 selected, a new list of three
// shows its last item; a list of two leaves the index outside, and GetSelectedValue returns an
// empty text until the index fits again.
void DebugConsoleDropDownView::SetItems(const std::vector<std::string>& texts) {
  _buffer = texts;
  _dropdown->SetOptions(_buffer);
  // The control shows the kept selection, without announcing it.
  if (_selectedItem >= 0 && _selectedItem < static_cast<int>(_buffer.size()))
    _dropdown->SetValueWithoutNotify(_selectedItem);
}

// The index is stored unchecked, so it may be set before the items are; SetItems then shows it
// once the list is long enough.
void DebugConsoleDropDownView::SetSelectedItem(int index) {
  _selectedItem = index;
  _dropdown->SetValueWithoutNotify(index);
}

void DebugConsoleDropDownView::SetLabel(const std::string& label) { _label->SetText(label); }

void DebugConsoleDropDownView::BindParts(std::string_view templateName, engine::TemplateLibrary*) {
  _dropdown = &engine::BindChildComponent<engine::Dropdown>(Owner(), "Dropdown", templateName);
  _label = &CaptionOf(Owner(), "Label", templateName);
  _parts += _dropdown->OnValueChanged.Subscribe([this](int value) {
    // Stored before the event is raised, so a handler that calls GetSelectedValue gets the new
    // item.
    _selectedItem = value;
    OnSelectedItemChange.Raise(*this);
  });
}

// ---- read-only text ----

void DebugConsoleReadOnlyTextView::SetContent(const std::string& text) { _contentText->SetText(text); }
void DebugConsoleReadOnlyTextView::SetLabel(const std::string& text) { _labelText->SetText(text); }
void DebugConsoleReadOnlyTextView::SetVisible(bool isVisible) { Owner().SetActive(isVisible); }
const std::string& DebugConsoleReadOnlyTextView::Content() const { return _contentText->Text(); }

// Two captions and no control, so there is nothing to subscribe to.
void DebugConsoleReadOnlyTextView::BindParts(std::string_view templateName, engine::TemplateLibrary*) {
  _labelText = &CaptionOf(Owner(), "Label", templateName);
  _contentText = &CaptionOf(Owner(), "Content", templateName);
}

// ---- scroll box ----

std::string DebugConsoleScrollBoxItemView::Label() const { return _label->Text(); }

// An unchanged label is not written again, which spares the text control work when SetList refills
// rows with the same texts.
void DebugConsoleScrollBoxItemView::SetLabel(const std::string& label) {
  if (_label->Text() != label) _label->SetText(label);
}

// A selected row is one whose button is not interactable. There is no separate flag, so anything
// else that changes the button's state would change the selection shown by IsSelected.
void DebugConsoleScrollBoxItemView::Select() { _button->SetInteractable(false); }
void DebugConsoleScrollBoxItemView::Unselect() { _button->SetInteractable(true); }
bool DebugConsoleScrollBoxItemView::IsSelected() const { return !_button->IsInteractable(); }

void DebugConsoleScrollBoxItemView::BindParts(std::string_view templateName, engine::TemplateLibrary*) {
  _button = &engine::BindChildComponent<engine::Button>(Owner(), "Button", templateName);
  _label = &CaptionOf(Owner(), "Button/Label", templateName);
  _parts += _button->OnClick.Subscribe([this] {
    // The selected row ignores a click raised by code, so OnItemClick hears only of rows that are
    // not selected yet.
    if (_button->IsInteractable()) OnClick.Raise(*this);
  });
}

// The library is kept because rows are made later, in SetList, as lists grow.
void DebugConsoleScrollBoxView::BindParts(std::string_view templateName, engine::TemplateLibrary* templates) {
  _templates = templates;
  _itemContent = &engine::BindChild(Owner(), "Viewport/ItemContent", templateName);
}

// Shows one row per text and reuses rows from earlier calls. After five texts, a list of three
// relabels rows 0 to 2 and leaves rows 3 and 4 hidden; a following list of six makes just one new
// row.
void DebugConsoleScrollBoxView::SetList(const std::vector<std::string>& texts) {
  // Old click subscriptions go first; otherwise a reused row would call OnItemClick once for each
  // list it has shown.
  _itemClicks.clear();
  for (auto* item : _pool) item->Owner().SetActive(false);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The pool grows by one row per pass at most, so the new row lands at index i and _pool[i]
    // below is valid.
    if (i >= _pool.size()) {
      if (!_templates) return;  // a view made without its library cannot grow its list
      engine::GameObject& object = _templates->Instantiate(ItemTemplate, *_itemContent);
      auto* item = object.GetComponent<DebugConsoleScrollBoxItemView>();
      if (!item) {
        // The object already hangs under the content, so it is destroyed before the throw and
        // leaves no stray row.
        object.Destroy();
        throw engine::TemplateError(
            ItemTemplate, object.Name(),
            "template 'debug/widgets/scroll_box_item': the root lacks DebugConsoleScrollBoxItemView");
      }
      // Bound before it joins the pool, because SetLabel and the click subscription need its
      // controls.
      item->Bind(ItemTemplate, _templates);
      _pool.push_back(item);
    }
    DebugConsoleScrollBoxItemView& item = *_pool[i];
    item.Owner().SetActive(true);
    item.SetLabel(texts[i]);
    _itemClicks.push_back(item.OnClick.Subscribe([this](IDebugConsoleScrollBoxItemView& x) { OnItemClick(x); }));
  }
}

// Holds nothing until a row has been clicked; after that the label is read from the row at the
// time of the call, not remembered from the click.
std::optional<std::string> DebugConsoleScrollBoxView::CurrentItem() const {
  if (!_currentItem) return std::nullopt;
  return _currentItem->Label();
}

// The previous row is released before the new one is taken, so at most one row is selected. The
// cast holds because this handler is subscribed only to rows of the pool, which all have that
// type.
void DebugConsoleScrollBoxView::OnItemClick(IDebugConsoleScrollBoxItemView& item) {
  if (_currentItem) _currentItem->Unselect();
  _currentItem = static_cast<DebugConsoleScrollBoxItemView*>(&item);
  _currentItem->Select();
}

// ---- the view of a tab ----

void AbstractDebugConsoleTabView::SetParent(engine::GameObject& parent) { Owner().SetParent(&parent, false); }
void AbstractDebugConsoleTabView::SetVisible(bool isVisible) { Owner().SetActive(isVisible); }

// For derived views binding their parts: the path starts at the view's own object, and a missing
// child is reported as a TemplateError under the given template name.
engine::GameObject& AbstractDebugConsoleTabView::Child(std::string_view childPath,
                                                       std::string_view templateName) const {
  return engine::BindChild(Owner(), childPath, templateName);
}

// The hook runs while the page still has its old visibility, so OnBeforeOpen can refresh the
// contents before they are seen. No state is compared, so hiding a hidden page calls OnBeforeClose
// again and hooks must bear repeated calls.
void AbstractDebugConsoleTab::SetVisible(bool isVisible) {
  if (isVisible)
    OnBeforeOpen();
  else
    OnBeforeClose();
  _view.SetVisible(isVisible);
}

void AbstractDebugConsoleTab::SetParent(engine::GameObject& parent) { _view.SetParent(parent); }

// ---- registration ----

void RegisterDebugConsoleWidgets(engine::TemplateLibrary& templates) {
  engine::RegisterPlainComponent<DebugConsoleTextBoxView>(templates, "DebugConsoleTextBoxView");
  engine::RegisterPlainComponent<DebugConsoleTextBoxViewWithButton>(templates, "DebugConsoleTextBoxViewWithButton");
  engine::RegisterPlainComponent<DebugConsoleTextBoxWithTwoButtons>(templates, "DebugConsoleTextBoxWithTwoButtons");
  engine::RegisterPlainComponent<DebugConsoleButtonView>(templates, "DebugConsoleButtonView");
  engine::RegisterPlainComponent<DebugConsoleDropDownView>(templates, "DebugConsoleDropDownView");
  engine::RegisterPlainComponent<DebugConsoleReadOnlyTextView>(templates, "DebugConsoleReadOnlyTextView");
  engine::RegisterPlainComponent<DebugConsoleScrollBoxView>(templates, "DebugConsoleScrollBoxView");
  engine::RegisterPlainComponent<DebugConsoleScrollBoxItemView>(templates, "DebugConsoleScrollBoxItemView");
  // Registered by hand because it reads properties: it lets a template set a widget's captions
  // where it places the widget, without code in the view.
  templates.RegisterComponent(
      "DebugConsoleCaption",
      [](engine::GameObject& widget, const engine::TemplateProperties& properties) -> engine::Component& {
        // Pairs each property with the child it fills: "label" writes to "Label" and "button" to
        // "Button/Text". A property left out keeps the caption as it is, while one given to a
        // widget without that caption is reported as a failure.
        for (const auto& [key, part] : {std::pair{"label", "Label"}, std::pair{"button", "Button/Text"}}) {
          if (!properties.Has(key)) continue;
          engine::GameObject* child = widget.Find(part);
          engine::UiText* text = child ? child->GetComponent<engine::UiText>() : nullptr;
          if (!text) properties.Fail(key, std::string("the widget has no caption '") + part + "'");
          text->SetText(properties.GetString(key));
        }
        return widget.AddComponent<DebugConsoleCaption>();
      });
}

}  // namespace debug
