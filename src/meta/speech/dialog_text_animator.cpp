#include "meta/speech/dialog_text_animator.h"

#include <algorithm>
#include <cmath>

namespace meta {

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
      const std::string shown = done ? text : text.substr(0, data.Index + 1);
      if (done) {
        _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(n));
        dialog->SetMessageText(shown);
        break;
      }
      ++data.Index;
      dialog->SetMessageText(shown);
      if (n >= _animations.size() || _animations[n].Dialog != dialog) break;
    }
  }
}

}  // namespace meta
