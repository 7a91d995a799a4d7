/*
 * Reads an enum field out of JSON through a table of member names and compares the value, or the
 * error's field and reason, with a table of cases. A member may be given by name or by number
 * unless the table of names turns numbers off.
 */
#include <gtest/gtest.h>

#include "engine/core/record_codec.h"

namespace {

using codec::json;
using codec::KindNames;

enum class Shape : int { NONE = -1, ROUND = 0, SQUARE = 1 };

TEST(CodecFieldsKind, ReadsANameOrANumberAndNamesWhatIsWrong) {
  const KindNames<Shape> any{"shape", {{Shape::NONE, "NONE"}, {Shape::ROUND, "ROUND"}, {Shape::SQUARE, "SQUARE"}}};
  // Shares the label and members of `any`; the last argument switches numbers off, so 1 is refused
  // although it is SQUARE's value.
  const KindNames<Shape> namesOnly{any.what, any.members, false};
  struct Case {
    const char* text;
    const KindNames<Shape>* names;
    std::optional<Shape> fallback;
    std::optional<Shape> expected;
    const char* reason;
  };
  // A row with an expected value leaves its reason empty, as it is not compared. The fallback
  // stands in for a missing key; without one, the same input is an error.
  const Case cases[] = {
      {R"({"k": "SQUARE"})", &any, {}, Shape::SQUARE, ""},
      {R"({"k": -1})", &any, {}, Shape::NONE, ""},
      {R"({})", &any, Shape::ROUND, Shape::ROUND, ""},
      {R"({})", &any, {}, {}, "missing"},
      {R"({"k": "OVAL"})", &any, {}, {}, "unknown shape \"OVAL\""},
      {R"({"k": 7})", &any, {}, {}, "unknown shape 7"},
      {R"({"k": 1})", &namesOnly, {}, {}, "expected a member name of a shape, found 1"},
      {R"({"k": [1]})", &any, {}, {}, "expected a member name or number of a shape, found [1]"},
  };
  for (const Case& c : cases) {
    const auto read = codec::fields::Kind(json::parse(c.text), "k", *c.names, c.fallback);
    if (c.expected) {
      ASSERT_TRUE(read) << c.text << ": " << read.Error().Text();
      EXPECT_EQ(*read, *c.expected) << c.text;
    } else {
      ASSERT_FALSE(read) << c.text;
      EXPECT_EQ(read.Error().field, "k") << c.text;
      EXPECT_EQ(read.Error().reason, c.reason) << c.text;
    }
  }
}

}  // namespace
