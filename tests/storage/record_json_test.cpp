/*
 * Checks the JSON helpers under the record codecs: ParseObject accepts one whole object and
 * nothing around it but spaces, and ReadMember copies a member into a typed variable and reports
 * whether its value fits.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/record_codec.h"

namespace {

TEST(RecordJson, StrictParseRejectsTrailingTextAndNonObjects) {
  EXPECT_TRUE(codec::ParseObject(R"( {"a": 1} )").has_value());
  EXPECT_FALSE(codec::ParseObject(R"({"a": 1} {})").has_value());
  EXPECT_FALSE(codec::ParseObject(R"({"a": 1},)").has_value());
  EXPECT_FALSE(codec::ParseObject("null").has_value());
  EXPECT_FALSE(codec::ParseObject("[]").has_value());
  EXPECT_FALSE(codec::ParseObject("").has_value());
  EXPECT_FALSE(codec::ParseObject("{/* comment */}").has_value());
}

TEST(RecordJson, MembersKeepTheirDefaultWhenAbsentAndFailOnTheWrongType) {
  const auto object =
      *codec::ParseObject(R"({"i": -3, "big": 4294967296, "u": 3000000000, "d": 2.5, "s": "x", "b": true, "n": null})");
  std::int32_t i = 9;
  EXPECT_TRUE(codec::ReadMember(object, "i", i));
  EXPECT_EQ(i, -3);
  // An absent member is a success and leaves the variable alone, so i keeps the -3 just read.
  EXPECT_TRUE(codec::ReadMember(object, "absent", i));
  EXPECT_EQ(i, -3);
  // 4294967296 is 2^32 and would be cut to 0 in 32 bits. 3000000000 would fit only an unsigned
  // one.
  EXPECT_FALSE(codec::ReadMember(object, "big", i)) << "out of the 32-bit range";
  EXPECT_FALSE(codec::ReadMember(object, "u", i));
  std::int64_t l = 0;
  EXPECT_TRUE(codec::ReadMember(object, "big", l));
  EXPECT_EQ(l, 4294967296);
  EXPECT_FALSE(codec::ReadMember(object, "d", l));
  double d = 0;
  // Conversion goes one way: an integer may be read as a double, but 2.5 is refused for an
  // integer.
  EXPECT_TRUE(codec::ReadMember(object, "i", d));
  EXPECT_EQ(d, -3.0);
  EXPECT_TRUE(codec::ReadMember(object, "d", d));
  EXPECT_EQ(d, 2.5);
  std::string s;
  EXPECT_TRUE(codec::ReadMember(object, "s", s));
  EXPECT_EQ(s, "x");
  EXPECT_FALSE(codec::ReadMember(object, "n", s)) << "null is not a text";
  bool b = false;
  EXPECT_TRUE(codec::ReadMember(object, "b", b));
  EXPECT_TRUE(b);
  EXPECT_FALSE(codec::ReadMember(object, "i", b));
}

}  // namespace
