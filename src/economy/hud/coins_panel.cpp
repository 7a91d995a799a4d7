/*
 * Shows the coin balance, opens the shop on a click, and shifts the panel between animator states
 * as windows change. The view binds its parts from a template, and the panel listens to the view's
 * click and to the currency storage. A balance change redraws the text, a click starts a routine
 * that waits for window switching to end, and OnBeforeWindowSwitch picks the state from the old
 * and new window. BindView has to run before the view can show anything.
 */
#include "economy/hud/coins_panel.h"

#include "economy/hud/hud_view_helpers.h"
#include "economy/hud/panel_state_animator.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"

namespace economy {

using economy::ECurrencyType;

// ---- CoinsPanelView ----

void CoinsPanelView::BindView(std::string_view templateName) {
  _coins = &engine::BindChildComponent<engine::UiText>(Owner(), "Coins", templateName);
  _coinIconTransform = &engine::BindChildComponent<engine::RectTransform>(Owner(), "CoinIconTransform", templateName);
  _plusObject = &engine::BindChild(Owner(), "PlusObject", templateName);
  // Animator and button are optional: without an animator ChangeState does nothing, and without a
  // button no click is subscribed.
  _animator = Owner().GetComponent<PanelStateAnimator>();
  if (_animator) _animator->SetPlusObject(_plusObject);
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

engine::Vec3 CoinsPanelView::CoinPosition() const { return hud_detail::WorldPositionOf(_coinIconTransform); }

engine::Vec2 CoinsPanelView::CoinSize() const { return hud_detail::SizeOf(_coinIconTransform); }

engine::GameObject* CoinsPanelView::CoinTransform() const {
  return _coinIconTransform ? &_coinIconTransform->Owner() : nullptr;
}

void CoinsPanelView::SetCoins(const std::string& text) {
  if (_coins) _coins->SetText(text);
}

const std::string& CoinsPanelView::CoinsText() const {
  static const std::string kNone;
  return _coins ? _coins->Text() : kNone;
}

void CoinsPanelView::SetPlusState(bool state) {
  if (_plusObject) _plusObject->SetActive(state);
}

void CoinsPanelView::ChangeState(ECoinsPanelState state) {
  // The enum's number is what the animator receives, so renumbering ECoinsPanelState changes which
  // state it is told.
  if (_animator) _animator->SetInteger("State", static_cast<int>(state));
}

// ---- CoinsPanel ----

CoinsPanel::CoinsPanel(CoinsPanelView& view, ICurrencyStorage& currencyStorage,
                       ICurrencyAmountFormatter& currencyFormatter, ui::IUiController& uiController,
                       contracts::IShopAnalyticsHelper& shopAnalyticsHelper, app::IFiberManager& fiberManager,
                       app::IContextSwitcherController& contextSwitcherController,
                       ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider)
    : ui::AbstractPanel(&view, panelAttachSettingsProvider),
      _currencyFormatter(currencyFormatter),
      _uiController(uiController),
      _view(view),
      _currencyStorage(currencyStorage),
      _shopAnalyticsHelper(shopAnalyticsHelper),
      _fiberManager(fiberManager),
      _contextSwitcherController(contextSwitcherController) {
  // Both subscriptions capture this and are held in members until Dispose. Changes to other
  // currencies are ignored.
  _currencyChange = _currencyStorage.OnChange.Subscribe([this](ECurrencyType type, std::int32_t, std::int32_t) {
    if (type == ECurrencyType::Coin) Redraw();
  });
  _viewClick = _view.OnClick.Subscribe([this] { OnViewClick(); });
}

void CoinsPanel::Initialize() {
  _isShopAvailable = true;
  Redraw();
}

void CoinsPanel::Redraw() {
  // The storage, not the event's value, is the truth.
  const std::int32_t balance = _currencyStorage.GetCurrency(ECurrencyType::Coin);
  _view.SetCoins(_currencyFormatter.Format(ECurrencyType::Coin, balance));
}

void CoinsPanel::SetPlusButtonState(bool value) {
  // The flag is what blocks clicks in OnViewClick; the view call only shows or hides the plus
  // sign, so the two are set together.
  _isShopAvailable = value;
  _view.SetPlusState(value);
}

void CoinsPanel::OnViewClick() {
  if (!_isShopAvailable || _uiController.IsWindowSwitching()) return;
  _fiberManager.StartFiber(OpenShop());
}

engine::Routine CoinsPanel::OpenShop() {
  // Until the stack is still, and never before the next frame.
  co_await engine::WaitWhile{[this] { return _uiController.IsWindowSwitching(); }};
  co_await engine::NextFrame{};
  // Listeners hear of the click before the shop is queued.
  _onClick.Raise(*this);
  _shopAnalyticsHelper.SetPreviousWindow("MainWindow");
  _uiController.OpenEnqueue(ui::EWindowType::Shop);
}

engine::Routine CoinsPanel::MoveWhenSwitched() {
  // Started from OnBeforeWindowSwitch, this holds the move back until the switch is over. Going
  // from Shop to Health, the panel is first set to Normal and gets Move when the wait ends.
  co_await engine::WaitWhile{[this] { return _uiController.IsWindowSwitching(); }};
  co_await engine::NextFrame{};
  SetPlusButtonState(true);
  _view.ChangeState(ECoinsPanelState::Move);
}

bool CoinsPanel::IsHomeScene() const {
  switch (_contextSwitcherController.CurrentScene()) {
    case app::ESceneType::MetaStory:
    case app::ESceneType::MetaChain:
    case app::ESceneType::MetaTrain:
    case app::ESceneType::MetaRoom: return true;
    default: return false;
  }
}

// The blocks run in order and several can apply to one switch, a later state replacing an earlier
// one, so their order matters.
void CoinsPanel::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  // Leaving the shop or the lives window gives the button back first.
  if (oldWindow == ui::EWindowType::Health || oldWindow == ui::EWindowType::Shop) {
    SetPlusButtonState(true);
    _view.ChangeState(ECoinsPanelState::Normal);
  }
  // Leaving the tool-buy window for anything but the shop brings the counter home too: left
  // moved, it would stand on the counter under it (the room's keys) for the rest of the level.
  if (oldWindow == ui::EWindowType::ToolBuy && newWindow != ui::EWindowType::Shop)
    _view.ChangeState(ECoinsPanelState::Normal);
  // Coming back from the shop sets the state at once and returns before the routine below could
  // start, which outside the home scenes would replace Normal with Move.
  if (newWindow == ui::EWindowType::ToolBuy && oldWindow == ui::EWindowType::Shop) {
    _view.ChangeState(IsHomeScene() ? ECoinsPanelState::Move : ECoinsPanelState::Normal);
    return;
  }
  if (newWindow == ui::EWindowType::Health || newWindow == ui::EWindowType::ToolBuy)
    _fiberManager.StartFiber(MoveWhenSwitched());
  if (newWindow == ui::EWindowType::MainWindow && oldWindow == ui::EWindowType::Health) {
    _view.ChangeState(ECoinsPanelState::Normal);
    return;
  }
  if (oldWindow == ui::EWindowType::PlayLevel && newWindow == ui::EWindowType::MainWindow)
    _view.ChangeState(ECoinsPanelState::Normal);
  if (newWindow != ui::EWindowType::Shop) return;
  // MoveAndPlusHide is left for a shop opened in a home scene from some other window, such as
  // MainWindow; from Health in the same scene the result is PlusHide.
  if (oldWindow == ui::EWindowType::Health || oldWindow == ui::EWindowType::ToolBuy || !IsHomeScene()) {
    _view.ChangeState(ECoinsPanelState::PlusHide);
    return;
  }
  // The animation hides the plus sign itself.
  _isShopAvailable = false;
  _view.ChangeState(ECoinsPanelState::MoveAndPlusHide);
}

void CoinsPanel::Dispose() {
  _currencyChange.Reset();
  _viewClick.Reset();
}

}  // namespace economy
