// The home scene's trigger zones as shipped, and as a designer may get them wrong.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/files/files.h"
#include "engine/graph/node_graph.h"
#include "meta/buildings/location_points.h"
#include "meta/cutscenes/presentation/steps/character_steps.h"
#include "meta/cutscenes/presentation/steps/flow_steps.h"
#include "meta/triggers/trigger_data.h"

namespace {

// The string conversion comes first because two character literals cannot be joined with +.
const std::string kTriggerContent = std::string(DINER_CONTENT_DIR) + "/meta";

TEST(TriggerContent, ShippedZonesNameKnownPointsAndGroups) {
  // The character groups are read first because the trigger content refers to them by name and is
  // resolved against them.
  auto groups = engine::LoadFile(kTriggerContent + "/characters/character_groups.json", meta::ReadCharacterGroups);
  ASSERT_TRUE(groups) << groups.Error().Text();
  auto content = meta::LoadTriggerContent(kTriggerContent + "/triggers", *groups);
  ASSERT_TRUE(content) << content.Error().Text();
  auto points =
      engine::LoadFile(kTriggerContent + "/points/trigger_points.json", meta::ReadLocationPointsDatabaseAsset);
  ASSERT_TRUE(points);
  meta::TriggersPointDatabase database(*points);
  // Collected over all groups: one group zone anywhere in the content is enough.
  bool anyGroupZone = false;
  for (const auto& [name, group] : content->groups)
    for (const auto& zone : group->_triggerGroup.TriggerZones) {
      anyGroupZone |= zone.IsGroup;
      // These are EXPECTs, so one run reports every faulty zone and point and does not stop at the
      // first.
      EXPECT_FALSE(zone.Triggers.empty()) << zone.Description;
      for (const auto& point : zone.CharacterPoints)
        EXPECT_NE(database.GetPointData(point.PointId), nullptr) << zone.Description << " " << point.PointId;
    }
  EXPECT_TRUE(anyGroupZone);
  // An ASSERT, because the lines below go through this pointer.
  ASSERT_TRUE(content->defaultSet);
  EXPECT_GT(content->defaultSet->_triggerMaxDistance, 0.0f);
  // A set, so a character listed more than once counts once.
  std::set<contracts::ECharacterId> served;
  for (const auto& entry : content->defaultSet->_characterTriggerGroupDatas) served.insert(entry._characterId);
  // These two must be served by the default set; other characters may be in it without affecting
  // the result.
  for (const auto id : {contracts::ECharacterId::Redorev, contracts::ECharacterId::NPC})
    EXPECT_TRUE(served.count(id)) << contracts::CharacterIdName(id);
}

// Trigger scenes are authored with the flow and character steps only; each graph reads,
// names points the cutscene points know, and a single character's scene acts on someone.
TEST(TriggerContent, ShippedScenesReadAndNameKnownPoints) {
  auto groups = engine::LoadFile(kTriggerContent + "/characters/character_groups.json", meta::ReadCharacterGroups);
  ASSERT_TRUE(groups);
  auto content = meta::LoadTriggerContent(kTriggerContent + "/triggers", *groups);
  ASSERT_TRUE(content) << content.Error().Text();
  auto points =
      engine::LoadFile(kTriggerContent + "/points/cutscene_points.json", meta::ReadLocationPointsDatabaseAsset);
  ASSERT_TRUE(points);
  meta::CutscenesPointDatabase database(*points);
  // The reader knows just the step kinds added here, so a scene using any other kind is caught by
  // the node check below.
  meta::CutsceneStepKinds kinds;
  meta::AddFlowStepKinds(kinds);
  meta::AddCharacterStepKinds(kinds);
  // Scene references already begin below the content root, as in "meta/cutscenes/triggers/a", so
  // kTriggerContent would repeat the "meta" part.
  const std::string root = DINER_CONTENT_DIR;
  // An ASSERT in this lambda leaves the lambda, not the test: a graph that cannot be read is
  // reported and the loop goes on to the next. ASSERT also requires the lambda to return nothing.
  // The zone is used for its Description in the messages.
  auto readGraph = [&](const std::string& reference, const meta::TriggerZoneData& zone) {
    auto text = engine::Files::ReadText(root + "/" + reference + ".json");
    ASSERT_TRUE(text) << zone.Description << ": no graph " << reference;
    auto graph = meta::ReadCutsceneGraph(*text, reference, kinds);
    ASSERT_TRUE(graph) << reference << ": " << graph.Error().Text();
    // A node of no registered class would be passed over silently: shipped scenes have none.
    const auto nodes = engine::ReadNodeGraph(*text, reference);
    ASSERT_TRUE(nodes);
    for (const auto& node : nodes->nodes)
      EXPECT_TRUE(node.type == meta::CutsceneStepKinds::kStartNode || node.type == meta::CutsceneStepKinds::kEndNode ||
                  kinds.FindNode(node.type))
          << reference << " " << node.id << " " << node.type;
    const auto& steps = (*graph)->Data->Steps();
    EXPECT_FALSE(steps.empty()) << reference;
    bool actsOnSomeone = false;
    for (const auto& step : steps) {
      // The cast gives null for a step that does not act on a character, so a single matching step
      // makes the flag true for the whole graph.
      actsOnSomeone |= dynamic_cast<const contracts::ICutsceneStepDataWithCharacter*>(step.get()) != nullptr;
      if (const auto* watch = dynamic_cast<const meta::WatchToStepData*>(step.get())) {
        EXPECT_NE(database.GetPointData(watch->PointId), nullptr) << reference << " " << watch->PointId;
      }
      if (const auto* move = dynamic_cast<const meta::MoveCharacterStepData*>(step.get())) {
        EXPECT_NE(database.GetPointData(move->PointId), nullptr) << reference << " " << move->PointId;
      }
    }
    EXPECT_TRUE(actsOnSomeone) << reference;
  };
  // Holds pointers into content, so that group zones and tap zones go through one loop. They stay
  // valid because content is not changed afterwards.
  std::vector<const meta::TriggerZoneData*> zones;
  for (const auto& [name, group] : content->groups)
    for (const auto& zone : group->_triggerGroup.TriggerZones) zones.push_back(&zone);
  ASSERT_TRUE(content->tapZones);
  EXPECT_FALSE(content->tapZones->empty());
  for (const auto& zone : *content->tapZones) zones.push_back(&zone);
  int scenes = 0;
  for (const auto* each : zones) {
    const auto& zone = *each;
    for (const auto& trigger : zone.Triggers) {
      // A trigger's own scene is taken first, and its scene group is looked at when no scene is
      // named. A trigger with neither ends up at the path "/.json" under the root and fails there.
      if (!trigger.CutScene.empty()) {
        readGraph(trigger.CutScene, zone);
        ++scenes;
        continue;
      }
      auto text = engine::Files::ReadText(root + "/" + trigger.CutSceneGroupReference + ".json");
      // This ASSERT stands in the test body, so unlike those in readGraph it ends the whole test.
      ASSERT_TRUE(text) << zone.Description << ": no group " << trigger.CutSceneGroupReference;
      auto sceneGroup = meta::ReadCutSceneGroupDatabaseAsset(*text);
      ASSERT_TRUE(sceneGroup) << trigger.CutSceneGroupReference << ": " << sceneGroup.Error().Text();
      for (const auto& reference : sceneGroup->CutScenes()) {
        readGraph(reference, zone);
        ++scenes;
      }
    }
  }
  // Without this the loops would pass having checked nothing, for instance if no zone had a
  // trigger.
  EXPECT_GT(scenes, 0);
}

TEST(TriggerContent, BadTapZonesNameTheFieldAndTheReason) {
  auto groups = engine::LoadFile(kTriggerContent + "/characters/character_groups.json", meta::ReadCharacterGroups);
  ASSERT_TRUE(groups);
  // Valid triggers, spliced into the cases so that the points are the one thing wrong with them.
  const std::string scene = R"("Triggers": [{"CutScene": "s"}])";
  // In turn: the list is missing, a zone has no points, and a point names an unknown character
  // group. The text is a std::string because it is pieced together.
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {R"({})", "_triggerZones"},
      {R"({"_triggerZones": [{"Description": "Call", )" + scene + R"(, "CharacterPoints": []}]})",
       "_triggerZones[0].CharacterPoints: a tap zone's first point must name the character it calls"},
      {R"({"_triggerZones": [{"Description": "Call", )" + scene +
           R"(, "CharacterPoints": [{"PointId": "P", "CharacterGroup": "Nobody"}]}]})",
       "_triggerZones[0].CharacterPoints[0]"},
  };
  for (const auto& c : cases) {
    auto read = meta::ReadTapTriggerZones(c.text, *groups);
    ASSERT_FALSE(read) << c.text;
    // Looks for the expected words anywhere in the message, so the reader may put more around
    // them.
    EXPECT_NE(read.Error().Text().find(c.error), std::string::npos) << read.Error().Text();
  }
}

TEST(TriggerContent, BadSceneGroupsNameTheFieldAndTheReason) {
  // The number in brackets counts from 0: in ["a", ""] the empty entry is reported as
  // _cutScenes[1]. The last case has a number where a string belongs.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({})", "_cutScenes: missing"},
      {R"({"_cutScenes": []})", "_cutScenes: lists no cutscene graph"},
      {R"({"_cutScenes": ["a", ""]})", "_cutScenes[1]: empty"},
      {R"({"_cutScenes": [3]})", "_cutScenes"},
  };
  for (const auto& c : cases) {
    auto read = meta::ReadCutSceneGroupDatabaseAsset(c.text);
    ASSERT_FALSE(read) << c.text;
    EXPECT_NE(read.Error().Text().find(c.error), std::string::npos) << read.Error().Text();
  }
  // The accepted counterpart, without which a reader that refused everything would pass.
  auto good = meta::ReadCutSceneGroupDatabaseAsset(R"({"_cutScenes": ["meta/cutscenes/triggers/a"]})");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->CutScenes().size(), 1u);
}

TEST(TriggerContent, AZoneIsReadAsWritten) {
  auto characterGroups = meta::ReadCharacterGroups(R"({"_groups": [{"_name": "Host", "_characterIds": ["Redorev"]}]})");
  ASSERT_TRUE(characterGroups);
  // Unusual values are accepted, not refused. Missing or null Triggers give 0, while an empty
  // trigger object still counts, so [{}, {"CutScene": "s"}] gives 2. The last case has an empty
  // Description, a negative Cooldown and an empty PointId.
  const struct {
    const char* zone;
    std::size_t triggers;
  } cases[] = {
      {R"({"Description": "Z", "CharacterPoints": []})", 0},
      {R"({"Description": "Z", "Triggers": null, "CharacterPoints": []})", 0},
      {R"({"Description": "Z", "Triggers": [{}, {"CutScene": "s"}], "CharacterPoints": []})", 2},
      {R"({"Description": "Z", "Triggers": [{"QuestFrom": 3, "QuestTo": 5}], "CharacterPoints": []})", 1},
      {R"({"Description": "", "Triggers": [{"CutScene": "s"}], "Cooldown": -5,
           "CharacterPoints": [{"PointId": "", "CharacterGroup": "Host"}]})",
       1},
  };
  for (const auto& c : cases) {
    auto groups = meta::ReadTriggerGroups(
        std::string(R"({"_triggerGroups": [{"Description": "G", "TriggerZones": [)") + c.zone + "]}]}",
        *characterGroups);
    ASSERT_TRUE(groups) << c.zone << " " << groups.Error().Text();
    // The groups are keyed by their Description, here "G". at() throws if the group or the zone
    // was dropped, which fails the test as well.
    EXPECT_EQ(groups->at("G")->_triggerGroup.TriggerZones.at(0).Triggers.size(), c.triggers) << c.zone;
  }
}

TEST(TriggerContent, ATriggerSetsDistanceIsReadAsWritten) {
  // Empty is enough, since neither text below names a trigger group.
  const meta::TriggerGroups groups;
  // A missing distance reads as 0, and -2 is kept without being clamped; the second text also
  // shows that the list of characters may be left out. The first entry spells out the pair type
  // because the bare braces of the second cannot supply one.
  for (const auto& [text, distance] : {std::pair<const char*, float>{R"({"_characterTriggerGroupDatas": []})", 0.0f},
                                       {R"({"_triggerMaxDistance": -2})", -2.0f}}) {
    auto set = meta::ReadTriggerSet(text, groups);
    ASSERT_TRUE(set) << text << " " << set.Error().Text();
    EXPECT_FLOAT_EQ((*set)->TriggerMaxDistance(), distance) << text;
  }
}

// Zones that share a Description are read; the run-time model of the first serves them.
TEST(TriggerContent, ZonesSharingADescriptionAreReadAsWritten) {
  auto characterGroups = meta::ReadCharacterGroups(R"({"_groups": [{"_name": "Host", "_characterIds": ["Redorev"]}]})");
  ASSERT_TRUE(characterGroups);
  // The same zone text is used twice in each list, so the two entries differ in nothing.
  const std::string zone = R"({"Description": "Z", "Triggers": [{"CutScene": "s"}],
                               "CharacterPoints": [{"PointId": "P", "CharacterGroup": "Host"}]})";
  auto groups = meta::ReadTriggerGroups(
      R"({"_triggerGroups": [{"Description": "G", "TriggerZones": [)" + zone + "," + zone + "]}]}", *characterGroups);
  ASSERT_TRUE(groups) << groups.Error().Text();
  // Both are kept: the reader neither merges nor refuses the repeat, and the tap zones below
  // behave the same way.
  EXPECT_EQ(groups->at("G")->_triggerGroup.TriggerZones.size(), 2u);
  auto taps = meta::ReadTapTriggerZones(R"({"_triggerZones": [)" + zone + "," + zone + "]}", *characterGroups);
  ASSERT_TRUE(taps) << taps.Error().Text();
  EXPECT_EQ((*taps)->size(), 2u);
}

TEST(TriggerContent, BadZonesNameTheFieldAndTheReason) {
  auto characterGroups = meta::ReadCharacterGroups(R"({"_groups": [{"_name": "Host", "_characterIds": ["Redorev"]}]})");
  ASSERT_TRUE(characterGroups);
  const std::string zone = R"({"Description": "Z", "Triggers": [{"CutScene": "s"}],
                               "CharacterPoints": [{"PointId": "P", "CharacterGroup": "Host"}]})";
  // The first case fails in the groups, so its set text is empty and is not read. The second has
  // valid groups, so that reading gets as far as the set.
  const struct {
    std::string groups;
    std::string set;
    std::string error;
  } cases[] = {
      {R"({"_triggerGroups": [{"Description": "G", "TriggerZones": [{"Description": "Z", "Triggers": [],
         "CharacterPoints": [{"PointId": "P", "CharacterGroup": "Guests"}]}]}]})",
       "", "_triggerGroups[0].TriggerZones[0].CharacterPoints[0].CharacterGroup: no character group \"Guests\""},
      {R"({"_triggerGroups": [{"Description": "G", "TriggerZones": []}]})",
       R"({"_triggerMaxDistance": 3, "_characterTriggerGroupDatas": [{"_characterId": "Redorev",
         "_triggersData": [{"_triggersDatabase": "Street"}]}]})",
       "_characterTriggerGroupDatas[0]._triggersData[0]._triggersDatabase: no trigger group \"Street\""},
  };
  for (const auto& c : cases) {
    std::string error;
    // The set is read against the groups from the same case, so "Street" fails because that case
    // defines just "G".
    auto groups = meta::ReadTriggerGroups(c.groups, *characterGroups);
    if (!groups) {
      error = groups.Error().Text();
    } else {
      auto set = meta::ReadTriggerSet(c.set, *groups);
      error = set ? "" : set.Error().Text();
    }
    // Compares the whole message, path and reason together. If both texts were accepted, error
    // would be empty and the comparison would fail.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
