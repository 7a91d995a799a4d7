#include "meta/quests/quests_installer.h"

#include <typeinfo>

#include "config/patches/patch_installer.h"
#include "economy/lives/lives_installer.h"
#include "engine/di/container.h"
#include "meta/quests/empty_day_quests.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_patches.h"
#include "meta/quests/quest_storages.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"
#include "storage/storage_installer.h"

namespace meta {

using engine::di::Scope;

void BindDayStateStorage(Scope& scope) {
  scope.Bind<DayStateStorage>().As<IDayStateStorage, storage::IDataStorage>();
  // Uses the same key as the storage list entry, so the record and its typed field stay matched.
  config::BindGameDataFieldType(scope, DayStateStorage::StorageKey, typeid(DayStateData));
}

void BindQuestStorage(Scope& scope) {
  scope.Bind<QuestStorage>().As<IQuestStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, QuestStorage::StorageKey, typeid(QuestStorageData));
}

void QuestPatchesInstaller(Scope& scope) { scope.Bind<Patch2026>().As<config::IPatch, config::IPatchWindowShow>(); }

void MetaJournalQuestsInstaller(Scope& scope) {
  scope.Bind<PendingQuestController>().As<IQuestController>();
  // The journal's day build comes with the quests; until then the home scene's build is
  // empty and ends with the scene's start.
  scope.Bind<EmptyDayQuestBuilder>().As<IQuestBuilder, app::IOrderedInitializable>();
  scope.Bind<EmptyDayQuestDatabase>().As<IQuestDatabase>();
}

// The scope must be able to resolve IQuestController, which MetaJournalQuestsInstaller binds. The
// reference belongs to that controller and must not outlive it.
engine::Event<>& QuestDayFinishEvent(Scope& scope) { return scope.Resolve<IQuestController>().OnDayFinish; }

void QuestsFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(QuestStorage::StorageKey, [](Scope& scope) {
    BindQuestStorage(scope);
    storage::BindDefaultRecordSource(scope, QuestStorageDefaultRecordSource());
  });
  storages.Add(DayStateStorage::StorageKey, [](Scope& scope) {
    BindDayStateStorage(scope);
    storage::BindDefaultRecordSource(scope, DayStateDefaultRecordSource());
  });
}

void QuestsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("MetaJournalQuestsInstaller", [](Scope& s, engine::GameObject&) { MetaJournalQuestsInstaller(s); });
  // QuestDayFinishEvent is passed uncalled, since no scene scope exists at registration.
  registry.Register("MetaHealthInstaller",
                    [](Scope& s, engine::GameObject&) { economy::MetaHealthInstaller(s, QuestDayFinishEvent); });
}

}  // namespace meta
