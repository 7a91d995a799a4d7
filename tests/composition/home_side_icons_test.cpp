// The home's side icons in the running game: with every event's and offer's icon shown at
// once, on the desktop window and on a tall and a wide screen, no two share a spot and
// every one stays on screen, clear of the HUD's top row and of the corner buttons.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "composition/game.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game_player.h"
#include "game_steps.h"
#include "ui/windows/canvas_ui_provider.h"

namespace {

// Compares objects as axis-aligned boxes in the space their world matrices map into, so icons and
// HUD parts under different parents can be checked against each other. The test gathers the
// objects once, then for each screen size sets the size, runs the layout and measures again.
// Measuring has to follow the layout, or the boxes would not belong to the size under test.
struct Box {
  std::string name;
  engine::Vec2 min, max;
};

// Two opposite corners are transformed and then sorted per axis, so a flipped axis still gives min
// <= max: corners (10, 50) and (30, 20) become (10, 20) .. (30, 50). The object must have a
// RectTransform.
Box OnCanvas(const engine::GameObject& object) {
  const engine::Rect rect = object.GetComponent<engine::RectTransform>()->GetRect();
  const engine::Vec2 a = object.WorldMatrix().Apply({rect.x, rect.y});
  const engine::Vec2 b = object.WorldMatrix().Apply({rect.x + rect.width, rect.y + rect.height});
  return {object.Name(), {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Strict comparisons let neighbours touch: x ranges 0..10 and 10..20 fail 10 < 10, so they don't
// overlap.
bool Overlap(const Box& a, const Box& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Text(const Box& b) {
  return b.name + " [" + std::to_string(b.min.x) + ", " + std::to_string(b.min.y) + " .. " + std::to_string(b.max.x) +
         ", " + std::to_string(b.max.y) + "]";
}

TEST(HomeSideIcons, EveryIconShownAtOnceHasASpotOfItsOwnOnEveryScreen) {
  composition::testing::Player player(composition::testing::FreshDataDir("side_icons"));
  auto* home = composition::testing::HomeFromTheFirstLevel(player.game());
  ASSERT_NE(home, nullptr);
  auto& canvasUi = home->Resolve<ui::ICanvasUIProvider>();
  std::vector<engine::GameObject*> icons;
  for (const auto side :
       {ui::EAttachableUiElementType::LeftContainerPanel, ui::EAttachableUiElementType::RightContainerPanel}) {
    engine::GameObject* column = canvasUi.FindAttachPoint(side);
    ASSERT_NE(column, nullptr);
    // Direct children only, held as raw pointers; the column keeps owning them.
    for (const auto& child : column->Children()) icons.push_back(child.get());
  }
  // Also guards icons.front() below, and keeps the loops from passing on empty columns.
  ASSERT_GE(icons.size(), 8u) << "the events' and offers' icons hang in the side columns";
  engine::Canvas* canvas = engine::FindCanvas(*icons.front());
  ASSERT_NE(canvas, nullptr);
  // The corner buttons and the HUD's top row, which no icon may cover.
  std::vector<engine::GameObject*> fixed;
  for (const char* name : {"MetaSettingsPanel", "QuestsPanel", "PlayLevelPanel", "CoinsPanel", "LivesPanel"}) {
    engine::GameObject* object = canvas->Owner().FindDeep(name);
    ASSERT_NE(object, nullptr) << name;
    fixed.push_back(object);
  }
  for (auto* object : icons) object->SetActive(true);
  for (auto* object : fixed) object->SetActive(true);
  // Width over height is about 0.56, 0.46 and 0.75.
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{540, 960}, {1080, 2340}, {1536, 2048}}) {
    canvas->SetScreenSize(width, height);
    canvas->UpdateLayout();
    const Box screen = OnCanvas(canvas->Owner());
    std::vector<Box> boxes;
    for (auto* icon : icons) boxes.push_back(OnCanvas(*icon));
    const std::string on = std::to_string(width) + "x" + std::to_string(height) + ": ";
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      // Inclusive bounds: an icon flush with the screen's edge passes.
      EXPECT_TRUE(boxes[i].min.x >= screen.min.x && boxes[i].max.x <= screen.max.x && boxes[i].min.y >= screen.min.y &&
                  boxes[i].max.y <= screen.max.y)
          << on << Text(boxes[i]) << " leaves the screen " << Text(screen);
      // Starting at i + 1 checks each pair once and never an icon against itself.
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << on << Text(boxes[i]) << " on " << Text(boxes[j]);
      for (auto* object : fixed)
        EXPECT_FALSE(Overlap(boxes[i], OnCanvas(*object))) << on << Text(boxes[i]) << " on " << Text(OnCanvas(*object));
    }
  }
}

}  // namespace
