/*
 * Wraps a factory and a name in one shared, immutable blueprint that can build an object tree
 * repeatedly. Both static makers only choose the factory: one creates a root and runs a setup on
 * it, the other asks a template library. Nothing is built until Instantiate calls the factory.
 */
#include "engine/scene/prefab.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace engine {

Prefab::Prefab(std::string name, Factory factory)
    : blueprint_(std::make_shared<const Blueprint>(Blueprint{std::move(name), std::move(factory)})) {}

Prefab Prefab::FromSetup(std::string name, Setup setup) {
  // A second copy, because the blueprint and the factory each keep the name.
  std::string rootName = name;
  return Prefab(
      std::move(name),
      [rootName = std::move(rootName), setup = std::move(setup)](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& root = scene.CreateObject(rootName, parent);
        if (setup) setup(root);
        return root;
      });
}

Prefab Prefab::FromTemplate(TemplateLibrary& library, std::string templateName) {
  std::string name = templateName;
  return Prefab(std::move(name),
                [&library, templateName = std::move(templateName)](Scene& scene, GameObject* parent) -> GameObject& {
                  return library.Instantiate(templateName, scene, parent);
                });
}

GameObject* Prefab::Instantiate(Scene& scene, GameObject* parent) const {
  // A prefab made with an empty factory is not IsNull(), yet it also ends here.
  if (!blueprint_ || !blueprint_->factory) {
    Log::Error("Prefab: instantiating the null prefab");
    return nullptr;
  }
  return &blueprint_->factory(scene, parent);
}

const std::string& Prefab::Name() const {
  static const std::string kEmpty;
  return blueprint_ ? blueprint_->name : kEmpty;
}

}  // namespace engine
