#include "board/sequences/level_sequences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace board;

// The shipped lists: the begin ends with the run step, the end with closing the windows.
TEST(LevelSequencesData, ShippedListsGiveEachInstallerItsOrder) {
  const auto read = LoadLevelSequencesData(std::string(DINER_CONTENT_DIR) + "/board/level_sequences.json");
  ASSERT_TRUE(read) << read.Error().Text();
  SOLauncherOrders orders(*read);
  EXPECT_EQ(orders.OrderOf("WaitCurtainsLauncherInstaller"), 0);
  EXPECT_LT(orders.OrderOf("ShowTargetsLauncherInstaller"), orders.OrderOf("CoreSoftTutorialLauncherInstaller"));
  for (const auto& step : read->_sequencesBeginLevel)
    EXPECT_LE(step._order, orders.OrderOf("RunCoreLauncherInstaller")) << step._installer;
  for (const auto& step : read->_sequencesEndLevel)
    EXPECT_LE(step._order, orders.OrderOf("CloseAllUILauncherInstaller")) << step._installer;
  EXPECT_EQ(orders.OrderOf("NoSuchLauncherInstaller"), 0);
  ASSERT_EQ(read->_sequences.size(), 2u);
  EXPECT_EQ(read->_sequences[0].Sequence, ELauncherSequenceId::BeginLevel);
}

TEST(LevelSequencesData, AFaultNamesItsField) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[]", "no JSON object"},
      {R"({"_sequencesBeginLevel": {}})", "_sequencesBeginLevel: no list"},
      {R"({"_sequencesEndLevel": [{"_order": 1}]})", "_sequencesEndLevel[0]._installer"},
      {R"({"_sequencesBeginLevel": [{"_installer": "A", "_order": 1.5}]})", "_sequencesBeginLevel[0]._order"},
      {R"({"_sequencesBeginLevel": [{"_installer": "A", "_order": 1}], "_sequencesEndLevel": [{"_installer": "A", "_order": 2}]})",
       "_sequencesEndLevel[0]._installer: 'A' is listed twice"},
      {R"({"_sequences": [{"Sequence": 3, "Launchers": []}]})", "_sequences[0].Sequence"},
      {R"({"_sequences": [{"Sequence": 1, "Launchers": [4, 99]}]})", "_sequences[0].Launchers[1]: no launcher 99"},
      {R"({"_sequences": [{"Sequence": 1, "Launchers": [4294967300]}]})",
       "_sequences[0].Launchers[0]: no whole number"},
  };
  for (const auto& [text, expected] : cases) {
    const auto read = ReadLevelSequencesData(text);
    ASSERT_FALSE(read) << text;
    EXPECT_NE(read.Error().Text().find(expected), std::string::npos) << text << " -> " << read.Error().Text();
  }
}

}  // namespace
