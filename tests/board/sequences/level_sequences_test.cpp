/*
 * Checks how the lists of begin and end steps are read from JSON and turned into ordered launchers
 * of a level scene. The reader tests look at the shipped file and at the error texts for faulty
 * input. The fixture registers small step installers by name, and CoreSOLaunchersInstaller then
 * looks up the listed names and runs their installers on the scope. The steps are resolved through
 * the storage once the scope is built, so InstallBindings has to come before Build.
 */
#include "board/sequences/level_sequences.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/scene_context.h"
#include "board/fakes/sequences_fakes.h"
#include "board/level_scene/level_scene_installer.h"
#include "board/sequences/so_launcher.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"

namespace {

using namespace board;

TEST(LevelSequencesData, ShippedFileHoldsTheBeginAndTheEndSequence) {
  const auto read = LoadLevelSequencesData(std::string(DINER_CONTENT_DIR) + "/board/level_sequences.json");
  ASSERT_TRUE(read) << read.Error().Text();
  ASSERT_EQ(read->_sequences.size(), 2u);
  EXPECT_EQ(read->_sequences[0].Sequence, ELauncherSequenceId::BeginLevel);
}

TEST(LevelSequencesData, AFaultNamesItsField) {
  // Each error must hold the path to the faulty entry, index included: in [4, 99] launcher 4
  // passes and the fault is at Launchers[1]. 4294967300 is 2^32 + 4 and would become the valid 4
  // if cut to 32 bits, so the range has to be checked before the number is narrowed.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[]", "no JSON object"},
      {R"({"_sequences": {}})", "_sequences: no list"},
      {R"({"_sequences": [{"Sequence": 3, "Launchers": []}]})", "_sequences[0].Sequence"},
      {R"({"_sequences": [{"Sequence": 1, "Launchers": [4, 99]}]})", "_sequences[0].Launchers[1]: no launcher 99"},
      {R"({"_sequences": [{"Sequence": 1, "Launchers": [4294967300]}]})",
       "_sequences[0].Launchers[0]: no whole number"},
  };
  for (const auto& [text, expected] : cases) {
    const auto read = ReadLevelSequencesData(text);
    ASSERT_FALSE(read) << text;
    EXPECT_NE(read.Error().Text().find(expected), std::string::npos) << text << " -> " << read.Error().Text();
  }
}

// A level scene's own lists: each listed launcher installer runs, its step takes its index
// in its list as its Order (begin and end each from 0), the sequences come after the steps
// and the further installers after the sequences; a name nobody registered stops the build.
struct ListedSequences : ::testing::Test {
  ListedSequences() {
    scope.BindInstance(s.fibers).As<app::IFiberManager, app::IFiberProjectManager>();
    scope.BindInstance(s.launchers).As<app::ILauncherController>();
    scope.BindInstance(s.loader).As<ILevelLoader>();
    scope.BindInstance(s.context).As<ILevelContextProvider>();
    scope.BindInstance(s.uiController).As<ui::IUiController>();
    scope.BindInstance(s.quit).As<ICoreQuitController>();
    // Targets is registered before Curtains, while the test lists Curtains first, so an Order
    // taken from the registration would be noticed.
    for (const std::string name : {"Targets", "Curtains", "Run"})
      AddStep<board::testing::BeginStep, ICoreBeginLauncher>(name);
    for (const std::string name : {"Reward", "Close"}) AddStep<board::testing::EndStep, ICoreEndLauncher>(name);
    // Notes whether the storage was already bound when this installer ran, which proves the order
    // and not just that both ran.
    registry.Register("LateInstaller", [this](engine::di::Scope& scope, engine::GameObject&) {
      ranLate = true;
      sequencesBeforeLate = scope.HasBinding<ISOLauncherStorage>(false);
    });
  }
  // Disposed in the body, while the members are still alive, because the scope holds instances
  // that belong to s.
  ~ListedSequences() override { scope.Dispose(); }

  template <typename Step, typename Interface>
  void AddStep(const std::string& name) {
    const std::string installer = name + "LauncherInstaller";
    // The lambda is kept in the registry and runs after AddStep has returned, so both strings are
    // captured by value.
    registry.Register(installer, [this, name, installer](engine::di::Scope& scope, engine::GameObject&) {
      BindSOLauncher<Step>(scope, installer).template As<Interface>().FromFactory([this, name](auto&) {
        return std::make_unique<Step>(name, s.log, s.fibers);
      });
    });
  }

  static std::vector<SOLauncherContext> Contexts(const std::vector<std::string>& names) {
    std::vector<SOLauncherContext> out;
    // Every context starts with the Order 99, so the 0, 1 and 2 expected later can only come from
    // the places in the list.
    for (const auto& name : names) out.emplace_back(name + "LauncherInstaller", 99);
    return out;
  }

  board::testing::SequenceScope s;
  app::InstallerRegistry registry;
  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::GameObject& root = scene.CreateObject("CoreLevel");
  engine::di::Scope scope{"CoreLevel"};
  bool ranLate = false;
  bool sequencesBeforeLate = false;
};

TEST_F(ListedSequences, EachStepTakesItsPlaceInItsOwnListAsItsOrder) {
  auto& lists = root.AddComponent<CoreSOLaunchersInstaller>(Contexts({"Curtains", "Targets", "Run"}),
                                                            Contexts({"Reward", "Close"}),
                                                            std::vector<std::string>{"LateInstaller"});
  lists.InstallBindings(scope, root, registry);
  scope.Build();

  EXPECT_TRUE(ranLate);
  EXPECT_TRUE(sequencesBeforeLate);
  ASSERT_EQ(lists.SequencesBeginLevel().size(), 3u);
  EXPECT_EQ(lists.SequencesBeginLevel()[2].Order(), 2);
  // The end list starts again from 0 and does not go on from the three begin steps.
  EXPECT_EQ(lists.SequencesEndLevel()[0].Order(), 0);
  auto& storage = scope.Resolve<ISOLauncherStorage>();
  std::vector<std::int32_t> beginOrders;
  for (auto* step : storage.GetBeginLaunchers()) beginOrders.push_back(step->Order());
  EXPECT_EQ(beginOrders, (std::vector<std::int32_t>{0, 1, 2}));
  // The casts are valid because AddStep makes BeginStep objects for the begin list and EndStep
  // objects for the end list.
  EXPECT_EQ(static_cast<board::testing::BeginStep*>(storage.GetBeginLaunchers()[0])->name, "Curtains");
  EXPECT_EQ(static_cast<board::testing::BeginStep*>(storage.GetBeginLaunchers()[1])->name, "Targets");
  ASSERT_NE(storage.GetLastLauncher(), nullptr);
  EXPECT_EQ(static_cast<board::testing::EndStep*>(storage.GetLastLauncher())->name, "Close");
  // The last launcher is the end step with the highest Order: Reward has 0 and Close has 1.
  EXPECT_EQ(storage.GetLastLauncher()->Order(), 1);
}

TEST_F(ListedSequences, ANameNobodyRegisteredStopsTheBuildNamingTheSceneAndTheName) {
  auto& lists = root.AddComponent<CoreSOLaunchersInstaller>(Contexts({"Curtains", "Missing"}), Contexts({"Close"}),
                                                            std::vector<std::string>{});
  try {
    // The error must come from this call, before the scope is built. Its text needs the scene as
    // well as the name, so that the faulty list can be found.
    lists.InstallBindings(scope, root, registry);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find("CoreLevel"), std::string::npos) << text;
    EXPECT_NE(text.find("MissingLauncherInstaller"), std::string::npos) << text;
  }
}

}  // namespace
