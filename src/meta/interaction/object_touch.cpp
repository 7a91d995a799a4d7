/*
 * Carries a press from the touch controller to the executors that answer it. ObjectTouchController
 * casts a ray, asks the view storage which view owns each collider hit, and raises OnTouch with
 * the views found. ObjectTouchHandler listens to that event, filters each view's models by the
 * configured list for the touch type and runs the matching executors. Views, executors and
 * services are held by pointer or reference, so they must outlive their use here.
 */
#include "meta/interaction/object_touch.h"

#include <algorithm>

#include "app/collision_layers.h"
#include "contracts/audio/common_audio.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/world/colliders.h"
#include "meta/camera/meta_camera.h"
#include "meta/interaction/touch_controller.h"

namespace meta {

using TouchObjectList = std::vector<std::pair<engine::GameObject*, IInteractableObjectView*>>;

InteractableObjectViewStorage::InteractableObjectViewStorage(const std::vector<IInteractableObjectView*>& sceneViews) {
  for (IInteractableObjectView* view : sceneViews)
    if (view) AddView(*view);
}

// Indexes the view under each of its colliders, so a hit on one leads straight back to the view.
// The map keeps a plain pointer, so the view must be removed before it is destroyed. A collider
// already listed is reassigned to the view added last.
void InteractableObjectViewStorage::AddView(IInteractableObjectView& view) {
  const auto& colliders = view.Colliders();
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    // A null entry fails this cast too, so it is logged and skipped while the view's remaining
    // colliders are still registered.
    if (!dynamic_cast<const engine::Collider*>(colliders[i])) {
      engine::Log::Error("InteractableObjectViewStorage: '" + view.ActorObject().Name() +
                         "' has invalid collider at index (" + std::to_string(i) + ").");
      continue;
    }
    _views[colliders[i]] = &view;
  }
}

// Goes by the collider list as it is now: a collider that left the list since AddView would keep
// its entry and still point to the view.
void InteractableObjectViewStorage::RemoveView(IInteractableObjectView& view) {
  for (const engine::Component* collider : view.Colliders())
    if (collider) _views.erase(collider);
}

IInteractableObjectView* InteractableObjectViewStorage::GetView(const engine::Component* collider) const {
  if (!collider) return nullptr;
  auto it = _views.find(collider);
  // Enabled is asked on every lookup, so switching a view off or on takes effect at the next touch
  // without registering it again.
  if (it == _views.end() || !it->second->Enabled()) return nullptr;
  return it->second;
}

ObjectTouchController::ObjectTouchController(IInteractableObjectViewStorage& storage, ITouchController& touch,
                                             IMetaCameraView& camera, const engine::Scene& scene)
    : _storage(storage), _camera(camera), _scene(scene) {
  _subscriptions += touch.OnQuickTouch.Subscribe([this](engine::Vec3 at) { Touch(ETouchType::Quick, at); });
  _subscriptions += touch.OnLongTouch.Subscribe([this](engine::Vec3 at) { Touch(ETouchType::Long, at); });
}

// Cuts both sides: touches no longer reach this controller, and listeners of OnTouch are dropped.
void ObjectTouchController::Dispose() {
  _subscriptions.Clear();
  OnTouch.Clear();
}

// Fills the result with the tappable objects under a screen position, in hit order. The list is
// cleared first, so the early return for a masked zone leaves it empty.
void ObjectTouchController::Raycast(engine::Vec3 position, TouchObjectList& result) const {
  result.clear();
  const CameraRay cameraRay = _camera.ScreenPointToRay(position);
  const engine::Ray ray{cameraRay.origin, cameraRay.direction};
  // The engine lists the 3D hits first, nearest first, then the 2D hits.
  const std::vector<engine::RayHit> hits = engine::RayCastAll(_scene, ray);
  // If no layer has this name, the check is skipped. Otherwise the whole hit list is searched, so
  // one 3D hit on the layer at whatever depth empties the touch.
  const auto masked = app::CollisionLayers().ByName(app::kMaskedZoneCollisionLayer);
  if (masked && std::any_of(hits.begin(), hits.end(),
                            [&](const engine::RayHit& h) { return !h.Is2D() && h.collider->Layer() == *masked; }))
    return;  // a locked zone hides everything behind it, flat objects too
  for (const engine::RayHit& hit : hits) {
    IInteractableObjectView* view = _storage.GetView(hit.collider);
    if (!view) continue;
    engine::GameObject* object = &view->ActorObject();
    // An object with several colliders can be hit more than once, and only its first hit counts:
    // hits on A, B and A again give A, B.
    if (std::none_of(result.begin(), result.end(), [&](const auto& entry) { return entry.first == object; }))
      result.emplace_back(object, view);
  }
}

void ObjectTouchController::Touch(ETouchType type, engine::Vec3 position) {
  InteractionObjectTouchInfo info;
  info.TouchType = type;
  info.TouchPosition = position;
  Raycast(position, info.TouchObjects);
  // Raised even when nothing tappable was hit, so listeners must expect an empty TouchObjects.
  OnTouch.Raise(type == ETouchType::Quick, info);
}

namespace {

// The interactions a touch may run, by name or number.
const codec::KindNames<EObjectInteractionType>& ObjectTouchInteractionNames() {
  // Allocated once and deliberately never freed, so the reference stays valid even while other
  // statics are being destroyed at exit.
  static const auto& names =
      *new codec::KindNames<EObjectInteractionType>{"interaction",
                                                    {{EObjectInteractionType::BuildingDesign, "BuildingDesign"},
                                                     {EObjectInteractionType::LockedArea, "LockedArea"},
                                                     {EObjectInteractionType::RedorevTalk, "RedorevTalk"},
                                                     {EObjectInteractionType::PlayTapAnimation, "PlayTapAnimation"},
                                                     {EObjectInteractionType::ActivateParticles, "ActivateParticles"},
                                                     {EObjectInteractionType::Trigger, "Trigger"},
                                                     {EObjectInteractionType::SceneObject, "SceneObject"},
                                                     {EObjectInteractionType::OpenWindow, "OpenWindow"}}};
  return names;
}

// A list taken as written: a number stays the type it is, whether or not a model carries
// it, and a name of no interaction allows nothing, so it is passed over rather than
// leaving every object untappable.
const codec::Custom<std::vector<EObjectInteractionType>>& ObjectTouchActionsKind() {
  static const auto& kind = *new codec::Custom<std::vector<EObjectInteractionType>>{
      [](const codec::json& value, std::vector<EObjectInteractionType>& out,
         const codec::Context& context) -> engine::Result<void> {
        // An explicit null counts as an empty list, which allows no interaction for that kind of
        // touch.
        if (value.is_null()) {
          out.clear();
          return {};
        }
        if (!value.is_array()) return codec::Fail("must be a list");
        // Collected aside and moved to the output only at the end, so a bad entry leaves the
        // caller's list unchanged. For example, "Trigger", "Jump", 2 gives Trigger and LockedArea,
        // as "Jump" names no interaction.
        std::vector<EObjectInteractionType> actions;
        for (std::size_t i = 0; i < value.size(); ++i) {
          const auto& entry = value[i];
          if (entry.is_string()) {
            if (auto known = codec::KindValue(entry, ObjectTouchInteractionNames())) actions.push_back(*known);
            continue;
          }
          EObjectInteractionType type{};
          // Unlike an unknown name, an entry that is neither text nor a readable number fails the
          // whole list, and the error carries its index, such as [2] for the third entry.
          if (auto read = codec::Number<EObjectInteractionType>{}.Read(entry, type, context); !read)
            return codec::Inside(std::move(read.Error()), "[" + std::to_string(i) + "]");
          actions.push_back(type);
        }
        out = std::move(actions);
        return {};
      },
      [](const std::vector<EObjectInteractionType>& actions) {
        return codec::ListOf<EObjectInteractionType>(
                   codec::Named<EObjectInteractionType>{&ObjectTouchInteractionNames()})
            .Write(actions);
      }};
  return kind;
}

const codec::Record<ObjectTouchHandlerConfig>& ObjectTouchHandlerConfigCodec() {
  using C = ObjectTouchHandlerConfig;
  static const auto& codec = *new auto(codec::Record<C>(codec::Rules::Content)
                                           .Field("QuickTouchActions", &C::QuickTouchActions, ObjectTouchActionsKind())
                                           .Field("LongTouchActions", &C::LongTouchActions, ObjectTouchActionsKind()));
  return codec;
}

}  // namespace

// Fails either because the text is not a JSON object or because a field could not be read; both
// come back as an error in the result.
engine::Result<ObjectTouchHandlerConfig> ReadObjectTouchHandlerConfig(const std::string& text) {
  const auto root = codec::ParseObject(text);
  if (!root) return engine::LoadError::At({}, "not a JSON object");
  return ObjectTouchHandlerConfigCodec().ReadValue(*root);
}

ObjectTouchHandler::ObjectTouchHandler(const std::vector<IObjectInteractionExecutor*>& executors,
                                       ObjectTouchHandlerConfig config, IObjectTouchController& touches,
                                       contracts::ICommonAudioController& audio)
    : _config(std::move(config)), _audio(audio) {
  // One executor is kept per interaction type: if two report the same type, the later in the list
  // replaces the earlier.
  for (IObjectInteractionExecutor* executor : executors)
    if (executor) _executors[executor->InteractionType()] = executor;
  // The callback captures this, so the handler must stay at the same address for as long as it is
  // subscribed.
  _subscription = touches.OnTouch.Subscribe(
      [this](bool quick, const InteractionObjectTouchInfo& info) { HandleTouch(quick, info); });
}

// A touch type other than Quick or Long leaves the list null and so allows nothing, as does an
// empty list.
bool ObjectTouchHandler::Allowed(ETouchType type, EObjectInteractionType interaction) const {
  const std::vector<EObjectInteractionType>* list = nullptr;
  if (type == ETouchType::Quick) list = &_config.QuickTouchActions;
  if (type == ETouchType::Long) list = &_config.LongTouchActions;
  return list && std::find(list->begin(), list->end(), interaction) != list->end();
}

// Walks the objects in the order they were found and stops after the first one on which something
// acted. With A having no allowed model, B acting and C behind it, A is passed over, B answers and
// C is never asked.
void ObjectTouchHandler::HandleTouch(bool quickTouch, const InteractionObjectTouchInfo& info) {
  bool acted = false;
  for (const auto& [object, view] : info.TouchObjects) {
    // Every allowed interaction of the object runs, even after one has acted.
    for (IObjectInteractionModel* model : view->Interactions()) {
      if (!model || !Allowed(info.TouchType, model->InteractionType())) continue;
      auto it = _executors.find(model->InteractionType());
      // A configured interaction without a registered executor is passed over and does not count
      // as acting.
      if (it == _executors.end()) continue;
      // TryExecute stands on the left of the || so that it is called even when acted is already
      // true; swapped, the first success would suppress the object's remaining interactions.
      acted = it->second->TryExecute(*model, {info.TouchPosition.x, info.TouchPosition.y}, *object) || acted;
    }
    if (acted) break;
  }
  // The common tap sound plays at most once per touch, however many interactions acted, and a long
  // touch never plays it.
  if (quickTouch && acted) _audio.PlaySound(contracts::ECommonAudio::TAP);
}

}  // namespace meta
