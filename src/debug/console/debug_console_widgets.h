#pragma once
// The widgets every tab page is made of, and the base of a tab's view.
//
// A tab talks to a widget's interface only. Every event carries its widget, so one
// handler can serve many widgets of a kind (keep a map from widget to what it stands
// for). A widget keeps nothing but what it shows and, for the drop-down and the scroll
// box, the selection.
//
// In a view's template a widget is a child made from its own template, under a name
// the view binds:
//
//   "children": [ { "template": "debug/widgets/text_box", "name": "Coins" },
//                 { "template": "debug/widgets/button", "name": "Apply" } ]
//
//   void FooTabView::BindView(std::string_view templateName) {
//     _coins = &Widget<DebugConsoleTextBoxView>("Coins", templateName);
//     _apply = &Widget<DebugConsoleButtonView>("Apply", templateName);
//   }
//
// The widget templates (content/templates/debug/widgets/) name their parts:
//   text_box            "Label", "InputField"
//   text_box_button     "Label", "InputField", "Button" (caption "Button/Text")
//   text_box_two_buttons "MinusButton", "InputField", "PlusButton"
//   button              "Button" (caption "Button/Text")
//   drop_down           "Label", "Dropdown"
//   read_only_text      "Label", "Content"
//   scroll_box          "Viewport/ItemContent"; items from "debug/widgets/scroll_box_item"
//                       ("Button", "Button/Label")
// A text box acts when the tester ends editing (Enter, or focus elsewhere), never per
// keystroke and never when a tab sets its text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debug/console/debug_console_tab.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine

namespace debug {

// ---- interfaces ----

class IDebugConsoleTextBoxView {
 public:
  virtual ~IDebugConsoleTextBoxView() = default;
  engine::Event<IDebugConsoleTextBoxView&> OnTextModified;
  // True while the tester edits it: a tab that shows a live value skips a focused box.
  virtual bool IsFocused() const = 0;
  virtual std::string Text() const = 0;
  // Raises nothing.
  virtual void SetText(const std::string& text) = 0;
  virtual void SetLabel(const std::string& label) = 0;
};

class IDebugConsoleTextBoxViewWithButton {
 public:
  virtual ~IDebugConsoleTextBoxViewWithButton() = default;
  engine::Event<IDebugConsoleTextBoxViewWithButton&> OnTextModified;
  engine::Event<IDebugConsoleTextBoxViewWithButton&> OnButtonClicked;
  virtual bool IsFocused() const = 0;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetLabel(const std::string& label) = 0;
  // Inactive: the button stays visible, greyed, and ignores presses.
  virtual void SetActive(bool isActive) = 0;
};

class IDebugConsoleTextBoxViewWithTwoButtons {
 public:
  virtual ~IDebugConsoleTextBoxViewWithTwoButtons() = default;
  engine::Event<IDebugConsoleTextBoxViewWithTwoButtons&> OnTextModified;
  engine::Event<IDebugConsoleTextBoxViewWithTwoButtons&> OnPlusButtonClick;
  engine::Event<IDebugConsoleTextBoxViewWithTwoButtons&> OnMinusButtonClick;
  virtual bool IsFocused() const = 0;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

class IDebugConsoleButtonView {
 public:
  virtual ~IDebugConsoleButtonView() = default;
  engine::Event<IDebugConsoleButtonView&> OnClick;
  virtual void SetActive(bool isActive) = 0;
  // The button's caption (the template gives a fixed one).
  virtual void SetText(const std::string& text) = 0;
};

class IDebugConsoleDropDownView {
 public:
  virtual ~IDebugConsoleDropDownView() = default;
  // A tester's pick, with SelectedItem already updated; never raised by SetSelectedItem.
  engine::Event<IDebugConsoleDropDownView&> OnSelectedItemChange;
  virtual int SelectedItem() const = 0;
  // The option at SelectedItem; empty when there is none there.
  virtual std::string GetSelectedValue() const = 0;
  // Replaces the options; keeps SelectedItem and raises nothing.
  virtual void SetItems(const std::vector<std::string>& texts) = 0;
  virtual void SetSelectedItem(int index) = 0;
  virtual void SetLabel(const std::string& label) = 0;
};

class IDebugConsoleReadOnlyTextView {
 public:
  virtual ~IDebugConsoleReadOnlyTextView() = default;
  virtual void SetContent(const std::string& text) = 0;
  virtual void SetLabel(const std::string& text) = 0;
  virtual void SetVisible(bool isVisible) = 0;
};

class IDebugConsoleScrollBoxItemView {
 public:
  virtual ~IDebugConsoleScrollBoxItemView() = default;
  engine::Event<IDebugConsoleScrollBoxItemView&> OnClick;
  virtual std::string Label() const = 0;
  virtual void SetLabel(const std::string& label) = 0;
  // Selected: greyed and not pressable again.
  virtual void Select() = 0;
  virtual void Unselect() = 0;
};

// A list of labels of which at most one is selected.
class IDebugConsoleScrollBoxView {
 public:
  virtual ~IDebugConsoleScrollBoxView() = default;
  // Reuses the items made so far, makes what is missing and hides the rest; the
  // selected position stays selected.
  virtual void SetList(const std::vector<std::string>& texts) = 0;
  // The label of the selected item; none before the first click.
  virtual std::optional<std::string> CurrentItem() const = 0;
};

// ---- the widgets (template components of the same names) ----

// Each widget binds its parts when its view binds it (AbstractDebugConsoleTabView::Widget).
class DebugConsoleWidget : public engine::Component {
 public:
  // Binds once; a missing part is a TemplateError naming the template and the part.
  void Bind(std::string_view templateName, engine::TemplateLibrary* templates);

 protected:
  virtual void BindParts(std::string_view templateName, engine::TemplateLibrary* templates) = 0;
  engine::SubscriptionBag _parts;

 private:
  bool _bound = false;
};

class DebugConsoleTextBoxView : public DebugConsoleWidget, public IDebugConsoleTextBoxView {
 public:
  bool IsFocused() const override;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetLabel(const std::string& label) override;

 protected:
  void BindParts(std::string_view templateName, engine::TemplateLibrary* templates) override;

 private:
  engine::InputField* _inputField = nullptr;
  engine::UiText* _label = nullptr;
};

class DebugConsoleTextBoxViewWithButton : public DebugConsoleWidget, public IDebugConsoleTextBoxViewWithButton {
 public:
  bool IsFocused() const override;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetLabel(const std::string& label) override;
  void SetActive(bool isActive) override;

 protected:
  void BindParts(std::string_view templateName, engine::TemplateLibrary* templates) override;

 private:
  engine::InputField* _inputField = nullptr;
  engine::UiText* _label = nullptr;
  engine::Button* _button = nullptr;
};

class DebugConsoleTextBoxWithTwoButtons : public DebugConsoleWidget, public IDebugConsoleTextBoxViewWithTwoButtons {
 public:
  bool IsFocused() const override;
  std::string Text() const override;
  void SetText(const std::string& text) override;

 protected:
  void BindParts(std::string_view templateName, engine::TemplateLibrary* templates) override;

 private:
  engine::InputField* _inputField = nullptr;
  engine::Button* _minusButton = nullptr;
  engine::Button* _plusButton = nullptr;
};

class DebugConsoleButtonView : public DebugConsoleWidget, public IDebugConsoleButtonView {
 public:
  void SetActive(bool isActive) override;
  void SetText(const std::string& text) override;
  bool IsActive() const;

 protected:
  void BindParts(std::string_view templateName, engine::TemplateLibrary* templates) override;

 private:
  engine::Button* _button = nullptr;
  engine::UiText* _caption = nullptr;
};

class DebugConsoleDropDownView : public DebugConsoleWidget, public IDebugConsoleDropDownView {
 public:
  int SelectedItem() const override { return _selectedItem; }
  std::string GetSelectedValue() const override;
  void SetItems(const std::vector<std::string>& texts) override;
  void SetSelectedItem(int index) override;
  void SetLabel(const std::string& label) override;
  const std::vector<std::string>& Items() const { return _buffer; }

 protected:
  void BindParts(std::string_view templateName, engine::TemplateLibrary* templates) override;

 private:
  engine::Dropdown* _dropdown = nullptr;
  engine::UiText* _label = nullptr;
  std::vector<std::string> _buffer;
  int _selectedItem = 0;
};

class DebugConsoleReadOnlyTextView : public DebugConsoleWidget, public IDebugConsoleReadOnlyTextView {
 public:
  void SetContent(const std::string& text) override;
  void SetLabel(const std::string& text) override;
  void SetVisible(bool isVisible) override;
  const std::string& Content() const;

 protected:
  void BindParts(std::string_view templateName, engine::TemplateLibrary* templates) override;

 private:
  engine::UiText* _labelText = nullptr;
  engine::UiText* _contentText = nullptr;
};

class DebugConsoleScrollBoxItemView : public DebugConsoleWidget, public IDebugConsoleScrollBoxItemView {
 public:
  std::string Label() const override;
  void SetLabel(const std::string& label) override;
  void Select() override;
  void Unselect() override;
  bool IsSelected() const;

 protected:
  void BindParts(std::string_view templateName, engine::TemplateLibrary* templates) override;

 private:
  engine::Button* _button = nullptr;
  engine::UiText* _label = nullptr;
};

class DebugConsoleScrollBoxView : public DebugConsoleWidget, public IDebugConsoleScrollBoxView {
 public:
  static constexpr const char* ItemTemplate = "debug/widgets/scroll_box_item";

  void SetList(const std::vector<std::string>& texts) override;
  std::optional<std::string> CurrentItem() const override;
  // The items made so far, shown or not.
  const std::vector<DebugConsoleScrollBoxItemView*>& Pool() const { return _pool; }

 protected:
  void BindParts(std::string_view templateName, engine::TemplateLibrary* templates) override;

 private:
  void OnItemClick(IDebugConsoleScrollBoxItemView& item);

  engine::TemplateLibrary* _templates = nullptr;
  engine::GameObject* _itemContent = nullptr;
  std::vector<DebugConsoleScrollBoxItemView*> _pool;
  std::vector<engine::Subscription> _itemClicks;
  DebugConsoleScrollBoxItemView* _currentItem = nullptr;
};

// A fixed caption that a tab's template gives one of its widgets, on the widget's node:
//   { "template": "debug/widgets/text_box_button", "name": "Version",
//     "components": [ { "type": "DebugConsoleCaption", "label": "Version", "button": "Restart" } ] }
// "label" is the widget's own caption ("Label"), "button" its button's ("Button/Text").
// Written when the template is built; a caption the tab writes itself (a value, a kind's
// name) is not given here.
class DebugConsoleCaption : public engine::Component {};

// ---- the view of a tab ----

// A scene component on the root of the tab's template. Made by
// BindDebugConsoleTabView (debug_console_gate.h), which hands it the template library
// before its BindView runs.
class AbstractDebugConsoleTabView : public engine::Component, public IDebugConsoleTabView {
 public:
  void SetParent(engine::GameObject& parent) override;
  void SetVisible(bool isVisible) override;
  void SetTemplates(engine::TemplateLibrary& templates) { _templates = &templates; }

 protected:
  // The widget on the child at `childPath` ("Coins", "Panel/Coins"), bound.
  template <typename TWidget>
  TWidget& Widget(std::string_view childPath, std::string_view templateName) {
    auto& widget = engine::BindChildComponent<TWidget>(Owner(), childPath, templateName);
    widget.Bind(templateName, _templates);
    return widget;
  }
  // The node at `childPath` (a list's container, a text area).
  engine::GameObject& Child(std::string_view childPath, std::string_view templateName) const;
  // The library the view was made from (views that make rows of their own).
  engine::TemplateLibrary& Templates() const { return *_templates; }

 private:
  engine::TemplateLibrary* _templates = nullptr;
};

// The widgets' template components, under their class names.
void RegisterDebugConsoleWidgets(engine::TemplateLibrary& templates);

}  // namespace debug
