#pragma once
// Scene objects from object templates of content packs ("templates/rewards/burst.json"
// in a pack): the template's file is read from the cache and built by the template
// library, so a pack's template may use every built-in template and component.

#include <memory>
#include <string>
#include <vector>

#include "contracts/fetchables/blueprint_factory.h"
#include "engine/core/event.h"

namespace engine {
class ContentAssetOperation;
class IContentService;
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace startup {

class FetchableBlueprintFactory : public contracts::IFetchableBlueprintFactory, public engine::IDisposable {
 public:
  FetchableBlueprintFactory(engine::IContentService& contentService, engine::TemplateLibrary& templates,
                            engine::Scene& scene);
  void Create(const std::string& assetReference, Callback callback) override;
  void Create(const std::string& assetReference, engine::Vec3 position, float rotation, engine::GameObject* parent,
              Callback callback) override;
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
  std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace startup
