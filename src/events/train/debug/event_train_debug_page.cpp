/*
 * Lays out the train's console page and supplies its registration. Declare ties each button, entry
 * and read-out to the model through lambdas, so texts are fetched when a row is drawn rather than
 * when the page is declared. EventTrainConsolePages joins the page to its tab kind and to the
 * bindings of the model and of the handler that reacts to forced progress.
 */
#include "events/train/debug/event_train_debug_page.h"

#include "app/event_console_page.h"
#include "app/scene_switching.h"
#include "events/train/debug/event_train_debug.h"
#include "events/train/debug/event_train_debug_tab.h"
#include "events/train/home/event_train_home.h"
#include "events/train/model/event_train_config.h"
#include "events/train/model/event_train_state.h"
#include "events/train/model/event_train_storage.h"

namespace events {

using contracts::Unrefused;

void EventTrainDebugPage::Declare(contracts::IEventDebugPage& page) {
  // Start and end draw nothing, the lives only their box; the progress draws every row.
  page.Button("ForceStart", Unrefused([this] { _model.ForceStart(); }))
      .Redraws({})
      .Button("ForceEnd", Unrefused([this] { _model.ForceEnd(); }))
      .Redraws({})
      .NumberEntry("Health", Unrefused([this](std::int32_t lives) { OnHealthSet(lives); }),
                   [this] { return _model.LivesText(); })
      .Redraws({"Health"})
      .NumberEntry("Progress", Unrefused([this](std::int32_t progress) { OnProgressSet(progress); }),
                   [this] { return _model.ProgressText(); })
      .ReadOut("CurrentUnlockLVL", [this] { return _model.UnlockLevelText(); })
      .ReadOut("CurrentHealthCD", [this] { return _model.HealthDelayText(); })
      .ReadOut("CurrentChainID", [this] { return _model.WindowText(); })
      .ReadOut("CurrentLevelID", [this] { return _model.LevelText(); });
}

// The model parses text, so the number goes back through a string; its answer is dropped because
// the box reads LivesText itself.
void EventTrainDebugPage::OnHealthSet(std::int32_t lives) { _model.SetLives(std::to_string(lives)); }

void EventTrainDebugPage::OnProgressSet(std::int32_t progress) { _model.SetProgress(std::to_string(progress)); }

std::vector<app::EventConsolePage> EventTrainConsolePages() {
  return {app::MakeEventConsolePage<EventTrainDebugPage>(
      "MetaDebugConsoleEventTrainInstaller",
      [](engine::di::Scope& s) {
        // One binding carries both types, so the handler subscribes to the same model that the
        // page drives.
        s.Bind<EventTrainDebugModel>().As<EventTrainDebugModel, IEventTrainForceProgressNotifier>();
        // It restarts the scene when the page forces the run's progress.
        s.Bind<EventTrainForceProgressHandler>().As<engine::IDisposable>().NonLazy();
      },
      debug::EventTabKind<EventTrainDebugConsoleTab>())};
}

}  // namespace events
