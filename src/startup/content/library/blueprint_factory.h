#pragma once
// Scene objects from object templates of content packs ("templates/rewards/burst.json"
// in a pack): the template's file is read from the cache and built by the template
// library, so a pack's template may use every built-in template and component.

#include <memory>
#include <string>
#include <vector>

#include "contracts/fetchables/blueprint_factory.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"

namespace engine {
class ContentAssetOperation;
class IContentService;
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace startup {

class FetchableBlueprintFactory : public contracts::IFetchableBlueprintFactory, public engine::IDisposable {
 public:
  // The scene's factory, for the template loaders of its objects; nullptr outside a scene
  // that binds one.
  static FetchableBlueprintFactory* Instance();

  FetchableBlueprintFactory(engine::IContentService& contentService, engine::TemplateLibrary& templates,
                            engine::Scene& scene);
  ~FetchableBlueprintFactory() override;
  void Create(const std::string& assetReference, Callback callback) override;
  void Create(const std::string& assetReference, engine::Vec3 position, float rotation, engine::GameObject* parent,
              Callback callback) override;
  // Under the parent, keeping the template's own local placement.
  void CreateUnder(const std::string& assetReference, engine::GameObject& parent, Callback callback);
  // Releases the handles; late completions make nothing.
  void Dispose() override;

  std::size_t HandleCount() const { return _handles.size(); }

 private:
  struct Placement {
    bool placed = false;
    engine::Vec3 position;
    float rotation = 0;
  };
  void Instantiate(const std::string& assetReference, Placement placement, engine::GameObject* parent,
                   Callback callback);

  engine::IContentService& _contentService;
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
  // In the order their operations completed, failed ones included.
  std::vector<std::shared_ptr<engine::ContentAssetOperation>> _handles;
  engine::LifetimeToken _alive;
};

// A scene component that makes the objects of its templates when its object starts, and
// again on each ShowObjects, under its parent child ("parent", a path below its object)
// or its own object. Templates name it "FetchableActorObjectLoader" with "objects" (the
// templates' addresses in their packs, separated by commas).
class FetchableActorObjectLoader : public engine::Component {
 public:
  void SetObjects(std::vector<std::string> objects) { _objects = std::move(objects); }
  void SetParent(std::string parentPath) { _parent = std::move(parentPath); }
  void ShowObjects();

 protected:
  void OnEnable() override;

 private:
  std::vector<std::string> _objects;
  std::string _parent;
  bool _started = false;
};

void RegisterFetchableActorObjectLoader(engine::TemplateLibrary& templates);

}  // namespace startup
