// The competition's bindings in each scope: the project's, the home scene's (its state and
// its views) and the level scene's, and the feature that registers them.
//
// Sections:
//   helpers                 the player's identity, the booster pictures, the characters' set-up
//   storages                the run's record and the bots' record
//   the project scope       configuration, the analytics helper, notifications
//   the home scene          state, briefings, cutscenes, rewardings, windows, panel, launch
//                           step, conditions; the bots; the leaderboard
//   the level scene         the score popups, the bubble, the boost score
//   the feature             storages, the project scope and the scene installers

#include "events/competition/competition_installer.h"

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "app/game_time.h"
#include "app/internet_check.h"
#include "app/main_loop.h"
#include "app/resource_provider.h"
#include "app/time_texts.h"
#include "board/activation/block_activation.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/level_reward.h"
#include "board/goals/victory_controller.h"
#include "board/input/camera.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "board/sequences/level_finish.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "config/content_limit.h"
#include "config/patches/patch_installer.h"
#include "contracts/analytics/analytics.h"
#include "contracts/analytics/device_id.h"
#include "contracts/fetchables/common_fetchables.h"
#include "contracts/localization/localization.h"
#include "contracts/notifications/notifications.h"
#include "economy/currencies/currency.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_visuals.h"
#include "economy/rewards/rewards.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/common/ports/chest_event.h"
#include "events/competition/analytics/competition_analytics.h"
#include "events/competition/debug/competition_debug.h"
#include "events/competition/home/competition_characters.h"
#include "events/competition/home/competition_cutscenes.h"
#include "events/competition/home/competition_home.h"
#include "events/competition/home/presentation/competition_leaderboard.h"
#include "events/competition/home/presentation/competition_panel.h"
#include "events/competition/home/presentation/competition_windows.h"
#include "events/competition/level/competition_level.h"
#include "events/competition/level/presentation/competition_level_views.h"
#include "events/competition/level/presentation/score_popups.h"
#include "events/competition/model/competition_bots.h"
#include "events/competition/model/competition_config.h"
#include "events/competition/model/competition_controller.h"
#include "events/competition/model/competition_notifications.h"
#include "events/competition/model/competition_storage.h"
#include "meta/characters/character_point_proxy.h"
#include "meta/interaction/presentation/interaction_executors.h"
#include "meta/profile/names.h"
#include "meta/profile/presentation/avatar_selection.h"
#include "meta/triggers/presentation/trigger_interaction.h"
#include "meta/triggers/trigger_sets.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"
#include "ui/canvas/canvas.h"
#include "ui/canvas/ui_camera.h"
#include "ui/simple_windows/play_level_opening.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

// ---- helpers ----

namespace {

// The player's own leaderboard entry: the device's id, the profile's name and avatar.
class EventCompetitionPlayerIdentity : public IEventCompetitionPlayerIdentity {
 public:
  // The device id holder and the avatar controller may be null, since the factory below looks them
  // up with TryResolve; the profile record and the localization must exist.
  EventCompetitionPlayerIdentity(contracts::IAnalyticsDeviceIdHolder* deviceId, storage::IPlayerInfoStorage& info,
                                 contracts::ILocalization& localization, meta::IAvatarController* avatars)
      : _deviceId(deviceId), _info(info), _localization(localization), _avatars(avatars) {}

  // The id falls back to "#player" in three cases: no holder, a holder that raises the error flag,
  // and an empty id. The caller therefore gets a non-empty id in each case and needs no check of
  // its own.
  std::string PlayerId() override {
    if (!_deviceId) return kFallbackId;
    bool isError = false;
    std::string id = _deviceId->GetDeviceId(isError);
    return isError || id.empty() ? kFallbackId : id;
  }
  std::string PlayerName() override { return meta::SavedName(_info, meta::ESelectNameType::PlayerName); }
  // Without an avatar controller the player has avatar 0 and the count below is 0 as well, so code
  // that picks an avatar from the count has to allow for zero.
  std::int32_t PlayerAvatarId() override { return _avatars ? _avatars->GetPlayerIndex() : 0; }
  std::int32_t AvatarsCount() override { return _avatars ? _avatars->GetAvatarsCount() : 0; }

 private:
  // No bot is named so: the configured names are people's names.
  static constexpr const char* kFallbackId = "#player";
  contracts::IAnalyticsDeviceIdHolder* _deviceId;
  storage::IPlayerInfoStorage& _info;
  contracts::ILocalization& _localization;
  meta::IAvatarController* _avatars;
};

// Yields a database in every case, possibly an empty one, so the icon provider can take it by
// reference. A missing asset gives the empty database without a log line; a file that is there but
// does not read is logged first.
EventCompetitionBoostIconDatabaseAsset LoadBoostIcons(app::IAmbitResourceProvider& resources) {
  constexpr const char* kPath = "events/competition/boost_icons";
  const auto asset = resources.LoadAsset<app::TextAsset>(kPath);
  if (!asset) return {};
  auto read = ReadBoostIconDatabase(asset->text);
  if (!read) {
    // Assets are loaded by a path without extension, and ".json" is added only for the message:
    // the log names "events/competition/boost_icons.json".
    engine::Log::Error("MetaEventCompetitionInstaller: " + read.Error().InFile(std::string(kPath) + ".json").Text() +
                       "; the competition shows no booster picture");
    return {};
  }
  return std::move(*read);
}

// The designers' competition set-up for the diner's characters; a file that does not read
// is logged and leaves every character on the scene's defaults.
template <typename Asset, typename Groups, typename Read>
std::optional<Asset> LoadCharacterSetUp(app::IAmbitResourceProvider& resources, const char* path, const Groups& groups,
                                        Read read) {
  // A missing file is an ordinary case and passes without a log line. Both it and an unreadable
  // file come back as nullopt, which the caller answers by not binding the set-up; the groups are
  // handed on to the reader, which gets them along with the text.
  const auto text = resources.LoadAsset<app::TextAsset>(path);
  if (!text) return std::nullopt;
  auto asset = read(text->text, groups);
  if (!asset) {
    engine::Log::Error("MetaEventCompetitionInstaller: " + asset.Error().InFile(std::string(path) + ".json").Text() +
                       "; the competition moves no character");
    return std::nullopt;
  }
  return std::move(*asset);
}

// The designers' competition set-up of the characters, each bound as itself; only where
// the scene has characters and trigger zones (the home scene).
void BindCompetitionCharacterSetUps(Scope& scope) {
  // A scene lacking one of the three gets no set-up at all, and so no switcher either: the
  // switchers are bound by whether a set-up is.
  if (!scope.HasBinding<meta::IProxyCharacterPointDatabase>() ||
      !scope.HasBinding<meta::IProxyCharacterTriggerDatabase>() || !scope.HasBinding<meta::TriggerZoneDirectory>())
    return;
  auto& resources = scope.Resolve<app::IAmbitResourceProvider>();
  // The character groups are needed only to read the points, yet without them the function returns
  // before the triggers too, so both set-ups are absent together.
  const auto* characterGroups = scope.TryResolve<meta::CharacterGroupsAsset>();
  if (!characterGroups) return;
  const auto& triggerGroups = scope.Resolve<meta::TriggerZoneDirectory>().Groups();
  // The file is read now, while the scope is being filled, and not in a factory, because a later
  // step asks whether the binding exists. A successful read is moved to the heap and handed to the
  // scope as a unique pointer, which passes ownership on.
  if (auto triggers = LoadCharacterSetUp<EventCompetitionCharacterTriggerDatabaseAsset>(
          resources, "events/competition/character_triggers", triggerGroups, ReadCompetitionCharacterTriggers))
    scope.BindInstance(std::make_unique<EventCompetitionCharacterTriggerDatabaseAsset>(std::move(*triggers)));
  // Read independently of the triggers: when one file fails, the other set-up is still bound and
  // works alone.
  if (auto points = LoadCharacterSetUp<EventCompetitionCharacterPointDatabaseAsset>(
          resources, "events/competition/character_points", characterGroups->groups, ReadCompetitionCharacterPoints))
    scope.BindInstance(std::make_unique<EventCompetitionCharacterPointDatabaseAsset>(std::move(*points)));
}

// The switchers of the set-ups bound above.
void BindCompetitionCharacterSwitchers(Scope& scope) {
  // Has to run after the set-ups are bound, since it tests for their bindings. With readable
  // triggers and unreadable points, for example, only the trigger switcher is bound; run earlier,
  // it would find neither and bind nothing.
  if (scope.HasBinding<EventCompetitionCharacterTriggerDatabaseAsset>(false))
    scope.Bind<EventCompetitionCharacterTriggerSwitcher>()
        .As<app::IOrderedInitializable, engine::IDisposable>()
        .FromFactory([](Scope& s) {
          return std::make_unique<EventCompetitionCharacterTriggerSwitcher>(
              s.Resolve<meta::IProxyCharacterTriggerDatabase>(),
              s.Resolve<EventCompetitionCharacterTriggerDatabaseAsset>(), s.Resolve<IEventCompetitionStorage>(),
              s.Resolve<IEventCompetitionController>());
        });
  if (scope.HasBinding<EventCompetitionCharacterPointDatabaseAsset>(false))
    scope.Bind<EventCompetitionCharacterPointSwitcher>()
        .As<app::IOrderedInitializable, engine::IDisposable>()
        .FromFactory([](Scope& s) {
          // The storage comes before the set-up here, while the trigger switcher takes the set-up
          // first.
          return std::make_unique<EventCompetitionCharacterPointSwitcher>(
              s.Resolve<meta::IProxyCharacterPointDatabase>(), s.Resolve<IEventCompetitionStorage>(),
              s.Resolve<EventCompetitionCharacterPointDatabaseAsset>(), s.Resolve<IEventCompetitionController>());
        });
}

}  // namespace

// ---- storages ----

void BindEventCompetitionStorage(Scope& scope) {
  // One class serves three roles: the competition's code uses it through its own interface, while
  // the storage and configuration code reach it through theirs.
  scope.Bind<EventCompetitionStorage>().As<IEventCompetitionStorage, storage::IDataStorage, config::IFirstStartEvent>();
  // Ties the record's struct to the storage key. The feature adds the storage under the same
  // constant, so the key, the class and the struct type have to be changed together.
  config::BindGameDataFieldType(scope, EventCompetitionStorage::StorageKey, typeid(EventCompetitionStorageData));
}

// The bots are kept under a key of their own, apart from the run's record, and the two are
// registered separately as well.
void BindBotsStorage(Scope& scope) {
  scope.Bind<BotsStorage>().As<IBotsStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, BotsStorage::StorageKey, typeid(BotsStorageData));
}

// ---- the project scope ----

void GlobalEventCompetitionInstaller(Scope& scope) {
  scope.Bind<EventCompetitionConfigProvider>()
      .As<IEventCompetitionConfigProvider, config::IAfterConfigDatabaseInitializable>();
  // The second interface is the general one of event progress helpers, through which code that
  // gathers such helpers can reach the competition's keys without knowing the competition.
  scope.Bind<EventCompetitionAnalyticsHelper>()
      .As<IEventCompetitionAnalyticsHelper, contracts::IEventProgressAnalyticsHelper>();
  // Bound under its own class as well as under the two notification interfaces, so it can also be
  // asked for directly.
  scope.Bind<EventCompetitionNotificationCollector>()
      .As<EventCompetitionNotificationCollector, contracts::INotificationCollector,
          contracts::INotificationInitialazable>();
}

// ---- the home scene ----

// In the order of initialisation and of listeners the competition relies on: its state
// first, then what shows it, its launch step, the windows that open from it and its rule
// answers.
void MetaEventCompetitionInstaller(Scope& scope, engine::GameObject& root) {
  // Component types are registered with the template library before the views are bound, as the
  // views are built from templates that name those components.
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  RegisterCompetitionPanelComponents(templates);
  RegisterCompetitionWindowComponents(templates);

  // Bindings only describe how to make an object. The factories run when something is resolved,
  // which is why some of them name interfaces that are bound further down or by another installer
  // of the scene.
  scope.Bind<EventCompetitionController>()
      .As<IEventCompetitionController, app::IOrderedInitializable, engine::IDisposable>();
  scope.Bind<EventCompetitionTimeController>().As<IEventCompetitionTimeController, app::IUpdatable>();
  scope.Bind<EventCompetitionBriefingController>()
      .As<IEventCompetitionBriefingController, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The cutscene controller is looked up with TryResolve because it is bound only where the
        // scene has cutscenes; elsewhere the briefings receive null. The score player and the two
        // rewarding controllers are required, though they are bound later in this function.
        return std::make_unique<EventCompetitionBriefingController>(
            s.Resolve<IEventCompetitionScorePlayerController>(), s.Resolve<IEventCompetitionRewardingController>(),
            s.Resolve<IEventCompetitionFinalRewardingController>(), s.Resolve<app::IFiberManager>(),
            s.TryResolve<IEventCompetitionCutsceneController>());
      });
  scope.Bind<EventCompetitionRatingController>().As<IEventCompetitionRatingController>();
  scope.Bind<EventCompetitionAnalyticsTracker>()
      .As<app::IOrderedInitializable, ui::IBeforeWindowSwitchListener, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // ResolveAll hands over the progress helpers as a list, from which the tracker selects
        // keys when it reports. The window handler may be null, and the tracker then skips that
        // subscription.
        return std::make_unique<EventCompetitionAnalyticsTracker>(
            s.Resolve<contracts::IAnalyticsMediator>(), s.Resolve<contracts::ICommonAnalyticsHelper>(),
            s.Resolve<economy::ICurrencyStorage>(), s.Resolve<IEventCompetitionStorage>(),
            s.Resolve<app::IDateTimeProvider>(), s.Resolve<IEventCompetitionBriefingController>(),
            s.Resolve<IEventCompetitionController>(), s.ResolveAll<contracts::IEventProgressAnalyticsHelper>(),
            s.TryResolve<IEventCompetitionWindowOpenningHandler>());
      });
  // A factory is used so that the device id holder and the avatar controller can be absent: the
  // identity then answers with its fallback id and avatar 0.
  scope.Bind<EventCompetitionPlayerIdentity>().As<IEventCompetitionPlayerIdentity>().FromFactory([](Scope& s) {
    return std::make_unique<EventCompetitionPlayerIdentity>(
        s.TryResolve<contracts::IAnalyticsDeviceIdHolder>(), s.Resolve<storage::IPlayerInfoStorage>(),
        s.Resolve<contracts::ILocalization>(), s.TryResolve<meta::IAvatarController>());
  });
  scope.Bind<EventCompetitionPlayerFactory>().As<IEventCompetitionPlayerFactory>();
  scope.Bind<EventCompetitionBoostIconProvider>().As<IEventCompetitionBoostIconProvider>().FromFactory([](Scope& s) {
    return std::make_unique<EventCompetitionBoostIconProvider>(s.Resolve<EventCompetitionBoostIconDatabaseAsset>(),
                                                               s.Resolve<contracts::IFetchablesAtlasedController>());
  });
  // Must stay ahead of the switchers' binding below, which checks what this call has bound.
  BindCompetitionCharacterSetUps(scope);
  // Unlike the character set-ups, the pictures are read inside the factory, when the database is
  // asked for. That works because the binding is there whether or not the file reads: on failure
  // it holds an empty database.
  scope.Bind<EventCompetitionBoostIconDatabaseAsset>().FromFactory([](Scope& s) {
    return std::make_unique<EventCompetitionBoostIconDatabaseAsset>(
        LoadBoostIcons(s.Resolve<app::IAmbitResourceProvider>()));
  });
  BindCompetitionCharacterSwitchers(scope);
  // Decides two bindings in this function, the cutscene controller and, further down, the cutscene
  // window controller. Both are present or both are missing, so neither is left waiting for
  // cutscenes that the scene cannot play.
  const bool cutscenes = scope.HasBinding<contracts::ICutscenesController>();
  if (cutscenes)
    scope.Bind<EventCompetitionCutsceneController>()
        .As<IEventCompetitionCutsceneController, meta::IBuildingStorageSwitchTrigger, ui::IAfterWindowSwitchListener,
            engine::IDisposable>()
        .FromFactory([](Scope& s) {
          // The graph loader is optional even where cutscenes exist, and goes to the loading
          // function as a pointer that may be null; the cutscenes controller is required, as the
          // binding is made only when the scene has one.
          return std::make_unique<EventCompetitionCutsceneController>(
              LoadEventCompetitionCutscenes(
                  s.TryResolve<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>()),
              s.Resolve<contracts::ICutscenesController>());
        });
  scope.Bind<EventCompetitionScorePlayerController>().As<IEventCompetitionScorePlayerController>();
  scope.Bind<EventCompetitionRewardingController>()
      .As<IEventCompetitionRewardingController, ui::IAfterWindowSwitchListener>();
  scope.Bind<EventCompetitionFinalRewardingController>()
      .As<IEventCompetitionFinalRewardingController, ui::IAfterWindowSwitchListener, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // This pointer is local to the factory and is not the flag of the same name above, which
        // the lambda does not capture. When it is null the end cutscene is not loaded, and the
        // rewarding controller gets a null controller together with an empty graph.
        auto* cutscenes = s.TryResolve<contracts::ICutscenesController>();
        std::shared_ptr<const contracts::CutsceneGraph> endCutscene;
        if (cutscenes)
          endCutscene = LoadEventCompetitionCutscenes(
                            s.TryResolve<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>())
                            ._endCutscene;
        // Both the cutscenes pointer and the graph may be empty, but the rest is required. The
        // players provider comes from the bots' installer, so a scene that uses final rewarding
        // needs that installer as well.
        return std::make_unique<EventCompetitionFinalRewardingController>(
            s.Resolve<IEventCompetitionStorage>(), s.Resolve<economy::IRewardsController>(),
            s.Resolve<IEventCompetitionPlayersProvider>(), s.Resolve<IEventCompetitionConfigProvider>(),
            s.Resolve<IEventCompetitionPlayerIdentity>(), s.Resolve<storage::IStorageTransactions>(),
            s.Resolve<IEventCompetitionLeaderboardsOpenningBehaviour>(), s.Resolve<ui::IUiController>(), cutscenes,
            std::move(endCutscene));
      });
  // It is bound only as a disposable, so no other class can ask for it by an interface of its own.
  // NonLazy has it made with the scene instead of waiting for a request.
  if (cutscenes) scope.Bind<EventCompetitionCutsceneWindowController>().As<engine::IDisposable>().NonLazy();

  // Each view is bound to its template path and to the scene's root object. The windows and the
  // panel below take their views through these bindings, so a changed path has to match the
  // template library.
  ui::BindSingleElement<EventCompetitionWindowView>(scope, root, "ui/competition/competition_window");
  ui::BindSingleElement<EventCompetitionTutorialView>(scope, root, "ui/competition/tutorial_window");
  ui::BindSingleElement<EventCompetitionNoInternetView>(scope, root, "ui/competition/no_internet_window");
  ui::BindSingleElement<EventCompetitionCalculatingScoresView>(scope, root, "ui/competition/calculating_scores_window");
  ui::BindSingleElement<EventCompetitionPanelView>(scope, root, "ui/competition/panel");
  scope.Bind<EventCompetitionWindow>()
      .As<ui::IWindow, ui::IAttachableUiElement, app::IUpdatable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The window is given the lazy view itself and can leave building it until it is needed.
        // The services are filled in by position, so a new one must take the same place here as in
        // the struct. The last three, content limits, player progress and the chest event, may be
        // null.
        return std::make_unique<EventCompetitionWindow>(
            s.Resolve<ui::LazyView<EventCompetitionWindowView>>(),
            EventCompetitionWindowServices{
                s.Resolve<IEventCompetitionStorage>(), s.Resolve<IEventCompetitionConfigProvider>(),
                s.Resolve<IEventCompetitionTimeController>(), s.Resolve<IEventCompetitionBoostIconProvider>(),
                s.Resolve<IEventCompetitionLeaderboardsOpenningBehaviour>(), s.Resolve<contracts::ILocalization>(),
                s.Resolve<app::ITimeFormatter>(), s.Resolve<economy::IRewardBubbleController>(),
                s.Resolve<economy::IRewardBoxIconProvider>(), s.Resolve<economy::ICurrencyStorage>(),
                s.Resolve<ui::IUiController>(), s.Resolve<ui::IPlayLevelWindowOpeningBehaviour>(),
                s.Resolve<contracts::ICommonAudioController>(), s.TryResolve<config::IContentLimitDataProvider>(),
                s.TryResolve<storage::IPlayerProgressStorage>(), s.TryResolve<IEventChestController>()});
      });
  scope.Bind<EventCompetitionPanel>()
      .As<IEventCompetitionPanel, ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel, app::IUpdatable,
          engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // Get() is called here, so the panel's view is obtained as the panel is made, unlike the
        // window's, which is passed on lazily. The connection check is the one service that may be
        // null.
        return std::make_unique<EventCompetitionPanel>(
            s.Resolve<ui::LazyView<EventCompetitionPanelView>>().Get(), s.Resolve<ui::IPanelAttachSettingsProvider>(),
            EventCompetitionPanelServices{
                s.Resolve<IEventCompetitionConfigProvider>(), s.Resolve<IEventCompetitionStorage>(),
                s.Resolve<IEventCompetitionTimeController>(), s.Resolve<IEventCompetitionPlayersProvider>(),
                s.Resolve<IEventCompetitionPlayerIdentity>(), s.Resolve<IEventCompetitionWindowOpenningHandler>(),
                s.Resolve<economy::ICurrencyStorage>(), s.Resolve<ui::IUiController>(),
                s.Resolve<app::ITimeFormatter>(), s.Resolve<contracts::ILocalization>(),
                s.TryResolve<app::ICheckInternetConnection>(), s.Resolve<economy::IRewardBoxIconProvider>()});
      });
  // Bound as an event launcher and as a general launcher, besides its own interface, and it also
  // hears of finished window switches.
  scope.Bind<EventCompetitionLauncher>()
      .As<app::IEventLauncher, app::ILauncher, IEventCompetitionLauncher, ui::IAfterWindowSwitchListener,
          engine::IDisposable>();
  scope.Bind<EventCompetitionLeaderboardsOpenningBehaviour>()
      .As<IEventCompetitionLeaderboardsOpenningBehaviour, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The leaderboards are bound by the leaderboard installer, so a scene that installs this
        // part must install that one too, or resolving this object finds no leaderboard. The
        // connection check may be null.
        return std::make_unique<EventCompetitionLeaderboardsOpenningBehaviour>(
            s.Resolve<ui::IUiController>(), s.TryResolve<app::ICheckInternetConnection>(),
            s.Resolve<IEventCompetitionRatingController>(), s.Resolve<IEventCompetitionLeaderboards>(),
            s.Resolve<IEventCompetitionStorage>());
      });
  scope.Bind<EventCompetitionWindowOpenningHandler>()
      .As<IEventCompetitionWindowOpenningHandler, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // Made with the scene, before a caller asks for it, since it is NonLazy. The interaction
        // handler is optional, while the final rewarding and the leaderboards opening are
        // required.
        return std::make_unique<EventCompetitionWindowOpenningHandler>(
            s.Resolve<IEventCompetitionFinalRewardingController>(), s.TryResolve<meta::IOpenWindowInteractionHandler>(),
            s.Resolve<IEventCompetitionStorage>(), s.Resolve<ui::IUiController>(),
            s.Resolve<IEventCompetitionLeaderboardsOpenningBehaviour>());
      })
      .NonLazy();

  scope.Bind<EventCompetitionNoInternet>()
      .As<ui::IWindow, ui::IAttachableUiElement, app::IUpdatable, engine::IDisposable>();
  scope.Bind<EventCompetitionCalculatingScores>()
      .As<ui::IWindow, ui::IAttachableUiElement, app::IUpdatable, engine::IDisposable>();
  // The tutorial has no update role, unlike the two windows above, so it gets no per-frame call.
  scope.Bind<EventCompetitionTutorial>().As<ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  scope.Bind<EventCompetitionConditionReporter>().As<config::IEventConditionReporter>();
}

void MetaEventCompetitionBotsInstaller(Scope& scope) {
  // Supplies the players to the panel, the final rewarding and the leaderboard's list, all of
  // which require this interface. Leaving this installer out of a scene therefore breaks them and
  // not only the bots.
  scope.Bind<CompetitionBotsController>().As<IEventCompetitionPlayersProvider, app::ICommonInitializable>();
  // Made with the scene: it empties the bots as a run starts.
  scope.Bind<CompetitionStartHandler>().As<engine::IDisposable>().NonLazy();
  // Takes part in data initialisation under its second interface, and receives the configuration
  // database through the factory.
  scope.Bind<BotsConfigDataProvider>().As<IBotsConfigDataProvider, app::IDataInitializable>().FromFactory(
      [](Scope& s) { return std::make_unique<BotsConfigDataProvider>(s.Resolve<config::IConfigDatabase>()); });
  scope.Bind<ProxyBotsConfigDataProvider>().As<IProxyBotsConfigDataProvider>();
}

// The leaderboard: its window, the animated list, the selected row, the rows' pool and
// their makers.
void MetaEventCompetitionLeaderboardsInstaller(Scope& scope, engine::GameObject& root) {
  // The leaderboard's component types go in before its view and its rows, whose templates use
  // them.
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  RegisterCompetitionLeaderboardComponents(templates);
  ui::BindSingleElement<EventCompetitionLeaderboardsView>(scope, root, "ui/competition/leaderboards_window");
  // The same object is the window shown by the interface and the leaderboard that the opening
  // behaviour of the home installer requires.
  scope.Bind<EventCompetitionLeaderboards>()
      .As<IEventCompetitionLeaderboards, ui::IWindow, ui::IAttachableUiElement, app::IUpdatable, engine::IDisposable>();
  scope.Bind<RatingScrollController>().As<IRatingScrollController, app::IUpdatable, engine::IDisposable>().FromFactory(
      [](Scope& s) {
        // The storages, makers and row behaviour are separate arguments, and what the list needs
        // from outside is grouped in the services. Nothing here is optional: the touch blocker,
        // the fibers and the reward bubble have to be bound in the scene.
        return std::make_unique<RatingScrollController>(
            s.Resolve<IRatingItemStorage>(), s.Resolve<IRatingItemFactory>(), s.Resolve<IRatingItemBehaviour>(),
            s.Resolve<IRatingItemModelStorage>(), s.Resolve<IRatingItemModelFactory>(),
            RatingScrollServices{s.Resolve<IEventCompetitionStorage>(), s.Resolve<IEventCompetitionPlayersProvider>(),
                                 s.Resolve<IEventCompetitionPlayerIdentity>(),
                                 s.Resolve<IEventCompetitionConfigProvider>(), s.Resolve<ui::IScreenTouchBlocker>(),
                                 s.Resolve<app::IFiberManager>(), s.Resolve<economy::IRewardBubbleController>(),
                                 s.Resolve<contracts::ICommonAudioController>()});
      });
  // Gets updates and disposal of its own, apart from the scroll controller; the row and model
  // storages below have neither role.
  scope.Bind<RatingItemBehaviour>().As<IRatingItemBehaviour, app::IUpdatable, engine::IDisposable>();
  scope.Bind<RatingItemStorage>().As<IRatingItemStorage>();
  scope.Bind<RatingItemModelStorage>().As<IRatingItemModelStorage>();
  scope.Bind<RatingItemModelFactory>().As<IRatingItemModelFactory>();
  scope.Bind<RatingItemFactory>().As<IRatingItemFactory>().FromFactory([](Scope& s) {
    // The two view factories are distinct types, which lets the container tell the maker of
    // ordinary rows from the maker of the selected one. The avatar controller may be null, as it
    // may for the player's identity.
    return std::make_unique<RatingItemFactory>(
        s.Resolve<RatingItemView::RatingItemViewFactory>(), s.Resolve<RatingItemView::SelectedItemViewFactory>(),
        RatingItemServices{s.Resolve<IEventCompetitionConfigProvider>(), s.Resolve<IEventCompetitionStorage>(),
                           s.Resolve<economy::IRewardBoxIconProvider>(), s.TryResolve<meta::IAvatarController>(),
                           s.Resolve<IEventCompetitionPlayerIdentity>()});
  });
  // Returns a maker for a given template name: row("ui/competition/rating_item") gives a function
  // that instantiates that template under the root at each call. The makers outlive this function,
  // so they copy pointers to the library and the root and hold no reference to a local. The name
  // is kept as a bare pointer, which suits string literals but not a temporary string.
  auto row = [library = &templates, parent = &root](const char* name) {
    return [library, parent, name]() -> RatingItemView& {
      return ui::InstantiateTemplateView<RatingItemView>(*library, name, *parent);
    };
  };
  // The outer lambda copies `row`, as it runs after this function has returned.
  scope.Bind<RatingItemView::RatingItemViewFactory>().FromFactory([row](Scope&) {
    return std::make_unique<RatingItemView::RatingItemViewFactory>(row("ui/competition/rating_item"));
  });
  scope.Bind<RatingItemView::SelectedItemViewFactory>().FromFactory([row](Scope&) {
    return std::make_unique<RatingItemView::SelectedItemViewFactory>(row("ui/competition/rating_item_selected"));
  });
}

// ---- the level scene ----

void CoreEventCompetitionScorePopupInstaller(Scope& scope, engine::GameObject& root) {
  // The popups draw on a canvas of the scene's interface; a scene without one shows none.
  if (!scope.HasBinding<ui::ICanvasSettingsDataProvider>()) return;
  RegisterScorePopupComponents(scope.Resolve<engine::TemplateLibrary>());
  // Kept as a pointer so that the factory below can copy it. The scene must outlive the provider
  // made from it.
  engine::Scene* scene = &root.GetScene();
  scope.Bind<EventCompetitionScorePopupCanvasProvider>()
      .As<IEventCompetitionScorePopupCanvasProvider, app::ICommonInitializable, engine::IDisposable>()
      .FromFactory([scene](Scope& s) {
        return std::make_unique<EventCompetitionScorePopupCanvasProvider>(
            s.Resolve<engine::TemplateLibrary>(), *scene, s.Resolve<ui::IUICamera>(),
            s.Resolve<ui::ICanvasSettingsDataProvider>(), s.Resolve<ui::ICanvasMatch>());
      });
  scope.Bind<EventCompetitionScorePopupStorage>().As<IEventCompetitionScorePopupStorage>();
  scope.Bind<EventCompetitionScorePopupFactory>().As<IEventCompetitionScorePopupFactory>();
  scope.Bind<EventCompetitionScorePopupController>()
      .As<IEventCompetitionScorePopupController, app::ICommonInitializable, ui::IBeforeWindowSwitchListener,
          engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // Requires the boost score controller, which the other level installer binds: a scene with
        // popups needs both installers. The platform is taken from the application object instead
        // of being bound by itself.
        return std::make_unique<EventCompetitionScorePopupController>(
            s.Resolve<IEventCompetitionScorePopupFactory>(), s.Resolve<board::ILevelViewTransform>(),
            s.Resolve<IEventCompetitionBoostScoreController>(), s.Resolve<IEventCompetitionScorePopupStorage>(),
            s.Resolve<IEventCompetitionScorePopupCanvasProvider>(), s.Resolve<board::ICamera>(),
            s.Resolve<engine::Application>().Platform());
      });
}

void CoreEventCompetitionInstaller(Scope& scope, engine::GameObject& root) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The check keeps the type from being registered twice when this installer runs again with the
  // same template library.
  if (!templates.HasComponentType("EventCompetitionBubbleContentView"))
    templates.RegisterComponent("EventCompetitionBubbleContentView",
                                [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                  return o.AddComponent<EventCompetitionBubbleContentView>();
                                });
  // The factory runs later, so it captures a copied pointer to the root, which has to remain valid
  // until the bubble's factory has finished making content under it.
  engine::GameObject* parent = &root;
  scope.Bind<EventCompetitionBubbleContentFactory>().FromFactory([parent](Scope& s) {
    return std::make_unique<EventCompetitionBubbleContentFactory>(s.Resolve<engine::TemplateLibrary>(), *parent,
                                                                  "ui/competition/bubble_content");
  });
  scope.Bind<EventCompetitionLevelFailWarning>().As<board::ILevelFinishFailWarning>();
  // Bound only where the level has a reward window. As it is known to the scope just as a
  // disposable, NonLazy is what gets it made.
  if (scope.HasBinding<board::ILevelRewardWindow>())
    scope.Bind<EventCompetitionLevelRewardingController>().As<engine::IDisposable>().NonLazy();
  scope.Bind<EventCompetitionBoostScoreController>()
      .As<IEventCompetitionBoostScoreController, app::ICommonInitializable, board::ILevelLoadingStart,
          board::ILevelLoadingEnd, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // Five services may be null here: the boost spawner, double activation, the coins reward,
        // the goal model and the current level's reward. A level without them can still count its
        // score; the level model and the victory controller are required. NonLazy makes the
        // controller exist even in a scene whose popups are not bound, where nothing in the popup
        // installer asks for it.
        return std::make_unique<EventCompetitionBoostScoreController>(
            s.Resolve<IEventCompetitionStorage>(), s.Resolve<IEventCompetitionConfigProvider>(),
            s.Resolve<app::IDateTimeProvider>(), s.Resolve<board::ILevelModel>(),
            s.Resolve<board::IVictoryController>(), s.TryResolve<board::IBoostSpawnerController>(),
            s.TryResolve<board::IBlockDoubleActivationController>(), s.TryResolve<board::ICoinsRewardProvider>(),
            s.TryResolve<board::ILevelGoalModel>(), s.Resolve<storage::IStorageTransactions>(),
            s.TryResolve<board::ICoreCurrentLevelRewardProvider>());
      })
      .NonLazy();
}

// ---- the feature ----

void EventCompetitionFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // The binding functions are passed on, not called here, each with the key that it also uses for
  // its field type. A third record would need its own line here and a function like those two.
  storages.Add(EventCompetitionStorage::StorageKey, BindEventCompetitionStorage);
  storages.Add(BotsStorage::StorageKey, BindBotsStorage);
}

void EventCompetitionFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  GlobalEventCompetitionInstaller(scope);
}

void EventCompetitionFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                               const app::FeatureContext&) {
  // The registry finds an installer by this string, not by the function's name, so renaming the
  // function leaves the string as it is. The lambda fits the installer's signature to the one that
  // the registry expects.
  registry.Register("MetaEventCompetitionInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaEventCompetitionInstaller(s, root); });
  // The root object is dropped, because the bots have no views to place in the scene.
  registry.Register("MetaEventCompetitionBotsInstaller",
                    [](Scope& s, engine::GameObject&) { MetaEventCompetitionBotsInstaller(s); });
  registry.Register("MetaEventCompetitionLeaderboardsInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaEventCompetitionLeaderboardsInstaller(s, root); });
  // Binds the boost score controller that the popup installer's controller resolves, so a level
  // scene that registers popups by name needs this name too.
  registry.Register("CoreEventCompetitionInstaller",
                    [](Scope& s, engine::GameObject& root) { CoreEventCompetitionInstaller(s, root); });
  registry.Register("CoreEventCompetitionScorePopupInstaller",
                    [](Scope& s, engine::GameObject& root) { CoreEventCompetitionScorePopupInstaller(s, root); });
}

}  // namespace events
