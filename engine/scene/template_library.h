#pragma once
// Scene-object templates: JSON files under a templates folder, each a tree of objects
// with transforms, components and children; a child may instantiate another template
// by name. Component types are registered by name with a factory; "Sprite", "Text" and
// "Camera" are built in.
//
//   { "name": "Card", "active": true, "position": [0, 120], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "Sprite", "sprite": "sprites/ui/panel", "color": "#FFFFFF" } ],
//     "children": [ { "template": "ui/title_ribbon", "name": "Ribbon", "position": [0, 300] } ] }
//
// Keys starting with '_' are comments. Every problem is a TemplateError naming the
// template, its file, the element and the problem.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sorting_layers.h"
#include "engine/scene/hex_color.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {

class TemplateError : public std::runtime_error {
 public:
  TemplateError(std::string templateName, std::string element, const std::string& message)
      : std::runtime_error(message), templateName_(std::move(templateName)), element_(std::move(element)) {}
  const std::string& TemplateName() const { return templateName_; }
  const std::string& Element() const { return element_; }

 private:
  std::string templateName_;
  std::string element_;
};

// Where a component element sits, spelt out only when a message needs it: building a
// view reads thousands of elements, and almost none of them fail.
class TemplateSite {
 public:
  virtual std::string TemplateName() const = 0;
  virtual std::string Element() const = 0;
  // "template 'x' (file) at 'element'", and the includers after the problem.
  virtual std::string Prefix() const = 0;
  virtual std::string Suffix() const = 0;

 protected:
  ~TemplateSite() = default;
};

// The properties of one component element, as its factory reads them. A missing key
// gives the default; a key of the wrong type is a TemplateError.
class TemplateProperties {
 public:
  // One member of the element: its key and its parsed value.
  struct Entry {
    std::string_view key;
    const void* value;
  };
  // Made by the library for the length of one factory call; `entries` are the element's
  // members (kept by the library), `layers` the names the library knows for sorting layers.
  TemplateProperties(const Entry* entries, std::size_t count, const TemplateSite& site,
                     const SortingLayerTable& layers);

  bool Has(std::string_view key) const;
  bool IsString(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;
  Color GetColor(std::string_view key, Color fallback = {}) const;
  std::optional<Color> GetOptionalColor(std::string_view key) const;
  Vec2 GetVec2(std::string_view key, Vec2 fallback = {}) const;
  // An array of numbers; empty when the key is absent.
  std::vector<float> GetFloats(std::string_view key) const;
  // A layer number, or a name from the library's sorting layers.
  int GetSortingLayer(std::string_view key, int fallback = 0) const;
  // For a factory's own checks: throws a TemplateError about `key`.
  [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;

  // Keys present but never read (typos); the library warns about them.
  std::vector<std::string> UnreadKeys() const;

 private:
  const void* Find(std::string_view key) const;
  bool WasRead(std::size_t index) const;
  const Entry* entries_;
  std::size_t count_;
  const TemplateSite* site_;
  const SortingLayerTable* layers_;
  // A bit per entry read so far; an element has a handful of keys, and the rare entry
  // past the 64th is listed instead.
  mutable std::uint64_t read_ = 0;
  mutable std::vector<std::size_t> readPast_;
};

using ComponentFactory = std::function<Component&(GameObject& object, const TemplateProperties& properties)>;

class TemplateLibrary {
 public:
  // `folder` holds "<name>.json" for every template "<name>" ("ui/title_card").
  explicit TemplateLibrary(std::string folder);
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;
  TemplateLibrary(TemplateLibrary&&) noexcept;
  TemplateLibrary& operator=(TemplateLibrary&&) noexcept;

  const std::string& Folder() const { return folder_; }
  // A later registration of the same type replaces the earlier one.
  void RegisterComponent(std::string type, ComponentFactory factory);
  bool HasComponentType(std::string_view type) const;
  // The names templates may give sorting layers ("sortingLayer": "Ui"); none at first.
  void SetSortingLayers(SortingLayerTable layers);
  const SortingLayerTable& SortingLayers() const;

  // Builds the template's tree under `parent` (nullptr: a top-level object) and returns
  // its root. Components see OnEnable only once the whole tree is built. On error
  // the partly built tree is destroyed (at the end of the frame) and TemplateError
  // is thrown.
  GameObject& Instantiate(std::string_view templateName, Scene& scene, GameObject* parent = nullptr);
  GameObject& Instantiate(std::string_view templateName, GameObject& parent) {
    return Instantiate(templateName, parent.GetScene(), &parent);
  }
  // Parses the template (once; later calls use the cache) without building it.
  void Preload(std::string_view templateName);

 private:
  struct Impl;
  std::string folder_;
  std::unique_ptr<Impl> impl_;
};

// A component type under `type` made with no properties: a view that binds its parts
// itself once its template is built.
template <typename T>
void RegisterPlainComponent(TemplateLibrary& templates, std::string type) {
  templates.RegisterComponent(
      std::move(type), [](GameObject& o, const TemplateProperties&) -> Component& { return o.AddComponent<T>(); });
}

// The child of an instantiated view by name or path ("Panel/ButtonClose"), searched
// below `root`; a missing child throws TemplateError
// "template 'x': missing child 'ButtonClose'".
GameObject& BindChild(GameObject& root, std::string_view childName, std::string_view templateName);

template <typename T>
T& BindChildComponent(GameObject& root, std::string_view childName, std::string_view templateName) {
  GameObject& child = BindChild(root, childName, templateName);
  if (T* c = child.GetComponent<T>()) return *c;
  throw TemplateError(std::string(templateName), std::string(childName),
                      "template '" + std::string(templateName) + "': child '" + std::string(childName) +
                          "' lacks the component the view needs");
}

}  // namespace engine
