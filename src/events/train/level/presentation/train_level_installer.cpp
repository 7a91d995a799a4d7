/*
 * Fills the train's level scene with its own naming, reward, lives, background, level choice and
 * quitting, bound behind the interfaces of the board and the economy, so code that resolves those
 * interfaces gets the train's versions. Two further installers add the end steps: one for the
 * level-complete window, one for counting the win. The win record joins the second step to the
 * coin reward, so the order in which those two come up matters.
 */
#include "events/train/level/presentation/train_level_installer.h"

#include <memory>

#include "app/game_time.h"
#include "app/scene_switching.h"
#include "board/goals/core_health_controller.h"
#include "board/goals/level_reward.h"
#include "board/goals/victory_controller.h"
#include "board/loop/mechanic.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/outcome/buy_moves.h"
#include "board/outcome/presentation/outcome_installer.h"
#include "board/ports/core_audio.h"
#include "board/presentation/background/level_background_installer.h"
#include "board/sequences/presentation/completion.h"
#include "board/sequences/so_launcher.h"
#include "board/sequences/so_launcher_context.h"
#include "contracts/localization/localization.h"
#include "economy/extra_moves/extra_moves_token.h"
#include "economy/lives/health.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "events/common/event_level_reward.h"
#include "events/common/event_lives.h"
#include "events/train/level/presentation/train_completion.h"
#include "events/train/level/train_level.h"
#include "events/train/model/event_train_config.h"
#include "events/train/model/event_train_lives.h"
#include "events/train/model/event_train_storage.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

void CoreTrainInstaller(Scope& scope) {
  // One binding serves both interfaces, the train's own and the board's general one.
  scope.Bind<EventTrainLevelNameProvider>().As<IEventTrainLevelNameProvider, board::ILevelNameProvider>();
  scope.Bind<EventTrainLevelRewardProvider>().As<board::ICoreCurrentLevelRewardProvider>();
  scope.Bind<EventTrainLivesRecord>().As<IEventLivesRecord>();
  scope.Bind<EventTrainHealthController>().As<economy::IHealthController>();
  scope.Bind<board::CoinsBuyMoveChain>().As<board::IBuyMovesChain>();
  // The stub fills the token interface, which leaves the coin chain above as the way to buy moves.
  scope.Bind<economy::ExtraMovesTokenControllerStub>().As<economy::IExtraMovesTokenController, engine::IDisposable>();
  // ResolveAll hands over the scope's state notifiers as a list, so the mediator is not tied to a
  // single source.
  scope.Bind<EventTrainStateMediator>().As<IEventTrainStateMediator, engine::IDisposable>().FromFactory(
      [](Scope& s) { return std::make_unique<EventTrainStateMediator>(s.ResolveAll<IEventTrainStateNotifier>()); });
}

void CoreTrainHealthInstaller(Scope& scope) {
  // NonLazy, so the controller is there before the first move, which costs a life, without waiting
  // to be resolved.
  scope.Bind<CoreTrainHealthController>().As<board::ICoreHealthController, engine::IDisposable>().NonLazy();
}

void CoreTrainLevelBackgroundInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  board::LevelBackgroundInstaller(
      scope, root,
      engine::LoadOrDefault("CoreTrainLevelBackgroundInstaller", contentDir + "/board/backgrounds.json",
                            board::ReadCoreBackgroundDatabase),
      board::kLevelBackgroundView, board::EBackgroundType::EventTrain);
  // Goes with the kind EventTrain passed above: the background is chosen by the run's progress,
  // which this provider reads.
  scope.Bind<EventTrainBackgroundProgressProvider>().As<board::IBackgroundProgressProvider>();
}

void CoreEventTrainLevelLoadingInstaller(Scope& scope) {
  scope.Bind<EventTrainLevelContextProvider>().As<board::ILevelContextProvider>();
}

void CoreTrainQuitInstaller(Scope& scope, engine::GameObject& root) {
  // Must come first, since Decorate needs the quit controller bound there. The factory ignores the
  // controller it is given, so the story's way of quitting is replaced while its window stays in
  // use.
  board::CoreStoryQuitInstaller(scope, root);
  scope.Decorate<board::ICoreQuitController>([](board::ICoreQuitController&, Scope& s) {
    return std::make_unique<CoreTrainQuitController>(s.Resolve<storage::IQuitCoreContextStorage>(),
                                                     s.Resolve<app::IContextSwitcherController>());
  });
}

void CoreTrainCompletionLaunchersInstaller(Scope& scope, engine::GameObject& root) {
  ui::BindSingleElement<board::PreWinView>(scope, root, "ui/windows/level_completion");
  ui::BindSingleElement<board::TapToContinueView>(scope, root, "ui/windows/tap_to_continue");
  // Bound as ICompletionWindow as well, because the completion step listens for the close
  // selection through that interface.
  scope.Bind<board::CompletionWindow>().As<board::ICompletionWindow, ui::IWindow, ui::IAttachableUiElement>();
  scope.Bind<board::TapToContinueWindow>().As<ui::IWindow, ui::IAttachableUiElement>();
  board::BindSOLauncher<CoreTrainCompletionLauncher>(scope, "CoreTrainCompletionLaunchersInstaller")
      .As<board::ICoreEndLauncher, engine::IDisposable>();
}

void CoreTrainProgressLauncherInstaller(Scope& scope) {
  // Bound under its own type too, since the win record below needs CountWin and takes the concrete
  // launcher.
  board::BindSOLauncher<CoreTrainProgressLauncher>(scope, "CoreTrainProgressLauncherInstaller")
      .As<CoreTrainProgressLauncher, board::ICoreProviderProgressLauncher, board::ICoreEndLauncher,
          engine::IDisposable>();
  // Made once the scope is complete: the coin reward, where the scene has it, needs the
  // progress step first.
  scope.Bind<CoreTrainWinRecord>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // TryResolve gives null in a scene without a coin reward; the record then subscribes to
        // nothing, and the win is counted when the progress step launches.
        return std::make_unique<CoreTrainWinRecord>(s.TryResolve<board::ICoinsRewardProvider>(),
                                                    s.Resolve<CoreTrainProgressLauncher>());
      })
      .NonLazy();
}

}  // namespace events
