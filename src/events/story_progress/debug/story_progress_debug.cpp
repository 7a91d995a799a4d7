/*
 * Carries out the debug tab's commands on the story-progress event and produces the texts it
 * shows. Starting and ending go through the event's own controllers, while a forced progress is
 * written straight to storage. Stage, progress in the stage and milestone bound all derive from
 * the total progress, so UpdateProgressStorageData rewrites them together and in that order.
 */
#include "events/story_progress/debug/story_progress_debug.h"

#include <algorithm>
#include <optional>

#include "events/common/debug_numbers.h"
#include "events/story_progress/home/story_progress_run.h"
#include "events/story_progress/model/story_progress_config.h"
#include "events/story_progress/model/story_progress_storage.h"
#include "storage/change_scope.h"
#include "storage/debug_console_storage.h"

namespace events {

void EventStoryProgressDebugModel::ForceStartEvent() {
  if (_storage.IsDebugStarted()) return;
  // The launch is enabled before the event is told to start; ForceEndEvent likewise disables it
  // before ending the run.
  _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::EventStoryProgress, true);
  _newEvent.ForceStartDebugEvent();
}

void EventStoryProgressDebugModel::ForceEndEvent() {
  if (!_storage.IsDebugStarted()) return;
  _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::EventStoryProgress, false);
  _controller.ForceEndDebugEvent();
}

std::string EventStoryProgressDebugModel::ForceProgress(const std::string& text) {
  const auto value = ReadDebugWholeNumber(text);
  if (!_storage.IsDebugStarted() || !value) return text;
  // Without a second stage the first stage's end is the cap.
  std::int32_t cap = _config.GetStageMaxProgress(MaxStage);
  if (cap < 0) cap = _config.GetStageMaxProgress(0);
  // A negative cap means that neither stage gave a limit, so the number is used as typed. With a
  // cap of 20, an entry of 25 is stored as 20.
  UpdateProgressStorageData(cap >= 0 ? std::min(*value, cap) : *value);
  return ProgressText();
}

void EventStoryProgressDebugModel::UpdateProgressStorageData(std::int32_t p) {
  if (p == _storage.Progress()) return;
  // Held to the end of the method, so all the writes below fall inside one change.
  const storage::ChangeScope change = _transactions.Begin();
  _storage.SetProgress(p);
  const std::int32_t s = _storage.Stage();
  // Moves by one stage at most, which is enough while MaxStage is 1.
  if (_config.GetStageByProgress(p) != s) {
    if (p >= _config.GetStageMaxProgress(s) && s < MaxStage)
      _storage.SetStage(s + 1);
    else if (p < _config.GetStageMinProgress(s) && s > 0)
      _storage.SetStage(s - 1);
  }
  // Read again because the stage may just have moved. If stage 0 ends at 10, a total of 14 becomes
  // 4 within stage 1.
  const std::int32_t stage = _storage.Stage();
  _storage.SetProgressInStage(stage == 0 ? p : p - _config.GetStageMaxProgress(stage - 1));
  std::int32_t bound = stage == MaxStage ? -1 : 0;
  if (const auto rewards = _config.GetAllRewardsInStage(stage); rewards && !rewards->empty()) {
    // Starting value for progress past the last milestone: the list's size, or the last index in
    // the final stage. The loop replaces it with the first milestone still ahead: with 3, 6 and
    // 10, progress 4 gives index 1, and progress 10 in stage 0 keeps 3.
    bound = static_cast<std::int32_t>(rewards->size()) - (stage == MaxStage ? 1 : 0);
    std::int32_t previous = 0;
    for (std::size_t i = 0; i < rewards->size(); ++i) {
      const std::int32_t t = (*rewards)[i]._progress;
      if (previous <= p && p < t) {
        bound = static_cast<std::int32_t>(i);
        break;
      }
      previous = t;
    }
  }
  _storage.SetProgressBoundLowerIndex(bound);
}

std::string EventStoryProgressDebugModel::ProgressText() const { return std::to_string(_storage.Progress()); }

std::string EventStoryProgressDebugModel::UnlockLevelText() const {
  return std::to_string(_config.GetRequiredPlayerLevel());
}

std::vector<std::pair<std::string, std::string>> EventStoryProgressDebugModel::MilestoneRows(std::size_t rows) const {
  std::vector<std::pair<std::string, std::string>> out;
  for (std::int32_t stage = 0; stage <= MaxStage; ++stage) {
    const auto rewards = _config.GetAllRewardsInStage(stage);
    if (!rewards) continue;
    for (const auto& reward : *rewards) {
      if (out.size() >= rows) return out;
      // Numbering runs on across stages: after three milestones in stage 0, the first of stage 1
      // is "P 3".
      out.emplace_back("P " + std::to_string(out.size()), std::to_string(reward._progress));
    }
  }
  return out;
}

}  // namespace events
