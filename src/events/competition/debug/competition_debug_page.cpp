/*
 * Declares the rows of the competition's console page and ties each to the debug model, which does
 * the work and decides on refusals. The rows form two groups, and a flag remembers which one is on
 * show. The group buttons change that flag, and each refresh applies it again, so a redrawn page
 * comes back with the group last chosen. Showing and hiding needs the page handed over at
 * declaration, which is kept as a plain pointer.
 */
#include "events/competition/debug/competition_debug_page.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "app/event_console_page.h"
#include "economy/currencies/currency.h"
#include "events/competition/debug/competition_debug.h"
#include "events/competition/debug/competition_debug_tab.h"
#include "events/competition/model/competition_bots.h"
#include "events/competition/model/competition_config.h"
#include "events/competition/model/competition_controller.h"
#include "events/competition/model/competition_storage.h"
#include "storage/debug_console_storage.h"

namespace events {

using contracts::Refusal;
using contracts::Unrefused;

// The row callbacks capture this object, so it must outlive their use by the page. `Redraws`
// applies to the row declared just before it, which makes the order of the chain matter.
void EventCompetitionDebugPage::Declare(contracts::IEventDebugPage& page) {
  // Makes a reader for one of the four level lists. The index is captured by value and the lists
  // are fetched again at each reading, so the row follows changes in the configuration. Index 2,
  // for example, gives the first place's levels at the end.
  auto levels = [this](std::size_t index) { return [this, index] { return _model.RequiredLevelsTexts()[index]; }; };
  // The opponents' edits draw the opponents' rows again, the run's edits only the state or
  // nothing; the next opening draws everything.
  const std::vector<std::string> bots(std::begin(kBotsRows), std::end(kBotsRows));
  // Kept for SwitchToCommon, which shows and hides rows through it.
  _page = &page;
  page.Button("Common", Unrefused([this] { ShowCommon(); }))
      .Redraws({})
      .Button("Bots", Unrefused([this] { ShowBots(); }))
      .Redraws({})
      .Button("ResetBotsDebug", Unrefused([this] { _model.ResetBotsDebug(); }))
      .Redraws(bots)
      .NumberEntry(
          "ForceEventTimeH", [this](std::int32_t hours) { return _model.ForceEventTimeH(hours); },
          [this] { return _model.ForceEventTimeHText(); })
      .Redraws({})
      .NumberEntry(
          "ScoresInCurrency", [this](std::int32_t scores) { return TransferScoresToCurrency(scores); },
          [this] { return _model.ScoresInCurrencyText(); })
      .Redraws({})
      .NumberEntry(
          "ReceivedScores", [this](std::int32_t scores) { return ReceiveScores(scores); },
          [this] { return _model.ReceivedScoresText(); })
      .Redraws({})
      .ReadOut("State", [this] { return _model.StateText(); })
      .Button("ForceStart", [this] { return _model.ForceStart(); })
      .Redraws({"State"})
      .Button("ForceEndState", [this] { return _model.ForceEndState(); })
      .Redraws({"State"})
      .NumberEntry("LeaderboardUpdateCount", Unrefused([this](std::int32_t count) { OnLeaderboardUpdateCount(count); }),
                   [this] { return _model.LeaderboardUpdateCountText(); })
      .Redraws(bots)
      .ReadOut("FirstPlaceRequireLvlStart", levels(0))
      .ReadOut("LastPlaceRequireLvlStart", levels(1))
      .ReadOut("FirstPlaceRequireLvlEnd", levels(2))
      .ReadOut("LastPlaceRequireLvlEnd", levels(3))
      .ReadOut("CurrentLeaderboardUpdateCount", [this] { return _model.LeaderboardUpdateCountText(); })
      .NumberEntry("PlayerLevel", Unrefused([this](std::int32_t level) { OnPlayerLevel(level); }),
                   [this] { return _model.PlayerLevelText(); })
      .Redraws(bots)
      .OnRefresh([this] { SwitchToCommon(!_showBots); });
}

Refusal EventCompetitionDebugPage::ReceiveScores(std::int32_t scores) { return _model.SetReceivedScores(scores); }

Refusal EventCompetitionDebugPage::TransferScoresToCurrency(std::int32_t scores) {
  return _model.SetScoresInCurrency(scores);
}

void EventCompetitionDebugPage::OnLeaderboardUpdateCount(std::int32_t count) {
  _model.SetLeaderboardUpdateCount(count);
}

void EventCompetitionDebugPage::OnPlayerLevel(std::int32_t level) { _model.SetPlayerLevel(level); }

// Rows are found by name, so the names in the two lists must match those declared. Rows in neither
// list, such as the group buttons and ResetBotsDebug, stay as they are.
void EventCompetitionDebugPage::SwitchToCommon(bool showCommon) {
  // The choice is stored before the page is checked, so one made before Declare isn't lost: the
  // first refresh applies it. After ShowBots the flag is true, the refresh passes `!true`, and the
  // opponents' group is shown again.
  _showBots = !showCommon;
  if (!_page) return;
  for (const char* row : kCommonRows) _page->ShowRow(row, showCommon);
  for (const char* row : kBotsRows) _page->ShowRow(row, !showCommon);
}

std::vector<app::EventConsolePage> EventCompetitionConsolePages() {
  // The model is bound together with the page because the page's constructor takes it by
  // reference.
  return {app::MakeEventConsolePage<EventCompetitionDebugPage>(
      "MetaDebugConsoleEventCompetitionInstaller",
      [](engine::di::Scope& s) { s.Bind<EventCompetitionDebugModel>().AsSelf(); },
      debug::EventTabKind<EventCompetitionDebugConsoleTab>())};
}

}  // namespace events
