// Feelings over the characters' heads: one effect per character at its bubble anchor,
// ended by its time, by dying out or on request; the shipped effects read.
#include "meta/characters/presentation/character_particles.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/frame_clock.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"
#include "meta/characters/character_database.h"
#include "meta/characters/fake_character.h"

namespace {

using contracts::ECharacterId;
using meta::ECharacterParticleType;

struct ShownEffect : meta::ICharacterParticleView {
  bool IsAlive() const override { return alive; }
  float Duration() const override { return 1.5f; }
  void SetPosition(engine::Vec3 point) override { position = point; }
  void Dispose() override { disposed = true; }
  bool alive = true;
  bool disposed = false;
  engine::Vec3 position;
};

struct EffectFactory : meta::ICharacterParticleFactory {
  meta::ICharacterParticleView* Create(ECharacterParticleType type) override {
    if (type == ECharacterParticleType::Sad) return nullptr;
    made.push_back(std::make_unique<ShownEffect>());
    return made.back().get();
  }
  ShownEffect& Last() { return *made.back(); }
  std::vector<std::unique_ptr<ShownEffect>> made;
};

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
  for (int i = 0; i < 16; ++i) controller.CustomUpdate(0.125f);
  EXPECT_EQ(timed.position, (engine::Vec3{4, 2, 3}));
  EXPECT_FALSE(timed.disposed) << "2 s counted down, not yet past";
  controller.CustomUpdate(0.01f);
  EXPECT_TRUE(timed.disposed);
  EXPECT_EQ(controller.ShownCount(), 0u);

  controller.ShowParticles(ECharacterId::Redorev, ECharacterParticleType::Love);
  ShownEffect& untimed = factory.Last();
  for (int i = 0; i < 100; ++i) controller.CustomUpdate(0.1f);
  EXPECT_FALSE(untimed.disposed) << "no time limit: as long as it is alive";
  untimed.alive = false;
  controller.CustomUpdate(0.1f);
  EXPECT_TRUE(untimed.disposed);
}

TEST_F(CharacterParticles, ASecondShowReplacesTheFirstAndTimedShowsReportTheirTime) {
  float reported = -1.0f;
  controller.ShowTimedParticles(ECharacterId::Redorev, ECharacterParticleType::Joy, [&](float t) { reported = t; });
  EXPECT_FLOAT_EQ(reported, 1.5f);
  ShownEffect& first = factory.Last();
  controller.ShowParticles(ECharacterId::Redorev, ECharacterParticleType::Love);
  EXPECT_TRUE(first.disposed);
  EXPECT_EQ(controller.ShownCount(), 1u);

  // An effect the data does not describe shows nothing and says 0.
  controller.ShowTimedParticles(ECharacterId::Redorev, ECharacterParticleType::Sad, [&](float t) { reported = t; });
  EXPECT_FLOAT_EQ(reported, 0.0f);
  EXPECT_EQ(controller.ShownCount(), 0u);
  // Away from any registered character, the effect stays at the zero point.
  controller.ShowParticles(ECharacterId::Alex, ECharacterParticleType::Joy);
  EXPECT_EQ(factory.Last().position, (engine::Vec3{}));
  controller.HideParticles(ECharacterId::Alex);
  EXPECT_TRUE(factory.Last().disposed);
}

TEST(CharacterParticlesDatabaseAsset, TheShippedEffectsReadAndRealEffectsLiveTheirDurationThenGo) {
  auto content = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/characters/character_particles.json",
                                  meta::ReadCharacterParticlesDatabaseAsset);
  ASSERT_TRUE(content) << content.Error().Text();
  EXPECT_EQ(meta::ConvertAnimationToParticle(*content, contracts::EAnimName::JOY), ECharacterParticleType::Joy);
  EXPECT_EQ(meta::ConvertAnimationToParticle(*content, contracts::EAnimName::SWEEP), ECharacterParticleType::None);
  auto bad = meta::ReadCharacterParticlesDatabaseAsset(R"({"Animation": [{"Animation": "FLY", "Particle": "Joy"}]})");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Error().field, "Animation[0].Animation");

  engine::FrameClock clock;
  engine::Scene scene(clock);
  meta::CharacterParticleFactory factory(scene, *content);
  auto* effect = factory.Create(ECharacterParticleType::Love);
  ASSERT_NE(effect, nullptr);
  const float duration = effect->Duration();
  float alive = 0.0f;
  for (int i = 0; i < 600 && effect->IsAlive(); ++i) {
    scene.Update(0.05f);
    alive += 0.05f;
  }
  EXPECT_GE(alive, duration);
  EXPECT_LT(alive, duration + 2.0f) << "the last burst's particles die out";
  effect->Dispose();
  for (int i = 0; i < 25; ++i) scene.Update(0.05f);
  scene.FlushDestroyed();
  ASSERT_NE(scene.Find("_CharacterParticles"), nullptr);
  EXPECT_EQ(scene.Find("_CharacterParticles")->ChildCount(), 0u) << "the object goes a second after";
}

}  // namespace
