#pragma once
// Installers that scene templates name.

#include <string>

#include "app/scene_context.h"

namespace composition {

// Every scene scope: its own routine runner, dispatcher, registry, timers,
// initialisation mediator and unload controller.
void SharedInstaller(engine::di::Scope& scope, engine::GameObject& root);
// The preloader's start-up steps: remote configuration, the A/B test, the patches.
void PreloaderInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);
// The title screen shown by the first scenes.
void TitleSceneInstaller(engine::di::Scope& scope, engine::GameObject& root);

// All scene installers by the names templates use.
void RegisterSceneInstallers(app::InstallerRegistry& registry, const std::string& contentDir);
// The interface's scene installers (canvases, panels, blockers, simple windows, HUD
// counters, flying items) by their names.
void RegisterInterfaceSceneInstallers(app::InstallerRegistry& registry, const std::string& contentDir);
// The economy's scene installers (currency services, exchanger, lives, rewards and
// their windows, daily rewards) by their names.
void RegisterEconomySceneInstallers(app::InstallerRegistry& registry, const std::string& contentDir);

}  // namespace composition
