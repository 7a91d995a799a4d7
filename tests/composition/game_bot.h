#pragma once
// A player who plays whatever the screen offers, every action a touch on the screen: Play
// on the start screen, the intro skipped, each level played with the board's best move
// (a lost one given up and played again), its rewards collected, home's windows
// answered, a task paid once its stars are there, the next level opened from the play
// panel or the level scene's play-level window. It stops once the player is home, at rest,
// past a level.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/curtains.h"
#include "app/launcher_names.h"
#include "app/scene_context.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/victory_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/model/block_model.h"
#include "board/model/level_goal_model.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "board/tutorial/hard_tutorial.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_storage.h"
#include "engine/core/random.h"
#include "engine/ui/selectable.h"
#include "events/chest/model/event_chest_controller.h"
#include "game_player.h"
#include "game_steps.h"
#include "meta/flow/events_launch.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "meta/quests/presentation/journal/journal.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace composition::testing {

// In a level scene: once a move has been made and the board rests under the main
// window, the level is won (the debug console's quick win).
inline void WinOnceAMoveIsMade(Player& p) {
  auto& scene = p.Scene();
  auto* goals = scene.TryResolve<board::ILevelGoalModel>();
  auto* victory = scene.TryResolve<board::IVictoryController>();
  if (goals && victory && goals->UsedMoves() >= 1 && victory->State() == board::EGameState::UNKNOWN &&
      scene.Resolve<ui::IUiController>().Current() == ui::EWindowType::MainWindow)
    victory->ForceWin();
}

// The scene of that type runs with its curtains open and no window switching.
inline bool SceneSettled(Player& p, app::ESceneType type) {
  return p.SceneRuns(type) && !p.Project().Resolve<app::ICurtainsController>().IsPlaying() &&
         !p.Scene().Resolve<ui::IUiController>().IsWindowSwitching();
}

class FlowBot {
 public:
  // With `sceneSeed`, every scene once running starts its draws from it, so a level
  // replayed after a kill is played move for move as before.
  FlowBot(Player& player, int level, std::optional<std::int32_t> sceneSeed = std::nullopt)
      : _p(player), _level(level), _sceneSeed(sceneSeed) {}

  // False with `error` when the end was not reached in time.
  bool Run(std::string& error) {
    return RunUntil([this] { return _p.Project().Resolve<storage::IPlayerProgressStorage>().Level() >= _level; },
                    error);
  }
  // Plays on (levels up to `level`) until the player is home, at rest, with `done`.
  bool RunUntil(const std::function<bool()>& done, std::string& error) {
    constexpr int kMaxFrames = 60 * 60 * 12;
    const int start = _p.Frames();
    while (_p.Frames() - start < kMaxFrames) {
      if (AtEnd(done)) return true;
      Act();
    }
    error = "the flow did not end within " + std::to_string(kMaxFrames) + " frames; scene " +
            std::to_string(static_cast<int>(_p.game().CurrentSceneType())) + ", window " + std::to_string(_lastWindow);
    if (auto* queue =
            dynamic_cast<meta::EventsLaunchController*>(_p.Scene().TryResolve<meta::IEventsLaunchController>());
        queue && !queue->Queue().empty() && queue->Queue()[0])
      error += ", next queued step " + app::TypeName(*queue->Queue()[0]);
    return false;
  }

  // From now on each dialog of a cutscene is skipped with its skip button, where it has
  // one, instead of read through.
  void SkipDialogs() { _skipDialogs = true; }
  int DialogsSkipped() const { return _dialogsSkipped; }

  // One touch with the look before it, or one frame.
  void Act() {
    app::SceneContext* scene = _p.game().CurrentScene();
    if (_sceneSeed && scene && scene != _seededScene && scene->IsRunning()) {
      _seededScene = scene;
      _p.game().SeedSharedRandom(*_sceneSeed);
    }
    if (!scene || !scene->IsRunning() || _p.Project().Resolve<app::ICurtainsController>().IsPlaying()) {
      _p.Step();
      return;
    }
    switch (_p.game().CurrentSceneType()) {
      case app::ESceneType::Preloader: OnStartScreen(); return;
      case app::ESceneType::CoreStory:
      case app::ESceneType::CoreTrain:
      case app::ESceneType::CoreChain:
      case app::ESceneType::CoreChest: OnLevel(); return;
      case app::ESceneType::MetaStory: OnHome(); return;
      case app::ESceneType::MetaRoom: OnRoom(); return;
      default: _p.Step(); return;
    }
  }

 private:
  // Home, its launch queue through, no window, no curtains, for a second and a half.
  bool AtEnd(const std::function<bool()>& done) {
    if (!_p.SceneRuns(app::ESceneType::MetaStory) || !done()) {
      _quietFrames = 0;
      return false;
    }
    _quietFrames = HomeAtRest() ? _quietFrames + 1 : 0;
    return _quietFrames >= 90;
  }

  bool HomeAtRest() {
    auto& scene = _p.Scene();
    auto& windows = scene.Resolve<ui::IUiController>();
    auto* queue = dynamic_cast<meta::EventsLaunchController*>(scene.TryResolve<meta::IEventsLaunchController>());
    return !_p.Project().Resolve<app::ICurtainsController>().IsPlaying() && !windows.IsWindowSwitching() &&
           windows.Current() == ui::EWindowType::MainWindow && (!queue || queue->Queue().empty());
  }

  void OnStartScreen() {
    for (const char* button : {"SkipButton", "ButtonStart"})
      if (_p.TakesTouch(button)) {
        _p.Tap(*_p.Shown(button));
        return;
      }
    _p.Step();
  }

  void OnLevel() {
    auto& scene = _p.Scene();
    auto& windows = scene.Resolve<ui::IUiController>();
    _lastWindow = static_cast<int>(windows.Current());
    if (windows.IsWindowSwitching()) {
      _p.Step();
      return;
    }
    switch (windows.Current()) {
      case ui::EWindowType::MainWindow:
        _boughtMoves = false;
        OnBoard(scene);
        return;
      case ui::EWindowType::TapToContinue: _p.TapAt({270, 480}); return;
      case ui::EWindowType::BuyMoves:
        // Out of moves: the coins earned so far buy more, once; short of coins, the
        // level is given up.
        if (TapWindowButton("BuyMovesWindow", _boughtMoves ? "ButtonClose" : "ButtonConfirm")) {
          _boughtMoves = true;
          return;
        }
        _p.Step();
        return;
      case ui::EWindowType::Shop:
        // Opened by moves the coins could not buy (or after a purchase): closed, back to
        // the moves window, where the level is given up, or to the board.
        if (TapWindowButton("ShopWindow", "ButtonClose")) return;
        _p.Step();
        return;
      case ui::EWindowType::ConfirmPurchase:
      case ui::EWindowType::RewardUniversal:
        // What a purchase credited, or a story chest reached in the level: a touch anywhere
        // takes it on.
        _p.Step(30);
        _p.TapAt({270, 480});
        return;
      case ui::EWindowType::TakePreboost:
        // A pre-level booster offered after a lost level: left, the level tried again.
        if (TapWindowButton("TakePreBoostWindow", "ButtonClose")) return;
        _p.Step();
        return;
      case ui::EWindowType::SoftTutorial:
        if (TapWindowButton("SoftTutorialWindow", "ButtonContinue")) return;
        _p.Step();
        return;
      case ui::EWindowType::BattlePassCoreReward:
        // The season's points of a won level: watched until the window moves on by itself
        // (a tap would skip the rest of the level's end).
        _p.Step();
        return;
      case ui::EWindowType::PlayLevel:
        // The next level, or the lost one again, offered in the level scene itself.
        if (!TapPlay(scene)) _p.Step();
        return;
      case ui::EWindowType::LevelReward: {
        auto& reward = dynamic_cast<board::LevelRewardWindow&>(scene.Resolve<board::ILevelRewardWindow>());
        auto& view = scene.Resolve<ui::LazyView<board::LevelRewardWindowView>>().Get();
        if (!reward.AnimationPlaying() && _p.TakesTouch(&view.ButtonContinue().Owner())) {
          _p.Tap(view.ButtonContinue().Owner());
          return;
        }
        _p.Step();
        return;
      }
      default: _p.Step(); return;
    }
  }

  void OnBoard(engine::di::Scope& scene) {
    auto& victory = scene.Resolve<board::IVictoryController>();
    if (victory.State() != board::EGameState::UNKNOWN) {
      _p.Step();
      return;
    }
    if (auto* tutorial = scene.TryResolve<board::IHardTutorialAwaitedAction>()) {
      if (const auto awaited = tutorial->AwaitedAction()) {
        // The hand shows a moment after the tutorial begins to wait.
        _p.Step(60);
        if (awaited->kind == board::HardTutorialAwaitedAction::Kind::Swipe)
          _p.Swipe(awaited->cell, awaited->direction);
        else if (awaited->kind == board::HardTutorialAwaitedAction::Kind::DoubleTap)
          DoubleTap(awaited->cell);
        else
          _p.TapAt(_p.CellOnScreen(awaited->cell));
        _restFrames = 0;
        return;
      }
    }
    _restFrames = BoardAtRest(scene) ? _restFrames + 1 : 0;
    if (_restFrames < 12) {
      _p.Step();
      return;
    }
    _restFrames = 0;
    // The search draws from the run's shared random source, which the game itself would
    // not: its draws are put back, so a replay of these touches meets the same boards.
    auto& shared = dynamic_cast<engine::SharedRandom&>(_p.Project().Resolve<engine::IRandomSource>());
    const engine::SharedRandom draws = shared;
    const auto tip = scene.Resolve<board::IBlockTipAnalyzer>().FindBestMoveNow();
    shared = draws;
    if (!tip || !tip->MainBlock) {
      _p.Step();
      return;
    }
    _p.Step(60);
    // A special that goes off where it stands is fired by a double tap.
    if (tip->SwipeDirection == board::Vector2Int{0, 0})
      DoubleTap(tip->MainBlock->Position());
    else
      _p.Swipe(tip->MainBlock->Position(), tip->SwipeDirection);
  }

  // The first tap selects the block, the second, a moment later, fires it.
  void DoubleTap(board::Vector2Int cell) {
    const engine::Vec2 at = _p.CellOnScreen(cell);
    _p.TapAt(at);
    _p.Step(3);
    _p.TouchAt(at);
  }

  // The play-level window's Play, home's and the level scene's alike.
  bool TapPlay(engine::di::Scope& scene) {
    auto& view = scene.Resolve<board::PlayLevelWindowLazyView>().Get();
    auto* play = view.CurrentVariant().ButtonPlay();
    return play && TapIfTakesTouch(&play->Owner());
  }

  bool TapIfTakesTouch(const engine::GameObject* object) {
    if (!_p.TakesTouch(object)) return false;
    _p.Tap(*object);
    return true;
  }

  // The button on screen by that name of the window on screen by its name (other
  // windows, and the window's other variants, have theirs too).
  bool TapWindowButton(const char* window, const char* button) {
    auto* shown = _p.Shown(window);
    return shown && TapIfTakesTouch(ShownBelow(*shown, button));
  }

  // A framed button of a tutorial waits for it: the player taps the frame.
  bool TapTutorialFrame(engine::di::Scope& scene) {
    auto* outline =
        dynamic_cast<meta::HardTutorialUiOutlineView*>(scene.TryResolve<meta::IHardTutorialUiOutlineView>());
    if (!outline || !outline->IsVisible() || !outline->OutlineButton() ||
        !_p.TakesTouch(&outline->OutlineButton()->Owner()))
      return false;
    _p.Step(30);
    _p.Tap(outline->OutlineButton()->Owner());
    return true;
  }

  // The room: whatever opens on the way in (its cutscenes' dialogs, its windows) is read
  // or closed until the room itself rests; then its home button takes the player home.
  void OnRoom() {
    auto& scene = _p.Scene();
    auto& windows = scene.Resolve<ui::IUiController>();
    _lastWindow = static_cast<int>(windows.Current());
    if (windows.IsWindowSwitching()) {
      _p.Step();
      return;
    }
    if (TapTutorialFrame(scene)) return;
    if (windows.Current() != ui::EWindowType::MainWindow) {
      _roomRestFrames = 0;
      if (windows.Current() == ui::EWindowType::CharacterDialog) {
        if (TapWindowButton("CharacterDialogWindow", "ButtonContinue")) return;
        _p.Step();
        return;
      }
      for (const char* button : {"ButtonClose", "ButtonContinue", "ButtonConfirm"})
        if (TapIfTakesTouch(_p.Shown(button))) return;
      // A window that only asks for a touch anywhere.
      if (++_roomWindowFrames > 60) {
        _roomWindowFrames = 0;
        _p.TapAt({270, 480});
        return;
      }
      _p.Step();
      return;
    }
    _roomWindowFrames = 0;
    if (++_roomRestFrames > 60 && TapIfTakesTouch(_p.Shown("EventRoomHomePanel"))) {
      _roomRestFrames = 0;
      return;
    }
    _p.Step();
  }

  void OnHome() {
    auto& scene = _p.Scene();
    auto& windows = scene.Resolve<ui::IUiController>();
    _lastWindow = static_cast<int>(windows.Current());
    if (windows.IsWindowSwitching()) {
      _p.Step();
      return;
    }
    if (TapTutorialFrame(scene)) return;
    const bool haveStars =
        _p.Project().Resolve<economy::ICurrencyStorage>().GetCurrency(economy::ECurrencyType::Star) > 0;
    switch (windows.Current()) {
      case ui::EWindowType::DailyReward:
        if (TapIfTakesTouch(_p.Shown("ButtonConfirm"))) return;
        break;
      case ui::EWindowType::SpecialOffer:
        // Not bought: the player closes the offer.
        if (TapWindowButton("SpecialOfferWindow", "ButtonClose")) return;
        break;
      case ui::EWindowType::RewardUniversal:
      case ui::EWindowType::EventRoomTokenConverter:
      case ui::EWindowType::ConfirmPurchase:
      case ui::EWindowType::BattlePassShowRewards:
        // A touch anywhere takes the reward window (or a purchase's list, or the golden
        // pass's rewards) on.
        _p.Step(30);
        _p.TapAt({270, 480});
        return;
      case ui::EWindowType::Shop:
        // Left after a purchase: closed.
        if (TapWindowButton("ShopWindow", "ButtonClose")) return;
        break;
      case ui::EWindowType::CharacterDialog:
        if (_skipDialogs && TapWindowButton("CharacterDialogWindow", "ButtonSkip")) {
          ++_dialogsSkipped;
          return;
        }
        // Read, then on: the first touch completes the typed text, the next goes on.
        if (TapWindowButton("CharacterDialogWindow", "ButtonContinue")) return;
        break;
      case ui::EWindowType::Journal:
        // A star pays the open task once its item has come in; otherwise back home.
        if (haveStars && !_starsShort && ++_journalFrames < 120) {
          // The task item's own button: offers elsewhere on screen have buttons by that name too.
          if (!TapWindowButton("QuestItemTask", "Button")) break;
          _journalFrames = 0;
          return;
        }
        if (TapWindowButton("JournalWindow", "ButtonClose")) {
          _journalFrames = 0;
          _starsShort = false;
          return;
        }
        break;
      case ui::EWindowType::BattlePassBegin:
        // A season of the battle pass begins: on to its main window, which is closed.
        if (TapWindowButton("BattlePassBeginWindow", "ButtonConfirm")) return;
        break;
      case ui::EWindowType::BattlePassMainScreen:
        if (TapWindowButton("BattlePassMainWindow", "ButtonClose")) return;
        break;
      case ui::EWindowType::BattlePassEnd:
        // A season ends (one a month): its unclaimed rewards are taken.
        if (TapWindowButton("BattlePassEndWindow", "ButtonConfirm")) return;
        break;
      case ui::EWindowType::PurchaseCanceled:
        // A purchase refused (what it bought had ended) or cancelled: the notice taken on.
        if (TapWindowButton("PurchaseCanceledWindow", "OkButton")) return;
        break;
      case ui::EWindowType::BattlePassBuyPremium:
        // The season's tutorials lead to the golden-pass offer: closed unbought.
        if (TapWindowButton("BattlePassBuyPremiumWindow", "ButtonClose")) return;
        break;
      case ui::EWindowType::CombineOffers:
        // A combine offer opens by itself once the player is far enough: closed unbought.
        if (TapWindowButton("CombineOfferWindow", "ButtonClose")) return;
        break;
      case ui::EWindowType::EventDoubleCoins:
        // The double-coins window leads to the shop, which the player then closes.
        if (TapWindowButton("EventDoubleCoinsWindow", "ButtonUse")) return;
        break;
      case ui::EWindowType::EventRoomStart:
        // The room event starts past its first levels: closed, the player stays home.
        if (TapWindowButton("EventRoomStartWindow", "ButtonClose")) return;
        break;
      case ui::EWindowType::EventCompetition:
        // A booster contest starts past level 5 with its page: closed, the player stays home.
        if (TapWindowButton("EventCompetitionWindow", "ButtonClose")) return;
        break;
      case ui::EWindowType::EventTrainStart:
        // The train's run starts past its opening level: closed, the player stays home.
        if (TapWindowButton("EventTrainStartWindow", "ButtonClose")) return;
        break;
      case ui::EWindowType::ChainEvent:
        // The chain's run starts past its opening level: closed, the player stays home.
        if (TapWindowButton("EventChainWindow", "ButtonClose")) return;
        break;
      case ui::EWindowType::SandboxEvent:
        // The chest window: a ready chest is left to open and pay; then closed.
        if (auto* chest = scene.TryResolve<events::IEventChestController>();
            chest && !chest->CheckRewardAvailable() && TapWindowButton("EventChestWindow", "ButtonClose"))
          return;
        break;
      case ui::EWindowType::EventStoryProgress:
        // The story chests' window at a run's start, a milestone or a stage: closed, the
        // player stays home.
        if (TapWindowButton("EventStoryProgressWindow", "ButtonClose")) return;
        break;
      case ui::EWindowType::DuckEvent:
        // The duck's route at a run's start (once a day): closed, the player stays home.
        if (TapWindowButton("EventDuckWindow", "ButtonClose")) return;
        break;
      case ui::EWindowType::FeedbackRequest:
        // Asked to rate the game (online only): not now.
        if (TapWindowButton("FeedbackRequestWindow", "ButtonCancel")) return;
        break;
      case ui::EWindowType::MoneyBox:
        // The money box's window at a cycle start or a milestone: closed unbought.
        if (TapWindowButton("EventMoneyBoxWindow", "ButtonClose")) return;
        _p.Step();
        return;
      case ui::EWindowType::NotEnoughStars:
        // The task costs more stars than the player has: back to the journal, and home.
        _starsShort = true;
        if (TapWindowButton("NotEnoughStarsWindow", "ButtonClose")) return;
        break;
      case ui::EWindowType::PlayLevel:
        if (TapPlay(scene)) return;
        break;
      case ui::EWindowType::MainWindow: {
        if (!HomeAtRest() || ++_homeRestFrames <= 60) break;
        _homeRestFrames = 0;
        // A lit journal button: a task the stars pay; else the next level, when one is due.
        auto* journal = scene.TryResolve<ui::LazyView<meta::QuestsPanelView>>();
        if (journal && journal->Get().IsHighlighted() && TapIfTakesTouch(&journal->Get().Owner())) return;
        auto& panel = scene.Resolve<ui::LazyView<meta::PlayLevelPanelView>>().Get();
        const bool levelToPlay = _p.Project().Resolve<storage::IPlayerProgressStorage>().Level() < _level;
        if (levelToPlay && panel.CurrentVariant().Button() &&
            TapIfTakesTouch(&panel.CurrentVariant().Button()->Owner()))
          return;
        break;
      }
      default: break;
    }
    _p.Step();
  }

  Player& _p;
  int _level;
  std::optional<std::int32_t> _sceneSeed;
  app::SceneContext* _seededScene = nullptr;
  int _quietFrames = 0;
  int _restFrames = 0;
  int _homeRestFrames = 0;
  int _roomRestFrames = 0;
  int _roomWindowFrames = 0;
  int _journalFrames = 0;
  bool _starsShort = false;
  bool _boughtMoves = false;
  bool _skipDialogs = false;
  int _dialogsSkipped = 0;
  int _lastWindow = -1;
};

}  // namespace composition::testing
