/*
 * Lets a tester drive the battle pass season from the debug console. The page declares its rows
 * with handlers that call the facade, and the facade checks whether a season is running before it
 * passes the request to the season, step and reward controllers or writes to storage. A refused
 * request comes back as false, which the page turns into a message. State changes travel the other
 * way: the facade forwards the end of each state as OnStateChanged, and the page redraws its state
 * row. Handlers that need the season's flow to begin afresh reload the scene after the change is
 * made.
 */
#include "events/battle_pass/debug/battle_pass_debug_page.h"

#include <algorithm>
#include <cstdio>

#include "app/event_console_page.h"
#include "app/scene_switching.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_storage.h"
#include "engine/core/log.h"
#include "events/battle_pass/debug/battle_pass_debug_tab.h"
#include "events/battle_pass/home/battle_pass_states.h"
#include "events/battle_pass/model/battle_pass_config.h"
#include "events/battle_pass/model/battle_pass_rewards.h"
#include "events/battle_pass/model/battle_pass_season.h"
#include "storage/change_scope.h"
#include "storage/debug_console_storage.h"

namespace events {

using contracts::Refusal;
using contracts::Unrefused;

// The switch has no default, so compilers that check enum switches can point out a newly added
// state. A number outside the list gives an empty string, never null, which the page needs because
// it builds a std::string from the result.
const char* BattlePassEventStateName(EBattlePassEventState state) {
  switch (state) {
    case EBattlePassEventState::Undefined: return "Undefined";
    case EBattlePassEventState::Initial: return "Initial";
    case EBattlePassEventState::StartCutsceneShow: return "StartCutsceneShow";
    case EBattlePassEventState::StartWindowOpen: return "StartWindowOpen";
    case EBattlePassEventState::MainWindowOpen: return "MainWindowOpen";
    case EBattlePassEventState::InProgress: return "InProgress";
    case EBattlePassEventState::EndCutsceneShow: return "EndCutsceneShow";
    case EBattlePassEventState::EndWindowOpen: return "EndWindowOpen";
    case EBattlePassEventState::RewardReceive: return "RewardReceive";
    case EBattlePassEventState::Completed: return "Completed";
  }
  return "";
}

// Month comes first: 24 December 2026, six in the evening, reads "12/24/2026 18:00:00". The
// end-date box shows this text and hands it back to ParseBattlePassDate, so the two must change
// together.
std::string FormatBattlePassDate(engine::DateTime date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", date.Month(), date.Day(), date.Year(), date.Hour(),
                date.Minute(), date.Second());
  return text;
}

std::optional<engine::DateTime> ParseBattlePassDate(const std::string& text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  int consumed = 0;
  // Two digits each but the four of the year, nothing before or after.
  if (text.size() != 19 ||
      std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &month, &day, &year, &hour, &minute, &second, &consumed) !=
          6 ||
      consumed != 19)
    return std::nullopt;
  // The sscanf number fields also accept a sign or a leading space, so "+1/02/2026 10:00:00" would
  // pass the checks above. Testing each digit position closes that gap; the positions left out
  // hold the separators.
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u, 11u, 12u, 14u, 15u, 17u, 18u})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  // The digits may still name no real day, such as 02/30, which is why the result stays optional.
  return engine::DateTime::TryCreate(year, month, day, hour, minute, second);
}

// ---- facade ----

BattlePassEventDebugFacade::BattlePassEventDebugFacade(IBattlePassController& battlePassController,
                                                       IBattlePassStepController& stepController,
                                                       IBattlePassStorage& battlePassStorage,
                                                       economy::ICurrencyStorage& currencyStorage,
                                                       IBattlePassCompleteRewardController& completeRewardController,
                                                       IBattlePassEventStateController& eventStateController,
                                                       IBattlePassConfigProvider& configProvider,
                                                       storage::IStorageTransactions& transactions)
    : _battlePassController(battlePassController),
      _stepController(stepController),
      _battlePassStorage(battlePassStorage),
      _currencyStorage(currencyStorage),
      _completeRewardController(completeRewardController),
      _configProvider(configProvider),
      _transactions(transactions) {
  // The state controller itself is not kept, only this subscription, which Dispose releases. The
  // finished state is not passed on: listeners read the current one through EventState().
  _stateEnd =
      eventStateController.OnStateEndExecute.Subscribe([this](EBattlePassEventState) { OnStateChanged.Raise(); });
}

EBattlePassEventState BattlePassEventDebugFacade::EventState() const { return _battlePassStorage.State(); }

engine::DateTime BattlePassEventDebugFacade::EventFinishDate() const { return _battlePassStorage.FinishDate(); }

// True means that no season was running and the request was handed on. It does not report what the
// controller made of the season id.
bool BattlePassEventDebugFacade::TryStartEvent(const std::string& seasonId) {
  if (_battlePassStorage.IsRunning()) {
    engine::Log::Error("Battle pass event already running, end it, and try again");
    return false;
  }
  _battlePassController.TryForceStartEvent(seasonId);
  return true;
}

bool BattlePassEventDebugFacade::TryFinishEvent() {
  if (!_battlePassStorage.IsRunning()) {
    engine::Log::Error("Battle pass event non running or not debugging");
    return false;
  }
  // The debug mark goes first, so the controller finishes the season with it already off.
  _battlePassStorage.SetIsDebugActive(false);
  _battlePassController.TryForceFinishEvent();
  return true;
}

void BattlePassEventDebugFacade::AddEventCurrency(std::int32_t amount,
                                                  const std::function<void(std::int32_t)>& onChange) {
  // Declared outside the inner block because the callback needs it after the change has closed. A
  // balance of 120 with an amount of -50 stores 70 and reports 70.
  std::int32_t balance = 0;
  {
    // The balance and the steps it opens are one change.
    const storage::ChangeScope change = _transactions.Begin();
    balance = _currencyStorage.GetCurrency(economy::ECurrencyType::BattlePassScore) + amount;
    _currencyStorage.SetCurrency(economy::ECurrencyType::BattlePassScore, balance);
    _stepController.TryUpdateStepsData();
  }
  // Called once the scope has ended, so the listener does not run inside the open change. The page
  // passes an empty function, hence the test.
  if (onChange) onChange(balance);
}

// Works with or without a running season and has no refusal, so the result is always true.
bool BattlePassEventDebugFacade::TryClearData() {
  const storage::ChangeScope change = _transactions.Begin();
  // The points are cleared before the steps are rebuilt. TryUpdateStepsData comes last and has to
  // meet the zero balance, or the old points could open steps again.
  _currencyStorage.SetCurrency(economy::ECurrencyType::BattlePassScore, 0);
  _battlePassStorage.ResetProgress();
  _stepController.TryInitData(true);
  _stepController.TryUpdateStepsData();
  return true;
}

bool BattlePassEventDebugFacade::TryChangeEventEndDate(engine::DateTime endDate,
                                                       const std::function<void(engine::DateTime)>& onChange) {
  if (!_battlePassStorage.IsRunning()) {
    engine::Log::Error("Battle pass event non running");
    return false;
  }
  const engine::DateTime start = _battlePassStorage.StartDate();
  // A start still at MinValue was never set, so there is nothing to measure the end against. An
  // end equal to the start is refused, and one second later is accepted. The current time plays no
  // part, so the new end may already lie in the past.
  if (start == engine::DateTime::MinValue || endDate <= start) {
    engine::Log::Error("Battle pass end date is not valid");
    return false;
  }
  _battlePassStorage.SetFinishDate(endDate);
  // Reports the date as read back from storage rather than the argument.
  if (onChange) onChange(_battlePassStorage.FinishDate());
  return true;
}

// The claim ends with its own phase of designs and pets: a second claim of them beside
// it would race the reward windows for the same steps.
void BattlePassEventDebugFacade::TakeAllRewards() { _completeRewardController.CheckBaseNonTakenRewards(true); }

std::int32_t BattlePassEventDebugFacade::GetEventCurrencyAmount() {
  return _currencyStorage.GetCurrency(economy::ECurrencyType::BattlePassScore);
}

const std::vector<std::string>& BattlePassEventDebugFacade::GetSeasonIds() const {
  return _configProvider.GetSeasonIds();
}

const std::string& BattlePassEventDebugFacade::SeasonId() const { return _battlePassStorage.SeasonId(); }

// ---- BattlePass page ----

void BattlePassDebugConsoleTab::Declare(contracts::IEventDebugPage& page) {
  // Each Redraws applies to the row declared just before it, and an empty Refusal means the action
  // was accepted. The handlers hold this tab and the page by reference, so both must outlive the
  // declared rows. The state subscription is handed to the page through Keep, since the tab has no
  // member to hold it.
  page.ReadOut("StateTextView", [this] { return std::string(BattlePassEventStateName(_facade.EventState())); })
      .ReadOut("CurrencyView", [this] { return std::to_string(_facade.GetEventCurrencyAmount()); })
      .Choice(
          "SeasonSelectView", [this] { return _facade.GetSeasonIds(); },
          // The season in the save (the running one) until the tester picks another.
          [this] {
            // The row wants a position, not an id. With seasons A, B and C and B in the save, this
            // gives 1. An id that is empty or no longer configured falls back to the first entry.
            const auto& ids = _facade.GetSeasonIds();
            const auto at = std::find(ids.begin(), ids.end(), _facade.SeasonId());
            return at == ids.end() ? 0 : static_cast<int>(at - ids.begin());
          },
          [](int) { return Refusal{}; })
      // The tester's pick stays until the next opening.
      .Redraws({})
      .Button("ForceStart",
              [this, &page]() -> Refusal {
                // The launcher runs the forced season even where configuration switches it off.
                _debugConsoleStorage.ChangeEnableEventLaunch(app::ELauncherType::BattlePass, true);
                if (!_facade.TryStartEvent(page.ChosenItem("SeasonSelectView")))
                  return "A season is running: end it first";
                // Reached only when the start was accepted, so a refusal leaves the current scene
                // as it is.
                ReloadScene();
                return {};
              })
      .Redraws({})
      .Button("ForceEnd",
              [this]() -> Refusal {
                if (!_facade.TryFinishEvent()) return "No season is running";
                return {};
              })
      .Redraws({})
      .TextField(
          "EndDateView",
          [this](const std::string& text) -> Refusal {
            // Two different refusals are possible: text that is no date is answered with the
            // expected format, a readable date goes on to the facade.
            const auto date = ParseBattlePassDate(text);
            if (!date) {
              engine::Log::Error("End event date in field is not valid");
              return std::string("The end date reads ") + TimeFormat;
            }
            // The facade returns the same false for a missing season and for a date that is too
            // early, so one message has to cover both.
            if (!_facade.TryChangeEventEndDate(*date, {})) return "The end date must follow the running season's start";
            return {};
          },
          [this] { return FormatBattlePassDate(_facade.EventFinishDate()); })
      .Redraws({"EndDateView"})
      .NumberEntry("AddCurrencyView",
                   [this](std::int32_t amount) -> Refusal {
                     // Reloading comes after the facade has closed its change, so the scene starts
                     // from the new balance and steps.
                     _facade.AddEventCurrency(amount, {});
                     ReloadScene();
                     return {};
                   })
      .Redraws({"CurrencyView"})
      .Button("Clear", Unrefused([this] {
                if (_facade.TryClearData()) ReloadScene();
              }))
      .Redraws({})
      .Button("TakeAllRewards", Unrefused([this] { OnTakeAllRewards(); }))
      .Redraws({})
      .Keep(_facade.OnStateChanged.Subscribe([&page] { page.RedrawRows({"StateTextView"}); }));
}

// Activates the scene that is already current, which makes it start over with what the storages
// now hold.
void BattlePassDebugConsoleTab::ReloadScene() {
  _contextSwitcherController.Activate(_contextSwitcherController.CurrentScene());
}

// Hands the tab, its bindings and its kind over as one page; the event's kind puts the list in its
// consolePages.
std::vector<app::EventConsolePage> BattlePassConsolePages() {
  return {app::MakeEventConsolePage<BattlePassDebugConsoleTab>(
      "MetaBattlePassDebugConsoleInstaller",
      [](engine::di::Scope& s) {
        // Bound as IDisposable too, so that the owner of the scope can reach Dispose, which ends
        // the state subscription.
        s.Bind<BattlePassEventDebugFacade>().As<IBattlePassEventDebugFacade, engine::IDisposable>();
      },
      debug::EventTabKind<BattlePassDebugConsoleTabKind>())};
}

}  // namespace events
