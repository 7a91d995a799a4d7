/*
 * Builds a scene scope from a template in two stages. While the template is instantiated, the
 * registered builder turns its properties into a scene type tag and a SceneContext holding the
 * installer names. The runner then fetches that context from the new root and runs it with the
 * project scope and the installer registry.
 */
#include "composition/scene_context_runner.h"

#include <sstream>

#include "engine/scene/template_library.h"

namespace composition {

app::SceneContext* TemplateSceneContextRunner::Run(const app::SceneContextData& data, engine::GameObject& holder) {
  auto& root = _templates.Instantiate(data.SceneContext, holder);
  auto* ctx = root.GetComponent<app::SceneContext>();
  if (!ctx) {
    throw engine::TemplateError(data.SceneContext, root.Name(),
                                "template '" + data.SceneContext + "': the root has no SceneContext component");
  }
  ctx->Run(_project, _installers);
  return ctx;
}

void RegisterSceneComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("SceneContext",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                std::vector<std::string> names;
                                std::string list = p.GetString("installers");
                                // With commas turned into blanks the stream splits on both, so
                                // "SharedInstaller, TitleSceneInstaller" gives two names and a
                                // doubled or trailing comma gives no empty one.
                                for (char& c : list)
                                  if (c == ',') c = ' ';
                                std::istringstream in(list);
                                for (std::string n; in >> n;) names.push_back(n);
                                if (names.empty()) p.Fail("installers", "a scene needs at least one installer");
                                const int type = p.GetInt("sceneType", 0);
                                // The tag sits beside the context on one object, where
                                // TitleSceneInstaller looks it up; without a sceneType property it
                                // holds the value 0.
                                obj.AddComponent<SceneTypeTag>(static_cast<app::ESceneType>(type));
                                return obj.AddComponent<app::SceneContext>(std::move(names));
                              });
}

}  // namespace composition
