/*
 * Positions and shows the tutorial overlay: an outline frame, arrows and a touch blocker. The
 * views find their components in BindView and do the geometry, while the controller decides what
 * is shown and puts the views on its canvas in Initialize. A press travels from the frame's button
 * through the view's OnClick to the controller's OnOutlineClick. Unload is final: it sets a flag
 * that turns later show, hide and place calls into no-ops.
 */
#include "meta/tutorials/presentation/hard_tutorial_ui.h"

#include <algorithm>
#include <string>

#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "ui/canvas/canvas.h"

namespace meta {

namespace {

// The way the arrow points, with y upwards. SetPosition moves against this vector, so it has to
// agree with AngleOf.
engine::Vec2 UnitOf(EArrowDirection direction) {
  switch (direction) {
    case EArrowDirection::Up: return {0.0f, 1.0f};
    case EArrowDirection::Down: return {0.0f, -1.0f};
    case EArrowDirection::Left: return {-1.0f, 0.0f};
    case EArrowDirection::Right: return {1.0f, 0.0f};
  }
  // Reached only for a number cast to the enum that is none of its members; the arrow then stays
  // on the target without standing back.
  return {};
}

// Degrees about z for a drawing that points up. Turning (0, 1) counter-clockwise by 90 gives (-1,
// 0), which is UnitOf for Left.
float AngleOf(EArrowDirection direction) {
  switch (direction) {
    case EArrowDirection::Up: return 0.0f;
    case EArrowDirection::Down: return 180.0f;
    case EArrowDirection::Left: return 90.0f;
    case EArrowDirection::Right: return -90.0f;
  }
  return 0.0f;
}

// A missing parent, or one without a RectTransform, gives a default rectangle, so callers need no
// check of their own.
engine::Rect ParentRect(const engine::RectTransform& rect) {
  engine::GameObject* parent = rect.Owner().Parent();
  if (!parent) return {};
  if (auto* parentRect = parent->GetComponent<engine::RectTransform>()) return parentRect->GetRect();
  return {};
}

}  // namespace

void PlaceRectAtWorldPoint(engine::RectTransform& rect, engine::Vec2 worldPoint) {
  engine::GameObject* parent = rect.Owner().Parent();
  // The anchored position is measured in the parent's space, so the world point is first taken
  // through the inverse of the parent's matrix.
  const engine::Vec2 local = parent ? parent->WorldMatrix().Inverse().Apply(worldPoint) : worldPoint;
  const engine::Rect area = ParentRect(rect);
  const engine::Vec2 anchorMin = rect.AnchorMin(), anchorMax = rect.AnchorMax(), pivot = rect.Pivot();
  // The point in the parent where an anchored position of zero puts the pivot. For a parent with x
  // -100 and width 200, both anchors at 0.5 give -100 + 100 = 0, so a local x of 30 is stored as
  // 30; with both anchors at 0 the reference is -100 and 130 is stored. Stretched anchors add the
  // pivot's share of the span between them.
  const engine::Vec2 reference{
      area.x + anchorMin.x * area.width + (anchorMax.x - anchorMin.x) * area.width * pivot.x,
      area.y + anchorMin.y * area.height + (anchorMax.y - anchorMin.y) * area.height * pivot.y};
  rect.SetAnchoredPosition(local - reference);
  rect.Resolve(area);
}

// ---- outline ----

void HardTutorialUiOutlineView::BindView(std::string_view templateName) {
  // "." picks the view's own object; any other path is searched below it.
  engine::GameObject* frame = _outlinePath == "." ? &Owner() : Owner().Find(_outlinePath);
  if (!frame) throw engine::TemplateError(std::string(templateName), _outlinePath, "the outline frame is missing");
  _outlineTransform = frame->GetComponent<engine::RectTransform>();
  _outlineButton = frame->GetComponent<engine::Button>();
  if (!_outlineTransform || !_outlineButton)
    throw engine::TemplateError(std::string(templateName), _outlinePath,
                                "the outline frame needs a RectTransform and a Button");
  // The button's press is passed on as the view's own event, so the controller never deals with
  // the button itself.
  _click = _outlineButton->OnClick.Subscribe([this] { OnClick.Raise(); });
}

void HardTutorialUiOutlineView::SetOutlinePosition(engine::Vec3 position) {
  // Before BindView there is no frame and the call does nothing. The z of the position is dropped.
  if (_outlineTransform) PlaceRectAtWorldPoint(*_outlineTransform, {position.x, position.y});
}

void HardTutorialUiOutlineView::SetOutlineSize(engine::Vec2 size) {
  if (!_outlineTransform) return;
  _outlineTransform->SetSizeDelta(size);
  // Resolved at once so the new size holds without waiting for a layout pass. The anchored
  // position is left alone.
  _outlineTransform->Resolve(ParentRect(*_outlineTransform));
}

// ---- arrow ----

void HardTutorialArrowView::BindView(std::string_view templateName) {
  _transform = Owner().GetComponent<engine::RectTransform>();
  if (!_transform)
    throw engine::TemplateError(std::string(templateName), Owner().Name(), "the arrow needs a RectTransform");
}

engine::Vec2 HardTutorialArrowView::Size() const {
  if (!_transform) return {};
  // A rectangle that has not been laid out yet has no resolved size, so its LayoutSize is used
  // instead.
  return _transform->HasLayout() ? _transform->Size() : _transform->LayoutSize();
}

void HardTutorialArrowView::SetPosition(engine::Vec3 position, EArrowDirection direction, float offset) {
  if (!_transform) return;
  // Puts the pivot exactly on the target first; the lines below then move the arrow back from
  // there.
  PlaceRectAtWorldPoint(*_transform, {position.x, position.y});
  const engine::Vec2 size = Size();
  // Half the longer side is used, so the gap does not depend on how the arrow is turned or on
  // whether SetDirection has run. A 100 by 60 arrow with offset 10 stands 50 + 10 + 16 = 76 units
  // back; pointing Up, it sits 76 below the target in the parent's units.
  const float distance = std::max(size.x, size.y) * 0.5f + offset + 16.0f;
  _transform->SetAnchoredPosition(_transform->AnchoredPosition() - UnitOf(direction) * distance);
  _transform->Resolve(ParentRect(*_transform));
}

void HardTutorialArrowView::SetDirection(EArrowDirection direction) {
  Owner().GetTransform().localEulerAngles.z = AngleOf(direction);
}

void RegisterHardTutorialUiComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("HardTutorialUiOutlineView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<HardTutorialUiOutlineView>();
                              // The path has to be set before BindView, which looks the frame up
                              // by it. A template without the property gets "Outline".
                              view.SetOutlinePath(p.GetString("outline", "Outline"));
                              return view;
                            });
  library.RegisterComponent("HardTutorialInvisibleBlockerView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<HardTutorialInvisibleBlockerView>();
                            });
  library.RegisterComponent("HardTutorialArrowView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<HardTutorialArrowView>();
                            });
}

// ---- controller ----

HardTutorialUiController::HardTutorialUiController(ui::ICanvasFactory& canvasFactory,
                                                   IHardTutorialUiOutlineView& outlineView,
                                                   IHardTutorialInvisibleBlocker& invisibleBlocker,
                                                   const HardTutorialArrowViewFactory& arrowFactory)
    : _canvasFactory(canvasFactory),
      _outlineView(outlineView),
      _invisibleBlocker(invisibleBlocker),
      _arrowFactory(arrowFactory) {
  // Listening begins at construction, before the canvas exists, and ends with Dispose or Unload.
  _outlineClick = _outlineView.OnClick.Subscribe([this] { OnOutlineClick.Raise(); });
}

void HardTutorialUiController::Initialize() {
  _canvas = &_canvasFactory.Create(ui::ECanvasType::TutorialOutline);
  _outlineView.SetParent(_canvas->Transform());
  // Hidden from the start, matching _isOutlineShown, which begins as false.
  _outlineView.SetVisible(false);
  _invisibleBlocker.SetParent(_canvas->Transform());
  _invisibleBlocker.SetEnabled(false);
}

void HardTutorialUiController::Unload() {
  if (_unloaded) return;
  // Set before the teardown, so a call that comes back in while the canvas unloads is ignored, as
  // is a second Unload.
  _unloaded = true;
  _outlineClick.Reset();
  // The pointers are dropped without Dispose, because the arrows on the canvas go with it.
  _arrows.clear();
  _isOutlineShown = false;
  // There is no canvas if Initialize never ran.
  if (_canvas) _canvas->Unload();
  _canvas = nullptr;
}

void HardTutorialUiController::ShowOutline(engine::Vec3 position, engine::Vec2 size) {
  if (_unloaded) return;
  _isOutlineShown = true;
  _outlineView.SetVisible(true);
  _outlineView.SetOutlinePosition(position);
  _outlineView.SetOutlineSize(size);
}

void HardTutorialUiController::HideOutline() {
  if (_unloaded) return;
  _isOutlineShown = false;
  _outlineView.SetVisible(false);
}

void HardTutorialUiController::PlaceArrow(engine::Vec3 position, EArrowDirection direction, float offset) {
  if (_unloaded) return;
  IHardTutorialArrowView& arrow = _arrowFactory.Make();
  // The parent has to be set before the position: SetPosition converts the world point through the
  // parent's matrix and rectangle, and SetParent keeps local values, so a later change of parent
  // would shift the arrow.
  if (_canvas) arrow.SetParent(_canvas->Transform());
  arrow.SetPosition(position, direction, offset);
  arrow.SetDirection(direction);
  // Kept so that the arrow can be shown, hidden or disposed later; the list does not own it.
  _arrows.push_back(&arrow);
}

void HardTutorialUiController::RemoveAllArrows() {
  if (_unloaded) return;
  std::vector<IHardTutorialArrowView*> arrows;
  // The list is emptied before any arrow is disposed, so IsArrowActive is already false during the
  // loop and a call back into the controller cannot change the vector being walked.
  arrows.swap(_arrows);
  for (IHardTutorialArrowView* arrow : arrows) arrow->Dispose();
}

void HardTutorialUiController::SetInvisibleBlockerEnabled(bool enabled) {
  if (!_unloaded) _invisibleBlocker.SetEnabled(enabled);
}

void HardTutorialUiController::SetArrowVisible(bool visible) {
  if (_unloaded) return;
  for (IHardTutorialArrowView* arrow : _arrows) arrow->SetVisible(visible);
}

}  // namespace meta
