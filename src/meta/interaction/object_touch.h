#pragma once
// The road of one tap from the touch controller to the tapped objects: one ray through
// the home camera lists the tappable views under the finger (3D hits before 2D hits,
// each object once, nothing at all behind a locked zone), and the dispatcher runs their
// allowed interactions object by object, stopping at the first object that acted.

#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "meta/interaction/object_interaction.h"

namespace contracts {
class ICommonAudioController;
}
namespace engine {
class Scene;
}

namespace meta {

class ITouchController;
class IMetaCameraView;

class InteractableObjectViewStorage : public IInteractableObjectViewStorage, public engine::IDisposable {
 public:
  explicit InteractableObjectViewStorage(const std::vector<IInteractableObjectView*>& sceneViews = {});
  // A collider already mapped moves to this view; an entry that is not a collider is
  // logged with the view's object and its index, and skipped.
  void AddView(IInteractableObjectView& view) override;
  // Unmaps the view's colliders, whichever view they map to now.
  void RemoveView(IInteractableObjectView& view) override;
  IInteractableObjectView* GetView(const engine::Component* collider) const override;
  void Dispose() override { _views.clear(); }

 private:
  std::map<const engine::Component*, IInteractableObjectView*> _views;
};

class IObjectTouchController {
 public:
  virtual ~IObjectTouchController() = default;
  // (quick touch, what lay under it); raised even when nothing did.
  engine::Event<bool, const InteractionObjectTouchInfo&> OnTouch;
  // The enabled views under a screen position, in the order the ray found them.
  virtual void Raycast(engine::Vec3 position,
                       std::vector<std::pair<engine::GameObject*, IInteractableObjectView*>>& result) const = 0;
};

class ObjectTouchController : public IObjectTouchController, public engine::IDisposable {
 public:
  ObjectTouchController(IInteractableObjectViewStorage& storage, ITouchController& touch, IMetaCameraView& camera,
                        const engine::Scene& scene);
  void Raycast(engine::Vec3 position,
               std::vector<std::pair<engine::GameObject*, IInteractableObjectView*>>& result) const override;
  void Dispose() override;

 private:
  void Touch(ETouchType type, engine::Vec3 position);

  IInteractableObjectViewStorage& _storage;
  IMetaCameraView& _camera;
  const engine::Scene& _scene;
  engine::SubscriptionBag _subscriptions;
};

// Which interaction types a quick and a long touch may run (content/meta/interaction/
// object_touch_handler.json).
struct ObjectTouchHandlerConfig {
  std::vector<EObjectInteractionType> QuickTouchActions;
  std::vector<EObjectInteractionType> LongTouchActions;
};
engine::Result<ObjectTouchHandlerConfig> ReadObjectTouchHandlerConfig(const std::string& text);

class ObjectTouchHandler : public engine::IDisposable {
 public:
  // A later executor of a type replaces an earlier one.
  ObjectTouchHandler(const std::vector<IObjectInteractionExecutor*>& executors, ObjectTouchHandlerConfig config,
                     IObjectTouchController& touches, contracts::ICommonAudioController& audio);
  void Dispose() override { _subscription.Reset(); }

 private:
  void HandleTouch(bool quickTouch, const InteractionObjectTouchInfo& info);
  bool Allowed(ETouchType type, EObjectInteractionType interaction) const;

  std::map<EObjectInteractionType, IObjectInteractionExecutor*> _executors;
  ObjectTouchHandlerConfig _config;
  contracts::ICommonAudioController& _audio;
  engine::Subscription _subscription;
};

}  // namespace meta
