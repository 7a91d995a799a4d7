// Leaving a level after a move, as the player does it: the quit window's small "Leave"
// button takes a tap anywhere on it, and leaving keeps the life the first move took.

#include <gtest/gtest.h>

#include <string_view>

#include "board/ports/settings_window.h"
#include "composition/game.h"
#include "composition/play_session_support.h"
#include "composition/project_context.h"
#include "economy/lives/health.h"
#include "engine/app/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

using composition::testing::StartSettled;
using composition::testing::StoryLevel;

// A window pixel on the object: `at` is a fraction of its rect from the lower left.
engine::Vec2 OnScreen(const engine::GameObject& object, engine::Vec2 at) {
  engine::Canvas* canvas = engine::FindCanvas(object);
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (!canvas || !rect) return {};
  const engine::Rect r = rect->GetRect();
  return canvas->RootCanvas().ObjectToScreen(object).Apply({r.x + r.width * at.x, r.y + r.height * at.y});
}

// The shown one of the objects of that name under `root` (the window has a variant per
// difficulty).
engine::GameObject* ShownDeep(const engine::GameObject& root, std::string_view name) {
  for (const auto& child : root.Children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (child->Name() == name) return child.get();
    if (engine::GameObject* found = ShownDeep(*child, name)) return found;
  }
  return nullptr;
}

TEST(LevelQuit, ATapOnLeaveEndsTheLevelAndTheFirstMovesLifeStaysSpent) {
  // The label's centre, and near its left end, where no letter is.
  for (const engine::Vec2 at : {engine::Vec2{0.5f, 0.5f}, engine::Vec2{0.06f, 0.3f}}) {
    auto session = StartSettled(StoryLevel(10), 3);
    ASSERT_TRUE(session);
    Game& game = session->GetGame();
    engine::di::Scope& scene = *game.CurrentScene()->Scope();
    auto& lives = scene.Resolve<economy::IHealthController>();
    // A player past the first level pays a life for a level begun.
    game.Project().Scope().Resolve<storage::IPlayerProgressStorage>().SetLevel(10);
    const int before = lives.CurrentLifes();
    const auto move = session->BestMove();
    ASSERT_TRUE(move);
    ASSERT_TRUE(session->Play(*move)) << session->Error();
    ASSERT_TRUE(session->RunUntilSettled()) << session->Error();

    auto& windows = scene.Resolve<ui::IUiController>();
    scene.Resolve<board::ISettingsWindow>().OnQuitClick.Raise();
    session->Advance(60);
    ASSERT_EQ(windows.Current(), ui::EWindowType::CoreQuit);
    ASSERT_FALSE(windows.IsWindowSwitching());

    // At most one progress-loss warning holds the first confirmation back.
    for (int tap = 0; tap < 2 && windows.Current() == ui::EWindowType::CoreQuit; ++tap) {
      const engine::GameObject* leave = ShownDeep(game.CurrentScene()->Owner(), "ButtonConfirm");
      ASSERT_NE(leave, nullptr);
      const engine::Vec2 point = OnScreen(*leave, at);
      using Type = engine::PlatformEvent::Type;
      for (Type type : {Type::PointerMove, Type::PointerDown, Type::PointerUp})
        game.Events().ProcessEvent(engine::PointerEvent(type, point.x, point.y));
      session->Advance(60);
    }
    // With lives left the level offers its replay.
    EXPECT_EQ(windows.Current(), ui::EWindowType::PlayLevel);
    EXPECT_EQ(lives.CurrentLifes(), before - 1);
  }
}

}  // namespace
}  // namespace composition
