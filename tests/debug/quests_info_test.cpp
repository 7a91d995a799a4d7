// The Info page's quest lines over a small fixture of days and story levels.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/loading/level_data_sources.h"
#include "board/model/level_data.h"
#include "config/content_limit.h"
#include "debug/tabs/info_tab.h"
#include "meta/quests/day_settings.h"
#include "meta/quests/quest_graph.h"

namespace debug {
namespace {

// Feeds the quest lines from in-memory days, limits, level names and levels, so the expected
// numbers can be worked out by hand. Quests cost stars, levels pay them off by difficulty, and the
// tests read the finished lines through Open. Day settings arrive inside the request or, with
// later set, when a test runs the stored callbacks itself.
class QuestsInfoDays : public meta::IDaySettingsProvider {
 public:
  const std::vector<std::int32_t>& Days() const override { return days; }
  std::int32_t GetDay(std::int32_t) const override { return 0; }
  void GetDaySettings(std::int32_t dayNumber, DayCallback dayCallback) override {
    if (later) {
      pending.push_back(dayCallback);
      return;
    }
    // A day without an entry in settings throws here, so days and settings have to be filled in
    // together.
    dayCallback(settings.at(dayNumber));
  }
  std::vector<std::int32_t> days;
  std::map<std::int32_t, std::shared_ptr<meta::IDaySettings>> settings;
  bool later = false;
  std::vector<DayCallback> pending;
};

class QuestsInfoLimit : public config::IContentLimitDataProvider {
 public:
  std::int32_t LastQuestId() const override { return lastQuest; }
  // The second line is expected to show 119, one less than this.
  std::int32_t LastLevelNumber() const override { return 120; }
  std::int32_t lastQuest = 0;
};

class QuestsInfoNames : public board::IStoryLevelNameProvider {
 public:
  std::string GetLevelName(std::int32_t levelNumber) const override { return "L" + std::to_string(levelNumber); }
  std::int32_t GetLevelNumber(const std::string&) const override { return 0; }
};

class QuestsInfoLevels : public board::ILevelDataProvider {
 public:
  std::shared_ptr<board::LevelData> LoadData(const std::string& levelName) override {
    const auto it = difficulties.find(levelName);
    // Null stands for a level that does not exist. With L1 to L4 filled in, L5 is the first to
    // give it.
    if (it == difficulties.end()) return nullptr;
    auto data = std::make_shared<board::LevelData>();
    data->Difficulty = it->second;
    return data;
  }
  // The same answer for each level, so the expected counts depend on the difficulties handed out
  // by LoadData: four levels at 1 star each would leave 1 of the 5 stars unpaid.
  board::ELevelDifficulty GetDifficulty(const std::string&) override { return board::ELevelDifficulty::NORMAL; }
  std::vector<board::GoalData> GetGoals(const std::string&) override { return {}; }
  std::map<std::string, board::ELevelDifficulty> difficulties;
};

std::shared_ptr<meta::IDaySettings> Day(std::int32_t day,
                                        const std::vector<std::pair<std::int32_t, std::int32_t>>& quests) {
  std::vector<meta::QuestNode> nodes;
  for (const auto& [number, price] : quests) {
    // A new node for each quest keeps one quest's price out of the next one's task list.
    meta::QuestNode node;
    node.Number = number;
    node.Task->push_back(meta::Task{});
    node.Task->back().Price = price;
    nodes.push_back(node);
  }
  return std::make_shared<meta::DaySettingsAssets>(day, std::vector<meta::ProgressRewardItem>{},
                                                   std::make_shared<meta::QuestGraphAssets>("day", nodes));
}

class QuestsInfoLines : public ::testing::Test {
 protected:
  void SetUp() override {
    days.days = {1, 2};
    days.settings[1] = Day(1, {{1, 2}, {2, 3}});
    days.settings[2] = Day(2, {{3, 4}});
    // Quest 3 exists but lies past this limit, so the total reads 3 while the provided count reads
    // 2, and the cost is 2 + 3 = 5.
    limit.lastQuest = 2;
    using board::ELevelDifficulty;
    levels.difficulties = {{"L1", ELevelDifficulty::NORMAL},
                           {"L2", ELevelDifficulty::EXPERT},
                           {"L3", ELevelDifficulty::HARD},
                           {"L4", ELevelDifficulty::EXPERT}};
  }
  // The lambda writes to a local, so only lines delivered before CreateData returns are seen. An
  // empty result means that none came or that the list was empty.
  std::vector<GeneralInfoData> Open(QuestsInfo& info) {
    std::vector<GeneralInfoData> got;
    info.CreateData([&](const std::vector<GeneralInfoData>& lines) { got = lines; });
    return got;
  }
  QuestsInfoDays days;
  QuestsInfoLimit limit;
  QuestsInfoNames names;
  QuestsInfoLevels levels;
};

TEST_F(QuestsInfoLines, ProvidedQuestsCostingFiveStarsTakeFourLevelsOfTheirDifficulties) {
  QuestsInfo info(days, limit, names, levels);
  const auto lines = Open(info);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].Name, "TotalQuestCount");
  EXPECT_EQ(lines[0].Value, "3");
  EXPECT_EQ(lines[1].Value, "119");
  EXPECT_EQ(lines[2].Value, "2");
  EXPECT_EQ(lines[3].Name, "RequiredLevelCount");
  // NORMAL and HARD each take off 1 star and EXPERT takes off 2. L4 turns the last 1 into -1, and
  // overshooting counts as paid.
  EXPECT_EQ(lines[3].Value, "4") << "5, then 4, 2, 1, -1";
}

TEST_F(QuestsInfoLines, APriceTheLevelsDoNotCoverNamesTheFirstMissingLevel) {
  // The prices 2 + 3 + 4 make 9 and the four levels cover 1 + 2 + 1 + 2 = 6, so 3 stars are still
  // owed when L5 turns out to be missing.
  limit.lastQuest = 3;  // 9 stars
  QuestsInfo info(days, limit, names, levels);
  EXPECT_EQ(Open(info).at(3).Value, ">5");
  days.settings[1] = Day(1, {{1, 0}});
  days.settings[2] = Day(2, {});
  // A second object is built after the settings change, so its answer cannot come from days the
  // first one had loaded.
  QuestsInfo free(days, limit, names, levels);
  EXPECT_EQ(Open(free).at(3).Value, "1") << "quests costing nothing still need level 1";
}

TEST_F(QuestsInfoLines, DaysThatLoadLaterShowOnTheNextOpening) {
  days.later = true;
  QuestsInfo info(days, limit, names, levels);
  EXPECT_TRUE(Open(info).empty());
  // Answers the held requests by position, which relies on one request per day in the order of
  // days.days.
  for (std::size_t i = 0; i < days.pending.size(); ++i) days.pending[i](days.settings.at(days.days[i]));
  EXPECT_EQ(Open(info).size(), 4u);
}

}  // namespace
}  // namespace debug
