/*
 * Splits one GuestContent into separate bindings and registers the guest services around them.
 * Copies of its animation and food parts become databases of their own, then the whole value is
 * moved in and exposed under three types. The spawn controller alone comes from a hand-written
 * factory.
 */
#include "meta/guests/presentation/guests_installer.h"

#include <memory>

#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "meta/quests/quest_interval.h"

namespace meta {

void MetaGuestInstaller(engine::di::Scope& scope, GuestContent content, LocationPointsDatabaseAsset seats) {
  // Copied here although it is bound near the end, because content is moved from in between and
  // its Food could no longer be relied on.
  auto food = std::make_unique<BehaviourEntityDatabaseAsset>(BehaviourEntityDatabaseAsset{content.Food});
  scope.BindInstance(
      std::make_unique<BehaviourAnimationDatabaseAsset>(BehaviourAnimationDatabaseAsset{content.Animations}));
  scope.Bind<BehaviourAnimationDataProvider>().As<IBehaviourAnimationDataProvider>();
  scope.BindInstance(std::make_unique<GuestContent>(std::move(content)))
      .As<GuestContent, GuestBlueprintDatabaseAsset, GuestSpawnParamsDatabaseAsset>();
  scope.BindInstance(std::make_unique<GuestPointDataProvider>(seats)).As<IGuestPointDataProvider>();
  // The factory lets the quest interval provider go through TryResolve, so it stays optional. It
  // also names types bound further down, such as IGuestFactory, so it must run after those
  // bindings exist.
  scope.Bind<GuestSpawnController>().As<IGuestSpawnController>().FromFactory([](engine::di::Scope& s) {
    return std::make_unique<GuestSpawnController>(
        s.Resolve<IGuestFactory>(), s.Resolve<GuestSpawnParamsDatabaseAsset>(), s.Resolve<IGuestDataProvider>(),
        s.Resolve<IGuestPointDataProvider>(), s.Resolve<IGuestStorage>(), s.Resolve<IGuestBehaviourController>(),
        s.TryResolve<IQuestIntervalProvider>(), s.Resolve<engine::IRandomSource>());
  });
  scope.Bind<GuestDataProvider>().As<IGuestDataProvider>();
  scope.Bind<GuestFactory>().As<IGuestFactory>();
  scope.Bind<GuestStorage>().As<IGuestStorage>();
  scope.Bind<GuestBehaviourAnimationStorage>().As<IGuestBehaviourAnimationStorage>();
  scope.BindInstance(std::move(food));
  scope.Bind<BehaviourEntityFactory>().As<IBehaviourEntityFactory>();
  scope.Bind<BehaviourEntityStorage>().As<IBehaviourEntityStorage>();
  scope.Bind<GuestBehaviourController>().As<IGuestBehaviourController, app::IUpdatable>();
}

}  // namespace meta
