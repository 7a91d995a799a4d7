#pragma once
// The scene installers: every feature's, by the names the scene templates list, and the
// composition's own title screen.

#include "app/feature_installer.h"
#include "app/scene_context.h"
#include "composition/features.h"

namespace composition {

// The title screen shown by the first scenes.
void TitleSceneInstaller(engine::di::Scope& scope, engine::GameObject& root);

// Every scene scope's own frame services and shared parts, each feature's in its place:
// the routine runner, initialisation and dispatch, the texts' language, the sprites, the
// unload controller, the window events and the loader of pack templates.
void SharedInstaller(engine::di::Scope& scope, engine::GameObject& root);

// Every feature's scene installers, in the order of the list, then "SharedInstaller" and
// "TitleSceneInstaller".
void RegisterSceneInstallers(app::InstallerRegistry& registry, const FeatureList& features,
                             const app::FeatureContext& context);

}  // namespace composition
