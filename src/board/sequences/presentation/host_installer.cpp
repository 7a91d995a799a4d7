/*
 * Connects the bubble, show-targets and soft tutorial features to the host. It registers their
 * component types with the templates, adds the tutorial state to the storages, and puts scene
 * installers into a registry under fixed names. The installers are only stored here; each gets its
 * scope and root object when it is called.
 */
#include "board/sequences/presentation/host_installer.h"

#include "board/flow/presentation/play_level_window.h"
#include "board/sequences/presentation/redorev_bubble_view.h"
#include "board/sequences/presentation/show_targets.h"
#include "board/sequences/presentation/soft_tutorial_window.h"
#include "board/sequences/soft_tutorial_data.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::Scope;

void HostFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterRedorevBubbleComponents(templates);
  RegisterShowTargetsComponents(templates);
  RegisterSoftTutorialWindowComponents(templates);
  // One type stands for the whole play window set: if it is already known, the set is not
  // registered a second time.
  if (!templates.HasComponentType("PlayLevelGoalView")) RegisterPlayLevelWindowComponents(templates);
}

void HostFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(CoreSoftTutorialStateStorage::StorageKey, BindCoreSoftTutorialStateStorage);
}

void HostFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                   const app::FeatureContext& context) {
  // The names are lookup keys, so a renamed one is no longer found under its old name.
  registry.Register("CoreRedorevBubbleInstaller",
                    [](Scope& s, engine::GameObject& root) { CoreRedorevBubbleInstaller(s, root); });
  registry.Register("ShowTargetsLauncherInstaller",
                    [](Scope& s, engine::GameObject& root) { ShowTargetsLauncherInstaller(s, root); });
  // The lambda below keeps its own copy of the path, since this local string is gone by the time
  // the installer runs.
  const std::string database = context.contentDir + "/board/soft_tutorials.json";
  registry.Register("CoreSoftTutorialInstaller",
                    [database](Scope& s, engine::GameObject&) { CoreSoftTutorialInstaller(s, database); });
  registry.Register("CoreSoftTutorialLauncherInstaller",
                    [](Scope& s, engine::GameObject& root) { CoreSoftTutorialLauncherInstaller(s, root); });
}

}  // namespace board
