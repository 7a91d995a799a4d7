#include <gtest/gtest.h>

#include <string>

#include "engine/core/record_codec.h"

namespace {
namespace rj = engine::record_codec;

TEST(RecordJson, StrictParseRejectsTrailingTextAndNonObjects) {
  EXPECT_TRUE(rj::ParseObject(R"( {"a": 1} )").has_value());
  EXPECT_FALSE(rj::ParseObject(R"({"a": 1} {})").has_value());
  EXPECT_FALSE(rj::ParseObject(R"({"a": 1},)").has_value());
  EXPECT_FALSE(rj::ParseObject("null").has_value());
  EXPECT_FALSE(rj::ParseObject("[]").has_value());
  EXPECT_FALSE(rj::ParseObject("").has_value());
  EXPECT_FALSE(rj::ParseObject("{/* comment */}").has_value());
}

TEST(RecordJson, MembersKeepTheirDefaultWhenAbsentAndFailOnTheWrongType) {
  const auto object =
      *rj::ParseObject(R"({"i": -3, "big": 4294967296, "u": 3000000000, "d": 2.5, "s": "x", "b": true, "n": null})");
  std::int32_t i = 9;
  EXPECT_TRUE(rj::ReadMember(object, "i", i));
  EXPECT_EQ(i, -3);
  EXPECT_TRUE(rj::ReadMember(object, "absent", i));
  EXPECT_EQ(i, -3);
  EXPECT_FALSE(rj::ReadMember(object, "big", i)) << "out of the 32-bit range";
  EXPECT_FALSE(rj::ReadMember(object, "u", i));
  std::int64_t l = 0;
  EXPECT_TRUE(rj::ReadMember(object, "big", l));
  EXPECT_EQ(l, 4294967296);
  EXPECT_FALSE(rj::ReadMember(object, "d", l));
  double d = 0;
  EXPECT_TRUE(rj::ReadMember(object, "i", d));
  EXPECT_EQ(d, -3.0);
  EXPECT_TRUE(rj::ReadMember(object, "d", d));
  EXPECT_EQ(d, 2.5);
  std::string s;
  EXPECT_TRUE(rj::ReadMember(object, "s", s));
  EXPECT_EQ(s, "x");
  EXPECT_FALSE(rj::ReadMember(object, "n", s)) << "null is not a text";
  bool b = false;
  EXPECT_TRUE(rj::ReadMember(object, "b", b));
  EXPECT_TRUE(b);
  EXPECT_FALSE(rj::ReadMember(object, "i", b));
}

}  // namespace
