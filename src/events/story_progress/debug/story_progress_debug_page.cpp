/*
 * Declares the controls of the story-progress debug page and registers the page with the console.
 * The page keeps no event state of its own: buttons and the number entry call
 * EventStoryProgressDebugModel, and the read-outs ask it for fresh text.
 */
#include "events/story_progress/debug/story_progress_debug_page.h"

#include "app/event_console_page.h"
#include "events/story_progress/debug/story_progress_debug.h"
#include "events/story_progress/debug/story_progress_debug_tab.h"
#include "events/story_progress/home/story_progress_run.h"
#include "events/story_progress/model/story_progress_config.h"
#include "events/story_progress/model/story_progress_storage.h"
#include "storage/change_scope.h"
#include "storage/debug_console_storage.h"

namespace events {

using contracts::Unrefused;

void EventStoryProgressDebugPage::Declare(contracts::IEventDebugPage& page) {
  // The entered number is turned back into text because ForceProgress parses text. Its result is
  // dropped here; the entry's second callback reads the saved progress instead, so a capped entry
  // shows the capped number.
  page.Button("ForceStart", Unrefused([this] { _model.ForceStartEvent(); }))
      .Button("ForceEnd", Unrefused([this] { _model.ForceEndEvent(); }))
      .NumberEntry("ForceProgress",
                   Unrefused([this](std::int32_t progress) { _model.ForceProgress(std::to_string(progress)); }),
                   [this] { return _model.ProgressText(); })
      .ReadOutList("CurrentProgressMilestones", MilestoneRows,
                   [this](std::size_t rows) { return _model.MilestoneRows(rows); })
      .ReadOut("CurrentUnlockLevel", [this] { return _model.UnlockLevelText(); });
}

std::vector<app::EventConsolePage> EventStoryProgressConsolePages() {
  // The page type comes with a callback that binds the model it works through, and with the kind
  // of tab that displays it.
  return {app::MakeEventConsolePage<EventStoryProgressDebugPage>(
      "MetaDebugConsoleEventStoryProgressInstaller",
      [](engine::di::Scope& s) { s.Bind<EventStoryProgressDebugModel>().AsSelf(); },
      debug::EventTabKind<EventStoryProgressDebugConsoleTab>())};
}

}  // namespace events
