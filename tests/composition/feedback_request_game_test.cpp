// The rate-the-game request in the whole game's home launch queue: online and past the
// configured level, it opens after home's other greetings, and Yes ends the requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/scene_switching.h"
#include "composition/game.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/selectable.h"
#include "fakes/fake_web_requests.h"
#include "game_player.h"
#include "game_steps.h"
#include "meta/profile/feedback_state_storage.h"
#include "meta/profile/presentation/feedback_request_window.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;

// The connection probe answers; every other request finds no network.
void AnswerRequests(fakes::FakeWebRequests& web) {
  for (auto& sent : web.sent)
    if (!sent.request->IsDone())
      sent.request->Complete(sent.options.url.find("generate_204") != std::string::npos
                                 ? fakes::FakeWebRequests::Status(204)
                                 : fakes::FakeWebRequests::NetworkError());
}

TEST(FeedbackRequestGame, OnlinePastItsLevelHomeAsksForARatingOnceAndYesEndsIt) {
  const fs::path dir = fs::temp_directory_path() / ("diner_feedback_request_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    auto prefs = OpenPrefs(dir.string());
    ASSERT_TRUE(prefs->SetString(storage::PlayerProgressStorage::StorageKey, R"({"Level": 14, "IsPlayedCore": true})"));
  }
  testing::Player player(dir);
  player.Watch([&] { AnswerRequests(player.Web()); });
  ASSERT_TRUE(player.StepUntil([&] {
    testing::TapPlayWhenOffered(player.game());
    return player.SceneRuns(app::ESceneType::MetaStory);
  }));
  auto& scene = player.Scene();
  auto& windows = scene.Resolve<ui::IUiController>();
  auto& state = player.Project().Resolve<meta::IFeedbackStateStorage>();
  const auto press = [&](const char* window, const char* name) {
    if (auto* shown = player.Shown(window))
      if (auto* button = testing::ShownBelow(*shown, name))
        if (auto* b = button->GetComponent<engine::Button>()) b->OnClick.Raise();
  };
  // Home's greetings before it: the day's treat, the cutscene's lines, the season's
  // windows and the offers, each answered or closed.
  ASSERT_TRUE(player.StepUntil(
      [&] {
        if (windows.IsWindowSwitching()) return false;
        switch (windows.Current()) {
          case ui::EWindowType::FeedbackRequest: return true;
          case ui::EWindowType::MainWindow: break;
          case ui::EWindowType::DailyReward: press("DailyRewardWindow", "ButtonConfirm"); break;
          case ui::EWindowType::CharacterDialog: press("CharacterDialogWindow", "ButtonContinue"); break;
          case ui::EWindowType::BattlePassBegin: press("BattlePassBeginWindow", "ButtonConfirm"); break;
          default: windows.BackOnce(); break;
        }
        return false;
      },
      6000))
      << "window " << static_cast<int>(windows.Current()) << ", shown " << state.ShownCount();
  EXPECT_EQ(state.ShownCount(), 1);
  // The home scene's feedback installer binds the step and the window under their own
  // contracts; the window announces the Yes.
  EXPECT_NE(dynamic_cast<meta::FeedbackController*>(&scene.Resolve<meta::IFeedbackController>()), nullptr);
  int confirmed = 0;
  auto confirm = scene.Resolve<meta::IFeedbackRequestWindow>().OnRateConfirm.Subscribe([&] { ++confirmed; });
  press("FeedbackRequestWindow", "ButtonConfirm");
  ASSERT_TRUE(player.StepUntil([&] { return windows.Current() != ui::EWindowType::FeedbackRequest; }, 120));
  EXPECT_TRUE(state.FeedbackGiven());
  EXPECT_EQ(confirmed, 1);
  EXPECT_NE(player.game().Prefs().GetString(meta::FeedbackStateStorage::StorageKey).find("\"FeedbackGiven\":true"),
            std::string::npos);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace composition
