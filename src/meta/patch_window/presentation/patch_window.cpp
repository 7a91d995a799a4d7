/*
 * Adds up the stars of the patches, opens the patch window when the total is above zero and
 * switches to the home scene when the player takes them. The launcher and the window hold separate
 * lists and each compute the total anew. The launcher's OnDone comes at once without stars,
 * otherwise one frame after the window is left.
 */
#include "meta/patch_window/presentation/patch_window.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"

namespace meta {

using config::IPatchWindowShow;

std::int32_t TotalPatchStars(const std::vector<IPatchWindowShow*>& shows) {
  std::int32_t total = 0;
  // Null entries are skipped, so shows of 3, null and 5 give 8, and an empty list gives 0.
  for (const IPatchWindowShow* show : shows)
    if (show) total += show->StarsCount();
  return total;
}

PatchWindowLauncher::PatchWindowLauncher(std::vector<IPatchWindowShow*> shows, ui::IUiController& uiController,
                                         app::IFiberManager& fiberManager)
    : _shows(std::move(shows)), _uiController(uiController), _fiberManager(fiberManager) {}

void PatchWindowLauncher::Launch() {
  _starsTotal = TotalPatchStars(_shows);
  if (_starsTotal > 0) {
    // OnDone is not raised on this path; OnAfterWindowSwitch does it later.
    _uiController.OpenSingle(ui::EWindowType::PatchWindow);
    return;
  }
  OnDone.Raise();
}

void PatchWindowLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::PatchWindow) return;
  auto alive = _alive.Watch();
  _fiberManager.StartOnNextFrame([this, alive] {
    // The launcher may be disposed before the next frame, so the token is checked before `this` is
    // touched.
    if (!alive.Alive()) return;
    OnDone.Raise();
  });
}

void PatchWindowLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  _alive.End();
}

void PatchView::BindView(std::string_view templateName) {
  Connect("TakeButton", templateName, OnTake);
  _starCount = &engine::BindChildComponent<engine::UiText>(Owner(), "StarCount", templateName);
  HideWhenCreated();
}

// BindView must have run first: until then _starCount is null.
void PatchView::SetStarCount(const std::string& text) { _starCount->SetText(text); }

PatchWindow::PatchWindow(ui::LazyView<PatchView>& patchView, std::vector<IPatchWindowShow*> shows,
                         app::IContextSwitcherController& contextSwitcher)
    : LazyViewWindow(patchView), _shows(std::move(shows)), _contextSwitcher(contextSwitcher) {}

void PatchWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  PatchView& view = _lazyView.Get();
  _starsTotal = TotalPatchStars(_shows);
  // Subscribed anew at each opening and dropped in OnBeforeClose, with the label then set, for
  // example, to "X 7" for seven stars.
  _onTake = view.OnTake.Subscribe([this] { OnTake(); });
  view.SetStarCount(StarPrefix + std::to_string(_starsTotal));
  view.ShowQuick();
}

void PatchWindow::OnBeforeClose() {
  // A window closed before its view existed has nothing to let go of.
  if (_lazyView.IsCreated()) _onTake.Reset();
  LazyViewWindow::OnBeforeClose();
}

void PatchWindow::OnTake() {
  Back();
  _contextSwitcher.Activate(app::ESceneType::MetaStory);
}

}  // namespace meta
