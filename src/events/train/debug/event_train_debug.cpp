/*
 * Answers the console's train entries by writing to the run's storage and reading the result back
 * as text, so a refused entry returns the value already saved. A progress entry also raises an
 * event, which the handler at the end answers by activating the train scene. The window, level and
 * unlock level read-outs remember their last text for when there is nothing new to show.
 */
#include "events/train/debug/event_train_debug.h"

#include <algorithm>
#include <cstdio>

#include "app/scene_switching.h"
#include "engine/core/device_culture.h"
#include "events/common/debug_numbers.h"
#include "events/train/home/event_train_home.h"
#include "events/train/model/event_train_config.h"
#include "events/train/model/event_train_state.h"
#include "events/train/model/event_train_storage.h"

namespace events {

void EventTrainDebugModel::ForceStart() { _forceStart.ForceStart(); }
void EventTrainDebugModel::ForceEnd() { _forceEnd.ForceEnd(); }

std::string EventTrainDebugModel::SetLives(const std::string& text) {
  if (const auto value = ReadDebugWholeNumber(text)) _storage.SetLives(std::max(*value, 0));
  return LivesText();
}

std::string EventTrainDebugModel::SetProgress(const std::string& text) {
  const auto value = ReadDebugWholeNumber(text);
  const auto* levels = _storage.Levels();
  if (!value || !levels) return ProgressText();
  // With 30 saved levels an entry of 45 becomes 30 and one of -3 becomes 0. The upper bound is the
  // level count, not the last index, so the state past the last level can be reached.
  const std::int32_t progress = std::clamp(*value, 0, static_cast<std::int32_t>(levels->size()));
  _storage.SetProgress(progress);
  // Both markers trail by one: progress 5 leaves 4 in each, and progress 0 leaves -1.
  _storage.SetLastRewardedProgress(progress - 1);
  _storage.SetLastAnimatedProgress(progress - 1);
  // Raised after all three writes, so a subscriber that reloads the scene finds the progress and
  // both markers in step.
  OnChangeProgress.Raise();
  return ProgressText();
}

std::string EventTrainDebugModel::LivesText() const { return std::to_string(_storage.Lives()); }
std::string EventTrainDebugModel::ProgressText() const { return std::to_string(_storage.Progress()); }

std::optional<std::int32_t> EventTrainDebugModel::TryGetUnlockLevel() const {
  for (const auto& launch : _data.GetData().LaunchParamDatas())
    for (const auto& group : launch.ConditionDatas())
      for (const auto& line : group)
        if (line.Condition == config::EConditionType::Level) return line.Value0;
  return std::nullopt;
}

std::string EventTrainDebugModel::UnlockLevelText() {
  if (const auto level = TryGetUnlockLevel()) _unlockLevelShown = std::to_string(*level);
  return _unlockLevelShown;
}

std::string EventTrainDebugModel::HealthDelayText() const {
  return std::to_string(_data.GetData().HealthRestorationDelayM());
}

// Before any run (no saved chain) both read-outs keep what they showed.
std::string EventTrainDebugModel::WindowText() {
  if (!_storage.Levels()) return _windowShown;
  const engine::DeviceCulture& culture = engine::GetDeviceCulture();
  _windowShown = engine::FormatShortDate(_storage.StartTime(), culture) + " " +
                 engine::FormatShortDate(_storage.FinishTime(), culture);
  return _windowShown;
}

std::string EventTrainDebugModel::LevelText() {
  if (!_storage.Levels()) return _levelShown;
  _levelShown = EventTrainLevelNameProvider(_storage).GetLevelName();
  return _levelShown;
}

EventTrainForceProgressHandler::EventTrainForceProgressHandler(IEventTrainForceProgressNotifier& notifier,
                                                               app::IContextSwitcherController& switcher) {
  // The lambda holds the switcher by reference, so the switcher has to outlive this subscription,
  // which Dispose ends.
  _changeProgress = notifier.OnChangeProgress.Subscribe([&switcher] { switcher.Activate(app::ESceneType::MetaTrain); });
}

}  // namespace events
