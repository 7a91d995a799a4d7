#include "meta/speech/dialog_text_animator.h"

#include <algorithm>
#include <cmath>

namespace meta {

namespace {

// Bytes of the UTF-8 character that starts at `index`, so a step never shows half a letter;
// a stray continuation byte counts alone.
std::size_t DialogCharacterLength(const std::string& text, std::size_t index) {
  const auto lead = static_cast<unsigned char>(text[index]);
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  std::size_t end = index + 1;
  while (end < text.size() && end < index + length && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - index;
}

}  // namespace

bool CharacterDialogTextAnimator::IsAnimating(const ICharacterDialogText& dialogText) const {
  return std::any_of(_animations.begin(), _animations.end(),
                     [&dialogText](const AnimationData& data) { return data.Dialog == &dialogText; });
}

void CharacterDialogTextAnimator::AnimateText(ICharacterDialogText& dialogText, const std::string& textMessage) {
  StopAnimation(dialogText);
  _animations.push_back(AnimationData{&dialogText, textMessage, 0});
  dialogText.SetMessageText(std::string());
}

void CharacterDialogTextAnimator::StopAnimation(ICharacterDialogText& dialogText) {
  for (auto it = _animations.rbegin(); it != _animations.rend(); ++it) {
    if (it->Dialog != &dialogText) continue;
    AnimationData data = std::move(*it);
    _animations.erase(std::next(it).base());
    data.Dialog->SetMessageText(data.Text);
    return;
  }
}

void CharacterDialogTextAnimator::CustomUpdate(float deltaTime) {
  if (_animations.empty()) return;
  const float wanted = std::trunc(_config.CharactersPerSecond * deltaTime);
  const int steps = static_cast<int>(std::clamp(std::isfinite(wanted) ? wanted : 10.0f, 1.0f, 10.0f));
  // From the last line to the first, so a line that ends can leave the list at once.
  for (std::size_t n = _animations.size(); n-- > 0;) {
    for (int step = 0; step < steps; ++step) {
      auto& data = _animations[n];
      const std::string& text = data.Text;
      if (data.Index < text.size() && text[data.Index] == '<') {
        const auto close = text.find('>', data.Index);
        data.Index = close == std::string::npos ? text.size() : close + 1;
      }
      // A target may start a new line from inside SetMessageText: work from a copy.
      ICharacterDialogText* dialog = data.Dialog;
      const bool done = data.Index >= text.size();
      const std::size_t length = done ? 0 : DialogCharacterLength(text, data.Index);
      const std::string shown = done ? text : text.substr(0, data.Index + length);
      if (done) {
        _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(n));
        dialog->SetMessageText(shown);
        break;
      }
      data.Index += length;
      dialog->SetMessageText(shown);
      if (n >= _animations.size() || _animations[n].Dialog != dialog) break;
    }
  }
}

}  // namespace meta
