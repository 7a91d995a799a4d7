/*
 * Follows a modifier from the obtain handler to its behaviour: the handler looks the behaviour up
 * by kind through the provider, then passes on the data and the revert flag. A recording behaviour
 * at the end of that path keeps the calls for inspection. The last test wires the same chain
 * through a dependency injection scope.
 */
#include "ui/modifiers/modifiers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/di/container.h"

namespace {
using namespace ui;
using Modifiers::EModifierType;

struct LivesData : IModifierInfoData {
  EModifierType ModifierType() const override { return EModifierType::Health; }
};

struct RecordingBehaviour : IModifierModelBehaviour {
  explicit RecordingBehaviour(EModifierType type = EModifierType::Health) : type(type) {}
  EModifierType ModifierType() const override { return type; }
  void ObtainData(const IModifierInfoData& data, bool revert) override { calls.push_back({&data, revert}); }
  // Holds the address of the data, not a copy, so a test can check that the same object arrived.
  struct Call {
    const IModifierInfoData* data;
    bool revert;
  };
  EModifierType type;
  std::vector<Call> calls;
};

TEST(ModifierModelBehaviourProvider, FindsTheLivesBehaviourByKindAndNothingForNone) {
  RecordingBehaviour lives;
  ModifierModelBehaviourProvider provider({&lives});
  EXPECT_EQ(provider.GetBehaviour(EModifierType::Health), &lives);
  EXPECT_EQ(provider.GetBehaviour(EModifierType::None), nullptr);
}

TEST(ModifierModelBehaviourProvider, KeepsTheFirstBehaviourOfAKind) {
  RecordingBehaviour first, second;
  // The null entry is skipped, and the second behaviour loses because the first already holds the
  // Health kind.
  ModifierModelBehaviourProvider provider({&first, nullptr, &second});
  EXPECT_EQ(provider.GetBehaviour(EModifierType::Health), &first);
}

TEST(ModifiersObtainHandler, HandsTheDataAndFillFlagToTheBehaviourOfItsKind) {
  RecordingBehaviour lives;
  ModifierModelBehaviourProvider provider({&lives});
  ModifiersObtainHandler handler(provider);
  LivesData data;
  handler.OnModifierObtained(EModifierType::Health, data, true);
  handler.OnModifierObtained(EModifierType::None, data, false);  // no behaviour: nothing happens
  ASSERT_EQ(lives.calls.size(), 1u);
  EXPECT_EQ(lives.calls[0].data, &data);
  EXPECT_TRUE(lives.calls[0].revert);
}

TEST(ModifierInstaller, BindsProviderAndHandlerOverTheBoundBehaviours) {
  RecordingBehaviour lives;
  engine::di::Scope project("project");
  // The scope is given an object on the test's stack, declared earlier so that it outlives the
  // scope.
  project.BindInstance(lives).As<IModifierModelBehaviour>();
  ModifierInstaller(project);
  EXPECT_EQ(project.Resolve<IModifierModelBehaviourProvider>().GetBehaviour(EModifierType::Health), &lives);
  LivesData data;
  project.Resolve<IModifierObtainHandler>().OnModifierObtained(EModifierType::Health, data, false);
  EXPECT_EQ(lives.calls.size(), 1u);
  project.Dispose();
}

}  // namespace
