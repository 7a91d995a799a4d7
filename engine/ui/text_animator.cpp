/*
 * Rebuilds the target's whole string from the elapsed time, with each unfinished letter inside a
 * colour tag that carries its alpha. SetText only stores the text and rewinds; the target changes
 * at a later Update or Refresh. Once the time reaches Duration, Refresh writes the plain text and
 * Update goes idle.
 */
#include "engine/ui/text_animator.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/ui_text.h"

namespace engine {

namespace {

// The byte length of the UTF-8 sequence a lead byte starts (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The pieces are views into the given text, which must outlive them.
std::vector<std::string_view> Letters(std::string_view text) {
  std::vector<std::string_view> letters;
  for (std::size_t i = 0; i < text.size();) {
    // A sequence cut off at the end of the text is shortened to the bytes that are left.
    const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    letters.push_back(text.substr(i, n));
    i += n;
  }
  return letters;
}

std::string ColorTag(Color color, std::uint8_t alpha) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string tag = "<color=#";
  for (const std::uint8_t part : {color.r, color.g, color.b, alpha}) {
    tag += kHex[part >> 4];
    tag += kHex[part & 0x0F];
  }
  return tag + ">";
}

}  // namespace

UiText* TextAnimator::Target() const { return Owner().GetComponent<UiText>(); }

float TextAnimator::Duration() const {
  const auto count = Letters(text_).size();
  // The last letter starts after count - 1 delays: ten letters take 9 * 0.04 + 0.15 = 0.51 s.
  return count == 0 ? 0.0f : static_cast<float>(count - 1) * letterDelay + letterFade;
}

void TextAnimator::SetText(std::string text) {
  text_ = std::move(text);
  time_ = 0.0f;
}

bool TextAnimator::IsPlaying() const { return time_ < Duration(); }

void TextAnimator::Finish() {
  time_ = Duration();
  Refresh();
}

void TextAnimator::Update(float deltaTime) {
  if (!IsPlaying()) return;
  // Stopping exactly at Duration makes IsPlaying false, so this last Refresh writes the untagged
  // text.
  time_ = std::min(time_ + deltaTime, Duration());
  Refresh();
}

// Letters of one alpha share one colour tag; the shown ones need none.
void TextAnimator::Refresh() {
  UiText* target = Target();
  if (!target) return;
  if (!IsPlaying()) {
    target->SetText(text_);
    return;
  }
  const Color base = target->GetColor();
  std::string out;
  int openAlpha = -1;
  const auto letters = Letters(text_);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const float start = static_cast<float>(i) * letterDelay;
    const float shown =
        letterFade > 0.0f ? std::clamp((time_ - start) / letterFade, 0.0f, 1.0f) : (time_ >= start ? 1.0f : 0.0f);
    // 256 lies outside the alpha range and marks a finished letter, which needs no tag. At 0.075 s
    // with default timings and a base alpha of 255, letter 0 gets 127 and letter 1 gets 59.
    const int alpha = shown >= 1.0f ? 256 : static_cast<int>(shown * static_cast<float>(base.a));
    if (alpha != openAlpha) {
      if (openAlpha >= 0 && openAlpha < 256) out += "</color>";
      if (alpha < 256) out += ColorTag(base, static_cast<std::uint8_t>(alpha));
      openAlpha = alpha;
    }
    out += letters[i];
  }
  if (openAlpha >= 0 && openAlpha < 256) out += "</color>";
  target->SetText(std::move(out));
}

}  // namespace engine
