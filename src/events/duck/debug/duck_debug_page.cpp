/*
 * Declares the rows of the duck's console page and ties them to the model. Buttons call the model,
 * read-outs and boxes ask it for their text, and a typed number is checked here before it is
 * handed on. An empty Refusal tells the console that the number was taken. The page holds just a
 * reference to the model, so the model has to be bound in the scope that makes the page.
 */
#include "events/duck/debug/duck_debug_page.h"

#include "app/event_console_page.h"
#include "events/duck/debug/duck_debug.h"
#include "events/duck/debug/duck_debug_tab.h"
#include "events/duck/model/duck_config.h"
#include "events/duck/model/duck_controller.h"
#include "events/duck/model/duck_storage.h"
#include "storage/debug_console_storage.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"

namespace events {

using contracts::NotBelowZero;
using contracts::Refusal;
using contracts::Unrefused;

// No action draws the other rows again: the next opening does.
void EventDuckDebugPage::Declare(contracts::IEventDebugPage& page) {
  // Each Redraws or EveryFrame qualifies the row declared just before it, so the order of this
  // chain matters. The ignore button redraws "IgnoreLevel" because that read-out shows the flag it
  // flips; the time box is refreshed every frame because its value runs down by itself. The
  // callbacks capture this, so the page must live as long as its rows.
  page.Button("ForceStart", Unrefused([this] { _model.ForceStartEvent(); }))
      .Redraws({})
      .Button("ForceEnd", Unrefused([this] { _model.ForceEndEvent(); }))
      .Redraws({})
      .Button("IgnoreLevelConditions", Unrefused([this] { IgnoreLevelConditionsOnButtonClicked(); }))
      .Redraws({"IgnoreLevel"})
      .ReadOut("IgnoreLevel", [this] { return _model.IgnoreLevelConditionsText(); })
      .ReadOut("UnlockLevel", [this] { return _model.UnlockLevelText(); })
      .NumberField(
          "EventTime", [this](std::int32_t minutes) { return EventTimeOnTextModified(minutes); },
          [this] { return _model.EventTimeText(); })
      .EveryFrame()
      .Redraws({})
      .NumberField(
          "LevelStreak", [this](std::int32_t streak) { return LevelStreakOnTextModified(streak); },
          [this] { return _model.LevelStreakText(); })
      .Redraws({})
      .NumberEntry(
          "WinsForProgress", [this](std::int32_t wins) { return WinsForProgressOnButtonClicked(wins); },
          [this] { return _model.WinsForProgressText(); })
      .Redraws({})
      .NumberEntry(
          "StreakRegress", [this](std::int32_t steps) { return StreakRegressOnButtonClicked(steps); },
          [this] { return _model.StreakRegressText(); })
      .Redraws({});
}

// The text returned by the model is dropped, as the redrawn read-out asks for it again.
void EventDuckDebugPage::IgnoreLevelConditionsOnButtonClicked() { _model.SwitchIgnoreLevelConditions(); }

Refusal EventDuckDebugPage::EventTimeOnTextModified(std::int32_t minutes) {
  // The model would ignore a negative without a word; checking here gives the console a reason to
  // show. 0 goes through, -1 comes back as a refusal and the run's end stays where it was.
  if (auto refused = NotBelowZero("Minutes left", minutes)) return refused;
  _model.SetEventTime(minutes);
  return {};
}

Refusal EventDuckDebugPage::LevelStreakOnTextModified(std::int32_t streak) {
  if (auto refused = NotBelowZero("Streak", streak)) return refused;
  _model.SetLevelStreak(streak);
  return {};
}

Refusal EventDuckDebugPage::WinsForProgressOnButtonClicked(std::int32_t wins) {
  // The label is the name of the value in the refusal, so it should tell the reader which box was
  // wrong.
  if (auto refused = NotBelowZero("Wins a step", wins)) return refused;
  _model.SetWinsForProgress(wins);
  return {};
}

Refusal EventDuckDebugPage::StreakRegressOnButtonClicked(std::int32_t steps) {
  // Zero is accepted here and by the model, so the rule can be set to no steps lost.
  if (auto refused = NotBelowZero("Steps lost", steps)) return refused;
  _model.SetStreakRegress(steps);
  return {};
}

std::vector<app::EventConsolePage> EventDuckConsolePages() {
  // The binding step puts the model into the page's scope, where the page's constructor argument
  // comes from.
  return {app::MakeEventConsolePage<EventDuckDebugPage>(
      "MetaDebugConsoleEventDuckInstaller", [](engine::di::Scope& s) { s.Bind<EventDuckDebugModel>().AsSelf(); },
      debug::EventTabKind<EventDuckDebugConsoleTab>())};
}

}  // namespace events
