/*
 * Runs the extra-moves token in a level, driven by two signals: changes of the currency balance
 * and switches to the buy-moves window. The tracker turns a balance rising from zero into a saved
 * flag; the controller reads that flag on the window switch and opens the hint, and the tracker
 * then clears it. The panel shows the balance and rewrites its text on each token change. The hint
 * overlay holds the touch blocker up from Show until its routine has seen a late enough tap.
 */
#include "economy/extra_moves/extra_moves_token.h"

#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"

namespace economy {

using economy::ECurrencyType;

// ---- record ----

namespace {

// Built on the first call and deliberately never deleted, so the reference stays valid even while
// other static objects are being destroyed. The quoted names are the keys in the save: renaming a
// struct member is harmless, while changing a string means older saves no longer match it.
const codec::Record<ExtraMoveTokenStorageData>& ExtraMoveTokenCodec() {
  static const auto& codec =
      *new auto(codec::Record<ExtraMoveTokenStorageData>(codec::Rules::Saved)
                    .KeepOrder()
                    .Field("LastTimeTutorialShowed", &ExtraMoveTokenStorageData::LastTimeTutorialShowed)
                    .Field("TutorialNeeds", &ExtraMoveTokenStorageData::TutorialNeeds));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, ExtraMoveTokenStorageData& out) {
  return codec::ReadInto(ExtraMoveTokenCodec(), text, out);
}

std::string WriteRecord(const ExtraMoveTokenStorageData& record) { return ExtraMoveTokenCodec().WriteText(record); }

void ExtraMovesTokenStorage::SetTutorialNeeds(bool value) {
  // Returning early keeps Changed() from running when the flag already has this value.
  if (_data.TutorialNeeds == value) return;
  _data.TutorialNeeds = value;
  Changed();
}

// ---- controller ----

ExtraMovesTokenController::ExtraMovesTokenController(IExtraMovesTokenStorage& storage,
                                                     IExtraMovesTokenTutorialWindow& tutorialWindow,
                                                     ICurrencyStorage& currencyStorage,
                                                     IBuyMovesController& buyMovesController)
    : _storage(storage),
      _tutorialWindow(tutorialWindow),
      _currencyStorage(currencyStorage),
      _buyMovesController(buyMovesController) {
  // The balance is watched from construction, so a token spent before any window opens is reported
  // too.
  _currencyChange =
      _currencyStorage.OnChange.Subscribe([this](ECurrencyType type, std::int32_t oldValue, std::int32_t newValue) {
        // A drop from 3 to 2 raises the event, and so does one from 5 to 2, once and not three
        // times, as the amount is not passed on. Going from 2 to 5, or any change that starts at
        // 0, stays silent.
        if (oldValue != 0 && type == ECurrencyType::ExtraMovesToken && newValue < oldValue)
          OnTokenConsumed.Raise(ECurrencyType::ExtraMovesToken);
      });
}

void ExtraMovesTokenController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType /*oldWindow*/) {
  if (newWindow != ui::EWindowType::BuyMoves) return;
  // The flag is read here and left as it is; clearing it is the tracker's job. With a purchase
  // index of 1 the hint stays closed even if the flag is set.
  if (_buyMovesController.MovesPurchaseIndex() == 0 && _storage.TutorialNeeds()) _tutorialWindow.Show();
}

void ExtraMovesTokenController::Dispose() {
  // The subscribed lambda captures this, so the subscription has to end before the controller goes
  // away.
  _currencyChange.Reset();
  OnTokenConsumed.Clear();
}

// ---- tracker ----

ExtraMovesTokenTutorialTracker::ExtraMovesTokenTutorialTracker(ICurrencyStorage& currencyStorage,
                                                               IExtraMovesTokenStorage& storage)
    : _currencyStorage(currencyStorage), _storage(storage) {
  _currencyChange =
      _currencyStorage.OnChange.Subscribe([this](ECurrencyType type, std::int32_t oldValue, std::int32_t newValue) {
        // A change from 0 to 3 sets the flag; 3 to 5 does not, because the player already had
        // tokens.
        if (type == ECurrencyType::ExtraMovesToken && oldValue == 0 && newValue > 0) _storage.SetTutorialNeeds(true);
      });
}

void ExtraMovesTokenTutorialTracker::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType /*oldWindow*/) {
  // The purchase index plays no part here: the flag is cleared on this switch whether or not the
  // hint was opened.
  if (newWindow == ui::EWindowType::BuyMoves && _storage.TutorialNeeds()) _storage.SetTutorialNeeds(false);
}

void ExtraMovesTokenTutorialTracker::Dispose() { _currencyChange.Reset(); }

// ---- panel ----

void ExtraMovesTokenPanelView::BindView(std::string_view templateName) {
  // Until this has run amountText is null, and SetAmount then does nothing.
  amountText = &engine::BindChildComponent<engine::UiText>(Owner(), "AmountText", templateName);
}

void ExtraMovesTokenPanelView::SetAmount(const std::string& text) {
  if (amountText) amountText->SetText(text);
}

const std::string& ExtraMovesTokenPanelView::AmountText() const {
  // The function returns a reference, so the unbound case needs a string that outlives the call.
  static const std::string kNone;
  return amountText ? amountText->Text() : kNone;
}

ExtraMovesTokenPanel::ExtraMovesTokenPanel(ui::LazyView<ExtraMovesTokenPanelView>& view,
                                           ICurrencyStorage& currencyStorage,
                                           ICurrencyAmountFormatter& currencyFormatter,
                                           IBuyMovesController& buyMovesController,
                                           ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider)
    : ui::AbstractPanel(nullptr, panelAttachSettingsProvider),
      _view(view),
      _currencyStorage(currencyStorage),
      _currencyFormatter(currencyFormatter),
      _buyMovesController(buyMovesController) {
  // This can fire before the view exists; UpdateAmount copes with that, and OnBeforeShow writes
  // the current balance later.
  _currencyChange = _currencyStorage.OnChange.Subscribe([this](ECurrencyType type, std::int32_t, std::int32_t) {
    if (type == ECurrencyType::ExtraMovesToken) UpdateAmount();
  });
}

bool ExtraMovesTokenPanel::CanShow() const {
  // Both conditions are read afresh on each call: index 0 with 2 tokens gives true, index 1 with 2
  // tokens or index 0 with none gives false.
  return _buyMovesController.MovesPurchaseIndex() == 0 &&
         _currencyStorage.GetCurrency(ECurrencyType::ExtraMovesToken) > 0;
}

void ExtraMovesTokenPanel::Show() {
  // The base class was constructed with a null view, so one has to be set before its Show runs.
  // Later shows find it in place and skip this.
  if (!PanelView()) SetView(_view.Get());
  ui::AbstractPanel::Show();
}

void ExtraMovesTokenPanel::OnBeforeShow() {
  // Written before OnShown is raised, so listeners find the panel with the current amount.
  UpdateAmount();
  OnShown.Raise();
}

void ExtraMovesTokenPanel::UpdateAmount() {
  // TryGet instead of Get, so a mere currency change does not create the view.
  ExtraMovesTokenPanelView* view = _view.TryGet();
  if (!view) return;
  // The balance is read from the storage, not taken from the change event, which lets OnBeforeShow
  // share this method.
  view->SetAmount(_currencyFormatter.Format(ECurrencyType::ExtraMovesToken,
                                            _currencyStorage.GetCurrency(ECurrencyType::ExtraMovesToken)));
}

void ExtraMovesTokenPanel::Dispose() {
  _currencyChange.Reset();
  OnShown.Clear();
}

// ---- tutorial overlay ----

void ExtraMovesTokenTutorialWindowView::BindView(std::string_view templateName) {
  amountText = &engine::BindChildComponent<engine::UiText>(Owner(), "AmountText", templateName);
}

void ExtraMovesTokenTutorialWindowView::SetAmount(const std::string& text) {
  if (amountText) amountText->SetText(text);
}

const std::string& ExtraMovesTokenTutorialWindowView::AmountText() const {
  static const std::string kNone;
  return amountText ? amountText->Text() : kNone;
}

void ExtraMovesTokenTutorialWindowView::SetParent(engine::GameObject* newParent) {
  Owner().SetParent(newParent, false);
  // Attaching must not reveal the hint; it stays inactive until Show.
  Owner().SetActive(false);
}

ExtraMovesTokenTutorialWindow::ExtraMovesTokenTutorialWindow(ui::LazyView<ExtraMovesTokenTutorialWindowView>& view,
                                                             ui::IScreenTouchBlocker& screenTouchBlocker,
                                                             ICurrencyStorage& currencyStorage,
                                                             app::IFiberManager& fiberManager)
    : _view(view),
      _screenTouchBlocker(screenTouchBlocker),
      _currencyStorage(currencyStorage),
      _fiberManager(fiberManager) {
  // Every touch the blocker reports sets the flag, also when no hint is open, so ShowRoutine has
  // to reset it before waiting on it.
  _touch = _screenTouchBlocker.OnTouch.Subscribe([this] { _screenTouched = true; });
}

// Get is used here, so attaching already makes the view, unlike the panel, which waits for its
// first Show.
void ExtraMovesTokenTutorialWindow::SetParent(engine::GameObject* parent) { _view.Get().SetParent(parent); }

void ExtraMovesTokenTutorialWindow::Show() {
  auto& view = _view.Get();
  view.SetAmount(std::to_string(_currencyStorage.GetCurrency(ECurrencyType::ExtraMovesToken)));
  view.Show();
  // Raised before the routine starts; ShowRoutine lowers it again, so the two calls form a pair.
  _screenTouchBlocker.BlockInput(true);
  _fiberManager.StartFiber(ShowRoutine());
}

engine::Routine ExtraMovesTokenTutorialWindow::ShowRoutine() {
  co_await engine::WaitForSeconds{ShowWindowTime};
  // Taps of the first seconds are forgotten: the player has to see the hint.
  _screenTouched = false;
  // With ShowWindowTime at 2 seconds, a tap at 1.5 s is wiped by the reset above and the hint
  // stays; a tap at 2.5 s ends this wait.
  co_await engine::WaitUntil{[this] { return _screenTouched; }};
  _screenTouchBlocker.BlockInput(false);
  // TryGet avoids making a view just to hide it.
  if (auto* view = _view.TryGet()) view->Hide();
}

void ExtraMovesTokenTutorialWindow::Dispose() { _touch.Reset(); }

}  // namespace economy
