/*
 * Puts the event's conditions on top of the shared play-level panel and binds what the room needs
 * to open a level. The panel checks the event when it initialises and whenever CanShow is asked,
 * while the room's timer can end its use at any moment in between. The installer binds the views
 * first, then the panel, then the window with its builders, context and opening behaviour.
 */
#include "events/room/scene/room_play_level.h"

#include <memory>

#include "app/game_time.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/presentation/goal_icons.h"
#include "board/loading/level_data_sources.h"
#include "config/content_limit.h"
#include "contracts/localization/localization.h"
#include "economy/lives/health.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_preview.h"
#include "meta/flow/presentation/flow_installer.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"

namespace events {

using engine::di::Scope;

EventRoomPlayLevelPanel::EventRoomPlayLevelPanel(
    meta::PlayLevelPanelView& view, storage::IPlayerProgressStorage& playerProgressStorage,
    contracts::ILocalization& localization, config::IContentLimitDataProvider& contentLimitDataProvider,
    board::ILevelDataProvider& levelDataProvider, board::IMainStoryLevelNameProvider& levelNameProvider,
    ui::IPlayLevelWindowOpeningBehaviour& openingBehaviour,
    ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider, IEventRoomTimerController& timer,
    IEventRoomStorage& storage, app::IDateTimeProvider& dateTimeProvider)
    : meta::PlayLevelPanel(view, playerProgressStorage, localization, contentLimitDataProvider, levelDataProvider,
                           levelNameProvider, openingBehaviour, panelAttachSettingsProvider),
      _storage(storage),
      _dateTimeProvider(dateTimeProvider) {
  // The handler uses _isTimeUp and the base panel, both already constructed when the constructor
  // body runs.
  _timeLeft = timer.OnTimeLeft.Subscribe([this](engine::TimeSpan timeLeft) { OnTimeLeft(timeLeft); });
}

// The comparison is strict: an event that finishes at 12:00:00 no longer runs when the clock reads
// exactly 12:00:00. The room shown must also be the event's own, so an earlier room opened during
// an event does not pass.
bool EventRoomPlayLevelPanel::EventRunsForShownRoom() const {
  return IsEventRoomShown(_storage) && _storage.EventFinishTime() > _dateTimeProvider.GetCurrentTime();
}

// _isTimeUp is kept apart from the clock check, so once the timer has reported the end, even a
// later finish time in the storage cannot bring the panel back.
bool EventRoomPlayLevelPanel::CanShow() const {
  return meta::PlayLevelPanel::CanShow() && !_isTimeUp && EventRunsForShownRoom();
}

// The base set-up is skipped when the event does not run for this room, so an event that starts
// afterwards does not wake the panel by itself.
void EventRoomPlayLevelPanel::Initialize() {
  if (EventRunsForShownRoom())
    meta::PlayLevelPanel::Initialize();
  else
    Hide();
}

// Acts once, on the first report of zero or less: with 2 s, 0 s and -1 s left, the first is
// ignored, the second shuts the panel down and the third stops at the flag. The subscription
// itself stays until Dispose.
void EventRoomPlayLevelPanel::OnTimeLeft(engine::TimeSpan timeLeft) {
  if (_isTimeUp || timeLeft > engine::TimeSpan::Zero) return;
  _isTimeUp = true;
  // The progress, the language and the tap are let go: the button stays away.
  meta::PlayLevelPanel::Dispose();
  Hide();
}

// After the time has run out this is the second call to the base Dispose, so the base version must
// stay repeatable.
void EventRoomPlayLevelPanel::Dispose() {
  meta::PlayLevelPanel::Dispose();
  _timeLeft.Reset();
}

void EventRoomPlayCoreInstaller(Scope& scope, engine::GameObject& root, const std::string& goalsContent) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The component types have to be registered before the view templates below are bound; the check
  // avoids registering them twice when the library already has them.
  if (!templates.HasComponentType("MetaPlayLevelPanelView")) meta::RegisterFlowComponents(templates);
  ui::BindSingleElement<meta::PlayLevelPanelView>(scope, root, "ui/panels/play_level_panel");
  board::PlayLevelWindowViewInstaller(scope, root, "ui/windows/play_level_window");
  meta::GoalIconDatabaseInstaller(scope, goalsContent);
  // Bound under the initialising and disposing interfaces too, since the panel's room rule depends
  // on Initialize and its subscription is released in Dispose. The factory passes the base panel's
  // eight arguments first, then the timer, the storage and the clock.
  scope.Bind<EventRoomPlayLevelPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel,
          economy::IRewardItemTargetPanel, app::ICommonInitializable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventRoomPlayLevelPanel>(
            s.Resolve<ui::LazyView<meta::PlayLevelPanelView>>().Get(), s.Resolve<storage::IPlayerProgressStorage>(),
            s.Resolve<contracts::ILocalization>(), s.Resolve<config::IContentLimitDataProvider>(),
            s.Resolve<board::ILevelDataProvider>(), s.Resolve<board::IMainStoryLevelNameProvider>(),
            s.Resolve<ui::IPlayLevelWindowOpeningBehaviour>(), s.Resolve<ui::IPanelAttachSettingsProvider>(),
            s.Resolve<IEventRoomTimerController>(), s.Resolve<IEventRoomStorage>(),
            s.Resolve<app::IDateTimeProvider>());
      });
  // The home scene's play-level window, as there.
  scope.Bind<meta::PlayLevelWindow>().As<meta::IPlayLevelWindow, ui::IWindow, ui::IAttachableUiElement>();
  board::PlayLevelWindowBuildersInstaller(scope);
  scope.Bind<board::GoalIconProvider>().As<board::IGoalIconProvider>();
  scope.Bind<meta::PlayLevelWindowContextFactory>().As<meta::IPlayLevelWindowContextFactory>();
  scope.Bind<meta::PlayLevelStoryContextBuilder>().As<meta::IPlayLevelWindowContextBuilder>();
  // One binding under two interfaces: the panel's factory above resolves the first, and the second
  // lets the behaviour hear of window switches.
  scope.Bind<meta::PlayLevelWindowOpeningBehaviour>()
      .As<ui::IPlayLevelWindowOpeningBehaviour, ui::IAfterWindowSwitchListener>();
  board::PlayLevelWindowPreboostInstaller(scope);
}

}  // namespace events
