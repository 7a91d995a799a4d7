/*
 * Lets a developer inspect and change the running chest event from the debug console. Declare ties
 * each row to a handler that edits the storage, the controller or the debug switches, and to a
 * redraw function that reads the value back, so the rows show the saved state and not what was
 * typed. Progress is the one row whose handler can refuse a number; the others go through
 * Unrefused. Moving the progress also runs the reward check at the steps it passes, through the
 * chest window.
 */
#include "events/chest/debug/event_chest_debug_page.h"

#include <algorithm>
#include <cmath>

#include "app/event_console_page.h"
#include "app/game_time.h"
#include "events/chest/debug/event_chest_debug_tab.h"
#include "events/chest/home/event_chest_home.h"
#include "events/chest/model/event_chest_config.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "storage/debug_console_storage.h"

namespace events {

using contracts::NotBelowZero;
using contracts::OutOfRange;
using contracts::Refusal;
using contracts::Unrefused;

void EventChestDebugPage::WalkProgress(std::int32_t progress) {
  // A step back lands on the target first, so the loop below then runs once, for that step alone.
  if (progress < _storage.Progress()) _storage.SetProgress(progress);
  // Starts at the current step, not the one after it, so that step's reward is checked as well.
  // Going from 2 to 5 sets 2, 3, 4 and 5 and makes four checks.
  for (std::int32_t step = _storage.Progress(); step <= progress; ++step) {
    _storage.SetProgress(step);
    // Must follow SetProgress, so that the check sees the step just reached.
    _window.DebugCheckReward();
  }
}

// The callbacks capture this object, so it has to outlive the page's use of them.
void EventChestDebugPage::Declare(contracts::IEventDebugPage& page) {
  // An edit that took draws only its own box (start, stop, the chain and the progress
  // draw every row); text the page cannot take puts the box's value back.
  page.Button("ForceStart", Unrefused([this] { OnForceStartClick(); }))
      .Button("ForceStop", Unrefused([this] { OnForceStopClick(); }))
      .Choice(
          "ChainName", [this] { return _config.AvailableChains(); }, [this] { return RedrawChain(); },
          Unrefused([this](int index) { OnChainNameSelected(index); }))
      .NumberField("TimeLeft", Unrefused([this](std::int32_t minutes) { OnTimeLeftModified(minutes); }),
                   [this] { return RedrawTimeLeft(); })
      .Live()
      .Redraws({})
      .RedrawsWhenRefused()
      .NumberField(
          "Progress", [this](std::int32_t progress) { return OnProgressModified(progress); },
          [this] { return std::to_string(_storage.Progress()); })
      .RedrawsWhenRefused()
      .NumberField("LastReward", Unrefused([this](std::int32_t step) { OnLastRewardModified(step); }),
                   [this] { return std::to_string(_storage.LastRewardedProgress()); })
      .Redraws({"LastReward"})
      .RedrawsWhenRefused()
      .ReadOut("LevelName", [this] { return RedrawLevelName(); })
      .ReadOut("EventStatus", [this] { return RedrawStatus(); })
      .NumberField("RewardSeed", Unrefused([this](std::int32_t seed) { OnRewardSeedModified(seed); }),
                   [this] { return std::to_string(_storage.NextRewardSeed()); })
      .Redraws({})
      .RedrawsWhenRefused()
      .ReadOut("Keys", [this] { return RedrawKeys(); });
}

void EventChestDebugPage::OnForceStartClick() {
  // The launch switch is keyed by the same launcher type that ChestEventKind lists, and it is
  // changed together with the controller so that the two agree.
  _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::SanboxEvent, true);
  _controller.ForceStartEvent();
}

void EventChestDebugPage::OnForceStopClick() {
  _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::SanboxEvent, false);
  _controller.ForceStopEvent();
}

void EventChestDebugPage::OnChainNameSelected(int index) {
  const auto& chains = _config.AvailableChains();
  // Also turns away the index that RedrawChain gives for a saved chain missing from the list,
  // leaving the saved name as it is.
  if (index < 0 || index >= static_cast<int>(chains.size())) return;
  _storage.SetChainName(chains[static_cast<std::size_t>(index)]);
}

void EventChestDebugPage::OnTimeLeftModified(std::int32_t minutes) {
  // Counts from now, not from the old finish time: 0 ends the event at this moment and a negative
  // number puts its end in the past.
  _storage.SetEventFinishTime(_clock.GetCurrentTime().AddMinutes(minutes));
}

Refusal EventChestDebugPage::OnProgressModified(std::int32_t progress) {
  if (const auto refusal = NotBelowZero("Progress", progress)) return refusal;
  // Past the chain's end there is nothing to walk through (and a huge number would walk
  // for ever).
  const std::int32_t size = _config.GetChainSize(_storage.ChainName());
  // The size itself is accepted and means a finished chain: with 10 levels, 10 passes and 11 is
  // refused.
  if (progress > size) return OutOfRange("Progress", progress, "past the chain's " + std::to_string(size) + " levels");
  WalkProgress(progress);
  // An empty refusal tells the page that the edit took.
  return {};
}

void EventChestDebugPage::OnLastRewardModified(std::int32_t step) {
  // Clamps from below: -5 is saved as -1, while 0 and above stay as typed. The box may thus differ
  // from the input, which is why the row redraws itself.
  _storage.SetLastRewardedProgress(std::max(step, -1));
}

void EventChestDebugPage::OnRewardSeedModified(std::int32_t seed) { _storage.SetNextRewardSeed(seed); }

std::string EventChestDebugPage::RedrawTimeLeft() const {
  // Dividing by 60.0 keeps the fraction for rounding up: 61 seconds show as 2 and 60 as 1. The
  // cast to an integer keeps decimals out of the text.
  return std::to_string(static_cast<std::int64_t>(std::ceil(_controller.EventTimerValue() / 60.0)));
}

int EventChestDebugPage::RedrawChain() const {
  const auto& chains = _config.AvailableChains();
  // A saved chain that is not in the list gives the list's size, for example 3 for three chains,
  // which is one past the last valid index.
  return static_cast<int>(std::find(chains.begin(), chains.end(), _storage.ChainName()) - chains.begin());
}

std::string EventChestDebugPage::RedrawLevelName() const {
  const std::string chain = _storage.ChainName();
  // Levels are numbered from 0, so a chain of 10 has names for 0 to 9, and progress 10 must not
  // reach GetLevelName.
  if (_storage.Progress() >= _config.GetChainSize(chain)) return "???";
  return _config.GetLevelName(chain, _storage.Progress());
}

std::string EventChestDebugPage::RedrawStatus() const { return EventChestStateName(_storage.State()); }

std::string EventChestDebugPage::RedrawKeys() const {
  std::string keys;
  // The comma goes before each step but the first, so 3, 6 and 10 grow as "3", "3,6", "3,6,10". A
  // chain without reward steps gives an empty text.
  for (const std::int32_t step : _config.GetChainRewardSteps(_storage.ChainName()))
    keys += (keys.empty() ? "" : ",") + std::to_string(step);
  return keys;
}

std::vector<app::EventConsolePage> EventChestConsolePages() {
  return {app::MakeEventConsolePage<EventChestDebugPage>("MetaDebugConsoleEventChestInstaller", {},
                                                         debug::EventTabKind<DebugConsoleEventChestTab>())};
}

}  // namespace events
