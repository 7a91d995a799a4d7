// The story dialog window: lines typed out, completed by a tap, continued, skipped.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/localization/localization.h"
#include "engine/core/load_result.h"
#include "meta/audio/meta_audio.h"
#include "meta/profile/names.h"
#include "meta/speech/dialog_text_animator.h"
#include "meta/speech/presentation/character_dialog_window.h"
#include "meta/speech/presentation/character_portraits.h"
#include "storage/player_records.h"
#include "ui/background/background_touch.h"
#include "ui/canvas/canvas_settings.h"

namespace {

using contracts::ECharacterId;

struct DialogSlot : meta::IDialogCharacterSlotView {
  void SetVisible(bool value) override { visible = value; }
  void SetCharacterName(const std::string& text) override { name = text; }
  // The optional is kept as it came, because the image text alone cannot tell "no sprite" from a
  // sprite without a name.
  void SetCharacterImage(const std::optional<std::string>& sprite) override {
    image = sprite.value_or("");
    handed.push_back(sprite);
  }
  void SetCharacterSpeaking(bool value) override { speaking = value; }
  // Counted, so a test can tell a cleared slot from one whose picture was simply replaced.
  void ClearCharacterImage() override {
    image.clear();
    ++clears;
  }
  // A missing material means that the slot has no text style, and styled records just that.
  void SetCharacterTextStyle(const std::string& sprite, std::optional<engine::Color> material) override {
    plate = sprite;
    styled = material.has_value();
  }
  void SetLayerAndOrder(const std::string& value, int order) override {
    // Layer and order are joined into one text, so "Overlay:600" checks both at once. The counter
    // shows repeated calls that would leave the same value.
    layer = value + ":" + std::to_string(order);
    ++sortings;
  }
  std::string layer;
  int sortings = 0;
  bool styled = false;
  bool visible = false, speaking = false;
  std::string name, image, plate;
  std::vector<std::optional<std::string>> handed;
  int clears = 0;
};

// Stands for both the dialog's content and the window around it, so WindowView returns the object
// itself.
struct DialogWindowView : meta::ICharacterDialogWindowView, ui::IWindowView {
  DialogWindowView() {
    // The pointers lead into this object's own array. A copy of the view would still point at the
    // slots of the first one.
    for (auto& slot : slots) pointers.push_back(&slot);
  }
  const std::vector<meta::IDialogCharacterSlotView*>& Characters() const override { return pointers; }
  void SetSkipButtonVisible(bool value) override { skipVisible = value; }
  void SetMessageText(const std::string& value) override { text = value; }
  ui::IWindowView& WindowView() override { return *this; }
  // Opening and closing finish inside the call, so the tests need no waiting. The callback is
  // called unchecked and has to be set.
  void Show(std::function<void()> onShowed, ui::EWindowType) override { onShowed(); }
  void Hide(std::function<void()> onHidden, ui::EWindowType) override { onHidden(); }
  void SetParent(engine::GameObject*) override {}

  DialogSlot slots[3];
  std::vector<meta::IDialogCharacterSlotView*> pointers;
  bool skipVisible = false;
  std::string text;
};

struct DialogLocalization : contracts::ILocalization {
  // The key comes back in angle brackets, so a test sees which key was asked for and that the text
  // went through localization.
  std::string Get(std::string_view key) const override { return "<" + std::string(key) + ">"; }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string& value) override { language = value; }
  std::string language = "en";
};

struct DialogPlayer : storage::IPlayerInfoStorage {
  const std::string& PlayerName() const override { return player; }
  void SetPlayerName(const std::string& value) override { player = value; }
  const std::string& DuckName() const override { return duck; }
  void SetDuckName(const std::string& value) override { duck = value; }
  engine::DateTime LastPlayerGameTime() const override { return {}; }
  void SetLastPlayerGameTime(engine::DateTime) override {}
  std::string player = "Sam", duck = "Quackers";
};

struct DialogListener : ui::IWindowActionListener {
  void OnOpenned(ui::IWindow&) override {}
  void OnClosed(ui::IWindow&) override {}
  void OnBack(ui::IWindow&) override {}
};

struct DialogBackground : ui::IBackgroundTouch {};

struct DialogWorld {
  DialogWindowView view;
  // Ten symbols a second: an update of 0.3 seconds shows three letters.
  meta::CharacterDialogTextAnimator animator{meta::CharacterDialogTextAnimatorConfig{10.0f}};
  DialogLocalization localization;
  DialogPlayer player;
  DialogBackground background;
  DialogListener listener;
  // The window asks for its view through a function that captures this world, so the world must
  // not be moved once it is built. The background is given as a second source of taps.
  meta::CharacterDialogWindow window{[this]() -> meta::ICharacterDialogWindowView& { return view; },
                                     animator,
                                     localization,
                                     player,
                                     &background,
                                     nullptr};
  int continued = 0, skipped = 0;

  // Sets up one line in the order the window expects: first the callbacks, then the characters,
  // then the text. Redorev speaks from slot 0 while the duck listens in slot 1, and slot 2 stays
  // unused.
  void Line(const std::string& text, bool skippable) {
    // Leaving out the second callback is what makes a line unskippable, and the skip button
    // follows from that.
    if (skippable)
      window.SetupDialog([this] { ++continued; }, [this] { ++skipped; });
    else
      window.SetupDialog([this] { ++continued; });
    window.InsertCharacter({0, ECharacterId::Redorev, meta::ECharacterEmote::NORMAL, true});
    window.InsertCharacter({1, ECharacterId::Duck, meta::ECharacterEmote::HAPPY, false});
    window.SetMessage(text);
  }
};

// The scene's sprite loader: answers at once, or (held) when told, and counts what is
// still held.
struct DialogSprites : contracts::IFetchablesAtlasedController {
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    // As the loader does: no sprite to load (nor to release), the stand-in at once.
    if (reference.IsEmpty()) {
      if (onLoaded) onLoaded(contracts::IFetchablesAtlasedController::DefaultSprite);
      return;
    }
    // Counted when the sprite is asked for, not when it arrives, so a request given up while still
    // loading has to be released as well.
    ++holders[reference.AtlasName + "/" + reference.SpriteName];
    const std::string sprite = "sprites/" + reference.AtlasName + "/" + reference.SpriteName;
    if (hold) {
      // As the loader does: the shared stand-in at once, the sprite once it has loaded.
      if (onLoaded) onLoaded(contracts::IFetchablesAtlasedController::DefaultSprite);
      waiting.emplace_back(sprite, std::move(onLoaded));
    } else if (onLoaded)
      onLoaded(sprite);
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite& reference) override {
    if (reference.IsEmpty()) return;
    // An entry goes away at exactly zero, so an empty map means that every request was released
    // once. One release too many would leave an entry of -1 and be noticed too.
    if (--holders[reference.AtlasName + "/" + reference.SpriteName] == 0)
      holders.erase(reference.AtlasName + "/" + reference.SpriteName);
  }
  void Arrive() {
    // The list is moved out first, so a callback that asks for another sprite adds to a fresh list
    // and not to the one being walked.
    auto answers = std::move(waiting);
    // Callbacks run even for sprites released in the meantime. Whoever asked has to ignore an
    // answer that comes too late.
    for (auto& [sprite, onLoaded] : answers)
      if (onLoaded) onLoaded(sprite);
  }
  bool hold = false;
  std::map<std::string, int> holders;
  std::vector<std::pair<std::string, SpriteCallback>> waiting;
};

// The duck's label is the name provider's answer, its default flag ignored.
TEST(CharacterDialog, AnUnnamedDuckSpeaksUnderItsDrawnDefaultAndANamedOneUnderItsName) {
  struct Names : meta::INameProvider {
    explicit Names(DialogPlayer& player) : player(player) {}
    std::string GetName(meta::ESelectNameType, bool& isDefaultName) const override {
      // The flag is set for an unnamed duck, yet the window shows the name all the same.
      isDefaultName = player.duck.empty();
      return isDefaultName ? "Puddle" : player.duck;
    }
    // Held by reference, so a name changed between two lines is seen at the next request.
    DialogPlayer& player;
  };
  DialogWorld w;
  Names names(w.player);
  // A second window over the same view, since the world's own has no name provider. The world's
  // window is never opened in this test.
  meta::CharacterDialogWindow window{[&w]() -> meta::ICharacterDialogWindowView& { return w.view; },
                                     w.animator,
                                     w.localization,
                                     w.player,
                                     &w.background,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     &names};
  window.WindowStartOpening(w.listener, ui::EWindowType::None);
  // One opening serves all the rows, so the name has to be asked for with each line. A saved
  // "Duck" is treated as a chosen name like any other.
  for (const auto& [saved, shown] :
       std::vector<std::pair<std::string, std::string>>{{"", "Puddle"}, {"Duck", "Duck"}, {"Waddles", "Waddles"}}) {
    w.player.duck = saved;
    window.SetupDialog([] {});
    window.InsertCharacter({1, ECharacterId::Duck, meta::ECharacterEmote::HAPPY, true});
    EXPECT_EQ(w.view.slots[1].name, shown) << "saved \"" << saved << '"';
  }
}

TEST(CharacterDialog, TypesTheLineAndATapCompletesItBeforeContinuing) {
  DialogWorld w;
  w.window.WindowStartOpening(w.listener, ui::EWindowType::None);
  w.Line("Hello there!", false);
  EXPECT_FALSE(w.view.skipVisible);
  // A character's name is looked up under a key made from its id, while the duck's comes from the
  // player's record.
  EXPECT_EQ(w.view.slots[0].name, "<Quest_dialogues/Redorev>");
  // Without a portrait provider the path is made from the character's id alone, whatever the
  // emotion.
  EXPECT_EQ(w.view.slots[0].image, "sprites/meta/characters/Redorev/portrait");
  EXPECT_TRUE(w.view.slots[0].speaking && w.view.slots[0].visible);
  EXPECT_EQ(w.view.slots[1].name, "Quackers");
  EXPECT_FALSE(w.view.slots[2].visible);
  w.animator.CustomUpdate(0.3f);
  EXPECT_EQ(w.view.text, "Hel");
  // The first tap only finishes the typing. The callback waits for the next one, so an impatient
  // tap does not lose the rest of the text.
  w.view.OnContinue.Raise();
  EXPECT_EQ(w.view.text, "Hello there!");
  EXPECT_EQ(w.continued, 0);
  // A tap on the background does the same as the continue button.
  w.background.OnBackgroundClick.Raise();
  EXPECT_EQ(w.continued, 1);
  w.view.OnContinue.Raise();  // used once per line
  EXPECT_EQ(w.continued, 1);
}

TEST(CharacterDialog, SkipCompletesTheLineAndContinueStaysStored) {
  DialogWorld w;
  w.window.WindowStartOpening(w.listener, ui::EWindowType::None);
  w.Line("A long line", true);
  EXPECT_TRUE(w.view.skipVisible);
  // Skipping does both at once: it completes the text and calls back, where continuing would take
  // two taps.
  w.view.OnSkip.Raise();
  EXPECT_EQ(w.view.text, "A long line");
  EXPECT_EQ(w.skipped, 1);
  w.view.OnSkip.Raise();
  EXPECT_EQ(w.skipped, 1);
  // The skip has used up only its own callback. The text is already complete, so this one tap
  // continues.
  w.view.OnContinue.Raise();
  EXPECT_EQ(w.continued, 1);
}

TEST(CharacterDialog, AnotherCharacterInASlotReplacesThePortraitAndClosingForgetsAll) {
  DialogWorld w;
  w.window.WindowStartOpening(w.listener, ui::EWindowType::None);
  w.Line("one", false);
  w.window.SetupDialog([] {});
  // The same character with another emotion keeps the slot, so nothing is cleared. Only a change
  // of character clears it, as the next insertion shows.
  w.window.InsertCharacter({0, ECharacterId::Redorev, meta::ECharacterEmote::HAPPY, false});
  EXPECT_EQ(w.view.slots[0].clears, 0);
  w.window.InsertCharacter({0, ECharacterId::Alex, meta::ECharacterEmote::NORMAL, true});
  EXPECT_EQ(w.view.slots[0].clears, 1);
  EXPECT_EQ(w.view.slots[0].image, "sprites/meta/characters/Alex/portrait");
  EXPECT_FALSE(w.view.slots[1].visible);                                                   // not in this line
  // The view has three slots, so an index of 7 must be ignored and not used to reach past the end.
  w.window.InsertCharacter({7, ECharacterId::Alex, meta::ECharacterEmote::NORMAL, true});  // no such slot

  w.window.WindowStartClosing(w.listener, ui::EWindowType::None);
  EXPECT_TRUE(w.view.slots[0].image.empty());
  // Closed: taps no longer reach it.
  w.window.SetupDialog([&] { ++w.continued; });
  w.view.OnContinue.Raise();
  EXPECT_EQ(w.continued, 0);
}

// The slots take the dialog canvas's layer and order from the canvas settings, once per
// window however often it opens.
TEST(CharacterDialog, TheSlotsTakeTheDialogCanvasSortingOnTheFirstOpeningOnly) {
  // Two rows with different layers and orders, so the test fails if the window takes the settings
  // of the wrong canvas.
  ui::CanvasSettingsDataProvider canvases(ui::CanvasSettingsDatabaseAsset({
      {ui::ECanvasType::UICanvas, 1, {100.0f, "UI"}},
      {ui::ECanvasType::CharacterDialog, 600, {100.0f, "Overlay"}},
  }));
  DialogWorld w;
  meta::CharacterDialogWindow window{[&w]() -> meta::ICharacterDialogWindowView& { return w.view; },
                                     w.animator,
                                     w.localization,
                                     w.player,
                                     &w.background,
                                     nullptr,
                                     nullptr,
                                     &canvases};
  window.SetupDialog([] {});
  EXPECT_EQ(w.view.slots[0].sortings, 0) << "not before the window opens";
  // Opened and closed twice, so that sorting on every opening would show as a count of 2.
  for (int i = 0; i < 2; ++i) {
    window.WindowStartOpening(w.listener, ui::EWindowType::None);
    window.WindowStartClosing(w.listener, ui::EWindowType::None);
  }
  // All three slots are sorted, including those that no character was ever put into.
  for (const auto& slot : w.view.slots) {
    EXPECT_EQ(slot.layer, "Overlay:600");
    EXPECT_EQ(slot.sortings, 1);
  }
}

TEST(CharacterDialog, PortraitsFollowTheEmotionTablesAndAreReleasedWhenTheWindowHasClosed) {
  // One pair of character and emotion is given twice, to show which row wins. The style row for
  // None is the one used for a speaker without a style of their own.
  auto content = meta::ReadCharacterPortraitContent(R"({
      "_portraits": [
        {"CharacterId": "Redorev", "CharacterEmotion": "HAPPY", "AtlasedSprite": "sprites/faces/old"},
        {"CharacterId": "Redorev", "CharacterEmotion": "HAPPY", "AtlasedSprite": "sprites/faces/redorev_happy"},
        {"CharacterId": "Alex", "CharacterEmotion": "NORMAL", "AtlasedSprite": "sprites/faces/alex"}],
      "_data": [
        {"CharacterId": "None", "AtlassedTextSprite": "sprites/plates/plate", "TextMaterial": "#FFFDF7"},
        {"CharacterId": "Redorev", "AtlassedTextSprite": "sprites/plates/host", "TextMaterial": "#102030"}]})");
  // Stops the test here if the tables cannot be read, since the content is dereferenced right
  // after.
  ASSERT_TRUE(content) << content.Error().Text();
  DialogSprites sprites;
  meta::CharacterPortraitProvider portraits(content->portraits, content->sprites, sprites);
  DialogWorld w;
  // Built without a background, so the window has to manage with the view's own buttons.
  meta::CharacterDialogWindow window([&w]() -> meta::ICharacterDialogWindowView& { return w.view; }, w.animator,
                                     w.localization, w.player, nullptr, nullptr, &portraits);
  window.WindowStartOpening(w.listener, ui::EWindowType::None);
  window.SetupDialog([] {});
  window.InsertCharacter({0, ECharacterId::Redorev, meta::ECharacterEmote::HAPPY, true});
  window.InsertCharacter({1, ECharacterId::Alex, meta::ECharacterEmote::NORMAL, false});
  window.InsertCharacter({2, ECharacterId::Amelia, meta::ECharacterEmote::SAD, false});
  EXPECT_EQ(w.view.slots[0].image, "sprites/faces/redorev_happy") << "the later row of a pair wins";
  EXPECT_EQ(w.view.slots[0].plate, "sprites/plates/host");
  EXPECT_EQ(w.view.slots[1].image, "sprites/faces/alex");
  EXPECT_EQ(w.view.slots[1].plate, "sprites/plates/plate") << "the default style";
  EXPECT_EQ(w.view.slots[2].image, "") << "an emotion not authored shows no portrait";
  // Two portraits and two plates. Amelia's emotion has no row, so it adds no sprite.
  EXPECT_EQ(portraits.Loaded().size(), 4u);
  // The next line asks again; every request is let go when the window has closed.
  window.SetupDialog([] {});
  window.InsertCharacter({0, ECharacterId::Redorev, meta::ECharacterEmote::HAPPY, true});
  // The path is split into an atlas, "faces", and a sprite name. The second line asked for the
  // same sprite again, so closing has to release it twice.
  EXPECT_EQ(sprites.holders["faces/redorev_happy"], 2);
  window.WindowStartClosing(w.listener, ui::EWindowType::None);
  EXPECT_TRUE(portraits.Loaded().empty());
  EXPECT_TRUE(sprites.holders.empty()) << "every sprite asked for is released";

  // A portrait still loading when the window closes never reaches its slot.
  sprites.hold = true;
  window.WindowStartOpening(w.listener, ui::EWindowType::None);
  window.SetupDialog([] {});
  window.InsertCharacter({1, ECharacterId::Alex, meta::ECharacterEmote::NORMAL, true});
  EXPECT_EQ(w.view.slots[1].handed.back(), std::optional<std::string>("")) << "the stand-in has no name";
  window.WindowStartClosing(w.listener, ui::EWindowType::None);
  // The loader answers after the close. If the answer were passed on, the closed window's slot
  // would show a portrait that has already been released.
  sprites.Arrive();
  EXPECT_EQ(w.view.slots[1].image, "");
  EXPECT_TRUE(sprites.holders.empty());
  sprites.hold = false;

  // Without a default style a speaker who has none gets none, not the last one's plate.
  auto unstyled = meta::ReadCharacterPortraitContent(R"({"_portraits": [],
      "_data": [{"CharacterId": "Redorev", "AtlassedTextSprite": "sprites/plates/host", "TextMaterial": "#102030"}]})");
  ASSERT_TRUE(unstyled) << unstyled.Error().Text();
  // This table has a style for Redorev but no default row and no portraits, so Alex has nothing to
  // fall back on.
  meta::CharacterPortraitProvider only(unstyled->portraits, unstyled->sprites, sprites);
  meta::CharacterDialogWindow second([&w]() -> meta::ICharacterDialogWindowView& { return w.view; }, w.animator,
                                     w.localization, w.player, nullptr, nullptr, &only);
  second.WindowStartOpening(w.listener, ui::EWindowType::None);
  second.SetupDialog([] {});
  second.InsertCharacter({0, ECharacterId::Redorev, meta::ECharacterEmote::HAPPY, true});
  EXPECT_TRUE(w.view.slots[0].styled);
  // The slot has to be told that there is no style. Leaving it alone would keep Redorev's plate
  // behind Alex's name.
  second.InsertCharacter({0, ECharacterId::Alex, meta::ECharacterEmote::NORMAL, true});
  EXPECT_EQ(w.view.slots[0].plate, "");
  EXPECT_FALSE(w.view.slots[0].styled);

  // An unknown emotion, an unknown character and a colour given as a word: each makes the whole
  // read fail instead of dropping the row.
  for (const char* bad :
       {R"({"_portraits": [{"CharacterId": "Redorev", "CharacterEmotion": "GRUMPY", "AtlasedSprite": "x"}]})",
        R"({"_portraits": [{"CharacterId": "Nobody", "CharacterEmotion": "SAD", "AtlasedSprite": "x"}]})",
        R"({"_data": [{"CharacterId": "Alex", "TextMaterial": "white"}]})"})
    EXPECT_FALSE(meta::ReadCharacterPortraitContent(bad)) << bad;
}

TEST(CharacterDialog, PortraitRowsAreReadAsWrittenAndABadlyNamedSpriteChangesNoSlot) {
  struct Row {
    const char* text;
    ECharacterId character;
    meta::ECharacterEmote emotion;
    const char* sprite;
  };
  // A missing character becomes None, a missing emotion NORMAL and a missing sprite an empty text.
  // The last two rows have names without the full path, and reading keeps them as they are.
  for (const Row& c : {
           Row{R"({"CharacterEmotion": "SAD", "AtlasedSprite": "sprites/faces/x"})", ECharacterId::None,
               meta::ECharacterEmote::SAD, "sprites/faces/x"},
           Row{R"({"CharacterId": "Alex", "AtlasedSprite": "sprites/faces/x"})", ECharacterId::Alex,
               meta::ECharacterEmote::NORMAL, "sprites/faces/x"},
           Row{R"({"CharacterId": "Alex", "CharacterEmotion": "SAD"})", ECharacterId::Alex, meta::ECharacterEmote::SAD,
               ""},
           Row{R"({"CharacterId": "Alex", "CharacterEmotion": "SAD", "AtlasedSprite": "alex"})", ECharacterId::Alex,
               meta::ECharacterEmote::SAD, "alex"},
           Row{R"({"CharacterId": "Alex", "CharacterEmotion": "SAD", "AtlasedSprite": "sprites/alex"})",
               ECharacterId::Alex, meta::ECharacterEmote::SAD, "sprites/alex"},
       }) {
    // Each row is wrapped into a table of its own, so a failure points to that one row.
    auto read = meta::ReadCharacterPortraitContent(std::string(R"({"_portraits": [)") + c.text + "]}");
    ASSERT_TRUE(read) << c.text << " " << read.Error().Text();
    ASSERT_EQ(read->portraits._portraits.size(), 1u);
    const auto& row = read->portraits._portraits[0];
    EXPECT_EQ(row.CharacterId, c.character) << c.text;
    EXPECT_EQ(row.CharacterEmotion, c.emotion) << c.text;
    EXPECT_EQ(row.AtlasedSprite, c.sprite) << c.text;
  }
  // A style row may leave out its character or its text material and is still read.
  for (const char* plate : {R"({"_data": [{"AtlassedTextSprite": "sprites/plates/plate"}]})",
                            R"({"_data": [{"CharacterId": "Alex", "AtlassedTextSprite": "plate"}]})"}) {
    auto read = meta::ReadCharacterPortraitContent(plate);
    ASSERT_TRUE(read) << plate << " " << read.Error().Text();
    EXPECT_EQ(read->sprites._data.size(), 1u);
  }

  // A badly named sprite among good ones: the good portraits show, and the bad one is
  // handed over as the loader's nameless stand-in.
  auto content = meta::ReadCharacterPortraitContent(R"({"_portraits": [
      {"CharacterId": "Alex", "CharacterEmotion": "NORMAL", "AtlasedSprite": "sprites/faces/alex"},
      {"CharacterId": "Alex", "CharacterEmotion": "SAD", "AtlasedSprite": "alex_sad"}]})");
  ASSERT_TRUE(content) << content.Error().Text();
  DialogSprites sprites;
  meta::CharacterPortraitProvider portraits(content->portraits, content->sprites, sprites);
  DialogWorld w;
  meta::CharacterDialogWindow window([&w]() -> meta::ICharacterDialogWindowView& { return w.view; }, w.animator,
                                     w.localization, w.player, nullptr, nullptr, &portraits);
  window.WindowStartOpening(w.listener, ui::EWindowType::None);
  window.SetupDialog([] {});
  window.InsertCharacter({0, ECharacterId::Alex, meta::ECharacterEmote::NORMAL, true});
  EXPECT_EQ(w.view.slots[0].image, "sprites/faces/alex");
  window.SetupDialog([] {});
  // The name "alex_sad" has no atlas part, so the reference is empty and the loader answers at
  // once with its default sprite.
  window.InsertCharacter({0, ECharacterId::Alex, meta::ECharacterEmote::SAD, true});
  EXPECT_EQ(w.view.slots[0].handed.back(), std::optional<std::string>(""))
      << "the stand-in, whose empty name changes nothing on the slot";
  window.WindowStartClosing(w.listener, ui::EWindowType::None);
  // An empty reference is counted neither when loading nor when releasing, so the badly named
  // sprite does not upset the balance.
  EXPECT_TRUE(sprites.holders.empty());
}

TEST(CharacterDialog, TheShippedPortraitTablesNameDrawnSprites) {
  auto text = engine::ReadTextFile(std::string(DINER_CONTENT_DIR) + "/meta/characters/dialog_portraits.json");
  ASSERT_TRUE(text);
  auto content = meta::ReadCharacterPortraitContent(*text);
  ASSERT_TRUE(content) << content.Error().Text();
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // prefix of each path.
  for (const auto& portrait : content->portraits._portraits)
    EXPECT_EQ(portrait.AtlasedSprite.rfind("sprites/meta/characters/", 0), 0u) << portrait.AtlasedSprite;
  // Checked first, because the next line reads row 0 without looking.
  ASSERT_FALSE(content->sprites._data.empty());
  // The shipped table has to begin with the default style, the one for speakers without a row of
  // their own.
  EXPECT_EQ(content->sprites._data[0].CharacterId, ECharacterId::None);
}

}  // namespace
