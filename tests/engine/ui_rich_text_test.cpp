/*
 * Checks that rich text markup is split into styled runs, and that stripping it leaves the text a
 * reader would see. A table pairs input strings with expected runs; one loop parses each string
 * from the same base style and compares the runs in order. Tags that are unknown or malformed must
 * survive as plain text in both tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rich_text.h"

namespace {

using engine::Color;
using engine::TextRun;
using engine::TextStyle;

constexpr Color kInk{0x3B, 0x2A, 0x20, 0xFF};
constexpr Color kCoral{0xF0, 0x68, 0x5A, 0xFF};
// The alpha of 0x80 matches the eight-digit colour in the table; a six-digit colour must come out
// opaque, as kCoral does.
constexpr Color kTeal{0x2B, 0xA5, 0x9B, 0x80};

// One expected run: text, bold, colour, size, monospace cell.
struct ExpectedRun {
  // The defaults repeat the base style set in the test, so a table row names only what its tags
  // change. Both must be changed together.
  std::string text;
  bool bold = false;
  Color color = kInk;
  float size = 40.0f;
  float monospace = 0.0f;
};

struct RichTextCase {
  const char* input;
  std::vector<ExpectedRun> runs;
};

// Relative values build on the size of 40: 50% gives 20 and 0.64em gives 25.6. Neighbouring text
// of equal style forms one run, and bold nests, so in "xyz" the z stays bold after the inner
// closing tag.
TEST(RichText, ParsesTheSubsetAndShowsEverythingElseLiterally) {
  const std::vector<RichTextCase> cases = {
      {"plain", {{"plain"}}},
      {"", {}},
      {"<b>Bold</b> rest", {{"Bold", true}, {" rest"}}},
      {"<B>upper case tag</B>", {{"upper case tag", true}}},
      {"a <color=#F0685A>coral</color> word", {{"a "}, {"coral", false, kCoral}, {" word"}}},
      {"<color=\"#2BA59B80\">quoted with alpha</color>", {{"quoted with alpha", false, kTeal}}},
      {"<size=60>big</size><size=50%>half</size>", {{"big", false, kInk, 60.0f}, {"half", false, kInk, 20.0f}}},
      // Countdown texts: the cell width is in ems of the current size.
      {"<mspace=0.64em>12<mspace=0.38em>:<mspace=0.64em>05",
       {{"12", false, kInk, 40.0f, 25.6f}, {":", false, kInk, 40.0f, 15.2f}, {"05", false, kInk, 40.0f, 25.6f}}},
      {"<mspace=30>ab</mspace>c", {{"ab", false, kInk, 40.0f, 30.0f}, {"c"}}},
      {"<b><color=#F0685A>both</color> bold</b>", {{"both", true, kCoral}, {" bold", true}}},
      {"<b>x<b>y</b>z</b>w", {{"xyz", true}, {"w"}}},
      // Not ours, or malformed: shown as typed.
      {"<i>italic</i>", {{"<i>italic</i>"}}},
      {"<color=red>x</color>", {{"<color=red>x</color>"}}},
      {"<size=abc>x", {{"<size=abc>x"}}},
      {"<size=-4>x", {{"<size=-4>x"}}},
      {"</b>closing first", {{"</b>closing first"}}},
      {"1 < 2 and 3 > 2", {{"1 < 2 and 3 > 2"}}},
      {"a <b", {{"a <b"}}},
      {"<<b>x</b>", {{"<"}, {"x", true}}},
      {"<b>unclosed", {{"unclosed", true}}},
      {"<>", {{"<>"}}},
  };
  TextStyle base;
  base.color = kInk;
  base.size = 40.0f;
  for (const RichTextCase& c : cases) {
    const std::vector<TextRun> got = engine::ParseRichText(c.input, base);
    // This check is fatal because the loop below indexes both lists by the same i; a shorter
    // expected list would be read past its end.
    ASSERT_EQ(got.size(), c.runs.size()) << c.input;
    for (std::size_t i = 0; i < got.size(); ++i) {
      const ExpectedRun& want = c.runs[i];
      EXPECT_EQ(got[i].text, want.text) << c.input << " run " << i;
      EXPECT_EQ(got[i].style.bold, want.bold) << c.input << " run " << i;
      EXPECT_EQ(got[i].style.color, want.color) << c.input << " run " << i;
      EXPECT_FLOAT_EQ(got[i].style.size, want.size) << c.input << " run " << i;
      EXPECT_NEAR(got[i].style.monospace, want.monospace, 1e-4f) << c.input << " run " << i;
    }
  }
}

TEST(RichText, StrippingKeepsTheShownText) {
  EXPECT_EQ(engine::StripRichText("<mspace=0.64em>01<mspace=0.38em>:<mspace=0.64em>59"), "01:59");
  // The bold tags vanish while the italic ones stay, since only tags the parser understands are
  // removed.
  EXPECT_EQ(engine::StripRichText("<b>5</b> <i>lives</i>"), "5 <i>lives</i>");
}

}  // namespace
