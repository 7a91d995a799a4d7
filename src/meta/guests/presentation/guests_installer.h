#pragma once
// The home scene's guests: their content, seats, factory, storage, spawn and behaviour.

#include <string>

#include "engine/di/container.h"
#include "meta/buildings/location_points.h"
#include "meta/guests/presentation/guests.h"

namespace meta {

// Binds GuestContent, GuestSeats, the food templates (BehaviourEntityDatabaseAsset) and
// the animation sets (BehaviourAnimationDatabaseAsset) as instances, then
// BehaviourAnimationDataProvider (IBehaviourAnimationDataProvider), GuestFactory (IGuestFactory), GuestStorage,
// BehaviourEntityStorage (IBehaviourEntityStorage), BehaviourEntityFactory (IBehaviourEntityFactory),
// GuestBehaviourController (IGuestBehaviourController, app::IUpdatable) and
// GuestSpawnController (IGuestSpawnController). Needs engine::TemplateLibrary,
// engine::Scene, app::IFiberManager and engine::IRandomSource; takes
// IQuestIntervalProvider when bound.
void MetaGuestInstaller(engine::di::Scope& scope, GuestContent content, LocationPointsDatabaseAsset seats);

}  // namespace meta
