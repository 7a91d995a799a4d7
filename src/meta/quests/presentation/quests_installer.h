#pragma once
// The entry of the journal's quests: the day state and quest storages, the days and
// their quest graphs, the quest controller with the completion queries, the toasts of
// new quests, paying a task with its cutscene, the day's progress bar, the save patch
// of the quests and the rules over the story's progress.

#include <string>

#include "app/feature_installer.h"
#include "engine/core/event.h"

namespace meta {

// Project scope, each at its place in the storage list: DayStateStorage
// ("DayStateData") as IDayStateStorage and QuestStorage ("QuestStorageData") as
// IQuestStorage, both as IDataStorage, and their fields of the saved-state view.
void BindDayStateStorage(engine::di::Scope& scope);
void BindQuestStorage(engine::di::Scope& scope);
// Home scene: Patch2026 (also as IPatchWindowShow). Needs the two storages,
// IQuestChangeController, IQuestBuilder, IQuestDatabase and the player progress.
void QuestPatchesInstaller(engine::di::Scope& scope);

// Home scene, "MetaDaySettingsInstaller": the day database of `databasePath`
// (content/meta/quests/day_settings_database.json), BuiltinDaySettingsLoader as the
// loader of day settings and DaySettingsProvider as IDaySettingsProvider. Needs
// IAmbitResourceProvider, the cutscene graph loader and IFiberManager.
void MetaDaySettingsInstaller(engine::di::Scope& scope, std::string databasePath = "meta/quests/day_settings_database");

// Start-up scene, "PreloaderDebugConsoleInstaller": the same day database, its loader and
// provider, and where the scene has none the loader of the shipped cutscene graphs with
// the home scene's step kinds, so the debug console can count the days' quests there.
void PreloaderDebugConsoleInstaller(engine::di::Scope& scope);

// Home scene, "MetaQuestInstaller": QuestBuilder as IQuestBuilder, QuestDatabase as
// IQuestDatabase.
void MetaQuestInstaller(engine::di::Scope& scope);
struct JournalQuestsTemplates {
  std::string _questsPanelView = "meta/ui/journal/quests_panel";
  std::string _questsContainerView = "meta/ui/journal/quests_container";
  std::string _questItemAdView = "meta/ui/journal/quest_item_ad";
  std::string _questItemTaskView = "meta/ui/journal/quest_item_task";
};

// Home scene, "MetaJournalQuestsInstaller": the journal button's view and the Quests
// tab's view (made under `root` when first asked for), then QuestPanel,
// QuestItemViewDataModelFactory, QuestItemViewFactory (items from the task and
// rewarded-video templates), QuestListController, QuestDataProvider, QuestController
// (ordered initialisation 101), QuestWindowContainer, QuestCutscenesController (also as a
// building store switch trigger), QuestProgressBarBehaviour, QuestComplitedProvider,
// QuestItemTaskExecutor, QuestItemAdExecutor, QuestAdShowController,
// QuestTaskShowController, QuestItemStorage, QuestItemAdViewModelFactory,
// FetchableTaskBlocker and the cutscene analytics handler (made at once).
void MetaJournalQuestsInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                const JournalQuestsTemplates& templates = {});
// QuestChangeController as IQuestChangeController: the console's quest installer binds it
// in every run, since the save patch moves players with it.
void QuestChangeInstaller(engine::di::Scope& scope);
// Home scene, "MetaQuestNotificationInstaller": the toast canvas (made from
// `canvasTemplate` under `root` on first use), QuestNotificationController as
// IQuestNotification and QuestNotificationItemViewFactory (toasts from `itemTemplate`).
void MetaQuestNotificationInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                    std::string canvasTemplate = "meta/ui/quest_notification_canvas",
                                    std::string itemTemplate = "meta/ui/quest_notification_item");
// Home scene, "MetaJournalRewardInstaller": the box templates of `templatesPath`,
// RewardProgressBarController, RewardProgressBarFactory, RewardProgressBarProxy (the bar
// the controller draws on), RewardProgressBarBuilder, RewardProgressBoxFactory and the
// boxes' view factory.
void MetaJournalRewardInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                std::string templatesPath = "meta/quests/reward_box_templates");
// The journal's day-finished event of that scope, for listeners below the journal.
engine::Event<>& QuestDayFinishEvent(engine::di::Scope& scope);

class QuestsFeatureInstaller : public app::FeatureInstaller {
 public:
  // The toast and reward box views.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The quest storage and the day state, each at its place, with their default records.
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // The installers above by their names; "MetaHealthInstaller": the lives' day-end
  // refill over the day-finished event (the lives cannot see the journal);
  // "MetaConditionInstaller": the quest rules; "PatchInstaller": Patch2026.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
