// The shipped battle-pass seasons and room events reach years ahead: a player who comes
// in any month up to the end of 2029 finds a season and a room event scheduled.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/time_texts.h"
#include "config/conditions/condition_data.h"
#include "engine/core/date_time.h"
#include "engine/core/load_result.h"
#include "events/battle_pass/battle_pass_config.h"
#include "events/room/model/event_room_config.h"

namespace shipped_schedules_test {

using engine::DateTime;
using Window = std::pair<DateTime, DateTime>;

template <typename Record>
Record ShippedConfig(const std::string& name) {
  Record record;
  const auto text = engine::ReadTextFile(DINER_CONTENT_DIR "/config/defaults/" + name);
  EXPECT_TRUE(text) << text.Error().Text();
  if (!text) return record;
  const auto read = events::ReadConfig(*text, record);
  EXPECT_TRUE(read) << read.Error().Text();
  return record;
}

std::vector<Window> SeasonWindows() {
  events::BattlePassConfigTables tables;
  tables.Build(ShippedConfig<events::BattlePassConfigData>("BattlePass.json"), app::TimeParser{});
  std::vector<Window> windows;
  for (const auto& season : tables.windows) windows.emplace_back(season.StartDate, season.FinishDate);
  return windows;
}

std::vector<Window> RoomWindows() {
  const app::TimeParser parser;
  std::vector<Window> windows;
  for (const auto& room : ShippedConfig<events::EventRoomConfigData>("Event2DLocation.json")._roomLaunchSettings) {
    Window window{DateTime::MinValue, DateTime::MaxValue};
    for (const auto& line : room.ConditionDatas()) {
      if (line.Condition != config::EConditionType::CurrentDateTime) continue;
      DateTime date;
      EXPECT_TRUE(parser.TryParse(line.String, date)) << room.RoomId() << ": " << line.String;
      (line.Comparer == config::ECompareType::MoreThan ? window.first : window.second) = date;
    }
    windows.push_back(window);
  }
  return windows;
}

TEST(ShippedSchedules, EveryMonthThroughTheEndOf2029HasASeasonAndARoomEvent) {
  const std::vector<std::pair<const char*, std::vector<Window>>> schedules = {{"battle pass", SeasonWindows()},
                                                                              {"room event", RoomWindows()}};
  for (const auto& [name, windows] : schedules) {
    for (DateTime month(2027, 1, 15, 12); month < DateTime(2030, 1, 1); month = month.AddMonths(1)) {
      bool met = false;
      for (const auto& [start, finish] : windows) met = met || (start <= month && month < finish);
      EXPECT_TRUE(met) << name << ": nothing is scheduled on " << month.ToString();
    }
  }
}

}  // namespace shipped_schedules_test
