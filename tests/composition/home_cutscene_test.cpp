// The shipped welcome cutscene in the real home scene: its graph flattens with the
// scene's own step kinds, every step has its executor, and it plays to its end with the
// host walked in, the dialog answered, the bubble, the effect and the stripes shown and
// gone again.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "composition/game.h"
#include "contracts/fetchables/asset_reference.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/profile/presentation/rename_window.h"
#include "meta/speech/presentation/character_dialog_window.h"
#include "scene_content.h"
#include "storage/player_records.h"
#include "ui/canvas/cinema_stripes.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

using contracts::ECutsceneStepType;

// Both tests start a Game without the intro installers, step it until the home scene is current
// and then work on objects resolved from that scene's scope. The first reads the cutscene file
// directly to check its steps, then loads it again through the scene's loader and plays it, with
// the wait condition acting as the player. The second opens the rename window through its
// controller, works its input field and buttons, and reads the result from the player's storage.
// Window actions wait until no window switch is running.
constexpr const char* kWelcome = "cutscenes/story/host_welcome";

TEST(HomeCutscene, TheShippedWelcomePlaysToItsEndInTheHomeScene) {
  // Without the intros a new player stays home instead of going into the first level.
  const testing::SceneContent content("home-cutscene", {}, {"CommonIntroInstaller", "MetaIntroInstaller"}, "home.json");
  // The process id keeps test processes that run at the same time out of each other's data folder.
  const auto data = std::filesystem::temp_directory_path() / ("diner-home-cutscene-data-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  Game game(content.Dir(), data.string(), fakes::GameWindow(), engine::SqliteKeyValueStore::InMemory(),
            std::make_unique<fakes::FakeWebRequests>());
  // The scope below belongs to the current scene, so it may be taken only once the home scene has
  // been reached.
  ASSERT_TRUE(testing::StepUntilScene(game, app::ESceneType::MetaStory));
  auto& scope = *game.CurrentScene()->Scope();

  // The graph reads with the scene's kinds, and each of its steps has an executor.
  auto text = engine::ReadTextFile(std::string(DINER_CONTENT_DIR) + "/" + kWelcome + ".json");
  ASSERT_TRUE(text) << text.Error().Text();
  auto flat = meta::ReadCutsceneGraph(*text, "host_welcome", scope.Resolve<meta::CutsceneStepKinds>());
  ASSERT_TRUE(flat) << flat.Error().Text();
  auto& executors = scope.Resolve<meta::ICutsceneStepExecutorStorage>();
  // Collected so that the check below can ask which kinds occur; it looks at presence, not at
  // order or number.
  std::vector<ECutsceneStepType> kinds;
  for (const auto& step : (*flat)->Data->Steps()) {
    kinds.push_back(step->StepType());
    EXPECT_NE(executors.GetCutsceneStepExecutor(step->StepType()), nullptr) << static_cast<int>(step->StepType());
  }
  for (auto kind : {ECutsceneStepType::CinemaView, ECutsceneStepType::Dialog, ECutsceneStepType::HideDialogWindow,
                    ECutsceneStepType::ShowBubble, ECutsceneStepType::ShowEmoji, ECutsceneStepType::PlayCharAnim})
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << static_cast<int>(kind);

  // Loaded the way the story loads it, and played through the controller.
  std::shared_ptr<contracts::CutsceneGraph> graph;
  scope.Resolve<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>().Load(
      kWelcome, [&graph](const std::shared_ptr<contracts::CutsceneGraph>& loaded) { graph = loaded; });
  // No frame is stepped between the load and this check, so the loader has to call back before
  // Load returns.
  ASSERT_TRUE(graph && graph->Data);
  auto& characters = scope.Resolve<contracts::ICharacterDatabase>();
  // The host enters the character database only after some frames, and the cutscene is not started
  // before he can be found there.
  ASSERT_TRUE(testing::StepUntil(game, [&] { return characters.Get(contracts::ECharacterId::Redorev) != nullptr; }));
  auto& controller = scope.Resolve<contracts::ICutscenesController>();
  std::vector<ECutsceneStepType> played;
  bool finished = false;
  // Both subscriptions are made before the start, so that a step begun inside StartCutscene is
  // recorded too.
  auto steps = controller.OnCutSceneStepChanged.Subscribe(
      [&played](const contracts::CutsceneDataPtr&, int, ECutsceneStepType type) { played.push_back(type); });
  auto end = controller.OnFinish.Subscribe([&finished](const contracts::CutsceneDataPtr&) { finished = true; });
  controller.StartCutscene(graph->Data, true);

  auto& windows = scope.Resolve<ui::IUiController>();
  // The scene's dialog controller is the window itself; the cast throws if another class is bound.
  auto& dialog = dynamic_cast<meta::CharacterDialogWindow&>(scope.Resolve<meta::ICharacterDialogsController>());
  auto* stripesObject = scope.Resolve<ui::ICanvasUIProvider>().CinemaStripesView();
  ASSERT_NE(stripesObject, nullptr);
  auto* stripes = stripesObject->GetComponent<ui::CinemaStripesWindowView>();
  ASSERT_NE(stripes, nullptr);
  bool stripesShown = false;
  int lines = 0;
  // The layout is brought up to date before measuring, because a rectangle read earlier could be
  // out of date. Going through the root canvas puts every box into screen coordinates, so boxes of
  // different objects can be compared.
  auto bounds = [](const engine::GameObject& object) {
    auto* canvas = engine::FindCanvas(object);
    canvas->RootCanvas().UpdateLayout();
    return engine::ScreenBounds(canvas->RootCanvas().ObjectToScreen(object),
                                object.GetComponent<engine::RectTransform>()->GetRect());
  };
  // The line's panel and the skip button stay clear of the letterbox stripes.
  auto expectClearOfStripes = [&] {
    const auto top = bounds(*stripesObject->Find("StripeTop"));
    const auto bottom = bounds(*stripesObject->Find("StripeBottom"));
    engine::GameObject* window = stripesObject->Parent()->FindDeep("CharacterDialogWindow");
    // A failed ASSERT inside a lambda leaves only the lambda; the test itself goes on stepping and
    // is still reported as failed.
    ASSERT_NE(window, nullptr);
    for (const char* name : {"ButtonContinue", "ButtonSkip", "Text"}) {
      const auto box = bounds(*window->FindDeep(name));
      // Screen y grows downwards here. With a top stripe from 0 to 100 and a bottom one from 900
      // to 1000, a box has to lie between 100 and 900.
      EXPECT_GE(box.y0, top.y1) << name;
      EXPECT_LE(box.y1, bottom.y0) << name;
    }
  };
  // The condition does more than wait: each time it is asked it notes the stripes, taps the dialog
  // on if one is open, and then reports whether the cutscene has finished. It gets its own limit
  // of 60 * 60 = 3600, where the other waits use the helper's default.
  ASSERT_TRUE(testing::StepUntil(
      game,
      [&] {
        // Latched, because the stripes are gone again by the time the wait ends.
        stripesShown = stripesShown || stripes->Visibility() >= 1.0f;
        // The player reads each line and taps on: once to complete the text, once more to go on.
        if (windows.Current() == ui::EWindowType::CharacterDialog && !windows.IsWindowSwitching()) {
          // The layout is measured just once, at the first tap. The counter goes up with every
          // Continue, so it counts taps and not lines of dialogue.
          if (lines == 0) expectClearOfStripes();
          dialog.Continue();
          ++lines;
        }
        return finished;
      },
      60 * 60))
      << played.size() << " steps began";
  EXPECT_TRUE(stripesShown);
  EXPECT_FALSE(stripes->IsOpened());
  EXPECT_GE(lines, 2);
  // Counts the dialog steps that began, apart from the taps they took.
  EXPECT_EQ(std::count(played.begin(), played.end(), ECutsceneStepType::Dialog), 2);
  EXPECT_NE(windows.Current(), ui::EWindowType::CharacterDialog);
  auto* host = characters.Get(contracts::ECharacterId::Redorev);
  ASSERT_NE(host, nullptr);
  const engine::Vec3 at = host->Position();
  // Within 0.3 on each axis: x from -0.1 to 0.5 and z from 6.0 to 6.6. The height is not checked.
  EXPECT_NEAR(at.x, 0.2f, 0.3f) << "the host stands at the counter";
  EXPECT_NEAR(at.z, 6.3f, 0.3f);
  std::error_code ec;
  // With an error code given, a failed removal does not throw, so the clean-up cannot fail the
  // test.
  std::filesystem::remove_all(data, ec);
}

TEST(HomeCutscene, TheRenameWindowSavesTheTypedNameCleanedAndABlankOneAsTheDefault) {
  const testing::SceneContent content("home-rename", {}, {"CommonIntroInstaller", "MetaIntroInstaller"}, "home.json");
  const auto data = std::filesystem::temp_directory_path() / ("diner-home-rename-data-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  Game game(content.Dir(), data.string(), fakes::GameWindow(), engine::SqliteKeyValueStore::InMemory(),
            std::make_unique<fakes::FakeWebRequests>());
  ASSERT_TRUE(testing::StepUntilScene(game, app::ESceneType::MetaStory));
  auto& scope = *game.CurrentScene()->Scope();
  auto& windows = scope.Resolve<ui::IUiController>();
  auto& player = scope.Resolve<storage::IPlayerInfoStorage>();
  auto& rename = scope.Resolve<meta::IRenameController>();
  // The window's parts are looked up once, before it is first shown, and used for all three
  // openings below.
  auto& view = scope.Resolve<ui::LazyView<meta::RenameWindowView>>().Get();
  auto* input = view.Owner().FindDeep("NameInput")->GetComponent<engine::InputField>();
  auto* confirm = view.Owner().FindDeep("ButtonConfirm")->GetComponent<engine::Button>();
  auto* close = view.Owner().FindDeep("ButtonClose");
  ASSERT_TRUE(testing::StepUntil(game, [&] { return !windows.IsWindowSwitching(); }));

  struct Case {
    meta::ESelectNameType type;
    std::string typed;
    std::string saved;  // empty: the prefilled default
  };
  // The first case shows that spaces inside the name go as well as the leading one. The second has
  // nothing left after cleaning, so the prefilled name must be saved.
  for (const Case& c : {Case{meta::ESelectNameType::PlayerName, " Kim Jones", "KimJones"},
                        Case{meta::ESelectNameType::DuckName, "  ", ""}}) {
    rename.RenameEnqueue(c.type);
    ASSERT_TRUE(testing::StepUntil(
        game, [&] { return windows.Current() == ui::EWindowType::Rename && !windows.IsWindowSwitching(); }));
    EXPECT_FALSE(close->ActiveSelf()) << "a name never given must be saved";
    // Copied before the field is overwritten, since the blank case expects this very text in the
    // storage.
    const std::string prefilled = input->Text();
    EXPECT_FALSE(prefilled.empty());
    input->SetText(c.typed);
    // Raises the button's click event directly, without any pointer input.
    confirm->OnClick.Raise();
    // The window has to be gone before the storage is read and before the next case asks for it
    // again.
    ASSERT_TRUE(testing::StepUntil(game, [&] { return windows.Current() != ui::EWindowType::Rename; }));
    EXPECT_EQ(c.type == meta::ESelectNameType::DuckName ? player.DuckName() : player.PlayerName(),
              c.saved.empty() ? prefilled : c.saved);
  }
  // A given name may be kept by closing.
  rename.RenameEnqueue(meta::ESelectNameType::PlayerName);
  ASSERT_TRUE(testing::StepUntil(
      game, [&] { return windows.Current() == ui::EWindowType::Rename && !windows.IsWindowSwitching(); }));
  // The first case has saved a player name, so now the window may be left without confirming.
  EXPECT_TRUE(close->ActiveSelf());
  EXPECT_EQ(input->Text(), "KimJones");
  // Typed but never confirmed: closing must drop this text and leave the stored name as it was.
  input->SetText("Zed");
  close->GetComponent<engine::Button>()->OnClick.Raise();
  ASSERT_TRUE(testing::StepUntil(game, [&] { return windows.Current() != ui::EWindowType::Rename; }));
  EXPECT_EQ(player.PlayerName(), "KimJones");
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

}  // namespace
}  // namespace composition
