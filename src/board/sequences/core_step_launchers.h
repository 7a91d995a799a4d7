#pragma once
// Three steps of the level's sequences: the run step that hands the board to the player
// at the end of the begin, and the end's story progress and closing of the windows.

#include <cstdint>

#include "board/goals/level_reward.h"
#include "board/sequences/so_launcher.h"
#include "ui/windows/ui_controller.h"

namespace storage {
class IPlayerProgressStorage;
}

namespace board {

class IStateMechanicController;
class IBlockTipAnalyzer;

// Reports done first, then runs the move loop and restarts the search for a possible
// move, so the loop is on before any later step starts.
class RunCoreLauncher : public ICoreBeginLauncher, public engine::IDisposable {
 public:
  // `tipAnalyzer` may be null: a scene without move hints.
  RunCoreLauncher(IStateMechanicController& stateMechanicController, IBlockTipAnalyzer* tipAnalyzer)
      : _stateMechanicController(stateMechanicController), _tipAnalyzer(tipAnalyzer) {}
  void Launch() override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Dispose() override;

 private:
  IStateMechanicController& _stateMechanicController;
  IBlockTipAnalyzer* _tipAnalyzer;
  std::int32_t _order = 0;
};

// Goes back through the windows until the scene's main window is current; while a
// switch runs the window stack refuses BackFull, so every later switch tries again.
class CloseAllUILauncher : public ICoreEndLauncher, public ui::IAfterWindowSwitchListener, public engine::IDisposable {
 public:
  explicit CloseAllUILauncher(ui::IUiController& uiController) : _uiController(uiController) {}
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Dispose() override;

 private:
  ui::IUiController& _uiController;
  bool _isWaitWindow = false;
  std::int32_t _order = 0;
};

// Raises the player's story level by one. As the scene's progress step it also tells
// the pending reward which progress the won level had.
class CoreStoryProgressLauncher : public ICoreProviderProgressLauncher,
                                  public ICoreEndLauncher,
                                  public engine::IDisposable {
 public:
  explicit CoreStoryProgressLauncher(storage::IPlayerProgressStorage& playerProgressStorage)
      : _playerProgressStorage(playerProgressStorage) {}
  void Launch() override;
  storage::ECoreType GetCoreType() const override { return storage::ECoreType::Story; }
  // The story level at the moment of the call.
  std::int32_t GetProgress() const override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Dispose() override;

 private:
  storage::IPlayerProgressStorage& _playerProgressStorage;
  std::int32_t _order = 0;
};

}  // namespace board
