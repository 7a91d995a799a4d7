/*
 * Checks that storages and scene installers registered in mixed order are run in a fixed one. The
 * tests register lambdas that append a tag to a local vector, run the list or the registry on a
 * Scope, and compare the vector with the expected sequence. The lambdas bind nothing in the Scope;
 * it is just the argument passed through, so the order of calls is the whole result.
 */
#include "app/feature_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/di/container.h"

namespace {

using engine::di::Scope;

TEST(StorageList, BindsInTheListsOrderWhateverOrderTheFeaturesAddIn) {
  std::vector<std::string> bound;
  app::StorageList storages;
  storages.Add("B", [&](Scope&) { bound.push_back("B"); });
  storages.Add("A", [&](Scope&) { bound.push_back("A1"); });
  storages.Add("C", [&](Scope&) { bound.push_back("C"); });
  storages.Add("A", [&](Scope&) { bound.push_back("A2"); });
  Scope scope("project");
  // B was added first but A leads the given order. The two A entries keep the order they were
  // added in, and Unused, which has no storage, is passed over.
  storages.BindInOrder({"A", "B", "Unused", "C"}, scope);
  EXPECT_EQ(bound, (std::vector<std::string>{"A1", "A2", "B", "C"}));
}

TEST(StorageList, AStorageWithoutAPlaceIsBoundLastAndNamed) {
  std::vector<std::string> bound;
  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& text) {
    // Other log levels are left out so that they cannot upset the count checked below.
    if (level == engine::LogLevel::Error) errors.push_back(text);
  });
  app::StorageList storages;
  storages.Add("Stray", [&](Scope&) { bound.push_back("Stray"); });
  storages.Add("A", [&](Scope&) { bound.push_back("A"); });
  Scope scope("project");
  storages.BindInOrder({"A"}, scope);
  // Stray was added before A yet runs after it: a storage missing from the order follows the
  // listed ones instead of being dropped.
  EXPECT_EQ(bound, (std::vector<std::string>{"A", "Stray"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Stray'"), std::string::npos) << errors[0];
}

// A storage its feature's installer binds is left to that installer, in its own order;
// a scope without the installers (the saved-data view) still binds it from the list.
TEST(StorageList, AStorageItsInstallerBindsIsBoundOnlyByThatInstallerOrByTheDataView) {
  std::vector<std::string> bound;
  app::StorageList storages;
  storages.Add("A", [&](Scope&) { bound.push_back("A"); });
  storages.AddBoundByInstaller("Own", [&](Scope&) { bound.push_back("Own"); });
  storages.Add("B", [&](Scope&) { bound.push_back("B"); });
  Scope project("project");
  storages.BindInOrder({"A", "Own", "B"}, project);
  // Own has a place in the order but is skipped there; BindPlace then runs it by name, so it lands
  // last.
  EXPECT_EQ(bound, (std::vector<std::string>{"A", "B"}));
  storages.BindPlace("Own", project);
  EXPECT_EQ(bound, (std::vector<std::string>{"A", "B", "Own"}));
  bound.clear();
  Scope view("view");
  storages.BindInOrder({"A", "Own", "B"}, view, /*withInstallerBound=*/true);
  EXPECT_EQ(bound, (std::vector<std::string>{"A", "Own", "B"}));
}

TEST(InstallerRegistry, PartsOfOneNameRunInTheOrderTheyWereRegistered) {
  engine::Application application(std::make_unique<engine::HeadlessPlatform>());
  auto& root = application.GetScene().CreateObject("scene");
  std::vector<std::string> ran;
  app::InstallerRegistry registry;
  registry.Register("SharedInstaller", [&](Scope&, engine::GameObject&) { ran.push_back("frame"); });
  registry.Register("Other", [&](Scope&, engine::GameObject&) { ran.push_back("other"); });
  registry.Register("SharedInstaller", [&](Scope&, engine::GameObject&) { ran.push_back("windows"); });
  Scope scope("scene");
  (*registry.Find("SharedInstaller"))(scope, root);
  // One lookup runs both parts registered under the name, and Other stays out.
  EXPECT_EQ(ran, (std::vector<std::string>{"frame", "windows"}));
  // A name shared by two parts is listed once, and Other comes first although it was registered
  // second.
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Other", "SharedInstaller"}));
  EXPECT_EQ(registry.Find("Missing"), nullptr);
}

}  // namespace
