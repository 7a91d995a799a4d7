#pragma once
// Makes a scene scope from its template: the template's root carries a SceneContext
// component listing the scene's installers.

#include <string>
#include <vector>

#include "app/scene_context.h"
#include "app/scene_switching.h"

namespace engine {
class TemplateLibrary;
}

namespace composition {

class TemplateSceneContextRunner : public app::ISceneContextRunner {
 public:
  TemplateSceneContextRunner(engine::TemplateLibrary& templates, engine::di::Scope& project,
                             const app::InstallerRegistry& installers)
      : _templates(templates), _project(project), _installers(installers) {}
  app::SceneContext* Run(const app::SceneContextData& data, engine::GameObject& holder) override;

 private:
  engine::TemplateLibrary& _templates;
  engine::di::Scope& _project;
  const app::InstallerRegistry& _installers;
};

// The SceneContext component for templates: {"type": "SceneContext", "installers":
// "SharedInstaller, TitleSceneInstaller", "sceneType": 6}.
void RegisterSceneComponents(engine::TemplateLibrary& templates);

// The scene a scene scope was made for, as its template says.
class SceneTypeTag : public engine::Component {
 public:
  explicit SceneTypeTag(app::ESceneType type) : _type(type) {}
  app::ESceneType Type() const { return _type; }

 private:
  app::ESceneType _type;
};

}  // namespace composition
