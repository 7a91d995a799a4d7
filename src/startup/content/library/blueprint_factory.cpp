/*
 * Loads object templates through the content service and builds them into a scene, optionally
 * under a parent and at a given place. The public calls all end in Instantiate, which starts the
 * load and builds the object in the completion callback, so callers receive it through their own
 * callback and not as a return value. FetchableActorObjectLoader reaches the current factory
 * through a global pointer and asks it for each of its templates. Dispose ends the lifetime token
 * that a pending completion tests first.
 */
#include "startup/content/library/blueprint_factory.h"

#include "engine/content/content_service.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace startup {

namespace {
// Not owned. The constructor sets it, so the factory made last is the current one.
FetchableBlueprintFactory* g_factory = nullptr;
}  // namespace

FetchableBlueprintFactory* FetchableBlueprintFactory::Instance() { return g_factory; }

FetchableBlueprintFactory::FetchableBlueprintFactory(engine::IContentService& contentService,
                                                     engine::TemplateLibrary& templates, engine::Scene& scene)
    : _contentService(contentService), _templates(templates), _scene(scene) {
  g_factory = this;
}

FetchableBlueprintFactory::~FetchableBlueprintFactory() {
  // Cleared only while it still points here: if a newer factory was made before this one goes, the
  // newer one stays current.
  if (g_factory == this) g_factory = nullptr;
}

void FetchableBlueprintFactory::CreateUnder(const std::string& assetReference, engine::GameObject& parent,
                                            Callback callback) {
  Instantiate(assetReference, {}, &parent, std::move(callback));
}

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
  auto alive = _alive.Watch();
  // Held weakly, as the parent can be destroyed while the load runs. The reference is also empty
  // when no parent was given, and hadParent tells the two apart: Create without a parent still
  // builds, while CreateUnder with a lost parent does not.
  engine::WeakRef<engine::GameObject> parentRef;
  if (parent) parentRef = parent->Weak();
  handle->OnCompleted([this, alive, handle, placement, parentRef, hadParent = parent != nullptr,
                       callback = std::move(callback)](const engine::ContentOperation& operation) {
    // Tested before any member is touched, since the factory may be gone. After Dispose the
    // caller's callback is not called either.
    if (!alive.Alive()) return;
    _handles.push_back(handle);
    engine::GameObject* made = nullptr;
    engine::GameObject* under = parentRef.Get();
    // A failed load, or a parent gone meanwhile, calls back with none: the caller decides.
    if (operation.Succeeded() && !(hadParent && !under)) {
      // The library takes a file path as a template name; ".json" is its own.
      std::string file = handle->Path();
      // A path ending in "burst.json" is passed on ending in "burst". A path of just ".json" has 5
      // characters and is left whole.
      if (file.size() > 5 && file.compare(file.size() - 5, 5, ".json") == 0) file.resize(file.size() - 5);
      try {
        made = &_templates.Instantiate(file, _scene, under);
      } catch (const engine::TemplateError& error) {
        // A template that cannot be built leaves made null, so the callback still runs and the
        // caller sees the same result as for a failed load.
        engine::Log::Error(std::string("FetchableBlueprintFactory: ") + error.what());
      }
      if (made && placement.placed) {
        // x and y are set in world space, once the object is under its parent; depth and rotation
        // are set relative to that parent.
        made->SetWorldPosition({placement.position.x, placement.position.y});
        made->GetTransform().localPosition.z = placement.position.z;
        made->GetTransform().localEulerAngles.z = placement.rotation;
      }
    }
    if (callback) callback(made);
  });
}

void FetchableBlueprintFactory::Dispose() {
  // Ended before the handles are cleared, so a completion arriving from here on returns at once
  // and adds no handle.
  _alive.End();
  _handles.clear();
  if (g_factory == this) g_factory = nullptr;
}

void FetchableActorObjectLoader::OnEnable() {
  if (_started) return;
  _started = true;
  ShowObjects();
}

// Each call makes a further set; the objects are their creators' from then on.
void FetchableActorObjectLoader::ShowObjects() {
  auto* factory = FetchableBlueprintFactory::Instance();
  if (!factory) return;
  // An unset path means the component's own object; a path that finds no child makes nothing.
  engine::GameObject* parent = _parent.empty() ? &Owner() : Owner().Find(_parent);
  if (!parent) return;
  for (const auto& object : _objects) factory->CreateUnder(object, *parent, nullptr);
}

void RegisterFetchableActorObjectLoader(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "FetchableActorObjectLoader",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& loader = object.AddComponent<FetchableActorObjectLoader>();
        // "a.json, b.json", as scene templates list their installers.
        std::vector<std::string> objects;
        const std::string list = p.GetString("objects");
        // For "a.json, b.json" the first pass cuts at 6 and goes on from 7; the second finds no
        // comma, takes the rest up to 14 and moves start to 15, which ends the loop.
        for (std::size_t start = 0; start < list.size();) {
          std::size_t end = list.find(',', start);
          if (end == std::string::npos) end = list.size();
          std::string name = list.substr(start, end - start);
          // Trims spaces only. A name of nothing but spaces becomes empty here, because the search
          // returns npos and erase removes everything; the next line then does no harm and the
          // entry is dropped.
          name.erase(0, name.find_first_not_of(' '));
          name.erase(name.find_last_not_of(' ') + 1);
          if (!name.empty()) objects.push_back(std::move(name));
          start = end + 1;
        }
        loader.SetObjects(std::move(objects));
        loader.SetParent(p.GetString("parent"));
        return loader;
      });
}

}  // namespace startup
