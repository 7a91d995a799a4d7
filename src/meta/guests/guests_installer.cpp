/*
 * Puts the guests' content and seat points into the scope as instances, then binds the classes
 * that make, keep, animate and seat guests; the behaviour controller is also bound as IUpdatable,
 * for its per-frame countdown.
 */
#include "meta/guests/guests_installer.h"

#include <memory>

#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "meta/triggers/quest_interval.h"

namespace meta {

void MetaGuestInstaller(engine::di::Scope& scope, GuestContent content, LocationPointsDatabaseAsset seats) {
  scope.BindInstance(std::make_unique<GuestContent>(std::move(content)));
  scope.BindInstance(std::make_unique<GuestSeats>(seats));
  scope.Bind<GuestFactory>().As<IGuestFactory>();
  scope.Bind<GuestStorage>().AsSelf();
  scope.Bind<GuestBehaviourController>().As<IGuestBehaviourController, app::IUpdatable>();
  scope.Bind<GuestSpawnController>().As<IGuestSpawnController>();
}

}  // namespace meta
