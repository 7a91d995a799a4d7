/*
 * Builds the rows of the chain's two console pages and turns their input into calls on the chain's
 * controllers and storage. Declare hands the page lambdas that read the state when they are
 * called, so a read-out follows a start, an end or a changed value once it is drawn again. The
 * home page has two sources: the saved run while time remains, otherwise the launch picked by
 * index. An action that does not apply at the moment returns an empty refusal and changes nothing.
 */
#include "events/chain/debug/event_chain_debug_page.h"

#include <string>
#include <vector>

#include "app/event_console_page.h"
#include "events/chain/debug/event_chain_debug_tab.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_controller.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chain/scene/event_chain_scene.h"
#include "storage/debug_console_storage.h"

namespace events {

using contracts::OutOfRange;
using contracts::Refusal;

// A remaining time of exactly 0 counts as ended. The start, end and lives actions of the home page
// go through this test.
bool EventChainDebugPage::IsRunning() const { return _controller.GetRemainingTime() > 0; }

// Changes the choice and starts nothing; a refused index leaves the old one in place. With three
// launches 0 to 2 pass, and 3 is refused as outside 0 to 2.
Refusal EventChainDebugPage::LaunchParamsIdChanged(std::int32_t index) {
  const auto count = static_cast<std::int32_t>(_config.GetAllLaunchParams().size());
  // Tested before the range, which would otherwise read "0 to -1" for an empty list.
  if (count == 0) return Refusal("Launch index: the configuration has no chain launches.");
  if (index < 0 || index >= count)
    return OutOfRange("Launch index", index, "outside 0 to " + std::to_string(count - 1));
  _launchIndex = index;
  return {};
}

// Clears the two text boxes and leaves the storage alone.
void EventChainDebugPage::ResetHealthDebugValues(contracts::IEventDebugPage& page) {
  page.SetEntryText("HealthCooldown", "");
  page.SetEntryText("HealthResetPrice", "");
}

// The delay is written to the saved run, not to the configured launch, so another run does not
// take it from the configuration.
Refusal EventChainDebugPage::SetHealthCooldown(std::int32_t delay) {
  if (!IsRunning()) return {};
  _storage.SetHealthRestorationDelay(delay);
  // The lives logic schedules the next refill with the new delay.
  _storage.SetNextTimeHealthRestore(engine::DateTime::MinValue);
  return {};
}

// Unlike the delay, the price has no scheduled time to reset along with it.
Refusal EventChainDebugPage::SetHealthRestorePrice(std::int32_t price) {
  if (!IsRunning()) return {};
  _storage.SetHealthRestorationPrice(price);
  return {};
}

// The rows keep this object, and ForceEnd keeps the page by reference, so both must outlive the
// calls of these actions.
void EventChainDebugPage::Declare(contracts::IEventDebugPage& page) {
  const auto launch = [this]() -> const EventChainLaunchData* {
    const auto& launches = _config.GetAllLaunchParams();
    // The index starts at 0 unchecked, so the bound is tested again here: with no launches 0 < 0
    // fails and the result is null.
    return _launchIndex < static_cast<std::int32_t>(launches.size()) ? &launches[_launchIndex] : nullptr;
  };
  // What the read-outs describe: the running chain, else the chosen launch.
  const auto running = [this] { return IsRunning() ? _controller.GetCurrentChainLaunchData() : nullptr; };
  // What every action draws again: the read-outs, not the boxes.
  const std::vector<std::string> launchInfo{"CurrentUnlockLevel",
                                            "CurrentHealthRestoreCooldown",
                                            "CurrentHealthRestorePrice",
                                            "CurrentLevelInChain",
                                            "CurrentChainId",
                                            "CurrentCoreLevelId"};
  page.NumberField(
          "LaunchParamsId", [this](std::int32_t index) { return LaunchParamsIdChanged(index); },
          [this] { return std::to_string(_launchIndex); })
      .Redraws(launchInfo)
      .Button("ForceStart",
              [this, launch]() -> Refusal {
                if (IsRunning()) return {};
                // Refused before the switch below is touched, so a failed start leaves the debug
                // storage as it was.
                if (!launch()) return Refusal("The configuration has no chain launch to start.");
                _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::EventChain, true);
                _controller.ForceStartDebugChain(_launchIndex);
                return {};
              })
      .Redraws(launchInfo)
      .Button("ForceEnd",
              [this, &page]() -> Refusal {
                if (!IsRunning()) return {};
                _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::EventChain, false);
                _controller.ForceEndCurrentChain();
                // The boxes are emptied by hand because launchInfo names read-outs and leaves the
                // two entries out.
                ResetHealthDebugValues(page);
                return {};
              })
      .Redraws(launchInfo)
      .NumberEntry("HealthCooldown", [this](std::int32_t delay) { return SetHealthCooldown(delay); })
      .Redraws(launchInfo)
      .NumberEntry("HealthResetPrice", [this](std::int32_t price) { return SetHealthRestorePrice(price); })
      .Redraws(launchInfo)
      .ReadOut("CurrentUnlockLevel", [this] { return std::to_string(_config.GetRequiredPlayerLevel()); })
      .ReadOut("CurrentHealthRestoreCooldown",
               [this, launch, running] {
                 // A running chain shows its saved delay, which the HealthCooldown entry may have
                 // changed; the configured delay of the chosen launch is shown when nothing runs.
                 if (running()) return std::to_string(_storage.HealthRestorationDelay());
                 const auto* chosen = launch();
                 return chosen ? std::to_string(chosen->HealthRestorationDelay()) : std::string("-");
               })
      .ReadOut("CurrentHealthRestorePrice",
               [this, launch, running] {
                 if (running()) return std::to_string(_storage.HealthRestorationPrice());
                 const auto* chosen = launch();
                 return chosen ? std::to_string(chosen->HealthRestorationPrice()) : std::string("-");
               })
      .ReadOut("CurrentLevelInChain",
               [this, running] { return running() ? std::to_string(_storage.Progress()) : std::string("-"); })
      .ReadOut("CurrentChainId",
               [launch, running] {
                 if (const auto* run = running()) return run->ChainName();
                 const auto* chosen = launch();
                 return chosen ? chosen->ChainName() : std::string("-");
               })
      .ReadOut("CurrentCoreLevelId", [this, running] {
        // The name is looked up by the run's own date id and progress, so the chosen launch index
        // has no influence on it.
        return running() ? _config.GetLevelName(_storage.EventDateId(), _storage.Progress()) : std::string("-");
      });
}

void EventChainSceneDebugPage::Declare(contracts::IEventDebugPage& page) {
  page.Button("ForceEnd",
              [this]() -> Refusal {
                // The scene's own once-a-second check then finishes the run.
                if (_controller.TimeLeft() > 0) _controller.ForceEndCurrentChain();
                // A press after the time has run out ends here too, without a refusal.
                return {};
              })
      .Redraws({});
}

// Both pages use the same tab kind and differ in the installer name they are listed under, one for
// the home scene and one for the chain's.
std::vector<app::EventConsolePage> EventChainConsolePages() {
  return {app::MakeEventConsolePage<EventChainDebugPage>("MetaDebugConsoleEventChainInstaller", {},
                                                         debug::EventTabKind<EventChainDebugConsoleTab>()),
          app::MakeEventConsolePage<EventChainSceneDebugPage>("MetaChainDebugConsoleEventChainInstaller", {},
                                                              debug::EventTabKind<EventChainDebugConsoleTab>())};
}

}  // namespace events
