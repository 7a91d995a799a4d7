#pragma once
// The rich-text subset of the interface's texts:
//   <b>...</b>                 bold
//   <color=#RRGGBB>...</color> colour (also #RRGGBBAA, quoted or not)
//   <size=N>...</size>         font size in canvas units (N% of the text's own size)
//   <mspace=Nem>...</mspace>   every character in a cell N em wide (N alone: units);
//                              countdowns keep their digits still this way
// Tag names are case-insensitive and tags of one kind nest. Anything else between
// '<' and '>' (an unknown tag, a bad value, a closing tag with nothing open) is shown
// as it stands.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/math.h"

namespace engine {

struct TextStyle {
  bool bold = false;
  Color color{0, 0, 0, 0xFF};
  float size = 48.0f;
  float monospace = 0.0f;  // cell width in canvas units; 0: proportional
  friend bool operator==(const TextStyle& a, const TextStyle& b) {
    return a.bold == b.bold && a.color == b.color && a.size == b.size && a.monospace == b.monospace;
  }
};

struct TextRun {
  std::string text;
  TextStyle style;
};

// Runs of one style each, in order; neighbouring runs of equal style are merged and
// empty runs dropped.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);

// The text without its tags (what would be shown, tags that are shown included).
std::string StripRichText(std::string_view text);

}  // namespace engine
