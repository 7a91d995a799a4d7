/*
 * Checks how condition rules are read from and written to JSON, as a flat list, as groups of
 * lists, and as members of a larger record. Good texts are compared with the expected rules. Bad
 * texts must return false, leave the caller's container as it was and, through the Parse
 * functions, log a single error line. ErrorLog collects those lines, so it has to be constructed
 * before the parse it watches.
 */
#include "config/conditions/condition_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace {

using config::ConditionData;
using config::ConditionDataGroups;
using config::ConditionDataList;
using config::ECompareType;
using config::EConditionType;

// Counts error lines while alive.
class ErrorLog {
 public:
  // The callback captures this, so the object must stay at the address where it was built. Members
  // are destroyed in reverse order, so the subscription goes before the vector its callback writes
  // to.
  ErrorLog() {
    _sub = engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, const std::string& line) {
      if (level >= engine::LogLevel::Error) lines.push_back(line);
    });
  }
  std::vector<std::string> lines;

 private:
  engine::Subscription _sub;
};

TEST(ConditionJson, ReadsMembersByFieldNameWithDefaultsForMissingOnes) {
  ConditionDataList list;
  ASSERT_TRUE(config::ParseConditionDatas(
      R"([{"Condition": 8, "Comparer": 1, "Value0": -3, "String": "01/31/2024 10:00", "Extra": [1]},
          {"Condition": 2, "Value0": 10},
          {"String": null},
          {}])",
      list));
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], (ConditionData{EConditionType::CurrentDateTime, ECompareType::MoreThan, -3, "01/31/2024 10:00"}));
  EXPECT_EQ(list[1], (ConditionData{EConditionType::Level, ECompareType::LessThan, 10, ""}))
      << "a missing Comparer reads as LessThan";
  // A null String reads as an empty one, which leaves the rule equal to a default one.
  EXPECT_EQ(list[2], ConditionData{});
  EXPECT_EQ(static_cast<int>(list[3].Condition), 0) << "a missing kind is no kind";
}

TEST(ConditionJson, NumbersThatNameNoKindOrComparerAreKept) {
  ConditionDataList list;
  // An unknown number is no parse error. The rule is kept and simply fails when it is checked,
  // because no kind or comparer matches it.
  ASSERT_TRUE(config::ParseConditionDatas(R"([{"Condition": 19, "Comparer": 7}])", list));
  EXPECT_EQ(static_cast<int>(list[0].Condition), 19);
  EXPECT_EQ(static_cast<int>(list[0].Comparer), 7);
}

TEST(ConditionJson, GroupsRoundTrip) {
  // The empty middle group must survive the round trip. It is not the same as an absent group,
  // because an empty list of rules holds.
  const ConditionDataGroups groups{{{EConditionType::CurrentDateTime, ECompareType::MoreThan, 0, "01/01/2024 00:00"},
                                    {EConditionType::HardEventFinish, ECompareType::LessThan, 1, ""}},
                                   {},
                                   {{EConditionType::Currency, ECompareType::Equal, 5, "coin"}}};
  const std::string text = config::WriteConditionDataGroups(groups);
  ConditionDataGroups read;
  ASSERT_TRUE(config::ParseConditionDataGroups(text, read));
  EXPECT_EQ(read, groups);
  // An empty String is written as null and read back as empty, so the groups still compare equal.
  EXPECT_NE(text.find(R"("String":null)"), std::string::npos) << text;

  ConditionDataList list;
  ASSERT_TRUE(config::ParseConditionDatas(config::WriteConditionDatas(groups[0]), list));
  EXPECT_EQ(list, groups[0]);
}

TEST(ConditionJson, BadTextsAreLoggedAndLeaveTheListAlone) {
  // The texts fail at different depths: no JSON at all, a wrong outer type, a wrong element, a
  // wrong member type, and text after the closing bracket. 2147483648 is one more than a 32-bit
  // signed integer can hold, and 2.5 is not rounded to a kind.
  const std::vector<std::string> bad = {
      "",
      "not json",
      "[",
      "null",
      "{}",
      R"([null])",
      R"([1])",
      R"([{"Condition": "Level"}])",
      R"([{"Condition": 2.5}])",
      R"([{"Value0": 2147483648}])",
      R"([{"String": 5}])",
      R"([{"Comparer": true}])",
      R"([] [])",
  };
  for (const auto& text : bad) {
    ErrorLog log;
    // The list starts with one rule, so a parser that cleared it before failing would be noticed.
    ConditionDataList list{{EConditionType::Level, ECompareType::Equal, 1, ""}};
    EXPECT_FALSE(config::ParseConditionDatas(text, list)) << text;
    EXPECT_EQ(list.size(), 1u) << text;
    ASSERT_EQ(log.lines.size(), 1u) << text;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(log.lines[0].rfind("ConditionData: ", 0), 0u) << log.lines[0];
  }
  // The first text has a valid group before the null, so one bad element is enough to reject the
  // whole text. The second is a flat list, which is not accepted as a single group.
  for (const std::string text : {R"([[{"Condition": 2}], null])", R"([{"Condition": 2}])", R"([[], [1]])"}) {
    ErrorLog log;
    ConditionDataGroups groups{{}};
    EXPECT_FALSE(config::ParseConditionDataGroups(text, groups)) << text;
    EXPECT_EQ(groups.size(), 1u);
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

// A feature's configuration record that embeds rules reads them as any member.
struct SampleOfferConfig {
  ConditionDataList _conditions;
  ConditionDataGroups _startConditions;
};

// Fills the record in place and returns the error instead of logging it. Members absent from the
// text keep what the record already held.
engine::Result<void> ReadSample(const std::string& text, SampleOfferConfig& out) {
  // The codec is built on the first call and reused. It is never deleted, so no destructor runs
  // for it at program exit.
  static const auto& codec =
      *new auto(codec::Record<SampleOfferConfig>(codec::Rules::Config)
                    .Field("_conditions", &SampleOfferConfig::_conditions, config::ConditionRuleList())
                    .Field("_startConditions", &SampleOfferConfig::_startConditions, config::ConditionRuleGroups()));
  return codec.ReadTextInto(text, out);
}

TEST(ConditionJson, RecordsEmbedRuleListsAndGroups) {
  SampleOfferConfig record;
  ASSERT_TRUE(ReadSample(R"({"_conditions": [{"Condition": 9, "Value0": 1}],
                             "_startConditions": [[{"Condition": 36}], []]})",
                         record));
  ASSERT_EQ(record._conditions.size(), 1u);
  EXPECT_EQ(record._conditions[0].Condition, EConditionType::IsEnabled);
  ASSERT_EQ(record._startConditions.size(), 2u);
  EXPECT_EQ(record._startConditions[0][0].Condition, EConditionType::SoftEventFinish);
  EXPECT_TRUE(record._startConditions[1].empty());

  SampleOfferConfig keeps;
  keeps._conditions = {{EConditionType::Level, ECompareType::MoreThan, 9, ""}};
  ASSERT_TRUE(ReadSample("{}", keeps));
  EXPECT_EQ(keeps._conditions.size(), 1u) << "an absent member keeps the record's rules";

  {
    SampleOfferConfig broken;
    // The first rule is good and the second has text where a number belongs. The error must give
    // the whole path: the member, the index 1 counted from zero, and the field.
    const auto read = ReadSample(R"({"_conditions": [{"Condition": 9}, {"Value0": "x"}]})", broken);
    ASSERT_FALSE(read) << "a bad rule fails the record";
    const std::string message = codec::ConfigText(read.Error());
    EXPECT_NE(message.find("_conditions"), std::string::npos) << message;
    EXPECT_NE(message.find("[1]"), std::string::npos) << message;
    EXPECT_NE(message.find("Value0"), std::string::npos) << message;
  }
}

TEST(ConditionJson, ReadConfigOfABareList) {
  ConditionDataList list;
  // The type of the second argument selects what is read, so the same shape of text succeeds for a
  // list and fails for groups below.
  EXPECT_TRUE(config::ReadConfig(R"([{"Condition": 2, "Comparer": 1, "Value0": 9}])", list));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Value0, 9);
  ConditionDataGroups groups;
  EXPECT_FALSE(config::ReadConfig(R"([{"Condition": 2}])", groups)) << "a group is a list of rules";
}

}  // namespace
