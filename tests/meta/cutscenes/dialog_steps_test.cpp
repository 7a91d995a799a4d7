// Cutscene dialog lines and the closing of the dialog window: what the window is fed,
// when a line ends, skipping, and the talk animations of speakers.
#include "meta/cutscenes/presentation/steps/dialog_steps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "meta/characters/character_database.h"
#include "meta/profile/names.h"
#include "step_test_world.h"
#include "storage/player_records.h"

namespace {

using contracts::EAnimName;
using contracts::ECharacterId;
using meta::DialogCharacterData;
using meta::ECharacterEmote;
using test_characters::FakeCharacter;

struct DialogWindowLog : meta::ICharacterDialogsController {
  void SetupDialog(std::function<void()> onContinue, std::function<void()> onSkip) override {
    ++setups;
    continued = std::move(onContinue);
    skipped = std::move(onSkip);
    inserted.clear();
  }
  void InsertCharacter(const DialogCharacterData& data) override { inserted.push_back(data); }
  void SetMessage(const std::string& message) override { messages.push_back(message); }
  int setups = 0;
  std::function<void()> continued;
  std::function<void()> skipped;
  std::vector<DialogCharacterData> inserted;
  std::vector<std::string> messages;
};

struct DialogWorld : step_test::World {
  DialogWorld() {
    player.SetPlayerName("Kim");
    player.SetDuckName("Quackers");
    texts.table["Quest_dialogues/Hello"] = "Hi {name}, {name}! Meet {duck_name}.";
    texts.table["Story/Bye"] = "Bye";
    windows.listeners.push_back(&hide);
  }
  step_test::Texts texts;
  storage::PlayerInfoStorage player;
  DialogWindowLog dialogs;
  meta::CharacterDatabase database;
  meta::DialogStepExecutor line{characters, texts, dialogs, windows, player};
  meta::HideDialogWindowExecutor hide{database, windows};
};

// A line fills "{name}" and "{duck_name}" with the saved names, the empty text for the
// unnamed.
TEST(DialogSteps, ALineNamesTheNamedAsSavedAndTheUnnamedByTheEmptyText) {
  struct Case {
    const char* player;
    const char* duck;
    const char* line;
  };
  for (const Case& c :
       {Case{"", "", "Hi , ! Meet ."}, Case{"Player", "", "Hi Player, Player! Meet ."},
        Case{"Kim", "Duck", "Hi Kim, Kim! Meet Duck."}, Case{"", "Quackers", "Hi , ! Meet Quackers."}}) {
    DialogWorld w;
    w.player.SetPlayerName(c.player);
    w.player.SetDuckName(c.duck);
    EXPECT_EQ(meta::DialogLineText("", "Hello", w.texts, w.player), c.line) << '"' << c.player << '"';
  }
}

meta::DialogStepData Line(std::vector<meta::CutsceneCharacterInfo> who, int speaker, const char* key = "Hello") {
  meta::DialogStepData data;
  data.characterInfos = std::move(who);
  data.selectedCharIndex = speaker;
  data.dialogText = key;
  return data;
}

TEST(DialogSteps, ALineOpensTheWindowFillsItsSlotsAndEndsOnContinueNoSoonerThanItsPause) {
  DialogWorld w;
  auto data = Line({{ECharacterId::Alex, ECharacterEmote::HAPPY},
                    {ECharacterId::None, ECharacterEmote::NORMAL},
                    {ECharacterId::Amelia, ECharacterEmote::SAD}},
                   2);
  auto handle = w.Start(w.line.Execute(data, w.info));
  EXPECT_EQ(w.windows.opened, std::vector<ui::EWindowType>{ui::EWindowType::CharacterDialog});
  ASSERT_EQ(w.dialogs.inserted.size(), 2u) << "a None slot stays hidden";
  EXPECT_EQ(w.dialogs.inserted[0].OccupiedSlot, 0);
  EXPECT_FALSE(w.dialogs.inserted[0].IsSpeaking);
  EXPECT_EQ(w.dialogs.inserted[1].OccupiedSlot, 2);
  EXPECT_EQ(w.dialogs.inserted[1].CharacterId, ECharacterId::Amelia);
  EXPECT_EQ(w.dialogs.inserted[1].CharacterEmotion, ECharacterEmote::SAD);
  EXPECT_TRUE(w.dialogs.inserted[1].IsSpeaking);
  EXPECT_EQ(w.dialogs.messages, std::vector<std::string>{"Hi Kim, Kim! Meet Quackers."});
  ASSERT_TRUE(w.dialogs.skipped) << "the run is skippable";

  // A press during the window's opening and the pause counts, but the line lasts them.
  w.dialogs.continued();
  int frames = 0;
  while (handle.IsRunning() && frames < 100) {
    w.Frame(1);
    ++frames;
  }
  EXPECT_GE(frames, 2 + 15) << "the opening, then 0.3 s";
  EXPECT_TRUE(w.info.Continue);
  EXPECT_FALSE(w.info.Skip);

  // The next line finds the window open: it only replaces portraits and text.
  auto next = Line({{ECharacterId::Alex, ECharacterEmote::NORMAL}}, 0, "Bye");
  next.localizationTab = "Story/";
  auto second = w.Start(w.line.Execute(next, w.info));
  EXPECT_EQ(w.windows.opened.size(), 1u);
  EXPECT_EQ(w.dialogs.messages.back(), "Bye");
  w.Frame(20);
  EXPECT_TRUE(second.IsRunning()) << "waits for continue";
  w.dialogs.continued();
  w.Frame(1);
  EXPECT_FALSE(second.IsRunning());
}

TEST(DialogSteps, SkipEndsTheLineLaterLinesDoNothingAndTheHideClosesTheWindow) {
  DialogWorld w;
  auto data = Line({{ECharacterId::Alex, ECharacterEmote::NORMAL}}, 0);
  auto handle = w.Start(w.line.Execute(data, w.info));
  w.Frame(20);
  w.dialogs.skipped();
  w.Frame(1);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(w.info.Skip);
  EXPECT_EQ(w.Frames(w.line.Execute(data, w.info)), 0) << "a line in a skipped run";
  w.line.ExecuteSkipped(data, w.info);
  EXPECT_EQ(w.dialogs.setups, 1);
  ASSERT_EQ(w.windows.current, ui::EWindowType::CharacterDialog);
  meta::HideDialogWindowStepData hideData;
  w.hide.ExecuteSkipped(hideData, w.info);
  EXPECT_EQ(w.windows.backs, 1);
  w.Frame(3);
  w.hide.ExecuteSkipped(hideData, w.info);
  EXPECT_EQ(w.windows.backs, 1) << "nothing to close";

  // Without a skippable run there is no skip control.
  contracts::CutsceneInfo fixed(false);
  auto strict = w.Start(w.line.Execute(data, fixed));
  EXPECT_FALSE(w.dialogs.skipped);
  w.Frame(30);
  EXPECT_TRUE(strict.IsRunning());
}

TEST(DialogSteps, ASpeakersTalkGoesOnAcrossItsLinesAndTheHideSettlesIt) {
  DialogWorld w;
  FakeCharacter alex{ECharacterId::Alex};
  FakeCharacter amelia{ECharacterId::Amelia};
  w.characters.present[ECharacterId::Alex] = &alex;
  w.database.Add(&alex);
  w.database.Add(&amelia);
  auto data = Line({{ECharacterId::Alex, ECharacterEmote::NORMAL}}, 0);
  data.PlayAnimation = true;
  data.AnimName = EAnimName::TALK;
  for (int i = 0; i < 2; ++i) {
    auto handle = w.Start(w.line.Execute(data, w.info));
    w.dialogs.continued();
    w.Frame(30);
    EXPECT_FALSE(handle.IsRunning());
  }
  EXPECT_EQ(alex.animator.oneShots, std::vector<EAnimName>{EAnimName::TALK}) << "started once, not restarted";
  EXPECT_EQ(alex.animator.breaks, 1) << "the first line's idle was cancelled";
  EXPECT_EQ(alex.animator.nextUpdates, (std::vector<EAnimName>{EAnimName::IDLE, EAnimName::IDLE}));
  ASSERT_EQ(w.info.AnimateCharacters.size(), 1u);
  EXPECT_FALSE(w.info.AnimateCharacters[0].ResetEnd);

  // A line with another animation drops a lasting entry, so the end does not reset it.
  w.info.AnimateCharacters[0] = {ECharacterId::Alex, EAnimName::JOY, true};
  data.AnimName = EAnimName::WAVE;
  auto other = w.Start(w.line.Execute(data, w.info));
  ASSERT_EQ(w.info.AnimateCharacters.size(), 1u);
  EXPECT_EQ(w.info.AnimateCharacters[0].RunAnimation, EAnimName::WAVE);
  EXPECT_FALSE(w.info.AnimateCharacters[0].ResetEnd);
  w.dialogs.continued();
  w.Frame(30);
  EXPECT_FALSE(other.IsRunning());

  // The hide waits for the window to have gone; a walking character keeps walking.
  amelia.animator.current = EAnimName::WALK;
  w.info.AnimateCharacters.push_back({ECharacterId::Amelia, EAnimName::TALK, false});
  alex.animator.current = EAnimName::WAVE;
  alex.animator.played.clear();
  meta::HideDialogWindowStepData hideData;
  auto hiding = w.Start(w.hide.Execute(hideData, w.info));
  EXPECT_EQ(w.windows.backs, 1);
  w.Frame(1);
  EXPECT_TRUE(hiding.IsRunning()) << "until the switch leaves the dialog window";
  EXPECT_FALSE(w.info.AnimateCharacters.empty());
  w.Frame(3);
  EXPECT_FALSE(hiding.IsRunning());
  EXPECT_EQ(alex.animator.played, std::vector<EAnimName>{EAnimName::IDLE});
  EXPECT_TRUE(amelia.animator.played.empty());
  EXPECT_TRUE(w.info.AnimateCharacters.empty());
  EXPECT_EQ(w.Frames(w.hide.Execute(hideData, w.info)), 1) << "no window: it settles and lasts a frame";
}

// At a line's end the speaker is asked for whether or not the line animates, so a speaker
// who is not on the scene is brought onto it; only an animating line asks it for idle.
TEST(DialogSteps, ALinesEndAsksForItsSpeakerWhoIsIdledOnlyWhenTheLineAnimates) {
  for (const bool animates : {false, true}) {
    DialogWorld w;
    auto data = Line({{ECharacterId::Amelia, ECharacterEmote::NORMAL}}, 0);
    data.PlayAnimation = animates;
    data.AnimName = EAnimName::TALK;
    auto handle = w.Start(w.line.Execute(data, w.info));
    w.dialogs.continued();
    w.Frame(30);
    EXPECT_FALSE(handle.IsRunning());
    FakeCharacter amelia{ECharacterId::Amelia};
    amelia.animator.current = EAnimName::TALK;
    ASSERT_FALSE(w.characters.pending.empty()) << "the speaker is asked for, animating " << animates;
    EXPECT_EQ(w.characters.pending.back().first, ECharacterId::Amelia);
    w.characters.Deliver(amelia);
    EXPECT_EQ(amelia.animator.nextUpdates,
              animates ? std::vector<EAnimName>{EAnimName::IDLE} : std::vector<EAnimName>{})
        << "animating " << animates;
  }
}

TEST(DialogSteps, RecordsReadTheirSpeakersAndASpeakerOutsideTheListIsNone) {
  meta::CutsceneStepKinds kinds;
  meta::AddDialogStepKinds(kinds);
  auto read = kinds.FindNode("DialogNode")
                  ->read(
                      R"({"characterInfos": [{"CharacterId": "Redorev", "CharacterEmote": 1}, {"CharacterId": "Alex"}],
          "selectedCharIndex": 1, "dialogText": "Hello", "PlayAnimation": true, "AnimName": "TALK"})");
  ASSERT_TRUE(read) << read.Error().Text();
  const auto& data = static_cast<const meta::DialogStepData&>(**read);
  EXPECT_EQ(data.Speaker(), ECharacterId::Alex);
  EXPECT_EQ(data.characterInfos[0].CharacterEmote, ECharacterEmote::HAPPY);
  auto bad =
      kinds.FindNode("DialogNode")
          ->read(R"({"characterInfos": [{"CharacterId": "Alex"}], "selectedCharIndex": 1, "dialogText": "Hello"})");
  ASSERT_TRUE(bad) << bad.Error().Text();
  EXPECT_EQ(static_cast<const meta::DialogStepData&>(**bad).Speaker(), ECharacterId::None);
  auto unknown =
      kinds.FindNode("DialogNode")->read(R"({"characterInfos": [{"CharacterId": "Nobody"}], "dialogText": "Hello"})");
  EXPECT_FALSE(unknown);
  EXPECT_TRUE(kinds.FindNode("HideDialogWindowNode")->read("{}"));
}

}  // namespace
