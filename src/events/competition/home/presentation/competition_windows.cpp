/*
 * Decides which competition window answers a request and fills the windows that open. Taps and
 * outside requests reach the opening handler, which sends them to the main window, the final
 * rewarding or the leaderboard's door; the door checks the connection and the event's state before
 * it picks a window. Each window fills its lazily made view in OnBeforeOpen, then refreshes the
 * timer through CustomUpdate while its countdown runs. Icons come through callbacks that may
 * outlast a window, so these test a shared flag before they touch the view. Stage and state are
 * read from storage at each decision, not kept here.
 */
#include "events/competition/home/presentation/competition_windows.h"

#include <algorithm>
#include <memory>

#include "app/internet_check.h"
#include "app/time_texts.h"
#include "config/content_limit.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/fetchables_json.h"
#include "contracts/localization/format_indexed.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "events/common/ports/chest_event.h"
#include "events/competition/home/competition_home.h"
#include "events/competition/home/presentation/competition_widgets.h"
#include "events/competition/model/competition_bots.h"
#include "events/competition/model/competition_controller.h"
#include "meta/interaction/presentation/interaction_executors.h"
#include "storage/player_records.h"
#include "ui/simple_windows/play_level_opening.h"

namespace events {

using S = EEventCompetitionState;

// ---- scoring booster icons ----

engine::Result<EventCompetitionBoostIconDatabaseAsset> ReadBoostIconDatabase(const std::string& text) {
  using codec::ListOf;
  using codec::Record;
  // Built on the first call and never destroyed, so both codecs stay valid until the process ends.
  // The entry codec comes first because the table's two lists are built from it.
  static const auto& icon = *new auto(
      Record<BoostIconData>(codec::Rules::Content)
          .Field("BoostId", &BoostIconData::BoostId, codec::Number<EBoostId>{}, codec::Presence::Required)
          .Field("Icon", &BoostIconData::Icon, contracts::AtlasedSpriteReferenceCodec(), codec::Presence::Required));
  static const auto& table = *new auto(
      Record<EventCompetitionBoostIconDatabaseAsset>(codec::Rules::Content)
          .Field("_icons", &EventCompetitionBoostIconDatabaseAsset::_icons, ListOf<BoostIconData>(icon))
          .Field("_bigIcons", &EventCompetitionBoostIconDatabaseAsset::_bigIcons, ListOf<BoostIconData>(icon)));
  return table.ReadText(text);
}

// Looks only at the big icons; the small list plays no part here. With several entries for one
// booster the first wins.
void EventCompetitionBoostIconProvider::GetSprite(EBoostId boostId, SpriteCallback onCallback) {
  const auto& icons = _icons.BigIcons();
  const auto found =
      std::find_if(icons.begin(), icons.end(), [boostId](const BoostIconData& d) { return d.BoostId == boostId; });
  if (found == icons.end()) {
    // Answers before GetSprite returns, so a caller must be ready for the callback to run inside
    // its own call.
    if (onCallback) onCallback(nullptr);
    return;
  }
  // The name is lent by address for the length of the callback; a receiver that needs it longer
  // has to copy it.
  _atlased.Load(found->Icon, [onCallback = std::move(onCallback)](const std::string& sprite) {
    if (onCallback) onCallback(&sprite);
  });
}

// The order of the configured list decides. Null means that no booster is marked as an event one,
// and the windows then leave out its name and picture.
const EventCompetitionBoosterData* FirstEventBooster(const IEventCompetitionConfigProvider& config) {
  for (const auto& booster : config.GetAllBoosters())
    if (booster.EventBooster()) return &booster;
  return nullptr;
}

// ---- countdown ----

void CompetitionCountdown::Tick(app::ITimeFormatter& formatter, double seconds,
                                const std::function<void(const std::string&)>& write) {
  // After the stop nothing is written until Start is called again, so the last text stays on the
  // label.
  if (!_updateTime) return;
  // Written before the test for the end, so the tick that first sees 0 or less still shows its
  // text: 0.4 s left writes and goes on, 0 writes and stops.
  write(formatter.GetColonFormattedTime(seconds, app::ETimeFormat::HMS, false));
  if (seconds <= 0.0) _updateTime = false;
}

// ---- the leaderboard's door ----

bool CompetitionOnline(const app::ICheckInternetConnection* internet, const IEventCompetitionStorage& storage) {
  // A null checker counts as offline.
  return internet && internet->IsInternetConnection() && !storage.TestNoInternet();
}

EventCompetitionLeaderboardsOpenningBehaviour::EventCompetitionLeaderboardsOpenningBehaviour(
    ui::IUiController& ui, const app::ICheckInternetConnection* internet, IEventCompetitionRatingController& rating,
    IEventCompetitionLeaderboards& leaderboards, IEventCompetitionStorage& storage)
    : _ui(ui), _internet(internet), _rating(rating), _leaderboards(leaderboards), _storage(storage) {
  // The door's own event follows the end of the leaderboard's opening, not the request to open it.
  _openningDone = _leaderboards.OnOpenningDone.Subscribe([this] { OnLeaderboardsOpen.Raise(); });
}

bool EventCompetitionLeaderboardsOpenningBehaviour::TryOpenLeaderboardsOrOther() {
  if (!_storage.EventRunning()) return false;
  // The connection is tested before the state, so an offline player gets the no-internet window
  // even while scores are being calculated.
  if (!CompetitionOnline(_internet, _storage)) {
    _ui.OpenSingle(ui::EWindowType::EventCompetitionNoInternet);
    return false;
  }
  const S state = _storage.EventState();
  if (state == S::SecondStageCalculatingScores) {
    _ui.OpenSingle(ui::EWindowType::EventCompetitionCalculatingScores);
    return false;
  }
  ELeaderboardOpenReason reason = ELeaderboardOpenReason::NoReason;
  // Final rewarding outranks a changed place: if both hold, the reason given is FinalRewarding.
  if (state == S::SecondStageRewarding)
    reason = ELeaderboardOpenReason::FinalRewarding;
  else if (_rating.PlaceChanged(_storage.LastSeenPlace()))
    reason = ELeaderboardOpenReason::PosiitonChanged;
  // Handed over before the window is requested, so the leaderboard has its reason by the time it
  // opens.
  _leaderboards.SetOpenningReason(reason);
  _ui.OpenSingle(ui::EWindowType::EventCompetitionLeaderboards);
  return true;
}

// A pure query that opens nothing. It also demands one of two second-stage states, which
// TryOpenLeaderboardsOrOther does not, so the two can differ.
bool EventCompetitionLeaderboardsOpenningBehaviour::CanShowLeaderboards() {
  const S state = _storage.EventState();
  return _storage.EventRunning() && CompetitionOnline(_internet, _storage) &&
         (state == S::SecondStageScoring || state == S::SecondStageRewarding);
}

void EventCompetitionLeaderboardsOpenningBehaviour::Dispose() {
  // Cuts the incoming link before the outgoing listeners are dropped, since its callback raises
  // that event through this object.
  _openningDone.Reset();
  OnLeaderboardsOpen.Clear();
}

// ---- window-opening handler ----

EventCompetitionWindowOpenningHandler::EventCompetitionWindowOpenningHandler(
    IEventCompetitionFinalRewardingController& finalRewarding, meta::IOpenWindowInteractionHandler* openWindow,
    IEventCompetitionStorage& storage, ui::IUiController& ui,
    IEventCompetitionLeaderboardsOpenningBehaviour& leaderboards)
    : _finalRewarding(finalRewarding), _storage(storage), _ui(ui), _leaderboards(leaderboards) {
  // The request source is optional; without it the handler still answers direct calls.
  if (!openWindow) return;
  _windowOpenRequest = openWindow->OnWindowOpenRequest.Subscribe([this](ui::EWindowType type) {
    // The three types share one route, so what opens depends on the present state and not on the
    // type asked for. A request for the no-internet window made online during second-stage scoring
    // leads to the leaderboard.
    if (type != ui::EWindowType::EventCompetitionLeaderboards && type != ui::EWindowType::EventCompetitionNoInternet &&
        type != ui::EWindowType::EventCompetitionCalculatingScores)
      return;
    OnHandleWindowOpen.Raise();
    TryLaunchFinalRewardingOrOpenLeaderboards();
  });
}

void EventCompetitionWindowOpenningHandler::TryOpenEventWindowOrLeaderboards() {
  // Raised before the choice, so listeners hear of the tap whichever window follows.
  OnHandleWindowOpen.Raise();
  // Stage 0 and second-stage scoring both lead to the main window. In a later stage with another
  // state, such as calculating or rewarding, the tap goes straight to the rewarding or the
  // leaderboard's door.
  if (_storage.CurrentStage() != 0 && _storage.EventState() != S::SecondStageScoring) {
    TryLaunchFinalRewardingOrOpenLeaderboards();
    return;
  }
  _ui.OpenEnqueue(ui::EWindowType::EventCompetition);
}

void EventCompetitionWindowOpenningHandler::TryLaunchFinalRewardingOrOpenLeaderboards() {
  // Rewarding goes to its controller without the door's connection check. This method raises no
  // OnHandleWindowOpen; its two callers here have done so already.
  if (_storage.EventState() == S::SecondStageRewarding) {
    _finalRewarding.TryRewardPlayer(S::SecondStageRewarding);
    return;
  }
  _leaderboards.TryOpenLeaderboardsOrOther();
}

void EventCompetitionWindowOpenningHandler::Dispose() {
  // The subscription's callback uses this object, so it goes first.
  _windowOpenRequest.Reset();
  OnHandleWindowOpen.Clear();
}

// ---- the competition window ----

void EventCompetitionWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonHelp", templateName, OnHelp);
  Connect("ButtonContinue", templateName, OnContinue);
  _description = &engine::BindChildComponent<engine::UiText>(Owner(), "Description", templateName);
  _buttonContinueText = &engine::BindChildComponent<engine::UiText>(Owner(), "ButtonContinueText", templateName);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  _eventProgressBar =
      &engine::BindChildComponent<EventProgressBarInWindowView>(Owner(), "EventProgressBar", templateName);
  // The bar looks up its own children in a second pass. Until that has run its setters have no
  // components to write to.
  _eventProgressBar->BindView(templateName);
  HideWhenCreated();
}

void EventCompetitionWindowView::SetTimer(const std::string& text) { _timerText->SetText(text); }
void EventCompetitionWindowView::SetDescription(const std::string& text) { _description->SetText(text); }
void EventCompetitionWindowView::SetButtonContinueText(const std::string& text) { _buttonContinueText->SetText(text); }
void EventCompetitionWindowView::ShowProgress(bool show) { _eventProgressBar->ShowProgress(show); }
std::string EventCompetitionWindowView::TimerText() const { return _timerText->Text(); }
std::string EventCompetitionWindowView::DescriptionText() const { return _description->Text(); }
std::string EventCompetitionWindowView::ButtonContinueText() const { return _buttonContinueText->Text(); }

// The view can be reused between openings, so each one sets the texts, the button and the bar's
// visibility anew for the current stage.
void EventCompetitionWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  auto& view = _lazyView.Get();
  // Has to precede the CustomUpdate call below: a countdown that is not running writes nothing,
  // and the window would open with an old timer text.
  _countdown.Start();
  const EventCompetitionBoosterData* booster = FirstEventBooster(_s.config);
  if (_s.storage.CurrentStage() != 0)
    FillSecondStage(view, booster);
  else
    FillFirstStage(view, booster);
  CustomUpdate(0.0f);
}

void EventCompetitionWindow::FillSecondStage(EventCompetitionWindowView& view,
                                             const EventCompetitionBoosterData* booster) {
  std::string description = _s.localization.Get(DescriptionStage2);
  // This text takes one argument, the booster's localized name. Without a booster the localized
  // string goes out unformatted.
  if (booster) description = contracts::FormatIndexed(description, {_s.localization.Get(booster->Localization())});
  view.SetDescription(description);
  view.SetButtonContinueText(_s.localization.Get(LeaderBoards));
  // The bar counts towards the first stage's goal, so later stages hide it; FillFirstStage
  // switches it back on.
  view.ShowProgress(false);
}

void EventCompetitionWindow::FillFirstStage(EventCompetitionWindowView& view,
                                            const EventCompetitionBoosterData* booster) {
  const std::int32_t required = _s.config.GetRequiredScoresForFirstStage();
  std::string description = _s.localization.Get(DescriptionStage1);
  // The arguments go by position: the required score first, the booster's name second.
  if (booster)
    description =
        contracts::FormatIndexed(description, {std::to_string(required), _s.localization.Get(booster->Localization())});
  view.SetDescription(description);
  view.SetButtonContinueText(_s.localization.Get(Participate));
  // Both icon callbacks below keep this reference together with a shared copy of the alive flag.
  // After Dispose the flag is false and they leave the bar alone.
  ProgressView& bar = view.EventProgressBar();
  // Icons arrive later, even after the window has closed: they still belong on its bar.
  if (const auto* reward = _s.config.GetReward(_s.storage.CurrentStage(), -1))
    _s.rewardBoxIcons.GetRewardIcon(economy::EBoxIconType::SmallWithOutline, reward->ChestDataId(),
                                    [&bar, alive = _alive](const economy::AssetReferenceSpriteModel* model) {
                                      if (*alive && model) bar.SetRewardBox(model->Sprite);
                                    });
  if (booster)
    _s.boostIcons.GetSprite(booster->BoostId(), [&bar, alive = _alive](const std::string* sprite) {
      if (*alive && sprite) bar.SetBoost(*sprite);
    });
  const std::int32_t current = _s.currency.GetCurrency(economy::ECurrencyType::CompetitionEventScore);
  view.ShowProgress(true);
  bar.SetProgress(current, required);
  // 30 of 120 points gives 0.25. 150 of 120 gives 1.25, which SetProgressValue cuts to 1. A
  // requirement of 0 or less shows a full bar and avoids the division.
  bar.SetProgressValue(required > 0 ? static_cast<float>(current) / static_cast<float>(required) : 1.0f);
}

void EventCompetitionWindow::CustomUpdate(float) {
  // Updates may come before the view has been made, and there is no label to write to then.
  if (!_lazyView.IsCreated()) return;
  auto& view = _lazyView.Get();
  // Stage and state are read at each tick, so the countdown moves on to the new state's time if
  // the event changes state while the window is open.
  _countdown.Tick(_s.timeFormatter, _s.clock.GetStateTimeLeft(_s.storage.CurrentStage(), _s.storage.EventState()),
                  [&view](const std::string& text) { view.SetTimer(text); });
}

void EventCompetitionWindow::Listen(EventCompetitionWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
  bag += view.OnContinue.Subscribe([this] { OnContinue(); });
  bag += view.OnHelp.Subscribe([this] { _s.ui.OpenEnqueue(ui::EWindowType::EventCompetitionTutorial); });
  bag += view.EventProgressBar().OnRewardBoxClick.Subscribe([this] { OnRewardBox(); });
}

// The order of the tests matters: time that has run out closes the window whatever the stage, and
// the later-stage test comes before the level branches, which therefore serve stage 0 only.
void EventCompetitionWindow::OnContinue() {
  if (_s.clock.GetPureTimeLeft() <= 0.0) {
    Back();
    return;
  }
  if (_s.storage.CurrentStage() != 0) {
    _s.leaderboards.TryOpenLeaderboardsOrOther();
    return;
  }
  // All three services are optional, and if one is null the player goes to the normal level
  // window. The comparison includes the last level: with a last level of 100, level 100 takes this
  // branch and level 99 does not.
  if (_s.contentLimit && _s.progress && _s.chest && _s.progress->Level() >= _s.contentLimit->LastLevelNumber() &&
      _s.chest->IsEventActive()) {
    _s.ui.OpenSingle(ui::EWindowType::SandboxEvent);
    return;
  }
  _s.playLevel.OpenPlayLevelWindowOrOther();
}

// The sound answers every tap, even when no reward is configured and no bubble follows.
void EventCompetitionWindow::OnRewardBox() {
  _s.audio.PlaySound(contracts::ECommonAudio::TAP);
  const auto* reward = _s.config.GetReward(_s.storage.CurrentStage(), -1);
  if (!reward) return;
  // The position is taken at the tap, so the bubble starts from where the box is at that moment.
  _s.rewardBubble.ShowBubbleWithText(&reward->Items(), _lazyView.Get().EventProgressBar().RewardBoxPosition(), "", "");
}

// ---- the help window ----

void EventCompetitionTutorialView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  _boost = &engine::BindChildComponent<engine::UiImage>(Owner(), "Boost", templateName);
  HideWhenCreated();
}

void EventCompetitionTutorialView::SetBoost(const std::string& sprite) { _boost->SetSprite(sprite); }
const std::string& EventCompetitionTutorialView::BoostSprite() const { return _boost->Sprite(); }

void EventCompetitionTutorial::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  const EventCompetitionBoosterData* booster = FirstEventBooster(_config);
  // Without an event booster the window still opens, with the picture its view already has.
  if (!booster) return;
  auto& view = _lazyView.Get();
  // The callback can run at once or after the window has closed. The flag, cleared in Dispose,
  // decides whether the view may still be touched.
  _boostIcons.GetSprite(booster->BoostId(), [&view, alive = _alive](const std::string* sprite) {
    if (*alive && sprite) view.SetBoost(*sprite);
  });
}

// ---- the two stand-ins ----

void EventCompetitionCountdownWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonHelp", templateName, OnHelp);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  // Looked up as an optional child, unlike the timer text: the pointer stays null when the
  // template has no such object.
  _timer = Owner().FindDeep("Timer");
  HideWhenCreated();
}

void EventCompetitionCountdownWindowView::SetTimer(const std::string& text) { _timerText->SetText(text); }
void EventCompetitionCountdownWindowView::ShowTimer(bool show) { engine::SetActiveIfPresent(_timer, show); }
std::string EventCompetitionCountdownWindowView::TimerText() const { return _timerText->Text(); }
// With no separate holder nothing can hide the timer, so it counts as shown.
bool EventCompetitionCountdownWindowView::TimerShown() const { return !_timer || _timer->ActiveSelf(); }

// Inherited names need "this->" here because the base class depends on TView and plain lookup
// would not find them.
template <typename TView>
void EventCompetitionCountdownWindow<TView>::CustomUpdate(float) {
  if (!this->_lazyView.IsCreated()) return;
  auto& view = this->_lazyView.Get();
  // CountdownState comes from the derived window: one fixes the state, the other follows the
  // storage.
  _countdown.Tick(_timeFormatter, _clock.GetStateTimeLeft(_storage.CurrentStage(), CountdownState()),
                  [&view](const std::string& text) { view.SetTimer(text); });
}

template <typename TView>
void EventCompetitionCountdownWindow<TView>::Listen(TView& view, engine::SubscriptionBag& bag) {
  this->BackOn(bag, view.OnClose);
  bag += view.OnHelp.Subscribe([this] { _ui.OpenEnqueue(ui::EWindowType::EventCompetitionTutorial); });
}

// The bodies of CustomUpdate and Listen live in this file, so the linker finds them only for the
// view types instantiated here. Another view type needs its own line.
template class EventCompetitionCountdownWindow<EventCompetitionCalculatingScoresView>;
template class EventCompetitionCountdownWindow<EventCompetitionNoInternetView>;

void EventCompetitionCalculatingScores::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  // Started before the first CustomUpdate, so the label is filled before the window appears.
  _countdown.Start();
  CustomUpdate(0.0f);
}

void EventCompetitionNoInternet::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  // The final reward waits for no clock: nothing to count down.
  const bool counts = _storage.EventState() != S::SecondStageRewarding;
  // Set at every opening in both directions, since an earlier one may have left the timer hidden.
  _lazyView.Get().ShowTimer(counts);
  // The countdown stays stopped on this path, so later updates write nothing to the hidden label.
  if (!counts) return;
  _countdown.Start();
  CustomUpdate(0.0f);
}

void RegisterCompetitionWindowComponents(engine::TemplateLibrary& library) {
  // Called outside the check below because it has its own. The main window's view looks for the
  // bar component that this call registers.
  RegisterCompetitionWidgetComponents(library);
  if (library.HasComponentType("EventCompetitionWindowView")) return;
  library.RegisterComponent("EventCompetitionWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventCompetitionWindowView>();
                            });
  library.RegisterComponent("EventCompetitionTutorialView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventCompetitionTutorialView>();
                            });
  library.RegisterComponent("EventCompetitionCalculatingScoresView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventCompetitionCalculatingScoresView>();
                            });
  library.RegisterComponent("EventCompetitionNoInternetView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventCompetitionNoInternetView>();
                            });
}

}  // namespace events
