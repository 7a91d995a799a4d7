#include "engine/core/culture_text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// One letter's weights: its base (lower case, one or two letters: "ss" for "ß"), its
// accent (0: none) and its case (0: lower).
struct Weights {
  char32_t base[2] = {0, 0};
  std::uint8_t accent = 0;
  std::uint8_t upper = 0;
};

char32_t Decode(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return 0xFFFD;
  }
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  at += length;
  return value;
}

// The Latin-1 letters from U+00C0, upper case then lower case, by their base letter;
// '*' marks the two signs among them (× and ÷).
constexpr const char* kLatin1Bases =
    "aaaaaaaceeeeiiiidnooooo*ouuuuyts"
    "aaaaaaaceeeeiiiidnooooo*ouuuuyty";
// Latin Extended-A (U+0100 to U+017F) by base letter.
constexpr const char* kExtendedABases =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuu"
    "uuwwyyyzzzzzzs";

Weights Weigh(char32_t c) {
  Weights w;
  if (c < 0x80) {
    if (c >= 'A' && c <= 'Z') {
      w.base[0] = c - 'A' + 'a';
      w.upper = 1;
    } else {
      w.base[0] = c;
    }
    return w;
  }
  if (c >= 0xC0 && c <= 0xFF && kLatin1Bases[c - 0xC0] != '*') {
    w.base[0] = static_cast<char32_t>(kLatin1Bases[c - 0xC0]);
    // An upper-case letter and its lower case lie 0x20 apart: one accent for both.
    w.accent = static_cast<std::uint8_t>(1 + (c - 0xC0) % 0x20);
    w.upper = c < 0xDF ? 1 : 0;
    if (c == 0xC6 || c == 0xE6) w.base[1] = 'e';  // æ
    if (c == 0xDF) w.base[1] = 's';               // ß
    if (c == 0xDE || c == 0xFE) w.base[1] = 'h';  // þ
    return w;
  }
  if (c >= 0x100 && c <= 0x17F) {
    w.base[0] = static_cast<char32_t>(kExtendedABases[c - 0x100]);
    // Upper case at the even points, but for the runs whose pairs start at an odd one.
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool unpaired = c == 0x138 || c == 0x149 || c == 0x17F;
    w.upper = !unpaired && ((c % 2 == 0) != oddPairs) ? 1 : 0;
    const char32_t lower = w.upper && c != 0x178 ? c + 1 : c;
    w.accent = static_cast<std::uint8_t>(1 + ((lower - 0x100) / 2) % 200);
    if (c == 0x132 || c == 0x133) w.base[1] = 'j';  // ĳ
    if (c == 0x152 || c == 0x153) w.base[1] = 'e';  // œ
    return w;
  }
  // Everything else weighs as itself, after the Latin letters.
  w.base[0] = c + 0x10000;
  return w;
}

struct Keys {
  std::vector<char32_t> primary;
  std::vector<std::uint8_t> accents;
  std::vector<std::uint8_t> cases;
  std::vector<char32_t> points;
};

Keys KeysOf(std::string_view text) {
  Keys keys;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = Decode(text, at);
    const Weights w = Weigh(c);
    keys.primary.push_back(w.base[0]);
    if (w.base[1]) keys.primary.push_back(w.base[1]);
    keys.accents.push_back(w.accent);
    keys.cases.push_back(w.upper);
    keys.points.push_back(c);
  }
  return keys;
}

template <typename T>
int Compare(const std::vector<T>& a, const std::vector<T>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

int CompareCultureText(std::string_view a, std::string_view b) {
  const Keys ka = KeysOf(a);
  const Keys kb = KeysOf(b);
  if (const int c = Compare(ka.primary, kb.primary)) return c;
  if (const int c = Compare(ka.accents, kb.accents)) return c;
  if (const int c = Compare(ka.cases, kb.cases)) return c;
  return Compare(ka.points, kb.points);
}

}  // namespace engine
