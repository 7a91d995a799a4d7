#pragma once
// The entry of the journal's quests: the day state and quest storages, the save patch
// of the quests and the rules over the story's progress.

#include "app/feature_installer.h"

namespace meta {

// Project scope, each at its place in the storage list: DayStateStorage
// ("DayStateData") as IDayStateStorage and QuestStorage ("QuestStorageData") as
// IQuestStorage, both as IDataStorage, and their fields of the saved-state view.
void BindDayStateStorage(engine::di::Scope& scope);
void BindQuestStorage(engine::di::Scope& scope);
// Home scene: Patch2026 (also as IPatchWindowShow). Needs the two storages,
// IQuestChangeController, IQuestBuilder, IQuestDatabase and the player progress.
void QuestPatchesInstaller(engine::di::Scope& scope);

class QuestsFeatureInstaller : public app::FeatureInstaller {
 public:
  // The quest storage and the day state, each at its place.
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // "PatchInstaller": Patch2026; the quest rules in "MetaConditionInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
