/*
 * Binds the save patches, their controller, the version records and the saved-state view into the
 * container. Project-level bindings supply the installed version and the patch storage, while the
 * scene installers are registered by name and each bind a controller for their own scope. Field
 * types are bound as separate instances, which the asset's factory gathers when it builds the
 * asset.
 */
#include "config/patches/patch_installer.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/initialization.h"
#include "config/application_version.h"
#include "config/patches/game_data_monitor.h"
#include "config/patches/patch.h"
#include "config/patches/preloader_patch_launcher.h"
#include "config/patches/save_patches.h"
#include "engine/di/container.h"
#include "storage/change_scope.h"
#include "storage/save_layer.h"
#include "storage/storage_defaults.h"

namespace config {

using engine::di::All;
using engine::di::Optional;
using engine::di::Scope;

namespace {

// A record type the saved-state view shows under a field's name.
struct GameDataFieldType {
  std::string Name;
  std::type_index Type;
};

// The scope's patches in ascending version order; equal versions keep their binding
// order. The features bind theirs one after another, so this is the order the
// controller applies them in.
std::vector<IPatch*> InVersionOrder(std::vector<IPatch*> patches) {
  // Versions compare as numbers: 2.0.9 gives 2000009000 and 2.0.35 gives 2000035000, so 2.0.9
  // comes first, although as text it would come last. An unusable version counts as 0 and sorts to
  // the front, where the controller never applies it.
  std::stable_sort(patches.begin(), patches.end(), [](const IPatch* a, const IPatch* b) {
    return ParseStringVersion(a->Version()) < ParseStringVersion(b->Version());
  });
  return patches;
}

void BindPatchController(Scope& scope) {
  scope.Bind<PatchController>().As<IPatchController, app::IOrderedInitializable>().FromFactory([](Scope& s) {
    // The controller does not sort, so the list has to be put in order before it is handed over.
    // Transactions are optional: given null, the controller runs its check without opening a
    // change.
    return std::make_unique<PatchController>(InVersionOrder(s.ResolveOwn<IPatch>()), s.Resolve<IPatchStorage>(),
                                             s.Resolve<IInstalledApplicationVersion>(),
                                             s.TryResolve<storage::IStorageTransactions>());
  });
}

}  // namespace

void BindPatchStorage(Scope& scope) { scope.Bind<PatchStorage>().As<IPatchStorage, storage::IDataStorage>(); }

void BindInstalledApplicationVersion(Scope& scope, std::string version) {
  scope.BindInstance(std::make_unique<InstalledApplicationVersion>(std::move(version)))
      .As<IInstalledApplicationVersion>();
}

// Each call adds one more instance and touches no asset, so the binding must exist before the
// asset is built.
void BindGameDataFieldType(Scope& scope, std::string name, std::type_index type) {
  scope.BindInstance(std::make_unique<GameDataFieldType>(GameDataFieldType{std::move(name), type}));
}

void PreloaderPatchInstaller(Scope& scope) {
  scope.Bind<PreloaderPatchLauncher>().As<app::IOrderedLauncher, app::IPreloaderLauncher, app::ILauncher>();
  BindPatchController(scope);
}

void PatchInstaller(Scope& scope) {
  // The factory collects the patches when the controller is created, not at this call, so a patch
  // can be bound after it.
  BindPatchController(scope);
  scope.Bind<Patch209>().As<IPatch, IPatchWindowShow>();
}

void BindGameDataShowerAsset(Scope& scope) {
  scope.Bind<GameDataShowerAsset>().FromFactory([](Scope& s) {
    auto asset = std::make_unique<GameDataShowerAsset>();
    // The result of BindFieldType is ignored, so a name without a field has no effect, and the
    // last type wins if a name is bound twice. Doing this inside the factory types the fields
    // before the monitor can fill them.
    for (const auto* field : s.ResolveAll<GameDataFieldType>()) asset->BindFieldType(field->Name, field->Type);
    asset->DefautlValueAssets = s.TryResolve<storage::StorageDefaultValueAssets>();
    return asset;
  });
}

void BindGameDataMonitor(Scope& scope) {
  // Also under its own class: a developer tool reaches the three actions through it.
  scope.Bind<GameDataMonitor>().As<app::ICommonInitializable>().AsSelf().NonLazy();
}

void PatchesFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // The storage is listed under the same key constant that PatchStorage passes to its base class,
  // so the two cannot drift apart.
  storages.Add(PatchStorage::StorageKey, BindPatchStorage);
}

void PatchesFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  BindInstalledApplicationVersion(scope, ApplicationVersionProvider::ReadVersionFile(
                                             context.contentDir + "/config/application_version.json", "2.0.45"));
}

void PatchesFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  // The scene object is left unused because both installers need only the scope.
  registry.Register("PreloaderPatchInstaller", [](Scope& s, engine::GameObject&) { PreloaderPatchInstaller(s); });
  registry.Register("PatchInstaller", [](Scope& s, engine::GameObject&) { PatchInstaller(s); });
}

}  // namespace config
