/*
 * Registers six storages in a dependency injection scope, each under its feature's interface and
 * also as storage::IDataStorage. The second interface lets code that handles storages in general
 * reach them without knowing their record types. The functions share no state and do not call each
 * other, so the caller chooses which bindings to make and in what order.
 */
#include "config/patches/neighbours/neighbour_storages_installer.h"

#include "engine/di/container.h"
#include "events/battle_pass/battle_pass_storage.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "shop/special_offers_storage.h"

namespace config::neighbours {

void BindBuildingsStateStorage(engine::di::Scope& scope) {
  scope.Bind<meta::BuildingsStateStorage>().As<meta::IBuildingsStateStorage, storage::IDataStorage>();
}

// IHardTutorialStateStorage does not carry the Meta prefix of the class, so code resolving that
// interface names no particular implementation.
void BindMetaHardTutorialStateStorage(engine::di::Scope& scope) {
  scope.Bind<meta::MetaHardTutorialStateStorage>().As<meta::IHardTutorialStateStorage, storage::IDataStorage>();
}

void BindDayStateStorage(engine::di::Scope& scope) {
  scope.Bind<meta::DayStateStorage>().As<meta::IDayStateStorage, storage::IDataStorage>();
}

void BindQuestStorage(engine::di::Scope& scope) {
  scope.Bind<meta::QuestStorage>().As<meta::IQuestStorage, storage::IDataStorage>();
}

void BindSpecialOffersStateStorage(engine::di::Scope& scope) {
  scope.Bind<shop::SpecialOffersStateStorage>().As<shop::ISpecialOffersStateStorage, storage::IDataStorage>();
}

void BindBattlePassStorage(engine::di::Scope& scope) {
  scope.Bind<events::BattlePassStorage>().As<events::IBattlePassStorage, storage::IDataStorage>();
}

}  // namespace config::neighbours
