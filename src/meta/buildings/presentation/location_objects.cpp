/*
 * Scatters templates over fixed positions under the location root and reads the designer data that
 * drives it. The component factory parses names and coordinates into a
 * LocationObjectsDatabaseAsset; the controller's constructor then draws from that asset and places
 * the result, birds before pictures. Both draws take numbers from the same random source, so their
 * order decides which numbers each gets. The database has to be filled before the controller is
 * constructed, because the draw happens just once, there.
 */
#include "meta/buildings/presentation/location_objects.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/template_library.h"
#include "engine/world/world_space.h"
#include "meta/interaction/object_interaction.h"

namespace meta {

namespace {

// `count` is the asset's own field, so the clamp is written back to it: 5 asked with 3 points
// leaves 3 stored. With no templates or no points the field keeps its value.
std::vector<LocationObjectData> DrawLocationObjects(const std::vector<std::string>& templates,
                                                    const std::vector<engine::Vec3>& points, std::int32_t& count,
                                                    engine::IRandomSource& random) {
  std::vector<LocationObjectData> result;
  if (templates.empty() || points.empty()) return result;
  // The loop below needs this upper limit: with more objects asked for than positions, it would
  // never finish.
  count = std::clamp(count, 0, static_cast<std::int32_t>(points.size()));
  std::set<std::int32_t> used;
  while (static_cast<std::int32_t>(result.size()) < count) {
    // Both results serve directly as indices, so this relies on Range leaving out its upper bound.
    const std::int32_t t = random.Range(0, static_cast<std::int32_t>(templates.size()));
    const std::int32_t p = random.Range(0, static_cast<std::int32_t>(points.size()));
    // A taken position discards the whole pair, the template too, and draws again. Positions are
    // told apart by index, so two equal points in the data can both be filled.
    if (!used.insert(p).second) continue;
    result.push_back({templates[static_cast<std::size_t>(t)], points[static_cast<std::size_t>(p)]});
  }
  return result;
}

void PlaceLocationObjects(engine::GameObject& root, const std::vector<LocationObjectData>& draw,
                          engine::TemplateLibrary& templates, IInteractableObjectViewStorage* storage) {
  for (const LocationObjectData& entry : draw) {
    // The try sits inside the loop so that one broken template costs only its own position and the
    // remaining entries are still placed.
    try {
      engine::GameObject& made = templates.Instantiate(entry.templateName, root);
      engine::SetWorldPoint(made, entry.locationPosition);
      IInteractableObjectView* view = nullptr;
      for (const auto& component : made.Components())
        if ((view = dynamic_cast<IInteractableObjectView*>(component.get()))) break;
      // Only the first component that is an interactable view gets registered. An object without
      // one, or a null storage, still leaves the object in the scene.
      if (view && storage) storage->AddView(*view);
    } catch (const engine::TemplateError& error) {
      engine::Log::Error(std::string("LocationObjectsController: ") + error.what());
    }
  }
}

std::vector<std::string> LocationTemplateNames(const std::string& list) {
  std::vector<std::string> names;
  std::stringstream in(list);
  std::string name;
  while (std::getline(in, name, ',')) {
    name.erase(0, name.find_first_not_of(' '));
    // For a name of spaces only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the name
    // becomes empty and is skipped: "a, ,b" gives a and b.
    name.erase(name.find_last_not_of(' ') + 1);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

std::vector<engine::Vec3> LocationPoints(const engine::TemplateProperties& p, std::string_view key) {
  const std::vector<float> v = p.GetFloats(key);
  if (v.size() % 3 != 0) p.Fail(key, "expected x, y, z triples");
  std::vector<engine::Vec3> points;
  // Six floats give two points; the i + 2 bound keeps every read inside the list.
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) points.push_back({v[i], v[i + 1], v[i + 2]});
  return points;
}

}  // namespace

std::vector<LocationObjectData> LocationObjectsDatabaseAsset::GetRandomBirds(engine::IRandomSource& random) {
  return DrawLocationObjects(birds, birdsPoints, generateBirds, random);
}

std::vector<LocationObjectData> LocationObjectsDatabaseAsset::GetRandomPictures(engine::IRandomSource& random) {
  return DrawLocationObjects(pictures, picturesPoints, generatePictures, random);
}

LocationObjectsController::LocationObjectsController(engine::GameObject& locationRoot,
                                                     LocationObjectsDatabaseAsset& database,
                                                     engine::TemplateLibrary& templates, engine::IRandomSource& random,
                                                     IInteractableObjectViewStorage* objectViewStorage) {
  PlaceLocationObjects(locationRoot.CreateChild("_Birds"), database.GetRandomBirds(random), templates,
                       objectViewStorage);
  PlaceLocationObjects(locationRoot.CreateChild("_Pictures"), database.GetRandomPictures(random), templates,
                       objectViewStorage);
}

void LogNullObjects(std::string_view typeName, std::size_t count) {
  engine::Log::Error("Objects type " + std::string(typeName) + " null objects count: " + std::to_string(count));
}

void RegisterLocationObjectsDatabase(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "LocationObjectsDatabase",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        // Template names are stored as plain text here, so a misspelled one shows up only when the
        // controller instantiates it.
        auto& database = object.AddComponent<LocationObjectsDatabase>();
        database.asset.birds = LocationTemplateNames(p.GetString("birds"));
        database.asset.birdsPoints = LocationPoints(p, "birdsPoints");
        database.asset.generateBirds = p.GetInt("generateBirds");
        database.asset.pictures = LocationTemplateNames(p.GetString("pictures"));
        database.asset.picturesPoints = LocationPoints(p, "picturesPoints");
        database.asset.generatePictures = p.GetInt("generatePictures");
        return database;
      });
}

}  // namespace meta
