// The shipped story as a whole: every day, quest, task and cutscene loads with the home
// scene's step kinds; what the steps name (characters, points, texts, portraits, clutter,
// zones, building designs, quests) exists in the content; every step kind is used; and a
// player who wins every level can pay every task, the last day near the last levels. A
// copy of the content with one fault in it is caught.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/resource_provider.h"
#include "contracts/characters/character_id.h"
#include "meta/buildings/building_id.h"
#include "meta/cutscenes/cutscenes_controller.h"
#include "meta/cutscenes/presentation/cutscenes_installer.h"
#include "meta/cutscenes/presentation/steps/animation_steps.h"
#include "meta/cutscenes/presentation/steps/building_steps.h"
#include "meta/cutscenes/presentation/steps/character_steps.h"
#include "meta/cutscenes/presentation/steps/clutter_steps.h"
#include "meta/cutscenes/presentation/steps/dialog_steps.h"
#include "meta/cutscenes/presentation/steps/job_steps.h"
#include "meta/cutscenes/presentation/steps/menu_steps.h"
#include "meta/cutscenes/presentation/steps/preview_building_steps.h"
#include "meta/cutscenes/presentation/steps/speech_steps.h"
#include "meta/cutscenes/presentation/steps/zone_steps.h"
#include "meta/quests/day_settings.h"
#include "meta/speech/presentation/character_portraits.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A missing or malformed file gives a discarded value instead of an exception. Callers that can
// meet one ask contains or is_object first, as ReadStory does for the list of openings.
json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// What the story's cutscenes may name, read from the content as the game reads it.
struct StoryWorld {
  // All lookup sets are filled here once, so that CheckStep can test a name without opening files
  // again. The exception is the building slots, which Designs reads when asked.
  explicit StoryWorld(const fs::path& root) {
    // A range loop over a part of a temporary document would outlive it: each is kept.
    // The English tables; the other languages are held to every English key elsewhere.
    for (const auto& entry : fs::directory_iterator(root / "localization")) {
      const std::string name = entry.path().filename().string();
      // A search with rfind from position 0 can match only at the start, so this is a prefix test:
      // en.json and en_quests.json are read, de_quests.json is passed over.
      if (name != "en.json" && name.rfind("en_", 0) != 0) continue;
      const json table = ReadJson(entry.path());
      // Keys of all English tables go into one set, so a text counts as present whichever of those
      // tables holds it. The translated value is not looked at.
      for (const auto& [key, value] : table.items()) texts.insert(key);
    }
    const json pointTable = ReadJson(root / "meta/points/cutscene_points.json");
    for (const auto& point : pointTable["_points"]) points.insert(point["Id"].get<std::string>());
    const json state = ReadJson(root / "defaults/BuildingsStateStorageData.json");
    for (const auto& clutter : state["Garbage"]) garbage.insert(clutter["ID"].get<std::string>());
    const json zoneTable = ReadJson(root / "meta/zones/masked_zones.json");
    for (const auto& zone : zoneTable["_zonesData"]) zones.insert(zone["Id"].get<std::string>());
    const json characters = ReadJson(root / "meta/characters/character_blueprints.json");
    for (const auto& [list, entries] : characters.items()) {
      // The document may hold plain fields beside its lists, and those have no entries to walk.
      if (!entries.is_array()) continue;
      // The map entry is made only inside the inner loop, so a character listed with no blueprints
      // stays absent and is reported like an unknown one. A character found in two lists gets the
      // blueprints of both.
      for (const auto& entry : entries)
        for (const auto& blueprint : entry["_characterBlueprints"])
          blueprints[entry["_id"].get<std::string>()].insert(blueprint["BlueprintId"].get<std::string>());
    }
    std::ifstream portraitFile(root / "meta/characters/dialog_portraits.json");
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of a string.
    const std::string portraitText((std::istreambuf_iterator<char>(portraitFile)), std::istreambuf_iterator<char>());
    // When the reader rejects the content, the set stays empty and each dialog line with a speaker
    // is then reported as lacking a portrait.
    if (auto read = meta::ReadCharacterPortraitContent(portraitText))
      for (const auto& row : read->portraits._portraits) portraits.insert({row.CharacterId, row.CharacterEmotion});
    slotsFolder = root / "meta/buildings/slots";
  }

  // Designs of a building slot, each with its stages; empty for a slot without a file.
  std::vector<std::size_t> Designs(meta::EBuildingId slot) const {
    // The position in the result is the design's number and the value is its count of stages, so
    // {3, 2} means design 0 has stages 0 to 2 and design 1 has stages 0 and 1.
    std::vector<std::size_t> stages;
    const fs::path file = slotsFolder / (std::string(meta::EBuildingIdName(slot)) + ".json");
    // An empty result makes any design number out of range for CheckStep, so a step naming such a
    // slot becomes a reported fault and not a failed read.
    if (!fs::exists(file)) return stages;
    const json designs = ReadJson(file);
    for (const auto& design : designs["BuildingVariants"]) stages.push_back(design["BuildingProgressVariants"].size());
    return stages;
  }

  std::set<std::string> texts, points, garbage, zones;
  // Blueprint names by character name, both spelled as in the content. CheckStep turns its enum
  // values into names before it looks here.
  std::map<std::string, std::set<std::string>> blueprints;
  // A portrait belongs to a character and an emotion together: having one for another emotion does
  // not satisfy a dialog line. The emotion's type is taken from the content's own field, so the
  // two cannot drift apart.
  std::set<std::pair<contracts::ECharacterId, decltype(meta::CharacterPortraitData::CharacterEmotion)>> portraits;
  fs::path slotsFolder;
};

// One step's names against the world; each fault is added to `problems`.
void CheckStep(const contracts::ICutsceneStepData& step, const StoryWorld& world, std::int32_t lastQuestNumber,
               const std::string& where, std::vector<std::string>& problems) {
  // Faults are gathered and not asserted, so one run lists all it finds. Each starts with the
  // cutscene's reference, since the step itself carries no location here.
  auto fault = [&](const std::string& what) { problems.push_back(where + ": " + what); };
  auto character = [&](contracts::ECharacterId id) {
    if (!world.blueprints.count(std::string(contracts::CharacterIdName(id))))
      fault("character " + std::string(contracts::CharacterIdName(id)) + " has no blueprint");
  };
  // An empty id passes, because a step may leave a point out, for example a placement with nothing
  // to watch. The text check below makes no such exemption.
  auto point = [&](const std::string& id) {
    if (!id.empty() && !world.points.count(id)) fault("no cutscene point " + id);
  };
  auto text = [&](const std::string& key) {
    if (!world.texts.count(key)) fault("no text " + key);
  };
  // The design number is checked before it is used as an index; the order of the conditions keeps
  // the read inside the vector. With stage counts {3, 2}, design 1 stage 1 passes, design 1 stage
  // 2 is a fault, and design 2 is a fault without its stages being read.
  auto design = [&](meta::EBuildingId slot, std::int32_t variant, std::int32_t stage) {
    const auto designs = world.Designs(slot);
    if (variant < 0 || static_cast<std::size_t>(variant) >= designs.size() ||
        stage >= static_cast<std::int32_t>(designs[static_cast<std::size_t>(variant)]))
      fault(std::string("no design ") + std::to_string(variant) + "/" + std::to_string(stage) + " of " +
            meta::EBuildingIdName(slot));
  };
  // The tests that follow are separate ifs, not a chain, because one step can match several: it
  // may carry a character through this interface and also be a concrete kind that names points or
  // designs. A cast that does not fit gives null and is skipped.
  if (auto* cast = dynamic_cast<const contracts::ICutsceneStepDataWithCharacter*>(&step))
    character(cast->DynamicCharacterId());
  // The comma joins both checks into one statement under the if. Splitting them with a semicolon
  // would put the second outside it, where s is out of scope.
  if (auto* s = dynamic_cast<const meta::PlaceCharacterStepData*>(&step)) point(s->PointId), point(s->WatchPointId);
  if (auto* s = dynamic_cast<const meta::MoveCharacterStepData*>(&step)) point(s->PointId), point(s->WatchPointId);
  if (auto* s = dynamic_cast<const meta::WatchToStepData*>(&step)) point(s->PointId);
  if (auto* s = dynamic_cast<const meta::FocusCameraStepData*>(&step)) point(s->PointId);
  if (auto* s = dynamic_cast<const meta::JobStepData*>(&step)) {
    character(s->CharacterId);
    point(s->PointId), point(s->WatchPointId);
  }
  if (auto* s = dynamic_cast<const meta::DialogStepData*>(&step)) {
    // The full key is a prefix followed by the line's own text id. A line may name its own prefix
    // in localizationTab; otherwise the dialog executor's constant is used, so that the key
    // checked here is built from the same constant.
    text((s->localizationTab.empty() ? std::string(meta::DialogStepExecutor::LocalizationKey) : s->localizationTab) +
         s->dialogText);
    // Tested before selectedCharIndex is used, so that a line without a speaker never indexes
    // characterInfos.
    if (s->Speaker() == contracts::ECharacterId::None) {
      fault("a dialog line without speaker");
    } else {
      const auto& speaker = s->characterInfos[static_cast<std::size_t>(s->selectedCharIndex)];
      character(speaker.CharacterId);
      if (!world.portraits.count({speaker.CharacterId, speaker.CharacterEmote}))
        fault("no portrait of " + std::string(contracts::CharacterIdName(speaker.CharacterId)) + " for emotion " +
              std::to_string(static_cast<int>(speaker.CharacterEmote)));
    }
  }
  if (auto* s = dynamic_cast<const meta::ShowBubbleStepData*>(&step)) text(s->DialogText);
  if (auto* s = dynamic_cast<const meta::ShowPreviewStepData*>(&step)) text(s->UILocal);
  // Quest numbers run from 1 to the last day's highest. With an empty database that highest number
  // is 0, and then no popup can name a valid quest.
  if (auto* s = dynamic_cast<const meta::ShowNewQuestPopupStepData*>(&step);
      s && (s->QuestID < 1 || s->QuestID > lastQuestNumber))
    fault("no quest number " + std::to_string(s->QuestID));
  // The new blueprint must be one of this character's own. A blueprint that exists only under
  // another character is still a fault, which is why the lookup goes through CharacterId first.
  if (auto* s = dynamic_cast<const meta::CharChangeBlueprintStepData*>(&step)) {
    // The world is const here, so the lookup uses find; it also leaves an unknown character absent
    // instead of adding an empty entry.
    const auto it = world.blueprints.find(std::string(contracts::CharacterIdName(s->CharacterId)));
    if (it == world.blueprints.end() || !it->second.count(std::string(contracts::CharacterIdName(s->BlueprintId))))
      fault("no blueprint " + std::string(contracts::CharacterIdName(s->BlueprintId)));
  }
  // Stays null for steps that have nothing to do with clutter, so the three kinds share one check.
  // It points into the step, which outlives this call.
  const std::string* clutter = nullptr;
  if (auto* s = dynamic_cast<const meta::ShowGarbageStepData*>(&step)) clutter = &s->Index;
  if (auto* s = dynamic_cast<const meta::HideGarbageStepData*>(&step)) clutter = &s->Index;
  if (auto* s = dynamic_cast<const meta::PlayGarbageAnimStepData*>(&step)) clutter = &s->Index;
  if (clutter && !world.garbage.count(*clutter)) fault("no clutter " + *clutter);
  if (auto* s = dynamic_cast<const meta::SwitchZoneStateStepData*>(&step); s && !world.zones.count(s->ZoneId))
    fault("no zone " + s->ZoneId);
  if (auto* s = dynamic_cast<const meta::EnableObjectStepData*>(&step))
    design(s->BuildSlot, s->VariantIndex, s->VariantProgress);
  // This kind names no stage, so stage 0 is asked for. It exists as soon as the design has any
  // stage; for a design with none, 0 >= 0 makes it a fault.
  if (auto* s = dynamic_cast<const meta::SetObjectVariantStepData*>(&step)) design(s->BuildSlot, s->Variant, 0);
  if (auto* s = dynamic_cast<const meta::UnlockBuildingVariantStepData*>(&step))
    design(s->BuildSlot, s->Variant, s->Progress);
  if (auto* s = dynamic_cast<const meta::ForceVariantBuildStepData*>(&step)) design(s->BuildingId, s->Variant, 0);
  if (auto* s = dynamic_cast<const meta::EnablePreviewBuildingStepData*>(&step))
    design(s->BuildSlot, s->VariantIndex, s->VariantProgress);
  // The three kinds from here on name just a slot. Asking for design 0 at stage 0 demands that the
  // slot has a file and a first design with at least one stage.
  if (auto* s = dynamic_cast<const meta::ShowBuildMenuStepData*>(&step)) design(s->BuildSlot, 0, 0);
  if (auto* s = dynamic_cast<const meta::DisableObjectStepData*>(&step)) design(s->BuildSlot, 0, 0);
  if (auto* s = dynamic_cast<const meta::ResetPreviewBuildingStepData*>(&step)) design(s->BuildSlot, 0, 0);
}

// The story read from a content folder: its faults, the step kinds its cutscenes use,
// and the stars its tasks cost.
struct StoryReport {
  std::vector<std::string> problems;
  // Gathered over all loaded cutscenes; being a set, it records that a kind occurs and not how
  // often. A step counts even if CheckStep finds fault with its names.
  std::set<contracts::ECutsceneStepType> kinds;
  // One sum of task prices for each day that loaded, in database order. A day that fails to load
  // adds no entry, so an index here equals the day number minus one only when the story has no
  // such fault.
  std::vector<std::int32_t> dayPrices;
  int tasks = 0;
};

// Nothing here asserts: problems go into the report, so the same reading serves the shipped
// content, which must have none, and the spoilt copies, which must have one. Without a readable
// database it returns early, with empty prices and kinds.
StoryReport ReadStory(const fs::path& root) {
  StoryReport report;
  // Each object is built from ones declared above it. Destruction runs in reverse, so the
  // providers outlast the loaders that use them; keep this order.
  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources(root, fibers);
  const meta::CutsceneStepKinds kinds = meta::HomeSceneCutsceneStepKinds();
  meta::BuiltinCutsceneGraphLoader cutscenes(resources, kinds);
  meta::BuiltinDaySettingsLoader loader(resources, cutscenes);
  const StoryWorld world(root);
  auto fault = [&](const std::string& what) { report.problems.push_back(what); };

  const auto database = resources.LoadAsset<app::TextAsset>("meta/quests/day_settings_database");
  if (!database) {
    fault("no day database");
    return report;
  }
  auto days = meta::ReadDaySettingsDatabase(database->text);
  if (!days) {
    fault(days.Error().Text());
    return report;
  }
  // Taken from the last line, so the database has to list its days in ascending order. CheckStep
  // uses the value as the upper bound for quest popups of all cutscenes, the openings included.
  std::int32_t lastQuestNumber = days->_daySettingsAssets.empty() ? 0 : days->_daySettingsAssets.back().MaximumId();

  // Cutscenes are collected first and their steps checked at the end, in one loop for tasks,
  // openings and triggers alike. A cutscene reached twice is held twice, and its faults are then
  // reported twice.
  std::vector<std::pair<std::string, contracts::CutsceneDataPtr>> played;
  // The single entry for cutscenes from any source: null data becomes a fault and goes no further,
  // otherwise the raw file is compared with the known node classes and the data is queued for the
  // step checks.
  auto graph = [&](const std::string& reference, const contracts::CutsceneDataPtr& data) {
    if (!data) return fault("cutscene " + reference + " does not load");
    // A node of a class no step kind registered is passed over when the graph is read.
    std::ifstream file(root / (reference + ".json"));
    // The raw document is needed since the loaded data no longer shows a node that was passed
    // over. A reference is a path under the content root without its extension.
    const json nodes = json::parse(file, nullptr, false);
    if (nodes.is_object() && nodes.contains("nodes"))
      for (const auto& node : nodes["nodes"]) {
        const std::string type = node.value("type", "");
        // Start and end nodes frame the graph and are exempted by name before the step kinds are
        // asked. For any other class the lookup must succeed.
        if (type != meta::CutsceneStepKinds::kStartNode && type != meta::CutsceneStepKinds::kEndNode &&
            !kinds.FindNode(type))
          fault("cutscene " + reference + ": no step kind has the node class " + type);
      }
    played.emplace_back(reference, data);
  };
  int expectedDay = 1;
  for (const auto& line : days->_daySettingsAssets) {
    const std::string day = "day " + std::to_string(line.Day());
    // The counter moves on even when the number is wrong, so after a gap the following days are
    // reported too: with 1, 2, 4, 5 both 4 and 5 are faults, since 3 and 4 were expected.
    if (line.Day() != expectedDay++) fault(day + ": days are numbered without gaps");
    // Declared inside the loop so that a day that fails to load leaves it null, instead of showing
    // the settings of the day before.
    std::shared_ptr<meta::IDaySettings> settings;
    loader.Load(line.ScriptableReference(), [&](const std::shared_ptr<meta::IDaySettings>& s) { settings = s; });
    if (!settings) {
      fault(day + " does not load");
      // The remaining checks read the settings, so this day is skipped, but later days are still
      // read and reported.
      continue;
    }
    if (settings->ProgressRewards().empty()) fault(day + " has no reward box");
    std::int32_t price = 0;
    const auto& nodes = settings->QuestGraph().Nodes();
    for (const meta::QuestNode& node : nodes) {
      if (node.Number < line.MinimumId() || node.Number > line.MaximumId())
        fault(day + ": quest " + std::to_string(node.Number) + " outside the day");
      for (const meta::Task& task : *node.Task) {
        ++report.tasks;
        price += task.Price;
        if (!world.texts.count("Quests/" + task.Description)) fault(day + ": no title of " + task.Description);
        // The scene is passed on unconditionally, so a task without one is a fault. The start
        // scene is optional and is checked only when the task names it.
        graph(task.Scene, task.SceneData());
        if (!task.StartScene.empty()) graph(task.StartScene, task.StartSceneData());
      }
    }
    // The order protects the calls of back: neither the list of quests nor the last quest's tasks
    // may be empty when their last element is read. An empty day is thus reported by the same
    // fault.
    if (nodes.empty() || nodes.back().Task->empty() ||
        nodes.back().Task->back().Description != meta::kEndDayTaskDescription)
      fault(day + ": its last quest does not end it");
    report.dayPrices.push_back(price);
  }
  // The openings, the missed days' and the single triggers' cutscenes are the story too.
  if (const json intro = ReadJson(root / "meta/intro_cutscenes.json"); intro.contains("_introCutscenes"))
    for (const auto& entry : intro["_introCutscenes"]) {
      const std::string reference = entry.get<std::string>();
      // A load that fails arrives as a null g. It is turned into null data so that graph reports
      // it in the same words as a task's missing cutscene.
      cutscenes.Load(reference, [&](const auto& g) { graph(reference, g ? g->Data : nullptr); });
    }
  else
    fault("no opening cutscenes");
  // Both lists have the same layout, so one loop reads them. They go through graph as well, which
  // means their steps count towards the kinds in use and are checked like those of tasks.
  for (const char* list : {"meta/miss_day_cutscenes.json", "meta/single_trigger_cutscenes.json"}) {
    const json references = ReadJson(root / list);
    for (const auto& entry : references["_cutsceneReferences"]) {
      const std::string reference = entry["_cutsceneReference"].get<std::string>();
      cutscenes.Load(reference, [&](const auto& g) { graph(reference, g ? g->Data : nullptr); });
    }
  }
  for (const auto& [reference, data] : played)
    for (const auto& step : data->Steps()) {
      report.kinds.insert(step->StepType());
      CheckStep(*step, world, lastQuestNumber, reference, report.problems);
    }
  return report;
}

// The stars of winning every story level up to `levels`: by each level file's difficulty
// (normal and hard 1, expert 2), a level without its file yet counted at the least.
int StarsOfLevels(const fs::path& root, int levels) {
  // For three levels where the first is normal, the second has difficulty 2 and the third has no
  // file, the sum is 1 + 2 + 1 = 4.
  int stars = 0;
  for (int level = 1; level <= levels; ++level) {
    const fs::path file = root / "levels" / ("QZ_" + std::to_string(level) + ".json");
    // The file is opened only if it exists, and the whole condition is evaluated before the choice
    // between 2 and 1. A level file without a difficulty counts as 0 and so gives one star.
    stars += fs::exists(file) && ReadJson(file).value("Difficulty", 0) == 2 ? 2 : 1;
  }
  return stars;
}

// Each problem becomes a failure of its own, so one run shows the full list. The lower bound on
// days keeps a story that loaded nothing, or too little, from passing on the strength of a short
// list.
TEST(ShippedStory, EveryDayTaskAndCutsceneLoadsAndNamesWhatExists) {
  const auto report = ReadStory(DINER_CONTENT_DIR);
  for (const auto& problem : report.problems) ADD_FAILURE() << problem;
  EXPECT_GE(report.dayPrices.size(), 10u);
}

TEST(ShippedStory, EveryStepKindIsUsed) {
  const auto report = ReadStory(DINER_CONTENT_DIR);
  // Counts through the enum's values by number, which requires them to run from 0 without gaps up
  // to ResetPreviewBuilding. A kind placed after that one is not covered until this bound is
  // moved.
  for (std::int32_t kind = 0; kind <= static_cast<std::int32_t>(contracts::ECutsceneStepType::ResetPreviewBuilding);
       ++kind)
    EXPECT_TRUE(report.kinds.count(static_cast<contracts::ECutsceneStepType>(kind))) << "step kind " << kind;
}

// Sets two bounds on the story's price. The upper one is what all levels up to the content limit
// can pay; the lower one says that the days before the last must cost more than nine tenths of the
// levels give. Changing a task's price, a level's difficulty or the content limit can break
// either.
TEST(ShippedStory, WinningEveryLevelPaysEveryTaskAndTheLastDayComesWithTheLastLevels) {
  const fs::path root = DINER_CONTENT_DIR;
  const json limits = ReadJson(root / "config/defaults/ContentLimit.json");
  // Takes the first entry whatever its key is, so the limit checked here is that of the first
  // group in the file.
  const int limit = limits.begin().value()["Level"].get<int>();
  const auto report = ReadStory(root);
  ASSERT_FALSE(report.dayPrices.empty());
  int total = 0;
  for (const int price : report.dayPrices) total += price;
  EXPECT_LE(total, StarsOfLevels(root, limit)) << "every task can be paid";
  // The share is integer arithmetic and rounds down: a limit of 100 gives 90 levels, a limit of 25
  // gives 22. The comparison is strict, so a player with exactly those stars could not yet have
  // paid for all the earlier days.
  EXPECT_GT(total - report.dayPrices.back(), StarsOfLevels(root, limit * 9 / 10))
      << "the last day's tasks wait for the last tenth of the levels";
}

// Proves that the reading above notices faults: each case changes one file in a fresh copy and
// expects a problem that names the change. Without it, a check that silently stopped working would
// still leave the shipped story passing.
TEST(ShippedStory, AFaultInACopyOfTheContentIsCaught) {
  const fs::path shipped = DINER_CONTENT_DIR;
  const struct {
    const char* name;
    const char* file;
    // Edits the parsed document in place; the loop below writes it back over the copied file. The
    // edit has to hit something that is really in the content, or the case fails because no
    // problem names it.
    std::function<void(json&)> spoil;
    const char* expected;
  } cases[] = {
      {"a point the diner has not", "meta/cutscenes/quests/clear_boxes.json",
       [](json& g) {
         // All placements in the graph are moved to a point that the table does not list, so the
         // case does not depend on how many there are or where they stand.
         for (auto& node : g["nodes"])
           if (node["type"] == "PlaceCharacterNode") node["data"]["PointId"] = "Nowhere";
       },
       "Nowhere"},
      {"a dialog line without text", "localization/en_cutscenes.json",
       [](json& t) { t.erase("Quest_dialogues/SweepHall_2"); }, "SweepHall_2"},
      {"an unknown step kind", "meta/cutscenes/quests/sweep_hall.json",
       [](json& g) { g["nodes"][1]["type"] = "DanceNode"; }, "no step kind has the node class DanceNode"},
      {"a clutter the diner has not", "meta/cutscenes/quests/repair_chairs.json",
       [](json& g) {
         // The replaced id is one the clutter state does not list, and the fault quotes it, which
         // is how the case is recognised below.
         for (auto& node : g["nodes"])
           if (node["type"] == "HideGarbageNode") node["data"]["Index"] = "Piano_1";
       },
       "Piano_1"},
      {"a task without its title", "localization/en_quests.json", [](json& t) { t.erase("Quests/KITCHEN_STOVE"); },
       "KITCHEN_STOVE"},
      {"a speaker without a portrait", "meta/characters/dialog_portraits.json",
       [](json& p) {
         // Removes the speaker's rows for all emotions, so any line she speaks lacks its portrait.
         // Erasing invalidates the iterator, so the loop goes on from the one that erase returns
         // and steps forward only when a row is kept.
         auto& rows = p["_portraits"];
         for (auto it = rows.begin(); it != rows.end();)
           it = (*it)["CharacterId"] == "Sophie" ? rows.erase(it) : it + 1;
       },
       "portrait of Sophie"},
  };
  for (const auto& c : cases) {
    // The process id keeps test processes running side by side out of each other's folders. Cases
    // of one process share the path, so it is emptied before each copy, and no earlier change can
    // leak into the next case.
    const fs::path root = fs::temp_directory_path() / ("diner_story_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // The edits are made under the temporary root, so the shipped files stay as they are. A folder
    // that the reading comes to need has to be added to this list.
    for (const char* folder : {"meta", "cutscenes", "localization", "defaults", "levels", "config"})
      fs::copy(shipped / folder, root / folder, fs::copy_options::recursive);
    json spoilt = ReadJson(root / c.file);
    c.spoil(spoilt);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before ReadStory opens it.
    std::ofstream(root / c.file) << spoilt.dump(2);
    const auto report = ReadStory(root);
    // Cleared before the expectation, so a failing case leaves no folder behind. The report holds
    // its own strings and does not need the files any more.
    fs::remove_all(root);
    bool named = false;
    // One match is enough, since a single change can cause several problems, for instance one for
    // each line the speaker has. The search is for a part of the text, so the wording around the
    // name may change.
    for (const auto& problem : report.problems) named = named || problem.find(c.expected) != std::string::npos;
    EXPECT_TRUE(named) << c.name << ": " << report.problems.size() << " problems, none names " << c.expected;
  }
}

}  // namespace
