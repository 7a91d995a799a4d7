#pragma once
// Project-scope bindings of the least-form storages the save patches change, until
// their features bind them: each under its interface and IDataStorage. The save
// layer's list order is the binding order, so each is bindable on its own.

namespace engine::di {
class Scope;
}

namespace config::neighbours {

void BindBuildingsStateStorage(engine::di::Scope& scope);
void BindMetaHardTutorialStateStorage(engine::di::Scope& scope);
void BindDayStateStorage(engine::di::Scope& scope);
void BindQuestStorage(engine::di::Scope& scope);
void BindSpecialOffersStateStorage(engine::di::Scope& scope);
void BindBattlePassStorage(engine::di::Scope& scope);

}  // namespace config::neighbours
