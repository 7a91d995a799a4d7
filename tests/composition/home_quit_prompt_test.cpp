// The home scene's prompt to leave the diner, opened by its window type as a scene
// object's data or the debug window list opens it: each of its three buttons closes it
// back to the home scene, and none of them ends the game. The platform's back (Escape, a
// phone's back key) neither opens nor closes a window.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "composition/game.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/key_codes.h"
#include "engine/ui/selectable.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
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
    windows.OpenSingle(ui::EWindowType::MetaQuit);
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

TEST(HomeQuitPrompt, TheBackKeyLeavesTheWindowsAsTheyAre) {
  auto game =
      std::make_unique<Game>(DINER_CONTENT_DIR, testing::FreshDataDir("home_back_key"), fakes::GameWindow(),
                             engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>(), false,
                             GameStart{}, DINER_GENERATED_CONTENT_DIR);
  engine::di::Scope* home = testing::HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  auto& windows = home->Resolve<ui::IUiController>();
  // The prompt open: a tap beside it would close it.
  windows.OpenSingle(ui::EWindowType::MetaQuit);
  ASSERT_TRUE(testing::StepUntil(
      *game, [&] { return windows.Current() == ui::EWindowType::MetaQuit && !windows.IsWindowSwitching(); }));
  for (const int key : {engine::keys::Escape, engine::keys::AcBack}) {
    engine::PlatformEvent down;
    down.type = engine::PlatformEvent::Type::KeyDown;
    down.key = key;
    static_cast<engine::HeadlessPlatform&>(game->App().Platform()).Inject(down);
    game->App().Step(30);
    EXPECT_EQ(windows.Current(), ui::EWindowType::MetaQuit);
    EXPECT_FALSE(windows.IsWindowSwitching());
  }
}

}  // namespace
}  // namespace composition
