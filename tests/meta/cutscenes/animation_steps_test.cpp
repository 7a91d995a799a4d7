// Cutscene steps that play a character's animations, set its animator flags, switch its
// pose set and swap its template.
#include "meta/cutscenes/presentation/steps/animation_steps.h"

#include <gtest/gtest.h>

#include <vector>

#include "meta/characters/character_database.h"
#include "step_test_world.h"

namespace {

using contracts::EAnimName;
using contracts::ECharacterId;
using meta::ECharacterParticleType;
using test_characters::FakeCharacter;

// Only JOY has an effect, which lets the tests set it against TALK, an animation that must show
// none.
struct AnimationConverter : meta::ICharacterParticleAnimationConverter {
  ECharacterParticleType Convert(EAnimName animation) const override {
    return animation == EAnimName::JOY ? ECharacterParticleType::Joy : ECharacterParticleType::None;
  }
};

// Member order matters: play is built from particles and converter, so both must be declared
// before it, while characters comes from the base and is already there. A test brings alex in
// itself, through Deliver or the present map.
struct AnimationWorld : step_test::World {
  step_test::Particles particles;
  AnimationConverter converter;
  meta::PlayCharAnimationStepExecutor play{characters, particles, converter};
  FakeCharacter alex{ECharacterId::Alex, {1, 0, 2}};
};

// The lasting argument chooses between the step's two behaviours: false plays once and waits for
// the end, true starts the animation and lets the cutscene go on.
meta::PlayCharAnimStepData Play(EAnimName animation, bool lasting) {
  meta::PlayCharAnimStepData data;
  data.CharacterId = ECharacterId::Alex;
  data.AnimName = animation;
  data.Continue = lasting;
  return data;
}

TEST(AnimationSteps, AOneShotWaitsForItsCharacterAndItsEndWithItsEffectShownThroughout) {
  AnimationWorld w;
  auto data = Play(EAnimName::JOY, false);
  auto handle = w.Start(w.play.Execute(data, w.info));
  w.Frame(3);
  EXPECT_TRUE(handle.IsRunning()) << "waits for the character";
  EXPECT_TRUE(w.alex.animator.oneShots.empty());
  w.characters.Deliver(w.alex);
  w.Frame(3);
  ASSERT_EQ(w.alex.animator.oneShots, std::vector<EAnimName>{EAnimName::JOY});
  ASSERT_EQ(w.particles.shown.size(), 1u);
  EXPECT_EQ(w.particles.shown[0].type, ECharacterParticleType::Joy);
  EXPECT_FLOAT_EQ(w.particles.shown[0].duration, -1) << "no time limit";
  EXPECT_TRUE(handle.IsRunning()) << "until the animation has played";
  EXPECT_TRUE(w.particles.hidden.empty());
  // Calling the stored callback by hand stands for the end of the animation. The frame after it
  // lets the waiting step resume, hide the effect and finish.
  w.alex.animator.onOneShot();
  w.Frame(1);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(w.particles.hidden, std::vector<ECharacterId>{ECharacterId::Alex});
  EXPECT_TRUE(w.info.AnimateCharacters.empty());

  // An animation without an effect shows and hides none.
  auto plain = Play(EAnimName::TALK, false);
  // No frame runs between this start and the callback below: with Alex already delivered, the step
  // is expected to reach the animator within Start.
  auto second = w.Start(w.play.Execute(plain, w.info));
  w.alex.animator.onOneShot();
  w.Frame(1);
  EXPECT_FALSE(second.IsRunning());
  // Both counts are still those of the JOY run above.
  EXPECT_EQ(w.particles.shown.size(), 1u);
  EXPECT_EQ(w.particles.hidden.size(), 1u);
}

TEST(AnimationSteps, ALastingAnimationGoesOnAndLeavesOneResetEntryPerCharacter) {
  AnimationWorld w;
  w.characters.present[ECharacterId::Alex] = &w.alex;
  // The old entry for Alex must be replaced and the one for Amelia left alone. The first run turns
  // [Alex, Amelia] into [Amelia, Alex], and the second removes and appends Alex again, so the size
  // stays 2 and Alex stays at index 1.
  w.info.AnimateCharacters.push_back({ECharacterId::Alex, EAnimName::TALK, false});
  w.info.AnimateCharacters.push_back({ECharacterId::Amelia, EAnimName::TALK, false});
  auto data = Play(EAnimName::JOY, true);
  EXPECT_EQ(w.Frames(w.play.Execute(data, w.info)), 0) << "ends in the frame the character was delivered";
  EXPECT_EQ(w.Frames(w.play.Execute(data, w.info)), 0);
  // A lasting animation reaches the animator through nextUpdates, not as a one-shot, once for each
  // run.
  EXPECT_EQ(w.alex.animator.nextUpdates, (std::vector<EAnimName>{EAnimName::JOY, EAnimName::JOY}));
  ASSERT_EQ(w.particles.shown.size(), 2u);
  // The step does not stay to hide this effect, so it is shown with a limit, unlike the -1 of a
  // one-shot.
  EXPECT_FLOAT_EQ(w.particles.shown[1].duration, 1.0f);
  ASSERT_EQ(w.info.AnimateCharacters.size(), 2u);
  EXPECT_EQ(w.info.AnimateCharacters[1].Id, ECharacterId::Alex) << "the old entry removed, the new one last";
  // The seeded entries hold false and TALK, so true and IDLE show that this entry was written by
  // the step.
  EXPECT_TRUE(w.info.AnimateCharacters[1].ResetEnd);
  EXPECT_EQ(w.info.AnimateCharacters[1].RunAnimation, EAnimName::IDLE);
}

TEST(AnimationSteps, FlagsAndPoseSetsWhenPlayedAndNothingWhenSkipped) {
  AnimationWorld w;
  meta::SetBoolAnimationStepExecutor flag(w.characters);
  meta::CharChangeStateStepExecutor pose(w.characters);
  meta::SetCharBoolStepData flagData;
  flagData.CharacterId = ECharacterId::Alex;
  flagData.BoolName = "Happy";
  flagData.Active = true;
  meta::CharChangeStateStepData poseData;
  poseData.CharacterId = ECharacterId::Alex;
  poseData.AnimStateName = contracts::EAnimStateName::WithBox;

  // Alex is not there yet, so the flag is only requested; it shows up in bools once he is
  // delivered below.
  EXPECT_EQ(w.Frames(flag.Execute(flagData, w.info)), 1) << "does not wait for the character";
  auto waiting = w.Start(pose.Execute(poseData, w.info));
  w.Frame(2);
  EXPECT_TRUE(waiting.IsRunning()) << "the pose set waits for its character";
  w.characters.Deliver(w.alex);
  w.Frame(1);
  EXPECT_FALSE(waiting.IsRunning());
  EXPECT_EQ(w.alex.animator.bools, (std::vector<std::pair<std::string, bool>>{{"Happy", true}}));
  EXPECT_EQ(w.alex.animator.states, std::vector<contracts::EAnimStateName>{contracts::EAnimStateName::WithBox});

  // Skipping is tried both ways, through Execute with Skip set and through ExecuteSkipped. The
  // flag step still takes its one frame under Execute, and the sizes of 1 checked afterwards come
  // from the played part above.
  w.info.Skip = true;
  EXPECT_EQ(w.Frames(flag.Execute(flagData, w.info)), 1);
  EXPECT_EQ(w.Frames(pose.Execute(poseData, w.info)), 0);
  auto lasting = Play(EAnimName::JOY, true);
  EXPECT_EQ(w.Frames(w.play.Execute(lasting, w.info)), 0);
  flag.ExecuteSkipped(flagData, w.info);
  pose.ExecuteSkipped(poseData, w.info);
  w.play.ExecuteSkipped(lasting, w.info);
  EXPECT_EQ(w.alex.animator.bools.size(), 1u);
  EXPECT_EQ(w.alex.animator.states.size(), 1u);
  EXPECT_TRUE(w.alex.animator.nextUpdates.empty());
  EXPECT_TRUE(w.info.AnimateCharacters.empty());

  // A record of another kind does nothing (the flag step still lasts its frame).
  w.info.Skip = false;
  EXPECT_EQ(w.Frames(flag.Execute(poseData, w.info)), 1);
  EXPECT_EQ(w.Frames(pose.Execute(flagData, w.info)), 0);
  EXPECT_EQ(w.Frames(w.play.Execute(flagData, w.info)), 0);
  EXPECT_EQ(w.alex.animator.bools.size(), 1u);
}

TEST(AnimationSteps, ATemplateSwapKeepsPlaceFacingAndAnimationAlsoWhenSkipped) {
  for (bool skipped : {false, true}) {
    AnimationWorld w;
    meta::CharacterDatabase database;
    database.Add(&w.alex);
    w.characters.present[ECharacterId::Alex] = &w.alex;
    // Place, facing and current animation are given values that a fresh character would not have,
    // so finding them on the new one proves they were carried over. The place is the {1, 0, 2}
    // alex was built with.
    w.alex.move.eulerAngles = {0, 90, 0};
    w.alex.animator.current = EAnimName::TALK;
    meta::CharChangeBlueprintStepExecutor swap(database, w.characters);
    meta::CharChangeBlueprintStepData data;
    data.CharacterId = ECharacterId::Alex;
    data.BlueprintId = ECharacterId::AlexClown;
    if (skipped)
      swap.ExecuteSkipped(data, w.info);
    else
      EXPECT_EQ(w.Frames(swap.Execute(data, w.info)), 1) << "does not wait for the new template";
    // The old character is already gone before the new template arrives, so the step must have
    // noted its state earlier.
    EXPECT_TRUE(w.alex.removed);
    EXPECT_EQ(database.Get(ECharacterId::Alex), nullptr);
    // Each pair holds the id that is kept and the template that is wanted. This is an assertion
    // because the callback used below belongs to that request.
    ASSERT_EQ(w.characters.blueprintRequests,
              (std::vector<std::pair<ECharacterId, ECharacterId>>{{ECharacterId::Alex, ECharacterId::AlexClown}}));
    // The replacement answers to Alex, not AlexClown, since only the template changes. It starts
    // disabled so that the check below shows the callback enabling it.
    FakeCharacter clown{ECharacterId::Alex};
    clown.enabled = false;
    w.characters.blueprintCallback(clown);
    EXPECT_TRUE(clown.enabled);
    EXPECT_EQ(clown.move.teleports, (std::vector<engine::Vec3>{{1, 0, 2}}));
    EXPECT_EQ(clown.move.eulerAngles, (engine::Vec3{0, 90, 0}));
    EXPECT_EQ(clown.animator.resets, 1);
    EXPECT_EQ(clown.animator.played, std::vector<EAnimName>{EAnimName::TALK});
  }
}

TEST(AnimationSteps, RecordsNameKnownCharactersAnimationsAndPoseSets) {
  meta::CutsceneStepKinds kinds;
  // The kinds must be added before the lookups below, which use the result of FindNode without
  // checking it.
  meta::AddAnimationStepKinds(kinds);
  auto read =
      kinds.FindNode("PlayCharAnimNode")->read(R"({"CharacterId": "Alex", "AnimName": "CLAPHANDS", "Continue": true})");
  ASSERT_TRUE(read) << read.Error().Text();
  // The first star opens the result and the second the record it holds. The static_cast is
  // unchecked and relies on this node name producing this record type.
  const auto& play = static_cast<const meta::PlayCharAnimStepData&>(**read);
  EXPECT_EQ(play.AnimName, EAnimName::CLAPHANDS);
  EXPECT_TRUE(play.Continue);
  // The character is given here as a number and the template as a name; both forms must be read.
  auto swap = kinds.FindNode("CharChangeBlueprintNode")->read(R"({"CharacterId": 1, "BlueprintId": "AlexPromo"})");
  ASSERT_TRUE(swap);
  EXPECT_EQ(static_cast<const meta::CharChangeBlueprintStepData&>(**swap).BlueprintId, ECharacterId::AlexPromo);
  // Each row spoils a single field and keeps the others valid, so the error must name that field:
  // "FLY" beside a valid "Alex" has to report AnimName.
  struct Bad {
    const char* node;
    const char* data;
    const char* field;
  };
  for (const Bad& bad :
       {Bad{"PlayCharAnimNode", R"({"CharacterId": "Nobody", "AnimName": "JOY"})", "CharacterId"},
        Bad{"PlayCharAnimNode", R"({"CharacterId": "Alex", "AnimName": "FLY"})", "AnimName"},
        Bad{"ChangeCharStateNode", R"({"CharacterId": "Alex", "AnimStateName": "Swim"})", "AnimStateName"}}) {
    auto result = kinds.FindNode(bad.node)->read(bad.data);
    ASSERT_FALSE(result) << bad.data;
    EXPECT_EQ(result.Error().field, bad.field) << bad.data;
  }
}

}  // namespace
