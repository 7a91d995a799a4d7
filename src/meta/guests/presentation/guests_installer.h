#pragma once
// The home scene's guests: their content, seats, factory, storage, spawn and behaviour.

#include <string>

#include "engine/di/container.h"
#include "meta/buildings/location_points.h"
#include "meta/guests/presentation/guests.h"

namespace meta {

// Binds the animation sets (BehaviourAnimationDatabaseAsset) with
// BehaviourAnimationDataProvider (IBehaviourAnimationDataProvider) and GuestContent (also
// as its GuestBlueprintDatabaseAsset and GuestSpawnParamsDatabaseAsset), then
// in the guests' order GuestPointDataProvider (IGuestPointDataProvider), GuestSpawnController
// (IGuestSpawnController), GuestDataProvider (IGuestDataProvider), GuestFactory
// (IGuestFactory), GuestStorage (IGuestStorage), GuestBehaviourAnimationStorage, the food
// templates (BehaviourEntityDatabaseAsset), BehaviourEntityFactory, BehaviourEntityStorage
// and GuestBehaviourController (IGuestBehaviourController, app::IUpdatable). Needs
// engine::TemplateLibrary, engine::Scene, app::IFiberManager and engine::IRandomSource;
// takes IQuestIntervalProvider when bound.
void MetaGuestInstaller(engine::di::Scope& scope, GuestContent content, LocationPointsDatabaseAsset seats);

}  // namespace meta
