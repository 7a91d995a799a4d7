// Named points: one database per kind of user, read from the scene's point files.
#include "meta/buildings/location_points.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

// The shipped point files; the other tests here use inline text, so only the last one depends on
// their content.
const std::string kPointsFolder = std::string(DINER_CONTENT_DIR) + "/meta/points";

TEST(LocationPoints, LaterPointWinsAndAMissingIdAnswersZeroAndNull) {
  auto asset = meta::ReadLocationPointsDatabaseAsset(R"({"_points": [
    {"Id": "Bench", "Position": [1, 0, 2]},
    {"Id": "Seat", "Position": [3, 0, 4], "QuestFrom": 5},
    {"Id": "Bench", "Position": [-1, 0, -2]}]})");
  ASSERT_TRUE(asset) << asset.Error().Text();
  meta::TriggersPointDatabase points(*asset);
  EXPECT_EQ(points.GetPoint("Bench"), (engine::Vec3{-1, 0, -2}));
  // GetPoint answers zero for an unknown name, which looks the same as a point placed at zero.
  // GetPointData can tell them apart, because it answers null.
  EXPECT_EQ(points.GetPoint("bench"), (engine::Vec3{}));  // case counts
  EXPECT_EQ(points.GetPointData("Nowhere"), nullptr);
  ASSERT_NE(points.GetPointData("Seat"), nullptr);
  EXPECT_EQ(points.GetPointData("Seat")->QuestFrom, 5);
  // An entry without QuestFrom reads as -1, the value that the seat test below counts as not tied
  // to a quest.
  EXPECT_EQ(points.GetPointData("Bench")->QuestFrom, -1);
  EXPECT_EQ(meta::ToString(*points.GetPointData("Seat")), "Seat, (3.00, 0.00, 4.00), 5");

  // The database keeps what it was built from.
  asset->SetPoints({});
  EXPECT_EQ(points.GetPoint("Seat"), (engine::Vec3{3, 0, 4}));
}

TEST(LocationPoints, APointWithoutANameOrAPositionIsReadAsWritten) {
  auto asset = meta::ReadLocationPointsDatabaseAsset(R"({"_points": [
    {"Position": [1, 0, 2]}, {"Id": "Door"}, {"Id": "Seat", "Position": [3, 0, 4]}]})");
  ASSERT_TRUE(asset) << asset.Error().Text();
  ASSERT_EQ(asset->Points().size(), 3u);
  meta::CutscenesPointDatabase points(*asset);
  // A missing Id is read as an empty name, so the entry is kept and can be found under "".
  EXPECT_EQ(points.GetPoint(""), (engine::Vec3{1, 0, 2}));
  // Here zero comes from an entry that exists but has no position.
  EXPECT_EQ(points.GetPoint("Door"), (engine::Vec3{}));
  EXPECT_EQ(points.GetPoint("Seat"), (engine::Vec3{3, 0, 4}));
}

TEST(LocationPoints, AnAbsentListIsNoPoint) {
  // No object, a null list and a key without its underscore all give an empty list and no error,
  // so even the "A" in the third text is not found.
  for (const char* text : {R"({})", R"({"_points": null})", R"({"points": [{"Id": "A"}]})"}) {
    auto asset = meta::ReadLocationPointsDatabaseAsset(text);
    ASSERT_TRUE(asset) << text << " " << asset.Error().Text();
    EXPECT_TRUE(asset->Points().empty()) << text;
    EXPECT_EQ(meta::CutscenesPointDatabase(*asset).GetPointData("A"), nullptr) << text;
  }
}

TEST(LocationPoints, BadPointsNameTheEntry) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"_points": [{"Id": "A", "Position": [0, 0, 0]}, {"Id": "B", "Position": [0, 0]}]})",
       "_points[1].Position: expected [x, y, z], found [0,0]"},
      {R"({"_points": [{"Id": "A", "Position": [0, 0, 0], "QuestFrom": "3"}]})", "_points[0].QuestFrom: "},
      {R"({"_points": {}})", "_points: must be a list"},
  };
  for (const auto& c : cases) {
    auto read = meta::ReadLocationPointsDatabaseAsset(c.text);
    ASSERT_FALSE(read) << c.text;
    // rfind from position 0 can only match at the very start, so this is a prefix test. The second
    // case stops after "QuestFrom: " and leaves the wording that follows open.
    EXPECT_EQ(read.Error().Text().rfind(c.error, 0), 0u) << read.Error().Text();
  }
}

TEST(LocationPoints, ShippedPointsLieInTheDinerAndSeatsPairWithTheirFood) {
  const auto ground =
      nlohmann::json::parse(std::ifstream(std::string(DINER_CONTENT_DIR) + "/meta/navigation/home.json"))["Ground"];
  ASSERT_FALSE(ground.empty());
  for (const char* file : {"cutscene_points.json", "trigger_points.json", "guest_seats.json"}) {
    auto asset = engine::LoadFile(kPointsFolder + "/" + file, meta::ReadLocationPointsDatabaseAsset);
    ASSERT_TRUE(asset) << asset.Error().Text();
    // On the walkable floor of the diner's layout (food stands on the tables).
    for (const auto& point : asset->Points()) {
      // One rectangle is enough, and its edges count as inside. The layout is flat: index 0 of Min
      // and Max is x and index 1 is compared with the point's z, while its height is ignored.
      bool onFloor = false;
      for (const auto& rect : ground)
        onFloor = onFloor ||
                  (point.Position.x >= rect["Min"][0].get<float>() && point.Position.x <= rect["Max"][0].get<float>() &&
                   point.Position.z >= rect["Min"][1].get<float>() && point.Position.z <= rect["Max"][1].get<float>());
      EXPECT_TRUE(onFloor) << point.Id;
    }
  }
  auto seats = engine::LoadFile(kPointsFolder + "/guest_seats.json", meta::ReadLocationPointsDatabaseAsset);
  ASSERT_TRUE(seats);
  meta::CutscenesPointDatabase database(*seats);
  int count = 0, gated = 0;
  for (const auto& point : seats->Points()) {
    // Names containing "food" are the partners, not seats. Each remaining seat needs a point with
    // its own name plus "food".
    if (point.Id.find("food") != std::string::npos) continue;
    ++count;
    // Seats with a QuestFrom other than -1 are counted as gated; at least one must exist, among 12
    // to 16 seats in all.
    if (point.QuestFrom != -1) ++gated;
    EXPECT_NE(database.GetPointData(point.Id + "food"), nullptr) << point.Id;
  }
  EXPECT_GE(count, 12);
  EXPECT_LE(count, 16);
  EXPECT_GT(gated, 0);
}

}  // namespace
