#pragma once
// Bindings of the payer cohorts. The cohort storage itself is bound with the other
// saved storages (storage/storage_installer.h).

namespace engine::di {
class Scope;
}

namespace config {

// Project scope: the cohort configuration reader. Needs IConfigDatabase.
void GlobalCohortInstaller(engine::di::Scope& scope);
// Every scene scope: the cohort controller, which checks once per scene start.
void CommonCohortInstaller(engine::di::Scope& scope);

}  // namespace config
