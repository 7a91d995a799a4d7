// Speech bubbles over the characters, and a tapped character's line.
#include "meta/speech/bubble_dialogs.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/localization/localization.h"
#include "engine/core/random.h"
#include "meta/audio/meta_audio.h"
#include "meta/camera/meta_camera.h"
#include "meta/characters/character_data.h"
#include "meta/characters/character_database.h"
#include "meta/characters/character_jobs.h"
#include "meta/characters/fake_character.h"
#include "meta/characters/presentation/character_tap.h"
#include "meta/speech/bubble_timing.h"
#include "meta/triggers/character_zone.h"
#include "meta/triggers/trigger_zone_model.h"
#include "storage/player_records.h"

namespace {

using contracts::ECharacterId;
using meta::EBubbleType;
using test_characters::FakeCharacter;

// Screen point = world (x, z) scaled by 100, shifted by the camera's x.
struct BubbleCamera : meta::IMetaCameraController {
  engine::Vec3 TargetPosition() const override { return {}; }
  engine::Vec3 Position() const override { return {}; }
  float Zoom() const override { return 1.0f; }
  void SetEnabled(bool) override {}
  // Each request is kept with its duration and world point, so a test can tell whether a tap moved
  // the camera, how fast and to where.
  void FocusCamera(float duration, engine::Vec3 pointTo) override { focuses.push_back({duration, pointTo}); }
  void SetPosition(engine::Vec3) override {}
  void SetDefaultPosition(engine::Vec3) override {}
  void SetZoom(float) override {}
  // Screen y falls as world z grows, so it counts downward from the top: z 3 gives pixel 700, and
  // z 20 gives -1000, far above the screen. The depth never varies.
  engine::Vec3 WorldToScreenPoint(engine::Vec3 p) const override {
    return {p.x * 100.0f - panX, 1000.0f - p.z * 100.0f, 5};
  }
  void PlayMoveAnimation(engine::Vec3, float, float, std::function<float(float)>) override {}

  float panX = 0.0f;
  std::vector<std::pair<float, engine::Vec3>> focuses;
};

// A screen of 1000 x 1000 canvas units at scale 2; shapes 200 x 100.
struct BubbleView : meta::IBubbleDialogView {
  engine::Vec2 SizeWindow() const override { return {200, 100}; }
  engine::Vec2 SizeScreen() const override { return {1000, 1000}; }
  engine::Vec2 SizeArea() const override { return area; }
  float ScaleFactor() const override { return 2.0f; }
  engine::Vec2 ParentOffset() const override { return {}; }
  engine::Vec2 PositionOffset() const override { return {0, 10}; }
  engine::Vec2 ShapePivot() const override { return pivot; }
  // The limits fit the default pivot and the 200 x 100 shape: half the width on either side, the
  // full height at the top. The comparisons include the limits, so a bubble held at exactly x 100
  // or 900 counts as at the border.
  bool IsAtTheBorder() const override {
    return anchor.x <= 100.0f || anchor.x >= 900.0f || anchor.y <= 0.0f || anchor.y >= 900.0f;
  }
  void SetAnchorePosition(engine::Vec2 p) override { anchor = p; }
  void SetText(const std::string& value) override { text = value; }
  void SetVisible(bool value) override { visible = value; }
  void SetSortIndex(int index) override { sortIndex = index; }
  void SetState(EBubbleType type) override { state = type; }

  engine::Vec2 anchor;
  // Kept apart from SizeScreen so that a test can shrink the room for bubbles while the screen
  // itself stays 1000 units high.
  engine::Vec2 area{1000, 1000};
  // The anchor is the middle of the shape's bottom side: the shape reaches 100 units to the left
  // and right of it and 100 units up.
  engine::Vec2 pivot{0.5f, 0.0f};
  std::string text;
  bool visible = false;
  // Starts at a value that no test expects, so a sort index of 0 proves that the controller set
  // it.
  int sortIndex = -1;
  EBubbleType state = EBubbleType::Center;
};

// Owns every view it makes and hands out plain pointers. A view therefore outlives its removal
// from a character, and the order in made shows which one was reused.
struct BubbleFactory : meta::IBubbleDialogViewFactory {
  meta::IBubbleDialogView* Create() override {
    // Counted before the failure check, so a refused request shows up too.
    ++asked;
    if (fails) return nullptr;
    // Each view has its own allocation, so pointers handed out earlier stay valid when the vector
    // grows.
    made.push_back(std::make_unique<BubbleView>());
    return made.back().get();
  }
  std::vector<std::unique_ptr<BubbleView>> made;
  int asked = 0;
  bool fails = false;
};

struct BubbleAudio : meta::IMetaAudioController {
  void PlaySound(meta::EMetaAudio audio) override { played.push_back(audio); }
  std::vector<meta::EMetaAudio> played;
};

// Only the by-type table carries data: it lists the girl and the man as citizens, which is what
// the sort order test relies on. The two lookups find nothing.
struct BubbleBlueprints : meta::ICharacterBlueprintDatabase {
  const std::map<contracts::ECharacterType, meta::CharacterNextData>& CharactersByType() const override {
    return byType;
  }
  std::map<contracts::ECharacterType, meta::CharacterNextData>& CharactersByType() override { return byType; }
  std::optional<std::string> Get(ECharacterId, std::int32_t) const override { return std::nullopt; }
  std::optional<std::string> GetFromBlueprintId(ECharacterId, ECharacterId) const override { return std::nullopt; }
  std::map<contracts::ECharacterType, meta::CharacterNextData> byType{
      {contracts::ECharacterType::Citizen, {{ECharacterId::CitizenGirl1, ECharacterId::CitizenMan1}}}};
};

struct BubbleLocalization : contracts::ILocalization {
  std::string Get(std::string_view key) const override {
    const auto it = texts.find(std::string(key));
    // A missing key comes back between hash signs instead of as an empty text, so a wrong key is
    // visible in a failed comparison.
    return it == texts.end() ? "#" + std::string(key) + "#" : it->second;
  }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string& value) override { language = value; }
  std::string language = "en";
  std::map<std::string, std::string> texts;
};

// The numbers behind the expected durations: seconds per symbol for each language, with a floor of
// two seconds. A text of 100 symbols takes 5 seconds in English and 20 in Japanese.
meta::BubbleTimingDatabaseAsset BubbleTestTiming() {
  meta::BubbleTimingDatabaseAsset asset;
  asset.minBubbleDuration = 2.0;
  asset.bubbleTapFocusDuration = 0.5;
  asset.languageSymbols = {{"en", 0.05f}, {"ja", 0.2f}};
  return asset;
}

// Members are built in the order they are declared, and the timing provider and the controller
// take the ones above them. Moving either of them up would hand it objects that are not built yet.
struct BubbleWorld {
  BubbleCamera camera;
  meta::BubbleDialogStorage storage;
  BubbleAudio audio;
  BubbleFactory factory;
  BubbleBlueprints blueprints;
  BubbleLocalization localization;
  meta::BubbleTimingProvider timing{localization, BubbleTestTiming()};
  meta::CharacterDatabase characters;
  meta::BubbleDialogController bubbles{camera, storage, &audio, factory, blueprints, timing, characters};

  FakeCharacter host{ECharacterId::Redorev, {5, 0, 5}};
  FakeCharacter alex{ECharacterId::Alex, {2, 0, 3}};
  FakeCharacter girl{ECharacterId::CitizenGirl1, {4, 0, 4}};
  FakeCharacter man{ECharacterId::CitizenMan1, {6, 0, 4}};

  BubbleWorld() {
    // The characters are registered by address, so the world has to stay where it was built.
    // Amelia and Sophie are left out, and tests use them as characters who are absent.
    for (auto* c : {&host, &alex, &girl, &man}) characters.Add(c);
  }
  // Valid only while the character has a bubble, since the pointer is dereferenced unchecked. The
  // cast holds because BubbleFactory makes nothing but BubbleView.
  BubbleView& ViewOf(const FakeCharacter& c) { return static_cast<BubbleView&>(*storage.GetCharacterBubble(c)); }
};

TEST(SpeechBubbles, ShownOverTheCharacterAndFollowingItAndTheCamera) {
  BubbleWorld w;
  // The return value is the time the line will last. Eleven symbols at 0.05 give 0.55 seconds,
  // which the minimum raises to 2.
  EXPECT_FLOAT_EQ(w.bubbles.ShowBubble(w.alex, "Hello there", 0.0f, EBubbleType::LeftUp), 2.0f);
  BubbleView& view = w.ViewOf(w.alex);
  EXPECT_TRUE(view.visible);
  EXPECT_EQ(view.text, "Hello there");
  EXPECT_EQ(view.state, EBubbleType::LeftUp);
  EXPECT_EQ(w.audio.played, std::vector<meta::EMetaAudio>{meta::EMetaAudio::BUBBLE_APPEAR});
  // Pixels (200, 700) at scale 2, y counted up from the bottom of 1000 units, plus the shape's offset.
  EXPECT_FLOAT_EQ(view.anchor.x, 100.0f);
  EXPECT_FLOAT_EQ(view.anchor.y, 1000.0f - 350.0f + 10.0f);

  w.alex.position = {3, 0, 3};
  w.camera.panX = 50.0f;
  // The position is worked out again on each update, from the character and the camera together:
  // 300 pixels less a pan of 50 is 250, or 125 units.
  w.bubbles.CustomUpdate(0.016f);
  EXPECT_FLOAT_EQ(view.anchor.x, 125.0f);

  // Near the right edge, still on the screen: the whole bubble stays on it; past the edge
  // it leaves with its speaker from where it stood, with no jump.
  struct Edge {
    float x;
    float anchorX;
  };
  // With the pan of 50 the speaker's own x is 215, 950, 1000 and 1030 units. The first needs no
  // correction, the next two are held at 900 so that the right half fits, and the last is 30 past
  // the screen, so the bubble stands at 900 + 30.
  for (const Edge& e : {Edge{4.8f, 215.0f}, Edge{19.5f, 900.0f}, Edge{20.5f, 900.0f}, Edge{21.1f, 930.0f}}) {
    w.alex.position = {e.x, 0, 3};
    w.bubbles.CustomUpdate(0.016f);
    EXPECT_FLOAT_EQ(view.anchor.x, e.anchorX) << "at " << e.x;
  }

  // Off the left of the screen: an ordinary bubble follows it, the host's stays inside.
  w.alex.position = {-4, 0, 3};
  w.bubbles.ShowBubble(w.host, "Welcome", 2.5f, EBubbleType::Center);
  // Both speakers now project to x -225. The host's bubble is held at half its width, 100, while
  // Alex's goes below zero.
  w.host.position = {-4, 0, 3};
  w.bubbles.CustomUpdate(0.016f);
  EXPECT_LT(w.ViewOf(w.alex).anchor.x, 0.0f);
  EXPECT_FLOAT_EQ(w.ViewOf(w.host).anchor.x, 100.0f);

  // A shape whose tail sits at 30% of its width stays inside by its own sides, at both
  // edges, and a host above the screen's top keeps the whole shape below it.
  w.ViewOf(w.host).pivot = {0.3f, 0.0f};
  w.bubbles.CustomUpdate(0.016f);
  // The left side is 0.3 of 200, so 60 units is the smallest x that keeps the shape inside. At the
  // right edge the other 140 units count.
  EXPECT_FLOAT_EQ(w.ViewOf(w.host).anchor.x, 60.0f);
  w.host.position = {20, 0, 20};
  w.bubbles.CustomUpdate(0.016f);
  EXPECT_FLOAT_EQ(w.ViewOf(w.host).anchor.x, 1000.0f - 140.0f);
  // The host's own height would be 1510 units. The pivot is at the bottom, so the highest anchor
  // that shows the whole shape is 1000 - 100.
  EXPECT_FLOAT_EQ(w.ViewOf(w.host).anchor.y, 900.0f);
  // The bubble area stops short of the counters along the top: the host's bubble stays
  // under them, whole; an ordinary bubble still follows its character.
  w.ViewOf(w.host).area = {1000, 700};
  w.alex.position = {3, 0, 20};
  w.bubbles.CustomUpdate(0.016f);
  // The same rule with the smaller area: 700 less the shape's height of 100.
  EXPECT_FLOAT_EQ(w.ViewOf(w.host).anchor.y, 600.0f);
  EXPECT_GT(w.ViewOf(w.alex).anchor.y, 700.0f);
}

TEST(SpeechBubbles, TimeByTextLengthAndLanguageUnlessGiven) {
  BubbleWorld w;
  const std::string longLine(100, 'a');
  const struct {
    const char* language;
    std::string text;
    float duration;
    float expected;
  } cases[] = {
      {"en", "short", 0.0f, 2.0f},  {"en", longLine, 0.0f, 5.0f},           {"ja", longLine, 0.0f, 20.0f},
      {"en", longLine, 2.5f, 2.5f}, {"en", "\xF0\x9F\x98\x80", 0.0f, 2.0f},
  };
  // One world serves all the rows, so the language has to be read at each call and not kept from
  // the first. The rows reuse one character too: a line that replaces another still returns its
  // own duration.
  for (const auto& c : cases) {
    w.localization.language = c.language;
    // A given duration is taken as it is, so 2.5 stands although the text alone would take 5. The
    // emoji is one symbol in four bytes and ends at the minimum.
    EXPECT_FLOAT_EQ(w.bubbles.ShowBubble(w.alex, c.text, c.duration, EBubbleType::Center), c.expected)
        << c.language << " " << c.text.size();
  }
}

TEST(SpeechBubbles, SecondLineOnlyChangesTextAndRemovedBubblesAreReusedOldestFirst) {
  BubbleWorld w;
  w.bubbles.ShowBubble(w.alex, "one", 0.0f, EBubbleType::Center);
  // Switching off hides the bubble but leaves it with its character, which is why ViewOf still
  // works on the next line.
  w.bubbles.SetEnabled(false);
  EXPECT_FALSE(w.ViewOf(w.alex).visible);
  w.bubbles.ShowBubble(w.alex, "two", 0.0f, EBubbleType::RightUp);
  EXPECT_EQ(w.ViewOf(w.alex).text, "two");
  EXPECT_EQ(w.ViewOf(w.alex).state, EBubbleType::RightUp);
  // A new line changes the text and the shape of a hidden bubble without bringing it back. Only
  // switching on again does that.
  EXPECT_FALSE(w.ViewOf(w.alex).visible);
  EXPECT_EQ(w.audio.played.size(), 1u);
  w.bubbles.SetEnabled(true);
  EXPECT_TRUE(w.ViewOf(w.alex).visible);

  w.bubbles.ShowBubble(w.girl, "three", 0.0f, EBubbleType::Center);
  EXPECT_TRUE(w.bubbles.RemoveBubble(w.alex));
  EXPECT_TRUE(w.bubbles.RemoveBubble(w.girl));
  // The result says whether there was a bubble to remove, so a second removal is harmless and
  // answers false.
  EXPECT_FALSE(w.bubbles.RemoveBubble(w.girl));
  EXPECT_FALSE(w.factory.made[0]->visible);
  w.bubbles.ShowBubble(w.man, "four", 0.0f, EBubbleType::Center);
  // Alex's bubble was freed before the girl's, so the man gets the first view made, and the
  // factory is not asked for a third.
  EXPECT_EQ(w.storage.GetCharacterBubble(w.man), w.factory.made[0].get());
  EXPECT_EQ(w.factory.made.size(), 2u);
}

// The appearing sound comes before a bubble is taken, so it plays even when none can be
// made; a second line to the same character plays nothing.
TEST(SpeechBubbles, TheAppearingSoundPlaysBeforeABubbleIsTaken) {
  BubbleWorld w;
  w.factory.fails = true;
  // With no view to show, the duration is zero, not the one second asked for.
  EXPECT_EQ(w.bubbles.ShowBubble(w.alex, "one", 1.0f, EBubbleType::Center), 0.0f);
  EXPECT_EQ(w.factory.asked, 1);
  EXPECT_EQ(w.audio.played, std::vector<meta::EMetaAudio>{meta::EMetaAudio::BUBBLE_APPEAR});
  w.factory.fails = false;
  // The failed attempt left Alex without a bubble, so this counts as a first line and sounds
  // again. The line after it is silent, which makes two sounds in all.
  w.bubbles.ShowBubble(w.alex, "one", 1.0f, EBubbleType::Center);
  w.bubbles.ShowBubble(w.alex, "two", 1.0f, EBubbleType::Center);
  EXPECT_EQ(w.audio.played.size(), 2u);
}

// The scope's end forgets every bubble, and a bubble's end drops the listeners of its tap.
TEST(SpeechBubbles, DisposalForgetsTheBubblesAndDropsTheTapListeners) {
  BubbleWorld w;
  w.bubbles.ShowBubble(w.host, "hi", 0.0f, EBubbleType::Center);
  w.bubbles.ShowBubble(w.alex, "hi", 0.0f, EBubbleType::Center);
  // Leaves one bubble in use and one in the free queue, so Dispose has both kinds to clear.
  w.bubbles.RemoveBubble(w.alex);
  w.storage.Dispose();
  EXPECT_TRUE(w.storage.All().empty());
  EXPECT_TRUE(w.storage.AllCharacterBubbles().empty());
  EXPECT_EQ(w.storage.GetAvailableBubble(), nullptr) << "the free queue is emptied too";

  BubbleView view;
  int taps = 0;
  // The handle lives until the end of the test, so a count of zero comes from Dispose and not from
  // the handle going away.
  auto tap = view.OnBubbleTap.Subscribe([&] { ++taps; });
  view.Dispose();
  view.OnBubbleTap.Raise();
  EXPECT_EQ(taps, 0);
}

TEST(SpeechBubbles, ABubblesPositionIsItsCharactersAnchorOrZeroForNoneOfThatId) {
  BubbleWorld w;
  const meta::BubblePositionProvider positions(w.characters);
  const engine::Vec3 anchor = w.alex.BubblePosition();
  const engine::Vec3 found = positions.GetPositionForBubble(ECharacterId::Alex);
  EXPECT_EQ(found.x, anchor.x);
  EXPECT_EQ(found.y, anchor.y);
  EXPECT_EQ(found.z, anchor.z);
  // Zero is also an ordinary world point, so a caller cannot tell from the result alone that the
  // character is missing.
  const engine::Vec3 none = positions.GetPositionForBubble(ECharacterId::Amelia);
  EXPECT_EQ(none.x, 0.0f);
  EXPECT_EQ(none.y, 0.0f);
  EXPECT_EQ(none.z, 0.0f);
}

TEST(SpeechBubbles, HostDrawnOnTopCitizensUnderneath) {
  BubbleWorld w;
  w.bubbles.ShowBubble(w.host, "h", 0.0f, EBubbleType::Center);
  w.bubbles.ShowBubble(w.girl, "g", 0.0f, EBubbleType::Center);
  w.bubbles.ShowBubble(w.man, "m", 0.0f, EBubbleType::Center);
  w.bubbles.ShowBubble(w.alex, "a", 0.0f, EBubbleType::Center);
  EXPECT_EQ(w.ViewOf(w.host).sortIndex, 0);
  EXPECT_EQ(w.ViewOf(w.girl).sortIndex, meta::BubbleDialogController::CitizenBubbleSortOrder);
  // Alex is the fourth to speak yet gets 2, so the index does not simply count the bubbles shown.
  EXPECT_EQ(w.ViewOf(w.alex).sortIndex, 2);
}

TEST(SpeechBubbles, TapOnTheHostsBubbleAtTheEdgeTurnsTheCamera) {
  BubbleWorld w;
  w.bubbles.ShowBubble(w.host, "h", 0.0f, EBubbleType::Center);
  w.bubbles.ShowBubble(w.alex, "a", 0.0f, EBubbleType::Center);
  w.ViewOf(w.host).OnBubbleTap.Raise();  // mid-screen
  // Alex stands at pixel 200, which is x 100 and already counts as the border in this view. His
  // tap still moves nothing, because he is not the host.
  w.ViewOf(w.alex).OnBubbleTap.Raise();
  EXPECT_TRUE(w.camera.focuses.empty());
  w.host.position = {-3, 0, 5};
  // The update is what carries the bubble to the edge: the host projects to x -150 and is held at
  // 100, which IsAtTheBorder accepts. Without it the view would still stand mid-screen.
  w.bubbles.CustomUpdate(0.016f);
  w.ViewOf(w.host).OnBubbleTap.Raise();
  ASSERT_EQ(w.camera.focuses.size(), 1u);
  EXPECT_FLOAT_EQ(w.camera.focuses[0].first, 0.5f);
  // The camera is sent to the host's place in the world, not to the point where the bubble was
  // held back.
  EXPECT_FLOAT_EQ(w.camera.focuses[0].second.x, -3.0f);
  // Once removed, the bubble's taps no longer move the camera.
  BubbleView& old = w.ViewOf(w.host);
  // The reference is taken before the removal, since ViewOf would find no bubble afterwards. The
  // view itself lives on in the factory.
  w.bubbles.RemoveBubble(w.host);
  old.OnBubbleTap.Raise();
  EXPECT_EQ(w.camera.focuses.size(), 1u);
}

struct TapPlayerInfo : storage::IPlayerInfoStorage {
  const std::string& PlayerName() const override { return player; }
  void SetPlayerName(const std::string& value) override { player = value; }
  const std::string& DuckName() const override { return duck; }
  void SetDuckName(const std::string& value) override { duck = value; }
  engine::DateTime LastPlayerGameTime() const override { return {}; }
  void SetLastPlayerGameTime(engine::DateTime) override {}
  std::string player = "Sam";
  std::string duck = "Quackers";
};

// Only the IsGroup flag of the zone data matters to these tests. The rest is the least that the
// interface asks for.
struct TapZone : meta::ITriggerZoneModel {
  const meta::TriggerGroupData* GroupData() const override { return nullptr; }
  const meta::TriggerZoneData& ZoneData() const override { return data; }
  bool IsInteractionTrigger() const override { return false; }
  void SetIsInteraction(bool) override {}
  meta::ETriggerZoneState State() const override { return state; }
  void SetState(meta::ETriggerZoneState value) override { state = value; }
  bool IsAvailable() const override { return true; }
  bool CanBeUsed() const override { return true; }
  void GetCutscene(std::function<void(contracts::CutsceneDataPtr)> callback) override { callback(nullptr); }
  bool HasTriggers() const override { return false; }
  void ShuffleTriggers(std::int32_t) override {}
  void TryRefillQueue() override {}
  meta::TriggerZoneData data;
  meta::ETriggerZoneState state = meta::ETriggerZoneState::Available;
};

// Adds to the bubble world what a tap needs: player names, zones and scene objects. The executor
// comes after the objects it is built from, and the scene after its clock.
struct TapWorld : BubbleWorld {
  TapPlayerInfo player;
  meta::CharacterJobDataStorage jobs;
  meta::CharacterZoneStorage zoneStorage;
  meta::CharacterCharacterZoneController zones{jobs, zoneStorage};
  engine::SharedRandom random{3};
  meta::RedorevTalkInteractionExecutor talk{bubbles, localization, characters, player, zones, random};
  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::GameObject& alexObject = scene.CreateObject("Alex");
  engine::GameObject& hostObject = scene.CreateObject("Redorev");
  // No speaker is named, so whoever is tapped talks. With a single line, the random choice cannot
  // change the outcome.
  meta::RedorevTalkInteractionModel lines{{"Characters/TAP_1"}, ECharacterId::None, 0.0f};

  TapWorld() {
    // A tap arrives as a scene object, so a character needs one to be recognised. Only Alex and
    // the host get theirs here.
    alex.sceneObject = &alexObject;
    host.sceneObject = &hostObject;
    localization.texts["Characters/TAP_1"] = "Hi {name}, {duck_name} and {name}!";
  }
  bool Tap(meta::IObjectInteractionModel& model, engine::GameObject& object) {
    return talk.TryExecute(model, {}, object);
  }
};

TEST(CharacterTap, DeclinesAnotherKindOfModelAndAModelWithoutLines) {
  TapWorld w;
  struct OtherModel : meta::IObjectInteractionModel {
    meta::EObjectInteractionType InteractionType() const override { return meta::EObjectInteractionType::Trigger; }
  } other;
  meta::RedorevTalkInteractionModel silent{{}, ECharacterId::None, 0.0f};
  EXPECT_FALSE(w.Tap(other, w.alexObject));
  EXPECT_FALSE(w.Tap(silent, w.alexObject));
  EXPECT_TRUE(w.storage.AllCharacterBubbles().empty());
}

TEST(CharacterTap, TappedCharacterSaysALineUntilItsTimeIsUp) {
  TapWorld w;
  ASSERT_TRUE(w.Tap(w.lines, w.alexObject));
  ASSERT_NE(w.storage.GetCharacterBubble(w.alex), nullptr);
  EXPECT_EQ(w.ViewOf(w.alex).text, "Hi Sam, Quackers and Sam!");
  // Tapping the speaker again lets the line run on.
  w.talk.CustomUpdate(1.5f);
  // The tap is accepted, but the time is not started again. Of the 2 seconds 1.5 have passed, so
  // the line is still there at 1.9 and gone at 2.1. A restart would have kept it.
  EXPECT_TRUE(w.Tap(w.lines, w.alexObject));
  w.talk.CustomUpdate(0.4f);
  EXPECT_NE(w.storage.GetCharacterBubble(w.alex), nullptr);
  w.talk.CustomUpdate(0.2f);
  EXPECT_EQ(w.storage.GetCharacterBubble(w.alex), nullptr);
  EXPECT_EQ(w.talk.Speaker(), nullptr);
}

TEST(CharacterTap, AnotherSpeakerTakesOverAndSwitchingBubblesOffEndsTheLine) {
  TapWorld w;
  w.Tap(w.lines, w.alexObject);
  w.Tap(w.lines, w.hostObject);
  // One speaker at a time: the host's line removes Alex's before its own time is up.
  EXPECT_EQ(w.storage.GetCharacterBubble(w.alex), nullptr);
  EXPECT_NE(w.storage.GetCharacterBubble(w.host), nullptr);
  w.bubbles.SetEnabled(false);
  // The controller alone would only hide the bubble. Here it is gone altogether, because the
  // executor ends its line when bubbles are switched off.
  EXPECT_EQ(w.storage.GetCharacterBubble(w.host), nullptr);
  // A named speaker who is not in the scene: the answer is yes and nothing shows.
  w.bubbles.SetEnabled(true);
  w.Tap(w.lines, w.alexObject);
  meta::RedorevTalkInteractionModel absent{{"Characters/TAP_1"}, ECharacterId::Sophie, 0.0f};
  // The named speaker counts, not the tapped host, so the host says nothing either. Alex's running
  // line still ends.
  EXPECT_TRUE(w.Tap(absent, w.hostObject));
  EXPECT_TRUE(w.storage.AllCharacterBubbles().empty());
}

TEST(CharacterTap, CharacterInAGroupSceneDoesNotTalk) {
  TapWorld w;
  TapZone groupZone;
  groupZone.data.IsGroup = true;
  w.zones.AssignZoneToCharacter(groupZone, w.host);
  w.Tap(w.lines, w.alexObject);
  EXPECT_FALSE(w.Tap(w.lines, w.hostObject));
  // The refused tap also ended the line that Alex was saying, so no bubble is left at all.
  EXPECT_TRUE(w.storage.AllCharacterBubbles().empty());
  TapZone single;
  // The new zone takes the place of the group zone, and the host may talk again: the current zone
  // decides, not an earlier one.
  w.zones.AssignZoneToCharacter(single, w.host);
  EXPECT_TRUE(w.Tap(w.lines, w.hostObject));
}

TEST(CharacterTap, TagsReplacedWhereverTheyOccur) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {{"{name}", "Sam"}, {"{name}{name}", "SamSam"}, {"no tag", "no tag"}, {"a {name} b", "a Sam b"}};
  for (const auto& c : cases) EXPECT_EQ(meta::ReplaceCharacterTapTag(c.text, "{name}", "Sam"), c.expected);
  // The inserted value is not searched again. A search that started over at the insertion would
  // find the tag in it each time and never finish.
  EXPECT_EQ(meta::ReplaceCharacterTapTag("{name}", "{name}", "{name}!"), "{name}!");
}

}  // namespace
