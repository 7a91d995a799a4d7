// The marks of a won level on the reward window: one token line, credited when its flight
// lands, exactly once whatever moment the game is killed at; a failing level warns with the
// marks at stake and credits none.
#include "events/room/level/presentation/event_room_level_reward.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/fakes/reward_fakes.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/sequences/level_finish.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "board/sequences/presentation/reward_installer.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_storage.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/rewards/pending_reward.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "events/event_room_level_support.h"
#include "events/room/level/event_room_marks.h"
#include "fakes/counting_save_layer.h"
#include "storage/player_records.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace event_room_level_reward_test {

using economy::ECurrencyType;
using namespace events;

class PlainFormatter : public economy::ICurrencyToViewFormatter {
 public:
  std::string GetFormattedAmount(economy::ICurrencyBehaviourModel&, std::int32_t value) override {
    return std::to_string(value);
  }
};

// Keeps flights in the air until a test lands them. The rewards builder, the window and the
// rewarding controller of a GameRun share one instance, so the list can hold flights of other
// currencies beside the tokens.
class HeldFlights : public economy::IRewardItemAnimator {
 public:
  void Animate(const economy::RewardItemAnimationData& data) override { flights.push_back(data); }
  // Raises the finish event with the recorded type and quantity. The flight stays in the list, so
  // landing the same index twice reports it twice; the index must be below the list's size.
  void Land(std::size_t index) { OnItemAnimationFinish.Raise(flights[index].Type, flights[index].Quantity); }
  std::vector<economy::RewardItemAnimationData> flights;
};

class FixedTargets : public economy::IRewardItemTargetController {
 public:
  void MakeTargetVisible(ECurrencyType) override {}
  engine::Vec2 GetTargetSize(ECurrencyType) const override { return {64, 64}; }
  // Tokens get their own target (x 300 against 400 for the rest), so a flight's end position tells
  // which currency's target was used.
  engine::Vec3 GetTargetPosition(ECurrencyType c) const override {
    return c == ECurrencyType::EventRoomToken ? engine::Vec3{300, 700, 0} : engine::Vec3{400, 900, 0};
  }
  engine::GameObject* GetTargetTransform(ECurrencyType) const override { return nullptr; }
  economy::IRewardItemTargetPanel* GetPanelFromType(ui::EPanelType) const override { return nullptr; }
};

class NoCoins : public board::ICoinsRewardProvider {
 public:
  std::int32_t GetRainbowMultiplier() const override { return 5; }
  std::int32_t GetCoins() const override { return 20; }
};

class WinOnly : public board::IVictoryController {
 public:
  board::EGameState State() const override { return board::EGameState::UNKNOWN; }
  void SetState(board::EGameState) override {}
  void ResetState() override {}
  // Raises the win event and nothing more: State() stays UNKNOWN, so a listener can rely only on
  // the event here.
  void ForceWin() override { OnWin.Raise(); }
  void ForceLose() override {}
};

// One start of the game over the device's store: the saved records, the completion of a
// pending reward at start, and a level scene with its reward window.
struct GameRun {
  // The save layer is passed in and outlives the run, so building a second GameRun over the same
  // layer acts as a restart of the game. By the time this body runs the members, the rewarding
  // controller included, already exist.
  explicit GameRun(fakes::SaveLayer& saveLayer) : layer(saveLayer), room(saveLayer) {
    layer.Load({&currency, &pending, &progress, &room.Record()});
    // Must follow the load: it moves a reward left pending by an earlier run into the currency,
    // and before the load there would be nothing to find. The controller is a temporary, needed
    // for this one statement.
    economy::SaveRewardController(pending, currency, progress, layer.transactions).Initialize();
    builder.Initialize();
    // Registration can wait for the constructor's body because the window is handed the lazy view
    // itself, not view.Get(). It still has to come before the first use of the view.
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    board::RegisterLevelRewardComponents(templates);
    RegisterEventRoomLevelComponents(templates);
  }

  // The level is won with `marks` marks counted and its reward window opens.
  void OpenRewardWindow(std::int32_t marks) {
    // The count is set before the window opens, because the token line is made from it during the
    // opening.
    counter.SetValue(marks);
    window.SetReward({20, 1});
    window.WindowStartOpening(listener, ui::EWindowType::TapToContinue);
    app.Step(30);
  }
  // Raises the button's click directly, without pointer input. The token flight is looked for only
  // after these steps, once the lines have gone.
  void PressContinue() {
    view.Get().ButtonContinue().OnClick.Raise();
    app.Step(60);  // the lines fade out
  }
  // Null when the level brought no marks, so tests check it before reading the text.
  board::RewardView* TokenLine() { return rewarding.TokenLine(); }
  std::int32_t Tokens() { return currency.GetCurrency(ECurrencyType::EventRoomToken); }

  fakes::SaveLayer& layer;
  testing_room::RoomEventStandIn room;
  economy::CurrencyStorage currency;
  economy::SaveRewardStorage pending;
  storage::PlayerProgressStorage progress;
  PlainFormatter formatter;
  economy::CurrencyBehaviourModelProvider behaviours{{}, formatter, currency};
  economy::CurrencyObtainHandler grant{behaviours, pending, layer.transactions};
  HeldFlights flights;
  economy::RewardsBuilder builder{grant, flights};

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  ui::LazyView<board::LevelRewardWindowView> view{[this]() -> board::LevelRewardWindowView& {
    return ui::InstantiateTemplateView<board::LevelRewardWindowView>(templates, "ui/windows/level_reward", root);
  }};
  board::RewardIconDatabaseAsset icons =
      board::LoadRewardIconDatabase(std::string(DINER_CONTENT_DIR) + "/board/level_reward.json").Value();
  board::RewardIconDataProvider iconData{icons};
  board::RewardIconFactory iconFactory{iconData, templates};
  board::RewardViewFactory rows{templates, "ui/level_reward/reward_row", iconFactory};
  board::testing::RecordingAudio audio;
  NoCoins coins;
  FixedTargets targets;
  app::FiberManager fibers{app.GetScene()};
  board::testing::FakeLauncherData data;
  ui::test::CountingWindowListener listener;
  board::LevelRewardWindow window{view, audio, nullptr, coins, nullptr, flights, rows, targets, fibers, data};
  EventRoomMarkCounter counter;
  WinOnly victory;
  // Declared last because it refers to the window, flights, storages and victory above; it is
  // therefore also destroyed first. Nothing in GameRun calls its Dispose, so a run that simply
  // goes out of scope stands for a killed game.
  EventRoomLevelRewardingController rewarding{
      window, rows, flights, targets, room.Storage(), counter, fibers, pending, currency, layer.transactions, &victory};
};

// Returns the first token flight, or null if there is none. The pointer leads into the vector, so
// it must not be kept once another flight is recorded.
const economy::RewardItemAnimationData* TokenFlight(const HeldFlights& flights) {
  for (const auto& flight : flights.flights)
    if (flight.Type == ECurrencyType::EventRoomToken) return &flight;
  return nullptr;
}

TEST(EventRoomLevelReward, AWonLevelsMarksFlyToTheCounterAndAreCreditedOnLanding) {
  fakes::SaveLayer layer;
  GameRun run(layer);
  run.room.SetStarted(true);
  run.room.Storage().SetFullCountMarks(7);
  // Starting from 10 rather than 0 shows that the reward is added to the balance: 10 + 5 = 15.
  run.currency.AddCurrency(ECurrencyType::EventRoomToken, 10);
  run.OpenRewardWindow(5);
  ASSERT_NE(run.TokenLine(), nullptr);
  EXPECT_EQ(run.TokenLine()->Text(), "5");
  auto& parent = run.view.Get().RewardParent();
  EXPECT_EQ(parent.Child(parent.ChildCount() - 1), &run.TokenLine()->Owner()) << "after the window's own lines";
  EXPECT_EQ(run.Tokens(), 10) << "nothing credited before the player continues";

  run.PressContinue();
  const auto* flight = TokenFlight(run.flights);
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->Quantity, 5);
  EXPECT_EQ(flight->EndPosition.x, 300.0f);
  // The room's total moves ahead of the balance: it already counts 7 + 5 = 12 while the tokens
  // still stand at 10.
  EXPECT_EQ(run.room.Storage().FullCountMarks(), 12);
  EXPECT_EQ(run.Tokens(), 10) << "credited when the icon lands";
  // Lands the flights of all currencies, so the controller has to pick out its own and credit the
  // five tokens once.
  for (std::size_t i = 0; i < run.flights.flights.size(); ++i) run.flights.Land(i);
  EXPECT_EQ(run.Tokens(), 15);
  EXPECT_EQ(run.pending.RewardEventRoomToken(), 0);
  // Dispose pays out what is still pending. The landing brought that to 0, so the balance stays at
  // 15 and does not become 20.
  run.rewarding.Dispose();
  EXPECT_EQ(run.Tokens(), 15) << "the scene's end credits nothing that already landed";
}

TEST(EventRoomLevelReward, TheWinsMarksArePendingAtTheWinAndTheRestJoinAtTheWindow) {
  fakes::SaveLayer layer;
  {
    GameRun run(layer);
    run.room.SetStarted(true);
    run.room.Storage().SetFullCountMarks(7);
    run.counter.SetValue(4);
    // The win alone, with no window yet, stores the four marks as pending and raises the room's
    // total from 7 to 11.
    run.victory.ForceWin();
    EXPECT_EQ(run.pending.RewardEventRoomToken(), 4) << "kept with the win, before any window";
    EXPECT_EQ(run.room.Storage().FullCountMarks(), 11);
    // Two more collected by the win's last cascades: the window shows and holds all six.
    run.OpenRewardWindow(6);
    ASSERT_NE(run.TokenLine(), nullptr);
    EXPECT_EQ(run.TokenLine()->Text(), "6");
    // The window adds only the difference to what the win stored: 6 - 4 = 2, giving 6 pending, not
    // 10, and a total of 13, not 17.
    EXPECT_EQ(run.pending.RewardEventRoomToken(), 6);
    EXPECT_EQ(run.room.Storage().FullCountMarks(), 13);
  }
  // Killed with the window up: the next start pays the six once.
  GameRun again(layer);
  // The first run never credited a token, so these six come entirely from the pending record kept
  // in the layer.
  EXPECT_EQ(again.Tokens(), 6);
  EXPECT_EQ(again.pending.RewardEventRoomToken(), 0);
}

TEST(EventRoomLevelReward, ALevelWonWithoutMarksShowsNoTokenLine) {
  fakes::SaveLayer layer;
  GameRun run(layer);
  run.room.SetStarted(true);
  run.room.Storage().SetFullCountMarks(7);
  run.OpenRewardWindow(0);
  EXPECT_EQ(run.TokenLine(), nullptr);
  run.PressContinue();
  // Other currencies may still fly after the press, so the check looks for a token flight and not
  // for an empty list.
  EXPECT_EQ(TokenFlight(run.flights), nullptr);
  EXPECT_EQ(run.room.Storage().FullCountMarks(), 7);
  EXPECT_EQ(run.Tokens(), 0);
}

TEST(EventRoomLevelReward, AWonLevelCreditsItsMarksExactlyOnceWhereverTheGameIsKilled) {
  // The four moments differ in where the five tokens are: pending with the window up, pending in
  // flight, already credited by the landing, or credited by Dispose while the flight never lands.
  enum class Kill { AtTheRewardWindow, WithTheFlightInTheAir, AfterTheLanding, SceneClosedUnderTheFlight };
  struct Case {
    const char* name;
    Kill kill;
  };
  const Case cases[] = {{"at the reward window", Kill::AtTheRewardWindow},
                        {"with the token flight in the air", Kill::WithTheFlightInTheAir},
                        {"after the landing", Kill::AfterTheLanding},
                        {"the scene closed under the flight", Kill::SceneClosedUnderTheFlight}};
  for (const auto& c : cases) {
    // Each case gets a fresh layer, declared outside the inner block so that it survives the run
    // and feeds the restarts below.
    fakes::SaveLayer layer;
    {
      GameRun run(layer);
      run.room.SetStarted(true);
      run.room.Storage().SetFullCountMarks(7);
      run.currency.AddCurrency(ECurrencyType::EventRoomToken, 10);
      run.OpenRewardWindow(5);
      if (c.kill != Kill::AtTheRewardWindow) run.PressContinue();
      if (c.kill == Kill::AfterTheLanding)
        for (std::size_t i = 0; i < run.flights.flights.size(); ++i) run.flights.Land(i);
      if (c.kill == Kill::SceneClosedUnderTheFlight) {
        // Dispose credits the flight that has not landed, so the balance reads 15 at once, without
        // a restart.
        run.rewarding.Dispose();
        EXPECT_EQ(run.Tokens(), 15) << c.name << ": the tokens go with the scene's end";
      }
    }  // killed: nothing more is written
    // The first restart may still pay the pending five; the second proves that the payment was
    // saved as done. Were the pending record kept, the balance would reach 20.
    for (int restart = 0; restart < 2; ++restart) {
      GameRun run(layer);
      EXPECT_EQ(run.Tokens(), 15) << c.name << ", start " << restart;
      // A restart pays tokens but must not count the marks again: the total stays 7 + 5 = 12.
      EXPECT_EQ(run.room.Storage().FullCountMarks(), 12) << c.name << ", start " << restart;
      EXPECT_EQ(run.pending.RewardEventRoomToken(), 0) << c.name;
    }
  }
}

TEST(EventRoomLevelFailWarning, AFailWithMarksWarnsWithTheirNumberAndCreditsNothing) {
  fakes::SaveLayer layer;
  GameRun run(layer);
  run.room.SetStarted(true);
  run.room.Storage().SetFullCountMarks(7);
  EventRoomBubbleWarningViewFactory views{run.templates, run.root, "ui/event_room/bubble_warning"};
  EventRoomBubbleWarningFactory factory{views};
  EventRoomLevelFailWarning warning{run.counter, factory, run.room.Storage()};
  EXPECT_EQ(warning.WarningType(), board::ELevelWarningType::EventRoom);
  EXPECT_FALSE(warning.CanShow()) << "no marks, nothing at stake";
  // The creation checks the same condition itself, so a caller that skips CanShow gets null and no
  // empty bubble.
  EXPECT_EQ(warning.TryCreateWarning(), nullptr);

  run.counter.SetValue(3);
  ASSERT_TRUE(warning.CanShow());
  // Creates the bubble content that Warning() hands out below, so it has to run before the view is
  // read.
  ASSERT_NE(warning.TryCreateWarning(), nullptr);
  ASSERT_NE(warning.Warning()->View(), nullptr);
  EXPECT_EQ(warning.Warning()->View()->ScoreText(), "3");
  EXPECT_EQ(run.Tokens(), 0);
  // Showing the marks at stake leaves the total alone; counting them would have made it 10.
  EXPECT_EQ(run.room.Storage().FullCountMarks(), 7);

  // The counter still holds 3, so the ended event alone is what turns the warning off.
  run.room.SetStarted(false);
  EXPECT_FALSE(warning.CanShow()) << "no event, no warning";
}

// The room event's warning is asked before the lower kinds' (duck, battle pass, competition).
TEST(EventRoomLevelFailWarning, ComesBeforeTheOtherEventsWarnings) {
  // A rival that can always show and counts how often it is asked for content, so `asked` at 0
  // proves that the mediator never got to it.
  struct Other : board::ILevelFinishFailWarning {
    board::ELevelWarningType WarningType() const override { return board::ELevelWarningType::EventDuck; }
    bool CanShow() override { return true; }
    board::IRedorevBubbleContent* TryCreateWarning() override {
      ++asked;
      return nullptr;
    }
    int asked = 0;
  };
  fakes::SaveLayer layer;
  GameRun run(layer);
  run.room.SetStarted(true);
  run.counter.SetValue(2);
  EventRoomBubbleWarningViewFactory views{run.templates, run.root, "ui/event_room/bubble_warning"};
  EventRoomBubbleWarningFactory factory{views};
  EventRoomLevelFailWarning warning{run.counter, factory, run.room.Storage()};
  struct ContentBubble : board::IRedorevBubbleController {
    void Show(board::ECharacterEmote) override {}
    // Keeps the address of the content, so the test can tell whose it is. The overload without
    // content leaves `shown` null and would fail that check.
    void Show(board::ECharacterEmote, board::IRedorevBubbleContent& content) override { shown = &content; }
    void Hide() override {}
    void HideSpeed(float) override {}
    board::IRedorevBubbleContent* shown = nullptr;
  };
  Other duck;
  ContentBubble bubble;
  // The duck is listed first on purpose: the room's warning can win only by the order of the
  // kinds, not by its place in the list.
  board::LevelFinishFailWarningMediator mediator({&duck, &warning}, bubble);
  EXPECT_TRUE(mediator.TryDisplayWarning()) << "the fail waits once";
  EXPECT_EQ(mediator.ActiveBubbleType(), board::ELevelWarningType::EventRoom);
  EXPECT_EQ(bubble.shown, warning.Warning());
  EXPECT_EQ(duck.asked, 0);
}

}  // namespace event_room_level_reward_test
