// The room's dialog lines: the text under the room's own table with both names filled
// in, the window opened once for a run of lines, the speaker's earlier clip dropped when
// the line plays its own, and a skip that silences the lines after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "events/room/scene/room_cutscene_steps.h"
#include "meta/cutscenes/presentation/steps/dialog_steps.h"
#include "meta/cutscenes/step_test_world.h"
#include "meta/speech/presentation/character_dialog_window.h"
#include "storage/player_records.h"

namespace room_dialog_steps_test {

using contracts::ECharacterId;
using meta::ECharacterEmote;

// Shows nothing and records what the step sends; the two stored callbacks let a test press
// continue or skip when it likes.
struct RoomDialogWindow : meta::ICharacterDialogsController {
  // Each call replaces both callbacks, so they belong to the latest line. Until the first call
  // they are empty, and calling an empty std::function throws.
  void SetupDialog(std::function<void()> onContinue, std::function<void()> onSkip) override {
    continued = std::move(onContinue);
    skipped = std::move(onSkip);
  }
  void InsertCharacter(const meta::DialogCharacterData& data) override { inserted.push_back(data); }
  void SetMessage(const std::string& message) override { messages.push_back(message); }
  std::function<void()> continued;
  std::function<void()> skipped;
  std::vector<meta::DialogCharacterData> inserted;
  std::vector<std::string> messages;
};

// The step is declared last because it is built from the texts, window and player above it, and
// from the window stack that the base class provides.
struct RoomDialogWorld : step_test::World {
  RoomDialogWorld() {
    player.SetPlayerName("Kim");
    player.SetDuckName("Quackers");
    // The key joins the room's table name and the line's own text key. Each name appears twice, so
    // replacing only the first occurrence would fail the test.
    texts.table["2DRoom_dialog/Hello"] = "{name}, {duck_name}! {name} and {duck_name}.";
  }
  step_test::Texts texts;
  storage::PlayerInfoStorage player;
  RoomDialogWindow dialogs;
  events::EventRoomDialogStepExecutor line{texts, dialogs, windows, player};
};

// The speaker is an index into the two characters: 0 is Alex, 1 is the duck, and a larger number
// names nobody.
meta::DialogStepData RoomLine(int speaker, bool playAnimation = false) {
  meta::DialogStepData data;
  data.characterInfos = {{ECharacterId::Alex, ECharacterEmote::HAPPY}, {ECharacterId::Duck, ECharacterEmote::NORMAL}};
  data.selectedCharIndex = speaker;
  data.dialogText = "Hello";
  data.PlayAnimation = playAnimation;
  return data;
}

TEST(EventRoomDialogStep, TwoLinesShareOneWindowEachNamingThePlayerAndTheDuckUnderTheRoomsTable) {
  RoomDialogWorld w;
  // Both passes use one world, so the second line starts with the dialog window still current.
  // Only the inserted characters are cleared; the messages add up to two.
  for (int speaker : {0, 1}) {
    SCOPED_TRACE(speaker);
    w.dialogs.inserted.clear();
    auto data = RoomLine(speaker);
    auto handle = w.Start(w.line.Execute(data, w.info));
    w.Frame(40);
    ASSERT_TRUE(handle.IsRunning()) << "a line waits for the player";
    ASSERT_EQ(w.dialogs.inserted.size(), 2u);
    EXPECT_EQ(w.dialogs.inserted[speaker].IsSpeaking, true);
    EXPECT_EQ(w.dialogs.inserted[1 - speaker].IsSpeaking, false);
    w.dialogs.continued();
    // The callback only marks the line as answered; the fiber needs one more frame to notice and
    // end.
    w.Frame();
    EXPECT_FALSE(handle.IsRunning());
  }
  EXPECT_EQ(w.windows.opened, std::vector<ui::EWindowType>{ui::EWindowType::CharacterDialog})
      << "the second line finds the window current";
  EXPECT_EQ(w.dialogs.messages,
            (std::vector<std::string>{"Kim, Quackers! Kim and Quackers.", "Kim, Quackers! Kim and Quackers."}));
}

TEST(EventRoomDialogStep, ALinePlayingItsOwnClipDropsOnlyTheSpeakersEarlierOne) {
  struct Case {
    const char* name;
    int speaker;
    bool playAnimation;
    std::vector<ECharacterId> left;
  };
  // Index 5 lies past the two characters, so there is no speaker whose clip could be dropped and
  // both entries stay.
  for (const Case& c : {Case{"the duck speaks with a clip", 1, true, {ECharacterId::Alex}},
                        Case{"the duck speaks without one", 1, false, {ECharacterId::Alex, ECharacterId::Duck}},
                        Case{"out of the list", 5, true, {ECharacterId::Alex, ECharacterId::Duck}}}) {
    SCOPED_TRACE(c.name);
    RoomDialogWorld w;
    w.info.AnimateCharacters = {{ECharacterId::Alex}, {ECharacterId::Duck}};
    auto data = RoomLine(c.speaker, c.playAnimation);
    // No frame is run: the entry is dropped while the line starts, before its first wait.
    auto handle = w.Start(w.line.Execute(data, w.info));
    std::vector<ECharacterId> left;
    for (const auto& entry : w.info.AnimateCharacters) left.push_back(entry.Id);
    EXPECT_EQ(left, c.left);
  }
}

TEST(EventRoomDialogStep, ASkipEndsTheLineAndTheLinesAfterItShowNothing) {
  RoomDialogWorld w;
  auto first = RoomLine(0);
  auto handle = w.Start(w.line.Execute(first, w.info));
  w.Frame(40);
  w.dialogs.skipped();
  w.Frame();
  EXPECT_FALSE(handle.IsRunning());
  // The skip is kept in the cutscene's shared info, not in the step, which is how the next line
  // learns of it.
  EXPECT_TRUE(w.info.Skip);
  auto second = RoomLine(1);
  // One frame at most, and the message count stays at 1, so the second line never reached the
  // window.
  EXPECT_LE(w.Frames(w.line.Execute(second, w.info)), 1);
  EXPECT_EQ(w.dialogs.messages.size(), 1u);
}

}  // namespace room_dialog_steps_test
