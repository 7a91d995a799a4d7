/*
 * Drives the host bubble's controller, its lazily made view and the template it is built from
 * inside a headless application, then checks the two parsers for character animation records. The
 * fixture registers the component types, and the first show instantiates the template. Tests
 * change state through the controller, step frames where a fade has to run, and read the result
 * from the view's object, its skeleton and the fake contents. The armature test needs no
 * application: it builds a scene and clips by hand and advances the animation state itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/fakes/host_fakes.h"
#include "board/sequences/presentation/redorev_bubble_view.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/app/application.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "ui/animations/animation_components.h"
#include "ui/animations/fading_state_animation.h"
#include "ui/ui_installers.h"

namespace {

using namespace board;
using board::testing::FakeBubbleContent;

// The shipped host over a bare canvas object, the way the level scene makes it.
class HostBubbleTest : public ::testing::Test {
 protected:
  // The component types have to be known before the template is instantiated, which happens at the
  // first show, so registering them here is early enough.
  HostBubbleTest() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterUiAnimationComponents(templates);
    ui::RegisterCommonUIComponents(templates);
    RegisterRedorevBubbleComponents(templates);
    canvas.characterPlace = &place;
    canvas.frontPlace = &front;
  }

  RedorevBubbleView& View() { return view.Get(); }
  // Name of the animation on track 0, the one track these tests read. An empty string means no
  // skeleton or nothing playing, so a comparison with a real name fails instead of dereferencing
  // null.
  std::string Playing() {
    auto* skeleton = View().Owner().GetComponentInChildren<engine::SkeletonAnimation>();
    auto entry = skeleton ? skeleton->State().GetCurrent(0) : nullptr;
    return entry ? entry->AnimationName() : std::string();
  }
  // Frames until the view has gone (switched off), at most `limit`.
  int FramesUntilHidden(int limit = 200) {
    // Counting starts at 1 because the check follows the step: a view that goes off during the
    // first frame gives 1. If it is still active after the limit the result is -1, which the
    // caller has to rule out before using the number.
    for (int frames = 1; frames <= limit; ++frames) {
      app.Step(1);
      if (!View().Owner().ActiveSelf()) return frames;
    }
    return -1;
  }
  // Forty frames complete the fade in, as the first test confirms with a normalized time of 1, so
  // a hide measured afterwards starts from a fully shown host.
  void ShowFully() {
    controller.Show(ECharacterEmote::NORMAL);
    app.Step(40);
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("SceneRoot");
  engine::GameObject& place = app.GetScene().CreateObject("CharacterBubble");
  engine::GameObject& front = app.GetScene().CreateObject("Bubble");
  // The factory puts the new view under the scene root; a show then moves it to the character
  // place. It uses templates and root, so both are declared above it.
  RedorevBubbleLazyView view{[this]() -> RedorevBubbleView& {
    return ui::InstantiateTemplateView<RedorevBubbleView>(templates, "board/host/redorev_bubble", root);
  }};
  board::testing::FakeCanvas canvas;
  board::testing::RecordLevelModel level;
  RedorevBubbleController controller{view, canvas, level};
};

TEST_F(HostBubbleTest, ShowFadesTheHostInUnderTheCharacterPlace) {
  EXPECT_FALSE(view.IsCreated()) << "made on the first show, not before";
  controller.Hide();
  EXPECT_FALSE(view.IsCreated()) << "hiding a host never shown makes nothing";
  controller.Show(ECharacterEmote::INSPIRATION);
  EXPECT_EQ(View().Owner().Parent(), &place);
  EXPECT_TRUE(View().IsVisible());
  EXPECT_FALSE(View().IsBubbleVisible()) << "a show without content shows the host alone";
  EXPECT_EQ(Playing(), "Inspired");
  app.Step(40);
  EXPECT_FLOAT_EQ(View().FadingAnimation().NormalizedTime(), 1.0f);

  // frontPlace is still set here, so this also shows that a show without content does not fall
  // back to it.
  canvas.characterPlace = nullptr;
  engine::GameObject& elsewhere = app.GetScene().CreateObject("Elsewhere");
  View().SetParent(elsewhere);
  controller.Show(ECharacterEmote::SAD);
  EXPECT_EQ(View().Owner().Parent(), &elsewhere) << "without a character place the view stays where it is";
}

// Each emotion the windows use has its own animation in the rig.
TEST_F(HostBubbleTest, EveryEmotionTheWindowsUsePlaysItsOwnAnimation) {
  const std::pair<ECharacterEmote, const char*> cases[] = {{ECharacterEmote::NORMAL, "Normal"},
                                                           {ECharacterEmote::HAPPY, "Happy"},
                                                           {ECharacterEmote::SAD, "Sad"},
                                                           {ECharacterEmote::INSPIRATION, "Inspired"}};
  for (const auto& [emotion, animation] : cases) {
    controller.Show(emotion);
    EXPECT_EQ(Playing(), animation);
  }
  // The loop ended on INSPIRATION, hence the animation expected to go on is its own.
  controller.Show(ECharacterEmote::LOVE);
  EXPECT_EQ(Playing(), "Inspired") << "an emotion without a record keeps the animation playing";
}

TEST_F(HostBubbleTest, HideSpeedTakesTheFadeOutTimeDividedBySpeed) {
  ShowFully();
  controller.Hide();
  const int normal = FramesUntilHidden();
  // The view is switched off by now, so it is shown in full again to give both measurements the
  // same starting point.
  ShowFully();
  controller.HideSpeed(2.0f);
  const int twice = FramesUntilHidden();
  // Rules out the -1 of a view that never went, and a fade so short that the tolerance of one
  // frame would hide the difference in speed. With 20 frames at speed 1, for example, 9 to 11 are
  // accepted at speed 2.
  ASSERT_GT(normal, 4);
  EXPECT_NEAR(twice, normal / 2.0, 1.0) << normal << " frames at speed 1";
  controller.Hide();
  app.Step(1);
  EXPECT_FALSE(View().Owner().ActiveSelf()) << "a hidden host stays hidden";
}

TEST_F(HostBubbleTest, AContentIsAttachedWithTheBubbleAndDisposedOnlyWhenAnotherComes) {
  FakeBubbleContent first, second;
  controller.Show(ECharacterEmote::SAD, first);
  EXPECT_EQ(first.parent, &View().BubbleAttachPoint());
  EXPECT_TRUE(View().IsBubbleVisible());
  EXPECT_EQ(Playing(), "Sad");
  EXPECT_EQ(View().Owner().Parent(), &place) << "a bubble to read stands at the host's place too";

  // The held content outlives both this show and the hide below; it is let go only when a
  // different content replaces it.
  controller.Show(ECharacterEmote::HAPPY);
  EXPECT_FALSE(View().IsBubbleVisible());
  EXPECT_EQ(View().Owner().Parent(), &place);
  EXPECT_EQ(Playing(), "Happy");
  EXPECT_EQ(first.disposed, 0) << "a show without content keeps the content held";
  controller.Hide();
  EXPECT_EQ(first.disposed, 0);

  controller.Show(ECharacterEmote::SAD, first);
  EXPECT_EQ(first.disposed, 0) << "the same content again is kept";
  controller.Show(ECharacterEmote::SAD, second);
  // Replacing the content disposes the old one exactly once, in the same call that attaches the
  // new one.
  EXPECT_EQ(first.disposed, 1);
  EXPECT_EQ(second.parent, &View().BubbleAttachPoint());
  EXPECT_EQ(controller.Content(), &second);
}

TEST_F(HostBubbleTest, TheBubbleTakesTheLookOfTheLevelsDifficulty) {
  FakeBubbleContent content;
  const std::pair<ELevelDifficulty, int> cases[] = {
      {ELevelDifficulty::NORMAL, 0}, {ELevelDifficulty::HARD, 1}, {ELevelDifficulty::EXPERT, 2}};
  for (const auto& [difficulty, shown] : cases) {
    // The content stays the same through the loop, so the look must be chosen anew at each show
    // and not just when a content is attached. For HARD, background 1 is on while 0 and 2 are off.
    level.SetLevel(difficulty, {});
    controller.Show(ECharacterEmote::SAD, content);
    const auto& backgrounds = View().BubbleBackgrounds();
    ASSERT_EQ(backgrounds.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(backgrounds[i]->ActiveSelf(), i == shown) << i;
  }
}

TEST(CharacterAnimations, RecordsReadWithTheirEmotionAnimationAndLoop) {
  std::vector<SinewCharacterAnimationData> records;
  std::string problem;
  // The uneven spaces around the commas are deliberate input: names and emotions must come out
  // without them.
  ASSERT_TRUE(ParseCharacterAnimations("HAPPY:Happy, SAD:Sad:once ,INSPIRATION:Up:loop", records, problem)) << problem;
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].EmotionType, ECharacterEmote::SAD);
  EXPECT_EQ(records[1].AnimationName, "Sad");
  EXPECT_FALSE(records[1].IsLoop);
  EXPECT_TRUE(records[2].IsLoop);
  // In order: no animation, an unknown emotion, an unknown loop word, an empty animation name and
  // too many fields.
  for (const char* bad : {"HAPPY", "GLEE:Happy", "HAPPY:Happy:twice", "HAPPY:", "HAPPY:a:b:c"}) {
    // Cleared each time, so a message left by the previous bad text cannot satisfy the check
    // below.
    problem.clear();
    EXPECT_FALSE(ParseCharacterAnimations(bad, records, problem)) << bad;
    EXPECT_FALSE(problem.empty()) << bad;
  }
}

TEST(CharacterAnimations, TheArmaturePlaysTheEmotionItsCountOfTimesAndLogsAMissingOne) {
  std::vector<ArmatureCharacterAnimationData> records;
  std::string problem;
  ASSERT_TRUE(ParseArmatureAnimations("HAPPY:Happy:2, SAD:Sad:0, INSPIRATION:Up", records, problem)) << problem;
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].PlayTimes, 2);
  EXPECT_EQ(records[1].PlayTimes, 0);
  EXPECT_EQ(records[2].PlayTimes, -1) << "unless the designer sets it";
  // A negative count is refused when written out; -1 arises only from leaving the count away.
  for (const char* bad : {"HAPPY:Happy:twice", "HAPPY:Happy:-2", "GLEE:Happy"})
    EXPECT_FALSE(ParseArmatureAnimations(bad, records, problem)) << bad;
  // The refused texts above were parsed into the same vector, so it is filled again before the
  // component gets it.
  ASSERT_TRUE(ParseArmatureAnimations("HAPPY:Happy:2, SAD:Sad:0, INSPIRATION:Up", records, problem));

  engine::FrameClock clock;
  engine::Scene scene{clock};
  auto& host = scene.CreateObject("Host");
  auto& armature = host.AddComponent<engine::SkeletonAnimation>();
  auto data = std::make_shared<engine::SkeletonData>();
  // Only Up loops by itself. Sad does not, so a looping Sad can come only from its count of 0,
  // while Up with -1 takes the loop from its clip.
  for (const auto& [name, loop] : {std::pair{"Happy", false}, std::pair{"Sad", false}, std::pair{"Up", true}}) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = 1.0f;
    clip->loop = loop;
    data->animations.push_back(clip);
  }
  armature.SetData(data);
  auto& animation = host.AddComponent<ArmatureCharacterAnimation>();
  animation._animations = records;

  animation.SetEmotion(ECharacterEmote::SAD);
  EXPECT_TRUE(armature.State().GetCurrent(0)->Loop()) << "0: without end";
  animation.SetEmotion(ECharacterEmote::INSPIRATION);
  EXPECT_TRUE(armature.State().GetCurrent(0)->Loop()) << "-1: as the animation says";
  animation.SetEmotion(ECharacterEmote::HAPPY);
  EXPECT_FALSE(armature.State().GetCurrent(0)->Loop());
  // Happy lasts 1 second and is to play twice, 2 seconds in all. At 1.5 a single play would be
  // over, while the second is halfway through.
  armature.State().Update(1.5f);
  ASSERT_NE(armature.State().GetCurrent(0), nullptr) << "played a second time";
  EXPECT_EQ(armature.State().GetCurrent(0)->AnimationName(), "Happy");

  std::vector<std::string> errors;
  auto logged = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  // LOVE has no record: one error naming the emotion and the object is logged, and track 0 is left
  // alone.
  animation.SetEmotion(ECharacterEmote::LOVE);
  EXPECT_EQ(errors, (std::vector<std::string>{"CharacterAnimation: emotion animation 'LOVE' was not found in 'Host'"}));
  EXPECT_EQ(armature.State().GetCurrent(0)->AnimationName(), "Happy") << "the current animation stays";
}

}  // namespace
