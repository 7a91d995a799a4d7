/*
 * Builds the battle pass views from templates and carries out what its windows and home panel do.
 * A view's BindView ties named child buttons to events; a window or panel subscribes to those
 * events while it is shown and forwards taps to the buying, preview, reward or window controllers.
 * Season windows are made on demand by a factory that keeps weak handles to them and destroys the
 * survivors on Dispose. Two pieces of state outlive a single opening: the golden pass offer
 * remembers across window switches that it came from the shop, and the stored notify flag decides
 * whether the main window opens by itself.
 */
#include "events/battle_pass/home/presentation/battle_pass_windows.h"

#include <algorithm>
#include <utility>

#include "app/time_texts.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_granting.h"
#include "economy/reward_ui/reward_bubble.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "events/battle_pass/home/presentation/battle_pass_main_window.h"
#include "ui/windows/template_view.h"

namespace events {

namespace {

// For views that take nothing from the template: the properties are ignored. Components with
// designed values are registered by hand in RegisterBattlePassComponents.
template <typename View>
void RegisterBattlePassView(engine::TemplateLibrary& library, const char* type) {
  library.RegisterComponent(type, [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
    return o.AddComponent<View>();
  });
}

std::string TextOf(const engine::UiText* text) { return text ? text->Text() : std::string(); }

engine::Vec3 WorldPositionOf(const engine::GameObject* object) {
  if (!object) return {};
  const engine::Vec2 world = object->WorldPosition();
  return {world.x, world.y, 0.0f};
}

void SetTextIfPresent(engine::UiText* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

// The centre of a button's rectangle in world units, for a frame drawn on another canvas.
// Asked as its window opens, before the canvas has placed the new window, the button
// would answer its template's rectangle at the canvas's centre; and its object's origin
// is not its centre when the pivot is off the middle.
engine::Vec3 WorldCentreOf(const engine::GameObject* object) {
  // A missing object answers the world origin, so a caller that must tell "none" from a real place
  // has to check the pointer itself.
  if (!object) return {};
  const auto* rect = object->GetComponent<engine::RectTransform>();
  // Without a rectangle there is no centre to compute, and the object's origin is the nearest
  // answer.
  if (!rect) return WorldPositionOf(object);
  if (!rect->HasLayout())
    if (engine::Canvas* canvas = engine::FindCanvas(*object)) canvas->UpdateLayout();
  // The rectangle is in the object's own space. Its centre goes through the world matrix so that
  // the scale and placement of the parents count too.
  const engine::Vec2 world = object->WorldMatrix().Apply(rect->GetRect().Center());
  return {world.x, world.y, 0.0f};
}

void RegisterBattlePassComponents(engine::TemplateLibrary& library) {
  // One name stands for the whole set: once it is known, nothing below is registered again. A new
  // component added to this function is therefore skipped as well when the library already holds
  // that name.
  if (library.HasComponentType("BattlePassMainWindowView")) return;
  RegisterBattlePassView<BattlePassBeginWindowView>(library, "BattlePassBeginWindowView");
  RegisterBattlePassView<BattlePassEndWindowView>(library, "BattlePassEndWindowView");
  library.RegisterComponent("BattlePassMainWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = o.AddComponent<BattlePassMainWindowView>();
                              // Both values fall back to 0 when the template leaves them out.
                              view.SetDesign(p.GetFloat("showDuration", 0.0f), p.GetFloat("stepWidth", 0.0f));
                              return view;
                            });
  RegisterBattlePassView<BattlePassRewardItemView>(library, "BattlePassRewardItemView");
  RegisterBattlePassView<BattlePassFinalRewardItemView>(library, "BattlePassFinalRewardItemView");
  library.RegisterComponent("BattlePassRewardItemStateView",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = o.AddComponent<BattlePassRewardItemStateView>();
                              view.SetClipNames(p.GetString("showStateName", ""), p.GetString("hideStateName", ""));
                              return view;
                            });
  RegisterBattlePassView<BattlePassMainWindowLockerView>(library, "BattlePassMainWindowLockerView");
  RegisterBattlePassView<BattlePassStepProgressView>(library, "BattlePassStepProgressView");
  RegisterBattlePassView<BattlePassRewardChunkView>(library, "BattlePassRewardChunkView");
  library.RegisterComponent("BattlePassShowAnimation",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& animation = o.AddComponent<BattlePassShowAnimation>();
                              // A template without a duration plays for 0.3.
                              animation.SetDuration(p.GetFloat("duration", 0.3f));
                              return animation;
                            });
  RegisterBattlePassView<BattlePassPanelView>(library, "BattlePassPanelView");
  RegisterBattlePassView<BattlePassBuyPremiumWindowView>(library, "BattlePassBuyPremiumWindowView");
  RegisterBattlePassView<BattlePassGeneralInfoWindowView>(library, "BattlePassGeneralInfoWindowView");
  RegisterBattlePassView<BattlePassProgressInfoWindowView>(library, "BattlePassProgressInfoWindowView");
}

// ---- begin and end windows ----

void BattlePassSeasonWindowView::BindView(std::string_view templateName) {
  // Both buttons raise the same event, so a listener cannot tell which of them closed the window.
  Connect("ButtonClose", templateName, OnClosed);
  Connect("ButtonConfirm", templateName, OnClosed);
  HideWhenCreated();
}

// Gives null for an empty template name, for a root that has gone with its scene, or when making
// the view throws a std::exception. Callers have to expect null. The pointer handed out is not
// owned by the caller: the view lives under the root until Dispose or the scene destroys it.
template <typename View>
View* BattlePassContentWindowFactory::Create(const std::string& seasonId, const std::string& templateName) {
  engine::GameObject* root = _root.Get();
  if (templateName.empty() || !root) return nullptr;
  try {
    View& view = ui::InstantiateTemplateView<View>(_templates, templateName, *root);
    // Recorded only after the view is made, so a failed attempt leaves nothing for Dispose to
    // handle. The handle is weak because the scene may destroy the object first.
    _handles.push_back(view.Owner().Weak());
    return &view;
  } catch (const std::exception& error) {
    // A season whose window cannot be made goes on without it.
    engine::Log::Error("BattlePassContentWindowFactory: the window of season '" + seasonId + "' (" + templateName +
                       ") is not made: " + error.what());
    return nullptr;
  }
}

// Despite the name, the callback runs before this returns, and exactly once if there is one. It
// receives null when the season has no content data or its window could not be made, so the flow
// waiting on it still continues.
void BattlePassContentWindowFactory::CreateBeginViewAsync(const std::string& seasonId,
                                                          std::function<void(BattlePassBeginWindowView*)> callback) {
  const auto* content = _seasonDataProvider.GetData(seasonId);
  BattlePassBeginWindowView* view =
      content ? Create<BattlePassBeginWindowView>(seasonId, content->BeginWindow()) : nullptr;
  if (callback) callback(view);
}

// Works as CreateBeginViewAsync does, with the end window's template.
void BattlePassContentWindowFactory::CreateEndViewAsync(const std::string& seasonId,
                                                        std::function<void(BattlePassEndWindowView*)> callback) {
  const auto* content = _seasonDataProvider.GetData(seasonId);
  BattlePassEndWindowView* view = content ? Create<BattlePassEndWindowView>(seasonId, content->EndWindow()) : nullptr;
  if (callback) callback(view);
}

// Objects already destroyed answer null and are passed over. Clearing the list makes a second call
// do nothing.
void BattlePassContentWindowFactory::Dispose() {
  for (auto& handle : _handles)
    if (engine::GameObject* object = handle.Get()) object->Destroy();
  _handles.clear();
}

// ---- main window ----

BattlePassRewardBubble RewardBubbleFor(EBattlePassStepState state, const BattlePassRewardData& reward) {
  using C = BattlePassRewardClickController;
  // A final reward keeps its own text in both the Opened and Locked states; the two differ only
  // for ordinary rewards. For example, a final chest that is Locked gives REWARD_FINAL_TEXT with
  // its items listed, and the same chest once Completed gives REWARD_COMPLETE_TEXT without them.
  const bool final = reward.RewardType == EBattlePassRewardConfigType::Final;
  // Only what a chest or a design holds is worth listing: a single amount shows on the item.
  const bool chestItems = reward.IsChest;
  switch (state) {
    case EBattlePassStepState::Opened: return {final ? C::REWARD_FINAL_TEXT : C::REWARD_OPENED_TEXT, chestItems};
    case EBattlePassStepState::Locked: return {final ? C::REWARD_FINAL_TEXT : C::REWARD_LOCKED_TEXT, chestItems};
    case EBattlePassStepState::Completed: return {C::REWARD_COMPLETE_TEXT, false};
    // With no text to show, the items are listed whether or not the reward is a chest.
    // ObtainRewardClick handles Ready before it asks for a bubble, so from there this case serves
    // the remaining states.
    default: return {"", true};
  }
}

void BattlePassRewardClickController::ObtainRewardClick(const BattlePassRewardClickData& clickData,
                                                        const std::function<void()>& onDone) {
  // Holds `onDone` by reference, which is enough because it is called only before
  // ObtainRewardClick returns. Each way out below goes through it, so a caller that blocks taps
  // until then is always released.
  const auto done = [&onDone] {
    if (onDone) onDone();
  };
  if (!clickData.RewardInfo) return done();
  const BattlePassRewardData& reward = *clickData.RewardInfo;
  if (clickData.RewardState == EBattlePassStepState::Ready) {
    // Content is checked first, so a content reward is claimed even when its `Data` is empty. A
    // ready reward that is neither content nor holds any data claims nothing, yet the tap still
    // finishes.
    if (reward.IsContent)
      _content.ObtainReward(reward.RewardId);
    else if (!reward.Data.empty())
      _currency.ObtainReward(reward.RewardId);
    return done();
  }
  const BattlePassRewardBubble bubble = RewardBubbleFor(clickData.RewardState, reward);
  // An empty key is not looked up; the bubble then gets an empty text.
  const std::string text = bubble.textKey.empty() ? std::string() : _localization.Get(bubble.textKey);
  // The null pointer means "list no items". Otherwise the bubble gets a pointer into the tapped
  // reward's own data, not a copy made here.
  _rewardBubbleController.ShowBubbleWithText(bubble.showItems ? &reward.Data : nullptr, clickData.RewardBubblePosition,
                                             text, "BattlePass");
  done();
}

void BattlePassRewardClickController::ObtainGetFinalRewardClick() {
  // The window names are set before the offer is requested, so they are in place when it opens.
  _battlePassAnalyticsHelper.SetCurrentWindow("BuyGoldTicket");
  _battlePassAnalyticsHelper.SetPreviousWindow("final_reward");
  _uiController.OpenEnqueue(ui::EWindowType::BattlePassBuyPremium);
}

// ---- golden pass offer ----

void BattlePassBuyPremiumWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClosed);
  Connect("ButtonBuy", templateName, OnBuyButtonClick);
  Connect("ButtonInfo", templateName, OnInfoClick);
  Connect("ButtonPreview", templateName, OnPreviewClick);
  // The price text is bound as a reference, while the two buttons below are looked up and may be
  // null. Their setters and getters allow for that.
  _priceText = &engine::BindChildComponent<engine::UiText>(Owner(), "PriceText", templateName);
  _previewButton = Owner().FindDeep("ButtonPreview");
  _buyButton = Owner().FindDeep("ButtonBuy");
  HideWhenCreated();
}

void BattlePassBuyPremiumWindowView::SetPrice(const std::string& text) { SetTextIfPresent(_priceText, text); }
void BattlePassBuyPremiumWindowView::SetEnablePreviewButton(bool isOn) {
  engine::SetActiveIfPresent(_previewButton, isOn);
}
void BattlePassBuyPremiumWindowView::SetBuyShown(bool isOn) { engine::SetActiveIfPresent(_buyButton, isOn); }
bool BattlePassBuyPremiumWindowView::BuyButtonShown() const { return _buyButton && _buyButton->ActiveSelf(); }
std::string BattlePassBuyPremiumWindowView::PriceText() const { return TextOf(_priceText); }
bool BattlePassBuyPremiumWindowView::PreviewButtonShown() const {
  return _previewButton && _previewButton->ActiveSelf();
}

BattlePassBuyPremiumWindow::BattlePassBuyPremiumWindow(ui::LazyView<BattlePassBuyPremiumWindowView>& view,
                                                       IBattlePassBuyingController& buying,
                                                       IBattlePassPreviewController& preview,
                                                       ui::IUiController& uiController,
                                                       app::IContextSwitcherController& scenes)
    : LazyViewWindow(view), _buying(buying), _preview(preview), _uiController(uiController), _scenes(scenes) {}

// Keeps `_isOpenAfterBank` through a detour. Shop to offer sets it; offer to Cutscene sets
// `_isPreview`; any switch during the preview leaves both alone; main window to offer ends the
// preview with the shop mark still set. Going from the offer to the main window also keeps the
// mark. Any other switch falls through to the last line, which works it out afresh: reaching the
// offer from the main window without a preview, for instance, clears it.
void BattlePassBuyPremiumWindow::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  using W = ui::EWindowType;
  if (_isOpenAfterBank) {
    // Into the preview's cutscene from here: the mark is kept through it.
    if (newWindow == W::Cutscene && oldWindow == W::BattlePassBuyPremium) {
      _isPreview = true;
      return;
    }
    // Back here from the main window after the preview.
    if (oldWindow == W::MainWindow && newWindow == W::BattlePassBuyPremium && _isPreview) {
      _isPreview = false;
      return;
    }
    // Without this return the last line would drop the mark on the way from the cutscene to the
    // main window, before the offer is back.
    if (_isPreview || (oldWindow == W::BattlePassBuyPremium && newWindow == W::MainWindow)) return;
  }
  _isOpenAfterBank = oldWindow == W::Shop && newWindow == W::BattlePassBuyPremium;
}

// Drops the outside listeners of the four events. The button subscriptions are separate and go in
// OnBeforeClose.
void BattlePassBuyPremiumWindow::Dispose() {
  OnWindowShow.Clear();
  OnWindowHide.Clear();
  OnPreviewShow.Clear();
  OnPreviewHide.Clear();
}

void BattlePassBuyPremiumWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  auto& view = _lazyView.Get();
  // Emptied before Listen fills it, so that an opening never leaves a button with two
  // subscriptions, which would act twice on one tap.
  _buttons.Clear();
  Listen(view, _buttons);
  // The preview plays in the home scene only.
  view.SetEnablePreviewButton(_preview.IsPreviewAble() && _scenes.CurrentScene() == app::ESceneType::MetaStory);
  view.SetPrice(_buying.PriceText());
  // Opened as the season's time ran out: nothing left to sell.
  view.SetBuyShown(_buying.CanBuy());
  // Raised last, when the price and the buttons already show their values for this opening.
  OnWindowShow.Raise();
}

void BattlePassBuyPremiumWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  // The buttons stop answering as the closing starts, so a tap during it cannot buy or go back a
  // second time.
  _buttons.Clear();
}

void BattlePassBuyPremiumWindow::Listen(BattlePassBuyPremiumWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnClosed.Subscribe([this] {
    // Listeners hear of the hiding before the window starts to go back. Only the close button
    // raises this event; leaving for a preview or an info page does not.
    OnWindowHide.Raise();
    Back();
  });
  bag += view.OnBuyButtonClick.Subscribe([this] { _buying.TryBuyPremium(); });
  // The season's time ran out with the window open: its buy button and price go.
  bag += _buying.OnSaleEnded.Subscribe([&view] { view.SetBuyShown(false); });
  bag +=
      view.OnInfoClick.Subscribe([this] { _uiController.OpenEnqueue(ui::EWindowType::BattlePassInfoGeneralScreen); });
  bag += view.OnPreviewClick.Subscribe([this] { ShowPreview(); });
}

void BattlePassBuyPremiumWindow::ShowPreview() {
  // The end of the preview is reported through this callback, while its start is raised once the
  // call has returned.
  _preview.ShowPreview([this] { OnPreviewHide.Raise(); });
  OnPreviewShow.Raise();
}

void BattlePassBuyPremiumWindow::OnAfterClose() {
  LazyViewWindow::OnAfterClose();
  // A close that makes way for the preview must not bring up the shop, since the offer is to come
  // back afterwards. Opened from the shop and closed without a preview, the window returns there;
  // opened from elsewhere, it opens nothing.
  if (_isOpenAfterBank && !_isPreview) _uiController.OpenSingle(ui::EWindowType::Shop);
}

// ---- info pages ----

void BattlePassInfoWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  HideWhenCreated();
}

// ---- home panel ----

void BattlePassPanelView::BindView(std::string_view templateName) {
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  _marker = Owner().FindDeep("Marker");
  // The button is optional: a root without one gives a panel that shows the timer but does not
  // react to taps.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

void BattlePassPanelView::SetTimerText(const std::string& text) { SetTextIfPresent(_timerText, text); }
std::string BattlePassPanelView::TimerText() const { return TextOf(_timerText); }
void BattlePassPanelView::SetActiveMarker(bool active) { engine::SetActiveIfPresent(_marker, active); }
bool BattlePassPanelView::MarkerShown() const { return _marker && _marker->ActiveSelf(); }

BattlePassPanel::BattlePassPanel(BattlePassPanelView& view, ui::IUiController& uiController,
                                 ui::IPanelAttachSettingsProvider& attachSettings,
                                 IEventBattlePassAnalyticsHelper& analytics, IBattlePassTimeController& time,
                                 app::ITimeFormatter& formatter)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _uiController(uiController),
      _analytics(analytics),
      _time(time),
      _formatter(formatter) {
  // Starts without the marker, whatever the template has, until CustomUpdate applies
  // `_canShowMarker`.
  _view.SetActiveMarker(false);
}

void BattlePassPanel::ShowPanel() {
  // Set before Show, since CanShow answers from this flag. Over another window only the flag
  // changes, and the panel is left to a later switch that asks CanShow.
  _seasonShown = true;
  if (_uiController.Current() == ui::EWindowType::MainWindow) Show();
}

void BattlePassPanel::HidePanel() {
  _seasonShown = false;
  // Over another window the panel goes with the next switch, which no longer lists it.
  if (_uiController.Current() == ui::EWindowType::MainWindow) Hide();
}

// Shown with the next frame of the countdown.
void BattlePassPanel::UpdateMarker(bool rewardReady) { _canShowMarker = rewardReady; }

void BattlePassPanel::OnBeforeShow() {
  // Made anew on each showing and reset on hiding, so taps count only while the panel is shown.
  _viewClick = _view.OnClick.Subscribe([this] {
    // Click listeners run first, then the analytics names are set, and the window opens last so
    // that it finds them in place.
    _onClick.Raise(*this);
    _analytics.SetCurrentWindow("MainEventWindow");
    _analytics.SetPreviousWindow("meta");
    _uiController.OpenSingle(ui::EWindowType::BattlePassMainScreen);
  });
}

void BattlePassPanel::CustomUpdate(float) {
  // Nothing is read or drawn before ShowPanel, after the countdown has ended, or once the scene is
  // unloaded.
  if (!_seasonShown || _isUnloaded) return;
  const double left = _time.GetRemainingTime();
  // Its last second reads the formatter's end text; the panel goes at 0.
  _view.SetTimerText(_formatter.GetColonFormattedTime(left, app::ETimeFormat::HMS, false));
  _view.SetActiveMarker(_canShowMarker);
  // With 0.4 seconds left the panel stays; at 0 or below it gets one last text and then hides.
  // Clearing the flag first makes CanShow false by the time Hide runs and makes later frames
  // return at the top, so Hide is called once for each ending.
  if (left > 0.0) return;
  _seasonShown = false;
  Hide();
}

BattlePassOpenAutoController::BattlePassOpenAutoController(IBattlePassStorage& storage,
                                                           IBattlePassProgressController& progress,
                                                           ui::IUiController& uiController,
                                                           IBattlePassVirtualStorage& virtualStorage)
    : _storage(storage), _uiController(uiController), _virtualStorage(virtualStorage) {
  // The progress controller is needed only for this subscription and is not kept. Several changes
  // in a row write the stored flag once, as it is already set after the first.
  _progressChanged = progress.OnProgressChanged.Subscribe([this] {
    if (!_storage.IsNotify()) _storage.SetIsNotify(true);
  });
}

void BattlePassOpenAutoController::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  // The flag is cleared here and not in TryOpenWindow, so opening the window from the home panel
  // uses up the notice too.
  if (newWindow == ui::EWindowType::BattlePassMainScreen && _storage.IsNotify()) _storage.SetIsNotify(false);
}

// True means the window was requested, so the caller can stop looking for something else to open.
bool BattlePassOpenAutoController::TryOpenWindow() {
  if (!_storage.IsNotify()) return false;
  // In a complete season the session mark limits this. The first call with a notice sets the mark
  // and opens the window; if new progress raises the notice again, the next call returns false
  // until something resets the mark. Before completion the notice alone decides.
  if (_storage.IsComplete()) {
    if (_virtualStorage.IsInSessionShowed()) return false;
    _virtualStorage.SetIsInSessionShowed(true);
  }
  _uiController.OpenSingle(ui::EWindowType::BattlePassMainScreen);
  return true;
}

}  // namespace events
