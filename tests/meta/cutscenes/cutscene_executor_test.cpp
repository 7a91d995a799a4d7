// The cutscene executor: step events, skipping, continue reports, breaking off, and the
// characters a run set animating put back to rest at its end.
#include "meta/cutscenes/cutscene_executor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "meta/characters/fake_character.h"

namespace {

using contracts::CutsceneInfo;
using contracts::ECharacterId;
using contracts::ECutsceneStepType;
using contracts::ICutsceneStepData;

// A step record of any kind; what its executor does with the run is scripted on it.
struct ScriptStep : ICutsceneStepData {
  explicit ScriptStep(ECutsceneStepType type, int frames = 1) : type(type), frames(frames) {}
  ECutsceneStepType StepType() const override { return type; }
  std::unique_ptr<ICutsceneStepData> Clone() const override { return std::make_unique<ScriptStep>(*this); }
  ECutsceneStepType type;
  int frames;  // frames the step plays for
  bool setsSkip = false;
  bool clearsSkip = false;
  bool setsContinue = false;
  ECharacterId animates = ECharacterId::None;
};

struct StepLog {
  std::vector<std::string> lines;
  std::string All() const {
    std::string out;
    for (const auto& line : lines) out += (out.empty() ? "" : " ") + line;
    return out;
  }
};

class ScriptExecutor : public meta::ICutsceneStepExecutor {
 public:
  ScriptExecutor(ECutsceneStepType type, bool canSkip, StepLog& log, std::string name)
      : _type(type), _canSkip(canSkip), _log(log), _name(std::move(name)) {}
  ECutsceneStepType StepType() const override { return _type; }
  bool IsCanSkip() const override { return _canSkip; }
  engine::Routine Execute(ICutsceneStepData& data, CutsceneInfo& info) override {
    auto* step = dynamic_cast<ScriptStep*>(&data);
    if (!step) co_return;
    _log.lines.push_back(_name + ".run");
    if (step->clearsSkip) info.Skip = false;
    if (step->animates != ECharacterId::None) info.SetAnimateCharacter({step->animates, {}, true});
    for (int i = 0; i < step->frames; ++i) co_await engine::NextFrame{};
    if (step->setsSkip) info.Skip = true;
    if (step->setsContinue) info.Continue = true;
  }
  void ExecuteSkipped(ICutsceneStepData& data, CutsceneInfo& info) override {
    _log.lines.push_back(_name + ".skipped");
    if (static_cast<ScriptStep&>(data).clearsSkip) info.Skip = false;
  }
  void BreakExecution(ICutsceneStepData&) override { _log.lines.push_back(_name + ".break"); }

 private:
  ECutsceneStepType _type;
  bool _canSkip;
  StepLog& _log;
  std::string _name;
};

struct ExecutorCharacters : contracts::ICharactersManager {
  void RemoveCharacter(contracts::ICharacter&) override {}
  void GetOrCreateCharacter(ECharacterId id, std::function<void(contracts::ICharacter&)> callback, bool) override {
    asked.push_back(id);
    if (auto it = present.find(id); it != present.end()) callback(*it->second);
  }
  std::vector<ECharacterId> asked;
  std::map<ECharacterId, test_characters::FakeCharacter*> present;
};

struct ExecutorWorld {
  ExecutorWorld() {
    for (auto type : {ECutsceneStepType::Dialog, ECutsceneStepType::PlaySound, ECutsceneStepType::WaitForSeconds,
                      ECutsceneStepType::StopSkipping, ECutsceneStepType::PlayCharAnim})
      owned.push_back(std::make_unique<ScriptExecutor>(type, true, log, KindName(type)));
    owned.push_back(std::make_unique<ScriptExecutor>(ECutsceneStepType::EnterName, false, log, "name"));
    for (auto& e : owned) list.push_back(e.get());
    storage = std::make_unique<meta::CutsceneStepExecutorStorage>(list);
    executor = std::make_unique<meta::CutsceneExecutor>(*storage, fibers, models, characters);
    subs.push_back(executor->OnCurrentCutSceneStepChanged.Subscribe(
        [this](const contracts::CutsceneDataPtr&, int i, ECutsceneStepType) { Note("changed " + std::to_string(i)); }));
    subs.push_back(executor->OnCurrentCutSceneSkipped.Subscribe(
        [this](const contracts::CutsceneDataPtr&, int i) { Note("skipped " + std::to_string(i)); }));
    subs.push_back(executor->OnCurrentCutSceneContinue.Subscribe(
        [this](const contracts::CutsceneDataPtr&, int i) { Note("continue " + std::to_string(i)); }));
    subs.push_back(executor->OnCurrentCutSceneFinished.Subscribe([this](const contracts::CutsceneDataPtr&) {
      Note("finished");
      resetsAtFinish = alex.animator.resets;
    }));
  }
  static std::string KindName(ECutsceneStepType type) {
    switch (type) {
      case ECutsceneStepType::Dialog: return "dialog";
      case ECutsceneStepType::PlaySound: return "sound";
      case ECutsceneStepType::WaitForSeconds: return "wait";
      case ECutsceneStepType::StopSkipping: return "stop";
      default: return "anim";
    }
  }
  void Note(const std::string& line) { log.lines.push_back(line); }
  std::shared_ptr<contracts::CutsceneData> Cutscene(std::vector<std::shared_ptr<ScriptStep>> steps) {
    contracts::CutsceneSteps out(steps.begin(), steps.end());
    return std::make_shared<contracts::CutsceneData>("story", std::move(out));
  }
  void RunOut(int frames = 50) { fibers.Frame(frames); }

  StepLog log;
  app::testing::FiberTestDouble fibers;
  meta::CutsceneModelStorage models;
  ExecutorCharacters characters;
  std::vector<std::unique_ptr<ScriptExecutor>> owned;
  std::vector<meta::ICutsceneStepExecutor*> list;
  std::unique_ptr<meta::CutsceneStepExecutorStorage> storage;
  std::unique_ptr<meta::CutsceneExecutor> executor;
  std::vector<engine::Subscription> subs;
  test_characters::FakeCharacter alex{ECharacterId::Alex};
  int resetsAtFinish = -1;
};

std::shared_ptr<ScriptStep> Step(ECutsceneStepType type, int frames = 1) {
  return std::make_shared<ScriptStep>(type, frames);
}

TEST(CutsceneExecutor, StepsWithoutAnExecutorKeepTheirPlaceInTheCount) {
  ExecutorWorld w;
  auto cutscene =
      w.Cutscene({Step(ECutsceneStepType::Job), Step(ECutsceneStepType::Dialog), Step(ECutsceneStepType::PlaySound)});
  w.executor->Execute(cutscene);
  EXPECT_EQ(w.log.All(), "dialog.run changed 1");
  w.RunOut();
  EXPECT_EQ(w.log.All(), "dialog.run changed 1 sound.run changed 2 finished");
  EXPECT_TRUE(w.models.LaunchedCutscenes().Entries().empty());
  EXPECT_TRUE(w.storage->LaunchedExecutors().Entries().empty());
}

TEST(CutsceneExecutor, EmptyCutsceneFinishesInsideTheCall) {
  ExecutorWorld w;
  auto run = w.executor->Execute(w.Cutscene({}));
  EXPECT_EQ(w.log.All(), "finished");
  EXPECT_FALSE(run.IsRunning());
  EXPECT_TRUE(w.models.LaunchedCutscenes().Entries().empty());
}

// A dialog skips; skippable steps are applied at once, one frame each; a step that cannot
// be skipped still plays; a stop-skipping step lets the rest play, and the skip is
// reported once a run.
TEST(CutsceneExecutor, SkippingAppliesSkippableStepsAndIsReportedOnce) {
  struct Case {
    const char* what;
    bool stopAt4;
    const char* log;
  };
  for (const Case& c : {
           Case{"skip to the end", false,
                "wait.run changed 0 sound.run changed 1 dialog.run changed 2 skipped 2 sound.skipped wait.skipped "
                "name.run changed 5 sound.skipped finished"},
           Case{"stop skipping at 4", true,
                "wait.run changed 0 sound.run changed 1 dialog.run changed 2 skipped 2 sound.skipped stop.skipped "
                "name.run changed 5 dialog.run changed 6 finished"},
       }) {
    ExecutorWorld w;
    auto dialog = Step(ECutsceneStepType::Dialog);
    dialog->setsSkip = true;
    auto four = Step(c.stopAt4 ? ECutsceneStepType::StopSkipping : ECutsceneStepType::WaitForSeconds);
    four->clearsSkip = c.stopAt4;
    // With the skip cleared, a second dialog that skips again reports nothing more.
    auto six = c.stopAt4 ? Step(ECutsceneStepType::Dialog) : Step(ECutsceneStepType::PlaySound);
    six->setsSkip = c.stopAt4;
    w.executor->Execute(
        w.Cutscene({Step(ECutsceneStepType::WaitForSeconds), Step(ECutsceneStepType::PlaySound), dialog,
                    Step(ECutsceneStepType::PlaySound), four, Step(ECutsceneStepType::EnterName), six}));
    w.RunOut();
    EXPECT_EQ(w.log.All(), c.log) << c.what;
  }
}

TEST(CutsceneExecutor, ContinueReportsOneLessThanTheStepThatSetIt) {
  ExecutorWorld w;
  auto first = Step(ECutsceneStepType::Dialog);
  first->setsContinue = true;
  auto fourth = Step(ECutsceneStepType::Dialog);
  fourth->setsContinue = true;
  w.executor->Execute(
      w.Cutscene({first, Step(ECutsceneStepType::PlaySound), Step(ECutsceneStepType::PlaySound), fourth}));
  w.RunOut();
  EXPECT_EQ(w.log.All(),
            "dialog.run changed 0 continue -1 sound.run changed 1 sound.run changed 2 dialog.run changed 3 continue 2 "
            "finished");
}

TEST(CutsceneExecutor, BreakingOffStopsTheRunAndUndoesTheRunningStepOnly) {
  ExecutorWorld w;
  auto cutscene = w.Cutscene({Step(ECutsceneStepType::PlaySound), Step(ECutsceneStepType::WaitForSeconds, 10),
                              Step(ECutsceneStepType::Dialog)});
  auto run = w.executor->Execute(cutscene);
  w.fibers.Frame(3);
  EXPECT_EQ(w.log.All(), "sound.run changed 0 wait.run changed 1");
  w.executor->BreakeExecution(*cutscene);
  w.RunOut();
  EXPECT_EQ(w.log.All(), "sound.run changed 0 wait.run changed 1 wait.break");
  EXPECT_FALSE(run.IsRunning());
  EXPECT_TRUE(w.models.LaunchedCutscenes().Entries().empty());
  EXPECT_TRUE(w.storage->LaunchedExecutors().Entries().empty());
  // Breaking off what no longer runs does nothing.
  w.executor->BreakeExecution(*cutscene);
  EXPECT_EQ(w.log.lines.size(), 5u);
}

TEST(CutsceneExecutor, TheLaterExecutorOfAKindIsUsed) {
  StepLog log;
  ScriptExecutor first(ECutsceneStepType::Dialog, true, log, "first");
  ScriptExecutor second(ECutsceneStepType::Dialog, true, log, "second");
  meta::CutsceneStepExecutorStorage storage({&first, &second});
  EXPECT_EQ(storage.GetCutsceneStepExecutor(ECutsceneStepType::Dialog), &second);
  EXPECT_EQ(storage.GetCutsceneStepExecutor(ECutsceneStepType::Job), nullptr);
}

TEST(CutsceneExecutor, AnimatedCharactersAreResetBeforeTheFinishedEvent) {
  ExecutorWorld w;
  w.characters.present[ECharacterId::Alex] = &w.alex;
  auto anim = Step(ECutsceneStepType::PlayCharAnim);
  anim->animates = ECharacterId::Alex;
  w.executor->Execute(w.Cutscene({anim, Step(ECutsceneStepType::PlaySound)}));
  w.RunOut();
  EXPECT_EQ(w.characters.asked, std::vector<ECharacterId>{ECharacterId::Alex});
  EXPECT_EQ(w.resetsAtFinish, 1);
}

TEST(CutsceneUtil, RecastsOnlyStepsThatActOnACharacter) {
  struct CharacterStep : ScriptStep, contracts::ICutsceneStepDataWithCharacter {
    CharacterStep() : ScriptStep(ECutsceneStepType::PlaceCharacter) {}
    std::unique_ptr<ICutsceneStepData> Clone() const override { return std::make_unique<CharacterStep>(*this); }
    ECharacterId DynamicCharacterId() const override { return id; }
    void SetDynamicCharacterId(ECharacterId value) override { id = value; }
    contracts::ICharacter* DynamicCharacter() const override { return character; }
    void SetDynamicCharacter(contracts::ICharacter* value) override { character = value; }
    ECharacterId id = ECharacterId::Redorev;
    contracts::ICharacter* character = nullptr;
  };
  auto place = std::make_shared<CharacterStep>();
  contracts::CutsceneData original("scene", {place, std::make_shared<ScriptStep>(ECutsceneStepType::PlaySound)});
  auto clone = original.Clone();
  ASSERT_EQ(clone->Steps().size(), 2u);
  EXPECT_NE(clone->Steps()[0].get(), place.get());
  test_characters::FakeCharacter amelia(ECharacterId::Amelia);
  meta::CutsceneUtil().ReplaceCutsceneCharacter(clone->Steps(), amelia);
  auto* recast = dynamic_cast<CharacterStep*>(clone->Steps()[0].get());
  ASSERT_NE(recast, nullptr);
  EXPECT_EQ(recast->id, ECharacterId::Amelia);
  EXPECT_EQ(recast->character, &amelia);
  // The graph's own record stays as authored.
  EXPECT_EQ(place->id, ECharacterId::Redorev);
  EXPECT_EQ(place->character, nullptr);
}

}  // namespace
