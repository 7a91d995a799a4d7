/*
 * Binds the saved decor and pets ownership into one scope and registers six named installers that
 * fill scene scopes. The two storages go in through AddStorages; the scene side reads the
 * catalogues from the content folder and sets icon providers, currency behaviours, trackers and
 * buy controllers on top of them. Nothing is loaded while registering: the lambdas only bind when
 * an installer runs, and the catalogue files are read when the scope calls the factories.
 */
#include "meta/collectibles/presentation/collectibles_installer.h"

#include <memory>

#include "app/initialization.h"
#include "contracts/analytics/analytics.h"
#include "contracts/fetchables/asset_reference.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/collectibles/content_granting.h"
#include "storage/change_scope.h"
#include "ui/windows/ui_controller.h"

namespace meta {

using engine::di::Scope;

namespace {

// Says once per scene which owned items the catalogues do not know.
class OwnedContentCheck {
 public:
  // The whole job sits in the constructor, so building the object is the check. It needs both
  // storages and both catalogues at that moment and keeps none of them.
  OwnedContentCheck(IDecorStorage& decors, IDecorDatabase& decorDatabase, PetsStorage& pets,
                    IPetsDatabase& petsDatabase) {
    NoteUnknownOwnedContent(decors, decorDatabase, pets.Data(), petsDatabase);
  }
};

void BindDecorCatalogue(Scope& scope, const std::string& folder) {
  // The factory runs after this function has returned, so it holds its own copy of the folder; a
  // reference to the parameter could dangle by then.
  scope.Bind<UniqueDecorDatabase>().As<IDecorDatabase, IContentDatabase>().FromFactory([folder](Scope&) {
    return std::make_unique<UniqueDecorDatabase>(
        engine::LoadOrDefault("UniqueDecorInstaller", folder + "/decors.json", ReadUniqueDecors));
  });
}

void BindPetsCatalogue(Scope& scope, const std::string& folder) {
  scope.Bind<PetsDatabase>().As<IPetsDatabase>().FromFactory([folder](Scope&) {
    return std::make_unique<PetsDatabase>(engine::LoadOrDefault("PetsInstaller", folder + "/pets.json", ReadPets));
  });
}

}  // namespace

void CollectiblesFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(DecorsStorage::StorageKey,
               [](Scope& scope) { scope.Bind<DecorsStorage>().As<IDecorStorage, storage::IDataStorage>(); });
  storages.Add(PetsStorage::StorageKey, [](Scope& scope) {
    // Bound as PetsStorage itself too, unlike the decor storage, because OwnedContentCheck takes
    // the concrete class to reach its Data().
    scope.Bind<PetsStorage>().As<PetsStorage, IPetsStorage, IOwnedPets, storage::IDataStorage>();
  });
}

void CollectiblesFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                           const app::FeatureContext& context) {
  // A local, so the two catalogue lambdas below copy it: they outlive this call. A contentDir of
  // "content" gives "content/meta/collectibles/decors.json".
  const std::string folder = context.contentDir + "/meta/collectibles";
  // Every scene that grants or shows collectibles: the catalogues, the behaviours of
  // the two currencies and their trackers.
  registry.Register("UniqueDecorInstaller", [folder](Scope& s, engine::GameObject&) {
    BindDecorCatalogue(s, folder);
    s.Bind<DecorIconProvider>().As<IDecorIconProvider, engine::IDisposable>();
    s.Bind<DecorCurrencyBehaviourModel>()
        .As<economy::ICurrencyBehaviourModel, economy::IMultipleCurrencyBehaviourModel>();
    s.Bind<UniqueDesignReporter>();
    s.Bind<DecorAnalyticsTracker>().As<IDecorAnalyticsTracker, engine::IDisposable>().NonLazy();
    // Nothing asks for this object, so without NonLazy the check would not run. Its constructor
    // also takes IPetsDatabase, which here only "PetsInstaller" binds, so a scene that lists this
    // installer needs that one as well.
    s.Bind<OwnedContentCheck>().NonLazy();
  });
  registry.Register("PetsInstaller", [folder](Scope& s, engine::GameObject&) {
    BindPetsCatalogue(s, folder);
    s.Bind<PetsIconProvider>().As<IPetsIconProvider, engine::IDisposable>();
    s.Bind<PetCurrencyBehaviourModel>().As<economy::ICurrencyBehaviourModel>();
    s.Bind<PetAnalyticsTracker>().As<IPetAnalyticsTracker, engine::IDisposable>().NonLazy();
  });
  registry.Register("MetaDecorInstaller", [](Scope& s, engine::GameObject&) {
    s.Bind<DecorCutscenesController>()
        .As<IDecorCutscenesController, contracts::ICutsceneAnalyticsEventSender, engine::IDisposable>();
    // Serves the same IDecorBuyController interface as the controller in "CoreDecorIntaller", so a
    // scene takes one of the two installers; the pet pair works the same way.
    s.Bind<MetaDecorBuyController>().As<economy::IDecorBuyController, engine::IDisposable>().NonLazy();
  });
  registry.Register("MetaPetsInstaller", [](Scope& s, engine::GameObject&) {
    s.Bind<PetCutsceneController>()
        .As<IPetCutsceneController, contracts::ICutsceneAnalyticsEventSender, engine::IDisposable>();
    s.Bind<MetaPetBuyController>().As<economy::IPetBuyController, engine::IDisposable>().NonLazy();
  });
  // The name the level scene templates list, spelling and all.
  registry.Register("CoreDecorIntaller", [](Scope& s, engine::GameObject&) {
    // A proxy of the scene's own over the saved building state.
    s.Bind<ProxyBuildingStateStorage>().As<IProxyBuildingStateStorage>();
    s.Bind<CoreDecorBuyController>().As<economy::IDecorBuyController, engine::IDisposable>();
  });
  registry.Register("CorePetsInstaller", [](Scope& s, engine::GameObject&) {
    s.Bind<PetBuyController>().As<economy::IPetBuyController, engine::IDisposable>();
  });
}

}  // namespace meta
