/*
 * Shows a speech bubble as one of several alternative shapes and answers the layout questions
 * asked when it is placed. Registration stores the shapes' offsets, BindView adds their scene
 * objects, and SetState picks the current shape, which the size, pivot, border and position
 * methods then work on. Until the first SetState there is no current shape, so those methods
 * return defaults or do nothing. The factory runs the steps in the order they need and hands out a
 * hidden bubble.
 */
#include "meta/speech/presentation/bubble_dialog_view.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "ui/canvas/canvas.h"

namespace meta {

namespace {

// The names serve twice: as the shapes' child names in the template and, after "offset", as the
// property keys, such as "offsetLeftUp".
constexpr std::pair<EBubbleType, const char*> kBubbleViewShapeNames[] = {
    {EBubbleType::Center, "Center"},   {EBubbleType::LeftUp, "LeftUp"},       {EBubbleType::LeftDown, "LeftDown"},
    {EBubbleType::RightUp, "RightUp"}, {EBubbleType::RightDown, "RightDown"},
};

// Positions come from float arithmetic, so an exact comparison could miss a shape clamped right to
// an edge.
bool BubbleViewNear(float a, float b) { return std::fabs(a - b) <= 1e-3f; }

// Looks at direct children only and returns null for a missing one, which lets a template leave
// shapes out.
engine::GameObject* BubbleViewChild(engine::GameObject& root, std::string_view name) {
  for (const auto& child : root.Children())
    if (child->Name() == name) return child.get();
  return nullptr;
}

}  // namespace

// Must run after SetStates, since it adds the objects to entries that already hold the offsets. A
// shape without a child loses its entry, so SetState later refuses it. The final BindChild is
// called for the TemplateError it throws when "Center" is missing.
void BubbleDialogView::BindView(std::string_view templateName) {
  for (const auto& [type, name] : kBubbleViewShapeNames) {
    engine::GameObject* shape = BubbleViewChild(Owner(), name);
    if (!shape) {
      _states.erase(type);
      continue;
    }
    _states[type].stateRect = shape;
    _dialogTexts.push_back(&engine::BindChildComponent<engine::UiText>(*shape, "Text", templateName));
    if (auto* button = shape->GetComponent<engine::Button>())
      _buttons += button->OnClick.Subscribe([this] { OnBubbleTap.Raise(); });
  }
  // Every caller shows the centred shape at least.
  if (!_states.count(EBubbleType::Center)) engine::BindChild(Owner(), "Center", templateName);
}

void BubbleDialogView::SetParent(engine::Canvas* canvas, engine::GameObject& area) {
  _parentCanvas = canvas;
  _parentTransform = &area;
  Owner().SetParent(&area, /*keepWorld=*/false);
}

engine::RectTransform* BubbleDialogView::CurrentRect() const {
  return _current && _current->stateRect ? _current->stateRect->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* BubbleDialogView::AreaRect() const {
  return _parentTransform ? _parentTransform->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Vec2 BubbleDialogView::SizeWindow() const {
  auto* rect = CurrentRect();
  return rect ? rect->LayoutSize() : engine::Vec2{};
}

engine::Vec2 BubbleDialogView::SizeScreen() const {
  if (_parentCanvas) return _parentCanvas->Size();
  auto* area = AreaRect();
  return area ? area->Size() : engine::Vec2{};
}

// An area not laid out yet has no usable size, so the whole screen stands in for it.
engine::Vec2 BubbleDialogView::SizeArea() const {
  auto* area = AreaRect();
  return area && area->HasLayout() ? area->Size() : SizeScreen();
}

float BubbleDialogView::ScaleFactor() const { return _parentCanvas ? _parentCanvas->ScaleFactor() : 1.0f; }

engine::Vec2 BubbleDialogView::ShapePivot() const {
  auto* rect = CurrentRect();
  return rect ? rect->Pivot() : engine::Vec2{0.5f, 0.0f};
}

// The area's lower-left corner in the screen's space, where the shapes' bottom-left
// anchors count from: its anchors' corner on the screen plus its own inset.
engine::Vec2 BubbleDialogView::ParentOffset() const {
  auto* area = AreaRect();
  if (!area) return {};
  const engine::Vec2 screen = SizeScreen();
  const engine::Vec2 anchor = area->AnchorMin(), pivot = area->Pivot(), delta = area->SizeDelta();
  const engine::Vec2 at = area->AnchoredPosition();
  // With anchors stretched from 0, pivot 0.5, position 0 and a size delta of -40, the corner is 0
  // + 0 - 0.5 * -40 = 20 units in from the screen's edge.
  return {anchor.x * screen.x + at.x - pivot.x * delta.x, anchor.y * screen.y + at.y - pivot.y * delta.y};
}

bool BubbleDialogView::IsAtTheBorder() const {
  auto* rect = CurrentRect();
  auto* area = AreaRect();
  if (!rect || !area) return false;
  const engine::Vec2 a = rect->AnchoredPosition();
  const engine::Vec2 w = rect->LayoutSize();
  const engine::Vec2 screen = area->Size();
  // The pivot splits the shape into the parts before and after its position. A shape 200 wide with
  // pivot 0.5 in an area 1000 wide touches the sides at x = 100 and x = 900.
  const float left = w.x * rect->Pivot().x, below = w.y * rect->Pivot().y;
  return BubbleViewNear(a.x, left) || BubbleViewNear(a.x, screen.x - (w.x - left)) || BubbleViewNear(a.y, below) ||
         BubbleViewNear(a.y, screen.y - (w.y - below));
}

void BubbleDialogView::SetAnchorePosition(engine::Vec2 position) {
  if (auto* rect = CurrentRect()) rect->SetAnchoredPosition(position);
}

// Writes to all the shapes, hidden ones too, so a later SetState shows the same text.
void BubbleDialogView::SetText(const std::string& text) {
  for (auto* dialogText : _dialogTexts) dialogText->SetText(text);
}

void BubbleDialogView::SetVisible(bool visible) { Owner().SetActive(visible); }

std::optional<engine::ScreenBox> BubbleDialogView::ShownBox() const {
  auto* rect = CurrentRect();
  const engine::Canvas* canvas = engine::FindCanvas(Owner());
  // The hierarchy check covers both a hidden bubble and a hidden parent.
  if (!rect || !canvas || !rect->Owner().ActiveInHierarchy()) return std::nullopt;
  return engine::ScreenBounds(canvas->RootCanvas().ObjectToScreen(rect->Owner()), rect->GetRect());
}

// The index must not be negative: the cast would turn it into a huge position.
void BubbleDialogView::SetSortIndex(int index) { Owner().SetSiblingIndex(static_cast<std::size_t>(index)); }

void BubbleDialogView::SetState(EBubbleType type) {
  const auto it = _states.find(type);
  if (it == _states.end()) {
    engine::Log::Error("BubbleDialogView: the bubble has no shape " + std::to_string(static_cast<int>(type)) +
                       "; it keeps its shape");
    return;
  }
  // Points into the map, so the entries must not be replaced or erased while a shape is current.
  _current = &it->second;
  for (auto& [shape, info] : _states)
    if (info.stateRect) info.stateRect->SetActive(shape == type);
}

// Returns null after logging when the area, the component or a required part is missing, so
// callers must check the result.
IBubbleDialogView* BubbleDialogViewFactory::Create() {
  engine::GameObject* area = _canvas.BubbleArea();
  if (!area) {
    engine::Log::Error("BubbleDialogViewFactory: the bubble canvas has no bubble area; no bubble is shown");
    return nullptr;
  }
  try {
    engine::GameObject& object = _templates.Instantiate(_name, *area);
    auto* view = object.GetComponent<BubbleDialogView>();
    if (!view) {
      engine::Log::Error("BubbleDialogViewFactory: template '" + _name + "' has no BubbleDialogView");
      object.Destroy();
      return nullptr;
    }
    view->BindView(_name);
    // Instantiate already placed the object under the area; this call also records the canvas and
    // area that the size and offset methods read.
    view->SetParent(_canvas.Canvas(), *area);
    // No shape is chosen here, so the caller has to call SetState before it measures or places the
    // bubble.
    view->SetVisible(false);
    return view;
  } catch (const engine::TemplateError& error) {
    engine::Log::Error(std::string("BubbleDialogViewFactory: ") + error.what());
    return nullptr;
  }
}

void RegisterBubbleDialogComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("BubbleDialogView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<BubbleDialogView>();
                              // Only the offsets are known at this point; the shapes' objects stay
                              // null until BindView finds them.
                              std::map<EBubbleType, BubbleDialogView::StateInfo> states;
                              for (const auto& [type, name] : kBubbleViewShapeNames) {
                                const std::string offsetKey = std::string("offset") + name;
                                states[type].stateRectOffset = p.GetVec2(offsetKey);
                              }
                              view.SetStates(std::move(states));
                              return view;
                            });
}

}  // namespace meta
