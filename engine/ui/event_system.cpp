/*
 * Turns platform pointer and key events into calls on the handler interfaces of scene components.
 * ProcessEvent is the entry: a press is raycast against the canvases, PointerDown looks up its
 * handlers once, and PointerMove and PointerUp work from those stored targets until PointerUp or
 * CancelPress clears them. Each target pairs a raw handler pointer with a weak reference to its
 * object, because any callback may destroy objects; the pointer is fetched again through Get after
 * callbacks. Raycast lays the root canvases out first, so hits use current rectangles.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/key_codes.h"
#include "engine/ui/layout_group.h"

namespace engine {

namespace {

void CollectCanvases(GameObject& obj, std::vector<Canvas*>& out) {
  // An inactive object hides its whole subtree, while a disabled canvas leaves out only itself.
  if (!obj.ActiveSelf()) return;
  if (Canvas* c = obj.GetComponent<Canvas>(); c && c->Enabled() && c->DrawsItself()) out.push_back(c);
  for (const auto& ch : obj.Children()) CollectCanvases(*ch, out);
}

// Draw order, then reversed: the last drawn is on top.
void SortTopFirst(std::vector<Canvas*>& canvases) {
  // The sort must be stable: canvases that tie keep their tree order, so the reversal puts the
  // later one first. Orders A=0, B=1, C=0 sort to A, C, B and reverse to B, C, A.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->SortingLayer() != b->SortingLayer()) return a->SortingLayer() < b->SortingLayer();
    return a->SortingOrder() < b->SortingOrder();
  });
  std::reverse(canvases.begin(), canvases.end());
}

// Walks depth-first, parent before children, and lets each later hit overwrite `best`, so the last
// one drawn remains. `p` and `clip` are in the root canvas's screen pixels, and toScreen maps the
// object's own space there. The clip is passed by value, so a mask narrows its own subtree and not
// its siblings.
void RaycastWalk(GameObject& obj, const Affine2& toScreen, std::optional<ScreenBox> clip, bool isRoot, Vec2 p,
                 Canvas* canvas, RaycastHit& best) {
  if (!obj.ActiveSelf()) return;
  if (!isRoot) {
    // A nested canvas with its own sorting must not be ranked by its place in this tree. The
    // walk's starting object is exempt, since it may be such a canvas itself.
    if (const Canvas* c = obj.GetComponent<Canvas>(); c && c->Enabled() && c->OverrideSorting()) return;
  }
  if (const auto* g = obj.GetComponent<CanvasGroup>(); g && g->Enabled() && !g->BlocksRaycasts()) return;
  if (const auto* mask = obj.GetComponent<UiRectMask>(); mask && mask->Enabled()) {
    if (const auto* rt = obj.GetComponent<RectTransform>()) {
      const ScreenBox box = ScreenBounds(toScreen, rt->GetRect());
      // Masks that do not overlap leave an inverted box, which contains no point: 0..10 with
      // 20..30 gives x0 = 20, x1 = 10.
      clip = clip ? clip->Intersect(box) : box;
    }
  }
  if (clip && !clip->Contains(p)) return;
  // A transform scaled to zero has no inverse, so the object itself cannot be hit.
  const float det = toScreen.a * toScreen.d - toScreen.b * toScreen.c;
  if (det != 0.0f) {
    // Most objects of a canvas are no raycast target: the point is taken into an object's
    // space only for one that is.
    std::optional<Vec2> local;
    for (const auto& c : obj.Components()) {
      auto* g = ComponentAs<Graphic>(c.get());
      if (!g || !g->Enabled() || !g->RaycastTarget()) continue;
      if (!local) local = toScreen.Inverse().Apply(p);
      if (g->HitTest(*local)) best = {&obj, g, canvas};
    }
  }
  for (const auto& child : obj.Children()) {
    if (!child->ActiveSelf()) continue;
    RaycastWalk(*child, toScreen * child->GetTransform().LocalMatrix(), clip, false, p, canvas, best);
  }
}

// Clip that the ancestors of a self-drawing nested canvas put on it.
std::optional<ScreenBox> AncestorClip(const Canvas& canvas) {
  // Starts at the parent, because RaycastWalk applies the canvas's own mask. The root canvas's
  // object still counts before the loop stops.
  std::optional<ScreenBox> clip;
  const Canvas& root = canvas.RootCanvas();
  for (const GameObject* o = canvas.Owner().Parent(); o; o = o->Parent()) {
    if (const auto* mask = o->GetComponent<UiRectMask>(); mask && mask->Enabled()) {
      if (const auto* rt = o->GetComponent<RectTransform>()) {
        const ScreenBox box = ScreenBounds(root.ObjectToScreen(*o), rt->GetRect());
        clip = clip ? clip->Intersect(box) : box;
      }
    }
    if (o == &root.Owner()) break;
  }
  return clip;
}

// RaycastWalk begins at the canvas and cannot see the groups above it, so they are checked here.
bool BlockedByAncestorGroup(const Canvas& canvas) {
  for (const GameObject* o = canvas.Owner().Parent(); o; o = o->Parent())
    if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->BlocksRaycasts()) return true;
  return false;
}

bool IsLeftButton(int button) { return button == 0 || button == 1; }

}  // namespace

// The nearest object wins, and on one object the first matching component. Inactive or disabled
// components are passed over, so the search may end at an ancestor's handler. A null start gives
// an empty target.
template <typename I>
EventSystem::Target<I> EventSystem::FindHandler(GameObject* from) {
  for (GameObject* o = from; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (auto* h = dynamic_cast<I*>(c.get()); h && c->IsActiveAndEnabled()) return {o->Weak(), h};
    }
  }
  return {};
}

EventSystem::EventSystem(Application& app) : EventSystem(app.GetScene(), app.Platform()) {
  subscription_ = app.OnPlatformEvent.Subscribe([this](const PlatformEvent& e) { ProcessEvent(e); });
}

EventSystem::EventSystem(Scene& scene, IPlatform& platform) : scene_(scene), platform_(platform) {
  // Every press lays the canvases out and walks them, asking each object for these kinds:
  // they take their kind bits before the game's many view kinds can use all of them up (a
  // kind without one is looked up the slow way at every ask). The event system is made before
  // any scene.
  detail::ComponentKindOf<Canvas>();
  detail::ComponentKindOf<CanvasGroup>();
  detail::ComponentKindOf<UiRectMask>();
  detail::ComponentKindOf<RectTransform>();
  detail::ComponentKindOf<LayoutGroup>();
  detail::ComponentKindOf<Graphic>();
}

EventSystem::~EventSystem() = default;

void EventSystem::LayOutRootCanvases(const std::vector<Canvas*>& canvases) {
  for (Canvas* c : canvases) {
    if (!c->IsRootCanvas()) continue;
    // The size is read again for every raycast, so a resized window is taken up by the next one.
    c->SetWindowSize(platform_.ScreenWidth(), platform_.ScreenHeight());
    c->UpdateLayout();
  }
}

std::optional<RaycastHit> EventSystem::Raycast(Vec2 windowPixels) {
  // The scene is walked once a press: its canvases are both laid out and hit in turn.
  std::vector<Canvas*> canvases;
  for (const auto& r : scene_.Roots()) CollectCanvases(*r, canvases);
  LayOutRootCanvases(canvases);
  SortTopFirst(canvases);
  for (Canvas* canvas : canvases) {
    if (BlockedByAncestorGroup(*canvas)) continue;
    const Canvas& root = canvas->RootCanvas();
    // The point is converted for each canvas, through the root that canvas belongs to.
    const Vec2 p = root.WindowToScreen(windowPixels);
    RaycastHit best;
    RaycastWalk(canvas->Owner(), root.ObjectToScreen(canvas->Owner()), AncestorClip(*canvas), true, p, canvas, best);
    // The first canvas with a hit ends the search; lower ones are reached only where those above
    // have no target.
    if (best.object) return best;
  }
  return std::nullopt;
}

// Selects the nearest select handler at or above the object, or nothing if there is none, so a
// press on empty space deselects. Choosing the current handler again makes no callbacks. The
// fields are updated before OnDeselect, so a callback that asks for the selection gets the new
// one.
void EventSystem::SetSelected(GameObject* object) {
  const Target<ISelectHandler> next = object ? FindHandler<ISelectHandler>(object) : Target<ISelectHandler>{};
  ISelectHandler* current = selectedObject_.Alive() ? selected_ : nullptr;
  if (current == next.handler) return;
  selectedObject_ = next.owner;
  selected_ = next.handler;
  if (current) current->OnDeselect();
  if (selected_) selected_->OnSelect();
}

void EventSystem::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The release will be ignored while disabled, so the handlers get their up and end of drag now.
  if (!enabled) CancelPress();
  enabled_ = enabled;
}

void EventSystem::ProcessEvent(const PlatformEvent& e) {
  using T = PlatformEvent::Type;
  if (e.type == T::PointerDown) {
    // Every press is noted, those the interface ignores too, so the note is never an
    // earlier press's.
    lastPress_ = {e.x, e.y};
    lastPressOverUi_ = false;
    if (!enabled_ || !IsLeftButton(e.key)) return;
    auto hit = Raycast(lastPress_);
    lastPressOverUi_ = hit.has_value();
    PointerDown(lastPress_, hit);
    return;
  }
  if (!enabled_) return;
  switch (e.type) {
    case T::PointerMove: PointerMove({e.x, e.y}); break;
    case T::PointerUp:
      if (IsLeftButton(e.key)) PointerUp({e.x, e.y});
      break;
    case T::KeyDown:
    case T::KeyUp: {
      if (e.key == keys::LeftShift || e.key == keys::RightShift) {
        shift_ = e.type == T::KeyDown;
        break;
      }
      // The alive check must come before the cast, since dynamic_cast reads the object behind the
      // raw pointer.
      if (e.type != T::KeyDown || !selectedObject_.Alive()) break;
      if (auto* h = dynamic_cast<IKeyDownHandler*>(selected_)) h->OnKeyDown({e.key, shift_});
      break;
    }
    case T::FocusLost: CancelPress(); break;
    default: break;
  }
}

void EventSystem::PointerDown(Vec2 p, std::optional<RaycastHit> hit) {
  // A second press first ends the one in progress, or its handlers would be overwritten without
  // getting their up.
  if (pressed_) CancelPress();
  GameObject* obj = hit ? hit->object : nullptr;
  pressed_ = true;
  eligibleForClick_ = true;
  data_ = PointerEventData{p, p, {}, false, obj};
  pressedObject_ = obj ? obj->Weak() : WeakRef<GameObject>{};
  // Each kind is looked up separately and may land on a different object: a press on a list's
  // button can give the button the click and the list the drag.
  down_ = FindHandler<IPointerDownHandler>(obj);
  up_ = FindHandler<IPointerUpHandler>(obj);
  click_ = FindHandler<IPointerClickHandler>(obj);
  drag_ = FindHandler<IDragHandler>(obj);
  // The previous selection hears its OnDeselect before the new press handler runs.
  SetSelected(obj);
  if (auto* h = down_.Get()) h->OnPointerDown(data_);
}

void EventSystem::PointerMove(Vec2 p) {
  if (!pressed_) return;
  // The delta is taken from the last event, not from the press. With a threshold of 10, two moves
  // of 6 in one direction start the drag on the second (12 in total), with a delta of 6.
  data_.delta = p - data_.position;
  data_.position = p;
  data_.pressedObject = pressedObject_.Get();
  IDragHandler* drag = drag_.Get();
  if (!drag) return;
  if (!data_.dragging) {
    const Vec2 moved = p - data_.pressPosition;
    if (std::hypot(moved.x, moved.y) < dragThreshold_) return;
    data_.dragging = true;
    // This holds for the rest of the press: moving back to the start does not bring the click
    // back.
    eligibleForClick_ = false;
    // The press belongs to another handler (a button in a list): it is released.
    auto* pressComponent = dynamic_cast<Component*>(down_.Get());
    // Both are cast to Component because two interfaces of one object have different types and
    // addresses. A component that takes both press and drag keeps its press and gets its up at the
    // release.
    if (pressComponent != dynamic_cast<Component*>(drag)) {
      if (auto* up = up_.Get()) up->OnPointerUp(data_);
      down_ = {};
      up_ = {};
      click_ = {};
    }
    if (auto* begin = dynamic_cast<IBeginDragHandler*>(drag)) begin->OnBeginDrag(data_);
    // OnBeginDrag may have destroyed the handler's object or cancelled the press, so the target is
    // read again.
    drag = drag_.Get();
    if (!drag) return;
  }
  drag->OnDrag(data_);
}

void EventSystem::PointerUp(Vec2 p) {
  if (!pressed_) return;
  data_.delta = p - data_.position;
  data_.position = p;
  data_.pressedObject = pressedObject_.Get();
  // Cleared before any callback, so a handler that disables the event system cannot make
  // CancelPress send a second up.
  pressed_ = false;
  if (auto* up = up_.Get()) up->OnPointerUp(data_);
  if (eligibleForClick_ && click_.Get()) {
    // The hit test runs after OnPointerUp and sees what that changed. Handlers are compared, not
    // objects, so press and release may be on different children of one button.
    const auto hit = Raycast(p);
    const auto over = FindHandler<IPointerClickHandler>(hit ? hit->object : nullptr);
    if (over.handler == click_.handler)
      if (auto* click = click_.Get()) click->OnPointerClick(data_);
  }
  if (data_.dragging)
    if (auto* end = dynamic_cast<IEndDragHandler*>(drag_.Get())) end->OnEndDrag(data_);
  down_ = {};
  up_ = {};
  click_ = {};
  drag_ = {};
  data_.dragging = false;
}

// Ends the press as PointerUp does but never clicks, and the handlers get the position of the last
// pointer event.
void EventSystem::CancelPress() {
  if (!pressed_) return;
  pressed_ = false;
  if (auto* up = up_.Get()) up->OnPointerUp(data_);
  if (data_.dragging)
    if (auto* end = dynamic_cast<IEndDragHandler*>(drag_.Get())) end->OnEndDrag(data_);
  down_ = {};
  up_ = {};
  click_ = {};
  drag_ = {};
  data_.dragging = false;
}

}  // namespace engine
