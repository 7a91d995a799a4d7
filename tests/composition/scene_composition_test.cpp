// What each scope of the game binds, in order, compared with tests/composition/
// scene_composition.txt, so a reader sees a scene's composition without running it.
// A change of composition on purpose: run with DINER_WRITE_COMPOSITION=1 to write the
// file anew, and read its diff.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/scene_context.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"

namespace {

const char* const kCompositionFile = DINER_TESTS_DIR "/composition/scene_composition.txt";

void PrintScope(std::ostream& out, const std::string& title, const engine::di::Scope& scope) {
  out << "== " << title << "\n";
  for (const auto& binding : scope.Bindings()) {
    out << binding.implementation;
    const char* separator = " : ";
    for (const auto& contract : binding.contracts) {
      out << separator << contract;
      separator = ", ";
    }
    out << "\n";
  }
  out << "\n";
}

// Each scene of the scene list as its template's installers bind it, before the scene
// builds (nothing of it is made): `visit` reads the scope with the scene's template name
// and title.
void ForEachSceneScope(composition::Game& game,
                       const std::function<void(const std::string& sceneTemplate, const std::string& title,
                                                const engine::di::Scope& scope)>& visit) {
  auto& project = game.Project();
  for (const auto& scene : project.Services().scenes) {
    auto& holder = game.App().GetScene().CreateObject("Composition Holder");
    auto& root = game.Templates().Instantiate(scene.SceneContext, holder);
    root.SetActive(false);
    const auto* context = root.GetComponent<app::SceneContext>();
    if (!context) {
      ADD_FAILURE() << scene.SceneContext << " has no SceneContext";
      continue;
    }
    {
      engine::di::Scope scope(root.Name(), &project.Scope());
      for (const auto& name : context->Installers()) {
        const auto* installer = project.SceneInstallers().Find(name);
        if (!installer) {
          ADD_FAILURE() << scene.SceneContext << ": unknown installer " << name;
          continue;
        }
        (*installer)(scope, root);
      }
      visit(scene.SceneContext,
            "scene " + std::to_string(static_cast<int>(scene.SceneType)) + " " + scene.SceneContext + " (" +
                root.Name() + ")",
            scope);
    }
    holder.Destroy();
  }
}

// The project scope as the game has built it, then each scene's.
std::string CompositionText(composition::Game& game) {
  std::ostringstream out;
  PrintScope(out, "project scope", game.Project().Scope());
  ForEachSceneScope(game, [&out](const std::string&, const std::string& title, const engine::di::Scope& scope) {
    PrintScope(out, title, scope);
  });
  return out.str();
}

TEST(SceneComposition, EachScopeBindsWhatItsCompositionFileSays) {
  const auto dataDir = std::filesystem::temp_directory_path() / ("diner_composition_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataDir);
  std::string text;
  {
    composition::Game game(DINER_CONTENT_DIR, dataDir.string(), fakes::GameWindow(),
                           engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>());
    text = CompositionText(game);
  }
  std::filesystem::remove_all(dataDir);
  if (std::getenv("DINER_WRITE_COMPOSITION")) {
    std::ofstream(kCompositionFile) << text;
    GTEST_SKIP() << "wrote " << kCompositionFile;
  }
  std::ifstream in(kCompositionFile);
  ASSERT_TRUE(in) << kCompositionFile << " is missing: run with DINER_WRITE_COMPOSITION=1";
  std::ostringstream expected;
  expected << in.rdbuf();
  // Line by line, so a failure names the first binding that moved.
  std::istringstream got(text), want(expected.str());
  std::string gotLine, wantLine;
  int line = 0;
  while (true) {
    const bool moreGot = static_cast<bool>(std::getline(got, gotLine));
    const bool moreWant = static_cast<bool>(std::getline(want, wantLine));
    ++line;
    if (!moreGot && !moreWant) break;
    ASSERT_EQ(moreGot ? gotLine : "<end>", moreWant ? wantLine : "<end>")
        << kCompositionFile << " line " << line << ": the composition changed; if on purpose, run with "
        << "DINER_WRITE_COMPOSITION=1 and read the diff";
  }
}

// The outside services' wrappers come together, in their order, from the plugin mediator on;
// the platform stand-ins each one is built over (engine::...) may sit between them.
TEST(GlobalPluginInstaller, BindsTheOutsideServiceWrappersInTheirOrder) {
  const auto dataDir = std::filesystem::temp_directory_path() / ("diner_plugins_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataDir);
  std::vector<std::string> rows;
  {
    composition::Game game(DINER_CONTENT_DIR, dataDir.string(), fakes::GameWindow(),
                           engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>());
    bool from = false;
    for (const auto& binding : game.Project().Scope().Bindings()) {
      from = from || binding.implementation == "storage::PluginStorageMediator";
      if (!from || binding.implementation.rfind("engine::", 0) == 0) continue;
      std::string row = binding.implementation;
      const char* separator = " : ";
      for (const auto& contract : binding.contracts) row += std::exchange(separator, ", ") + contract;
      rows.push_back(std::move(row));
    }
  }
  std::filesystem::remove_all(dataDir);
  const std::vector<std::string> expected = {
      "storage::PluginStorageMediator : storage::IPluginStorageMediator",
      "config::CloudRemote : config::IRemoteConfigs",
      "board::CloudRemoteFileDatabase : board::IRemoteFileDatabase",
      "shop::SKUDataProvider : shop::ISKUDataProvider, config::IAfterConfigDatabaseInitializable",
      "shop::AmbitAdController : shop::IAdController",
      "services::GlossaLocalization : contracts::ILocalization",
      "services::CloudDatabaseController : services::IRemoteSyncStorage",
      "services::RemoteProgressController : services::IRemoteProgressSyncStorage",
      "services::SocialAccountController : services::IAccountController, engine::IDisposable",
      "services::AttributionInitializationController : app::ICommonInitializable",
  };
  ASSERT_GE(rows.size(), expected.size()) << "no plugin mediator in the project scope";
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "binding " << i + 1;
}

// Each scene's interface camera is its own camera controller: the game camera of the
// start screen and of the level scenes, the meta camera at home, and the train's, the
// room's and the chain's cameras; in each the one binding answers the controller's
// contract too, so it is the same object.
TEST(SceneCameras, EachScenesInterfaceCameraIsItsCameraController) {
  struct Expected {
    const char* implementation;
    const char* controllerContract;
  };
  const std::map<std::string, Expected> expected = {
      {"scenes/preloader", {"board::GameCamera", "ui::IUICamera"}},
      {"scenes/core_story", {"board::GameCamera", "board::IGameCamera"}},
      {"scenes/core_chest", {"board::GameCamera", "board::IGameCamera"}},
      {"scenes/core_chain", {"board::GameCamera", "board::IGameCamera"}},
      {"scenes/core_train", {"board::GameCamera", "board::IGameCamera"}},
      {"scenes/core_editor", {"board::GameCamera", "board::IGameCamera"}},
      {"scenes/home", {"meta::MetaCameraController", "meta::IMetaCameraController"}},
      {"scenes/train", {"events::EventTrainCamera", "meta::IMetaCameraController"}},
      {"scenes/room", {"events::EventRoomCamera", "meta::IMetaCameraController"}},
      {"scenes/chain", {"events::EventChainCamera", "board::IZoomableGameCamera"}},
  };
  const auto dataDir = std::filesystem::temp_directory_path() / ("diner_scene_cameras_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataDir);
  std::vector<std::string> seen;
  {
    composition::Game game(DINER_CONTENT_DIR, dataDir.string(), fakes::GameWindow(),
                           engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>());
    ForEachSceneScope(game, [&](const std::string& sceneTemplate, const std::string&, const engine::di::Scope& scope) {
      seen.push_back(sceneTemplate);
      const auto want = expected.find(sceneTemplate);
      ASSERT_NE(want, expected.end()) << sceneTemplate << " is a scene this test does not know";
      std::vector<std::string> cameras;
      bool controller = false;
      for (const auto& binding : scope.Bindings()) {
        const auto& contracts = binding.contracts;
        if (std::find(contracts.begin(), contracts.end(), "ui::IUICamera") == contracts.end()) continue;
        cameras.push_back(binding.implementation);
        controller = std::find(contracts.begin(), contracts.end(), want->second.controllerContract) != contracts.end();
      }
      ASSERT_EQ(cameras.size(), 1u) << sceneTemplate;
      EXPECT_EQ(cameras[0], want->second.implementation) << sceneTemplate;
      EXPECT_TRUE(controller) << sceneTemplate << ": its interface camera is not its "
                              << want->second.controllerContract;
    });
  }
  std::filesystem::remove_all(dataDir);
  EXPECT_EQ(seen.size(), expected.size());
}

}  // namespace
