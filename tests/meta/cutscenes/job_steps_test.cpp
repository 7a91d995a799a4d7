// Cutscene steps that give characters jobs and props: played and skipped, and for a
// character that arrives late.
#include "meta/cutscenes/presentation/steps/job_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/characters/character_jobs.h"
#include "step_test_world.h"

namespace {

using contracts::EAnimName;
using contracts::ECharacterId;
using contracts::ECharacterProbType;

// Plays and skips the steps that hand characters jobs and props, then checks what reached the job
// controller or the character. Job calls are logged by a double, while props are read from fake
// characters that the shared test world either has present or delivers later. The order of setting
// Skip and delivering a character matters, since a waiting step acts on the flag as it stands when
// the character comes. The last test parses the same kinds of records from JSON.
struct JobsLog : meta::ICharacterJobController {
  void ActivateJob(const meta::CharacterJobInfo&) override {}
  void CreateJob(ECharacterId id, const std::string& point, const std::string& watch,
                 const std::vector<EAnimName>& animations) override {
    created.push_back({id, point, watch, animations});
  }
  void RemoveJob(ECharacterId id) override { removed.push_back(id); }
  // The four arguments are kept as one CharacterJobInfo, so a whole job can be compared at once.
  std::vector<meta::CharacterJobInfo> created;
  std::vector<ECharacterId> removed;
};

TEST(JobSteps, AJobIsGivenOrTakenPlayedOrSkippedAndItsCloneOwnsItsList) {
  step_test::World w;
  JobsLog jobs;
  meta::JobStepExecutor executor(jobs);
  meta::JobStepData data;
  data.CharacterId = ECharacterId::Sophie;
  data.PointId = "KitchenStove";
  data.WatchPointId = "KitchenStoveWatch";
  data.Active = true;
  data.AnimList = {EAnimName::COOK1, EAnimName::COOK2};
  EXPECT_EQ(w.Frames(executor.Execute(data, w.info)), 1);
  w.info.Skip = true;
  executor.ExecuteSkipped(data, w.info);
  // One job from the played run and one from the skipped run: skipping a cutscene still has to
  // leave the character at work.
  ASSERT_EQ(jobs.created.size(), 2u);
  EXPECT_EQ(jobs.created[0],
            (meta::CharacterJobInfo{
                ECharacterId::Sophie, "KitchenStove", "KitchenStoveWatch", {EAnimName::COOK1, EAnimName::COOK2}}));
  // The same record now takes the job away. The single entry in `removed` also shows that the two
  // active runs removed nothing.
  data.Active = false;
  executor.ExecuteSkipped(data, w.info);
  EXPECT_EQ(jobs.removed, std::vector<ECharacterId>{ECharacterId::Sophie});

  // Adding to the clone's list must leave the source at two animations; a shared list would show
  // three.
  auto clone = data.Clone();
  static_cast<meta::JobStepData&>(*clone).AnimList.push_back(EAnimName::WAVE);
  EXPECT_EQ(data.AnimList.size(), 2u);
}

TEST(JobSteps, ASkippedRunTakesPropsAwayButHandsNoTemporaryOneOut) {
  step_test::World w;
  test_characters::FakeCharacter alex{ECharacterId::Alex};
  // With the character present the step needs no waiting and lasts one frame.
  w.characters.present[ECharacterId::Alex] = &alex;
  meta::ProbsStepExecutor probs(w.characters);
  meta::ProbsStepData show;
  show.CharacterId = ECharacterId::Alex;
  show.Probs = ECharacterProbType::BROOM;
  show.Active = true;
  // Copied from `show`, so the two records differ in Active alone.
  meta::ProbsStepData hide = show;
  hide.Active = false;

  EXPECT_EQ(w.Frames(probs.Execute(show, w.info)), 1);
  ASSERT_EQ(alex.props.size(), 1u);
  EXPECT_TRUE(alex.props[0].Active);
  EXPECT_FALSE(alex.props[0].Save);
  EXPECT_EQ(alex.props[0].Probs, ECharacterProbType::BROOM);
  w.info.Skip = true;
  probs.ExecuteSkipped(show, w.info);
  probs.ExecuteSkipped(hide, w.info);
  // Two entries after three calls: the played show and the skipped hide. The skipped show handed
  // nothing out.
  ASSERT_EQ(alex.props.size(), 2u);
  EXPECT_FALSE(alex.props[1].Active);

  // A played step whose character comes after the skip began counts as skipped.
  w.info.Skip = false;
  // With nobody present, Execute has to wait. Skip is raised after the start and before the
  // delivery, so the step began as played and gets its character in a skipped run.
  w.characters.present.clear();
  auto handle = w.Start(probs.Execute(show, w.info));
  w.info.Skip = true;
  w.characters.Deliver(alex);
  w.Frame(1);
  EXPECT_FALSE(handle.IsRunning());
  // The late character receives no prop, yet the routine has ended instead of waiting on.
  EXPECT_EQ(alex.props.size(), 2u);
}

TEST(JobSteps, ASavedPropIsSwitchedWhetherPlayedOrSkippedAndOnALateCharacter) {
  step_test::World w;
  test_characters::FakeCharacter alex{ECharacterId::Alex};
  meta::CachedProbsStepExecutor cached(w.characters);
  meta::CachedProbsStepData data;
  data.CharacterId = ECharacterId::Alex;
  data.Probs = ECharacterProbType::DUCK_HAT;
  data.Active = true;
  data.Immediately = true;
  EXPECT_EQ(w.Frames(cached.Execute(data, w.info)), 1) << "does not wait for the character";
  EXPECT_TRUE(alex.props.empty());
  // The request left by Execute reaches the character only now, after its routine has ended.
  w.characters.Deliver(alex);
  w.info.Skip = true;
  cached.ExecuteSkipped(data, w.info);
  // One entry from the late delivery, one from the skipped call. Unlike the temporary prop above,
  // a saved one is given in a skipped run too.
  ASSERT_EQ(alex.props.size(), 2u);
  for (const auto& prop : alex.props) {
    EXPECT_TRUE(prop.Save);
    EXPECT_TRUE(prop.Active);
    EXPECT_TRUE(prop.Immediately);
  }
  // A re-cast record acts on its own character.
  test_characters::FakeCharacter amelia{ECharacterId::Amelia};
  // CharacterId still says Alex, so the prop reaching Amelia shows that the Character pointer wins
  // over the id.
  data.Character = &amelia;
  cached.ExecuteSkipped(data, w.info);
  EXPECT_EQ(amelia.props.size(), 1u);
}

// Names in the JSON must match enum values; an unknown one fails the read instead of falling back
// to a default.
TEST(JobSteps, RecordsReadPropsAndAnimationListsByName) {
  meta::CutsceneStepKinds kinds;
  meta::AddJobStepKinds(kinds);
  auto job = kinds.FindNode("JobNode")->read(
      R"({"CharacterId": "Redorev", "PointId": "HostCounter", "Active": true, "AnimList": ["IDLE", "TALK"]})");
  ASSERT_TRUE(job) << job.Error().Text();
  EXPECT_EQ(static_cast<const meta::JobStepData&>(**job).AnimList,
            (std::vector<EAnimName>{EAnimName::IDLE, EAnimName::TALK}));
  auto prop = kinds.FindNode("CachedProbsNode")->read(R"({"CharacterId": "Alex", "Probs": "RAKE", "Active": true})");
  ASSERT_TRUE(prop);
  EXPECT_EQ(static_cast<const meta::CachedProbsStepData&>(**prop).Probs, ECharacterProbType::RAKE);
  auto unknown = kinds.FindNode("ProbsNode")->read(R"({"CharacterId": "Alex", "Probs": "SWORD"})");
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.Error().field, "Probs");
  // One bad name is enough to refuse the whole list, even after a good one.
  auto badList = kinds.FindNode("JobNode")->read(R"({"CharacterId": "Alex", "AnimList": ["IDLE", "FLY"]})");
  ASSERT_FALSE(badList);
  EXPECT_NE(badList.Error().Text().find("AnimList"), std::string::npos);
}

}  // namespace
