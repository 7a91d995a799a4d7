/*
 * Runs a ClipPlayer inside a Scene in fixed 0.02 s steps and checks what its clips write:
 * positions, scales, alpha, active flags, custom values and events. The fixture builds one window
 * with a panel; a test hands the player a clip made in code, starts it with Play, moves time on
 * with Frames and reads the pose back from the scene objects. Later tests come in by JSON instead:
 * text goes through ParseClipFile, or clip files in a temporary folder are loaded by a template
 * that holds a ClipPlayer. The last test loads clips from the content folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_json.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/render/render_templates.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipPlayer;
using engine::ClipProperty;
using engine::GameObject;

// One scene step in seconds. The 0.2 s clip from Open() takes ten of them, so five are half way.
// Adding floats can miss 0.2 by a hair, so tests that need the end step beyond it rather than stop
// at ten.
constexpr float kFrame = 0.02f;

// A window-like object: a root with a player and a child "Panel" with a sprite and a text.
class ClipFixture : public ::testing::Test {
 protected:
  // Curve paths are looked up from the object that holds the player, so the player sits on the
  // root and its curves reach the child as "Panel".
  ClipFixture() : scene_(clock_) {
    root_ = &scene_.CreateObject("Window");
    panel_ = &root_->CreateChild("Panel");
    sprite_ = &panel_->AddComponent<engine::SpriteRenderer>("sprites/ui/panel");
    text_ = &panel_->AddComponent<engine::TextRenderer>("Title");
    // Full alpha and a tint that is not white, so a clip that wrote more than alpha would show up
    // in the colour check.
    text_->SetColor({0x40, 0x50, 0x60, 0xFF});
    player_ = &root_->AddComponent<ClipPlayer>();
  }
  // Some tests provoke errors on purpose, and this level keeps them off stderr. Subscribers of
  // Log::OnMessage still receive them, which the missing child test relies on.
  void SetUp() override { engine::Log::SetStderrLevel(engine::LogLevel::Exception); }
  // Sets Info outright, whatever level was in force before SetUp.
  void TearDown() override { engine::Log::SetStderrLevel(engine::LogLevel::Info); }

  // The shared 0.2 s clip. Its x runs at 1000 units a second, so x = -100 + 1000 * t gives the
  // expected position at a time t. Tests replace curves[0] to change the x motion and count three
  // curves, so the order and number here matter. No length is set: it follows from the last keys.
  static AnimationClip Open() {
    AnimationClip c;
    c.name = "Open";
    c.curves.push_back({"Panel", ClipProperty::PositionX, {}, AnimationCurve::Linear(0.0f, -100.0f, 0.2f, 100.0f)});
    c.curves.push_back({"Panel", ClipProperty::Alpha, {}, AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 1.0f)});
    c.curves.push_back({"Panel", ClipProperty::ScaleY, {}, AnimationCurve::Linear(0.0f, 0.5f, 0.2f, 1.0f)});
    return c;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene_.Update(kFrame);
  }

  // Declared before scene_, which is built from it, so it is constructed first and destroyed last.
  engine::FrameClock clock_;
  engine::Scene scene_;
  // Plain pointers to objects reached through the scene; the fixture never deletes them. Those to
  // the panel and its renderers are stale once a test destroys the panel.
  GameObject* root_;
  GameObject* panel_;
  engine::SpriteRenderer* sprite_;
  engine::TextRenderer* text_;
  ClipPlayer* player_;
};

TEST_F(ClipFixture, PlayWritesTheFirstPoseAtOnceAndTheFrameUpdateAdvances) {
  player_->AddClip(Open());
  ASSERT_TRUE(player_->Play("Open"));
  // No frame has run yet, so Play itself must have written the pose at time 0.
  EXPECT_FLOAT_EQ(panel_->GetTransform().localPosition.x, -100.0f);
  EXPECT_EQ(sprite_->GetColor().a, 0);
  EXPECT_EQ(text_->GetColor().a, 0);
  Frames(5);  // 0.1 s: half way
  EXPECT_NEAR(panel_->GetTransform().localPosition.x, 0.0f, 1e-3f);
  EXPECT_NEAR(panel_->GetTransform().localScale.y, 0.75f, 1e-5f);
  // Half of 255 is 127.5, and the margin of 1 accepts rounding either way.
  EXPECT_NEAR(sprite_->GetColor().a, 128, 1);
  EXPECT_NEAR(player_->State("Open")->NormalizedTime(), 0.5f, 1e-5f);
  // Colour keeps its tint, only alpha moves.
  EXPECT_EQ(text_->GetColor().r, 0x40);
}

TEST_F(ClipFixture, AClipThatDoesNotLoopEndsOnItsLastPoseAndFinishesOnce) {
  player_->AddClip(Open());
  std::vector<std::string> finished;
  auto sub = player_->OnFinished.Subscribe([&](const std::string& n) { finished.push_back(n); });
  player_->Play("Open");
  // Nine frames are 0.18 s, just short of the end. Two more make 0.22 s, where x would be 120 if
  // the time ran on; the check for 100 shows that it is held at the last key.
  Frames(9);
  EXPECT_TRUE(player_->IsPlaying());
  EXPECT_TRUE(finished.empty());
  Frames(2);
  EXPECT_FALSE(player_->IsPlaying());
  EXPECT_EQ(finished, std::vector<std::string>{"Open"});
  EXPECT_FLOAT_EQ(panel_->GetTransform().localPosition.x, 100.0f);
  EXPECT_EQ(sprite_->GetColor().a, 255);
  // Frames after the end must not raise the finish again.
  Frames(10);
  EXPECT_EQ(finished.size(), 1u);
}

// A player at rest leaves the frame update; playing it again, from outside or from its
// own finish, brings it back.
TEST_F(ClipFixture, APlayerAtRestAdvancesAgainOncePlayed) {
  player_->AddClip(Open());
  int finished = 0;
  bool replayOnFinish = false;
  // Play runs inside the finish handler here. The player must therefore be done stopping the clip
  // before it raises OnFinished, or it would undo the restart.
  auto sub = player_->OnFinished.Subscribe([&](const std::string&) {
    ++finished;
    if (replayOnFinish) player_->Play("Open");
  });
  player_->Play("Open");
  // 0.4 s for a 0.2 s clip, so the player has been idle for several frames before it is played
  // again.
  Frames(20);
  ASSERT_EQ(finished, 1);
  player_->Play("Open");
  Frames(5);
  EXPECT_NEAR(panel_->GetTransform().localPosition.x, 0.0f, 1e-3f);
  replayOnFinish = true;
  // The clip stands at 0.1 s, and 0.14 s more carries it over the end and a little into the new
  // run.
  Frames(7);  // it finishes in these and starts over
  EXPECT_EQ(finished, 2);
  replayOnFinish = false;
  ASSERT_TRUE(player_->IsPlaying());
  // How far the new run has come depends on the frame in which the clip finished, so the time is
  // read rather than assumed. Five frames then add 0.1 s of 0.2 s, which is 0.5.
  const float before = player_->State("Open")->NormalizedTime();
  Frames(5);
  EXPECT_NEAR(player_->State("Open")->NormalizedTime(), before + 0.5f, 1e-3f);
}

TEST_F(ClipFixture, ALoopedClipWrapsAndNeverFinishes) {
  AnimationClip c = Open();
  c.loop = true;
  player_->AddClip(c);
  int finished = 0;
  auto sub = player_->OnFinished.Subscribe([&](const std::string&) { ++finished; });
  player_->Play("Open");
  Frames(15);  // 0.3 s: 0.1 s into the second loop
  EXPECT_TRUE(player_->IsPlaying());
  EXPECT_EQ(finished, 0);
  EXPECT_NEAR(panel_->GetTransform().localPosition.x, 0.0f, 1e-2f);
}

TEST_F(ClipFixture, PlayingOneClipStopsTheOtherAndUnknownClipsAreRefused) {
  AnimationClip close;
  close.name = "Close";
  close.curves.push_back({"Panel", ClipProperty::PositionX, {}, AnimationCurve::Linear(0.0f, 5.0f, 0.1f, 6.0f)});
  player_->AddClip(Open());
  player_->AddClip(close);
  // No default was chosen, so the clip added first is the default, and Play without a name starts
  // it.
  EXPECT_EQ(player_->DefaultClip(), "Open");
  player_->Play();
  Frames(2);
  player_->Play("Close");
  EXPECT_FALSE(player_->IsPlaying("Open"));
  EXPECT_TRUE(player_->IsPlaying("Close"));
  // The new clip's first pose replaces the x that Open had reached, again without a frame in
  // between.
  EXPECT_FLOAT_EQ(panel_->GetTransform().localPosition.x, 5.0f);
  // A refused name leaves the current clip running instead of stopping it first.
  EXPECT_FALSE(player_->Play("Missing"));
  EXPECT_TRUE(player_->IsPlaying("Close"));
}

// A player makes a clip's state only when the clip is first asked for: a replaced clip,
// a speed set before the first play and a question about a clip never played all hold.
TEST_F(ClipFixture, AClipOfTheSameNameReplacesTheEarlierOneWhetherOrNotItPlayed) {
  AnimationClip moved = Open();
  // From 7 to 9 in 0.2 s: neither end occurs in Open(), so the position tells which of the two
  // clips is being played.
  moved.curves[0].curve = AnimationCurve::Linear(0.0f, 7.0f, 0.2f, 9.0f);
  player_->AddClip(Open());
  EXPECT_TRUE(player_->HasClip("Open"));
  EXPECT_FALSE(player_->IsPlaying("Open"));
  // Stopping a clip that never played must do no harm and must not keep the next Play from
  // working.
  player_->Stop("Open");
  player_->Play("Open");
  Frames(2);
  // The clip is running at this point. Replacing it stops it and keeps its place in the list, so
  // there is still one clip of that name.
  player_->AddClip(moved);
  EXPECT_FALSE(player_->IsPlaying());
  EXPECT_EQ(player_->ClipCount(), 1u);
  EXPECT_EQ(player_->ClipNames(), std::vector<std::string>{"Open"});
  // Asks for the state before the new clip has played. The speed set on it must survive the Play
  // that follows.
  player_->State("Open")->SetSpeed(0.5f);
  ASSERT_TRUE(player_->Play("Open"));
  EXPECT_FLOAT_EQ(panel_->GetTransform().localPosition.x, 7.0f);
  Frames(5);
  // Half speed: 0.05 s into the clip after 0.1 s of frames.
  EXPECT_NEAR(panel_->GetTransform().localPosition.x, 7.5f, 1e-3f);
  // Replaces a playing clip once more; the first pose of -100 shows that no key of the earlier
  // clip is left.
  player_->AddClip(Open());
  EXPECT_FALSE(player_->IsPlaying("Open"));
  ASSERT_TRUE(player_->Play("Open"));
  EXPECT_FLOAT_EQ(panel_->GetTransform().localPosition.x, -100.0f);
}

TEST_F(ClipFixture, AFrozenStateIsDrivenByItsNormalizedTime) {
  player_->AddClip(Open());
  player_->Play("Open");
  auto* state = player_->State("Open");
  // With speed 0 the frame update adds no time but still writes the pose for the time set by hand.
  // At normalized time 1 a running clip would finish, a frozen one does not.
  state->SetSpeed(0.0f);
  state->SetNormalizedTime(1.0f);
  Frames(3);
  // Frozen at its end, yet still playing: it is driven by hand.
  EXPECT_TRUE(player_->IsPlaying());
  EXPECT_FLOAT_EQ(panel_->GetTransform().localPosition.x, 100.0f);
  state->SetNormalizedTime(0.25f);
  // Writes the pose at once, without a frame: -100 + 0.25 * 200 = -50.
  player_->Sample();
  EXPECT_NEAR(panel_->GetTransform().localPosition.x, -50.0f, 1e-3f);
}

// Receives clip events on the player's object.
class Receiver : public engine::Component, public engine::IClipEventReceiver, public engine::IClipValueTarget {
 public:
  std::vector<std::string> heard;
  // Lies outside the curve's range of 0 to 1, so a value that was never written cannot pass for a
  // written one.
  float value = -1.0f;
  // Makes a string of its own from the view, so the list does not depend on how long the caller's
  // text lives.
  void OnClipEvent(std::string_view name) override { heard.emplace_back(name); }
  // False tells the caller that this component has no value of that name; the stored value stays
  // as it was.
  bool SetClipValue(std::string_view name, float v) override {
    if (name != "_value") return false;
    value = v;
    return true;
  }
  std::optional<float> GetClipValue(std::string_view name) const override {
    if (name != "_value") return std::nullopt;
    return value;
  }
};

TEST_F(ClipFixture, EventsFireOnceWhenPassedAndCustomValuesAndActiveFlagsAreDriven) {
  auto& receiver = root_->AddComponent<Receiver>();
  AnimationClip c;
  c.name = "Blink";
  c.length = 0.2f;
  // An empty path means the player's own object, where the receiver sits.
  c.curves.push_back({"", ClipProperty::Custom, "_value", AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 1.0f)});
  // Constant tangents hold 1 up to the key at 0.1 s and then drop to 0, so the panel is switched
  // off in one step.
  c.curves.push_back({"Panel",
                      ClipProperty::Active,
                      {},
                      AnimationCurve::FromPoints({{0.0f, 1.0f}, {0.1f, 0.0f}}, engine::TangentMode::Constant)});
  // One event at the very start, one in the middle and one exactly at the length: the two ends are
  // the ones most easily missed or raised twice.
  c.events = {{0.0f, "Begin"}, {0.1f, "Half"}, {0.2f, "Set"}};
  player_->AddClip(c);
  std::vector<std::string> raised;
  auto sub = player_->OnClipEvent.Subscribe([&](const std::string& n) { raised.push_back(n); });
  player_->Play("Blink");
  Frames(1);
  EXPECT_EQ(raised, std::vector<std::string>{"Begin"});
  EXPECT_TRUE(panel_->ActiveSelf());
  // Now at 0.12 s, past the middle event and the key that switches the panel off.
  Frames(5);
  EXPECT_FALSE(panel_->ActiveSelf());
  EXPECT_EQ(raised, (std::vector<std::string>{"Begin", "Half"}));
  // At 0.22 s the clip has ended. The event at 0.2 s must still be raised, and the custom value
  // must be that of the last key.
  Frames(5);
  EXPECT_EQ(raised, (std::vector<std::string>{"Begin", "Half", "Set"}));
  // Component and subscriber get the same events in the same order.
  EXPECT_EQ(receiver.heard, raised);
  EXPECT_FLOAT_EQ(receiver.value, 1.0f);
}

TEST_F(ClipFixture, ACurveOverAMissingChildIsSkippedAndReported) {
  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  AnimationClip c = Open();
  // The panel has no child of this name. The three good curves stay in the clip to show that they
  // still run.
  c.curves.push_back({"Panel/Ribbon", ClipProperty::PositionY, {}, AnimationCurve::Constant(3.0f)});
  player_->AddClip(c);
  EXPECT_EQ(player_->MissingPaths(), std::vector<std::string>{"Panel/Ribbon"});
  player_->Play("Open");
  Frames(3);
  // Asking for the missing paths, playing and three frames together log one error, not one for
  // each frame.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Panel/Ribbon"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Open"), std::string::npos);
  // 0.06 s into the clip: -100 + 60 = -40.
  EXPECT_NEAR(panel_->GetTransform().localPosition.x, -40.0f, 1e-3f);
}

TEST_F(ClipFixture, DeactivatingTheObjectStopsItsClips) {
  player_->AddClip(Open());
  player_->Play("Open");
  // The stop happens within SetActive; no frame is needed for it.
  root_->SetActive(false);
  EXPECT_FALSE(player_->IsPlaying());
}

// Players of one clip file share its list: each keeps its own play state, a later clip of
// the same name replaces the listed one, and a state set before the first play holds.
TEST_F(ClipFixture, PlayersShareAClipListAndKeepTheirOwnStates) {
  AnimationClip close;
  close.name = "Close";
  close.curves.push_back({"Panel", ClipProperty::PositionX, {}, AnimationCurve::Linear(0.0f, 5.0f, 0.1f, 6.0f)});
  // The clips are held as pointers to const, so players can share them and none can change a clip
  // under another.
  auto list = std::make_shared<engine::ClipList>();
  list->push_back(std::make_shared<const AnimationClip>(Open()));
  list->push_back(std::make_shared<const AnimationClip>(close));
  GameObject& other = scene_.CreateObject("Other");
  GameObject& otherPanel = other.CreateChild("Panel");
  auto& second = other.AddComponent<ClipPlayer>();
  player_->AddClips(list);
  second.AddClips(list);
  EXPECT_EQ(player_->ClipNames(), (std::vector<std::string>{"Open", "Close"}));
  EXPECT_EQ(player_->DefaultClip(), "Open");
  EXPECT_FALSE(player_->IsPlaying("Close"));
  // Sets the speed of the first player's state alone. After 0.1 s of frames it is at 0.2 s and x =
  // 100, while the second is at 0.1 s and x = 0.
  player_->State("Open")->SetSpeed(2.0f);
  player_->Play("Open");
  second.Play("Open");
  Frames(5);
  EXPECT_NEAR(panel_->GetTransform().localPosition.x, 100.0f, 1e-3f);
  EXPECT_NEAR(otherPanel.GetTransform().localPosition.x, 0.0f, 1e-3f);
  AnimationClip replaced = Open();
  replaced.curves.resize(1);
  replaced.curves[0].curve = AnimationCurve::Constant(7.0f);
  // Replaces the clip for the second player only. The shared list must stay as it is, which the
  // count of three curves at the end confirms.
  second.AddClip(replaced);
  // The replaced clip was playing: it stops with its old state.
  EXPECT_FALSE(second.IsPlaying());
  EXPECT_EQ(second.ClipCount(), 2u);
  second.Play("Open");
  EXPECT_FLOAT_EQ(otherPanel.GetTransform().localPosition.x, 7.0f);
  EXPECT_EQ(second.ClipNames(), (std::vector<std::string>{"Open", "Close"}));
  EXPECT_EQ(list->front()->curves.size(), 3u);
}

// A fading clip finds its object's renderers once and again when the object gains one or
// is made anew under the same path.
TEST_F(ClipFixture, AlphaReachesRenderersAddedOrMadeAnewWhilePlaying) {
  AnimationClip c = Open();
  c.loop = true;
  player_->AddClip(c);
  player_->Play("Open");
  Frames(5);
  // Joins an object whose renderers the running clip has already found, so the clip has to notice
  // the change. One frame later all three are at 0.12 s: 0.6 * 255 = 153.
  auto& late = panel_->AddComponent<engine::SpriteRenderer>("sprites/ui/late");
  Frames(1);
  EXPECT_EQ(late.GetColor().a, sprite_->GetColor().a);
  EXPECT_EQ(text_->GetColor().a, sprite_->GetColor().a);
  EXPECT_NEAR(sprite_->GetColor().a, 153, 1);
  // From here on the test uses the new objects only. The clip keeps running by path, so the new
  // panel takes over at 0.16 s: alpha 0.8 * 255 = 204 and x = -100 + 160 = 60.
  panel_->Destroy();
  scene_.FlushDestroyed();
  GameObject& anew = root_->CreateChild("Panel");
  auto& texts = anew.AddComponent<engine::TextRenderer>("Again");
  Frames(2);
  EXPECT_NEAR(texts.GetColor().a, 204, 1);
  EXPECT_NEAR(anew.GetTransform().localPosition.x, 60.0f, 1e-2f);
}

TEST(ClipFile, ParsesClipsWithScaleShorthandAndEvents) {
  const auto clips = engine::ParseClipFile(R"({
    "clips": [ { "name": "Pop", "curves": [
        { "path": "Panel", "property": "scale", "keys": [[0, 0.5], [0.25, 1]] },
        { "property": "active", "keys": [[0, 0], [0.1, 1]] } ],
      "events": [ { "time": 0.3, "name": "Done" } ] } ] })",
                                           "test.json");
  ASSERT_TRUE(clips) << clips.Error().Text();
  ASSERT_EQ(clips->size(), 1u);
  const AnimationClip& c = *(*clips)[0];
  // Two curves in the text give three here, because "scale" is split into one curve for x and one
  // for y with the same keys.
  ASSERT_EQ(c.curves.size(), 3u);
  EXPECT_EQ(c.curves[0].property, ClipProperty::ScaleX);
  EXPECT_EQ(c.curves[1].property, ClipProperty::ScaleY);
  EXPECT_EQ(c.curves[0].path, "Panel");
  // Active curves step by default.
  EXPECT_FLOAT_EQ(c.curves[2].curve.Evaluate(0.09f), 0.0f);
  // The last key is at 0.25 s, but the event at 0.3 s comes later and sets the length.
  EXPECT_FLOAT_EQ(c.Length(), 0.3f);
}

// Each text has one mistake, paired with a word the message must contain. Unknown field names are
// refused as well, so a misspelt "curves" does not pass as a clip without curves.
TEST(ClipFile, BadFilesNameTheFileClipAndProblem) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"clips": [ {"name": "Open", "curves": [ {"property": "wobble", "keys": [[0, 1]]} ]} ]})", "wobble"},
      {R"({"clips": [ {"name": "Open", "curves": [ {"property": "x", "keys": [[0, 1], [0, 2]]} ]} ]})", "increase"},
      {R"({"clips": [ {"name": "Open", "curvs": []} ]})", "curvs"},
      {R"({"clips": [ {"curves": []} ]})", "name"},
      {R"({"clips": [ {"name": "Open"}, {"name": "Open"} ]})", "two clips"},
      {R"({"clips": [ {"name": "Open", "curves": [ {"property": "custom", "keys": [[0, 1]]} ]} ]})", "name"},
      {R"({"clips": )", "JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = engine::ParseClipFile(c.text, "ui/window.json");
    ASSERT_FALSE(read) << "accepted";
    EXPECT_EQ(read.Error().file, "ui/window.json");
    EXPECT_NE(read.Error().Text().find(c.mentions), std::string::npos) << read.Error().Text();
  }
}

// Gives each test a folder of its own, with templates and animations side by side as the libraries
// expect them.
class AnimTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
    // The test's name is part of the path, so two tests of this fixture do not write into the same
    // folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("anim_templates_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier run may have left behind if it ended before TearDown.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "templates");
    std::filesystem::create_directories(dir_ / "animations" / "ui");
  }
  void TearDown() override {
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_ / relative) << text; }
  std::filesystem::path dir_;
  engine::FrameClock clock_;
};

TEST_F(AnimTemplates, AClipPlayerLoadsItsClipFilesFromTheAnimationsFolder) {
  Write("animations/ui/window.json",
        R"({"clips": [ {"name": "Open", "curves": [ {"path": "Panel", "property": "y", "keys": [[0, 0], [0.1, 50]]} ]},
                       {"name": "Close", "curves": []} ]})");
  Write("templates/window.json", R"({"name": "Window",
      "components": [ {"type": "ClipPlayer", "clips": "ui/window", "defaultClip": "Close"} ],
      "children": [ {"name": "Panel"} ]})");
  // Only the templates folder is passed in; "ui/window" is found as ui/window.json in the
  // animations folder next to it.
  engine::TemplateLibrary lib((dir_ / "templates").string());
  engine::RegisterAnimComponents(lib);
  engine::Scene scene(clock_);
  GameObject& w = lib.Instantiate("window", scene);
  auto* player = w.GetComponent<ClipPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->ClipNames(), (std::vector<std::string>{"Open", "Close"}));
  EXPECT_EQ(player->DefaultClip(), "Close");
  player->Play("Open");
  // Six frames are 0.12 s, past the last key at 0.1 s, so y rests at exactly 50.
  for (int i = 0; i < 6; ++i) scene.Update(kFrame);
  EXPECT_FLOAT_EQ(w.Find("Panel")->GetTransform().localPosition.y, 50.0f);
}

TEST_F(AnimTemplates, BadClipReferencesAreTemplateErrorsNamingTemplateAndElement) {
  Write("animations/ui/bad.json", R"({"clips": [ {"name": "Open", "curves": [ {"property": "x"} ]} ]})");
  const std::pair<const char*, const char*> cases[] = {
      {R"({"name": "W", "components": [ {"type": "ClipPlayer", "clips": "ui/none"} ]})", "ui/none"},
      {R"({"name": "W", "components": [ {"type": "ClipPlayer", "clips": "ui/bad"} ]})", "keys"},
      {R"({"name": "W", "components": [ {"type": "SkeletonAnimation", "skeleton": "nothing"} ]})", "nothing"},
      {R"({"name": "W", "components": [ {"type": "SkeletonAnimation"} ]})", "skeleton"},
  };
  engine::Scene scene(clock_);
  for (const auto& [text, mentions] : cases) {
    SCOPED_TRACE(text);
    Write("templates/broken.json", text);
    // A new library for each round, as broken.json is rewritten under the same name.
    engine::TemplateLibrary fresh((dir_ / "templates").string());
    engine::RegisterAnimComponents(fresh);
    try {
      fresh.Instantiate("broken", scene);
      // Reached only when Instantiate did not throw, so a template that is wrongly accepted fails
      // the test.
      ADD_FAILURE() << "accepted";
    } catch (const engine::TemplateError& e) {
      const std::string what = e.what();
      EXPECT_EQ(e.TemplateName(), "broken");
      EXPECT_NE(what.find(mentions), std::string::npos) << what;
    }
    // Clears whatever the failed attempt marked for destruction, as all rounds share one scene.
    scene.FlushDestroyed();
  }
}

TEST(AnimContent, TheDefaultWindowClipsLoadAndPopWithAnOvershoot) {
  engine::AnimationLibrary animations(std::string(DINER_CONTENT_DIR) + "/animations");
  const auto read = animations.Clips("ui/window");
  ASSERT_TRUE(read) << read.Error().Text();
  const auto& clips = *read;
  ASSERT_EQ(clips->size(), 2u);
  const AnimationClip& open = *(*clips)[0];
  EXPECT_EQ(open.name, "Test_WindowOpen");
  EXPECT_FLOAT_EQ(open.Length(), 0.25f);
  float peak = 0.0f;
  // Samples the whole 0.25 s in steps of 0.01 s. A peak above 1 together with an end value of 1 is
  // the overshoot.
  for (int i = 0; i <= 25; ++i) peak = std::max(peak, open.curves[0].curve.Evaluate(i * 0.01f));
  EXPECT_GT(peak, 1.0f);
  EXPECT_FLOAT_EQ(open.curves[0].curve.Evaluate(0.25f), 1.0f);
  EXPECT_EQ((*clips)[1]->name, "Test_WindowClose");
  EXPECT_FLOAT_EQ((*clips)[1]->Length(), 0.15f);
}

}  // namespace
