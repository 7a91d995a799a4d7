#include "composition/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "board/tutorial/presentation/hard_tutorial_views.h"
#include "economy/extra_moves/extra_moves_token.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "meta/interaction/presentation/interaction_text.h"
#include "meta/speech/presentation/bubble_dialog_view.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "startup/preloader/intro_view.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/window_base.h"

namespace composition {

namespace {

// A window's frame: the panel picture its art is drawn on.
constexpr const char* kFrameSprite = "sprites/ui/panel";
// Screen pixels a box may pass its bound by (rounding of rasters and of the layout).
constexpr float kSlack = 2.0f;
// A text's lines are as tall as their line height, which is more than the letters
// draw: a box shorter than its lines by less than this share of the font size still
// shows the letters whole.
constexpr float kLineLeading = 0.3f;

// Art that overhangs its window's frame by design, with the texts and rows drawn on it,
// which are judged by the screen only.
bool IsDecoration(const engine::GameObject& object) {
  const std::string& name = object.Name();
  // The header ribbon sits astride the frame's top edge, its title on it.
  if (name == "Ribbon") return true;
  // A reward show's "tap to continue" line stands on the dimmed screen below the frame.
  return name == "TapText";
}

bool IsWindowRoot(const engine::GameObject& object) {
  return object.GetComponent<ui::AbstractWindowView>() != nullptr ||
         object.GetComponent<ui::WindowAnimation>() != nullptr;
}

bool IsClosing(const engine::GameObject& window) {
  if (const auto* view = window.GetComponent<ui::AbstractWindowView>()) return view->IsClosing();
  const auto* animation = window.GetComponent<ui::WindowAnimation>();
  return animation && animation->IsClosing();
}

// The root's name in content/templates/meta/interaction/interaction_text.json.
constexpr std::string_view kInteractionTextName = "InteractionText";

// What else the screen shows above the scene besides windows, each judged whole on the
// screen and kept off the others' texts. A tutorial's outline and hand are left out:
// they stand on what they point at by design.
const char* LayerKind(const engine::GameObject& object) {
  if (IsWindowRoot(object)) return "window";
  if (object.GetComponent<ui::AbstractPanelView>()) return "panel";
  // The extra-moves token's one-time hint hangs over the front window as a tutorial's box does.
  if (object.GetComponent<board::HardTutorialTextView>() || object.GetComponent<meta::HardTutorialArrowView>() ||
      object.GetComponent<economy::ExtraMovesTokenTutorialWindowView>())
    return "tutorial";
  if (object.GetComponent<meta::BubbleDialogView>()) return "bubble";
  if (object.GetComponent<economy::AnimatableRewardItemView>()) return "reward";
  if (object.GetComponent<startup::IntroView>()) return "intro";
  // A tapped spot's label in the world (a locked area, a building's hint), made from its
  // template under the panels' attach point.
  if (object.Name() == kInteractionTextName) return "hint";
  return nullptr;
}

// A text scaled below this share of its window is on its way in or out.
constexpr float kLeastShownScale = 0.9f;

float Scale(const engine::Affine2& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

float Area(const engine::ScreenBox& b) { return b.Empty() ? 0.0f : (b.x1 - b.x0) * (b.y1 - b.y0); }

bool Inside(const engine::ScreenBox& box, const engine::ScreenBox& bound) {
  return box.x0 >= bound.x0 - kSlack && box.y0 >= bound.y0 - kSlack && box.x1 <= bound.x1 + kSlack &&
         box.y1 <= bound.y1 + kSlack;
}

std::string Describe(const engine::ScreenBox& b) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f,%.0f)-(%.0f,%.0f)", b.x0, b.y0, b.x1, b.y1);
  return text;
}

struct State {
  engine::Affine2 toScreen;
  // Screen pixels per canvas unit at the window's root: a widget drawn smaller is in the
  // middle of a scale clip (a button shrinking away), whose letters, rastered that small,
  // do not measure in proportion.
  float rootScale = 1.0f;
  float alpha = 1.0f;
  std::optional<engine::ScreenBox> clip;
  bool decoration = false;
  std::string path;
};

// Whether the subtree at `object` draws, and the state its graphics draw in.
bool Enter(const engine::GameObject& object, State& state) {
  if (!object.ActiveSelf()) return false;
  if (const auto* group = object.GetComponent<engine::CanvasGroup>(); group && group->Enabled()) {
    state.alpha *= group->Alpha();
    if (state.alpha <= 0.0f) return false;
  }
  if (const auto* mask = object.GetComponent<engine::UiRectMask>(); mask && mask->Enabled()) {
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
      const engine::ScreenBox box = engine::ScreenBounds(state.toScreen, rect->GetRect());
      state.clip = state.clip ? state.clip->Intersect(box) : box;
      if (state.clip->Empty()) return false;
    }
  }
  if (IsDecoration(object)) state.decoration = true;
  return true;
}

State ChildState(const State& parent, const engine::GameObject& child) {
  State state = parent;
  state.toScreen = parent.toScreen * child.GetTransform().LocalMatrix();
  state.path += "/" + child.Name();
  return state;
}

bool Shows(const engine::Graphic& graphic, const State& state) {
  return graphic.Enabled() && state.alpha * graphic.GetColor().a > 0.0f;
}

// The largest panel picture below `object` that draws, outside masks.
void FindFrame(const engine::GameObject& object, State state, std::optional<engine::ScreenBox>& frame) {
  if (!Enter(object, state) || state.clip) return;
  for (const auto* image : object.GetComponents<engine::UiImage>()) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect || !Shows(*image, state) || image->Sprite() != kFrameSprite) continue;
    const engine::ScreenBox box = engine::ScreenBounds(state.toScreen, rect->GetRect());
    if (!frame || Area(box) > Area(*frame)) frame = box;
  }
  for (const auto& child : object.Children())
    if (!IsWindowRoot(*child)) FindFrame(*child, ChildState(state, *child), frame);
}

// A text a layer shows, and what a layer draws that could hide another layer's text.
struct ShownText {
  std::string path;
  std::string text;
  engine::ScreenBox box;
};
// What a layer draws, in its drawing order: a text, or art (an empty `text`).
struct DrawnBox {
  std::string path;
  std::string text;
  engine::ScreenBox box;
  const engine::GameObject* object = nullptr;
};
struct LayerBoxes {
  std::string kind;
  std::string path;
  const engine::GameObject* root = nullptr;
  // A window playing its close clip: the panels of the window coming back were shown as
  // the switch began, before this one started closing, and stand under it until it is gone.
  bool closing = false;
  // The canvas it is drawn with: the nearest one that sorts on its own.
  const engine::Canvas* canvas = nullptr;
  std::vector<ShownText> texts;
  std::vector<engine::ScreenBox> textBoxes;  // the texts' boxes alone
  std::vector<engine::ScreenBox> covers;
  std::vector<DrawnBox> drawn;
};

class WindowWalk {
 public:
  WindowWalk(std::string window, engine::ScreenBox screen, engine::ScreenBox frame, bool framed,
             std::vector<std::string>& out, LayerBoxes& boxes)
      : _window(std::move(window)), _screen(screen), _frame(frame), _framed(framed), _out(out), _boxes(boxes) {}

  void Visit(const engine::GameObject& object, State state) {
    if (!Enter(object, state)) return;
    const auto* rect = object.GetComponent<engine::RectTransform>();
    for (const auto& component : object.Components()) {
      const auto* graphic = dynamic_cast<const engine::Graphic*>(component.get());
      if (!graphic || !rect || !Shows(*graphic, state)) continue;
      const engine::ScreenBox box = engine::ScreenBounds(state.toScreen, rect->GetRect());
      CheckOnScreen(box, state);
      // A window hides what lies under its frame, which is counted once for it; other
      // layers hide what their art covers, save a blocker over the whole screen. A reward
      // in flight crosses whatever lies between its start and its counter by design.
      const engine::ScreenBox shown = state.clip ? box.Intersect(*state.clip) : box;
      if (_boxes.kind != "window" && _boxes.kind != "reward" && !Spans(box)) _boxes.covers.push_back(shown);
      if (const auto* text = dynamic_cast<const engine::UiText*>(graphic))
        CheckText(*text, *rect, state);
      else if (!Spans(box) && !shown.Empty())
        _boxes.drawn.push_back({state.path, {}, shown, &object});
    }
    const bool group = object.GetComponent<engine::LayoutGroup>() != nullptr;
    for (const auto& child : object.Children()) {
      if (IsWindowRoot(*child)) continue;  // a window of its own, checked on its own
      State childState = ChildState(state, *child);
      if (group && engine::LayoutGroup::IsLayoutChild(*child)) CheckItem(*child, childState);
      Visit(*child, std::move(childState));
    }
  }

 private:
  void Report(const State& state, const std::string& what) {
    _out.push_back("--check-layout: " + state.path + " (" + _boxes.kind + " " + _window + ") " + what);
  }

  bool Spans(const engine::ScreenBox& box) const {
    return box.x0 <= _screen.x0 && box.x1 >= _screen.x1 && box.y0 <= _screen.y0 && box.y1 >= _screen.y1;
  }

  // Any widget: the part a mask leaves visible lies on the screen, unless it is a
  // backdrop spanning the screen on that axis.
  void CheckOnScreen(engine::ScreenBox box, const State& state) {
    if (state.clip) box = box.Intersect(*state.clip);
    if (box.Empty()) return;
    const bool spansX = box.x0 <= _screen.x0 && box.x1 >= _screen.x1;
    const bool spansY = box.y0 <= _screen.y0 && box.y1 >= _screen.y1;
    const bool offX = !spansX && (box.x0 < _screen.x0 - kSlack || box.x1 > _screen.x1 + kSlack);
    const bool offY = !spansY && (box.y0 < _screen.y0 - kSlack || box.y1 > _screen.y1 + kSlack);
    if (offX || offY) Report(state, "lies partly off the screen " + Describe(_screen) + ": " + Describe(box));
  }

  void CheckText(const engine::UiText& text, const engine::RectTransform& rect, const State& state) {
    const auto& drawn = text.DrawnBox();
    if (!drawn || drawn->width <= 0.0f || text.Text().empty()) return;
    if (Scale(state.toScreen) < state.rootScale * kLeastShownScale) return;
    const engine::Rect box = rect.GetRect();
    const float size = text.Format().fontSize * text.FitScale();
    if (drawn->width > box.width + 1.0f || drawn->height > box.height + size * kLineLeading) {
      char sizes[96];
      std::snprintf(sizes, sizeof sizes, "%.0f x %.0f in a box of %.0f x %.0f", drawn->width, drawn->height, box.width,
                    box.height);
      Report(state, "text '" + text.Text() + "' is cut by its box: " + sizes);
      return;
    }
    engine::ScreenBox shown = engine::ScreenBounds(state.toScreen, *drawn);
    if (state.clip) shown = shown.Intersect(*state.clip);
    if (shown.Empty()) return;
    CheckOnScreen(shown, state);
    _boxes.texts.push_back({state.path, text.Text(), shown});
    _boxes.textBoxes.push_back(shown);
    _boxes.drawn.push_back({state.path, text.Text(), shown, &text.Owner()});
    if (_boxes.kind == "window") _boxes.covers.push_back(shown);
    if (_framed && !state.decoration && !Inside(shown, _frame))
      Report(state,
             "text '" + text.Text() + "' runs past the window's frame " + Describe(_frame) + ": " + Describe(shown));
  }

  // An item of a row, column or grid lies inside the frame; a list in a mask is judged
  // by its mask.
  void CheckItem(const engine::GameObject& item, const State& state) {
    if (!_framed || state.decoration || state.clip || IsDecoration(item) || !item.ActiveSelf()) return;
    const auto* rect = item.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::ScreenBox box = engine::ScreenBounds(state.toScreen, rect->GetRect());
    if (!Inside(box, _frame))
      Report(state, "item lies outside the window's frame " + Describe(_frame) + ": " + Describe(box));
  }

  std::string _window;
  engine::ScreenBox _screen;
  engine::ScreenBox _frame;
  bool _framed;
  std::vector<std::string>& _out;
  LayerBoxes& _boxes;
};

// A window, or another layer, as drawn: its faults into `out`, its texts and the boxes
// it hides into `boxes`. Only a window has a frame to keep its texts and rows in.
void CheckWindow(const engine::GameObject& window, std::vector<std::string>& out, LayerBoxes& boxes) {
  const engine::Canvas* canvas = engine::FindCanvas(window);
  if (!canvas || !window.ActiveInHierarchy()) return;
  const engine::Canvas& root = canvas->RootCanvas();
  State state;
  state.toScreen = root.ObjectToScreen(window);
  state.rootScale = Scale(state.toScreen);
  state.path = window.Name();
  for (const engine::GameObject* o = window.Parent(); o; o = o->Parent()) {
    if (const auto* group = o->GetComponent<engine::CanvasGroup>(); group && group->Enabled())
      state.alpha *= group->Alpha();
    if (o == &root.Owner()) break;
  }
  if (state.alpha <= 0.0f) return;
  const engine::Vec2 size = root.ScreenSize();
  engine::ScreenBox screen{0.0f, 0.0f, size.x, size.y};
  if (const engine::ViewportRect& view = root.Viewport(); !(view == engine::ViewportRect{})) {
    const float x0 = size.x * view.x;
    const float y0 = size.y * (1.0f - view.y - view.height);
    screen = {x0, y0, x0 + size.x * view.width, y0 + size.y * view.height};
  }
  std::optional<engine::ScreenBox> frame;
  if (boxes.kind == "window") FindFrame(window, state, frame);
  if (frame) boxes.covers.push_back(*frame);
  WindowWalk walk(window.Name(), screen, frame.value_or(screen), frame.has_value(), out, boxes);
  walk.Visit(window, state);
}

const engine::Canvas* DrawingCanvas(const engine::GameObject& object) {
  for (const engine::Canvas* canvas = engine::FindCanvas(object); canvas; canvas = canvas->ParentCanvas())
    if (canvas->DrawsItself()) return canvas;
  return nullptr;
}

// Whether all of `upper` is drawn after all of `lower`: its canvas sorts above the other's.
bool DrawnAbove(const LayerBoxes& upper, const LayerBoxes& lower) {
  if (!upper.canvas || !lower.canvas || upper.canvas == lower.canvas) return false;
  if (upper.canvas->SortingLayer() != lower.canvas->SortingLayer())
    return upper.canvas->SortingLayer() > lower.canvas->SortingLayer();
  return upper.canvas->SortingOrder() > lower.canvas->SortingOrder();
}

// A layer inside another (a counter in a shop window) is judged as part of it; a window
// is judged on its own wherever it stands.
void FindLayers(const engine::GameObject& object, bool inLayer, std::vector<std::string>& out,
                std::vector<LayerBoxes>& layers) {
  if (!object.ActiveSelf()) return;
  const char* kind = LayerKind(object);
  const bool window = kind && std::string_view(kind) == "window";
  if (kind && (window || !inLayer)) {
    LayerBoxes boxes{kind, object.Name(), &object, window && IsClosing(object), DrawingCanvas(object), {}, {}, {}, {}};
    CheckWindow(object, out, boxes);
    layers.push_back(std::move(boxes));
  }
  for (const auto& child : object.Children()) FindLayers(*child, inLayer || kind, out, layers);
}

bool Contains(const engine::GameObject& outer, const engine::GameObject& inner) {
  for (const engine::GameObject* o = &inner; o; o = o->Parent())
    if (o == &outer) return true;
  return false;
}

bool DrawnOverWindows(const std::string& kind) { return kind == "tutorial" || kind == "bubble" || kind == "reward"; }

// A text's box is its line's, with room above and below the letters: two layers that
// touch by less than this show no letters under the other's art.
constexpr float kOverlapSlack = 6.0f;

bool Overlap(const engine::ScreenBox& a, const engine::ScreenBox& b) {
  const engine::ScreenBox both = a.Intersect(b);
  return !both.Empty() && both.x1 - both.x0 > kOverlapSlack && both.y1 - both.y0 > kOverlapSlack;
}

// A text's letters fill the middle of its line: two lines of one layer that touch only
// by their leading, this share of each line's height above and below, show no letters on
// each other.
constexpr float kLetterInset = 0.15f;

engine::ScreenBox Letters(engine::ScreenBox box) {
  const float inset = (box.y1 - box.y0) * kLetterInset;
  box.y0 += inset;
  box.y1 -= inset;
  return box;
}

bool SamePlace(const engine::ScreenBox& a, const engine::ScreenBox& b) {
  return std::fabs(a.x0 - b.x0) <= kSlack && std::fabs(a.y0 - b.y0) <= kSlack && std::fabs(a.x1 - b.x1) <= kSlack &&
         std::fabs(a.y1 - b.y1) <= kSlack;
}

// Whether the art at `art` of the layer's drawing is a plate with a text of its own on it
// (a tip, a button, a badge with its count).
bool CarriesText(const std::vector<DrawnBox>& drawn, std::size_t art) {
  for (std::size_t k = art + 1; k < drawn.size(); ++k)
    if (!drawn[k].text.empty() && Contains(*drawn[art].object, *drawn[k].object)) return true;
  return false;
}

// Inside one layer: two of its texts on each other, or a text under another text's plate
// that the layer draws after it (a tip over its neighbour's tip). A text drawn twice in
// one place (its glow) is one text; the art a layer lays over its own texts without a
// text of its own (a lock, a tick, a glow), or over the whole of one (a state's veil over
// its item), is its look.
void CheckInsideLayer(const LayerBoxes& layer, std::vector<std::string>& out) {
  const std::vector<DrawnBox>& drawn = layer.drawn;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const DrawnBox& text = drawn[i];
    if (text.text.empty()) continue;
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      const DrawnBox& other = drawn[j];
      std::string what;
      if (other.text.empty()) {
        if (Contains(*text.object, *other.object) || !CarriesText(drawn, j) || !Overlap(text.box, other.box) ||
            Inside(text.box, other.box))
          continue;
        what = "lies under ";
      } else {
        if (other.text == text.text && SamePlace(other.box, text.box)) continue;
        if (!Overlap(Letters(text.box), Letters(other.box))) continue;
        what = "overlaps the text '" + other.text + "' ";
      }
      out.push_back("--check-layout: " + text.path + " (" + layer.kind + " " + layer.path + ") text '" + text.text +
                    "' " + Describe(text.box) + " " + what + other.path + " " + Describe(other.box));
    }
  }
}

// A text of one layer under another layer's art or text, whichever is drawn above: the
// screen shows them fighting either way. A layer and one inside it are one picture, a
// window opened over another hides it by design, and a closing window is on its way out.
void CheckOverlaps(const std::vector<LayerBoxes>& layers, std::vector<std::string>& out) {
  for (const LayerBoxes& shown : layers) {
    for (const ShownText& text : shown.texts) {
      for (const LayerBoxes& other : layers) {
        if (&other == &shown || Contains(*shown.root, *other.root) || Contains(*other.root, *shown.root)) continue;
        if (shown.kind == "window" && other.kind == "window") continue;
        if (shown.closing || other.closing) continue;
        // A window drawn on a canvas above another layer's covers that layer as it covers
        // a window under it: the speech bubbles' canvas lies under the interface's, so a
        // window opened over the world dims a bubble still showing with the rest of it.
        if ((shown.kind == "window" && DrawnAbove(shown, other)) ||
            (other.kind == "window" && DrawnAbove(other, shown)))
          continue;
        // A tutorial's step holds the game with its box above the counters, which wait
        // under it until the step ends.
        if ((shown.kind == "tutorial" && other.kind == "panel") || (shown.kind == "panel" && other.kind == "tutorial"))
          continue;
        // Tutorials, bubbles and flying rewards not under the window's canvas are drawn
        // over it: a window's frame under their text hides nothing, only its own texts
        // fight with it.
        const std::vector<engine::ScreenBox>& covers =
            other.kind == "window" && DrawnOverWindows(shown.kind) ? other.textBoxes : other.covers;
        const auto hit = std::find_if(covers.begin(), covers.end(),
                                      [&](const engine::ScreenBox& c) { return Overlap(c, Letters(text.box)); });
        if (hit == covers.end()) continue;
        out.push_back("--check-layout: " + text.path + " (" + shown.kind + " " + shown.path + ") text '" + text.text +
                      "' " + Describe(text.box) + " overlaps the " + other.kind + " " + other.path + " " +
                      Describe(*hit));
      }
    }
  }
}

}  // namespace

std::vector<std::string> LayoutProblems(const engine::Scene& scene) {
  std::vector<std::string> problems;
  std::vector<LayerBoxes> layers;
  for (const auto& root : scene.Roots()) FindLayers(*root, false, problems, layers);
  for (const LayerBoxes& layer : layers) CheckInsideLayer(layer, problems);
  CheckOverlaps(layers, problems);
  return problems;
}

void LayoutCheck::AfterShotFrame(const engine::Scene& scene, int frame) {
  for (std::string& problem : LayoutProblems(scene)) {
    problem += " at frame " + std::to_string(frame);
    engine::Log::Error("Game: " + problem);
    _problems.push_back(std::move(problem));
  }
}

std::string LayoutCheck::Problem() const {
  std::string problem;
  for (const auto& line : _problems) problem += (problem.empty() ? "" : "\n") + line;
  return problem;
}

}  // namespace composition
