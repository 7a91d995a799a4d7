/*
 * Binds a level scene in two parts: a fixed core, and the begin, end and further installers that
 * the scene template names. The template component parses the lists and sits on the scene root;
 * the scene installer of the same name later finds it there and runs the lists through the
 * registry. The component must therefore be on the root before that installer runs. A step's place
 * in its list becomes its Order.
 */
#include "board/level_scene/level_scene_installer.h"

#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "app/fibers.h"
#include "board/flow/presentation/level_flow_installer.h"
#include "board/input/presentation/input_installer.h"
#include "board/loop/loop_installer.h"
#include "board/loop/mechanic.h"
#include "board/model/board_model_installer.h"
#include "board/model/level_loading.h"
#include "board/presentation/board_presentation_installer.h"
#include "board/sequences/level_finish.h"
#include "board/sequences/level_sequences.h"
#include "board/sequences/sequences_installer.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::Scope;

void CoreStartInstaller(Scope& scope) {
  CoreLevelModelInstaller(scope);
  CoreLevelLoaderInstaller(scope);
  // The level view with the field and the frame.
  CoreLevelViewInstaller(scope);
  scope.Bind<app::FibersController>().As<app::IFibersController>();
  CoreMechanicLoopInstaller(scope);
  // The level's finish, its fail warning and its attempt are ready before the begin
  // sequence loads the level.
  CoreLevelFinishInstaller(scope);
  CoreLevelAttemptInstaller(scope);
  // The double tap before the swipe: both take their turn in the same step.
  CoreSwapChainsInstaller(scope);
}

CoreSOLaunchersInstaller::CoreSOLaunchersInstaller(std::vector<SOLauncherContext> sequencesBeginLevel,
                                                   std::vector<SOLauncherContext> sequencesEndLevel,
                                                   std::vector<std::string> assetObjectInstallers)
    : _sequencesBeginLevel(std::move(sequencesBeginLevel)),
      _sequencesEndLevel(std::move(sequencesEndLevel)),
      _assetObjectInstallers(std::move(assetObjectInstallers)) {}

namespace {
// Names are looked up only here, so an unknown one shows when the scene is installed, not when its
// template is read.
void RunNamed(const std::string& name, Scope& scope, engine::GameObject& root, const app::InstallerRegistry& registry) {
  const app::SceneInstaller* installer = registry.Find(name);
  if (!installer)
    throw std::runtime_error("scene '" + root.Name() + "': CoreSOLaunchersInstaller: unknown installer '" + name + "'");
  (*installer)(scope, root);
}
}  // namespace

void CoreSOLaunchersInstaller::InstallBindings(Scope& scope, engine::GameObject& root,
                                               const app::InstallerRegistry& registry) {
  // Begin and end share the orders 0, 1, 2 ..., each within its own sequence.
  std::int32_t index = 0;
  // Orders are written into the members before they are copied below, so the copy and the getters
  // agree. Begin "A, B" and end "C, D" give A 0, B 1, C 0, D 1. Running this again gives the same
  // numbers.
  for (auto& context : _sequencesBeginLevel) context.SetOrder(index++);
  index = 0;
  for (auto& context : _sequencesEndLevel) context.SetOrder(index++);
  std::vector<SOLauncherContext> contexts = _sequencesBeginLevel;
  contexts.insert(contexts.end(), _sequencesEndLevel.begin(), _sequencesEndLevel.end());
  // Bound before the named installers run, so the orders are already in the scope for them. Across
  // the two lists an Order repeats, so it does not identify a step by itself.
  scope.BindInstance(std::make_unique<SOLauncherOrders>(contexts)).As<ISOLauncherOrders>();
  for (const auto& context : _sequencesBeginLevel) RunNamed(context.Installer(), scope, root, registry);
  for (const auto& context : _sequencesEndLevel) RunNamed(context.Installer(), scope, root, registry);
  BindLevelSequences(scope);
  // Run last, with the launchers and the sequences already bound.
  for (const auto& name : _assetObjectInstallers) RunNamed(name, scope, root, registry);
}

namespace {
std::vector<std::string> ListedNames(const engine::TemplateProperties& p, std::string_view key) {
  std::string list = p.GetString(key);
  // Commas become blanks and the stream splits on whitespace, so "A, B", "A,B" and "A ,, B" all
  // give A and B, and an empty text gives no names. An installer name can therefore hold neither a
  // comma nor a blank.
  for (char& c : list)
    if (c == ',') c = ' ';
  std::istringstream in(list);
  std::vector<std::string> names;
  for (std::string n; in >> n;) names.push_back(n);
  return names;
}
}  // namespace

void LevelSceneFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  // A repeated call keeps the first registration.
  if (templates.HasComponentType("CoreSOLaunchersInstaller")) return;
  templates.RegisterComponent(
      "CoreSOLaunchersInstaller",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        // One name, one Order: an installer in both lists would have to choose.
        std::set<std::string> seen;
        // Captures seen by reference, so both calls below check against the same set.
        auto contexts = [&](std::string_view key) {
          std::vector<SOLauncherContext> out;
          for (auto& name : ListedNames(p, key)) {
            // insert copies the name, which leaves it whole for the message and for the move into
            // the context.
            if (!seen.insert(name).second) p.Fail(key, "'" + name + "' is listed twice");
            out.emplace_back(std::move(name));
          }
          return out;
        };
        // Two statements rather than two arguments of one call, whose order of evaluation is
        // unspecified. The begin list is read first, so a name in both lists is reported under the
        // end key.
        auto begin = contexts("_sequencesBeginLevel");
        auto end = contexts("_sequencesEndLevel");
        // The end's last step finishes a won level: there must be one.
        if (end.empty()) p.Fail("_sequencesEndLevel", "a level scene needs at least one end step");
        // The further installers are not checked against seen; a name repeated there runs once for
        // each mention.
        return object.AddComponent<CoreSOLaunchersInstaller>(std::move(begin), std::move(end),
                                                             ListedNames(p, "_assetObjectInstallers"));
      });
}

void LevelSceneFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("CoreStartInstaller", [](Scope& s, engine::GameObject&) { CoreStartInstaller(s); });
  // The lists name further installers of the same registry, which outlives the scenes it builds.
  const app::InstallerRegistry* installers = &registry;
  // The registry and the template library each hold an entry of this name: this one is the step
  // that runs, the other the component that carries its lists.
  registry.Register("CoreSOLaunchersInstaller", [installers](Scope& s, engine::GameObject& root) {
    auto* lists = root.GetComponent<CoreSOLaunchersInstaller>();
    if (!lists) throw std::runtime_error("scene '" + root.Name() + "': CoreSOLaunchersInstaller has no sequence lists");
    lists->InstallBindings(s, root, *installers);
  });
}

}  // namespace board
