#pragma once
// Pointer and key input for the interface. The event system takes the application's
// pointer events, finds the topmost raycast target under the pointer across all
// canvases (highest sorting first, then the last drawn), and sends the events to the
// handlers of that object or its nearest ancestor that has one:
//   down and up go to the press handlers; a click follows when the press ends over
//   the same click handler without a drag; a drag begins once the pointer moved past
//   the drag threshold and goes to the nearest drag handler above the pressed object
//   (a list scrolls when the drag starts on one of its buttons; the button then gets
//   its up and no click).
// A raycast target without handlers swallows the tap, so a full-screen image blocks
// everything below it. Keys go to the selected object (the last pressed selectable).

#include <optional>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {

class Canvas;
class Graphic;

struct PointerEventData {
  Vec2 position;       // window pixels
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // since the previous pointer event
  bool dragging = false;
  GameObject* pressedObject = nullptr;  // the raycast target the press hit
};

struct KeyEventData {
  int key = 0;  // SDL key code
  bool shift = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};
// Keyboard focus: the selected object receives the keys.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};
class IKeyDownHandler {
 public:
  virtual ~IKeyDownHandler() = default;
  virtual void OnKeyDown(const KeyEventData& event) = 0;
};

struct RaycastHit {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the canvas that draws it
};

class EventSystem {
 public:
  // Listens to the application's platform events.
  explicit EventSystem(Application& application);
  // Without an application: events come through ProcessEvent.
  EventSystem(Scene& scene, IPlatform& platform);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  void ProcessEvent(const PlatformEvent& event);

  // The topmost raycast target under a window pixel.
  std::optional<RaycastHit> Raycast(Vec2 windowPixels);
  bool IsPointerOverUi(Vec2 windowPixels) { return Raycast(windowPixels).has_value(); }
  // Whether the latest press began at that pixel on a raycast target that took it, as the
  // interface stood before any handler answered: a tap made within one frame on a button
  // that closes its window has closed it before the scene's own input looks.
  bool PressBeganOverUi(Vec2 windowPixels) const {
    return lastPressOverUi_ && lastPress_.x == windowPixels.x && lastPress_.y == windowPixels.y;
  }
  // What a scene's own input asks before it takes a press as its own: the interface is at
  // that pixel now, or took the press that began there.
  bool IsPressOverUi(Vec2 windowPixels) { return IsPointerOverUi(windowPixels) || PressBeganOverUi(windowPixels); }
  bool IsPointerDown() const { return pressed_; }

  // Window pixels the pointer must move from the press before a drag begins.
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }

  GameObject* Selected() const { return selectedObject_.Get(); }
  void SetSelected(GameObject* object);

  // Off: pointer and key events are ignored (a press in progress is cancelled).
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

 private:
  template <typename I>
  struct Target {
    WeakRef<GameObject> owner;
    I* handler = nullptr;
    I* Get() const { return owner.Alive() ? handler : nullptr; }
  };
  template <typename I>
  static Target<I> FindHandler(GameObject* from);

  void PointerDown(Vec2 p, std::optional<RaycastHit> hit);
  void PointerMove(Vec2 p);
  void PointerUp(Vec2 p);
  void CancelPress();
  void LayOutRootCanvases(const std::vector<Canvas*>& canvases);

  Scene& scene_;
  IPlatform& platform_;
  Subscription subscription_;
  float dragThreshold_ = 10.0f;
  bool enabled_ = true;
  bool shift_ = false;

  bool pressed_ = false;
  Vec2 lastPress_;
  bool lastPressOverUi_ = false;
  PointerEventData data_;
  WeakRef<GameObject> pressedObject_;
  Target<IPointerDownHandler> down_;
  Target<IPointerUpHandler> up_;
  Target<IPointerClickHandler> click_;
  Target<IDragHandler> drag_;
  bool eligibleForClick_ = false;

  WeakRef<GameObject> selectedObject_;
  ISelectHandler* selected_ = nullptr;
};

}  // namespace engine
