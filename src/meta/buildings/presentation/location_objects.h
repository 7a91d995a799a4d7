#pragma once
// Decorations scattered anew at each visit of the home scene: birds and pictures, each
// a tappable object made from a designer template at one of the designer's positions,
// no position used twice. Nothing of the draw is saved. The designer data sits in the
// home world as a component:
//   {"type": "LocationObjectsDatabase", "birds": "meta/location/bird_a, ...",
//    "birdsPoints": [x, y, z, x, y, z, ...], "generateBirds": 2,
//    "pictures": "...", "picturesPoints": [...], "generatePictures": 3}

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/di/container.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {
class IRandomSource;
class TemplateLibrary;
}  // namespace engine

namespace meta {

class IInteractableObjectViewStorage;

struct LocationObjectData {
  std::string templateName;
  engine::Vec3 locationPosition;
};

struct LocationObjectsDatabaseAsset {
  std::vector<std::string> birds;
  std::vector<engine::Vec3> birdsPoints;
  std::int32_t generateBirds = 0;
  std::vector<std::string> pictures;
  std::vector<engine::Vec3> picturesPoints;
  std::int32_t generatePictures = 0;

  // As many as asked (at most one per position), templates drawn with repeats.
  std::vector<LocationObjectData> GetRandomBirds(engine::IRandomSource& random);
  std::vector<LocationObjectData> GetRandomPictures(engine::IRandomSource& random);
};

class LocationObjectsDatabase : public engine::Component {
 public:
  LocationObjectsDatabaseAsset asset;
};

class ILocationObjectsController {
 public:
  virtual ~ILocationObjectsController() = default;
};

// Places the draw under "_Birds" and "_Pictures" below the location root as it is made;
// a template that does not build is logged and left out.
class LocationObjectsController : public ILocationObjectsController {
 public:
  LocationObjectsController(engine::GameObject& locationRoot, LocationObjectsDatabaseAsset& database,
                            engine::TemplateLibrary& templates, engine::IRandomSource& random,
                            IInteractableObjectViewStorage* objectViewStorage);
};

void RegisterLocationObjectsDatabase(engine::TemplateLibrary& templates);

// The home world's own objects of one kind, as the location-objects installer hands them
// to the scene: present elements only, in the world's order.
template <class T>
struct SceneObjectList {
  std::vector<T*> objects;
};

// The object the home world was made as, the root of the location's objects.
struct LocationRoot {
  engine::GameObject* object = nullptr;
};

void LogNullObjects(std::string_view typeName, std::size_t count);

// Binds the present elements of a designer list, in their order, as one list; the empty
// references are dropped and their count logged ("Objects type {typeName} null objects
// count: {n}").
template <class T>
SceneObjectList<T>& ValidateAndBindObjects(engine::di::Scope& scope, std::string_view typeName,
                                           std::vector<T*> objects) {
  const std::size_t missing = std::erase(objects, nullptr);
  if (missing > 0) LogNullObjects(typeName, missing);
  auto list = std::make_unique<SceneObjectList<T>>();
  list->objects = std::move(objects);
  auto& bound = *list;
  scope.BindInstance(std::move(list));
  return bound;
}

}  // namespace meta
