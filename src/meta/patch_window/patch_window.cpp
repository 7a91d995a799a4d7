/*
 * Credits the refunded stars at launch and shows their total in a window whose take button
 * switches to the home scene. The launcher and the window each compute the total from their own
 * list of shows through TotalPatchStars. The launcher learns of the closing through the window
 * switch notification, not from the window itself.
 */
#include "meta/patch_window/patch_window.h"

#include <utility>

#include "economy/currencies/currency.h"
#include "engine/core/log.h"

namespace meta {

using config::IPatchWindowShow;

// Null entries are skipped, and an empty list gives 0, which makes Launch finish without a window.
std::int32_t TotalPatchStars(const std::vector<IPatchWindowShow*>& shows) {
  std::int32_t total = 0;
  for (const IPatchWindowShow* show : shows)
    if (show) total += show->StarsCount();
  return total;
}

PatchWindowLauncher::PatchWindowLauncher(std::vector<IPatchWindowShow*> shows, ui::IUiController& uiController,
                                         app::IFiberManager& fiberManager, economy::ICurrencyStorage& currencyStorage)
    : _shows(std::move(shows)),
      _uiController(uiController),
      _fiberManager(fiberManager),
      _currencyStorage(currencyStorage) {}

void PatchWindowLauncher::Launch() {
  _starsTotal = TotalPatchStars(_shows);
  if (_starsTotal > 0) {
    _currencyStorage.AddCurrency(economy::ECurrencyType::Star, _starsTotal);
    _uiController.OpenSingle(ui::EWindowType::PatchWindow);
    return;
  }
  OnDone.Raise();
}

void PatchWindowLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::PatchWindow) return;
  // The weak token lets the delayed call notice that Dispose ran in between; it is checked before
  // any member is touched.
  std::weak_ptr<char> alive = _alive;
  _fiberManager.StartOnNextFrame([this, alive] {
    if (alive.expired()) return;
    OnDone.Raise();
  });
}

void PatchWindowLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  // Expires the token held by callbacks still waiting for the next frame.
  _alive.reset();
}

PatchWindow::PatchWindow(ViewFactory patchView, std::vector<IPatchWindowShow*> shows,
                         app::IContextSwitcherController& contextSwitcher, ui::IUiController& uiController)
    : _viewFactory(std::move(patchView)),
      _shows(std::move(shows)),
      _contextSwitcher(contextSwitcher),
      _uiController(uiController) {}

void PatchWindow::Show() {
  OnBeforeOpen();
  _isOpen = true;
}

void PatchWindow::Hide() {
  OnBeforeClose();
  _isOpen = false;
  if (_view) _view->HideQuick();
}

void PatchWindow::OnBeforeOpen() {
  // The view is kept for later openings and not owned here, so it must outlive its use by this
  // window.
  if (!_view) _view = &_viewFactory();
  _starsTotal = TotalPatchStars(_shows);
  _onTake = _view->OnTake.Subscribe([this] { OnTake(); });
  // A total of 5 reads "X 5".
  _view->SetStarCount(StarPrefix + std::to_string(_starsTotal));
  _view->ShowQuick();
}

void PatchWindow::OnBeforeClose() {
  // Dropping the subscription keeps the take button from acting while closed; OnBeforeOpen
  // subscribes anew.
  if (_view) _onTake.Reset();
}

void PatchWindow::Back() {
  if (_isOpen) _uiController.BackOnce();
}

void PatchWindow::OnTake() {
  Back();
  _contextSwitcher.Activate(app::ESceneType::MetaStory);
}

}  // namespace meta
