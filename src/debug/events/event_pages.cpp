/*
 * Fills the debug console pages of the events with rows, tying each button, box and read-out to
 * lambdas over that event's debug model, storage, configuration or controller. A press or a typed
 * number goes through the page to the row's action, which checks the value, makes the change and
 * answers with a refusal, empty when the action took; the page then draws the rows again through
 * their read lambdas. The lambdas keep `this`, and some keep the page by reference, so both
 * objects must outlive the rows. Rows are looked up by name, so a name used in a lookup has to
 * match its declaration.
 */
#include "debug/events/event_pages.h"

#include <algorithm>
#include <cmath>

#include "app/game_time.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_controller.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chain/scene/event_chain_scene.h"
#include "events/chest/home/event_chest_home.h"
#include "events/chest/model/event_chest_config.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "events/competition/debug/competition_debug.h"
#include "events/duck/debug/duck_debug.h"
#include "events/money_box/home/money_box_home.h"
#include "events/money_box/model/money_box_storage.h"
#include "events/room/debug/event_room_debug.h"
#include "events/story_progress/debug/story_progress_debug.h"
#include "events/train/debug/event_train_debug.h"
#include "storage/debug_console_storage.h"

namespace debug {

namespace {

// A refusal naming the field, for a value the event cannot take.
Refusal OutOfRange(const std::string& label, std::int32_t value, const std::string& range) {
  // A streak of -3 reads "Streak: -3 is below 0; nothing changed." The ending is a promise to the
  // tester, so an action has to return this before its first write.
  return label + ": " + std::to_string(value) + " is " + range + "; nothing changed.";
}

// An empty refusal tests as false, which lets callers write `if (refusal) return refusal;` ahead
// of their change. Zero passes; -1 is the first value refused.
Refusal NotBelowZero(const std::string& label, std::int32_t value) {
  return value < 0 ? OutOfRange(label, value, "below 0") : Refusal{};
}

}  // namespace

// ---- pages over their events' debug models ----

void EventRoomDebugPage::Declare(EventDebugPage& page) {
  // Picking a room changes nothing by itself: the action is empty and the pick stays in the
  // drop-down until "ForceStart" reads it.
  page.Choice(
          "Rooms", "Room", [this] { return _model.RoomIds(); }, {}, [](int) { return Refusal{}; })
      .Button("ForceStart", "Force start",
              [this, &page]() -> Refusal {
                // Read at the moment of the press, since the room is not kept anywhere else on
                // this page. The name must stay the same as that of the drop-down above.
                const std::string room = page.ChoiceRow("Rooms").GetSelectedValue();
                // With no room selected the press does nothing, yet it still counts as taken, so
                // nothing is logged.
                if (!room.empty()) _model.ForceStart(room);
                return {};
              })
      .Button("ForceEnd", "Force end", Unrefused([this] { _model.ForceEnd(); }))
      .Button("ResetQuests", "Reset the room's quests", Unrefused([this] { _model.ResetQuests(); }))
      .NumberEntry("Tokens", "Tokens (add)",
                   Unrefused([this](std::int32_t amount) { _model.AddTokens(std::to_string(amount)); }),
                   [this] { return _model.TokensText(); });
}

// Two groups of rows share this page, and `_showBots` says which one is visible. The rows are all
// declared up front, and the refresh hook at the end switches them on or off, so adding a row to a
// group also means listing it in `kCommonRows` or `kBotsRows`.
void EventCompetitionDebugPage::Declare(EventDebugPage& page) {
  // Builds the read lambda for one of the required levels. The inner lambda copies `index` and
  // `this`, so it stays valid after this local is gone. The texts are fetched anew at each draw,
  // and the model must supply at least four, as indices 0 to 3 are used below.
  auto levels = [this](std::size_t index) { return [this, index] { return _model.RequiredLevelsTexts()[index]; }; };
  page.Button("Common", "Common",
              [this]() -> Refusal {
                // Only the flag changes here; the rows switch when the redraw after the action
                // runs the refresh hook.
                _showBots = false;
                return {};
              })
      .Button("Bots", "Bots",
              [this]() -> Refusal {
                _showBots = true;
                return {};
              })
      .Button("ResetBotsDebug", "Reset the bots' debug values", Unrefused([this] { _model.ResetBotsDebug(); }))
      .NumberEntry(
          "ForceEventTimeH", "Run hours", [this](std::int32_t hours) { return _model.ForceEventTimeH(hours); },
          [this] { return _model.ForceEventTimeHText(); })
      .NumberEntry(
          "ScoresInCurrency", "Points", [this](std::int32_t scores) { return _model.SetScoresInCurrency(scores); },
          [this] { return _model.ScoresInCurrencyText(); })
      .NumberEntry(
          "ReceivedScores", "Pending", [this](std::int32_t scores) { return _model.SetReceivedScores(scores); },
          [this] { return _model.ReceivedScoresText(); })
      .ReadOut("State", "State", [this] { return _model.StateText(); })
      .Button("ForceStart", "Force start", [this] { return _model.ForceStart(); })
      .Button("ForceEndState", "Force end state", [this] { return _model.ForceEndState(); })
      .NumberEntry("LeaderboardUpdateCount", "Updates",
                   Unrefused([this](std::int32_t count) { _model.SetLeaderboardUpdateCount(count); }),
                   [this] { return _model.LeaderboardUpdateCountText(); })
      .ReadOut("FirstPlaceRequireLvlStart", "1st start", levels(0))
      .ReadOut("LastPlaceRequireLvlStart", "Last start", levels(1))
      .ReadOut("FirstPlaceRequireLvlEnd", "1st end", levels(2))
      .ReadOut("LastPlaceRequireLvlEnd", "Last end", levels(3))
      .ReadOut("CurrentLeaderboardUpdateCount", "Updates now", [this] { return _model.LeaderboardUpdateCountText(); })
      .NumberEntry("PlayerLevel", "Player level",
                   Unrefused([this](std::int32_t level) { _model.SetPlayerLevel(level); }),
                   [this] { return _model.PlayerLevelText(); })
      .OnRefresh([this, &page] {
        // The two lists get opposite values, so one group shows while the other hides. A row in
        // neither list is left as it is, which keeps the group buttons reachable only as long as
        // they stay out of both lists.
        for (const auto& row : kCommonRows) ShowRow(page, row, !_showBots);
        for (const auto& row : kBotsRows) ShowRow(page, row, _showBots);
      });
}

// Shows or hides one row. The page hands out widgets by kind through separate getters, so
// `row.kind` must agree with how the row was declared.
void EventCompetitionDebugPage::ShowRow(EventDebugPage& page, const GroupRow& row, bool show) {
  engine::Component* widget = nullptr;
  switch (row.kind) {
    // The getter returns a widget interface, which knows nothing of the game object. The cast
    // crosses over to the engine component behind it, and gives null if the widget is not one.
    case GroupRow::Entry: widget = dynamic_cast<engine::Component*>(&page.EntryRow(row.name)); break;
    case GroupRow::ReadOut: widget = dynamic_cast<engine::Component*>(&page.ReadOutRow(row.name)); break;
    case GroupRow::Button: widget = dynamic_cast<engine::Component*>(&page.ButtonRow(row.name)); break;
  }
  // The owning object is switched, not just the component, so the row goes as a whole. A null
  // widget is skipped.
  if (widget) widget->Owner().SetActive(show);
}

// Typed numbers go to the model as text with no range check here, so -2 lives arrive as "-2" and
// the model decides what to do with them.
void EventTrainDebugPage::Declare(EventDebugPage& page) {
  page.Button("ForceStart", "Force start", Unrefused([this] { _model.ForceStart(); }))
      .Button("ForceEnd", "Force end", Unrefused([this] { _model.ForceEnd(); }))
      .NumberEntry("Health", "Lives", Unrefused([this](std::int32_t lives) { _model.SetLives(std::to_string(lives)); }),
                   [this] { return _model.LivesText(); })
      .NumberEntry("Progress", "Progress",
                   Unrefused([this](std::int32_t progress) { _model.SetProgress(std::to_string(progress)); }),
                   [this] { return _model.ProgressText(); })
      .ReadOut("CurrentUnlockLVL", "Unlock level",
               [this] {
                 // The level may be absent, and is dereferenced only when present. Absence shows
                 // as "-", while a level of 0 would still print as "0".
                 const auto level = _model.UnlockLevel();
                 return level ? std::to_string(*level) : std::string("-");
               })
      .ReadOut("CurrentHealthCD", "Lives delay", [this] { return _model.HealthDelayText(); })
      .ReadOut("CurrentChainID", "Window", [this] { return _model.WindowText(); })
      .ReadOut("CurrentLevelID", "Level", [this] { return _model.LevelText(); });
}

// The start button passes on the model's own refusal, while the boxes check their numbers here.
// `Live()` applies to the row declared just before it, so it must directly follow "EventTime".
// "StreakRegress" takes negative numbers unchecked, because -1 has a meaning of its own there.
void EventDuckDebugPage::Declare(EventDebugPage& page) {
  page.Button("ForceStart", "Force start", [this]() -> Refusal { return _model.ForceStartEvent(); })
      .Button("ForceEnd", "Force end", Unrefused([this] { _model.ForceEndEvent(); }))
      .Button("IgnoreLevelConditions", "Ignore level", Unrefused([this] { _model.SwitchIgnoreLevelConditions(); }))
      .ReadOut("IgnoreLevel", "Level ignored", [this] { return _model.IgnoreLevelConditionsText(); })
      .ReadOut("UnlockLevel", "Unlock level", [this] { return _model.UnlockLevelText(); })
      .NumberField(
          "EventTime", "Minutes left",
          [this](std::int32_t minutes) -> Refusal {
            // Checked before the model is touched: 0 minutes is accepted, -1 is refused and leaves
            // the time as it was.
            if (auto refused = NotBelowZero("Minutes left", minutes)) return refused;
            _model.SetEventTime(minutes);
            return {};
          },
          [this] { return _model.EventTimeText(); })
      .Live()
      .NumberField(
          "LevelStreak", "Streak",
          [this](std::int32_t streak) -> Refusal {
            // Zero is let through, so the streak can be set back to nothing.
            if (auto refused = NotBelowZero("Streak", streak)) return refused;
            _model.SetLevelStreak(streak);
            return {};
          },
          [this] { return _model.LevelStreakText(); })
      .NumberEntry(
          "WinsForProgress", "Wins a step",
          [this](std::int32_t wins) -> Refusal {
            // Zero is refused here too, unlike in the fields above: a step must cost at least one
            // win. Typing 0 logs "Wins a step: 0 is below 1; nothing changed."
            if (wins < 1) return OutOfRange("Wins a step", wins, "below 1");
            _model.SetWinsForProgress(wins);
            return {};
          },
          [this] { return _model.WinsForProgressText(); })
      .NumberEntry("StreakRegress", "Steps lost (-1: all)",
                   Unrefused([this](std::int32_t steps) { _model.SetStreakRegress(steps); }),
                   [this] { return _model.StreakRegressText(); });
}

// The milestone read-outs are created once, `MilestoneRows` of them, and the model is asked for no
// more than that at each draw. A longer list of milestones therefore needs a larger constant to be
// seen in full.
void EventStoryProgressDebugPage::Declare(EventDebugPage& page) {
  page.Button("ForceStart", "Force start", Unrefused([this] { _model.ForceStartEvent(); }))
      .Button("ForceEnd", "Force end", Unrefused([this] { _model.ForceEndEvent(); }))
      .NumberEntry("ForceProgress", "Progress",
                   Unrefused([this](std::int32_t progress) { _model.ForceProgress(std::to_string(progress)); }),
                   [this] { return _model.ProgressText(); })
      .ReadOutList("Milestone", MilestoneRows, [this](std::size_t rows) { return _model.MilestoneRows(rows); })
      .ReadOut("CurrentUnlockLevel", "Unlock level", [this] { return _model.UnlockLevelText(); });
}

// ---- EventChain ----

bool EventChainDebugPage::IsRunning() const { return _controller.GetRemainingTime() > 0; }

// The read-outs draw on two sources: storage while a chain runs, otherwise the launch chosen by
// `_launchIndex`. Each lambda asks again at every draw, so the rows follow a start, an end or a
// new index without any state of their own.
void EventChainDebugPage::Declare(EventDebugPage& page) {
  // The chosen launch, or null when the index lies past the list. Only the upper end is tested,
  // because the index field below refuses negative numbers. Callers must test for null.
  const auto launch = [this]() -> const events::EventChainLaunchData* {
    const auto& launches = _config.GetAllLaunchParams();
    // With 3 launches, index 2 gives the last one and 3 gives null; with an empty list even index
    // 0 gives null.
    return _launchIndex < static_cast<std::int32_t>(launches.size()) ? &launches[_launchIndex] : nullptr;
  };
  // What the read-outs describe: the running chain, else the chosen launch.
  const auto running = [this] { return IsRunning() ? _controller.GetCurrentChainLaunchData() : nullptr; };
  // This field only chooses a launch; "ForceStart" is what starts it. While no chain runs, the
  // read-outs move to the new choice at once.
  page.NumberField(
          "LaunchParamsId", "Launch index",
          [this](std::int32_t index) -> Refusal {
            // Made signed so that it compares properly with an index that may be negative.
            const auto count = static_cast<std::int32_t>(_config.GetAllLaunchParams().size());
            // An empty list needs its own message: the range check below would speak of "outside 0
            // to -1".
            if (count == 0) return Refusal("Launch index: the configuration has no chain launches.");
            // With 3 launches, index 3 logs "Launch index: 3 is outside 0 to 2; nothing changed."
            if (index < 0 || index >= count)
              return OutOfRange("Launch index", index, "outside 0 to " + std::to_string(count - 1));
            // Kept in this page object, not in the event's storage.
            _launchIndex = index;
            return {};
          },
          [this] { return std::to_string(_launchIndex); })
      .Button("ForceStart", "Force start",
              [this, launch]() -> Refusal {
                // A second start is ignored without a refusal, so the running chain is not
                // disturbed.
                if (IsRunning()) return {};
                // Tested before the launch flag is written, so a configuration without launches
                // leaves that flag alone.
                if (!launch()) return Refusal("The configuration has no chain launch to start.");
                // Switched on ahead of the start, and switched off by "ForceEnd"; the two buttons
                // must keep using the same launcher type.
                _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::EventChain, true);
                _controller.ForceStartDebugChain(_launchIndex);
                return {};
              })
      .Button("ForceEnd", "Force end",
              [this, &page]() -> Refusal {
                if (!IsRunning()) return {};
                _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::EventChain, false);
                _controller.ForceEndCurrentChain();
                // These two boxes are declared without a read lambda, so a redraw would leave the
                // typed numbers standing after the chain has ended. They are emptied by hand.
                page.EntryRow("HealthCooldown").SetText("");
                page.EntryRow("HealthResetPrice").SetText("");
                return {};
              })
      .NumberEntry("HealthCooldown", "Lives delay",
                   [this](std::int32_t delay) -> Refusal {
                     // Asked before the range check, so without a running chain even a negative
                     // number is ignored rather than refused.
                     if (!IsRunning()) return {};
                     if (const auto refusal = NotBelowZero("Lives delay", delay)) return refusal;
                     // Goes together with the reset of the next refill time: without that reset, a
                     // refill already scheduled would keep its old time.
                     _storage.SetHealthRestorationDelay(delay);
                     // The lives logic schedules the next refill with the new delay.
                     _storage.SetNextTimeHealthRestore(engine::DateTime::MinValue);
                     return {};
                   })
      .NumberEntry("HealthResetPrice", "Refill price",
                   [this](std::int32_t price) -> Refusal {
                     if (!IsRunning()) return {};
                     if (const auto refusal = NotBelowZero("Refill price", price)) return refusal;
                     // One write is enough here, as no scheduled time goes with the price.
                     _storage.SetHealthRestorationPrice(price);
                     return {};
                   })
      .ReadOut("CurrentUnlockLevel", "Unlock level",
               [this] { return std::to_string(_config.GetRequiredPlayerLevel()); })
      .ReadOut("CurrentHealthCooldown", "Lives delay",
               [this, launch, running] {
                 // Storage comes first because the "HealthCooldown" entry writes there, so an
                 // edited delay shows up here. With no chain running the launch's configured delay
                 // is shown, and "-" when there is no launch either.
                 if (running()) return std::to_string(_storage.HealthRestorationDelay());
                 const auto* chosen = launch();
                 return chosen ? std::to_string(chosen->HealthRestorationDelay()) : std::string("-");
               })
      .ReadOut("CurrentHealthResetPrice", "Refill price",
               [this, launch, running] {
                 // Same order as for the delay: the stored price of the running chain, then the
                 // chosen launch's, then "-".
                 if (running()) return std::to_string(_storage.HealthRestorationPrice());
                 const auto* chosen = launch();
                 return chosen ? std::to_string(chosen->HealthRestorationPrice()) : std::string("-");
               })
      .ReadOut("CurrentLevelInChain", "Level in chain",
               [this, running] { return running() ? std::to_string(_storage.Progress()) : std::string("-"); })
      .ReadOut("CurrentChainId", "Chain",
               [launch, running] {
                 // The controller may also answer null while time remains; the row then falls back
                 // to the chosen launch instead of following a null pointer.
                 if (const auto* run = running()) return run->ChainName();
                 const auto* chosen = launch();
                 return chosen ? chosen->ChainName() : std::string("-");
               })
      .ReadOut("CurrentCoreLevelId", "Level", [this, running] {
        // The name is looked up by the stored event date id and progress, which describe a run, so
        // it is asked for only while a chain runs.
        return running() ? _config.GetLevelName(_storage.EventDateId(), _storage.Progress()) : std::string("-");
      });
}

// With no time left the press does nothing and is not refused.
void EventChainSceneDebugPage::Declare(EventDebugPage& page) {
  page.Button("ForceEnd", "Force end", [this]() -> Refusal {
    // The scene's own once-a-second check then finishes the run.
    if (_controller.TimeLeft() > 0) _controller.ForceEndCurrentChain();
    return {};
  });
}

// ---- EventMoneyBox ----

EventMoneyBoxDebugPage::EventMoneyBoxDebugPage(events::Meta::IEventMoneyBoxController& controller,
                                               events::IEventMoneyBoxStorage& storage,
                                               events::IEventMoneyBoxDataProvider& dataProvider,
                                               storage::IDebugConsoleStorage& debugStorage)
    : _controller(controller),
      _storage(storage),
      _debugStorage(debugStorage),
      _model(controller, storage, dataProvider, debugStorage) {}

// The five number entries differ only in label, sign rule and model method, so one factory builds
// their actions. They have no read lambda and stay as typed; the read-outs below show the current
// values. The two kept subscriptions redraw the page when the box starts or finishes by any route,
// not just through these buttons.
void EventMoneyBoxDebugPage::Declare(EventDebugPage& page) {
  // Every entry acts only on a debug-started box; the model ignores it otherwise.
  const auto entry = [this](const char* label, bool allowNegative,
                            void (events::EventMoneyBoxDebugModel::*change)(const std::string&)) {
    // The returned lambda holds its own copies of the label, the sign rule and the method pointer,
    // because `entry` is a local that is gone by the time a row acts.
    return [this, label = std::string(label), allowNegative, change](std::int32_t value) -> Refusal {
      // Only "EventTime" lets negative numbers through: -5 reaches the model there as "-5", while
      // a coin multiplier of -5 is refused.
      if (!allowNegative)
        if (const auto refusal = NotBelowZero(label, value)) return refusal;
      (_model.*change)(std::to_string(value));
      // The model gives no answer back, so a number it ignored still counts as taken.
      return {};
    };
  };
  using Model = events::EventMoneyBoxDebugModel;
  page.Button("ForceStart", "Force start", Unrefused([this] { _model.ForceStartEvent(); }))
      .Button("ForceEnd", "Force end", Unrefused([this] { _model.ForceEndEvent(); }))
      .Button("Clear", "Empty the box", Unrefused([this] { _model.ClearEvent(); }))
      .NumberEntry("CoinMultiplier", "Coin multiplier", entry("Coin multiplier", false, &Model::CoinMultiplierChange))
      .NumberEntry("EventTime", "First show now", entry("First show now", true, &Model::EventTimeChange))
      .NumberEntry("CoinsInMoneyBox", "Coins in the box",
                   entry("Coins in the box", false, &Model::CoinsInMoneyBoxChange))
      .NumberEntry("MilestoneFirst", "First milestone", entry("First milestone", false, &Model::MilestoneFirstChange))
      .NumberEntry("MilestoneSecond", "Second milestone",
                   entry("Second milestone", false, &Model::MilestoneSecondChange))
      .ReadOut("CurrentCointMultiplier", "Coin multiplier", [this] { return _model.CurrentCointMultiplier(); })
      .ReadOut("CurrentUnlockLevel", "Unlock level", [this] { return _model.CurrentUnlockLevel(); })
      .ReadOut("CurrentCoinsInMoneyBox", "Coins in the box", [this] { return _model.CurrentCoinsInMoneyBox(); })
      .ReadOut("CurrentMilestone1", "First milestone", [this] { return _model.CurrentMilestone1(); })
      .ReadOut("CurrentMilestone2", "Second milestone", [this] { return _model.CurrentMilestone2(); })
      .Keep(_controller.OnEventStarted.Subscribe([&page] { page.Refresh(); }))
      // However the box ends, configuration is in charge of its launch again.
      .Keep(_controller.OnEventFinished.Subscribe([this, &page] {
        // Cleared before the refresh, so the rows are drawn with the flag already off.
        _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::MoneyBox, false);
        page.Refresh();
      }));
}

// ---- EventChest ----

void EventChestDebugPage::WalkProgress(std::int32_t progress) {
  // Going back drops straight to the target, which leaves the loop a single turn: from 5 to 2 it
  // stores 2 and checks step 2 only.
  if (progress < _storage.Progress()) _storage.SetProgress(progress);
  // Going forward visits every step, so no reward step in between is skipped: from 2 to 5 it
  // checks 2, 3, 4 and 5. When the target equals the stored progress, that one step is checked
  // again.
  for (std::int32_t step = _storage.Progress(); step <= progress; ++step) {
    // Stored before the check, which is given no step of its own as an argument.
    _storage.SetProgress(step);
    _window.DebugCheckReward();
  }
}

// The boxes write straight to the event's storage, and the read lambdas show what it holds after
// the action. "LastReward" raises low numbers instead of refusing them: -7 is stored as -1.
void EventChestDebugPage::Declare(EventDebugPage& page) {
  // Start and stop first: a refusal line above the rows never pushes them off the page.
  page.Button("ForceStart", "Force start",
              [this]() -> Refusal {
                // As in "ForceStop", the flag is written before the controller is called. Neither
                // button asks first whether an event is running.
                _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::SanboxEvent, true);
                _controller.ForceStartEvent();
                return {};
              })
      .Button("ForceStop", "Force stop",
              [this]() -> Refusal {
                _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::SanboxEvent, false);
                _controller.ForceStopEvent();
                return {};
              })
      .Choice(
          "ChainName", "Chain", [this] { return _config.AvailableChains(); },
          [this] {
            // One reference serves both ends of the search and the subtraction, so the iterators
            // belong to the same list.
            const auto& chains = _config.AvailableChains();
            // The distance from the start is the item's position. A stored name that is not in the
            // list gives the list's size, which is no item's position.
            return static_cast<int>(std::find(chains.begin(), chains.end(), _storage.ChainName()) - chains.begin());
          },
          [this](int index) -> Refusal {
            const auto& chains = _config.AvailableChains();
            // Guards the indexing below; a pick outside the list is dropped without a refusal.
            if (index < 0 || index >= static_cast<int>(chains.size())) return {};
            // The level name, the reward steps and the limit on progress are all looked up by this
            // stored name, so the redraw describes the new chain.
            _storage.SetChainName(chains[index]);
            return {};
          })
      .NumberField(
          "TimeLeft", "Minutes left", Unrefused([this](std::int32_t minutes) {
            // Storage holds a finish moment, not a duration: 90 puts it an hour and a half from
            // now, and a negative number puts it in the past. The row shows the remainder in
            // minutes rounded up, so a timer value of 61 reads 2.
            _storage.SetEventFinishTime(_clock.GetCurrentTime().AddMinutes(minutes));
          }),
          [this] { return std::to_string(static_cast<std::int64_t>(std::ceil(_controller.EventTimerValue() / 60.0))); })
      .Live()
      .NumberField(
          "Progress", "Progress",
          [this](std::int32_t progress) -> Refusal {
            if (const auto refusal = NotBelowZero("Progress", progress)) return refusal;
            // Past the chain's end there is nothing to walk through (and a huge number would
            // walk for ever).
            const std::int32_t size = _config.GetChainSize(_storage.ChainName());
            // Progress equal to the size is accepted and means the chain is complete. With 10
            // levels, 10 passes and 11 is refused.
            if (progress > size)
              return OutOfRange("Progress", progress, "past the chain's " + std::to_string(size) + " levels");
            // Walked rather than stored directly, so that the rewards on the way are checked.
            WalkProgress(progress);
            return {};
          },
          [this] { return std::to_string(_storage.Progress()); })
      .NumberField("LastReward", "Last rewarded step",
                   Unrefused([this](std::int32_t step) { _storage.SetLastRewardedProgress(std::max(step, -1)); }),
                   [this] { return std::to_string(_storage.LastRewardedProgress()); })
      .ReadOut("LevelName", "Level",
               [this] {
                 const std::string chain = _storage.ChainName();
                 // Levels count from 0, so a chain of 10 has names for 0 to 9 and a completed one
                 // has none to look up. The explicit `std::string` is needed because both returns
                 // of the lambda must have the same type.
                 if (_storage.Progress() >= _config.GetChainSize(chain)) return std::string("???");
                 return _config.GetLevelName(chain, _storage.Progress());
               })
      .ReadOut("EventStatus", "Status", [this] { return std::string(events::EventChestStateName(_storage.State())); })
      .NumberField("RewardSeed", "Reward seed",
                   Unrefused([this](std::int32_t seed) { _storage.SetNextRewardSeed(seed); }),
                   [this] { return std::to_string(_storage.NextRewardSeed()); })
      .ReadOut("Keys", "Reward steps", [this] {
        std::string keys;
        // The comma goes in front of every step but the first: 3, 6 and 9 give "3,6,9", and a
        // chain without reward steps gives an empty text.
        for (const std::int32_t step : _config.GetChainRewardSteps(_storage.ChainName()))
          keys += (keys.empty() ? "" : ",") + std::to_string(step);
        return keys;
      });
}

}  // namespace debug
