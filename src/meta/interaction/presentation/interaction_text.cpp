/*
 * Shows a short label at the tapped spot and keeps it there while its clip plays. The controller
 * limits the spot to the screen, turns it into a world point, then projects that point back each
 * frame and shifts the label away from speech bubbles, panels and tutorial boxes. The playing clip
 * is the shared state: while it runs, new requests are ignored and the position is updated, and a
 * switch to another window cuts it short. Initialize puts the view under the canvas panel and
 * clears its text.
 */
#include "meta/interaction/presentation/interaction_text.h"

#include <algorithm>
#include <cmath>

#include "board/tutorial/presentation/hard_tutorial_views.h"
#include "engine/anim/clip_player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "meta/camera/meta_camera.h"
#include "meta/speech/bubble_dialogs.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "ui/canvas/window_point.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/panel_base.h"

namespace meta {

// The clip player, rect and text are looked up once and belong to the root's objects, so the
// methods below test the weak root handle before they use them.
ObjectInteractionTextView::ObjectInteractionTextView(engine::GameObject& root)
    : _root(root.Weak()),
      _animation(root.GetComponent<engine::ClipPlayer>()),
      _rect(root.GetComponent<engine::RectTransform>()) {
  if (engine::GameObject* label = root.FindDeep("Label")) _text = label->GetComponent<engine::UiText>();
  if (engine::GameObject* lock = root.FindDeep("Lock")) _lock = lock->Weak();
  // The template's size and position are the layout with the lock; they are kept because
  // SetLockShown overwrites both for a hint.
  if (auto* box = _text ? _text->Owner().GetComponent<engine::RectTransform>() : nullptr) {
    _textSize = box->SizeDelta();
    _textPosition = box->AnchoredPosition();
  }
}

void ObjectInteractionTextView::SetParent(engine::GameObject& parent) {
  engine::GameObject* root = _root.Get();
  if (!root) return;
  root->SetParent(&parent, false);
  root->GetTransform().localScale = {1.0f, 1.0f, 1.0f};
  root->GetTransform().localEulerAngles = {};
}

void ObjectInteractionTextView::SetText(const std::string& text) {
  if (_text && _root) _text->SetText(text);
}

void ObjectInteractionTextView::SetLockShown(bool shown) {
  if (engine::GameObject* lock = _lock.Get()) lock->SetActive(shown);
  // Without the lock the text stands in the middle, as far from both sides as it was from
  // the far one, so a hint's longer line keeps inside the tooltip's body.
  auto* box = _text && _root ? _text->Owner().GetComponent<engine::RectTransform>() : nullptr;
  if (!box) return;
  // With a centred pivot, a text 200 wide at x 30 spans -70 to 130; without the lock it becomes
  // 260 wide at 0 and spans -130 to 130. Working from the stored values keeps repeated calls from
  // widening it further.
  box->SetSizeDelta(shown ? _textSize : engine::Vec2{_textSize.x + 2.0f * std::fabs(_textPosition.x), _textSize.y});
  box->SetAnchoredPosition(shown ? _textPosition : engine::Vec2{0.0f, _textPosition.y});
}

void ObjectInteractionTextView::SetPosition(engine::Vec2 screenPosition) {
  if (engine::GameObject* root = _root.Get()) ui::PlaceAtWindowPoint(*root, screenPosition);
}

bool ObjectInteractionTextView::IsAnimationPlaying() const { return _root && _animation && _animation->IsPlaying(); }

void ObjectInteractionTextView::PlayHide() {
  if (!_root || !_animation) return;
  _animation->Stop();
  _animation->Play();
}

void ObjectInteractionTextView::Hide() {
  if (!_root || !_animation) return;
  _animation->Stop();
  // Sampling the default clip at its full length puts the label in the pose it has after playing
  // out, instead of freezing it halfway.
  if (const engine::ClipState* clip = _animation->State(_animation->DefaultClip()))
    _animation->SampleAt(_animation->DefaultClip(), clip->Length());
}

// Distances from the pivot to the left, right and upper edges, in canvas units that callers
// multiply by the scale factor. A size of 300 by 80 with pivot (0.5, 0) gives 150, 150 and 80.
IObjectInteractionTextView::Reach ObjectInteractionTextView::LabelReach() const {
  if (!_root || !_rect) return {};
  const engine::Vec2 size = _rect->SizeDelta();
  const engine::Vec2 pivot = _rect->Pivot();
  return {size.x * pivot.x, size.x * (1.0f - pivot.x), size.y * (1.0f - pivot.y)};
}

ObjectInteractionTextController::ObjectInteractionTextController(IObjectInteractionTextView& view,
                                                                 ui::ICanvasUIProvider* canvasUI,
                                                                 IMetaCameraView& camera,
                                                                 const IBubbleDialogStorage* bubbles,
                                                                 const engine::Scene* interfaceScene)
    : _view(view), _canvasUI(canvasUI), _camera(camera), _bubbles(bubbles), _interfaceScene(interfaceScene) {}

void ObjectInteractionTextController::Initialize() {
  if (engine::GameObject* panel = _canvasUI ? _canvasUI->FindAttachPoint(ui::EAttachableUiElementType::Panel) : nullptr)
    _view.SetParent(*panel);
  _view.SetText({});
}

void ObjectInteractionTextController::Show(engine::Vec2 screenPosition, const std::string& text, bool locked) {
  // A label that is still playing keeps its text and place; the new request is dropped, not
  // queued.
  if (_view.IsAnimationPlaying()) return;
  _view.SetText(text);
  _view.SetLockShown(locked);
  const engine::Vec2 screen = _camera.ScreenSize();
  if (screen.x > 0.0f && screen.y > 0.0f) {
    const float pixels = _canvasUI ? _canvasUI->ScaleFactor() : 1.0f;
    const IObjectInteractionTextView::Reach reach = _view.LabelReach();
    const float left = reach.left * pixels + kEdgeMarginPixels;
    const float right = screen.x - reach.right * pixels - kEdgeMarginPixels;
    // On a screen 1000 wide, a reach of 150 to each side at scale 2 leaves 300 to 700, less the
    // margin at both ends. A label too wide for the screen makes left exceed right, which
    // std::clamp does not allow, so x then stays at the finger.
    if (left <= right) screenPosition.x = std::clamp(screenPosition.x, left, right);
    // Screen y grows downwards here, so the label's top is at y minus its height, and this keeps
    // that top below the counters' strip.
    screenPosition.y = std::max(screenPosition.y, screen.y * kCountersStrip + reach.up * pixels);
  }
  // The spot on the ground under the finger, so the label stays on it while the camera moves.
  const CameraRay ray = _camera.ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f});
  // Follows the ray to height 0: from height 10 with direction y -0.5 the factor is 20, and 10 -
  // 0.5 * 20 is 0. A nearly level ray would divide by almost zero, so it takes the camera's own
  // conversion instead.
  _worldPosition = std::fabs(ray.direction.y) > 1e-6f
                       ? ray.origin + ray.direction * (-ray.origin.y / ray.direction.y)
                       : _camera.ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
  _view.PlayHide();
  Place();
}

// The shifted position is not written back to the world point, so the label returns to its spot
// once the neighbour is gone.
void ObjectInteractionTextController::Place() {
  const engine::Vec3 screen = _camera.WorldToScreenPoint(_worldPosition);
  _view.SetPosition(ClearOfNeighbours({screen.x, screen.y}));
}

// Asked every frame the label plays, so a bubble or a panel that comes after the label
// moves it too. The label keeps its spot when it covers nothing; else it takes the nearest
// clear place above, under the counters' strip, or failing that the nearest below.
engine::Vec2 ObjectInteractionTextController::ClearOfNeighbours(engine::Vec2 foot) const {
  std::vector<engine::ScreenBox> neighbours;
  if (_bubbles)
    for (const auto& [character, bubble] : _bubbles->AllCharacterBubbles())
      if (const std::optional<engine::ScreenBox> box = bubble ? bubble->ShownBox() : std::nullopt)
        neighbours.push_back(*box);
  if (_interfaceScene)
    for (const engine::ScreenBox& box : ShownPanelsAndTutorials(*_interfaceScene)) neighbours.push_back(box);
  if (neighbours.empty()) return foot;
  const float pixels = _canvasUI ? _canvasUI->ScaleFactor() : 1.0f;
  const IObjectInteractionTextView::Reach reach = _view.LabelReach();
  const float up = reach.up * pixels;
  const engine::Vec2 screen = _camera.ScreenSize();
  const float top = screen.y * kCountersStrip;
  const auto clear = [&](float y) {
    // The label's box stands on the foot and extends upwards from it. Only y varies between
    // attempts; x stays as projected.
    const engine::ScreenBox label{foot.x - reach.left * pixels, y - up, foot.x + reach.right * pixels, y};
    return std::none_of(neighbours.begin(), neighbours.end(),
                        [&](const engine::ScreenBox& box) { return !label.Intersect(box).Empty(); });
  };
  if (clear(foot.y)) return foot;
  std::optional<float> above, below;
  // Only places just above or just below some neighbour are tried. With the foot at 500, a height
  // of 80 and a neighbour from 450 to 520, these are 450 less the margin, and 600 plus the margin.
  // Each is tested against all neighbours, so a gap too narrow for the label is rejected.
  for (const engine::ScreenBox& box : neighbours) {
    const float over = box.y0 - kEdgeMarginPixels;
    if (over < foot.y && over - up >= top && (!above || over > *above) && clear(over)) above = over;
    const float under = box.y1 + kEdgeMarginPixels + up;
    // The lower limit is skipped when the screen height is unknown.
    if (under > foot.y && (screen.y <= 0.0f || under <= screen.y) && (!below || under < *below) && clear(under))
      below = under;
  }
  // If neither side has room, the foot stays unchanged and the label overlaps its neighbour.
  if (above)
    foot.y = *above;
  else if (below)
    foot.y = *below;
  return foot;
}

void ObjectInteractionTextController::CustomUpdate(float) {
  if (_isUnload || !_view.IsAnimationPlaying()) return;
  Place();
}

void ObjectInteractionTextController::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  // Going to the main window or to none leaves a playing label alone.
  if (newWindow == ui::EWindowType::MainWindow || newWindow == ui::EWindowType::None) return;
  if (_view.IsAnimationPlaying()) _view.Hide();
}

namespace {

// Walks the tree and adds one box for each visible panel, arrow or tutorial text. An inactive
// object, or one whose enabled canvas group has alpha 0, ends the walk for everything below it.
void CollectShownPanelsAndTutorials(const engine::GameObject& object, std::vector<engine::ScreenBox>& boxes) {
  if (!object.ActiveSelf()) return;
  if (const auto* group = object.GetComponent<engine::CanvasGroup>(); group && group->Enabled() && group->Alpha() <= 0)
    return;
  const engine::RectTransform* shown = nullptr;
  if (object.GetComponent<ui::AbstractPanelView>() || object.GetComponent<HardTutorialArrowView>()) {
    shown = object.GetComponent<engine::RectTransform>();
  } else if (object.GetComponent<board::HardTutorialTextView>()) {
    // The tutorial text is measured by its "Box" child, not by its own rect; without an active box
    // the walk goes on into the children.
    const engine::GameObject* box = object.Find("Box");
    shown = box && box->ActiveSelf() ? box->GetComponent<engine::RectTransform>() : nullptr;
  }
  if (shown) {
    // The rect is converted to screen coordinates, the space in which the label is compared. The
    // walk stops here even without a canvas, as the panel's rect stands for all its children.
    if (const engine::Canvas* canvas = engine::FindCanvas(object))
      boxes.push_back(engine::ScreenBounds(canvas->RootCanvas().ObjectToScreen(shown->Owner()), shown->GetRect()));
    return;
  }
  for (const auto& child : object.Children()) CollectShownPanelsAndTutorials(*child, boxes);
}

}  // namespace

// The list is built anew on each call, so panels that have opened, moved or closed since the last
// frame are taken into account.
std::vector<engine::ScreenBox> ShownPanelsAndTutorials(const engine::Scene& scene) {
  std::vector<engine::ScreenBox> boxes;
  for (const auto& root : scene.Roots()) CollectShownPanelsAndTutorials(*root, boxes);
  return boxes;
}

}  // namespace meta
