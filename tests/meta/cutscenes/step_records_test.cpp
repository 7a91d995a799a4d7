// A cutscene step record is read as written: a field left out keeps its default, and the
// step meets that default where it acts (no such character, clutter or speaker).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "meta/cutscenes/presentation/cutscenes_installer.h"
#include "meta/cutscenes/presentation/steps/animation_steps.h"
#include "meta/cutscenes/presentation/steps/character_steps.h"
#include "meta/cutscenes/presentation/steps/clutter_steps.h"
#include "meta/cutscenes/presentation/steps/dialog_steps.h"
#include "meta/cutscenes/presentation/steps/job_steps.h"

namespace {

using contracts::ECharacterId;

// Checks the defaults of cutscene step records with one table: each row names a node, gives JSON
// with something left out, and holds a test for the record that results. The loop finds the node's
// kind, reads the JSON and passes the record to that test as the common base type. As turns it
// back into the concrete type; its cast throws on a mismatch, so a node that yields the wrong
// record fails instead of being misread.
template <typename T>
const T& As(const contracts::ICutsceneStepData& step) {
  return dynamic_cast<const T&>(step);
}

TEST(CutsceneStepRecords, AFieldLeftOutKeepsItsDefault) {
  // The home scene's whole set, not one family's, because the rows span animation, character,
  // clutter, dialog and job steps.
  const meta::CutsceneStepKinds kinds = meta::HomeSceneCutsceneStepKinds();
  struct Case {
    const char* node;
    const char* data;
    // Takes the base type so that rows for different records fit one table; each lambda casts to
    // its own record.
    std::function<bool(const contracts::ICutsceneStepData&)> holds;
  };
  // A node may have several rows, each leaving out another field. The first gives only AnimName,
  // so CharacterId must be None; the second gives only CharacterId, so AnimName must be IDLE.
  const std::vector<Case> cases = {
      {"PlayCharAnimNode", R"({"AnimName": "JOY"})",
       [](auto& s) { return As<meta::PlayCharAnimStepData>(s).CharacterId == ECharacterId::None; }},
      {"PlayCharAnimNode", R"({"CharacterId": "Alex"})",
       [](auto& s) { return As<meta::PlayCharAnimStepData>(s).AnimName == contracts::EAnimName::IDLE; }},
      {"SetCharBoolNode", R"({"CharacterId": "Alex"})",
       [](auto& s) { return As<meta::SetCharBoolStepData>(s).BoolName.empty(); }},
      {"SetCharBoolNode", R"({"BoolName": "Sit"})",
       [](auto& s) { return As<meta::SetCharBoolStepData>(s).CharacterId == ECharacterId::None; }},
      {"ChangeCharStateNode", R"({"CharacterId": "Alex"})",
       [](auto& s) { return As<meta::CharChangeStateStepData>(s).AnimStateName == contracts::EAnimStateName::Stand; }},
      {"CharChangeBlueprintNode", R"({"CharacterId": "Alex"})",
       [](auto& s) { return As<meta::CharChangeBlueprintStepData>(s).BlueprintId == ECharacterId::None; }},
      {"ShowGarbageNode", R"({"IsPreview": true})",
       [](auto& s) { return As<meta::ShowGarbageStepData>(s).Index.empty(); }},
      {"HideGarbageNode", "{}", [](auto& s) { return As<meta::HideGarbageStepData>(s).Index.empty(); }},
      {"PlayGarbageAnimNode", "{}", [](auto& s) { return As<meta::PlayGarbageAnimStepData>(s).Index.empty(); }},
      {"DialogNode", R"({"characterInfos": [{"CharacterEmote": 1}]})",
       [](auto& s) {
         // The one entry has no CharacterId, so the speaker worked out from it is None. The next
         // row selects index 4 from a list of one, and the speaker must again be None, not a read
         // past the end.
         const auto& line = As<meta::DialogStepData>(s);
         return line.dialogText.empty() && line.Speaker() == ECharacterId::None;
       }},
      {"DialogNode", R"({"characterInfos": [{"CharacterId": "Alex"}], "selectedCharIndex": 4, "dialogText": "Hi"})",
       [](auto& s) { return As<meta::DialogStepData>(s).Speaker() == ECharacterId::None; }},
      {"JobNode", R"({"Active": true})",
       [](auto& s) { return As<meta::JobStepData>(s).CharacterId == ECharacterId::None; }},
      {"ProbsNode", R"({"Active": true})",
       [](auto& s) {
         // Probs is compared with that of a default record, so the row holds whatever that default
         // is.
         return As<meta::ProbsStepData>(s).CharacterId == ECharacterId::None &&
                As<meta::ProbsStepData>(s).Probs == meta::ProbsStepData{}.Probs;
       }},
      {"CachedProbsNode", R"({"CharacterId": "Alex"})",
       [](auto& s) { return As<meta::CachedProbsStepData>(s).Probs == meta::CachedProbsStepData{}.Probs; }},
      {"PlaceCharacterNode", R"({"PointId": "door"})",
       [](auto& s) { return As<meta::PlaceCharacterStepData>(s).CharacterId == ECharacterId::None; }},
      {"RemoveCharacterNode", "{}",
       [](auto& s) { return As<meta::RemoveCharacterStepData>(s).CharacterId == ECharacterId::None; }},
      {"MoveCharacterNode", R"({"PointId": "door"})",
       [](auto& s) { return As<meta::MoveCharacterStepData>(s).CharacterId == ECharacterId::None; }},
      {"WatchToNode", R"({"PointId": "door"})",
       [](auto& s) { return As<meta::WatchToStepData>(s).CharacterId == ECharacterId::None; }},
  };
  for (const Case& c : cases) {
    const auto* kind = kinds.FindNode(c.node);
    // An unknown node gives null, so the test must stop before the kind is used.
    ASSERT_NE(kind, nullptr) << c.node;
    auto read = kind->read(c.data);
    // Stops as well, because a failed read has no record to pass on. The check below lets the
    // remaining rows run.
    ASSERT_TRUE(read) << c.node << " " << c.data << ": " << read.Error().Text();
    EXPECT_TRUE(c.holds(**read)) << c.node << " " << c.data;
  }
}

}  // namespace
