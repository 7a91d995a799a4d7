// Cutscene bubbles, emotion effects and the naming step: how long each lasts, what a
// skip leaves, and the one bubble an executor lets linger.
#include "meta/cutscenes/presentation/steps/speech_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/characters/character_database.h"
#include "step_test_world.h"
#include "storage/player_records.h"

namespace {

using contracts::EAnimName;
using contracts::ECharacterId;
using meta::ECharacterParticleType;
using test_characters::FakeCharacter;

// Runs the bubble, emotion and naming steps frame by frame against logging fakes, then reads their
// records from JSON. SpeechWorld adds texts, player names and two present characters to the shared
// step world, and hands them all to one bubble executor. That executor outlives each step, so a
// bubble left by one run is still known to the next. Time passes only through Frame or Frames, at
// 0.02 s a frame, so durations are checked as frame counts with a little slack.
struct BubbleLog : meta::IBubbleDialogController {
  void SetEnabled(bool) override {}
  float ShowBubble(contracts::ICharacter& character, const std::string& text, float duration,
                   meta::EBubbleType type) override {
    shown.push_back({character.CharacterId(), text, type});
    showing.push_back(character.CharacterId());
    // A duration that is not positive gets 0.5 s instead, so the caller is told a usable time in
    // either case.
    return duration > 0 ? duration : 0.5f;
  }
  bool RemoveBubble(contracts::ICharacter& character) override {
    // Erases each entry for the character and answers whether there was one, so a second removal
    // gives false.
    return std::erase(showing, character.CharacterId()) > 0;
  }
  struct Shown {
    ECharacterId id;
    std::string text;
    meta::EBubbleType type;
  };
  // The whole history: removal leaves it alone, so its size counts the bubbles that ever appeared,
  // while showing holds just those still up.
  std::vector<Shown> shown;
  std::vector<ECharacterId> showing;
};

// Members are built in declaration order, so the executor comes last, after all it is given. Alex
// and Amelia are the only characters in the database; a test that needs an absent one uses another
// id.
struct SpeechWorld : step_test::World {
  SpeechWorld() {
    player.SetPlayerName("Kim");
    player.SetDuckName("Quackers");
    // With the names set above, the step has to turn this into "Go Kim and Quackers!", which shows
    // that both placeholders are filled.
    texts.table["Quest_dialogues/Cheer"] = "Go {name} and {duck_name}!";
    database.Add(&alex);
    database.Add(&amelia);
  }
  step_test::Texts texts;
  storage::PlayerInfoStorage player;
  meta::CharacterDatabase database;
  BubbleLog bubbles;
  FakeCharacter alex{ECharacterId::Alex};
  FakeCharacter amelia{ECharacterId::Amelia};
  meta::ShowBubbleStepExecutor bubble{bubbles, texts, database, player, fibers};
};

// The lingering flag becomes Continue: the step then ends early and leaves the bubble to its
// timer, instead of waiting out the duration.
meta::ShowBubbleStepData Bubble(ECharacterId id, float duration, bool lingering) {
  meta::ShowBubbleStepData data;
  data.CharacterId = id;
  data.DialogText = "Quest_dialogues/Cheer";
  data.Duration = duration;
  data.Continue = lingering;
  data.BubbleType = meta::EBubbleType::LeftUp;
  return data;
}

TEST(SpeechSteps, ABubbleStaysItsTimeThenGoesAndAPlayedAnimationReturnsToIdle) {
  SpeechWorld w;
  auto data = Bubble(ECharacterId::Alex, 2.0f, false);
  data.PlayAnimation = true;
  data.AnimName = EAnimName::TALK;
  auto handle = w.Start(w.bubble.Execute(data, w.info));
  ASSERT_EQ(w.bubbles.shown.size(), 1u);
  EXPECT_EQ(w.bubbles.shown[0].text, "Go Kim and Quackers!");
  EXPECT_EQ(w.bubbles.shown[0].type, meta::EBubbleType::LeftUp);
  EXPECT_EQ(w.alex.animator.nextUpdates, std::vector<EAnimName>{EAnimName::TALK});
  // The step also notes the animation in the cutscene info shared between steps. The entry is
  // still there after the bubble has gone, with ResetEnd false at this point.
  ASSERT_EQ(w.info.AnimateCharacters.size(), 1u);
  EXPECT_EQ(w.info.AnimateCharacters[0].RunAnimation, EAnimName::TALK);
  EXPECT_FALSE(w.info.AnimateCharacters[0].ResetEnd);
  // Puts the animator into the played animation by hand, so the step ends with a character that is
  // in TALK and has to be sent back to IDLE.
  w.alex.animator.current = EAnimName::TALK;
  int frames = 0;
  // The cap of 500 makes a step that does not end fail the upper bound below instead of hanging
  // the test.
  while (handle.IsRunning() && frames < 500) {
    w.Frame(1);
    ++frames;
  }
  EXPECT_GE(frames, 100) << "2 seconds at 50 frames a second, then one frame";
  EXPECT_LE(frames, 102);
  EXPECT_TRUE(w.bubbles.showing.empty());
  EXPECT_EQ(w.alex.animator.nextUpdates, (std::vector<EAnimName>{EAnimName::TALK, EAnimName::IDLE}));
  EXPECT_EQ(w.info.AnimateCharacters.size(), 1u) << "the hide-dialog step settles the entry";

  // Skipped, or with the character away, nothing shows and no text is read.
  w.texts.asked.clear();
  w.info.Skip = true;
  // Frames counts only while the routine runs, so 0 means it ended inside the start call, without
  // waiting for a frame.
  EXPECT_EQ(w.Frames(w.bubble.Execute(data, w.info)), 0);
  w.info.Skip = false;
  // Sophie was not added to the database, which is how a character is away here.
  auto away = Bubble(ECharacterId::Sophie, 2.0f, false);
  EXPECT_EQ(w.Frames(w.bubble.Execute(away, w.info)), 0);
  // The one entry is from the first run; neither of these two added another.
  EXPECT_EQ(w.bubbles.shown.size(), 1u);
  EXPECT_TRUE(w.texts.asked.empty());
}

TEST(SpeechSteps, OneBubbleLingersAndTheNextBubbleStepTakesItAwayFirst) {
  SpeechWorld w;
  auto first = Bubble(ECharacterId::Alex, 3.0f, true);
  // The bubble is meant for 3 s, yet the step is over after one frame because it lingers.
  EXPECT_EQ(w.Frames(w.bubble.Execute(first, w.info)), 1);
  EXPECT_EQ(w.bubbles.showing, std::vector<ECharacterId>{ECharacterId::Alex});
  auto second = Bubble(ECharacterId::Amelia, 1.0f, true);
  auto handle = w.Start(w.bubble.Execute(second, w.info));
  EXPECT_TRUE(w.bubbles.showing.empty()) << "the first goes at once";
  w.Frame(1);
  EXPECT_EQ(w.bubbles.showing, std::vector<ECharacterId>{ECharacterId::Amelia}) << "a frame later the second shows";
  w.Frame(1);
  EXPECT_FALSE(handle.IsRunning());
  // 60 frames are 1.2 s, past the second bubble's 1 s.
  w.Frame(60);
  EXPECT_TRUE(w.bubbles.showing.empty()) << "its own timer took it away";
  // Another 4 s carries the test past the 3 s first asked for Alex's bubble, and no further bubble
  // may have appeared by then.
  w.Frame(200);
  EXPECT_EQ(w.bubbles.shown.size(), 2u);

  // A step broken off takes its bubble with it.
  auto stay = Bubble(ECharacterId::Alex, 5.0f, false);
  auto running = w.Start(w.bubble.Execute(stay, w.info));
  // Stops the routine first, so it cannot resume, and then lets the executor clear what the
  // routine left on screen.
  w.fibers.StopFiber(running);
  w.bubble.BreakExecution(stay);
  EXPECT_TRUE(w.bubbles.showing.empty());
}

// Two runs share the executor: the bubble one run leaves lingering is still taken away by
// its own timer after the other run's bubble has gone.
TEST(SpeechSteps, ALingeringBubbleKeepsItsTimerWhenAnotherRunsBubbleGoes) {
  SpeechWorld w;
  auto waiting = Bubble(ECharacterId::Amelia, 1.0f, false);
  // This step waits for its bubble, so it is still running when the next one starts on the same
  // executor.
  auto other = w.Start(w.bubble.Execute(waiting, w.info));
  auto lingering = Bubble(ECharacterId::Alex, 2.0f, true);
  w.Frames(w.bubble.Execute(lingering, w.info));
  // Amelia's bubble stays: a new bubble step takes away a lingering bubble, not one whose own step
  // is still waiting.
  EXPECT_EQ(w.bubbles.showing, (std::vector<ECharacterId>{ECharacterId::Amelia, ECharacterId::Alex}));
  // About 1.2 s in, which is past Amelia's 1 s but short of Alex's 2 s. The next 60 frames bring
  // it to about 2.4 s.
  w.Frame(60);
  EXPECT_FALSE(other.IsRunning());
  EXPECT_EQ(w.bubbles.showing, std::vector<ECharacterId>{ECharacterId::Alex});
  w.Frame(60);
  EXPECT_TRUE(w.bubbles.showing.empty()) << "its own timer took it away";
}

TEST(SpeechSteps, AnEffectLastsItsOwnTimeOrItsDurationWithContinue) {
  step_test::World w;
  step_test::Particles particles;
  meta::ShowEmojiStepExecutor emoji(particles);
  meta::ShowEmojiStepData data;
  data.CharacterId = ECharacterId::Alex;
  EXPECT_EQ(w.Frames(emoji.Execute(data, w.info)), 0) << "no effect: ends at once";
  EXPECT_TRUE(particles.shown.empty());

  data.Particles = ECharacterParticleType::Love;
  auto handle = w.Start(emoji.Execute(data, w.info));
  w.Frame(3);
  EXPECT_TRUE(handle.IsRunning()) << "until the effect exists";
  // The test plays the part of the particle controller and reports an effect of 0.5 s, which is 25
  // frames of 0.02 s.
  particles.timedCallback(0.5f);
  int frames = 0;
  while (handle.IsRunning() && frames < 100) {
    w.Frame(1);
    ++frames;
  }
  EXPECT_GE(frames, 25);
  EXPECT_LE(frames, 27);
  auto unmade = w.Start(emoji.Execute(data, w.info));
  // Starting the routine has already asked for a new effect and replaced the stored callback, so
  // this answers the second run. A length of 0 stands for an effect that was not made.
  particles.timedCallback(0.0f);
  w.Frame(1);
  EXPECT_FALSE(unmade.IsRunning()) << "an effect that could not be made does not wait";

  data.Continue = true;
  data.Duration = 3.0f;
  EXPECT_EQ(w.Frames(emoji.Execute(data, w.info)), 0);
  // The fake logs -2 for an effect with its own time, so 3 shows that the step took the overload
  // with a duration.
  EXPECT_FLOAT_EQ(particles.shown.back().duration, 3.0f);
  emoji.BreakExecution(data);
  // Exactly one entry: the earlier runs ended without hiding anything themselves, and only the
  // break did.
  EXPECT_EQ(particles.hidden, std::vector<ECharacterId>{ECharacterId::Alex});
}

// Opens the rename window on the fake stack as a real switch that takes frames, so the step has to
// live through it. The single variant fails the test, because the step must use the queued one.
struct RenameLog : meta::IRenameController {
  explicit RenameLog(step_test::Windows& windows) : windows(windows) {}
  void RenameSingle(meta::ESelectNameType) override { ADD_FAILURE() << "a cutscene goes back to itself"; }
  void RenameEnqueue(meta::ESelectNameType type) override {
    asked.push_back(type);
    windows.OpenEnqueue(ui::EWindowType::Rename);
  }
  step_test::Windows& windows;
  std::vector<meta::ESelectNameType> asked;
};

TEST(SpeechSteps, NamingIsNeverSkippedAndWaitsUntilTheRenameWindowIsLeft) {
  step_test::World w;
  RenameLog rename(w.windows);
  meta::EnterNameStepExecutor name(rename, w.windows, w.fibers);
  // The window stack reports a finished switch only to its listeners, so the executor has to be
  // registered to hear that the rename window was left.
  w.windows.listeners.push_back(&name);
  EXPECT_FALSE(name.IsCanSkip());
  meta::EnterNameStepData data;
  data.SelectNameType = meta::ESelectNameType::DuckName;
  w.info.Skip = true;
  // Begins a switch of two frames before the step starts. The request for a name may come only
  // once that has ended, which the three frames below allow for.
  w.windows.Switch(ui::EWindowType::Journal);
  auto handle = w.Start(name.Execute(data, w.info));
  EXPECT_TRUE(rename.asked.empty()) << "waits for the switch in progress";
  w.Frame(3);
  EXPECT_EQ(rename.asked, std::vector<meta::ESelectNameType>{meta::ESelectNameType::DuckName});
  // Ample frames for the rename window to become current; the step must still be running, since
  // only leaving the window ends it.
  w.Frame(10);
  EXPECT_EQ(w.windows.current, ui::EWindowType::Rename);
  EXPECT_TRUE(handle.IsRunning());
  // Going back is also a switch of two frames, so the step ends within the three that follow.
  w.windows.BackOnce();
  w.Frame(3);
  EXPECT_FALSE(handle.IsRunning());
}

TEST(SpeechSteps, RecordsReadByNameAndUnknownNamesFail) {
  meta::CutsceneStepKinds kinds;
  meta::AddSpeechStepKinds(kinds);
  auto bubble =
      kinds.FindNode("ShowBubbleNode")
          ->read(
              R"({"CharacterId": "Redorev", "DialogText": "Quest_dialogues/Hi", "BubbleType": "RightUp", "AnimName": "TALK"})");
  ASSERT_TRUE(bubble) << bubble.Error().Text();
  EXPECT_EQ(static_cast<const meta::ShowBubbleStepData&>(**bubble).BubbleType, meta::EBubbleType::RightUp);
  auto brief = kinds.FindNode("ShowEmojiNode")->read(R"({"CharacterId": "Alex", "Particles": "Joy", "Duration": -1})");
  ASSERT_TRUE(brief) << brief.Error().Text();
  // A negative duration is kept as written, neither refused nor raised to zero.
  EXPECT_FLOAT_EQ(static_cast<const meta::ShowEmojiStepData&>(**brief).Duration, -1.0f) << "gone at the next frame";
  auto name = kinds.FindNode("EnterNameNode")->read(R"({"SelectNameType": "DuckName"})");
  ASSERT_TRUE(name);
  // The record does not give this field, so 15 is the default.
  EXPECT_EQ(static_cast<const meta::EnterNameStepData&>(**name).MaxLengthName, 15);
  // The authored fields no step reads still travel with the record and its clones.
  auto carried = kinds.FindNode("ShowBubbleNode")
                     ->read(R"({"CharacterId": "Alex", "DialogText": "x", "TargetObject": "Terrace/Table"})");
  ASSERT_TRUE(carried) << carried.Error().Text();
  // Reads the field from the clone rather than the record, so a clone that dropped it would fail
  // here. The temporary clone lives until the comparison is done.
  EXPECT_EQ(static_cast<const meta::ShowBubbleStepData&>(*(*carried)->Clone()).TargetObject, "Terrace/Table");
  auto listed = kinds.FindNode("EnterNameNode")
                    ->read(R"({"SelectNameType": "PlayerName", "NamesCollection": {"Names": ["Ann", "Bo"]}})");
  ASSERT_TRUE(listed) << listed.Error().Text();
  EXPECT_EQ(static_cast<const meta::EnterNameStepData&>(*(*listed)->Clone()).NamesCollection.Names,
            (std::vector<std::string>{"Ann", "Bo"}));
  // The field is the path the error must name; for a nested value it is dotted, as in
  // NamesCollection.Names.
  struct Bad {
    const char* node;
    const char* data;
    const char* field;
  };
  for (const Bad& bad :
       {Bad{"ShowEmojiNode", R"({"CharacterId": "Alex", "Particles": "Anger"})", "Particles"},
        Bad{"ShowEmojiNode", R"({"CharacterId": "Nobody", "Particles": "Joy"})", "CharacterId"},
        Bad{"ShowBubbleNode", R"({"CharacterId": "Alex", "DialogText": "x", "BubbleType": "Up"})", "BubbleType"},
        Bad{"EnterNameNode", R"({"SelectNameType": "PetName"})", "SelectNameType"},
        Bad{"EnterNameNode", R"({"NamesCollection": {"Names": "Ann"}})", "NamesCollection.Names"}}) {
    auto result = kinds.FindNode(bad.node)->read(bad.data);
    // Stops the test if the read succeeded, since the next line asks for its error.
    ASSERT_FALSE(result) << bad.data;
    EXPECT_EQ(result.Error().field, bad.field) << bad.data;
  }
  // Absent fields keep their zero values: a step naming no character finds none and ends.
  auto silent = kinds.FindNode("ShowBubbleNode")->read(R"({"CharacterId": "Alex"})");
  ASSERT_TRUE(silent) << silent.Error().Text();
  EXPECT_EQ(static_cast<const meta::ShowBubbleStepData&>(**silent).DialogText, "");
  auto nobody = kinds.FindNode("ShowBubbleNode")->read(R"({"DialogText": "x"})");
  ASSERT_TRUE(nobody) << nobody.Error().Text();
  // Compared with a freshly built record, so the test does not spell out the default a second
  // time.
  EXPECT_EQ(static_cast<const meta::ShowBubbleStepData&>(**nobody).CharacterId, meta::ShowBubbleStepData{}.CharacterId);
  auto plain = kinds.FindNode("ShowEmojiNode")->read(R"({})");
  ASSERT_TRUE(plain) << plain.Error().Text();
  EXPECT_EQ(static_cast<const meta::ShowEmojiStepData&>(**plain).Particles, meta::ECharacterParticleType::None);
}

}  // namespace
