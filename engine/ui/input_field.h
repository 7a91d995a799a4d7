#pragma once
// A one-line text entry. Pressing it focuses it; while focused, printable keys type at
// the caret (US layout, shift for capitals and symbols), backspace and delete remove
// a character, left, right, home and end move the caret, return or escape end the
// edit. The text is shown in its text component (tags shown as typed), the
// placeholder while it is empty and not being edited.

#include <optional>
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"

namespace engine {

class InputField : public Selectable, public ISelectHandler, public IKeyDownHandler {
 public:
  const std::string& Text() const { return text_; }
  // Cut to the character limit; raises OnValueChanged when it changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // Characters (not bytes); 0: no limit.
  int CharacterLimit() const { return limit_; }
  void SetCharacterLimit(int limit);
  bool IsFocused() const { return focused_; }
  std::size_t CaretPosition() const { return caret_; }
  Color CaretColor() const { return caretColor_; }
  void SetCaretColor(Color c) { caretColor_ = c; }

  void SetTextComponent(UiText* text);
  void SetPlaceholder(GameObject* placeholder);

  void Focus();
  // Ends the edit (OnEndEdit) without leaving the selection.
  void EndEdit();

  Event<const std::string&> OnValueChanged;
  Event<const std::string&> OnEndEdit;

  void OnPointerDown(PointerEventData& event) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnKeyDown(const KeyEventData& event) override;
  void Update(float deltaTime) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();
  void Refresh();
  std::string text_;
  int limit_ = 0;
  bool focused_ = false;
  std::size_t caret_ = 0;  // byte index, on a character boundary
  double blinkStart_ = 0.0;
  bool caretShown_ = false;
  Color caretColor_{0, 0, 0, 0xFF};
  WeakRef<UiText> label_;
  WeakRef<GameObject> placeholder_;
};

}  // namespace engine
