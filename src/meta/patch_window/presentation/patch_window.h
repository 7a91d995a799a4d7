#pragma once
// Where the save patches meet the player in the home scene: the launch step that
// opens the patch window on the refunded stars, which shows them and reloads
// the home scene when taken.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "app/scene_switching.h"
#include "config/patches/patch.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class UiText;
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
                      app::IFiberManager& fiberManager);

  app::ELauncherType LauncherType() const override { return app::ELauncherType::PatchWindow; }
  // With stars refunded: opens the patch window, and reports done one frame after the
  // window was switched away from. Without: reports done at once. The patches credited
  // the stars with the patch version, so a kill before this step loses none.
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

  std::int32_t StarsTotal() const { return _starsTotal; }

 private:
  std::vector<config::IPatchWindowShow*> _shows;
  ui::IUiController& _uiController;
  app::IFiberManager& _fiberManager;
  std::int32_t _starsTotal = 0;
  engine::LifetimeToken _alive;
};

// The patch window's view: a take button ("TakeButton") and the star amount
// ("StarCount"). It hides itself as soon as it is made.
class PatchView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnTake;
  void BindView(std::string_view templateName);
  void SetStarCount(const std::string& text);

 private:
  engine::UiText* _starCount = nullptr;
};

// Shows the refunded stars; taking them reloads the home scene.
class PatchWindow : public ui::LazyViewWindow<PatchView>, public config::IPatchWindow {
 public:
  static constexpr const char* StarPrefix = "X ";

  PatchWindow(ui::LazyView<PatchView>& patchView, std::vector<config::IPatchWindowShow*> shows,
              app::IContextSwitcherController& contextSwitcher);

  ui::EWindowType Type() const override { return ui::EWindowType::PatchWindow; }
  // The view's take button: closes the window and reloads the home scene.
  void OnTake();

  std::int32_t StarsTotal() const { return _starsTotal; }

 protected:
  void OnBeforeOpen() override;
  void OnBeforeClose() override;

 private:
  std::vector<config::IPatchWindowShow*> _shows;
  app::IContextSwitcherController& _contextSwitcher;
  std::int32_t _starsTotal = 0;
  engine::Subscription _onTake;
};

}  // namespace meta
