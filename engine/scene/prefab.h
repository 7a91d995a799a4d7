#pragma once
// A blueprint of an object tree that can be instantiated many times (pools, views).
// A Prefab is a shared handle: copies refer to the same blueprint and compare equal;
// two blueprints built alike are still two different prefabs.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Scene;
class TemplateLibrary;

class Prefab {
 public:
  // Makes the whole tree under `parent` (nullptr: the top level) and returns its root.
  using Factory = std::function<GameObject&(Scene& scene, GameObject* parent)>;
  // Fills a fresh root object that already carries the prefab's name.
  using Setup = std::function<void(GameObject& root)>;

  // The null prefab: no blueprint.
  Prefab() = default;
  Prefab(std::string name, Factory factory);
  // A prefab whose root is an object named `name`, completed by `setup`.
  static Prefab FromSetup(std::string name, Setup setup);
  // A prefab of a template of `library` ("effects/sparkle"), named after the template.
  // The library is borrowed and must outlive the prefab; load errors surface as the
  // library's TemplateError at Instantiate.
  static Prefab FromTemplate(TemplateLibrary& library, std::string templateName);

  // The new root; the null prefab logs an error and answers nullptr.
  GameObject* Instantiate(Scene& scene, GameObject* parent) const;

  // Empty for the null prefab.
  const std::string& Name() const;
  bool IsNull() const { return !blueprint_; }
  explicit operator bool() const { return static_cast<bool>(blueprint_); }

  friend bool operator==(const Prefab& a, const Prefab& b) { return a.blueprint_ == b.blueprint_; }
  std::size_t Hash() const { return std::hash<const void*>{}(blueprint_.get()); }

 private:
  struct Blueprint {
    std::string name;
    Factory factory;
  };
  std::shared_ptr<const Blueprint> blueprint_;
};

}  // namespace engine

template <>
struct std::hash<engine::Prefab> {
  std::size_t operator()(const engine::Prefab& p) const noexcept { return p.Hash(); }
};
