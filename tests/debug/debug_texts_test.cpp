// The texts the debug tabs read and write: cohort names, the battle pass's end date,
// the unlock level of a feature's rules, and the Info page's lines.

#include "debug/tabs/debug_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/tabs/core_tabs.h"
#include "debug/tabs/info_tab.h"
#include "events/battle_pass/debug/battle_pass_debug_page.h"

namespace debug {
namespace {

// The expected value is an optional, so a rejected text is a result to compare and not an error.
// The number 2 gives the same cohort as the name "paying", blanks around a name are ignored, and
// numbers outside the known cohorts, such as 5 and -1, give nothing.
TEST(DebugTexts, ACohortIsNamedInAnyCaseOrByItsNumber) {
  struct Case {
    const char* text;
    std::optional<storage::ECohort> cohort;
  };
  const Case cases[] = {{"paying", storage::ECohort::Paying},
                        {"Nonpaying", storage::ECohort::Nonpaying},
                        {"2", storage::ECohort::Paying},
                        {" average ", storage::ECohort::Average},
                        {"5", std::nullopt},
                        {"rich", std::nullopt},
                        {"", std::nullopt},
                        {"-1", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseCohort(c.text), c.cohort) << c.text;
  EXPECT_STREQ(CohortName(storage::ECohort::Average), "Average");
}

// The accepted text is parsed, compared field by field through DateTime, then formatted back to
// the same characters, so parser and formatter must agree on month first and on two-digit padding.
TEST(DebugTexts, TheBattlePassEndDateReadsOnlyItsOneForm) {
  using events::FormatBattlePassDate;
  using events::ParseBattlePassDate;
  const auto date = ParseBattlePassDate("02/28/2027 23:05:09");
  ASSERT_TRUE(date);
  EXPECT_EQ(*date, engine::DateTime(2027, 2, 28, 23, 5, 9));
  EXPECT_EQ(FormatBattlePassDate(*date), "02/28/2027 23:05:09");
  // The refused texts cover separate rules: missing seconds, another field order, a day February
  // lacks, month 13, hour 24, a character left over at the end, a blank in place of the leading
  // zero, and a year of five digits.
  for (const char* bad :
       {"02/28/2027 23:05", "2027-02-28 23:05:09", "02/30/2027 10:00:00", "13/01/2027 10:00:00", "02/28/2027 24:00:00",
        "02/28/2027 23:05:09x", " 2/28/2027 23:05:09", "", "02/28/99999 1:1:1"})
    EXPECT_FALSE(ParseBattlePassDate(bad)) << bad;
}

TEST(DebugTexts, AFeatureUnlocksAtItsFirstLevelRule) {
  using config::ECompareType;
  using config::EConditionType;
  // Builds a level rule, leaving the comparison and the number as the only things that vary.
  auto level = [](ECompareType comparer, std::int32_t value) {
    return config::ConditionData{EConditionType::Level, comparer, value, ""};
  };
  const config::ConditionData other{static_cast<EConditionType>(0), ECompareType::MoreThan, 3, ""};
  EXPECT_EQ(GetRequiredLevelInfo(config::ConditionDataList{level(ECompareType::MoreThan, 9)}), ">9");
  EXPECT_EQ(GetRequiredLevelInfo(config::ConditionDataList{other}), "??");
  EXPECT_EQ(GetRequiredLevelInfo(config::ConditionDataList{}), "??");
  // The first rule is skipped for its type, and "=4" wins over the later "<8" by position, not by
  // value.
  EXPECT_EQ(GetRequiredLevelInfo(
                config::ConditionDataList{other, level(ECompareType::Equal, 4), level(ECompareType::LessThan, 8)}),
            "=4");
  // A group without a level rule does not end the search; the answer comes from the second group.
  EXPECT_EQ(GetRequiredLevelInfo(config::ConditionDataGroups{{other}, {level(ECompareType::LessThan, 30)}}), "<30");
  EXPECT_EQ(GetRequiredLevelInfo(config::ConditionDataGroups{{other}}), "??");
}

class RecordingLine : public IDebugConsoleReadOnlyTextView {
 public:
  void SetContent(const std::string& text) override { content = text; }
  void SetLabel(const std::string& text) override { label = text; }
  void SetVisible(bool isVisible) override { visible = isVisible; }
  std::string label, content;
  // Starts as true, so a widget found hidden must have been hidden by the builder.
  bool visible = true;
};

// A generator with a prepared answer, given either inside CreateData or later by the test through
// the kept callback.
class FixedLines : public IDebugConsoleGeneralInfoGenerator {
 public:
  explicit FixedLines(std::vector<GeneralInfoData> lines) : _lines(std::move(lines)) {}
  void CreateData(GeneralInfoCallback infoCallback) override {
    if (answerLater)
      later = infoCallback;
    else
      infoCallback(_lines);
  }
  bool answerLater = false;
  GeneralInfoCallback later;
  std::vector<GeneralInfoData> _lines;
};

TEST(InfoPage, LinesFollowTheGeneratorsWithoutGapsAndLeftOverWidgetsHide) {
  // The vector gets its full size before addresses are taken, since growing it afterwards would
  // leave the pointers in views dangling.
  std::vector<RecordingLine> widgets(4);
  std::vector<IDebugConsoleReadOnlyTextView*> views;
  for (auto& w : widgets) views.push_back(&w);
  FixedLines first(std::vector<GeneralInfoData>{{"A", "1"}});
  FixedLines silent(std::vector<GeneralInfoData>{});
  FixedLines late(std::vector<GeneralInfoData>{{"L", "9"}});
  late.answerLater = true;
  FixedLines second(std::vector<GeneralInfoData>{{"B", "2"}});
  // Of the four generators two answer during Build, with A and B. They take widgets 0 and 1, and
  // widgets 2 and 3 are hidden until the late answer claims widget 2.
  DebugConsoleGeneralInfoTabViewBuilder builder(views, {&first, &silent, &late, &second});
  builder.Build();
  EXPECT_EQ(widgets[0].label, "A");
  EXPECT_EQ(widgets[1].label, "B") << "a generator with nothing leaves no gap";
  EXPECT_FALSE(widgets[2].visible);
  EXPECT_FALSE(widgets[3].visible);

  ASSERT_TRUE(late.later);
  late.later(late._lines);
  EXPECT_TRUE(widgets[2].visible) << "a late answer goes after the lines of its build";
  EXPECT_EQ(widgets[2].label, "L");
  EXPECT_EQ(widgets[2].content, "9");
}

// Three lines meet two widgets: A and B are shown and C has no place, so the builder must stop at
// the end of views.
TEST(InfoPage, LinesPastTheLastWidgetAreDropped) {
  std::vector<RecordingLine> widgets(2);
  std::vector<IDebugConsoleReadOnlyTextView*> views{&widgets[0], &widgets[1]};
  FixedLines many(std::vector<GeneralInfoData>{{"A", "1"}, {"B", "2"}, {"C", "3"}});
  DebugConsoleGeneralInfoTabViewBuilder builder(views, {&many});
  builder.Build();
  EXPECT_EQ(widgets[1].label, "B");
  EXPECT_TRUE(widgets[0].visible && widgets[1].visible);
}

}  // namespace
}  // namespace debug
