/*
 * Builds one scene holding the condition kinds of the features and checks that the condition
 * registry answers for exactly the expected enum values. World::Install fills the scene,
 * Rules<World> supplies it to the test, and the test asks the registry for one value after
 * another. A new kind needs both its installer in Install and the expected range and total in the
 * test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "board/take_preboost_condition_fakes.h"
#include "composition/features.h"
#include "config/condition_fakes.h"
#include "economy/currency_condition_fakes.h"
#include "engine/app/application.h"
#include "meta/meta_condition_fakes.h"
#include "meta/profile/feedback_conditions.h"
#include "meta/quests/quest_conditions.h"
#include "shop/special_offers/special_offers_conditions.h"
#include "shop/special_offers_condition_fakes.h"
#include "startup/fetchables_condition_fakes.h"

namespace {

using config::EConditionType;

// The facts of every feature's kinds.
using Facts = condition_fakes::WorldWith<condition_fakes::CurrencyFacts, condition_fakes::TakePreboostFacts,
                                         condition_fakes::SpecialOfferFacts, condition_fakes::QuestFacts,
                                         condition_fakes::FeedbackFacts, condition_fakes::FetchablesFacts>;

// The rules of a home scene with the meta kinds every feature adds to
// "MetaConditionInstaller", the kinds still waiting for the services they read (built,
// not yet installed in the game), and the level scene's pre-boost kinds.
struct World : Facts {
  static void Install(engine::di::Scope& scene) {
    // Built on the first call and reused by later ones; root lives in this application's scene, so
    // the application has to come first.
    static engine::Application application(std::make_unique<engine::HeadlessPlatform>());
    static engine::GameObject& root = application.GetScene().CreateObject("home");
    app::InstallerRegistry registry;
    app::FeatureContext context;
    context.contentDir = DINER_CONTENT_DIR;
    // This has to run before the lookup below, whose result is dereferenced without a null check.
    for (const auto& feature : composition::GameFeatures()) feature->RegisterSceneInstallers(registry, context);
    (*registry.Find("MetaConditionInstaller"))(scene, root);
    meta::QuestConditionsInstaller(scene);
    meta::FeedbackConditionsInstaller(scene);
    board::TakePreBoostConditionInstaller(scene);
  }
};
using Rules = condition_fakes::Rules<World>;

TEST(ConditionKinds, EveryKindHasOneClassAnsweringIt) {
  Rules rules;
  auto& registry = rules.scene.Resolve<config::IConditionStorage>();
  int kinds = 0;
  // Runs past both ends, so 0 and 38 to 40 must give null.
  for (std::int32_t value = 0; value <= 40; ++value) {
    const auto type = static_cast<EConditionType>(value);
    config::ICondition* condition = registry.GetCondition(type);
    // 1 to 37 is 37 values; leaving out 19 gives the 36 counted below.
    const bool expected = value >= 1 && value <= 37 && value != 19;
    EXPECT_EQ(condition != nullptr, expected) << value;
    if (condition) {
      // Catches a condition registered under another kind's value.
      EXPECT_EQ(condition->ConditionType(), type);
      ++kinds;
    }
  }
  EXPECT_EQ(kinds, 36);
}

}  // namespace
