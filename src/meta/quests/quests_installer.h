#pragma once
// The entry of the journal's quests: the day state and quest storages, the save patch
// of the quests and the rules over the story's progress.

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

// Home scene: the journal's quests. Until the journal exists only its controller is
// bound, PendingQuestController as IQuestController.
void MetaJournalQuestsInstaller(engine::di::Scope& scope);
// The journal's day-finished event of that scope, for listeners below the journal.
engine::Event<>& QuestDayFinishEvent(engine::di::Scope& scope);

class QuestsFeatureInstaller : public app::FeatureInstaller {
 public:
  // The quest storage and the day state, each at its place, with their default records.
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // "MetaJournalQuestsInstaller": the journal's controller; "MetaHealthInstaller": the
  // lives' day-end refill over its day-finished event (the lives cannot see the
  // journal). Patch2026 and the quest rules join "PatchInstaller" and
  // "MetaConditionInstaller" once the journal binds the quest builder, database and
  // completion provider they read.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
