// Feelings over the characters' heads: one effect per character at its bubble anchor,
// ended by its time, by dying out or on request; the shipped effects read.
#include "meta/characters/presentation/character_particles.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/world/world_templates.h"
#include "meta/buildings/presentation/building_factory.h"
#include "meta/characters/character_database.h"
#include "meta/characters/fake_character.h"

namespace {

using contracts::ECharacterId;
using meta::ECharacterParticleType;

// An effect steered by the test: it dies only when alive is cleared. Dispose merely sets a mark
// and frees nothing, so a test can still look at an effect after the controller has let it go.
struct ShownEffect : meta::ICharacterParticleView {
  bool IsAlive() const override { return alive; }
  float Duration() const override { return 1.5f; }
  void SetPosition(engine::Vec3 point) override { position = point; }
  void Dispose() override { disposed = true; }
  bool alive = true;
  bool disposed = false;
  engine::Vec3 position;
};

// Makes effects at once, or, while `hold` is set, when Deliver is called (a template
// still loading).
struct EffectFactory : meta::ICharacterParticleFactory {
  // Sad stands for an effect without data: it is answered with null at once, even while hold is
  // set, and adds nothing to made, so Last() still gives the effect before it.
  void Create(ECharacterParticleType type, std::function<void(meta::ICharacterParticleView*)> callback) override {
    if (type == ECharacterParticleType::Sad) {
      callback(nullptr);
      return;
    }
    made.push_back(std::make_unique<ShownEffect>());
    // The callback is copied into the waiting entry, since the parameter is gone by the time
    // Deliver runs.
    if (hold)
      waiting.push_back([effect = made.back().get(), callback] { callback(effect); });
    else
      callback(made.back().get());
  }
  void Deliver() {
    // The answers are moved out before any of them runs, so a callback that asks for another
    // effect adds to an empty list and not to the one being walked through.
    auto answers = std::move(waiting);
    waiting.clear();
    for (auto& answer : answers) answer();
  }
  // Needs at least one effect made before.
  ShownEffect& Last() { return *made.back(); }
  // Held by pointer so that an effect keeps its address as the list grows; tests hold a reference
  // to one effect while the next is made.
  std::vector<std::unique_ptr<ShownEffect>> made;
  std::vector<std::function<void()>> waiting;
  bool hold = false;
};

// The order of the members matters: the positions are built on the registry, and the controller on
// the factory and the positions. They are destroyed in reverse, so each goes before what it refers
// to.
struct CharacterParticles : ::testing::Test {
  CharacterParticles() {
    host.position = {1, 2, 3};
    registry.Add(&host);
  }
  test_characters::FakeCharacter host{ECharacterId::Redorev};
  meta::CharacterDatabase registry;
  EffectFactory factory;
  meta::CharacterParticlePositionProvider positions{registry};
  meta::CharacterParticleController controller{factory, positions};
};

TEST_F(CharacterParticles, AnEffectHangsAtTheBubbleAndEndsByItsTimeOrByDyingOut) {
  controller.ShowParticles(ECharacterId::Redorev, ECharacterParticleType::Joy, 2.0f);
  ShownEffect& timed = factory.Last();
  EXPECT_EQ(timed.position, (engine::Vec3{1, 2, 3})) << "placed at once";
  host.position = {4, 2, 3};
  // An eighth of a second is exact in binary, so 16 steps add up to exactly 2 s with no rounding.
  // The effect is still shown with nothing left on its time, and the 0.01 s after that is what
  // ends it. The updates also move it along with the host, from x 1 to x 4.
  for (int i = 0; i < 16; ++i) controller.CustomUpdate(0.125f);
  EXPECT_EQ(timed.position, (engine::Vec3{4, 2, 3}));
  EXPECT_FALSE(timed.disposed) << "2 s counted down, not yet past";
  controller.CustomUpdate(0.01f);
  EXPECT_TRUE(timed.disposed);
  EXPECT_EQ(controller.ShownCount(), 0u);

  controller.ShowParticles(ECharacterId::Redorev, ECharacterParticleType::Love);
  ShownEffect& untimed = factory.Last();
  // Ten seconds, far beyond the effect's own duration of 1.5 s: a plain show without a time does
  // not take that duration as a limit.
  for (int i = 0; i < 100; ++i) controller.CustomUpdate(0.1f);
  EXPECT_FALSE(untimed.disposed) << "no time limit: as long as it is alive";
  untimed.alive = false;
  controller.CustomUpdate(0.1f);
  EXPECT_TRUE(untimed.disposed);
}

TEST_F(CharacterParticles, ASecondShowReplacesTheFirstAndTimedShowsReportTheirTime) {
  // -1 is neither a duration nor the 0 of a missing effect, so it shows whether the callback has
  // run.
  float reported = -1.0f;
  controller.ShowTimedParticles(ECharacterId::Redorev, ECharacterParticleType::Joy, [&](float t) { reported = t; });
  // The time reported is the effect's own Duration, and it arrives during the call when the effect
  // is made at once.
  EXPECT_FLOAT_EQ(reported, 1.5f);
  ShownEffect& first = factory.Last();
  controller.ShowParticles(ECharacterId::Redorev, ECharacterParticleType::Love);
  EXPECT_TRUE(first.disposed);
  EXPECT_EQ(controller.ShownCount(), 1u);

  // An effect the data does not describe shows nothing and says 0.
  controller.ShowTimedParticles(ECharacterId::Redorev, ECharacterParticleType::Sad, [&](float t) { reported = t; });
  // A show that yields no effect still ends the one before it: Love was up until this call, and
  // now nothing is.
  EXPECT_FLOAT_EQ(reported, 0.0f);
  EXPECT_EQ(controller.ShownCount(), 0u);
  // An effect whose template still loads is handed over, timed from then, once it is made.
  reported = -1.0f;
  factory.hold = true;
  controller.ShowTimedParticles(ECharacterId::Redorev, ECharacterParticleType::Joy, [&](float t) { reported = t; });
  // While the effect is being made there is no report, and the effect does not count as shown.
  EXPECT_FLOAT_EQ(reported, -1.0f);
  EXPECT_EQ(controller.ShownCount(), 0u);
  factory.Deliver();
  EXPECT_FLOAT_EQ(reported, 1.5f);
  EXPECT_EQ(controller.ShownCount(), 1u);
  EXPECT_EQ(factory.Last().position, (engine::Vec3{1, 2, 3}));
  controller.HideParticles(ECharacterId::Redorev);
  factory.hold = false;
  // Away from any registered character, the effect stays at the zero point.
  controller.ShowParticles(ECharacterId::Alex, ECharacterParticleType::Joy);
  EXPECT_EQ(factory.Last().position, (engine::Vec3{}));
  controller.HideParticles(ECharacterId::Alex);
  EXPECT_TRUE(factory.Last().disposed);
}

// Each shipped effect is its own template: made through the blueprint factory, it lives
// its duration until its last particles die out, and Dispose removes it at once.
TEST(CharacterParticlesDatabaseAsset, TheShippedEffectsAreTheirTemplatesThatLiveTheirDurationAndGoOnDispose) {
  auto content = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/characters/character_particles.json",
                                  meta::ReadCharacterParticlesDatabaseAsset);
  ASSERT_TRUE(content) << content.Error().Text();
  EXPECT_EQ(meta::ConvertAnimationToParticle(*content, contracts::EAnimName::JOY), ECharacterParticleType::Joy);
  // An animation the data does not pair with an effect gives None, not an error. A name that is no
  // animation at all, like FLY below, is refused on reading.
  EXPECT_EQ(meta::ConvertAnimationToParticle(*content, contracts::EAnimName::SWEEP), ECharacterParticleType::None);
  auto bad = meta::ReadCharacterParticlesDatabaseAsset(R"({"Animation": [{"Animation": "FLY", "Particle": "Joy"}]})");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Error().field, "Animation[0].Animation");

  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  // Both sets of components are registered before the first effect is created from these
  // templates.
  engine::RegisterWorldComponents(templates, {{"Default", 0}});
  meta::RegisterCharacterParticleComponents(templates);
  meta::LocalBlueprintFactory blueprints{templates, scene};
  meta::CharacterParticleFactory factory(blueprints, *content);
  // The name beside each type is used to find the effect's object in the scene, as in
  // LoveParticles for Love.
  for (const auto& [type, name] :
       std::vector<std::pair<ECharacterParticleType, std::string>>{{ECharacterParticleType::Love, "Love"},
                                                                   {ECharacterParticleType::Joy, "Joy"},
                                                                   {ECharacterParticleType::Surprise, "Surprise"},
                                                                   {ECharacterParticleType::Shrug, "Shrug"},
                                                                   {ECharacterParticleType::JoyMonica, "JoyMonica"},
                                                                   {ECharacterParticleType::Sad, "Sad"}}) {
    meta::ICharacterParticleView* effect = nullptr;
    int answers = 0;
    factory.Create(type, [&](meta::ICharacterParticleView* made) {
      effect = made;
      ++answers;
    });
    // Exactly one answer, given before Create returns, so the pointer can be used straight away.
    ASSERT_EQ(answers, 1);
    ASSERT_NE(effect, nullptr) << name;
    const float duration = effect->Duration();
    float alive = 0.0f;
    // Runs until the effect dies by itself, in steps of a twentieth of a second. The limit is 30
    // s, so an effect that never ends fails the upper bound below and does not hang the test.
    for (int i = 0; i < 600 && effect->IsAlive(); ++i) {
      scene.Update(0.05f);
      alive += 0.05f;
    }
    EXPECT_GE(alive, duration);
    EXPECT_LT(alive, duration + 2.0f) << "the last burst's particles die out";
    effect->Dispose();
    // Carries out the removals the scene has put off, so the search by name that follows no longer
    // finds the object.
    scene.FlushDestroyed();
    EXPECT_EQ(scene.Find(name + "Particles"), nullptr) << name << " is removed at once";
  }
  // Starts as a pointer to a real object, so finding null afterwards proves that the callback ran
  // and was given null. Starting from null would pass even if it was never called.
  ShownEffect sentinel;
  meta::ICharacterParticleView* none = &sentinel;
  factory.Create(ECharacterParticleType::None, [&](meta::ICharacterParticleView* made) { none = made; });
  EXPECT_EQ(none, nullptr) << "no template, no effect, at once";
}

}  // namespace
