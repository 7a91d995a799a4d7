/*
 * Composes the currency and reward installers as the game does, with storage in the project scope
 * and granting in a child scene scope. Records are loaded after the project is built and before
 * its ordered initializers run. A pending reward is then granted through the scene, and its
 * effects are checked in the project: the balance, the remaining debt, the sound and the saved
 * record.
 */
#include "economy/currencies/currency_installers.h"

#include <gtest/gtest.h>

#include "app/initialization.h"
#include "app/time_texts.h"
#include "currency_test_support.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/rewards/pending_reward.h"
#include "economy/rewards/reward_generator.h"
#include "economy/rewards/rewards.h"
#include "economy/rewards/rewards_installer.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "storage/storage_installer.h"

namespace {

using economy::ECurrencyType;
using namespace economy::currency_test;

class FakeRewardWindow : public economy::IRewardWindow {
 public:
  void SetData(economy::RewardInfoPtr reward) override { held = std::move(reward); }
  economy::RewardInfoPtr held;
};

TEST(CurrencyInstallers, ProjectAndSceneBindingsComposeAndGrantThroughTheScene) {
  // Everything bound by reference is declared before the two scopes, so it is still alive when
  // they are disposed and destroyed.
  FakeAudio audio;
  FakeLocalization localization;
  app::TimeFormatter time(localization);
  engine::SharedRandom random(7);
  FakeUi ui;
  FakeRewardWindow window;
  SaveLayer layer;

  engine::di::Scope project("project");
  project.BindInstance(layer.transactions).As<storage::IStorageTransactions>();
  project.BindInstance(audio).As<contracts::ICommonAudioController>();
  project.BindInstance(time).As<app::ITimeFormatter>();
  project.BindInstance(random).As<engine::IRandomSource>();
  storage::BindPlayerProgressStorage(project);
  economy::BindSaveRewardStorage(project);
  economy::CurrencyInstaller(project, DINER_CONTENT_DIR);
  economy::SaveRewardInstaller(project);
  project.Build();
  // The storages can be collected only from a built scope, and the initializers on the next line
  // should find their records already loaded.
  layer.Load(project.ResolveAll<storage::IDataStorage>());
  for (auto* initializable : project.ResolveAll<app::IOrderedInitializable>()) initializable->Initialize();

  // The project is the parent, so services of the scene can resolve what is bound there, such as
  // the storage that receives the coins.
  engine::di::Scope scene("scene", &project);
  scene.BindInstance(ui).As<ui::IUiController>();
  scene.BindInstance(window).As<economy::IRewardWindow>();
  economy::CommonSceneCurrencyInstaller(scene);
  economy::RewardsInstaller(scene);
  scene.Build();

  auto& pending = project.Resolve<economy::ISaveRewardStorage>();
  // Of the 30 coins owed, 20 arrive: the balance becomes 20 and 10 stay pending.
  pending.SetRewardCoin(30);
  scene.Resolve<economy::IPendingRewardObtainHandler>().OnPendingRewardObtained({ECurrencyType::Coin, 20});
  EXPECT_EQ(project.Resolve<economy::ICurrencyStorage>().GetCurrency(ECurrencyType::Coin), 20);
  EXPECT_EQ(pending.RewardCoin(), 10);
  // The test does not resolve a sound handler anywhere, so a recorded sound proves that the
  // project made one itself and that it listens to the storage.
  EXPECT_EQ(audio.played, std::vector<int>{6}) << "the sound handler is made with the project";
  // One grant leads to one write of the wallet record, although the balance and the pending reward
  // both change.
  EXPECT_EQ(layer.WritesOf("CurrencyData"), 1);
  EXPECT_EQ(project.Resolve<economy::ICurrencyLocalizationDatabase>().GetName(ECurrencyType::Coin),
            "CURRENCY/COIN_NAME");
  EXPECT_FALSE(project.Resolve<economy::ICurrencyUnlockMediator>().CheckUnlocked(ECurrencyType::Tool3));

  auto reward = std::make_shared<const economy::RewardInfo>("Debug", economy::EVisualDataTypeId::Debug, std::nullopt);
  scene.Resolve<economy::IRewardsController>().ShowRewardSingle(reward);
  // Compares pointers, so the window must receive the same reward object that was passed in.
  EXPECT_EQ(window.held, reward);
  EXPECT_TRUE(scene.Resolve<economy::IRewardGenerator>().Generate(economy::RewardGenerationData{}).empty());
  // The child goes first, because its services may still use those of the project while they are
  // disposed.
  scene.Dispose();
  project.Dispose();
}

}  // namespace
