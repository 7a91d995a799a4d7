// The battle pass's tutorials as the game ships them: a player past the season's opening
// level meets the season at home, and its main window frames the golden-pass button with
// its helping text; the frame's tap opens the golden-pass offer, whose preview is framed
// next, and the first tutorial is saved as passed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scene_switching.h"
#include "board/tutorial/presentation/hard_tutorial_views.h"
#include "composition/game.h"
#include "contracts/localization/localization.h"
#include "engine/core/date_time.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "game_player.h"
#include "game_steps.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;

meta::HardTutorialUiOutlineView* ShownOutline(engine::di::Scope& scene) {
  auto* outline = dynamic_cast<meta::HardTutorialUiOutlineView*>(scene.TryResolve<meta::IHardTutorialUiOutlineView>());
  return outline && outline->IsVisible() && outline->OutlineButton() ? outline : nullptr;
}

// On the overlay's canvas, beside its frame.
int ShownArrows(testing::Player& player) {
  std::vector<meta::HardTutorialArrowView*> arrows;
  auto* outline = ShownOutline(player.Scene());
  if (!outline || !outline->Owner().Parent()) return 0;
  outline->Owner().Parent()->GetComponentsInChildren(arrows);
  return static_cast<int>(
      std::count_if(arrows.begin(), arrows.end(), [](auto* a) { return a->Owner().ActiveInHierarchy(); }));
}

// The frame shown around a target: its centre on the target's.
void ExpectFramed(testing::Player& player, engine::GameObject* target) {
  ASSERT_NE(target, nullptr);
  auto* outline = ShownOutline(player.Scene());
  ASSERT_NE(outline, nullptr);
  const engine::Vec2 frame = testing::Player::OnScreen(outline->OutlineButton()->Owner());
  const engine::Vec2 button = testing::Player::OnScreen(*target);
  EXPECT_NEAR(frame.x, button.x, 1.0f);
  EXPECT_NEAR(frame.y, button.y, 1.0f);
}

engine::ScreenBox BoxOnScreen(const engine::GameObject& object) {
  const engine::Canvas* canvas = engine::FindCanvas(object);
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (!canvas || !rect) return {};
  return engine::ScreenBounds(canvas->RootCanvas().ObjectToScreen(object), rect->GetRect());
}

// The frame is as wide as its button at least (with `whole`), and no arrow lies over
// `text`.
void ExpectFrameWholeAndTextClear(testing::Player& player, engine::GameObject* target, engine::GameObject* text,
                                  bool whole = true) {
  ASSERT_NE(target, nullptr);
  auto* outline = ShownOutline(player.Scene());
  ASSERT_NE(outline, nullptr);
  const engine::ScreenBox frame = BoxOnScreen(outline->OutlineTransform()->Owner());
  const engine::ScreenBox button = BoxOnScreen(*target);
  if (whole) {
    EXPECT_GE(frame.x1 - frame.x0, button.x1 - button.x0) << target->Name();
  }
  if (!text) return;
  std::vector<meta::HardTutorialArrowView*> arrows;
  outline->Owner().Parent()->GetComponentsInChildren(arrows);
  for (auto* arrow : arrows) {
    if (!arrow->Owner().ActiveInHierarchy()) continue;
    EXPECT_TRUE(BoxOnScreen(arrow->Owner()).Intersect(BoxOnScreen(*text)).Empty()) << text->Name();
  }
}

TEST(BattlePassTutorialPlay, TheShippedTutorialsFrameTheGoldenPassAndThenItsPreview) {
  const fs::path dir = fs::temp_directory_path() / ("diner_bp_tutorial_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    auto prefs = OpenPrefs(dir.string());
    ASSERT_TRUE(prefs->SetString(storage::PlayerProgressStorage::StorageKey, R"({"Level": 7, "IsPlayedCore": true})"));
  }
  testing::Player player(dir);
  ASSERT_TRUE(player.StepUntil([&] {
    testing::TapPlayWhenOffered(player.game());
    return player.SceneRuns(app::ESceneType::MetaStory);
  }));
  auto& scene = player.Scene();
  auto& windows = scene.Resolve<ui::IUiController>();
  // Home's greetings on to the season: the day's treat, the opening cutscene's lines, the
  // begin window; offers closed unbought.
  ASSERT_TRUE(player.StepUntil(
      [&] {
        if (windows.IsWindowSwitching()) return false;
        // By the window's own button: hidden windows keep buttons of the same names.
        const auto press = [&](const char* window, const char* name) {
          if (auto* shown = player.Shown(window))
            if (auto* button = testing::ShownBelow(*shown, name))
              if (auto* b = button->GetComponent<engine::Button>()) b->OnClick.Raise();
        };
        switch (windows.Current()) {
          case ui::EWindowType::DailyReward: press("DailyRewardWindow", "ButtonConfirm"); break;
          case ui::EWindowType::CharacterDialog: press("CharacterDialogWindow", "ButtonContinue"); break;
          case ui::EWindowType::BattlePassBegin: press("BattlePassBeginWindow", "ButtonConfirm"); break;
          case ui::EWindowType::SpecialOffer:
          case ui::EWindowType::CombineOffers: windows.BackOnce(); break;
          default: break;
        }
        return windows.Current() == ui::EWindowType::BattlePassMainScreen;
      },
      4000));
  ASSERT_TRUE(player.StepUntil(
      [&] { return !windows.IsWindowSwitching() && ShownOutline(scene) && ShownArrows(player) == 1; }, 120))
      << "the golden-pass button is framed, an arrow at it";
  auto* mainWindow = player.Shown("BattlePassMainWindow");
  ASSERT_NE(mainWindow, nullptr);
  ExpectFramed(player, testing::ShownBelow(*mainWindow, "ButtonPremium"));
  ExpectFrameWholeAndTextClear(player, testing::ShownBelow(*mainWindow, "ButtonPremium"), nullptr);

  auto& localization = player.Project().Resolve<contracts::ILocalization>();
  auto* text = scene.TryResolve<ui::LazyView<board::HardTutorialTextView>>();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->Get().IsShown());
  EXPECT_EQ(text->Get().Text(), localization.Get("UI/BATTLEPASS_TUTORIAL_PREMIUM"));
  EXPECT_NE(text->Get().Text(), "UI/BATTLEPASS_TUTORIAL_PREMIUM") << "a text of the shipped languages";

  // The window lets touches through once its opening has played out.
  ASSERT_TRUE(player.StepUntil([&] { return player.TakesTouch(&ShownOutline(scene)->OutlineButton()->Owner()); }, 120));
  player.Tap(ShownOutline(scene)->OutlineButton()->Owner());
  ASSERT_TRUE(player.StepUntil([&] {
    return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::BattlePassBuyPremium &&
           ShownOutline(scene) && ShownArrows(player) == 1;
  })) << "the golden-pass offer opens with its preview framed, an arrow at it";
  EXPECT_EQ(text->Get().Text(), localization.Get("UI/BATTLEPASS_TUTORIAL_PREVIEW"));
  auto* offer = player.Shown("BattlePassBuyPremiumWindow");
  ASSERT_NE(offer, nullptr);
  ExpectFramed(player, testing::ShownBelow(*offer, "ButtonPreview"));
  // The preview's frame is its fixed mask, centred on the button.
  ExpectFrameWholeAndTextClear(player, testing::ShownBelow(*offer, "ButtonPreview"),
                               testing::ShownBelow(*offer, "PriceText"), false);
  auto& season = scene.Resolve<events::IBattlePassStorage>();
  EXPECT_EQ(season.PassedTutorials(), std::vector<std::int32_t>{1});
  const auto saved = player.game().Prefs().GetString(events::BattlePassStorage::StorageKey);
  EXPECT_NE(saved.find("\"PassedTutorials\":[1]"), std::string::npos) << saved;
}

}  // namespace
}  // namespace composition
