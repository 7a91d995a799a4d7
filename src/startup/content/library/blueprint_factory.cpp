#include "startup/content/library/blueprint_factory.h"

#include "engine/content/content_service.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace startup {

FetchableBlueprintFactory::FetchableBlueprintFactory(engine::IContentService& contentService,
                                                     engine::TemplateLibrary& templates, engine::Scene& scene)
    : _contentService(contentService), _templates(templates), _scene(scene) {}

void FetchableBlueprintFactory::Create(const std::string& assetReference, Callback callback) {
  Instantiate(assetReference, {}, nullptr, std::move(callback));
}

void FetchableBlueprintFactory::Create(const std::string& assetReference, engine::Vec3 position, float rotation,
                                       engine::GameObject* parent, Callback callback) {
  Instantiate(assetReference, {true, position, rotation}, parent, std::move(callback));
}

void FetchableBlueprintFactory::Instantiate(const std::string& assetReference, Placement placement,
                                            engine::GameObject* parent, Callback callback) {
  auto handle = _contentService.LoadAssetAsync(assetReference);
  std::weak_ptr<char> alive = _alive;
  engine::WeakRef<engine::GameObject> parentRef;
  if (parent) parentRef = parent->Weak();
  handle->OnCompleted([this, alive, handle, placement, parentRef, hadParent = parent != nullptr,
                       callback = std::move(callback)](const engine::ContentOperation& operation) {
    if (alive.expired()) return;
    _handles.push_back(handle);
    engine::GameObject* made = nullptr;
    engine::GameObject* under = parentRef.Get();
    if (!operation.Succeeded()) {
      engine::Log::Warning("FetchableBlueprintFactory: " + operation.Error());
    } else if (hadParent && !under) {
      engine::Log::Warning("FetchableBlueprintFactory: the parent of " + handle->AssetName() + " is gone");
    } else {
      // The library takes a file path as a template name; ".json" is its own.
      std::string file = handle->Path();
      if (file.size() > 5 && file.compare(file.size() - 5, 5, ".json") == 0) file.resize(file.size() - 5);
      try {
        made = &_templates.Instantiate(file, _scene, under);
      } catch (const engine::TemplateError& error) {
        engine::Log::Error(std::string("FetchableBlueprintFactory: ") + error.what());
      }
      if (made && placement.placed) {
        made->SetWorldPosition({placement.position.x, placement.position.y});
        made->GetTransform().localPosition.z = placement.position.z;
        made->GetTransform().localEulerAngles.z = placement.rotation;
      }
    }
    if (callback) callback(made);
  });
}

void FetchableBlueprintFactory::Dispose() {
  _alive.reset();
  _handles.clear();
}

}  // namespace startup
