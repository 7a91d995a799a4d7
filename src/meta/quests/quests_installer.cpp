#include "meta/quests/quests_installer.h"

#include <typeinfo>

#include "config/patches/patch_installer.h"
#include "engine/di/container.h"
#include "meta/quests/quest_conditions.h"
#include "meta/quests/quest_patches.h"
#include "meta/quests/quest_storages.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"

namespace meta {

using engine::di::Scope;

void BindDayStateStorage(Scope& scope) {
  scope.Bind<DayStateStorage>().As<IDayStateStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, DayStateStorage::StorageKey, typeid(DayStateData));
}

void BindQuestStorage(Scope& scope) {
  scope.Bind<QuestStorage>().As<IQuestStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, QuestStorage::StorageKey, typeid(QuestStorageData));
}

void QuestPatchesInstaller(Scope& scope) {
  scope.Bind<Patch2026>()
      .As<config::IPatch, config::IPatchWindowShow>()
      .With<IQuestStorage, IDayStateStorage, IQuestChangeController, IQuestBuilder, storage::IPlayerProgressStorage,
            IQuestDatabase>();
}

void QuestsFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(QuestStorage::StorageKey, BindQuestStorage);
  storages.Add(DayStateStorage::StorageKey, BindDayStateStorage);
}

void QuestsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("PatchInstaller", [](Scope& s, engine::GameObject&) { QuestPatchesInstaller(s); });
  registry.Register("MetaConditionInstaller", [](Scope& s, engine::GameObject&) { QuestConditionsInstaller(s); });
}

}  // namespace meta
