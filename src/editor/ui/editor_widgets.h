#pragma once
// The widgets the editor's panels are made of, over the game's own interface controls: a
// button, a text field, a labelled toggle, a drop-down, a label, a file list entry, the
// palette's tool button, a separator, a container panel and the portal tool's world-space
// marker. Each is a template component
// on the root of its template (content/templates/editor/widgets/) and binds the parts
// it names when its view is bound:
//
//   button          the root's Button and Image; "Text" (caption), "Icon" (picture)
//   input_field     the root's InputField
//   toggle          "Toggle" (check box), "Label"
//   dropdown        the root's Dropdown
//   label           the root's UiText
//   text_list_item  the root's Button; "Text"
//   tool_button     the root's Button; "Icon", "Selection" (shown while selected)
//   panel           "Grid" (where children go; the panel itself when absent)
//   portal_marker   the root's Text (a world-space text over the drawing)
//
// Widgets raise plain events and check nothing: parsing and limits are their handlers'.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class TemplateLibrary;
class TextRenderer;
class Toggle;
class UiImage;
class UiText;
}  // namespace engine

namespace editor {

// Red, green, blue, alpha from 0 to 1.
struct EditorColor {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  friend bool operator==(const EditorColor&, const EditorColor&) = default;
};
engine::Color ToEngineColor(EditorColor color);

// ---- interfaces ----

class IButtonView {
 public:
  virtual ~IButtonView() = default;
  engine::Event<> OnClicked;
  virtual engine::GameObject& Transform() = 0;
  virtual bool Interactable() const = 0;
  virtual void SetInteractable(bool interactable) = 0;
  // The picture's sprite; empty when none is shown.
  virtual const std::string& Icon() const = 0;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  // The image and its normal, highlighted and pressed tints; the disabled tint stays.
  virtual void SetColor(EditorColor color) = 0;
  // No picture for the empty name.
  virtual void SetIcon(const std::string& sprite) = 0;
  // Forgets every OnClicked listener and destroys the button.
  virtual void Dispose() = 0;
};

class IInputFieldView {
 public:
  virtual ~IInputFieldView() = default;
  // When editing ends (Enter, or the field loses focus); never when code sets the text.
  engine::Event<> OnTextEntered;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual bool Interactable() const = 0;
  virtual void SetInteractable(bool interactable) = 0;
  virtual bool Active() const = 0;
  virtual void SetActive(bool active) = 0;
};

class IDropdownView {
 public:
  virtual ~IDropdownView() = default;
  // Whenever the chosen option changes, also when code sets another value.
  engine::Event<> OnValueEntered;
  virtual std::int32_t Value() const = 0;
  virtual void SetValue(std::int32_t value) = 0;
  virtual void SetOptions(const std::vector<std::string>& texts) = 0;
  virtual void SetColor(EditorColor color) = 0;
};

class ILabelView {
 public:
  virtual ~ILabelView() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

class ITextListItemView {
 public:
  virtual ~ITextListItemView() = default;
  engine::Event<ITextListItemView&> OnClicked;
  virtual engine::GameObject& Transform() = 0;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual std::int32_t Index() const = 0;
  virtual void SetIndex(std::int32_t index) = 0;
  virtual void Dispose() = 0;
};

class IBlockEditToolView {
 public:
  virtual ~IBlockEditToolView() = default;
  engine::Event<> OnClicked;
  virtual engine::GameObject& Transform() = 0;
  virtual void SetSelected(bool isSelected) = 0;
  virtual void SetIcon(const std::string& sprite) = 0;
};

// A number in the world over the drawing: the portal tool's mark by both ends of a pair.
class IPortalMarkerView {
 public:
  virtual ~IPortalMarkerView() = default;
  virtual engine::GameObject& Transform() = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string Text() const = 0;
  // Out of the scene at once, freed at the frame's end.
  virtual void Dispose() = 0;
};

class IHorizontalSeparatorView {
 public:
  virtual ~IHorizontalSeparatorView() = default;
  virtual engine::GameObject& Transform() = 0;
};

class IPanelView {
 public:
  virtual ~IPanelView() = default;
  virtual engine::GameObject& Transform() = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // Keeps the child's layout values (its local placement), not its world place.
  virtual void AttachChild(engine::GameObject& child) = 0;
  // Destroys the panel with everything attached to it.
  virtual void Dispose() = 0;
};

// One entry of a generator's table: its icon, its three numbers and its remove button;
// the row itself is the control that chooses the entry.
class IBlockSpawningDataView {
 public:
  virtual ~IBlockSpawningDataView() = default;
  virtual engine::GameObject& Transform() = 0;
  virtual engine::Button& SelectButton() = 0;
  virtual IButtonView& RemoveButton() = 0;
  virtual IInputFieldView& WeightField() = 0;
  virtual IInputFieldView& RequiredField() = 0;
  virtual IInputFieldView& CountField() = 0;
  virtual void SetSelected(bool selected) = 0;
  virtual void SetIcon(const std::string& sprite) = 0;
};

// ---- the widgets ----

// Binds its parts once, when the view that holds it binds (or when the factory makes it).
class EditorWidget : public engine::Component {
 public:
  void BindView(std::string_view templateName);

 protected:
  virtual void BindParts(std::string_view templateName) = 0;
  // The component on the child at `path`, or on the root for the empty path.
  template <typename T>
  T& Part(std::string_view path, std::string_view templateName);
  engine::SubscriptionBag _parts;

 private:
  bool _bound = false;
};

class ButtonView : public EditorWidget, public IButtonView {
 public:
  engine::GameObject& Transform() override { return Owner(); }
  bool Interactable() const override;
  void SetInteractable(bool interactable) override;
  const std::string& Icon() const override;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetColor(EditorColor color) override;
  void SetIcon(const std::string& sprite) override;
  void Dispose() override;
  // Tests and scripted runs: as if the user clicked it (nothing while not interactable).
  void Click();

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  engine::Button* _button = nullptr;
  engine::UiImage* _image = nullptr;
  engine::UiText* _text = nullptr;
  engine::UiImage* _icon = nullptr;
};

class InputFieldView : public EditorWidget, public IInputFieldView {
 public:
  std::string Text() const override;
  void SetText(const std::string& text) override;
  bool Interactable() const override;
  void SetInteractable(bool interactable) override;
  bool Active() const override;
  void SetActive(bool active) override;
  // Tests and scripted runs: as if the user typed `text` and pressed Enter.
  void Enter(const std::string& text);

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  engine::InputField* _textField = nullptr;
};

class InputToogleView : public EditorWidget {
 public:
  engine::Event<bool> OnChangeTooglee;
  bool isOn() const;
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  bool Interactable() const;
  void SetInteractable(bool interactable);
  void SetLabel(const std::string& text);

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  engine::Toggle* _toggle = nullptr;
  engine::UiText* _label = nullptr;
};

class DropdownView : public EditorWidget, public IDropdownView {
 public:
  std::int32_t Value() const override;
  void SetValue(std::int32_t value) override;
  void SetOptions(const std::vector<std::string>& texts) override;
  void SetColor(EditorColor color) override;
  const std::vector<std::string>& Options() const;

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  engine::Dropdown* _dropdown = nullptr;
};

class LabelView : public EditorWidget, public ILabelView {
 public:
  std::string Text() const override;
  void SetText(const std::string& text) override;

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  engine::UiText* _text = nullptr;
};

class TextListItemView : public EditorWidget, public ITextListItemView {
 public:
  engine::GameObject& Transform() override { return Owner(); }
  std::string Text() const override;
  void SetText(const std::string& text) override;
  std::int32_t Index() const override { return _index; }
  void SetIndex(std::int32_t index) override { _index = index; }
  void Dispose() override;
  void Click();

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  engine::Button* _button = nullptr;
  engine::UiText* _text = nullptr;
  std::int32_t _index = 0;
};

class BlockDrawingToolView : public EditorWidget, public IBlockEditToolView {
 public:
  engine::GameObject& Transform() override { return Owner(); }
  void SetSelected(bool isSelected) override;
  void SetIcon(const std::string& sprite) override;
  bool Selected() const;
  const std::string& Icon() const;
  // Whether the button takes clicks.
  bool Interactable() const;
  void SetInteractable(bool interactable);
  // Forgets every OnClicked listener and destroys the view.
  void Dispose();
  void Click();

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  engine::Button* _button = nullptr;
  engine::UiImage* _icon = nullptr;
  engine::GameObject* _selection = nullptr;
};

class HorizontalSeparatorView : public EditorWidget, public IHorizontalSeparatorView {
 public:
  engine::GameObject& Transform() override { return Owner(); }

 protected:
  void BindParts(std::string_view) override {}
};

class PortalMarkerView : public EditorWidget, public IPortalMarkerView {
 public:
  engine::GameObject& Transform() override { return Owner(); }
  void SetText(const std::string& text) override;
  std::string Text() const override;
  void Dispose() override;

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  engine::TextRenderer* _text = nullptr;
};

// A grid or a column that fits its height to what is attached, so the column that
// holds it makes room in the same frame (layouts are recomputed every frame).
class PanelView : public EditorWidget, public IPanelView {
 public:
  engine::GameObject& Transform() override { return Owner(); }
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  void AttachChild(engine::GameObject& child) override;
  void Dispose() override { Owner().Destroy(); }
  engine::GameObject& ChildRoot() const { return *_childRoot; }

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  engine::GameObject* _childRoot = nullptr;
};

// A panel whose object lays what is attached out as a grid (tool, colour, block and goal
// buttons).
class PanelWithGridView : public PanelView {};

// A panel that fits its size to what is attached. Inside a vertical column it has the
// column lay out again at once, so the panels below it make room in the same frame.
class PanelWithSizeFitter : public PanelView {
 public:
  void AttachChild(engine::GameObject& child) override;
};

template <typename T>
T& EditorWidget::Part(std::string_view path, std::string_view templateName) {
  if (!path.empty()) return engine::BindChildComponent<T>(Owner(), path, templateName);
  if (T* c = Owner().GetComponent<T>()) return *c;
  throw engine::TemplateError(std::string(templateName), Owner().Name(),
                              "template '" + std::string(templateName) + "': the root '" + Owner().Name() +
                                  "' lacks the component the widget needs");
}

// A template component type under `name`, made plain: a view binds its parts itself.
template <typename T>
void RegisterEditorComponent(engine::TemplateLibrary& templates, const char* name) {
  engine::RegisterPlainComponent<T>(templates, name);
}

// The widgets' template components, under their class names.
void RegisterEditorWidgets(engine::TemplateLibrary& templates);

}  // namespace editor
