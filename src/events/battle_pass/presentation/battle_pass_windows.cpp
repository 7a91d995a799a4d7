/*
 * Fills the battle pass windows and the home panel from the season's storage and configuration,
 * and turns clicks into window openings, reward claims and purchases. Views find named children in
 * their templates and raise signals; the window classes subscribe to these in Listen and send
 * finished texts back through setters. A click on a reward travels as a row index, becomes a step
 * through _firstStep, and ends in the click controller, which claims the reward or shows a bubble.
 * Steps count from zero in storage and from one on screen. The premium offer remembers a visit
 * from the shop so that closing can lead back there.
 */
#include "events/battle_pass/presentation/battle_pass_windows.h"

#include <algorithm>
#include <utility>

#include "app/time_texts.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_granting.h"
#include "economy/reward_ui/reward_bubble.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace events {

namespace {

// The view's type is fixed by the template argument, so the factory lambda captures nothing and
// the library needs just the type's name to create the component. Template properties are ignored:
// the views take what they need from child objects in BindView.
template <typename View>
void RegisterBattlePassView(engine::TemplateLibrary& library, const char* type) {
  library.RegisterComponent(type, [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
    return o.AddComponent<View>();
  });
}

// Returns a copy, and an empty string for a missing label, so the getters built on it can be
// called on a view whose label was not bound.
std::string TextOf(const engine::UiText* text) { return text ? text->Text() : std::string(); }

engine::Vec3 WorldPositionOf(const engine::GameObject* object) {
  if (!object) return {};
  // This is the object's origin, which matches the visual middle only with a centred pivot.
  // WorldCentreOf is the one to use where the middle matters.
  const engine::Vec2 world = object->WorldPosition();
  return {world.x, world.y, 0.0f};
}

// The centre of a button's rectangle in world units, for a frame drawn on another canvas.
// Asked as its window opens, before the canvas has placed the new window, the button
// would answer its template's rectangle at the canvas's centre; and its object's origin
// is not its centre when the pivot is off the middle.
engine::Vec3 WorldCentreOf(const engine::GameObject* object) {
  if (!object) return {};
  const auto* rect = object->GetComponent<engine::RectTransform>();
  // An object without a rectangle has no centre to compute, so its origin stands in.
  if (!rect) return WorldPositionOf(object);
  // Until the canvas has run a layout pass the rectangle still holds the template's values, so the
  // pass is forced here, before GetRect is read below.
  if (!rect->HasLayout())
    if (engine::Canvas* canvas = engine::FindCanvas(*object)) canvas->UpdateLayout();
  // The rectangle's centre is in the object's own space; the world matrix brings in the position,
  // scale and rotation of the object and its parents.
  const engine::Vec2 world = object->WorldMatrix().Apply(rect->GetRect().Center());
  return {world.x, world.y, 0.0f};
}

void SetTextIfPresent(engine::UiText* text, const std::string& value) {
  if (text) text->SetText(value);
}

// "{0}" of a localized text replaced by `value`.
std::string Formatted(const contracts::ILocalization& localization, std::string_view key, const std::string& value) {
  std::string text = localization.Get(key);
  // Just the first "{0}" is replaced, and 3 is the length of that placeholder. With the value
  // "2d", a text "Left: {0}" becomes "Left: 2d"; a text without the placeholder comes back
  // unchanged.
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

void RegisterBattlePassComponents(engine::TemplateLibrary& library) {
  // One name stands for the whole set, because all seven types are registered together below. A
  // second call therefore returns before registering anything twice. A view added to this list
  // needs no check of its own.
  if (library.HasComponentType("BattlePassMainWindowView")) return;
  RegisterBattlePassView<BattlePassBeginWindowView>(library, "BattlePassBeginWindowView");
  RegisterBattlePassView<BattlePassEndWindowView>(library, "BattlePassEndWindowView");
  RegisterBattlePassView<BattlePassMainWindowView>(library, "BattlePassMainWindowView");
  RegisterBattlePassView<BattlePassPanelView>(library, "BattlePassPanelView");
  RegisterBattlePassView<BattlePassBuyPremiumWindowView>(library, "BattlePassBuyPremiumWindowView");
  RegisterBattlePassView<BattlePassGeneralInfoWindowView>(library, "BattlePassGeneralInfoWindowView");
  RegisterBattlePassView<BattlePassProgressInfoWindowView>(library, "BattlePassProgressInfoWindowView");
}

// ---- begin and end windows ----

void BattlePassSeasonWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonConfirm", templateName, OnConfirm);
  // The bind yields a reference, so the stored pointer is not null once this line has run. It
  // points at a component of the view's own object tree and is not owned here.
  _timeText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimeText", templateName);
  HideWhenCreated();
}

void BattlePassSeasonWindowView::SetTime(const std::string& text) { SetTextIfPresent(_timeText, text); }
std::string BattlePassSeasonWindowView::TimeText() const { return TextOf(_timeText); }

void BattlePassBeginWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  // The remaining time is read once per opening and written as finished text. Nothing in this
  // class refreshes it while the window stays up.
  _lazyView.Get().SetTime(
      Formatted(_localization, "UI/BATTLEPASS_TIME_LEFT",
                _formatter.GetDHMFormattedTime(engine::TimeSpan::FromSeconds(_time.GetRemainingTime()))));
}

void BattlePassBeginWindow::Listen(BattlePassBeginWindowView& view, engine::SubscriptionBag& bag) {
  // Closing and confirming go to the same handler, so the confirm button has no effect of its own
  // in this window.
  BackOn(bag, view.OnClose, view.OnConfirm);
}

void BattlePassEndWindow::Listen(BattlePassEndWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose, view.OnConfirm);
}

// ---- main window ----

void BattlePassRewardItemView::Bind(engine::GameObject& root, std::string_view templateName) {
  _root = &root;
  // The button and the three state marks may be absent from a template: they are looked up as
  // plain pointers and checked before use. The icon and the amount go through the binding helper,
  // which is given the template's name.
  _button = root.GetComponent<engine::Button>();
  _icon = &engine::BindChildComponent<engine::UiImage>(root, "Icon", templateName);
  _amount = &engine::BindChildComponent<engine::UiText>(root, "Amount", templateName);
  _ready = root.FindDeep("Ready");
  _done = root.FindDeep("Done");
  _lock = root.FindDeep("Lock");
}

void BattlePassRewardItemView::Show(const BattlePassRewardData* reward, EBattlePassStepState state,
                                    const std::string& icon, const std::string& amount) {
  // The state is stored before the early return, so it is up to date even for a step without a
  // reward, whose item is simply hidden.
  _state = state;
  if (_root) _root->SetActive(reward != nullptr);
  if (!reward) return;
  // An empty sprite name leaves the image as it is, so the template's own picture stays when no
  // icon was found.
  if (_icon && !icon.empty()) _icon->SetSprite(icon);
  SetTextIfPresent(_amount, amount);
  // At most one of the three marks is on at a time. Opened and Empty match none of them, so such
  // an item shows just its icon and amount.
  engine::SetActiveIfPresent(_ready, state == EBattlePassStepState::Ready);
  engine::SetActiveIfPresent(_done, state == EBattlePassStepState::Completed);
  engine::SetActiveIfPresent(_lock, state == EBattlePassStepState::Locked);
}

engine::Vec3 BattlePassRewardItemView::Position() const { return WorldPositionOf(_root); }

const std::string& BattlePassRewardItemView::AmountText() const {
  // The method returns a reference, so the empty answer needs storage that outlives the call; a
  // temporary string would dangle.
  static const std::string kNone;
  return _amount ? _amount->Text() : kNone;
}

void BattlePassMainWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonPremium", templateName, OnPremium);
  Connect("ButtonInfo", templateName, OnInfo);
  Connect("ButtonProgressInfo", templateName, OnProgressInfo);
  // The same object whose click is connected above, kept as well because the window hides it when
  // no purchase is possible and asks for its position.
  _premiumButton = Owner().FindDeep("ButtonPremium");
  _stepText = &engine::BindChildComponent<engine::UiText>(Owner(), "StepText", templateName);
  _pointsText = &engine::BindChildComponent<engine::UiText>(Owner(), "PointsText", templateName);
  _timeText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimeText", templateName);
  _premiumState = &engine::BindChildComponent<engine::UiText>(Owner(), "PremiumState", templateName);
  _progressFill = &engine::BindChildComponent<engine::UiImage>(Owner(), "ProgressFill", templateName);
  // The template decides how many rows there are: children are looked up as Row0, Row1, Row2 and
  // so on until a name is missing. With Row0, Row1 and Row3 present, two rows are bound, so the
  // numbering must have no gaps.
  for (std::size_t i = 0;; ++i) {
    engine::GameObject* row = Owner().FindDeep("Row" + std::to_string(i));
    if (!row) break;
    BattlePassStepRowView view;
    view.root = row;
    // The search starts from the row, not from Owner(), because each row has a child of this name
    // and the window has one too.
    view.stepText = &engine::BindChildComponent<engine::UiText>(*row, "StepText", templateName);
    view.reached = row->FindDeep("Reached");
    engine::GameObject* free = row->FindDeep("Free");
    engine::GameObject* premium = row->FindDeep("Premium");
    // A row lacking either track ends the scan, so every entry in _rows has both items bound. The
    // rows found before it are kept.
    if (!free || !premium) break;
    view.free.Bind(*free, templateName);
    view.premium.Bind(*premium, templateName);
    _rows.push_back(std::move(view));
  }
  // Subscribing waits until the list is complete, and the handlers capture the row's index instead
  // of an address, since push_back may move the entries while the list grows. The flag raised with
  // the index tells the premium track (true) from the free one (false).
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    if (auto* button = _rows[i].free.Button())
      _itemButtons += button->OnClick.Subscribe([this, i] { OnItemClick.Raise(i, false); });
    if (auto* button = _rows[i].premium.Button())
      _itemButtons += button->OnClick.Subscribe([this, i] { OnItemClick.Raise(i, true); });
  }
  HideWhenCreated();
}

void BattlePassMainWindowView::SetStep(const std::string& text) { SetTextIfPresent(_stepText, text); }

// The fill is a fraction of the bar, 0 for empty and 1 for full. It is passed on without clamping,
// so the range is up to the caller.
void BattlePassMainWindowView::SetPoints(const std::string& text, float fill) {
  SetTextIfPresent(_pointsText, text);
  if (_progressFill) _progressFill->SetFillAmount(fill);
}

void BattlePassMainWindowView::SetTime(const std::string& text) { SetTextIfPresent(_timeText, text); }
void BattlePassMainWindowView::SetPremiumState(const std::string& text) { SetTextIfPresent(_premiumState, text); }
void BattlePassMainWindowView::SetPremiumButton(bool visible) { engine::SetActiveIfPresent(_premiumButton, visible); }
engine::Vec3 BattlePassMainWindowView::BuyPremiumPosition() const { return WorldCentreOf(_premiumButton); }
std::string BattlePassMainWindowView::StepText() const { return TextOf(_stepText); }
std::string BattlePassMainWindowView::PointsText() const { return TextOf(_pointsText); }

// Chooses the bubble for a reward that is not being claimed: a localization key and whether to
// list the contents. A locked chest on the Final type gives REWARD_FINAL_TEXT with its items,
// while a locked single amount of another type gives REWARD_LOCKED_TEXT without them.
BattlePassRewardBubble RewardBubbleFor(EBattlePassStepState state, const BattlePassRewardData& reward) {
  using C = BattlePassRewardClickController;
  // The final reward has its own text while it is Opened or Locked. Once Completed it reads like
  // any other reward, since that case does not look at this flag.
  const bool final = reward.RewardType == EBattlePassRewardConfigType::Final;
  // Only what a chest or a design holds is worth listing: a single amount shows on the item.
  const bool chestItems = reward.IsChest;
  switch (state) {
    case EBattlePassStepState::Opened: return {final ? C::REWARD_FINAL_TEXT : C::REWARD_OPENED_TEXT, chestItems};
    case EBattlePassStepState::Locked: return {final ? C::REWARD_FINAL_TEXT : C::REWARD_LOCKED_TEXT, chestItems};
    case EBattlePassStepState::Completed: return {C::REWARD_COMPLETE_TEXT, false};
    // Covers Ready and Empty: no text, contents listed. ObtainRewardClick handles Ready before
    // calling this function, so from there just the remaining states arrive.
    default: return {"", true};
  }
}

// A tap has two outcomes: a Ready reward is claimed by its id, and any other state shows an
// explanatory bubble at the item's position.
void BattlePassRewardClickController::ObtainRewardClick(const BattlePassRewardClickData& clickData) {
  if (!clickData.RewardInfo) return;
  const BattlePassRewardData& reward = *clickData.RewardInfo;
  if (clickData.RewardState == EBattlePassStepState::Ready) {
    // A Ready reward with nothing in it is neither claimed nor explained; the tap ends at the
    // return below.
    if (!reward.Data.empty()) _currency.ObtainReward(reward.RewardId);
    return;
  }
  const BattlePassRewardBubble bubble = RewardBubbleFor(clickData.RewardState, reward);
  // An empty key means a bubble without text, so the localization is not asked for it.
  const std::string text = bubble.textKey.empty() ? std::string() : _localization.Get(bubble.textKey);
  // A null list stands for a bubble with text alone. Otherwise the address of the reward's own
  // list is handed over; no copy is made here.
  _rewardBubbleController.ShowBubbleWithText(bubble.showItems ? &reward.Data : nullptr, clickData.RewardBubblePosition,
                                             text, "BattlePass");
}

BattlePassMainWindow::BattlePassMainWindow(ui::LazyView<BattlePassMainWindowView>& view, IBattlePassStorage& storage,
                                           IBattlePassConfigProvider& config,
                                           IBattlePassRewardConfigProvider& rewardConfig,
                                           IBattlePassProgressController& progress, IBattlePassStepController& steps,
                                           IBattlePassTimeController& time, IBattlePassRewardClickController& clicks,
                                           economy::ICurrencyIconProvider& icons,
                                           economy::ICurrencyBehaviourModelProvider& formats,
                                           app::ITimeFormatter& formatter, contracts::ILocalization& localization,
                                           IBattlePassBuyingController& buying, ui::IUiController& uiController)
    : LazyViewWindow(view),
      _storage(storage),
      _config(config),
      _rewardConfig(rewardConfig),
      _progress(progress),
      _steps(steps),
      _time(time),
      _clicks(clicks),
      _icons(icons),
      _formats(formats),
      _formatter(formatter),
      _localization(localization),
      _buying(buying),
      _uiController(uiController) {
  // The subscription lasts beyond a single opening, hence the _open check: changes that arrive
  // while the window is closed are skipped, and OnBeforeOpen redraws everything anyway.
  _stepChange = _steps.OnRewardStateChange.Subscribe([this](const BattlePassRewardProgressData&) {
    if (_open) Redraw();
  });
}

// Finds the reward of one track at a zero-based step of the current season. Null means the season
// has no table for the track or the table has no such step. The object stays owned by the
// configuration's table, so callers must not delete it.
const BattlePassRewardData* BattlePassMainWindow::RewardAt(EBattlePassRewardConfigType track, std::int32_t step) const {
  const auto* table = _rewardConfig.GetRewardsStepData(_storage.SeasonId(), track);
  if (!table) return nullptr;
  const auto it = table->find(step);
  return it == table->end() ? nullptr : it->second.get();
}

EBattlePassStepState BattlePassMainWindow::StateAt(EBattlePassRewardConfigType track, std::int32_t step) {
  const auto* table = _storage.GetStepData(track);
  // A track without data and a step without an entry both read as Empty, so callers need no
  // separate check for missing progress.
  if (!table) return EBattlePassStepState::Empty;
  const auto it = table->find(step);
  return it == table->end() ? EBattlePassStepState::Empty : it->second.State;
}

void BattlePassMainWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  _open = true;
  // BattlePassOpenAutoController opens this window while the flag is set. Clearing it here covers
  // every way of opening, so the automatic opening does not repeat for the same notice.
  _storage.SetIsNotify(false);
  // The rows start one step before the player's, so the step just reached shows with
  // what leads to it.
  const auto rows = static_cast<std::int32_t>(_lazyView.Get().Rows().size());
  // The configuration lists the costs of moving between steps, so there is one step more than
  // there are costs: 30 costs make 31 steps.
  const auto steps = static_cast<std::int32_t>(_config.GetStepPointsData().size()) + 1;
  // With 31 steps and 5 rows, step 10 starts the rows at 9, step 0 at 0, and step 30 at 26, so
  // that the last row shows step 30. The inner max keeps the upper bound from dropping below zero
  // when there are more rows than steps, as std::clamp requires ordered bounds.
  _firstStep = std::clamp(_storage.CurrentStep() - 1, 0, std::max(0, steps - rows));
  // _open and _firstStep are set by now, so a step change raised during this update can already
  // redraw correctly. The Redraw after it shows the updated data even if no change was raised.
  _progress.UpdateData();
  Redraw();
}

void BattlePassMainWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  // From here on step changes no longer touch the view; the next opening draws it afresh.
  _open = false;
}

void BattlePassMainWindow::Listen(BattlePassMainWindowView& view, engine::SubscriptionBag& bag) {
  OnWindowShow.Raise();
  BackOn(bag, view.OnClose);
  // The offer and the two info screens are enqueued with the UI controller, not opened with
  // OpenSingle as the home panel does for this window.
  bag += view.OnPremium.Subscribe([this] { _uiController.OpenEnqueue(ui::EWindowType::BattlePassBuyPremium); });
  bag += view.OnInfo.Subscribe([this] { _uiController.OpenEnqueue(ui::EWindowType::BattlePassInfoGeneralScreen); });
  bag += view.OnProgressInfo.Subscribe(
      [this] { _uiController.OpenEnqueue(ui::EWindowType::BattlePassInfoProgressScreen); });
  bag += view.OnItemClick.Subscribe([this](std::size_t row, bool premium) { Click(row, premium); });
}

// Rewrites every text, mark and reward item from storage and configuration, keeping nothing
// between calls except _firstStep. It can therefore run at any moment while the window is open,
// and the rows keep their steps until the next opening.
void BattlePassMainWindow::Redraw() {
  auto& view = _lazyView.Get();
  const auto& costs = _config.GetStepPointsData();
  const std::int32_t current = _storage.CurrentStep();
  view.SetStep(Formatted(_localization, "UI/BATTLEPASS_MAIN_WINDOW_STEP", std::to_string(current + 1)));
  // Past the last cost the last one is used: with costs 100, 200, 300 and the zero-based step 3,
  // the index is held at 2 and the cost is 300. The empty check has to come first, since size() -
  // 1 would wrap around on an empty list.
  const std::int32_t cost = costs.empty() ? 0 : costs[std::clamp<std::size_t>(current, 0, costs.size() - 1)];
  // A score of 50 against a cost of 200 shows "50 / 200" and fills a quarter of the bar. A zero
  // cost gives an empty bar instead of a division by zero.
  view.SetPoints(std::to_string(_storage.ReceivedScores()) + " / " + std::to_string(cost),
                 cost > 0 ? static_cast<float>(_storage.ReceivedScores()) / static_cast<float>(cost) : 0.0f);
  view.SetTime(Formatted(_localization, "UI/BATTLEPASS_TIME_LEFT",
                         _formatter.GetDHMFormattedTime(engine::TimeSpan::FromSeconds(_time.GetRemainingTime()))));
  view.SetPremiumState(_localization.Get(_storage.IsPremiumActive() ? "UI/BATTLEPASS_MAIN_WINDOW_PREMIUM_ACTIVE"
                                                                    : "UI/BATTLEPASS_MAIN_WINDOW_PREMIUM_LOCKED"));
  view.SetPremiumButton(_buying.CanBuy());
  auto& rows = view.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::int32_t step = _firstStep + static_cast<std::int32_t>(i);
    auto& row = rows[i];
    SetTextIfPresent(row.stepText, std::to_string(step + 1));
    // The current step counts as reached, along with all the steps before it.
    engine::SetActiveIfPresent(row.reached, step <= current);
    for (bool premium : {false, true}) {
      const auto track = premium ? EBattlePassRewardConfigType::Premium : EBattlePassRewardConfigType::Free;
      const auto* reward = RewardAt(track, step);
      auto& item = premium ? row.premium : row.free;
      std::string icon, amount;
      // A reward with an empty list still gets its item and state mark, just without an icon or
      // amount. A list of several is represented by its first entry's icon.
      if (reward && !reward->Data.empty()) {
        const auto& first = reward->Data.front();
        _icons.GetIcon(first.Type(), [&icon](const std::string& sprite) {
          if (!sprite.empty()) icon = sprite;
        });
        // A chest shows how many entries it holds, so three entries give "x3"; any other reward
        // shows its first entry's amount in that currency's own format.
        amount = reward->IsChest ? "x" + std::to_string(reward->Data.size())
                                 : _formats.GetBehaviour(first.Type()).GetFormattedData(first);
      }
      // A null reward hides the item, which is how a step with a reward on one track alone leaves
      // the other side blank.
      item.Show(reward, StateAt(track, step), icon, amount);
    }
  }
}

void BattlePassMainWindow::Click(std::size_t row, bool premium) {
  // The same mapping as in Redraw: with _firstStep at 9, a tap on row 2 means step 11. Both must
  // change together, or a tap would act on a different reward from the one drawn.
  const std::int32_t step = _firstStep + static_cast<std::int32_t>(row);
  const auto track = premium ? EBattlePassRewardConfigType::Premium : EBattlePassRewardConfigType::Free;
  const auto* reward = RewardAt(track, step);
  if (!reward) return;
  auto& rows = _lazyView.Get().Rows();
  const engine::Vec3 position =
      row < rows.size() ? (premium ? rows[row].premium : rows[row].free).Position() : engine::Vec3{};
  // The state is read from storage at the moment of the tap, not from what the item last
  // displayed.
  _clicks.ObtainRewardClick({StateAt(track, step), position, reward});
}

// ---- golden pass offer ----

void BattlePassBuyPremiumWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonBuy", templateName, OnBuy);
  Connect("ButtonInfo", templateName, OnInfoClick);
  Connect("ButtonPreview", templateName, OnPreviewClick);
  _priceText = &engine::BindChildComponent<engine::UiText>(Owner(), "PriceText", templateName);
  _previewButton = Owner().FindDeep("ButtonPreview");
  HideWhenCreated();
}

void BattlePassBuyPremiumWindowView::SetPrice(const std::string& text) { SetTextIfPresent(_priceText, text); }
void BattlePassBuyPremiumWindowView::SetEnablePreviewButton(bool isOn) {
  engine::SetActiveIfPresent(_previewButton, isOn);
}
std::string BattlePassBuyPremiumWindowView::PriceText() const { return TextOf(_priceText); }
engine::Vec3 BattlePassBuyPremiumWindowView::PreviewPosition() const { return WorldCentreOf(_previewButton); }
bool BattlePassBuyPremiumWindowView::PreviewButtonShown() const {
  return _previewButton && _previewButton->ActiveSelf();
}

BattlePassBuyPremiumWindow::BattlePassBuyPremiumWindow(ui::LazyView<BattlePassBuyPremiumWindowView>& view,
                                                       IBattlePassBuyingController& buying,
                                                       IBattlePassPreviewController& preview,
                                                       ui::IUiController& uiController)
    : LazyViewWindow(view), _buying(buying), _preview(preview), _uiController(uiController) {
  // The golden rewards window follows the purchase and leads on from there: the shop
  // must not open over it.
  _bought = _buying.OnPremiumBought.Subscribe([this] { _isOpenAfterBank = _isPreview = false; });
}

// Follows two marks across window switches. Shop to this offer sets _isOpenAfterBank; leaving for
// the cutscene sets _isPreview; coming back from the main window clears _isPreview and keeps the
// first mark. OnAfterClose then knows whether to return to the shop.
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
    // Switches in the middle of a preview change nothing, and closing to the main window keeps the
    // mark because OnAfterClose still depends on it.
    if (_isPreview || (oldWindow == W::BattlePassBuyPremium && newWindow == W::MainWindow)) return;
  }
  // Every other switch recomputes the mark, so it becomes true just on the way from the shop to
  // this offer and is dropped on any unrelated move.
  _isOpenAfterBank = oldWindow == W::Shop && newWindow == W::BattlePassBuyPremium;
}

void BattlePassBuyPremiumWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  // Price and preview availability are asked for on each opening, so a change between two openings
  // is picked up.
  _lazyView.Get().SetPrice(_buying.PriceText());
  // The level scene's preview controller never has one.
  _lazyView.Get().SetEnablePreviewButton(_preview.IsPreviewAble());
}

void BattlePassBuyPremiumWindow::Listen(BattlePassBuyPremiumWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
  bag += view.OnBuy.Subscribe([this] { _buying.BuyPremium(); });
  bag +=
      view.OnInfoClick.Subscribe([this] { _uiController.OpenEnqueue(ui::EWindowType::BattlePassInfoGeneralScreen); });
  bag += view.OnPreviewClick.Subscribe([this] { _preview.ShowPreview({}); });
}

void BattlePassBuyPremiumWindow::OnAfterClose() {
  LazyViewWindow::OnAfterClose();
  // Going into the preview also closes this window, and the shop must not open over the cutscene;
  // hence the second condition. After a purchase both marks are already cleared, so nothing opens
  // here either.
  if (_isOpenAfterBank && !_isPreview) _uiController.OpenSingle(ui::EWindowType::Shop);
}

// ---- info pages ----

void BattlePassInfoWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  HideWhenCreated();
}

// ---- home panel ----

void BattlePassPanelView::BindView(std::string_view templateName) {
  _progressText = &engine::BindChildComponent<engine::UiText>(Owner(), "ProgressText", templateName);
  _marker = Owner().FindDeep("Marker");
  // The whole panel is the button, so it is looked up on the owner itself. Without one the panel
  // still shows progress but does not react to taps.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

void BattlePassPanelView::SetProgress(const std::string& text) { SetTextIfPresent(_progressText, text); }
void BattlePassPanelView::SetMarker(bool visible) { engine::SetActiveIfPresent(_marker, visible); }
std::string BattlePassPanelView::ProgressText() const { return TextOf(_progressText); }
bool BattlePassPanelView::MarkerShown() const { return _marker && _marker->ActiveSelf(); }

BattlePassPanel::BattlePassPanel(BattlePassPanelView& view, IBattlePassStorage& storage,
                                 ui::IUiController& uiController, ui::IPanelAttachSettingsProvider& attachSettings,
                                 IEventBattlePassAnalyticsHelper& analytics)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _storage(storage),
      _uiController(uiController),
      _analytics(analytics) {
  // The marker starts hidden whatever the template says, until UpdateMarker reports a reward that
  // is ready.
  _view.SetMarker(false);
}

void BattlePassPanel::ShowPanel() {
  // The season's wish is recorded whichever window is current, while Show runs at once just when
  // the main window is.
  _seasonShown = true;
  if (_uiController.Current() == ui::EWindowType::MainWindow) Show();
}

void BattlePassPanel::HidePanel() {
  _seasonShown = false;
  Hide();
}

void BattlePassPanel::UpdateMarker(bool rewardReady) { _view.SetMarker(rewardReady); }

void BattlePassPanel::OnBeforeShow() {
  _view.SetProgress(std::to_string(_storage.CurrentStep() + 1));
  _viewClick = _view.OnClick.Subscribe([this] {
    _onClick.Raise(*this);
    // The window names are set before the window opens, so a report sent during the opening
    // already finds them in place.
    _analytics.SetCurrentWindow("MainEventWindow");
    _analytics.SetPreviousWindow("meta");
    _uiController.OpenSingle(ui::EWindowType::BattlePassMainScreen);
  });
}

// Returns true when it has opened the window, so a caller can tell whether this attempt took the
// screen. The notice flag is not cleared here; the main window does that as it opens.
bool BattlePassOpenAutoController::TryOpenWindow() {
  if (!_storage.IsNotify()) return false;
  _uiController.OpenSingle(ui::EWindowType::BattlePassMainScreen);
  return true;
}

}  // namespace events
