/*
 * Shows the player what a purchase gave and closes on a tap. ConfirmPurchaseController stores the
 * reward in the window first, then starts a fiber that waits for window switching to end and asks
 * the UI controller to open it. The open hooks clear the touch flags, block input and start the
 * Presentation fiber, which fills the view, waits ShowTime, waits for a touch and goes back. The
 * touch subscription and that fiber meet only in _windowShowed and _windowTouched. The close hooks
 * undo the block, stop the fiber and empty the view.
 */
#include "economy/reward_ui/confirm_purchase_window.h"

#include <utility>

#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"
#include "ui/windows/screen_blockers.h"

namespace economy {

// ---- view ----

void ConfirmPurchaseWindowView::BindView(std::string_view templateName) {
  _titleText = &engine::BindChildComponent<engine::UiText>(Owner(), "TitleText", templateName);
  // Null when the title has no reveal animation; the title is then written straight to the text.
  _titleAnimation = _titleText->Owner().GetComponent<TextRevealAnimation>();
  _descriptionText = &engine::BindChildComponent<engine::UiText>(Owner(), "DescriptionText", templateName);
  _tapText = &engine::BindChildComponent<engine::UiText>(Owner(), "TapText", templateName);
  _itemsPanel = &engine::BindChild(Owner(), "ItemsPanel", templateName);
  // Cleared first so that binding again without a "Content" child keeps no earlier pointer.
  _contentAnimation = nullptr;
  if (auto* content = Owner().FindDeep("Content")) _contentAnimation = content->GetComponent<engine::ClipPlayer>();
  _sceneRewardView = Owner().GetComponentInChildren<SceneRewardView>();
  _rewardGroupItems.clear();
  Owner().GetComponentsInChildren(_rewardGroupItems);
  for (auto* group : _rewardGroupItems) group->BindChildren(templateName);
  _rewardItems.clear();
  Owner().GetComponentsInChildren(_rewardItems);
  // Runs after the binding because the setters skip null pointers and would clear nothing before
  // it.
  ResetView();
  HideQuick();
}

void ConfirmPurchaseWindowView::SetTitle(const std::string& text) {
  // Only one target gets the text: with an animation present, the plain text is left to it.
  if (_titleAnimation) {
    _titleAnimation->SetText(text);
  } else if (_titleText) {
    _titleText->SetText(text);
  }
}

void ConfirmPurchaseWindowView::SetDescription(const std::string& text) {
  if (_descriptionText) _descriptionText->SetText(text);
}

void ConfirmPurchaseWindowView::SetTapText(const std::string& text) {
  if (_tapText) _tapText->SetText(text);
}

void ConfirmPurchaseWindowView::SetItemsVisible(bool visible) {
  if (_itemsPanel) _itemsPanel->SetActive(visible);
}

void ConfirmPurchaseWindowView::PlayContentAppearAnimation() {
  if (_contentAnimation && _contentAnimation->ClipCount() > 0) _contentAnimation->Play();
}

void ConfirmPurchaseWindowView::ResetView() {
  SetTitle(std::string());
  SetDescription(std::string());
  SetTapText(std::string());
  SetItemsVisible(false);
}

const std::string& ConfirmPurchaseWindowView::Title() const {
  // Static because the function returns a reference, which must outlive the call even when nothing
  // is bound.
  static const std::string none;
  // Reads from the same target that SetTitle writes to.
  if (_titleAnimation) return _titleAnimation->FullText();
  return _titleText ? _titleText->Text() : none;
}
std::string ConfirmPurchaseWindowView::Description() const {
  return _descriptionText ? _descriptionText->Text() : std::string();
}
std::string ConfirmPurchaseWindowView::TapText() const { return _tapText ? _tapText->Text() : std::string(); }
bool ConfirmPurchaseWindowView::IsItemsVisible() const { return _itemsPanel && _itemsPanel->ActiveSelf(); }

// Only attaches the component; the view has no children bound until BindView runs.
void RegisterConfirmPurchaseComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("ConfirmPurchaseWindowView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<ConfirmPurchaseWindowView>();
                            });
}

// ---- window ----

ConfirmPurchaseWindowController::ConfirmPurchaseWindowController(
    ui::LazyView<ConfirmPurchaseWindowView>& view, app::IFiberManager& fiberManager,
    IRewardVisualDataProvider& visualDataProvider, ui::IScreenTouchBlocker& screenTouchBlocker,
    contracts::ILocalization& localization, IRewardCurrencyIconProvider& iconProvider,
    ICurrencyBehaviourModelProvider& behaviourProvider, contracts::ICommonAudioController& audioController)
    : _view(view),
      _fiberManager(fiberManager),
      _visualDataProvider(visualDataProvider),
      _screenTouchBlocker(screenTouchBlocker),
      _localization(localization),
      _iconProvider(iconProvider),
      _behaviourProvider(behaviourProvider),
      _audioController(audioController) {
  // Subscribed from construction until Dispose, so touches also arrive while the window is closed
  // or still in its first second. Those are dropped: a tap 0.4 s into the presentation does
  // nothing, one at 1.2 s closes the window.
  _touch = _screenTouchBlocker.OnTouch.Subscribe([this] {
    if (_windowShowed) _windowTouched = true;
  });
}

void ConfirmPurchaseWindowController::OnBeforeOpen() {
  SetView(_view.Get());
  _audioController.PlaySound(contracts::ECommonAudio::APPEAR_REWARD);
  // The controller is reused for each opening. A touch flag left from the last one would close the
  // window as soon as ShowTime had passed.
  _windowShowed = false;
  _windowTouched = false;
}

void ConfirmPurchaseWindowController::OnAfterOpen() {
  // The flag pairs the calls: one BlockInput(true) here is matched by one BlockInput(false),
  // either in OnBeforeClose or in Dispose.
  if (!_inputBlocked) {
    _screenTouchBlocker.BlockInput(true);
    _inputBlocked = true;
  }
  // The fiber gets its own copy of the pointer, so a later SetData does not change the reward of a
  // running presentation.
  _presentation = _fiberManager.StartFiber(Presentation(_rewardInfo));
}

void ConfirmPurchaseWindowController::OnBeforeClose() {
  if (_inputBlocked) {
    _screenTouchBlocker.BlockInput(false);
    _inputBlocked = false;
  }
  // A close that comes before the tap finds the fiber still waiting; stopped, it cannot call
  // Back() later.
  if (_presentation) _fiberManager.StopFiber(_presentation);
  _presentation = {};
}

void ConfirmPurchaseWindowController::OnAfterClose() {
  // Emptied only after closing, so the texts and items stay in place until then.
  if (ConfirmPurchaseWindowView* view = _view.TryGet()) view->ResetView();
}

std::string ConfirmPurchaseWindowController::Text(const std::string& key) const {
  return key.empty() ? std::string() : _localization.Get(key);
}

void ConfirmPurchaseWindowController::BuildItemsScreen(const RewardVisualData& data,
                                                       const std::vector<CurrencyItemData>& items) {
  ConfirmPurchaseWindowView& view = _view.Get();
  view.SetItemsVisible(true);
  view.SetTitle(Text(data.ItemsTitle()));
  view.SetDescription(Text(data.ItemsDescription()));
  view.SetTapText(Text(data.ItemsTapText()));
  const std::size_t n = DisplayableItemCount(items);
  const auto& rows = view.RewardGroupItems();
  // The row of an earlier opening may still be on, so all are hidden before one is chosen.
  for (auto* row : rows) row->SetVisible(false);
  // Row n - 1 is laid out for n items: 3 items use rows[2]. With no items, or 5 items and 4 rows,
  // no row is shown and only the texts appear.
  if (n >= 1 && rows.size() >= n) {
    RewardWindowItemGroupView* row = rows[n - 1];
    row->SetVisible(true);
    row->SetItems(_iconProvider, _behaviourProvider, items);
  }
}

engine::Routine ConfirmPurchaseWindowController::Presentation(RewardInfoPtr reward) {
  // A null reward falls back to the ConfirmPurchase visuals. The reference is used only before the
  // first wait.
  const RewardVisualData& data =
      _visualDataProvider.GetData(reward ? reward->VisualDataTypeId() : EVisualDataTypeId::ConfirmPurchase);
  BuildItemsScreen(data, GrantableItems(reward.get(), "ConfirmPurchaseWindowController"));
  _audioController.PlaySound(contracts::ECommonAudio::OPEN_REWARD_CHEST);
  if (ConfirmPurchaseWindowView* view = _view.TryGet()) view->PlayContentAppearAnimation();
  co_await engine::WaitForSeconds{ShowTime};
  // Touches count from here on; the wait below ends with the first one.
  _windowShowed = true;
  co_await engine::WaitUntil{[this] { return _windowTouched; }};
  Back();
}

// Covers disposal while the window is open, when the input block is still held.
void ConfirmPurchaseWindowController::Dispose() {
  _touch.Reset();
  if (_inputBlocked) {
    _screenTouchBlocker.BlockInput(false);
    _inputBlocked = false;
  }
}

// ---- showing ----

void ConfirmPurchaseController::ShowRewardSingle(RewardInfoPtr reward) {
  // Set before the fiber starts, because the window reads its reward when it opens.
  _window.SetData(std::move(reward));
  _fiberManager.StartFiber(Open(true));
}

void ConfirmPurchaseController::ShowRewardSingleShop(RewardInfoPtr reward) {
  _window.SetData(std::move(reward));
  // The bare home screen (MainWindow) counts as no window: there is nothing to replace.
  const ui::EWindowType current = _uiController.Current();
  // Whether to replace is decided now, from the window current at the call, and not after the wait
  // in Open.
  _fiberManager.StartFiber(Open(current != ui::EWindowType::None && current != ui::EWindowType::MainWindow));
}

engine::Routine ConfirmPurchaseController::Open(bool replace) {
  // The cutscene check below must see the window that is on top once the switch is over.
  co_await engine::WaitWhile{[this] { return _uiController.IsWindowSwitching(); }};
  // A bought pet's or decor's arrival may have put the cutscene window on top meanwhile:
  // the thanks stand over it, so the home's interface stays hidden until the arrival ends.
  if (_uiController.Current() == ui::EWindowType::Cutscene)
    _uiController.OpenEnqueue(ui::EWindowType::ConfirmPurchase);
  else if (replace)
    _uiController.OpenReplace(ui::EWindowType::ConfirmPurchase);
  else
    _uiController.OpenSingle(ui::EWindowType::ConfirmPurchase);
}

}  // namespace economy
