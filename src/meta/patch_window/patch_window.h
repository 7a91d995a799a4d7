#pragma once
// Where the save patches meet the player in the home scene: the launch step that
// credits the refunded stars and opens the patch window, which shows them and reloads
// the home scene when taken.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "app/scene_switching.h"
#include "config/patches/patch.h"
#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"

namespace economy {
class ICurrencyStorage;
}

namespace meta {

// The sum of the refunds the star-refunding patches computed.
std::int32_t TotalPatchStars(const std::vector<config::IPatchWindowShow*>& shows);

// The home scene's launch step of the patch window.
class PatchWindowLauncher : public app::IEventLauncher,
                            public ui::IAfterWindowSwitchListener,
                            public engine::IDisposable {
 public:
  PatchWindowLauncher(std::vector<config::IPatchWindowShow*> shows, ui::IUiController& uiController,
                      app::IFiberManager& fiberManager, economy::ICurrencyStorage& currencyStorage);

  app::ELauncherType LauncherType() const override { return app::ELauncherType::PatchWindow; }
  // With stars to refund: credits them and opens the patch window, and reports done one
  // frame after the window was switched away from. Without: reports done at once.
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

  std::int32_t StarsTotal() const { return _starsTotal; }

 private:
  std::vector<config::IPatchWindowShow*> _shows;
  ui::IUiController& _uiController;
  app::IFiberManager& _fiberManager;
  economy::ICurrencyStorage& _currencyStorage;
  std::int32_t _starsTotal = 0;
  std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

// The patch window's view: a take button and the star amount.
class IPatchView {
 public:
  virtual ~IPatchView() = default;
  engine::Event<> OnTake;
  virtual void SetStarCount(const std::string& text) = 0;
  // Without animation.
  virtual void ShowQuick() = 0;
  virtual void HideQuick() = 0;
};

// The patch window until the window system's base arrives: the window stack calls Show
// when it opens the window and Hide when it closes it.
class PatchWindow : public config::IPatchWindow {
 public:
  static constexpr const char* StarPrefix = "X ";
  // The view is made on first use.
  using ViewFactory = std::function<IPatchView&()>;

  PatchWindow(ViewFactory patchView, std::vector<config::IPatchWindowShow*> shows,
              app::IContextSwitcherController& contextSwitcher, ui::IUiController& uiController);

  ui::EWindowType Type() const { return ui::EWindowType::PatchWindow; }
  void Show();
  void Hide();
  // The view's take button: closes the window and reloads the home scene.
  void OnTake();

  std::int32_t StarsTotal() const { return _starsTotal; }
  bool IsOpen() const { return _isOpen; }

 private:
  void OnBeforeOpen();
  void OnBeforeClose();
  // Closing goes through the window stack, only while the window is open.
  void Back();

  ViewFactory _viewFactory;
  IPatchView* _view = nullptr;
  std::vector<config::IPatchWindowShow*> _shows;
  app::IContextSwitcherController& _contextSwitcher;
  ui::IUiController& _uiController;
  std::int32_t _starsTotal = 0;
  bool _isOpen = false;
  engine::Subscription _onTake;
};

}  // namespace meta
