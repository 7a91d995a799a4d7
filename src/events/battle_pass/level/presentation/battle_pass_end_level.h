#pragma once
// The battle pass's step in a won level's end sequence: the window with the points the
// level earned, opened once the running window switch is over.

#include <cstdint>

#include "board/sequences/so_launcher.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "ui/windows/ui_controller.h"

namespace events {

class IBattlePassCoreHelper;
class IBattlePassCoreScoreController;
class IBattlePassStorage;

// The window with the points a won level earned. It does not close itself: OnClosed says
// its time is up (or the player tapped), and the end sequence's next window replaces it.
class IBattlePassLevelRewardWindow {
 public:
  virtual ~IBattlePassLevelRewardWindow() = default;
  engine::Event<> OnClosed;
  // A negative attempt is ignored.
  virtual void SetAttempt(std::int32_t attempt) = 0;
  // 0 or less is ignored.
  virtual void SetScores(std::int32_t scores) = 0;
};

// After a won level that earned points while the season runs, the points window until it
// reports closed; otherwise done at once.
class BattlePassEndLevelLauncher : public board::ICoreEndLauncher,
                                   public ui::IAfterWindowSwitchListener,
                                   public ui::IBeforeWindowSwitchListener,
                                   public engine::IDisposable {
 public:
  BattlePassEndLevelLauncher(ui::IUiController& uiController, IBattlePassLevelRewardWindow& window,
                             IBattlePassCoreScoreController& scores, IBattlePassStorage& storage,
                             board::ISOLauncherData& launcherData, IBattlePassCoreHelper& helper);
  void Launch() override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void OnWindowClosed();

  ui::IUiController& _uiController;
  IBattlePassLevelRewardWindow& _window;
  IBattlePassCoreScoreController& _scores;
  IBattlePassStorage& _storage;
  board::ISOLauncherData& _launcherData;
  IBattlePassCoreHelper& _helper;
  std::int32_t _order = 0;
  // The window must open once the running switch is over.
  bool _waitWindow = false;
  // Launched and not done yet: only the first OnClosed of a run counts.
  bool _running = false;
  engine::Subscription _closed;
};

}  // namespace events
