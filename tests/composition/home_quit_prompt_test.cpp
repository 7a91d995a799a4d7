// The home scene's prompt to leave the diner, opened by the platform's back as a player
// opens it: each of its three buttons closes it back to the home scene, and none of them
// ends the game.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "composition/game.h"
#include "engine/app/application.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/selectable.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "ui/background/background_touch.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

TEST(HomeQuitPrompt, EachButtonGoesBackAndNoneLeavesTheGame) {
  auto game =
      std::make_unique<Game>(DINER_CONTENT_DIR, testing::FreshDataDir("home_quit_prompt"), fakes::GameWindow(),
                             engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>(), false,
                             GameStart{}, DINER_GENERATED_CONTENT_DIR);
  engine::di::Scope* home = testing::HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  auto& windows = home->Resolve<ui::IUiController>();
  for (const char* button : {"ButtonClose", "ButtonCancel", "ButtonConfirm"}) {
    SCOPED_TRACE(button);
    home->Resolve<ui::ISceneBackHandler>().OnSceneBack();
    ASSERT_TRUE(testing::StepUntil(
        *game, [&] { return windows.Current() == ui::EWindowType::MetaQuit && !windows.IsWindowSwitching(); }));
    engine::GameObject* child = home->Resolve<ui::LazyView<ui::MetaQuitWindowView>>().Get().Owner().FindDeep(button);
    ASSERT_NE(child, nullptr);
    child->GetComponent<engine::Button>()->OnClick.Raise();
    ASSERT_TRUE(testing::StepUntil(
        *game, [&] { return windows.Current() == ui::EWindowType::MainWindow && !windows.IsWindowSwitching(); }));
    game->App().Step(30);
    EXPECT_FALSE(game->App().QuitRequested());
  }
}

}  // namespace
}  // namespace composition
