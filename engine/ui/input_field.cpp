/*
 * Edits UTF-8 text from key events and keeps the label, caret and placeholder in step with it. The
 * caret is a byte offset held on a character boundary, while the limit counts characters. Focus
 * opens an edit and EndEdit closes it, and both end in Refresh, which pushes the state to the
 * label.
 */
#include "engine/ui/input_field.h"

#include <cmath>
#include <string_view>

#include "engine/ui/key_codes.h"

namespace engine {

namespace keys {

std::optional<char> PrintableChar(int key, bool shift) {
  if (key < 32 || key > 126) return std::nullopt;
  const char c = static_cast<char>(key);
  if (!shift) return c;
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= '0' && c <= '9') return ")!@#$%^&*("[c - '0'];
  // The two strings pair up by position and must keep the same length and order: ';' is at index
  // 6, and so is ':'.
  constexpr std::string_view kPlain = "`-=[]\\;',./";
  constexpr std::string_view kShifted = "~_+{}|:\"<>?";
  if (const auto at = kPlain.find(c); at != std::string_view::npos) return kShifted[at];
  return c;
}

}  // namespace keys

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx. In C3 A9 only A9 matches, so
// the pair counts as one character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CharCount(const std::string& s) {
  std::size_t n = 0;
  for (char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

// The first `count` characters of `s`.
std::string FirstChars(const std::string& s, std::size_t count) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(s[i])) continue;
    // Cuts where the next character starts, so the last one kept has all its bytes.
    if (n == count) return s.substr(0, i);
    ++n;
  }
  return s;
}

std::size_t PrevBoundary(const std::string& s, std::size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && IsContinuation(s[i])) --i;
  return i;
}

std::size_t NextBoundary(const std::string& s, std::size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && IsContinuation(s[i])) ++i;
  return i;
}

}  // namespace

void InputField::SetTextWithoutNotify(std::string text) {
  // A limit of 0 means no limit.
  if (limit_ > 0 && CharCount(text) > static_cast<std::size_t>(limit_))
    text = FirstChars(text, static_cast<std::size_t>(limit_));
  text_ = std::move(text);
  // The new text may be shorter or have a character across the old offset, so the caret is clamped
  // and then moved back to a boundary.
  if (caret_ > text_.size()) caret_ = text_.size();
  while (caret_ > 0 && caret_ < text_.size() && IsContinuation(text_[caret_])) --caret_;
  Refresh();
}

void InputField::SetText(std::string text) {
  const std::string before = text_;
  SetTextWithoutNotify(std::move(text));
  // Compares the text after the limit was applied, so input cut back to the old text raises
  // nothing.
  if (text_ != before) OnValueChanged.Raise(text_);
}

void InputField::SetCharacterLimit(int limit) {
  limit_ = limit < 0 ? 0 : limit;
  // Setting the text again trims it to the new limit and notifies if that shortened it.
  SetText(text_);
}

void InputField::SetTextComponent(UiText* text) {
  label_ = text ? text->Owner().Weak(text) : WeakRef<UiText>{};
  if (text) text->SetRichText(false);
  Refresh();
}

void InputField::SetPlaceholder(GameObject* placeholder) {
  placeholder_ = placeholder ? placeholder->Weak() : WeakRef<GameObject>{};
  Refresh();
}

void InputField::Focus() {
  if (!IsInteractable()) return;
  // A press can arrive here twice, through OnSelect and OnPointerDown; a field already focused
  // keeps its caret.
  if (!focused_) caret_ = text_.size();
  focused_ = true;
  blinkStart_ = Owner().GetScene().Clock().unscaledTime;
  caretShown_ = true;
  Refresh();
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the event is raised, so a listener that disables the field does not end the
  // edit twice.
  focused_ = false;
  Refresh();
  OnEndEdit.Raise(text_);
}

void InputField::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  Focus();
}

void InputField::OnSelect() { Focus(); }
void InputField::OnDeselect() { EndEdit(); }

void InputField::OnKeyDown(const KeyEventData& e) {
  if (!focused_) return;
  if (!IsInteractable()) {
    EndEdit();
    return;
  }
  // Every key restarts the blink, so the caret stays visible while typing or moving.
  blinkStart_ = Owner().GetScene().Clock().unscaledTime;
  caretShown_ = true;
  switch (e.key) {
    case keys::Backspace:
      if (caret_ > 0) {
        const std::size_t from = PrevBoundary(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
        Changed();
      }
      return;
    case keys::Delete:
      if (caret_ < text_.size()) {
        text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
        Changed();
      }
      return;
    case keys::Left: caret_ = PrevBoundary(text_, caret_); break;
    case keys::Right: caret_ = NextBoundary(text_, caret_); break;
    case keys::Home: caret_ = 0; break;
    case keys::End: caret_ = text_.size(); break;
    case keys::Return:
    case keys::KeypadEnter:
    case keys::Escape: EndEdit(); return;
    default: {
      const auto c = keys::PrintableChar(e.key, e.shift);
      if (!c) return;
      if (limit_ > 0 && CharCount(text_) >= static_cast<std::size_t>(limit_)) return;
      // PrintableChar gives a single ASCII byte, so moving the caret on by one keeps it on a
      // boundary.
      text_.insert(caret_, 1, *c);
      ++caret_;
      Changed();
      return;
    }
  }
  // Only caret moves get here; the text is the same, so no change is raised.
  Refresh();
}

void InputField::Changed() {
  // The label is brought up to date before listeners run, and text set by a listener is then shown
  // last.
  Refresh();
  OnValueChanged.Raise(text_);
}

void InputField::Refresh() {
  if (UiText* label = label_.Get()) {
    label->SetText(text_);
    label->SetCaret(focused_ && caretShown_ ? std::optional<std::size_t>(caret_) : std::nullopt, caretColor_);
  }
  if (GameObject* p = placeholder_.Get()) p->SetActive(text_.empty() && !focused_);
}

void InputField::Update(float deltaTime) {
  Selectable::Update(deltaTime);
  if (!focused_) return;
  const double t = Owner().GetScene().Clock().unscaledTime - blinkStart_;
  // Shown for the first half of each second: 0.3 is visible, 1.7 leaves 0.7 and is hidden.
  // Unscaled time is used, so scaling the game's time does not change the blink.
  const bool shown = std::fmod(t, 1.0) < 0.5;
  if (shown != caretShown_) {
    caretShown_ = shown;
    Refresh();
  }
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Refresh();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // A field disabled in mid-edit still raises OnEndEdit with its text.
  EndEdit();
}

}  // namespace engine
