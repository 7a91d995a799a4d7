/*
 * Checks which save patches each scene's scope holds and what they do to a player's data. The
 * fixture binds the storages in a project scope and gives two child scopes, the preloader's and
 * the home's, their patch installers; both children reach the stored version through that parent.
 * Each test seeds a stored version, calls Initialize on a scope's ordered initializables, which
 * applies the patches that are due, and then launches the step that follows. Initialization has to
 * come before the launch, since the launch only reports or shows what the patches left. The fakes
 * record the calls the tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/preloader_launcher.h"
#include "composition/features.h"
#include "config/patches/patch.h"
#include "config/patches/patch_fakes.h"
#include "config/patches/patch_installer.h"
#include "config/patches/preloader_patch_launcher.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/battle_pass/battle_pass_installer.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/presentation/buildings_installer.h"
#include "meta/meta_patch_fakes.h"
#include "meta/patch_window/presentation/patch_window_installer.h"
#include "meta/quests/presentation/quests_installer.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/presentation/tutorials_installer.h"
#include "shop/shop_installer.h"
#include "shop/special_offers/special_offers_installer.h"
#include "shop/special_offers/special_offers_state.h"
#include "shop/special_offers_patch_fakes.h"
#include "startup/content_patch_fakes.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"

namespace config {
namespace {

using namespace config::testing;
using engine::di::Scope;

// The scene's patches in the order its controller applies them.
std::vector<std::string> Versions(Scope& scope) {
  std::vector<std::string> out;
  for (IPatch* patch : scope.Resolve<PatchController>().Patches()) out.push_back(patch->Version());
  return out;
}

// ResolveOwn is asked on the scene's scope, so the two scenes can be started one after the other,
// each with its own initializables.
void InitializeOrdered(Scope& scope) {
  for (auto* initializable : scope.ResolveOwn<app::IOrderedInitializable>()) initializable->Initialize();
}

class PatchInstallerTest : public ::testing::Test {
 protected:
  PatchInstallerTest() {
    // The installed version equals the last patch of both scenes' lists, so a scene that has run
    // its patches ends at 2.0.45.
    BindPatchStorage(project);
    BindInstalledApplicationVersion(project, "2.0.45");
    meta::BindBuildingsStateStorage(project);
    meta::BindMetaHardTutorialStateStorage(project);
    meta::BindDayStateStorage(project);
    meta::BindQuestStorage(project);
    shop::BindSpecialOffersStateStorage(project);
    events::BindBattlePassStorage(project);
    project.Bind<storage::PlayerProgressStorage>().As<storage::IPlayerProgressStorage>();
    project.Bind<storage::PlayerPurchaseHistoryStorage>().As<storage::IPlayerPurchaseHistoryStorage>();
    // The fakes are bound as instances, not made by the scope, so a test can set their answers and
    // read their recorded calls directly from the fixture.
    project.BindInstance(contentCache).As<startup::IContentPackCache>();
    project.BindInstance(slots).As<shop::ISpecialOffersSlotController>();
    project.BindInstance(offersData).As<shop::ISpecialOffersDataProvider>();
    project.BindInstance(clock).As<app::IDateTimeProvider>();
    project.BindInstance(currency).As<economy::ICurrencyStorage>();
    project.BindInstance(switcher).As<app::IContextSwitcherController>();

    // Each feature adds its patches to the scene installers that apply them.
    const auto features = composition::GameFeatures();
    app::FeatureContext context;
    context.contentDir = DINER_CONTENT_DIR;
    // The registry has to be filled before the preloader's installer is looked up by name, because
    // the result of the lookup is dereferenced at once.
    for (const auto& feature : features) feature->RegisterSceneInstallers(registry, context);
    (*registry.Find("PreloaderPatchInstaller"))(preloader, root);

    // The home scope does not go through the registry: its installers are called directly below,
    // and what they need from the rest of the scene is bound here as fakes.
    home.BindInstance(ui).As<ui::IUiController>();
    home.BindInstance(fibers).As<app::IFiberManager>();
    home.BindInstance(buildingData).As<meta::IBuildingDataProvider>();
    home.BindInstance(questDatabase).As<meta::IQuestDatabase>();
    home.BindInstance(questBuilder).As<meta::IQuestBuilder>();
    home.BindInstance(questChange).As<meta::IQuestChangeController>();
    PatchInstaller(home);
    home.BindInstance(templates);
    meta::PatchWindowInstaller(home, canvas);
    meta::BuildingsPatchesInstaller(home);
    meta::QuestPatchesInstaller(home);
    shop::SpecialOffersPatchesInstaller(home);
    events::BattlePassPatchesInstaller(home);
  }
  // The child scopes go before the project scope they resolve from. Disposing in the body matters
  // too: the fakes are declared after the scopes, so they are destroyed before them, and here they
  // are all still alive.
  ~PatchInstallerTest() override {
    home.Dispose();
    preloader.Dispose();
    project.Dispose();
  }

  // Declared first because the canvas and root references below point into this application's
  // scene.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& canvas = app.GetScene().CreateObject("Canvas");
  engine::GameObject& root = app.GetScene().CreateObject("scene");
  app::InstallerRegistry registry;
  // Has to stand before the two scopes that take its address as their parent.
  Scope project{"project"};
  Scope preloader{"preloader", &project};
  Scope home{"home", &project};
  FakeContentPackCache contentCache;
  FakeSlotController slots;
  FakeOffersDataProvider offersData;
  FakeClock clock;
  FakeCurrencyStorage currency;
  FakeContextSwitcher switcher;
  FakeUiController ui;
  app::testing::FiberTestDouble fibers;
  FakeBuildingDataProvider buildingData;
  FakeQuestDatabase questDatabase;
  FakeQuestBuilder questBuilder;
  FakeQuestChangeController questChange;
};

TEST_F(PatchInstallerTest, EachSceneHoldsItsPatchesInApplyOrder) {
  EXPECT_EQ(Versions(preloader), (std::vector<std::string>{"2.0.40", "2.0.41", "2.0.43", "2.0.44", "2.0.45"}));
  EXPECT_EQ(Versions(home), (std::vector<std::string>{"2.0.9", "2.0.23", "2.0.24", "2.0.26", "2.0.35", "2.0.35.1",
                                                      "2.0.36", "2.0.36.1", "2.0.37", "2.0.38", "2.0.45"}));
  // The last patch is bound in both scenes, one instance each.
  EXPECT_NE(preloader.Resolve<PatchController>().Patches().back(), home.Resolve<PatchController>().Patches().back());
  // The window's refunds come from 2.0.9 and 2.0.26, in that order.
  const auto shows = home.ResolveOwn<IPatchWindowShow>();
  // An ASSERT, since the next two checks index the list.
  ASSERT_EQ(shows.size(), 2u);
  // The object behind the window's contract is a patch as well, so a cast across to the other
  // interface gives its version.
  EXPECT_EQ(dynamic_cast<IPatch*>(shows[0])->Version(), "2.0.9");
  EXPECT_EQ(dynamic_cast<IPatch*>(shows[1])->Version(), "2.0.26");
  EXPECT_EQ(home.ResolveOwn<IForceBuildingPatch>().size(), 1u);
}

TEST_F(PatchInstallerTest, BothScenesShareOneStoredVersion) {
  auto& storage = project.Resolve<IPatchStorage>();
  // With 2.0.43 stored, only 2.0.44 and 2.0.45 of the preloader's five patches are newer.
  storage.SetVersion("2.0.43");
  auto& offers = project.Resolve<shop::ISpecialOffersStateStorage>();
  // An offer to lose: the emptied list is the trace 2.0.44 leaves.
  offers.AddOrChangeOffer(condition_fakes::OfferOf("A", storage::EOfferType::Normal, "p"));

  InitializeOrdered(preloader);
  // 2.0.44 ran: offers cleared, content caches cleared; 2.0.43 did not run again.
  EXPECT_TRUE(offers.GetStoredOffers().empty());
  EXPECT_EQ(contentCache.calls, (std::vector<std::string>{"current", "all"}));
  EXPECT_EQ(project.Resolve<meta::IBuildingsStateStorage>().GetBuildingData(meta::EBuildingId::AloneTable), nullptr);
  EXPECT_EQ(storage.Version(), std::optional<std::string>("2.0.45"));

  // The start-up step repeats the check: nothing more.
  auto& step = preloader.Resolve<PreloaderPatchLauncher>();
  int done = 0;
  // Subscribed before Launch, which raises OnDone before it returns: the count is checked with no
  // frame stepped in between.
  auto sub = step.OnDone.Subscribe([&] { ++done; });
  step.Launch();
  EXPECT_EQ(done, 1);
  // The same two calls as after the initialization, so no cache was cleared twice.
  EXPECT_EQ(contentCache.calls.size(), 2u);

  // The home scene finds the running version stored and applies nothing.
  offers.AddOrChangeOffer(condition_fakes::OfferOf("B", storage::EOfferType::Normal, "p"));
  InitializeOrdered(home);
  // Offer B is still stored, where offer A was cleared by the preloader's run.
  EXPECT_EQ(offers.GetStoredOffers().size(), 1u);

  // Nothing refunded: the home launch step finishes at once.
  auto& launcher = home.Resolve<app::IEventLauncher>();
  int launched = 0;
  auto sub2 = launcher.OnDone.Subscribe([&] { ++launched; });
  launcher.Launch();
  EXPECT_EQ(launched, 1);
  EXPECT_TRUE(ui.opened.empty());
}

// From 2.0.25 the home scene has eight of its eleven patches to apply, 2.0.26 to 2.0.45. Of the
// two patches that show refunds only 2.0.26 is among them; 2.0.9 is older than the save.
TEST_F(PatchInstallerTest, TheHomeSceneRefundsAfterAnUpgradeItApplies) {
  project.Resolve<IPatchStorage>().SetVersion("2.0.25");
  // The player's level, the day and the quest builder's answer are in place before the patches
  // run.
  project.Resolve<storage::IPlayerProgressStorage>().SetLevel(30);
  project.Resolve<meta::IDayStateStorage>().SetDayNumber(3);
  questBuilder.answer = 64;

  InitializeOrdered(home);
  auto& launcher = home.Resolve<app::IEventLauncher>();
  launcher.Launch();
  // The whole list is compared, so a second refund or another currency would fail as well.
  EXPECT_EQ(currency.added,
            (std::vector<std::pair<economy::ECurrencyType, std::int32_t>>{{economy::ECurrencyType::Star, 4}}));
  // One window, opened by the launch: the counterpart of the empty list in the test above.
  EXPECT_EQ(ui.opened, (std::vector<ui::EWindowType>{ui::EWindowType::PatchWindow}));
}

}  // namespace
}  // namespace config
