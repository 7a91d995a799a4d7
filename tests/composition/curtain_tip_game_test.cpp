// The loading curtain's tip card in the running game: its line is the tip's own text from
// the text tables, beside the card's title.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/curtains.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "engine/di/container.h"
#include "engine/render/text_renderer.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "ui/curtains/curtains.h"
#include "ui/curtains/curtains_tips.h"

namespace composition {
namespace {

TEST(CurtainTipInTheGame, TheCardShowsTheTipsLineAndItsTitle) {
  Game game(DINER_CONTENT_DIR, testing::FreshDataDir("curtain_tip"), fakes::GameWindow(),
            engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>(), false, GameStart{},
            DINER_GENERATED_CONTENT_DIR);
  auto& project = game.Project().Scope();
  project.Resolve<app::ICurtainsController>();
  auto& view = project.Resolve<ui::CurtainsView>();
  view.ShowTip(ui::ECurtainsTipId::Petard);
  engine::GameObject* tip = view.Owner().FindDeep("Tip_Petard");
  ASSERT_NE(tip, nullptr);
  auto text = [&](const char* child) { return tip->Find(child)->GetComponent<engine::TextRenderer>()->Text(); };
  EXPECT_EQ(text("Title"), "Tip");
  EXPECT_EQ(text("Text"), "Tap a firecracker to blast the chips around it.");
}

}  // namespace
}  // namespace composition
