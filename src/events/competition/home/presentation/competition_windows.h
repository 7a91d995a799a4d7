/*
 * Declares the windows, their views and the small services that choose and feed them. A view holds
 * pointers into its template and raises plain events; its window subscribes to them, fills the
 * view and passes requests on through interfaces. The countdown is a flag and a write callback
 * that the timed windows own and drive from CustomUpdate. Services are held by reference, so they
 * must outlive the objects that receive them, while pointers mark those that may be absent.
 * Dispose ends the subscriptions and, where icons load late, also clears a shared flag.
 */
#pragma once
// The competition's windows in the home scene: its main page (EventCompetition 115),
// the help window (EventCompetitionTutorial 121), the two that stand in for the
// leaderboard (no internet 117, scores being calculated 118), the choice of what opens
// when something asks for the leaderboard, the handler of taps on the panel and on home
// objects, and the pictures of the scoring boosters.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_loop.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "events/competition/model/competition_config.h"
#include "events/competition/model/competition_storage.h"
#include "ui/simple_windows/simple_windows.h"

namespace config {
// Used in this header only through pointers and references, so forward declarations are enough.
// Code that calls into these types needs their own headers.
class IContentLimitDataProvider;
}
namespace storage {
class IPlayerProgressStorage;
}
namespace app {
class ICheckInternetConnection;
class ITimeFormatter;
}  // namespace app
namespace contracts {
class ICommonAudioController;
class ILocalization;
}  // namespace contracts
namespace economy {
class ICurrencyStorage;
class IRewardBoxIconProvider;
class IRewardBubbleController;
}  // namespace economy
namespace engine {
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace meta {
class IOpenWindowInteractionHandler;
}
namespace ui {
class IPlayLevelWindowOpeningBehaviour;
}

namespace events {

class IEventCompetitionFinalRewardingController;
class IEventChestController;
class IEventCompetitionRatingController;
class IEventCompetitionTimeController;
// Code that calls methods on the bar returned by EventProgressBar() has to include the widgets
// header.
class EventProgressBarInWindowView;

// ---- scoring booster icons ----

struct BoostIconData {
  // The default matters only for entries built in code: the reader demands both fields in each
  // entry.
  EBoostId BoostId = EBoostId::SmallBomb;
  contracts::AssetReferenceAtlasedSprite Icon;
};

// content/events/competition/boost_icons.json: "_icons" and "_bigIcons".
struct EventCompetitionBoostIconDatabaseAsset {
  // Open members, because the reader's codec fills them through member pointers. Other code reads
  // them through the accessors.
  std::vector<BoostIconData> _icons;
  // The list that EventCompetitionBoostIconProvider searches.
  std::vector<BoostIconData> _bigIcons;
  const std::vector<BoostIconData>& Icons() const { return _icons; }
  const std::vector<BoostIconData>& BigIcons() const { return _bigIcons; }
};
engine::Result<EventCompetitionBoostIconDatabaseAsset> ReadBoostIconDatabase(const std::string& text);

class IEventCompetitionBoostIconProvider {
 public:
  virtual ~IEventCompetitionBoostIconProvider() = default;
  // The sprite's name, or nullptr at once for a booster without a big icon.
  using SpriteCallback = std::function<void(const std::string* sprite)>;
  // The callback may run inside this call or later, so whatever it captures must stay valid until
  // then or be guarded, as the windows do with their alive flag. The string it gets is only lent
  // for the call.
  virtual void GetSprite(EBoostId boostId, SpriteCallback onCallback) = 0;
};

// Owns its icon table but borrows the atlas loader, which has to live at least as long.
class EventCompetitionBoostIconProvider : public IEventCompetitionBoostIconProvider {
 public:
  EventCompetitionBoostIconProvider(EventCompetitionBoostIconDatabaseAsset icons,
                                    contracts::IFetchablesAtlasedController& atlased)
      : _icons(std::move(icons)), _atlased(atlased) {}
  void GetSprite(EBoostId boostId, SpriteCallback onCallback) override;

 private:
  EventCompetitionBoostIconDatabaseAsset _icons;
  contracts::IFetchablesAtlasedController& _atlased;
};

// The first configured event booster, which both pages name and picture.
const EventCompetitionBoosterData* FirstEventBooster(const IEventCompetitionConfigProvider& config);

// ---- countdown shared by the windows ----

// Writes the time left each frame while running and stops at 0, leaving its last text.
class CompetitionCountdown {
 public:
  // Sets the flag and writes nothing; the text appears at the next Tick. The windows therefore
  // call CustomUpdate(0.0f) straight after it.
  void Start() { _updateTime = true; }
  void Stop() { _updateTime = false; }
  bool Running() const { return _updateTime; }
  // Calls write at most once and before it returns, so a lambda that captures local references is
  // fine here. It does not measure time itself: the caller passes the seconds left.
  void Tick(app::ITimeFormatter& formatter, double seconds, const std::function<void(const std::string&)>& write);

 private:
  bool _updateTime = false;
};

// ---- the leaderboard's door ----

enum class ELeaderboardOpenReason : std::int32_t { NoReason = 0, PosiitonChanged = 1, FinalRewarding = 2 };

class IEventCompetitionLeaderboards {
 public:
  virtual ~IEventCompetitionLeaderboards() = default;
  // The window is open and its list's opening scroll is over.
  engine::Event<> OnOpenningDone;
  // To be set before the leaderboard window is requested, as TryOpenLeaderboardsOrOther does on
  // each opening.
  virtual void SetOpenningReason(ELeaderboardOpenReason reason) = 0;
};

class IEventCompetitionLeaderboardsOpenningBehaviour {
 public:
  virtual ~IEventCompetitionLeaderboardsOpenningBehaviour() = default;
  // Raised when the leaderboard's opening is over, which comes later than a true result from the
  // method below.
  engine::Event<> OnLeaderboardsOpen;
  // True when the leaderboard itself was asked to open.
  virtual bool TryOpenLeaderboardsOrOther() = 0;
  // Tells whether the leaderboard is fit to show, without opening a window or changing state.
  virtual bool CanShowLeaderboards() = 0;
};

// Whether the competition can reach its server now: a reachable network by the last
// check and the testing flag clear.
bool CompetitionOnline(const app::ICheckInternetConnection* internet, const IEventCompetitionStorage& storage);

// Turns a wish to see the leaderboard into one of three windows or none. It relays the
// leaderboard's end of opening, so its listeners need not know the leaderboard itself.
class EventCompetitionLeaderboardsOpenningBehaviour : public IEventCompetitionLeaderboardsOpenningBehaviour,
                                                      public engine::IDisposable {
 public:
  EventCompetitionLeaderboardsOpenningBehaviour(ui::IUiController& ui, const app::ICheckInternetConnection* internet,
                                                IEventCompetitionRatingController& rating,
                                                IEventCompetitionLeaderboards& leaderboards,
                                                IEventCompetitionStorage& storage);
  bool TryOpenLeaderboardsOrOther() override;
  bool CanShowLeaderboards() override;
  void Dispose() override;

 private:
  ui::IUiController& _ui;
  // May be null, which is treated as no connection.
  const app::ICheckInternetConnection* _internet;
  IEventCompetitionRatingController& _rating;
  IEventCompetitionLeaderboards& _leaderboards;
  IEventCompetitionStorage& _storage;
  // Its callback captures this object, so Dispose resets it before the relayed event is cleared.
  engine::Subscription _openningDone;
};

// ---- window-opening handler ----

class IEventCompetitionWindowOpenningHandler {
 public:
  virtual ~IEventCompetitionWindowOpenningHandler() = default;
  // Raised before a choice is made, for a panel tap and for an accepted window request. A direct
  // call of TryLaunchFinalRewardingOrOpenLeaderboards does not raise it.
  engine::Event<> OnHandleWindowOpen;
  // A tap on the panel.
  virtual void TryOpenEventWindowOrLeaderboards() = 0;
  // The part shared by panel taps and window requests: it starts the rewarding when that state is
  // reached and otherwise asks the leaderboard's door.
  virtual void TryLaunchFinalRewardingOrOpenLeaderboards() = 0;
};

class EventCompetitionWindowOpenningHandler : public IEventCompetitionWindowOpenningHandler,
                                              public engine::IDisposable {
 public:
  EventCompetitionWindowOpenningHandler(IEventCompetitionFinalRewardingController& finalRewarding,
                                        meta::IOpenWindowInteractionHandler* openWindow,
                                        IEventCompetitionStorage& storage, ui::IUiController& ui,
                                        IEventCompetitionLeaderboardsOpenningBehaviour& leaderboards);
  void TryOpenEventWindowOrLeaderboards() override;
  void TryLaunchFinalRewardingOrOpenLeaderboards() override;
  void Dispose() override;

 private:
  IEventCompetitionFinalRewardingController& _finalRewarding;
  IEventCompetitionStorage& _storage;
  ui::IUiController& _ui;
  IEventCompetitionLeaderboardsOpenningBehaviour& _leaderboards;
  // Stays empty when no request source was given to the constructor. Its callback uses this
  // object, so Dispose must end it.
  engine::Subscription _windowOpenRequest;
};

// ---- the competition window (115) ----

// Children "ButtonClose", "ButtonHelp", "ButtonContinue" (its text "ButtonContinueText"),
// "Description", "TimerText" and the bar "EventProgressBar" (an EventProgressBarInWindowView).
class EventCompetitionWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnHelp;
  engine::Event<> OnContinue;
  // Has to run before any setter, getter or EventProgressBar(): they follow the pointers below
  // without a null test.
  void BindView(std::string_view templateName);
  void SetTimer(const std::string& text);
  void SetDescription(const std::string& text);
  void SetButtonContinueText(const std::string& text);
  void ShowProgress(bool show);
  // Gives the window direct access to the bar for its text, fill, icons and box clicks.
  // ShowProgress alone goes through the view.
  EventProgressBarInWindowView& EventProgressBar() { return *_eventProgressBar; }
  std::string TimerText() const;
  std::string DescriptionText() const;
  std::string ButtonContinueText() const;

 private:
  engine::UiText* _description = nullptr;
  engine::UiText* _buttonContinueText = nullptr;
  engine::UiText* _timerText = nullptr;
  EventProgressBarInWindowView* _eventProgressBar = nullptr;
};

// Bundles what the main window needs, so that its constructor takes a single argument. The window
// keeps a copy, but the copy holds the same references, so each service must outlive the window.
// The references have to be given when the bundle is created; the three pointers at the end can be
// left out.
struct EventCompetitionWindowServices {
  IEventCompetitionStorage& storage;
  IEventCompetitionConfigProvider& config;
  IEventCompetitionTimeController& clock;
  IEventCompetitionBoostIconProvider& boostIcons;
  IEventCompetitionLeaderboardsOpenningBehaviour& leaderboards;
  contracts::ILocalization& localization;
  app::ITimeFormatter& timeFormatter;
  economy::IRewardBubbleController& rewardBubble;
  economy::IRewardBoxIconProvider& rewardBoxIcons;
  economy::ICurrencyStorage& currency;
  ui::IUiController& ui;
  ui::IPlayLevelWindowOpeningBehaviour& playLevel;
  contracts::ICommonAudioController& audio;
  // At the end of the story's content a running chest event takes the player's levels.
  const config::IContentLimitDataProvider* contentLimit = nullptr;
  // Needed along with the two pointers beside it: if one of the three is null, the continue button
  // goes to the normal level window.
  storage::IPlayerProgressStorage* progress = nullptr;
  const IEventChestController* chest = nullptr;
};

// One page for both stages: each opening picks the texts, the button and the bar by the current
// stage. The view is made lazily and can outlive a single opening, so nothing from an earlier one
// is relied on.
class EventCompetitionWindow : public ui::LazyViewWindow<EventCompetitionWindowView>,
                               public app::IUpdatable,
                               public engine::IDisposable {
 public:
  // Localization keys. The first text takes the required score and the booster's name, the second
  // only the name.
  static constexpr const char* DescriptionStage1 = "Events/BOOSTPOINTS_DESCRIPTION";
  static constexpr const char* DescriptionStage2 = "Events/BOOSTPOINTS_DESCRIPTION2";
  static constexpr const char* Participate = "Events/BTN_BOOSTPOINTS_PARTICIPATE";
  static constexpr const char* LeaderBoards = "Events/BOOSTPOINTS_TITLE3";

  EventCompetitionWindow(ui::LazyView<EventCompetitionWindowView>& view, EventCompetitionWindowServices services)
      : LazyViewWindow(view), _s(services) {}
  ui::EWindowType Type() const override { return ui::EWindowType::EventCompetition; }
  void CustomUpdate(float deltaTime) override;
  // Clears the flag that pending icon callbacks share, then drops the view's subscriptions. An
  // icon that arrives afterwards finds false and touches nothing.
  void Dispose() override {
    *_alive = false;
    StopListening();
  }

 protected:
  void OnBeforeOpen() override;
  void OnAfterClose() override { _countdown.Stop(); }
  void Listen(EventCompetitionWindowView& view, engine::SubscriptionBag& bag) override;
  // The buttons are heard from the opening on, not only once it has finished.
  bool ListensFromOpening() const override { return true; }

 private:
  void FillSecondStage(EventCompetitionWindowView& view, const EventCompetitionBoosterData* booster);
  void FillFirstStage(EventCompetitionWindowView& view, const EventCompetitionBoosterData* booster);
  void OnContinue();
  void OnRewardBox();

  EventCompetitionWindowServices _s;
  CompetitionCountdown _countdown;
  // Shared and not a plain bool: the callbacks hold their own copy of the pointer, so the flag can
  // still be read after the window is gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// ---- the help window (121) ----

// Children "ButtonClose" and "Boost" (UiImage).
class EventCompetitionTutorialView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  void BindView(std::string_view templateName);
  void SetBoost(const std::string& sprite);
  const std::string& BoostSprite() const;

 private:
  engine::UiImage* _boost = nullptr;
};

// Has no timer, so it takes no updates. Its single variable part is the booster's picture,
// requested anew at each opening.
class EventCompetitionTutorial : public ui::LazyViewWindow<EventCompetitionTutorialView>, public engine::IDisposable {
 public:
  EventCompetitionTutorial(ui::LazyView<EventCompetitionTutorialView>& view, IEventCompetitionConfigProvider& config,
                           IEventCompetitionBoostIconProvider& boostIcons)
      : LazyViewWindow(view), _config(config), _boostIcons(boostIcons) {}
  ui::EWindowType Type() const override { return ui::EWindowType::EventCompetitionTutorial; }
  // Same order as in the main window: the flag first, so that late pictures are ignored, then the
  // subscriptions.
  void Dispose() override {
    *_alive = false;
    StopListening();
  }

 protected:
  void OnBeforeOpen() override;
  void Listen(EventCompetitionTutorialView& view, engine::SubscriptionBag& bag) override { BackOn(bag, view.OnClose); }
  bool ListensFromOpening() const override { return true; }

 private:
  IEventCompetitionConfigProvider& _config;
  IEventCompetitionBoostIconProvider& _boostIcons;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// ---- scores being calculated (118) and no internet (117) ----

// Children "ButtonClose", "ButtonHelp", "TimerText"; the no-internet view also "Timer",
// the object that holds the countdown.
class EventCompetitionCountdownWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnHelp;
  void BindView(std::string_view templateName);
  void SetTimer(const std::string& text);
  // Does nothing when the template has no "Timer" object.
  void ShowTimer(bool show);
  std::string TimerText() const;
  bool TimerShown() const;

 private:
  engine::UiText* _timerText = nullptr;
  // Null for a template without a holder; ShowTimer and TimerShown both allow for that.
  engine::GameObject* _timer = nullptr;
};
// Adds no code. Separate types give each window its own component name for templates and its own
// instantiation of the window below.
class EventCompetitionCalculatingScoresView : public EventCompetitionCountdownWindowView {};
class EventCompetitionNoInternetView : public EventCompetitionCountdownWindowView {};

// Its buttons answer from the start of the opening until closing begins.
template <typename TView>
class EventCompetitionCountdownWindow : public ui::LazyViewWindow<TView>,
                                        public app::IUpdatable,
                                        public engine::IDisposable {
 public:
  // The derived windows inherit this constructor, so a new argument here reaches both of them.
  EventCompetitionCountdownWindow(ui::LazyView<TView>& view, IEventCompetitionTimeController& clock,
                                  app::ITimeFormatter& timeFormatter, ui::IUiController& ui,
                                  IEventCompetitionStorage& storage)
      : ui::LazyViewWindow<TView>(view), _clock(clock), _timeFormatter(timeFormatter), _ui(ui), _storage(storage) {}
  void CustomUpdate(float deltaTime) override;
  // No alive flag is needed: the only callbacks that use the window are its subscriptions, and
  // these end here.
  void Dispose() override { this->StopListening(); }

 protected:
  void Listen(TView& view, engine::SubscriptionBag& bag) override;
  bool ListensFromOpening() const override { return true; }
  // The base runs first, then the countdown stops, so the label keeps its last text while the
  // window closes.
  void OnBeforeClose() override {
    ui::LazyViewWindow<TView>::OnBeforeClose();
    _countdown.Stop();
  }
  // The state whose end the countdown shows.
  virtual EEventCompetitionState CountdownState() const = 0;

  // Protected, not private, because the derived windows start the countdown and read the event's
  // state from the storage.
  IEventCompetitionTimeController& _clock;
  app::ITimeFormatter& _timeFormatter;
  ui::IUiController& _ui;
  IEventCompetitionStorage& _storage;
  CompetitionCountdown _countdown;
};

class EventCompetitionCalculatingScores
    : public EventCompetitionCountdownWindow<EventCompetitionCalculatingScoresView> {
 public:
  using EventCompetitionCountdownWindow::EventCompetitionCountdownWindow;
  ui::EWindowType Type() const override { return ui::EWindowType::EventCompetitionCalculatingScores; }

 protected:
  void OnBeforeOpen() override;
  // Fixed to one state: the label keeps counting to the end of the calculation even if the storage
  // has moved on.
  EEventCompetitionState CountdownState() const override {
    return EEventCompetitionState::SecondStageCalculatingScores;
  }
};

class EventCompetitionNoInternet : public EventCompetitionCountdownWindow<EventCompetitionNoInternetView> {
 public:
  using EventCompetitionCountdownWindow::EventCompetitionCountdownWindow;
  ui::EWindowType Type() const override { return ui::EWindowType::EventCompetitionNoInternet; }

 protected:
  void OnBeforeOpen() override;
  // Follows the storage, since the connection can fail in different states. The rewarding state
  // has no countdown, and OnBeforeOpen hides the timer for it.
  EEventCompetitionState CountdownState() const override { return _storage.EventState(); }
};

// To be called before templates that name these components are built. It also registers the
// widgets, and a repeated call adds nothing.
void RegisterCompetitionWindowComponents(engine::TemplateLibrary& library);

}  // namespace events
