#pragma once
// Installers that scene templates name.

#include "app/scene_context.h"

namespace composition {

// Every scene scope: its own routine runner, dispatcher, registry, timers,
// initialisation mediator and unload controller.
void SharedInstaller(engine::di::Scope& scope, engine::GameObject& root);
// The title screen shown by the first scenes.
void TitleSceneInstaller(engine::di::Scope& scope, engine::GameObject& root);

// All scene installers by the names templates use.
void RegisterSceneInstallers(app::InstallerRegistry& registry);

}  // namespace composition
