/*
 * Wires the project and preloader scopes with the installer functions over the shipped content,
 * then launches the two start-up steps in order and checks what they leave behind. Web requests
 * and analytics are replaced by doubles, so the test can show that nothing is sent. The first step
 * completes through the main-thread queue, which the test drains itself; the second completes
 * inside its Launch call.
 */
#include "config/config_installer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/launcher.h"
#include "app/preloader_launcher.h"
#include "config/ab_test.h"
#include "config/content_limit.h"
#include "config/remote_config_fetch.h"
#include "config_test_support.h"
#include "engine/app/main_thread_queue.h"
#include "engine/di/container.h"
#include "engine/files/files.h"
#include "fakes/fake_web_requests.h"
#include "storage/cohort_storage.h"
#include "storage/player_records.h"

namespace config::testing {
namespace {

// The shipped content, offline: the project scope and the preloader's two steps, as
// the composition wires them.
TEST(ConfigInstaller, OfflineStartRunsTheConfigurationAndABTestStepsOnTheShippedContent) {
  // ResetRun is static, so the loader's run state belongs to the program and not to a scope; the
  // test starts it afresh.
  RemoteConfigDatabaseInstantLoader::ResetRun();
  TempFolder data;
  engine::MainThreadQueue queue;
  fakes::FakeWebRequests web;
  engine::di::Scope project("project");
  project.BindInstance(web).As<engine::IWebRequests>();
  project.Bind<storage::PlayerProgressStorage>().As<storage::IPlayerProgressStorage, storage::IDataStorage>();
  project.Bind<storage::CohortStorage>().As<storage::ICohortStorage, storage::IDataStorage>();
  const ConfigPaths paths{DINER_CONTENT_DIR, &queue};
  BindConfigDatabaseAsset(project, paths.contentDir);
  GlobalConfigInstaller(project, paths.contentDir);
  BindCloudRemote(project, paths);
  BindConfigSerializer(project);
  BindConfigFetch(project, data.Path());
  BindConfigDatabase(project);
  BindRemoteConfigFetchStorage(project);
  BindABTestStorage(project);
  RecordingAnalytics analytics;
  FixedCommonHelper common;
  project.BindInstance(analytics).As<contracts::IAnalyticsMediator>();
  project.BindInstance(common).As<contracts::ICommonAnalyticsHelper>();
  project.Build();

  // The child scope is created after the project is built, as its steps rely on what the parent
  // binds.
  engine::di::Scope preloader("preloader", &project);
  PreloaderRemoteConfigInstaller(preloader);
  ABTestInstaller(preloader);
  preloader.Build();

  auto steps = preloader.ResolveAll<app::IOrderedLauncher>();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0]->LauncherType(), app::EPreloaderLauncherType::RemoteConfigDatabaseLoader);
  EXPECT_EQ(steps[1]->LauncherType(), app::EPreloaderLauncherType::ABTest);
  // Two of the four are bound directly above, player progress and cohort; the installers add the
  // other two.
  EXPECT_EQ(project.ResolveAll<storage::IDataStorage>().size(), 4u) << "the fetch flag and A/B storages";

  int done = 0;
  auto sub = steps[0]->OnDone.Subscribe([&] { ++done; });
  steps[0]->Launch();
  // The wait is bounded: 2000 rounds of at least 1 ms give about two seconds before the assertion
  // below fails, rather than a hang.
  for (int i = 0; i < 2000 && done == 0; ++i) {
    queue.Drain();
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(done, 1);
  EXPECT_EQ(web.Count(), 0u) << "offline: no request leaves the machine";
  auto& fetch = project.Resolve<IRemoteConfigFetchController>();
  EXPECT_TRUE(fetch.IsConfigsFetched());
  EXPECT_FALSE(project.Resolve<IRemoteConfigFetchStorage>().IsConfigNotFound());

  // Version 2.0.45 lies above the one configured entry, 2.0.0.
  auto& limit = project.Resolve<IContentLimitDataProvider>();
  EXPECT_EQ(limit.LastLevelNumber(), 121) << "the first level past the 120 shipped";
  EXPECT_EQ(limit.LastQuestId(), 40);

  int abDone = 0;
  auto abSub = steps[1]->OnDone.Subscribe([&] { ++abDone; });
  steps[1]->Launch();
  EXPECT_EQ(abDone, 1);
  EXPECT_TRUE(analytics.events.empty()) << "no test configured, nothing sent";

  // The child goes before its parent. Disposing the project here also comes before analytics and
  // common are destroyed, as they were declared after it.
  preloader.Dispose();
  project.Dispose();
}

}  // namespace
}  // namespace config::testing
