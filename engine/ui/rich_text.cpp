/*
 * Splits marked-up text into runs of one style. ParseRichText scans for tags and passes each
 * candidate to ApplyTag, which updates a stack per kind of tag; Current then reads the top of each
 * stack over the base style. A rejected tag stays in the text, and StripRichText shares the parser
 * so both agree on what is a tag.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/scene/template_library.h"

namespace engine {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// The whole string must be a number, so "12px" is rejected rather than read as 12.
std::optional<float> Number(std::string_view v) {
  if (v.empty()) return std::nullopt;
  float out = 0.0f;
  const char* end = v.data() + v.size();
  auto [ptr, ec] = std::from_chars(v.data(), end, out);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return out;
}

// Separate stacks let tags of different kinds close in crossed order, as in
// <b><color=#FF0000>x</b>y</color>, where y keeps the colour.
struct Stacks {
  std::vector<bool> bold;
  std::vector<Color> color;
  std::vector<float> size;
  std::vector<float> monospace;
};

TextStyle Current(const TextStyle& base, const Stacks& s) {
  TextStyle t = base;
  if (!s.bold.empty()) t.bold = s.bold.back();
  if (!s.color.empty()) t.color = s.color.back();
  if (!s.size.empty()) t.size = s.size.back();
  if (!s.monospace.empty()) t.monospace = s.monospace.back();
  return t;
}

// Applies the tag `body` (between the angle brackets); false when it is not one of
// ours, so it is shown as text.
bool ApplyTag(std::string_view body, const TextStyle& base, Stacks& s) {
  if (body.empty()) return false;
  const bool closing = body.front() == '/';
  if (closing) body.remove_prefix(1);
  const auto eq = body.find('=');
  const std::string name = Lower(body.substr(0, eq));
  const std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(body.substr(eq + 1));
  const bool hasValue = eq != std::string_view::npos;
  // A closing tag fails if it carries a value or if nothing of its kind is open.
  auto pop = [&](auto& stack) {
    if (hasValue || stack.empty()) return false;
    stack.pop_back();
    return true;
  };
  if (name == "b") {
    if (closing) return pop(s.bold);
    if (hasValue) return false;
    s.bold.push_back(true);
    return true;
  }
  if (name == "color") {
    if (closing) return pop(s.color);
    const auto c = ParseHexColor(value);
    if (!c) return false;
    s.color.push_back(*c);
    return true;
  }
  if (name == "size") {
    if (closing) return pop(s.size);
    std::optional<float> n;
    if (!value.empty() && value.back() == '%') {
      // Percentages refer to the base size, not the enclosing tag: with base 48, 50% is 24 even
      // inside a size of 20.
      if (auto pct = Number(value.substr(0, value.size() - 1))) n = base.size * *pct / 100.0f;
    } else {
      n = Number(value);
    }
    // Written as a negated comparison so that NaN, which from_chars can parse, is rejected too.
    if (!n || !(*n > 0.0f)) return false;
    s.size.push_back(*n);
    return true;
  }
  if (name == "mspace") {
    if (closing) return pop(s.monospace);
    std::optional<float> n;
    const std::string lv = Lower(value);
    if (lv.size() > 2 && lv.compare(lv.size() - 2, 2, "em") == 0) {
      // An em is the size in force when the tag opens: 0.5em at size 40 fixes the cell at 20, and
      // a later size tag inside doesn't change it.
      if (auto em = Number(std::string_view(lv).substr(0, lv.size() - 2))) n = *em * Current(base, s).size;
    } else {
      n = Number(value);
    }
    if (!n || !(*n > 0.0f)) return false;
    s.monospace.push_back(*n);
    return true;
  }
  return false;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
  std::vector<TextRun> runs;
  Stacks stacks;
  TextStyle style = base;
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    // Merging here means a tag pair with no text between leaves its neighbours as one run.
    if (!runs.empty() && runs.back().style == style)
      runs.back().text += pending;
    else
      runs.push_back({std::move(pending), style});
    pending.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    if (ch == '<') {
      const auto close = text.find('>', i + 1);
      const auto nextOpen = text.find('<', i + 1);
      // A '<' with another '<' before the next '>' is plain text, so in "a < b <b>c" the second
      // one can still open a tag.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
        Stacks trial = stacks;
        if (ApplyTag(text.substr(i + 1, close - i - 1), base, trial)) {
          // The text before the tag must go out under the old style, before the style changes.
          flush();
          stacks = std::move(trial);
          style = Current(base, stacks);
          i = close + 1;
          continue;
        }
      }
    }
    pending += ch;
    ++i;
  }
  flush();
  return runs;
}

// The default style serves only to run the parser; just the text of the runs is kept.
std::string StripRichText(std::string_view text) {
  std::string out;
  for (const TextRun& r : ParseRichText(text, TextStyle{})) out += r.text;
  return out;
}

}  // namespace engine
