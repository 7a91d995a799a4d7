/*
 * Holds the views and logic for the battle pass inside a level: the briefing panel, the offer when
 * moves run out, the warning bubble and the reward window. Views find their children by name in
 * BindView, while panels and windows decide when to show and what to pass in. The reward window is
 * the most involved: two fibers, a time-out and a tap watcher, run side by side from OnAfterOpen
 * until OnBeforeClose and share the touch flag.
 */
#include "events/battle_pass/level/presentation/battle_pass_level.h"

#include <algorithm>
#include <memory>

#include "board/model/level_goal_model.h"
#include "economy/extra_moves/buy_moves.h"
#include "economy/lives/health_modifier.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "events/battle_pass/analytics/battle_pass_analytics.h"
#include "events/battle_pass/home/presentation/battle_pass_shop.h"
#include "events/battle_pass/home/presentation/battle_pass_windows.h"
#include "events/battle_pass/level/battle_pass_core.h"
#include "events/battle_pass/model/battle_pass_config.h"
#include "events/battle_pass/model/battle_pass_premium.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "shop/catalogue/iap_controller.h"
#include "ui/windows/screen_blockers.h"

namespace events {

namespace {

// Walks the object and everything below it depth first, parent before children, so the first text
// found is the one PointsText() later reads back.
void CollectPointsTexts(engine::GameObject& object, std::vector<engine::UiText*>& texts) {
  if (object.Name() == "PointsText")
    if (auto* text = object.GetComponent<engine::UiText>()) texts.push_back(text);
  for (const auto& child : object.Children()) CollectPointsTexts(*child, texts);
}

template <typename View>
void RegisterLevelView(engine::TemplateLibrary& library, const char* type) {
  library.RegisterComponent(type, [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
    return o.AddComponent<View>();
  });
}

}  // namespace

void RegisterBattlePassLevelComponents(engine::TemplateLibrary& library) {
  // The four types are registered together, so finding the first one means a repeated call has
  // nothing left to do.
  if (library.HasComponentType("BattlePassBriefingPanelView")) return;
  RegisterLevelView<BattlePassBriefingPanelView>(library, "BattlePassBriefingPanelView");
  RegisterLevelView<BattlePassMovesEndedPanelView>(library, "BattlePassMovesEndedPanelView");
  RegisterLevelView<BattlePassWarningBubbleView>(library, "BattlePassWarningBubbleView");
  RegisterLevelView<BattlePassLevelRewardWindowView>(library, "BattlePassLevelRewardWindowView");
}

// ---- briefing ----

void BattlePassBriefingPanelView::BindView(std::string_view templateName) {
  _viewVariants.clear();
  // Counting stops at the first missing number, so names must run without gaps: with Variant0,
  // Variant1 and Variant3 only two looks are bound.
  for (int i = 0;; ++i) {
    engine::GameObject* variant = Owner().FindDeep("Variant" + std::to_string(i));
    if (!variant) break;
    _viewVariants.push_back(variant);
  }
  if (_viewVariants.empty())
    throw engine::TemplateError(std::string(templateName), "Variant0",
                                "template '" + std::string(templateName) + "': missing child 'Variant0'");
}

void BattlePassBriefingPanelView::SetVariant(std::int32_t variant) {
  // The negative check comes first because the cast would turn -1 into a huge index. With two
  // looks, 0 and 1 are accepted and 2 leaves the current look as it is.
  if (variant < 0 || static_cast<std::size_t>(variant) >= _viewVariants.size()) return;
  for (std::size_t i = 0; i < _viewVariants.size(); ++i)
    _viewVariants[i]->SetActive(static_cast<std::int32_t>(i) == variant);
}

std::int32_t BattlePassBriefingPanelView::ShownVariant() const {
  std::int32_t shown = -1;
  for (std::size_t i = 0; i < _viewVariants.size(); ++i)
    if (_viewVariants[i]->ActiveSelf()) shown = shown == -1 ? static_cast<std::int32_t>(i) : -1;
  return shown;
}

BattlePassBriefingPanel::BattlePassBriefingPanel(ui::LazyView<BattlePassBriefingPanelView>& view,
                                                 IBattlePassStorage& storage, IBattlePassCoreHelper& helper,
                                                 ui::IPanelAttachSettingsProvider& attachSettings)
    : ui::AbstractPanel(nullptr, attachSettings), _view(view), _storage(storage), _helper(helper) {}

bool BattlePassBriefingPanel::CanShow() const {
  return _storage.IsRunning() && !_storage.IsComplete() && _helper.GetCurrentLevelAttempt() < MAX_LEVEL_ATTEMPT;
}

void BattlePassBriefingPanel::Show() {
  // The base was constructed with a null view, so the lazily made one has to be handed over before
  // the base shows the panel.
  if (!PanelView()) SetView(_view.Get());
  ui::AbstractPanel::Show();
}

void BattlePassBriefingPanel::SetVariant(std::int32_t variant) { _view.Get().SetVariant(variant); }

// The attempt index doubles as the look's index: the second attempt has index 1 and shows
// Variant1.
void BattlePassBriefingPanel::OnBeforeShow() { SetVariant(_helper.GetCurrentLevelAttempt()); }

// ---- moves ended ----

void BattlePassMovesEndedPanelView::BindView(std::string_view templateName) {
  auto& button = engine::BindChildComponent<engine::Button>(Owner(), "ButtonConfirm", templateName);
  _confirmButton = &button.Owner();
  // The only listener: a tap raises OnConfirm, which may have none.
  button.OnClick.Clear();
  _click = button.OnClick.Subscribe([this] { OnConfirm.Raise(); });
}

BattlePassMovesEndedPanel::BattlePassMovesEndedPanel(ui::LazyView<BattlePassMovesEndedPanelView>& view,
                                                     IBattlePassBuyingController& buying,
                                                     ui::IUiController& uiController,
                                                     IEventBattlePassAnalyticsHelper& analytics,
                                                     economy::IBuyMovesController& buyMoves,
                                                     ui::IPanelAttachSettingsProvider& attachSettings)
    : ui::AbstractPanel(nullptr, attachSettings),
      _view(view),
      _buying(buying),
      _uiController(uiController),
      _analytics(analytics),
      _buyMoves(buyMoves) {}

// A single purchase of moves moves the index off 0 and ends the offer, even while the pass can
// still be bought.
bool BattlePassMovesEndedPanel::IsCanShow() const { return _buyMoves.MovesPurchaseIndex() == 0 && _buying.CanBuy(); }

void BattlePassMovesEndedPanel::Show() {
  if (!PanelView()) SetView(_view.Get());
  ui::AbstractPanel::Show();
}

void BattlePassMovesEndedPanel::OnBeforeShow() {
  // Subscribed at each show and dropped in OnBeforeHide and OnBeforeDisposable, so a hidden panel
  // doesn't react to the button.
  _confirm = _view.Get().OnConfirm.Subscribe([this] { HandlePanelAction(); });
}

void BattlePassMovesEndedPanel::HandlePanelAction() {
  // Both names are set before the offer is queued, so they are in place by the time that window
  // opens.
  _analytics.SetCurrentWindow("BuyGoldTicket");
  _analytics.SetPreviousWindow("core_fail");
  _uiController.OpenEnqueue(ui::EWindowType::BattlePassBuyPremium);
}

// ---- fail warning ----

void BattlePassWarningBubbleView::BindView(std::string_view templateName) {
  _scoresText = &engine::BindChildComponent<engine::UiText>(Owner(), "ScoresText", templateName);
}

void BattlePassWarningBubbleView::SetScores(std::int32_t scores) {
  if (_scoresText) _scoresText->SetText(std::to_string(scores));
}

void BattlePassWarningBubbleView::SetParent(engine::GameObject& parent) { Owner().SetParent(&parent, false); }

// Destroys the whole bubble object, not just this component; the view must not be used afterwards.
void BattlePassWarningBubbleView::Dispose() { Owner().Destroy(); }

std::string BattlePassWarningBubbleView::ScoresText() const { return _scoresText ? _scoresText->Text() : ""; }

// The root is held weakly and looked up at each call, so the factory doesn't keep it alive; it
// must still exist when a bubble is made.
IBattlePassWarningBubbleView& BattlePassLevelFailWarningViewFactory::Create() {
  return ui::InstantiateTemplateView<BattlePassWarningBubbleView>(_templates, _templateName, _root.Get()->GetScene(),
                                                                  _root.Get());
}

// The limit is exclusive and the attempt zero-based: with a maximum of 3, attempts 0, 1 and 2
// still warn and 3 doesn't.
bool BattlePassLevelFailWarning::CanShow() {
  return _storage.IsRunning() && !_storage.IsComplete() &&
         _helper.GetCurrentLevelAttempt() < _config.MaxRewardAttempt();
}

board::IRedorevBubbleContent* BattlePassLevelFailWarning::TryCreateWarning() {
  const std::int32_t scores = _scores.CurrentScores();
  // Checked before the factory runs, since Create puts a new object into the scene that nobody
  // would take over if there were no points to show.
  if (scores < 1) return nullptr;
  IBattlePassWarningBubbleView& view = _factory.Create();
  view.SetScores(scores);
  return &view;
}

// ---- points of a won level ----

void BattlePassLevelRewardWindowView::BindView(std::string_view templateName) {
  _variants.clear();
  for (int i = 0;; ++i) {
    engine::GameObject* variant = Owner().FindDeep("Variant" + std::to_string(i));
    if (!variant) break;
    _variants.push_back(variant);
  }
  if (_variants.empty())
    throw engine::TemplateError(std::string(templateName), "Variant0",
                                "template '" + std::string(templateName) + "': missing child 'Variant0'");
  _viewScoreTexts.clear();
  CollectPointsTexts(Owner(), _viewScoreTexts);
  // Reached only when no text was collected. The result is dropped; the call is there for the
  // helper's own handling of a missing child.
  if (_viewScoreTexts.empty()) engine::BindChildComponent<engine::UiText>(Owner(), "PointsText", templateName);
  HideQuick();
}

void BattlePassLevelRewardWindowView::SetScores(std::int32_t scoresAmount) {
  for (engine::UiText* text : _viewScoreTexts) text->SetText(std::to_string(scoresAmount));
}

void BattlePassLevelRewardWindowView::SetVariant(std::int32_t variant) {
  // Unlike the briefing, an index out of range is clamped: with two looks, attempt 5 shows the
  // last one, index 1, and -1 shows index 0. The subtraction relies on BindView having refused an
  // empty list.
  const std::size_t shown = std::min<std::size_t>(static_cast<std::size_t>(std::max(variant, 0)), _variants.size() - 1);
  for (engine::GameObject* object : _variants) object->SetActive(false);
  _variants[shown]->SetActive(true);
}

std::string BattlePassLevelRewardWindowView::PointsText() const {
  return _viewScoreTexts.empty() ? std::string() : _viewScoreTexts.front()->Text();
}

std::int32_t BattlePassLevelRewardWindowView::ShownVariant() const {
  for (std::size_t i = 0; i < _variants.size(); ++i)
    if (_variants[i]->ActiveSelf()) return static_cast<std::int32_t>(i);
  return -1;
}

// Copies the stored score and attempt into the view before the base continues, so the setters must
// be called before the window opens. They ignore unusable values, in which case the numbers from
// the previous opening are shown again.
void BattlePassLevelRewardWindow::OnBeforeOpen() {
  BattlePassLevelRewardWindowView& view = _lazyView.Get();
  view.SetScores(_currentScores);
  view.SetVariant(_currentAttempt);
  LazyViewWindow::OnBeforeOpen();
  // A tap left over from the last opening would otherwise end HideProcess as soon as its delay is
  // over.
  _screenTouched = false;
}

// Nothing on the view to listen to: the whole screen takes the tap.
void BattlePassLevelRewardWindow::OnAfterOpen() {
  // The tap is only remembered here and HideProcess acts on it. A tap at 0.2 seconds therefore
  // isn't lost: it takes effect at 0.6.
  _touch = _touchBlocker.OnTouch.Subscribe([this] { _screenTouched = true; });
  _touchBlocker.BlockInput(true);
  _blocking = true;
  // Must come before the two starts, which overwrite the handles; a fiber still running from
  // before could then no longer be stopped.
  StopProcesses();
  _autoHideProcess = _fibers.StartFiber(AutoHideProcess(AutoHideTimer));
  _hideProcess = _fibers.StartFiber(HideProcess(ShowTapTextTimer));
}

void BattlePassLevelRewardWindow::OnBeforeClose() {
  // The flag pairs each release with a block this window took, so closing before OnAfterOpen has
  // run doesn't release input it never blocked.
  if (_blocking) _touchBlocker.BlockInput(false);
  _blocking = false;
  StopProcesses();
  _touch.Reset();
  LazyViewWindow::OnBeforeClose();
}

engine::Routine BattlePassLevelRewardWindow::AutoHideProcess(float time) {
  co_await engine::WaitForSeconds{time};
  // The routine ends here: whatever OnClosed starts must not stop it under its own feet.
  _autoHideProcess = {};
  RaiseClosed();
}

// Outlives the time-out: if the window is still open after 2.7 seconds, a tap at 3 seconds raises
// OnClosed again. The launcher ignores that second report, but the skip mark still takes effect.
engine::Routine BattlePassLevelRewardWindow::HideProcess(float tapTextTime) {
  co_await engine::WaitForSeconds{tapTextTime};
  co_await engine::WaitWhile([this] { return !_screenTouched; });
  _hideProcess = {};
  // Set before OnClosed is raised, because its listeners may start the next step right away and
  // that step must already see the mark, as the launcher's own Launch does.
  _skipController.SetIsSkipped(true);
  RaiseClosed();
}

// Each routine reports on its own until the window closes: the step moves on at the
// first, and a tap after the time-out still skips what comes after it.
void BattlePassLevelRewardWindow::RaiseClosed() { OnClosed.Raise(); }

void BattlePassLevelRewardWindow::StopProcesses() {
  // Handles are cleared by the routines themselves when they finish, so only those still waiting
  // are stopped here, and calling this twice does no more than calling it once.
  if (_autoHideProcess.IsRunning()) _fibers.StopFiber(_autoHideProcess);
  if (_hideProcess.IsRunning()) _fibers.StopFiber(_hideProcess);
  _autoHideProcess = {};
  _hideProcess = {};
}

void BattlePassLevelRewardWindow::Dispose() {
  // Both fibers use this window's members after their waits, so they have to end before it goes
  // away.
  StopProcesses();
  _touch.Reset();
  OnClosed.Clear();
}

}  // namespace events
