#pragma once
// Where the chest event's analytics live: its helper for the whole game, its home
// reports and the report condition in the home scene, its level reports in the chest
// level scene.

namespace engine {
class GameObject;
namespace di {
class Scope;
}
}  // namespace engine

namespace events {

void GlobalEventChestAnalyticsInstaller(engine::di::Scope& scope);
void MetaEventChestAnalyticsInstaller(engine::di::Scope& scope, engine::GameObject& root);
// With the level statistics and their helpers, the chest's levels counted as its own.
void CoreEventChestAnalyticsInstaller(engine::di::Scope& scope, engine::GameObject& root);

}  // namespace events
