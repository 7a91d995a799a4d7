/*
 * Drives each view animation component on real scene objects in a headless application and checks
 * what it leaves on transforms, colours, property blocks and clip states. Tests usually create an
 * object, add and set up its components, then step a known number of frames, so an expected moment
 * is simply frames times frame length. Components that react to being enabled are set up on an
 * inactive object first, because activation starts their timing. Where a test loops over cases, it
 * destroys the object at the end of a pass so the next case starts with a new one.
 */
#include "ui/view_animations/view_animations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/app/application.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_image.h"

namespace {
using namespace ui;
using engine::Vec3;

// Frames of 0.125 s add up exactly.
constexpr float kAnimationFrame = 0.125f;

// The single curve moves local X from 0 to 100 over the clip's length, so X reads as the
// percentage played: 0.3 of the way through gives x = 30. The default 10 s outlasts the short
// tests, so a started clip does not end by itself while it is being checked.
engine::AnimationClip Clip(const std::string& name, float length = 10.0f) {
  engine::AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.curves.push_back({"", engine::ClipProperty::PositionX, "", engine::AnimationCurve::Linear(0, 0, length, 100)});
  return clip;
}

// Passing active = false gives an object whose components can be added and configured before
// anything is enabled; the later SetActive(true) is then the moment the timing counts from.
struct ViewAnimationFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::GameObject& Object(const std::string& name, bool active = true) {
    auto& o = app.GetScene().CreateObject(name);
    o.SetActive(active);
    return o;
  }
};

TEST_F(ViewAnimationFixture, DelayedActivationPlaysEachClipAtItsDelaySinceEnabling) {
  auto& o = Object("Window", false);
  auto& player = o.AddComponent<engine::ClipPlayer>();
  player.AddClip(Clip("A"));
  player.AddClip(Clip("B"));
  auto& c = o.AddComponent<AnimationDelayedActivation>();
  c.SetSchedule({0.5f, 1.0f}, {"A", "B"});
  o.SetActive(true);
  // Three frames reach 0.375 s, short of the 0.5 s delay; the fourth lands on it exactly. B
  // follows at frame eight, 1.0 s after enabling and not 1.0 s after A.
  app.Step(3, kAnimationFrame);
  EXPECT_FALSE(player.IsPlaying());
  app.Step(1, kAnimationFrame);
  EXPECT_TRUE(player.IsPlaying("A")) << "the first frame at 0.5 s";
  app.Step(3, kAnimationFrame);
  EXPECT_TRUE(player.IsPlaying("A"));
  app.Step(1, kAnimationFrame);
  EXPECT_TRUE(player.IsPlaying("B"));
  // Enabling again starts over.
  o.SetActive(false);
  o.SetActive(true);
  // Both the index and the clock go back to zero on enabling, so a window that is reopened runs
  // its whole schedule again.
  EXPECT_EQ(c.CurrentAnimation(), 0);
  EXPECT_FLOAT_EQ(c.ElapsedTime(), 0.0f);
}

// When one frame passes several delays, the first clip plays and the others are dropped, not
// postponed. In the first case a 0.5 s frame jumps over both 0.1 and 0.2; in the second, two equal
// delays fall due on the same frame.
TEST_F(ViewAnimationFixture, DelayedActivationPlaysOnlyTheFirstOfDelaysPassedTogether) {
  struct Case {
    std::vector<float> delays;
    float frame;
  };
  for (const Case& k : {Case{{0.1f, 0.2f}, 0.5f}, Case{{0.5f, 0.5f}, kAnimationFrame}}) {
    auto& o = Object("Window", false);
    auto& player = o.AddComponent<engine::ClipPlayer>();
    player.AddClip(Clip("A"));
    player.AddClip(Clip("B"));
    o.AddComponent<AnimationDelayedActivation>().SetSchedule(k.delays, {"A", "B"});
    o.SetActive(true);
    bool sawA = false;
    for (int i = 0; i < 20; ++i) {
      app.Step(1, k.frame);
      sawA = sawA || player.IsPlaying("A");
      // Checked after every single frame, so B would be caught even if it played briefly and gave
      // way to A again.
      EXPECT_FALSE(player.IsPlaying("B"));
    }
    EXPECT_TRUE(sawA);
    o.Destroy();
  }
}

TEST_F(ViewAnimationFixture, EnableAfterEndSwitchesItsObjectsOnTheClipEvent) {
  auto& o = Object("Door");
  auto& open = o.CreateChild("Open");
  open.SetActive(false);
  auto& closed = o.CreateChild("Closed");
  auto& c = o.AddComponent<EnableAfterEnd>();
  c.SetTargets(&open, &closed);
  // Clip events are matched by name: "Other" leaves both objects alone, while "Set" switches the
  // first target on and the second off.
  c.OnClipEvent("Other");
  EXPECT_FALSE(open.ActiveSelf());
  c.OnClipEvent("Set");
  EXPECT_TRUE(open.ActiveSelf());
  EXPECT_FALSE(closed.ActiveSelf());
  c.SetTargets(nullptr, nullptr);
  c.Set();  // nothing assigned: nothing happens
}

TEST_F(ViewAnimationFixture, MassChangeAlphaTurnsColouredRenderersWhiteWithItsAlpha) {
  auto& o = Object("Group");
  auto& sprite = o.CreateChild("Glow").AddComponent<engine::SpriteRenderer>();
  sprite.SetColor({200, 40, 40, 255});
  auto& image = o.CreateChild("Icon").AddComponent<engine::UiImage>();
  image.SetColor({20, 90, 200, 255});
  auto& c = o.AddComponent<MassChangeAlpha>();
  // The first list takes the object with the UiImage and the second the one with the
  // SpriteRenderer; the value reaches both kinds.
  c.SetTargets({o.Find("Icon")}, {o.Find("Glow")});
  c.SetValue(0.5f);
  app.Step(1, kAnimationFrame);
  // The original colour is replaced by white, not blended with it. Alpha is 0.5 * 255 = 127.5,
  // rounded to 128.
  EXPECT_EQ(sprite.GetColor(), (engine::Color{255, 255, 255, 128}));
  EXPECT_EQ(image.GetColor(), (engine::Color{255, 255, 255, 128}));
  // Unchanged value: nothing is written again.
  sprite.SetColor({1, 2, 3, 4});
  // The value is still 0.5, so the colour set by hand survives the frame. Other code may recolour
  // a renderer until the value changes again.
  app.Step(1, kAnimationFrame);
  EXPECT_EQ(sprite.GetColor(), (engine::Color{1, 2, 3, 4}));
  // This is how an animation clip reaches the value, by its property name. The call only stores
  // it; the renderers change on the next frame.
  EXPECT_TRUE(c.SetClipValue("_value", 0.0f));
  app.Step(1, kAnimationFrame);
  EXPECT_EQ(sprite.GetColor(), (engine::Color{255, 255, 255, 0}));
}

TEST_F(ViewAnimationFixture, NormalizedStateClampsAndAppliesProgressSetBeforeEnabling) {
  auto& o = Object("Icon", false);
  auto& player = o.AddComponent<engine::ClipPlayer>();
  player.AddClip(Clip("Fill", 1.0f));
  auto& c = o.AddComponent<NormalizedStateAnimation>();
  // Progress is clamped when it is set, so 1.7 is stored as 1 and -0.2 as 0, even while the object
  // is inactive.
  c.SetProgress(1.7f);
  EXPECT_FLOAT_EQ(c.NormalizedTime(), 1.0f);
  c.SetProgress(-0.2f);
  EXPECT_FLOAT_EQ(c.NormalizedTime(), 0.0f);
  c.SetProgress(0.3f);
  // There is no clip state before the first enabling. The 0.3 is kept meanwhile and applied once
  // SetActive(true) has created the state.
  EXPECT_EQ(c.AnimationState(), nullptr);
  o.SetActive(true);
  ASSERT_NE(c.AnimationState(), nullptr);
  // Speed zero keeps the clip from running on its own: after five frames, 0.625 s of a 1 s clip,
  // it still stands at 0.3 and x at 30.
  EXPECT_FLOAT_EQ(c.AnimationState()->Speed(), 0.0f);
  app.Step(5, kAnimationFrame);
  EXPECT_NEAR(c.AnimationState()->NormalizedTime(), 0.3f, 1e-5f) << "frozen";
  EXPECT_NEAR(o.GetTransform().localPosition.x, 30.0f, 1e-3f);
  // On an enabled object the new progress is sampled inside the call, so x is already 80 with no
  // frame stepped.
  c.SetProgress(0.8f);
  EXPECT_NEAR(o.GetTransform().localPosition.x, 80.0f, 1e-3f);
}

TEST_F(ViewAnimationFixture, ColorizeKeepsItsValuesPerRendererAndRecoloursTheTint) {
  auto& o = Object("Building");
  auto& sprite = o.AddComponent<engine::SpriteRenderer>();
  sprite.SetColor({255, 0, 0, 200});
  auto& c = o.AddComponent<Colorize>();
  app.Step(1, kAnimationFrame);
  EXPECT_EQ(sprite.GetColor(), (engine::Color{255, 0, 0, 200})) << "the defaults change nothing";
  EXPECT_EQ(c.PropertyBlock().GetFloat("_Saturation"), 1.0f);
  auto& driver = Object("Driver").AddComponent<MassChangeColorize>();
  driver.SetColorizeObjects({&c});
  driver.Hue = 120.0f;
  driver.Saturation = 0.5f;
  // With two frames the driver's values arrive even if Colorize happens to update before the
  // driver within a frame.
  app.Step(2, kAnimationFrame);
  EXPECT_EQ(c.PropertyBlock().GetFloat("_Hue"), 120.0f);
  EXPECT_EQ(c.PropertyBlock().GetFloat("_Saturation"), 0.5f);
  const engine::Color tinted = sprite.GetColor();
  // A hue of 120 degrees turns red into green. The exact channels are left open because saturation
  // is halved as well; alpha has to stay at 200.
  EXPECT_GT(tinted.g, tinted.r) << "red turned towards green";
  EXPECT_EQ(tinted.a, 200);
  c.Brightness = -1.0f;
  c.Contrast = 1.0f;
  // With an empty list the driver no longer writes to this Colorize, so values set directly on it
  // reach its own block.
  driver.SetColorizeObjects({});
  app.Step(1, kAnimationFrame);
  EXPECT_EQ(c.PropertyBlock().GetFloat("_Brightness"), -1.0f);
}

// A 0.5 s duration moves t by 0.25 a frame, and the first frame applies t = 0. The fifth frame
// would be t = 1, which is skipped, so the last applied state is the one at 0.75.
TEST_F(ViewAnimationFixture, DisplacementNeverAppliesTheEndOfItsCurvesAndHoldsWithoutLooping) {
  for (const bool looped : {false, true}) {
    auto& o = Object("Pulse");
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    sprite.SetColor({10, 20, 30, 255});
    auto& d = o.AddComponent<Displacement>();
    d.Looped = looped;
    d.Duration = 0.5f;
    d.ScaleProgress = engine::AnimationCurve::Linear(0, 1, 1, 2);
    d.ScalePower = {1, 2, 1};
    d.PropertyProgress = engine::AnimationCurve::Linear(0, 0, 1, 1);
    d.PropertyPower = 4.0f;
    d.AlphaProgress = engine::AnimationCurve::Linear(0, 1, 1, 0);
    app.Step(4, kAnimationFrame);  // t = 0, 0.25, 0.5, 0.75
    // At t = 0.75 the scale curve gives 1.75. It is multiplied by the power of each axis: x = 1.75
    // * 1 and y = 1.75 * 2 = 3.5.
    EXPECT_FLOAT_EQ(o.GetTransform().localScale.x, 1.75f);
    EXPECT_FLOAT_EQ(o.GetTransform().localScale.y, 3.5f);
    // The curve value 0.75 times the power 4 is divided by the scale 1.75, about 1.71, so a
    // growing object does not get a growing displacement.
    EXPECT_FLOAT_EQ(*d.PropertyBlock().GetFloat("_DisplacementPower"), 0.75f * 4.0f / 1.75f);
    // The alpha curve falls from 1 to 0 and stands at 0.25 here: 0.25 * 255 = 63.75, rounded to
    // 64. The other channels keep their values.
    EXPECT_EQ(sprite.GetColor(), (engine::Color{10, 20, 30, 64}));
    app.Step(1, kAnimationFrame);
    EXPECT_FLOAT_EQ(o.GetTransform().localScale.x, 1.75f) << "t = 1 is never applied";
    app.Step(1, kAnimationFrame);
    // On the sixth frame a looped animation is back at t = 0 with scale 1, while one that does not
    // loop holds its last state.
    EXPECT_FLOAT_EQ(o.GetTransform().localScale.x, looped ? 1.0f : 1.75f);
    o.Destroy();
    app.Step(1, kAnimationFrame);
  }
}

struct SkeletonFixture : ViewAnimationFixture {
  std::shared_ptr<engine::SkeletonData> data = [] {
    auto d = std::make_shared<engine::SkeletonData>();
    d->animations.push_back(std::make_shared<const engine::AnimationClip>(Clip("Idle", 1.0f)));
    d->animations.push_back(std::make_shared<const engine::AnimationClip>(Clip("Wave", 1.0f)));
    return d;
  }();
  // Every start of a track raises the counter. The handler holds the counter by reference, so
  // callers declare it before the bag, which then drops its subscriptions first.
  engine::SkeletonAnimation& Skeleton(engine::GameObject& parent, const std::string& name, int& starts,
                                      engine::SubscriptionBag& subs, bool startsItself = true) {
    auto& s = parent.CreateChild(name).AddComponent<engine::SkeletonAnimation>();
    s.SetData(data);
    s.SetStartingAnimation(startsItself ? "Idle" : "", false);
    subs += s.State().OnStart.Subscribe([&starts](engine::TrackEntry&) { ++starts; });
    return s;
  }
};

TEST_F(SkeletonFixture, RandomStartWithOneSkeletonReplaysItEveryDelay) {
  for (const float delay : {0.5f, 0.0f}) {
    auto& o = Object("Guests", false);
    int starts = 0;
    engine::SubscriptionBag subs;
    auto& skeleton = Skeleton(o, "Cat", starts, subs);
    auto& c = o.AddComponent<SinewAnimRandomStart>();
    // A fixed seed makes the random choice the same in every run.
    c.SetSeed(7);
    c.SetDelay(delay);
    c.SetSkeletonAnimations({&skeleton});
    o.SetActive(true);
    // Enabling may count the skeleton's own starting animation as well as the component's first
    // play, so replays are measured from this point on.
    const int afterEnable = starts;
    EXPECT_GE(afterEnable, 1);
    app.Step(8, kAnimationFrame);
    // Eight frames are 1 s, which holds two delays of 0.5 s. A delay of zero means no replays at
    // all, not one every frame.
    EXPECT_EQ(starts - afterEnable, delay > 0.0f ? 2 : 0) << "delay " << delay;
    o.Destroy();
    app.Step(1, kAnimationFrame);
  }
}

TEST_F(SkeletonFixture, RandomStartPlaysEachSkeletonOncePerCycle) {
  auto& o = Object("Guests", false);
  int a = 0, b = 0;
  engine::SubscriptionBag subs;
  auto& first = Skeleton(o, "Cat", a, subs);
  auto& second = Skeleton(o, "Dog", b, subs);
  auto& c = o.AddComponent<SinewAnimRandomStart>();
  c.SetSeed(3);
  c.SetDelay(0.25f);
  c.SetSkeletonAnimations({&first, &second});
  o.SetActive(true);
  // Enabling plays one skeleton at once and notes its number, so one of the two is still to come.
  EXPECT_EQ(c.PlayedAnimNumbers().size(), 1u);
  // The list empties when the cycle is complete. The limit of 40 frames, 5 s, turns a cycle that
  // never ends into a failure instead of a hang.
  for (int i = 0; i < 40 && !c.PlayedAnimNumbers().empty(); ++i) app.Step(1, kAnimationFrame);
  EXPECT_TRUE(c.PlayedAnimNumbers().empty()) << "a cycle ends when both have played";
}

TEST_F(SkeletonFixture, SinewRunStartsAtOnceLaterOrNever) {
  struct Case {
    float runTime;
    int expectedFrame;  // -1: never
  };
  // Run time zero starts inside the activation, 2.0 s falls on frame 2.0 / 0.125 = 16, and a
  // negative run time never starts the animation.
  for (const Case k : {Case{0.0f, 0}, Case{2.0f, 16}, Case{-1.0f, -1}}) {
    auto& o = Object("Sign", false);
    int starts = 0;
    engine::SubscriptionBag subs;
    auto& skeleton = Skeleton(o, "Board", starts, subs, false);
    auto& run = o.AddComponent<SinewSkeletonGraphicRun>();
    run.SetSkeletonAnimation(&skeleton);
    run.SetAnimation("Wave", true);
    run.SetRunTime(k.runTime);
    std::string played;
    subs += skeleton.State().OnStart.Subscribe([&played](engine::TrackEntry& e) { played = e.AnimationName(); });
    o.SetActive(true);
    // Read before any frame is stepped, so frame 0 means that the animation began within SetActive
    // itself.
    int frame = played == "Wave" ? 0 : -1;
    for (int f = 1; f <= 30 && frame < 0; ++f) {
      app.Step(1, kAnimationFrame);
      if (played == "Wave") frame = f;
    }
    EXPECT_EQ(frame, k.expectedFrame) << "run time " << k.runTime;
    o.Destroy();
    app.Step(1, kAnimationFrame);
  }
}

struct Tilt : IAccelerationSource {
  Vec3 value;
  Vec3 Acceleration() const override { return value; }
};

TEST_F(ViewAnimationFixture, CameraHeldStillTurnsTowardsItsRestingLean) {
  auto& camera = Object("Camera");
  auto& c = camera.AddComponent<CameraAccelerometerRotation>();
  // Four seconds of small steps. The target angle holds the resting lean exactly, while the
  // transform only approaches it, hence the looser tolerance below.
  app.Step(200, 0.02f);
  EXPECT_FLOAT_EQ(c.TempAngle().x, 35.1f);
  EXPECT_FLOAT_EQ(c.TempAngle().y, 45.0f);
  const Vec3 r = camera.GetTransform().localEulerAngles;
  EXPECT_NEAR(r.x, 35.1f, 0.01f);
  EXPECT_NEAR(r.y, 45.0f, 0.01f);
  EXPECT_NEAR(r.z, 0.0f, 0.01f);
}

TEST_F(ViewAnimationFixture, CameraLeansTowardsTheLimitOnTheSideOfACountedTilt) {
  auto& camera = Object("Camera");
  auto& c = camera.AddComponent<CameraAccelerometerRotation>();
  Tilt tilt;
  c.SetAccelerationSource(tilt);
  app.Step(1, 0.02f);
  tilt.value = {0.0f, 0.03f, 0.0f};  // below the threshold: not counted
  app.Step(1, 0.02f);
  EXPECT_FLOAT_EQ(c.TempAngle().x, 35.1f);
  // Each frame changes both axes by 0.1, well above the ignored 0.03, so every step counts as a
  // tilt. The target then closes in on its limits, 35.55 and 44.5, however large the readings
  // become.
  for (int i = 1; i <= 40; ++i) {
    tilt.value = {-0.1f * static_cast<float>(i), 0.1f * static_cast<float>(i), 0.0f};
    app.Step(1, 0.02f);
  }
  EXPECT_NEAR(c.TempAngle().x, 35.55f, 0.01f) << "forward tilt leans to the x maximum";
  EXPECT_NEAR(c.TempAngle().y, 44.5f, 0.01f) << "sideways tilt to the y minimum";
  // The last y reading, 0.1 * 40.
  EXPECT_FLOAT_EQ(c.CurrentAngle().y, 4.0f);
}

TEST(ViewAnimationTemplates, ComponentsBindTheChildrenTheirTemplateNames) {
  const auto dir = std::filesystem::temp_directory_path() / "view_animations_templates";
  std::filesystem::create_directories(dir / "ui");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // library reads it.
  std::ofstream(dir / "ui" / "sign.json") << R"({
    "name": "Sign",
    "components": [
      { "type": "EnableAfterEnd", "goToActive": "Lit", "goToDisable": "Dark" },
      { "type": "MassChangeAlpha", "value": 0.25, "sprites": "Dark, Lit" },
      { "type": "Displacement", "looped": true, "duration": 0.5, "scaleProgress": [0, 1, 1, 2],
        "scalePower": [1, 1, 1] },
      { "type": "AnimationDelayedActivation", "delays": [0.5], "animations": "Glow" }
    ],
    "children": [
      { "name": "Lit", "active": false, "components": [ { "type": "Sprite", "sprite": "sprites/x" } ] },
      { "name": "Dark", "components": [ { "type": "Sprite", "sprite": "sprites/y" } ] }
    ]
  })";
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  engine::TemplateLibrary templates(dir.string());
  // The library has to know these component types before a template that names them is
  // instantiated.
  RegisterViewAnimationComponents(templates);
  auto& sign = templates.Instantiate("ui/sign", app.GetScene());
  app.Step(1, kAnimationFrame);
  // The names in the comma-separated list are looked up among the children; the template's value
  // gives 0.25 * 255 = 63.75, rounded to 64.
  EXPECT_EQ(sign.Find("Dark")->GetComponent<engine::SpriteRenderer>()->GetColor().a, 64);
  sign.GetComponent<EnableAfterEnd>()->Set();
  EXPECT_TRUE(sign.Find("Lit")->ActiveSelf());
  EXPECT_FALSE(sign.Find("Dark")->ActiveSelf());
  std::ofstream(dir / "ui" / "bad.json") << R"({ "name": "Bad", "components": [
      { "type": "AnimationDelayedActivation", "delays": [0.5], "animations": "A, B" } ] })";
  // One delay for two animations is refused while the template is being instantiated, not later
  // when the schedule runs.
  EXPECT_THROW(templates.Instantiate("ui/bad", app.GetScene()), engine::TemplateError);
  std::filesystem::remove_all(dir);
}

}  // namespace
