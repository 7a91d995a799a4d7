// The shipped battle-pass seasons and room events reach years ahead: a player who comes
// in any month up to the end of 2030 finds that month's season and room event, each
// with its rewards, cutscenes and room settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/time_texts.h"
#include "config/conditions/condition_data.h"
#include "engine/core/date_time.h"
#include "engine/core/load_result.h"
#include "events/battle_pass/home/battle_pass_cutscenes.h"
#include "events/battle_pass/model/battle_pass_config.h"
#include "events/room/home/event_room_cutscenes.h"
#include "events/room/model/event_room_config.h"
#include "events/room/scene/room_settings.h"

namespace shipped_schedules_test {

using engine::DateTime;
using Window = std::pair<DateTime, DateTime>;

struct Scheduled {
  std::string id;
  Window window;
};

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

std::vector<Scheduled> SeasonRuns() {
  events::BattlePassConfigTables tables;
  tables.Build(ShippedConfig<events::BattlePassConfigData>("BattlePass.json"), app::TimeParser{});
  std::vector<Scheduled> runs;
  for (const auto& season : tables.windows) runs.push_back({season.SeasonId, {season.StartDate, season.FinishDate}});
  return runs;
}

std::vector<Scheduled> RoomRuns() {
  const app::TimeParser parser;
  std::vector<Scheduled> runs;
  for (const auto& room : ShippedConfig<events::EventRoomConfigData>("Event2DLocation.json")._roomLaunchSettings) {
    Window window{DateTime::MinValue, DateTime::MaxValue};
    for (const auto& line : room.ConditionDatas()) {
      if (line.Condition != config::EConditionType::CurrentDateTime) continue;
      DateTime date;
      EXPECT_TRUE(parser.TryParse(line.String, date)) << room.RoomId() << ": " << line.String;
      (line.Comparer == config::ECompareType::MoreThan ? window.first : window.second) = date;
    }
    runs.push_back({room.RoomId(), window});
  }
  return runs;
}

std::string ContentText(const std::string& name) {
  const auto text = engine::ReadTextFile(DINER_CONTENT_DIR "/" + name);
  EXPECT_TRUE(text) << text.Error().Text();
  return text ? *text : std::string();
}

TEST(ShippedSchedules, EveryMonthThroughTheEndOf2030HasItsOwnSeasonAndRoomEvent) {
  const std::vector<std::pair<const char*, std::vector<Scheduled>>> schedules = {{"battle pass", SeasonRuns()},
                                                                                 {"room event", RoomRuns()}};
  for (const auto& [name, runs] : schedules) {
    for (DateTime month(2027, 1, 1); month < DateTime(2031, 1, 1); month = month.AddMonths(1)) {
      // A player who comes in on the month's first or last day finds the run of that
      // month, ending with it: a countdown of days, never years.
      for (const DateTime moment : {month, month.AddMonths(1).AddSeconds(-1)}) {
        const Scheduled* met = nullptr;
        for (const auto& run : runs)
          if (run.window.first <= moment && moment < run.window.second) met = &run;
        ASSERT_NE(met, nullptr) << name << ": nothing is scheduled on " << moment.ToString();
        // The first run starts on its shipped day in December 2026, which saves hold.
        if (month == DateTime(2027, 1, 1))
          EXPECT_LT(met->window.first, month) << name << ": " << met->id;
        else
          EXPECT_EQ(met->window.first, month) << name << ": " << met->id;
        EXPECT_EQ(met->window.second, month.AddMonths(1)) << name << ": " << met->id;
      }
    }
  }
}

TEST(ShippedSchedules, EveryScheduledSeasonAndRoomHasItsContent) {
  const auto rewards = events::ReadSeasonRewardAssets(ContentText("battle_pass/season_rewards.json"), "rewards");
  const auto content = events::ReadSeasonContentAssets(ContentText("battle_pass/season_content.json"), "content");
  for (const auto& season : SeasonRuns()) {
    const auto has = [&season](const auto& assets) {
      return std::any_of(assets.begin(), assets.end(), [&season](const auto& a) { return a.seasonId == season.id; });
    };
    EXPECT_TRUE(has(rewards)) << season.id << " has no rewards";
    EXPECT_TRUE(has(content)) << season.id << " has no cutscenes";
  }
  const auto rooms = events::ReadEventRoomSettingsDatabase(ContentText("events/room/rooms.json"));
  const auto cutscenes = events::ReadEventRoomStartCutScenes(ContentText("events/room/start_cutscenes.json"));
  ASSERT_TRUE(rooms) << rooms.Error().Text();
  ASSERT_TRUE(cutscenes) << cutscenes.Error().Text();
  std::vector<std::string> runIds;
  for (const auto& room : RoomRuns()) {
    runIds.push_back(room.id);
    const auto& listed = rooms->RoomSettingsAssets();
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&room](const auto& r) { return r.RoomId() == room.id; }))
        << room.id << " has no settings";
    const auto& scenes = cutscenes->_eventRoomStartCutScenes;
    EXPECT_TRUE(std::any_of(scenes.begin(), scenes.end(), [&room](const auto& c) { return c._roomId == room.id; }))
        << room.id << " has no cutscenes";
    // A repeat shows the designs of the room it repeats, which has a folder of its own.
    const std::string& designs = rooms->DesignsOf(room.id);
    EXPECT_TRUE(designs == "Parlor" || designs == "Library") << room.id << " shows the designs of " << designs;
  }
  // Each run is a record of its own in the save.
  std::sort(runIds.begin(), runIds.end());
  EXPECT_EQ(std::adjacent_find(runIds.begin(), runIds.end()), runIds.end());
}

// The host names the season of the calendar: a season that starts in July opens, ends and
// previews with the summer's cutscenes, never the winter's.
TEST(ShippedSchedules, EverySeasonWearsTheCalendarSeasonOfItsMonth) {
  const auto content = events::ReadSeasonContentAssets(ContentText("battle_pass/season_content.json"), "content");
  const char* kByMonth[] = {"winter", "winter", "spring", "spring", "spring", "summer",
                            "summer", "summer", "autumn", "autumn", "autumn", "winter"};
  for (const auto& season : SeasonRuns()) {
    const DateTime first = season.window.first;
    const std::string name = kByMonth[first.Month() - 1];
    const auto asset =
        std::find_if(content.begin(), content.end(), [&](const auto& a) { return a.seasonId == season.id; });
    ASSERT_NE(asset, content.end()) << season.id;
    for (const std::string* cutscene : {&asset->openingCutsceneAsset, &asset->endingCutSceneAsset,
                                        &asset->completeCutSceneAsset, &asset->previewCutSceneAsset})
      EXPECT_EQ(*cutscene, "cutscenes/battle_pass/" + name + cutscene->substr(cutscene->rfind('_')))
          << season.id << " starts in month " << first.Month();
  }
}

}  // namespace shipped_schedules_test
