// A tapped object plays its own short clip or switches its effects on: a tap during the
// clip does not restart it, effects stay on, and a model the executor cannot serve lets
// the tap pass on to the next object.
#include <gtest/gtest.h>

#include <string>

#include "app/collision_layers.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/world/world_templates.h"
#include "meta/buildings/presentation/buildings_installer.h"
#include "meta/interaction/presentation/interaction_executors.h"
#include "meta/interaction/presentation/touch_installer.h"
#include "meta/triggers/presentation/trigger_interaction.h"

namespace {

// Five of these frames make 0.1 s, half of the 0.2 s test clip; fifteen make 0.3 s, which is past
// its end.
constexpr float kTapFrame = 0.02f;

// A small machine built without templates. It starts with no clip player, so a test can check the
// refusal first and then call AddWobble.
struct TapScene {
  TapScene() : scene(clock) {
    machine = &scene.CreateObject("Machine");
    machine->CreateChild("Picture");
    steam = &machine->CreateChild("Steam");
    // Steam has to start switched off, or the checks that a tap switches it on would pass without
    // any tap.
    steam->SetActive(false);
    sparkle = &machine->CreateChild("Sparkle");
  }
  // Adds the clip player to the machine itself; the curve reaches the child through the path
  // "Picture", stretching it from 1 to 1.2 over 0.2 s.
  engine::ClipPlayer& AddWobble() {
    engine::AnimationClip wobble;
    wobble.name = "TapWobble";
    wobble.curves.push_back(
        {"Picture", engine::ClipProperty::ScaleX, {}, engine::AnimationCurve::Linear(0.0f, 1.0f, 0.2f, 1.2f)});
    auto& player = machine->AddComponent<engine::ClipPlayer>();
    player.AddClip(wobble);
    return player;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Update(kTapFrame);
  }
  // The clock is declared before the scene because members are built in declaration order and the
  // scene's constructor takes it.
  engine::FrameClock clock;
  engine::Scene scene;
  engine::GameObject* machine;
  engine::GameObject* steam;
  engine::GameObject* sparkle;
};

TEST(TapEffects, TapAnimationPlaysOnceAndIsNotRestartedDuringPlayback) {
  TapScene s;
  meta::PlayTapAnimationInteractionExecutor executor;
  auto& model = s.machine->AddComponent<meta::PlayTapAnimationInteractionModel>();
  EXPECT_FALSE(executor.TryExecute(model, {}, *s.machine)) << "no clip player yet: the tap passes on";
  // The player arrives after the model and after a refused tap, and the same model must now work,
  // so a failed lookup may not be remembered.
  auto& player = s.AddWobble();
  ASSERT_TRUE(executor.TryExecute(model, {}, *s.machine));
  EXPECT_TRUE(player.IsPlaying());
  s.Frames(5);
  // Read at 0.1 s. No frame runs before the second tap's check, so an equal time shows the clip
  // was left alone, while a restart would have put it back to 0. The tap still counts as handled.
  const float halfway = player.State("TapWobble")->Time();
  EXPECT_TRUE(executor.TryExecute(model, {}, *s.machine));
  EXPECT_FLOAT_EQ(player.State("TapWobble")->Time(), halfway);
  s.Frames(10);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(executor.TryExecute(model, {}, *s.machine));  // over: a new tap plays it again
  EXPECT_TRUE(player.IsPlaying());

  // A clip player on a named child; a name without an object has none.
  auto& onChild = s.machine->AddComponent<meta::PlayTapAnimationInteractionModel>("Steam");
  // Steam exists here but carries no clip player. The machine's own player is not used instead, so
  // the tap is refused.
  EXPECT_FALSE(executor.TryExecute(onChild, {}, *s.machine));
  meta::TriggerInteractionModel other;
  EXPECT_FALSE(executor.TryExecute(other, {}, *s.machine));
}

TEST(TapEffects, ParticlesSwitchOnAndStayOn) {
  TapScene s;
  meta::ActivateParticlesInteractionExecutor executor;
  auto& none = s.machine->AddComponent<meta::ActivateParticlesInteractionModel>();
  EXPECT_TRUE(executor.TryExecute(none, {}, *s.machine)) << "an empty list is handled and changes nothing";
  EXPECT_FALSE(s.steam->ActiveSelf());
  auto& model = s.machine->AddComponent<meta::ActivateParticlesInteractionModel>(
      std::vector<std::string>{"Steam", "NoSuchChild", "Sparkle"});
  // The list holds a name that matches no child. It neither fails the tap nor stops Steam from
  // being switched on.
  ASSERT_TRUE(executor.TryExecute(model, {}, *s.machine));
  EXPECT_TRUE(s.steam->ActiveSelf());
  EXPECT_TRUE(s.sparkle->ActiveSelf());
  EXPECT_TRUE(executor.TryExecute(model, {}, *s.machine));
  EXPECT_TRUE(s.steam->ActiveSelf());
  meta::PlayTapAnimationInteractionModel other;
  EXPECT_FALSE(executor.TryExecute(other, {}, *s.machine));
}

// The coffee machine as shipped: a tap wobbles it and lets its steam rise for good.
TEST(TapEffects, ShippedCoffeeMachineWobblesAndSteams) {
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  engine::RegisterAnimComponents(templates);
  engine::RegisterWorldComponents(templates, app::CollisionLayers());
  meta::BuildingsFeatureInstaller().RegisterComponents(templates);
  meta::TouchFeatureInstaller().RegisterComponents(templates);
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::GameObject& machine = templates.Instantiate("meta/buildings/SmallHallCoffeeMachine/v0_s0", scene);
  auto* wobble = machine.GetComponent<meta::IPlayTapAnimationInteractionModel>();
  auto* steam = machine.GetComponent<meta::IActivateParticlesInteractionModel>();
  ASSERT_NE(wobble, nullptr);
  ASSERT_NE(steam, nullptr);
  ASSERT_NE(wobble->Animation(), nullptr);
  // The fatal checks end the test here if a part is absent, so the dereferences and the index 0
  // below are reached only with one particle object present.
  ASSERT_EQ(steam->Particles().size(), 1u);
  EXPECT_FALSE(steam->Particles()[0]->ActiveSelf());

  meta::PlayTapAnimationInteractionExecutor play;
  meta::ActivateParticlesInteractionExecutor activate;
  EXPECT_TRUE(play.TryExecute(*machine.GetComponent<meta::PlayTapAnimationInteractionModel>(), {}, machine));
  EXPECT_TRUE(wobble->Animation()->IsPlaying());
  EXPECT_TRUE(activate.TryExecute(*machine.GetComponent<meta::ActivateParticlesInteractionModel>(), {}, machine));
  engine::GameObject& puff = *steam->Particles()[0];
  EXPECT_TRUE(puff.ActiveSelf());
  auto* rise = puff.GetComponent<engine::ClipPlayer>();
  ASSERT_NE(rise, nullptr);
  // 200 frames of 0.02 s are 4 s. Steam whose clip ended within that time would fail the next
  // check.
  for (int i = 0; i < 200; ++i) scene.Update(kTapFrame);
  EXPECT_TRUE(rise->IsPlaying()) << "the steam keeps rising";
  EXPECT_TRUE(rise->MissingPaths().empty());
  EXPECT_TRUE(wobble->Animation()->MissingPaths().empty());
}

}  // namespace
