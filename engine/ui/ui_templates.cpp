// The UI components a template may name, each read from its properties.
//
// Sections:
//   property readers  paths, fractions, sides: shared checks with the templates' wording
//   components        one maker per component type, then their registration

#include "engine/ui/ui_templates.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/render_templates.h"
#include "engine/render/text_format.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_animator.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace engine {

// ---- property readers ----

namespace {

// References to children, resolved when the object is first enabled.
class TemplateBindings : public Component {
 public:
  // Bindings run in the order they were added. One added after OnEnable has run stays in the list
  // until the next OnEnable.
  void Add(std::function<void()> bind) { binds_.push_back(std::move(bind)); }

 protected:
  // Each binding runs once: the list is emptied here, so disabling and enabling the object again
  // does not bind a second time.
  void OnEnable() override {
    // The list moves to a local before the loop, so a binding that calls Add grows the empty
    // member and not the vector being walked. The clear matters because a moved-from vector may
    // hold anything.
    auto binds = std::move(binds_);
    binds_.clear();
    for (auto& b : binds) b();
  }

 private:
  std::vector<std::function<void()>> binds_;
};

// The library's wording of a problem with `key`, to be logged later.
std::string Problem(const TemplateProperties& p, std::string_view key, std::string_view problem) {
  // Fail reports by throwing, so its text is obtained by letting it throw and catching the error
  // here. That way a message logged long after reading has the same form as one raised while
  // reading.
  try {
    p.Fail(key, problem);
  } catch (const TemplateError& e) {
    return e.what();
  }
  return std::string(problem);
}

// An empty path or "." means the object itself. Other paths go to Find first; a bare name such as
// "Check" may then also match through FindDeep, while "Panel/Check" gets no second search. Returns
// null when nothing matches, which BindObject logs.
GameObject* ResolvePath(GameObject& obj, const std::string& path) {
  if (path.empty() || path == ".") return &obj;
  GameObject* found = obj.Find(path);
  if (!found && path.find('/') == std::string::npos) found = obj.FindDeep(path);
  return found;
}

// Checks the key and reads the path now, but looks the child up when TemplateBindings is enabled.
// An absent key adds no binding, so `set` is not called and the component keeps what it had.
void BindObject(const TemplateProperties& p, GameObject& obj, std::string_view key,
                std::function<void(GameObject*)> set) {
  if (!p.Has(key)) return;
  const std::string path = p.GetString(key);
  // Built even if the child turns out to exist, because the binding keeps copies of strings and no
  // reference to `p`, which need not live until the object is enabled.
  const std::string missing = Problem(p, key, "no child '" + path + "' below '" + obj.Name() + "'");
  // The binding holds the object weakly and does nothing once it is gone.
  WeakRef<GameObject> self = obj.Weak();
  // One TemplateBindings serves all the bindings of an object, whichever of its components asked
  // for them.
  TemplateBindings* bindings = obj.GetComponent<TemplateBindings>();
  if (!bindings) bindings = &obj.AddComponent<TemplateBindings>();
  bindings->Add([self, path, missing, set = std::move(set)] {
    GameObject* o = self.Get();
    if (!o) return;
    GameObject* child = ResolvePath(*o, path);
    if (!child) {
      Log::Error(missing);
      return;
    }
    set(child);
  });
}

// Adds a second check to BindObject: the child must also carry a T. A missing child and a child
// without the component thus log different messages, and in both cases `set` is not called, so a
// setter passed here does not receive null.
template <typename T>
void BindComponent(const TemplateProperties& p, GameObject& obj, std::string_view key, std::string_view what,
                   std::function<void(T*)> set) {
  if (!p.Has(key)) return;
  const std::string lacks = Problem(p, key, "child '" + p.GetString(key) + "' has no " + std::string(what));
  BindObject(p, obj, key, [lacks, set = std::move(set)](GameObject* child) {
    if (T* c = child->GetComponent<T>())
      set(c);
    else
      Log::Error(lacks);
  });
}

// Matches the text exactly, case included, against the given names. An absent key gives the
// fallback, which lets callers pass the component's current value to leave it unchanged.
template <typename E>
E ReadEnum(const TemplateProperties& p, std::string_view key, E fallback,
           std::initializer_list<std::pair<std::string_view, E>> values) {
  if (!p.Has(key)) return fallback;
  const std::string text = p.GetString(key);
  std::string allowed;
  // The list of allowed names grows while the search goes on, so it is complete just when nothing
  // matched. For "valign": "centre" the message ends in (expected "top", "middle", "bottom").
  for (const auto& [name, value] : values) {
    if (name == text) return value;
    allowed += (allowed.empty() ? "" : ", ") + std::string("\"") + std::string(name) + "\"";
  }
  // Nothing is returned after this, so the function relies on Fail throwing. ReadSides ends the
  // same way.
  p.Fail(key, "unknown value '" + text + "' (expected " + allowed + ")");
}

// Both ends are allowed: 0 and 1 pass, 1.01 is refused. The fallback goes through the same check
// as a written value.
float ReadFraction(const TemplateProperties& p, std::string_view key, float fallback) {
  const float v = p.GetFloat(key, fallback);
  if (v < 0.0f || v > 1.0f) p.Fail(key, "expected a number from 0 to 1, got " + std::to_string(v));
  return v;
}

float ReadPositive(const TemplateProperties& p, std::string_view key, float fallback) {
  const float v = p.GetFloat(key, fallback);
  // Written as "not above 0" rather than "at most 0" so that a NaN, which fails every comparison,
  // is refused along with zero and negatives.
  if (!(v > 0.0f)) p.Fail(key, "expected a number above 0, got " + std::to_string(v));
  return v;
}

// [all] or [left, bottom, right, top], as sprite borders are written.
std::optional<Padding> ReadSides(const TemplateProperties& p, std::string_view key) {
  // No value, rather than zero sides, tells the caller that the key was absent, so it can leave
  // the component's own sides alone.
  if (!p.Has(key)) return std::nullopt;
  const std::vector<float> v = p.GetFloats(key);
  // A single number counts for all four sides: 56 becomes 56, 56, 56, 56. Two or three numbers are
  // refused, since it would be unclear which sides they mean.
  if (v.size() == 1) return Padding{v[0], v[0], v[0], v[0]};
  if (v.size() == 4) return Padding{v[0], v[1], v[2], v[3]};
  p.Fail(key, "expected a number or [left, bottom, right, top]");
}

// ---- components ----

Component& MakeCanvas(GameObject& obj, const TemplateProperties& p) {
  // The makers add the component first and then read into it, so its own defaults can serve as
  // fallbacks. It follows that the component is already on the object when a bad property makes
  // Fail throw.
  auto& c = obj.AddComponent<Canvas>();
  c.SetScaleMode(ReadEnum<CanvasScaleMode>(p, "scaleMode", c.ScaleMode(),
                                           {{"scale-with-screen", CanvasScaleMode::ScaleWithScreenSize},
                                            {"constant-pixel-size", CanvasScaleMode::ConstantPixelSize}}));
  if (p.Has("referenceResolution")) {
    const Vec2 ref = p.GetVec2("referenceResolution");
    // Both sides are tested in the positive form, so a zero, a negative or a NaN on either one is
    // refused before it reaches the canvas.
    if (!(ref.x > 0.0f && ref.y > 0.0f)) p.Fail("referenceResolution", "both sides must be above 0");
    c.SetReferenceResolution(ref);
  }
  c.SetMatchWidthOrHeight(ReadFraction(p, "match", c.MatchWidthOrHeight()));
  c.SetConstantScaleFactor(ReadPositive(p, "scaleFactor", 1.0f));
  c.SetOverrideSorting(p.GetBool("overrideSorting", false));
  ReadSorting(c, p);
  return c;
}

Component& MakeRectTransform(GameObject& obj, const TemplateProperties& p) {
  auto& rt = obj.AddComponent<RectTransform>();
  // The preset goes first because the reads below fall back to the transform's current values. A
  // template can name "top" and then override just the pivot, and the rest of the preset stays.
  if (p.Has("anchor")) {
    const std::string preset = p.GetString("anchor");
    if (!rt.ApplyPreset(preset))
      p.Fail("anchor",
             "unknown anchor '" + preset +
                 "' (center, top, bottom, left, right, top-left, top-right, bottom-left, bottom-right, stretch, "
                 "stretch-top, stretch-bottom, stretch-middle, stretch-left, stretch-right, stretch-center)");
  }
  rt.SetAnchorMin(p.GetVec2("anchorMin", rt.AnchorMin()));
  rt.SetAnchorMax(p.GetVec2("anchorMax", rt.AnchorMax()));
  rt.SetPivot(p.GetVec2("pivot", rt.Pivot()));
  rt.SetSizeDelta(p.GetVec2("size", rt.SizeDelta()));
  rt.SetAnchoredPosition(p.GetVec2("anchoredPosition", rt.AnchoredPosition()));
  // Insets count inward from each edge, while offsets point right and up, so the right and top
  // ones change sign: [10, 20, 30, 40] gives the offsets (10, 20) and (-30, -40). They are applied
  // last, after size and anchoredPosition.
  if (const auto insets = ReadSides(p, "insets"))
    rt.SetOffsets({insets->left, insets->bottom}, {-insets->right, -insets->top});
  return rt;
}

// Shared by images and texts. The fallbacks come from the component itself because the defaults
// differ: a UiText starts black and ignores raycasts, and must stay so when the template is
// silent.
void ReadGraphic(Graphic& g, const TemplateProperties& p) {
  g.SetColor(p.GetColor("color", g.GetColor()));
  g.SetRaycastTarget(p.GetBool("raycastTarget", g.RaycastTarget()));
}

Component& MakeImage(GameObject& obj, const TemplateProperties& p) {
  auto& img = obj.AddComponent<UiImage>(p.GetString("sprite"));
  ReadGraphic(img, p);
  img.SetType(ReadEnum<ImageType>(p, "imageType", ImageType::Simple,
                                  {{"simple", ImageType::Simple},
                                   {"sliced", ImageType::Sliced},
                                   {"tiled", ImageType::Tiled},
                                   {"filled", ImageType::Filled}}));
  // Has to come before the check below, which looks at the borders the image ends up with and not
  // at whether the key was given.
  if (const auto b = ReadSides(p, "border")) img.SetBorders({b->left, b->bottom, b->right, b->top});
  // Without borders there is nothing to slice. An image with an empty sprite name is exempt, so a
  // sliced image may be declared before it has a sprite.
  if (img.Type() == ImageType::Sliced && !img.Borders().Any() && !img.Sprite().empty())
    p.Fail("border", "a sliced image needs its borders ([all] or [left, bottom, right, top])");
  img.SetBorderScale(ReadPositive(p, "borderScale", 1.0f));
  img.SetFillCenter(p.GetBool("fillCenter", true));
  img.SetPreserveAspect(p.GetBool("preserveAspect", false));
  img.SetTileScale(ReadPositive(p, "tileScale", 1.0f));
  img.SetFillMethod(ReadEnum<FillMethod>(
      p, "fillMethod", FillMethod::Horizontal,
      {{"horizontal", FillMethod::Horizontal}, {"vertical", FillMethod::Vertical}, {"radial", FillMethod::Radial360}}));
  // The default origin follows the fill method, so the method must be set first: vertical starts
  // at the bottom, radial at the top, horizontal at the left. A written "fillOrigin" replaces it
  // and may be any of the four, whatever the method.
  const FillOrigin defaultOrigin = img.GetFillMethod() == FillMethod::Vertical    ? FillOrigin::Bottom
                                   : img.GetFillMethod() == FillMethod::Radial360 ? FillOrigin::Top
                                                                                  : FillOrigin::Left;
  img.SetFillOrigin(ReadEnum<FillOrigin>(p, "fillOrigin", defaultOrigin,
                                         {{"left", FillOrigin::Left},
                                          {"right", FillOrigin::Right},
                                          {"bottom", FillOrigin::Bottom},
                                          {"top", FillOrigin::Top}}));
  img.SetFillAmount(ReadFraction(p, "fillAmount", 1.0f));
  img.SetFillClockwise(p.GetBool("fillClockwise", true));
  return img;
}

Component& MakeText(GameObject& obj, const TemplateProperties& p) {
  auto& t = obj.AddComponent<UiText>(p.GetString("text"));
  ReadGraphic(t, p);
  // Must run before "minFontSize" is read, since that is compared with the font size stored here.
  ReadTextFormat(t.Format(), p);
  t.SetVAlign(ReadEnum<VerticalAlign>(
      p, "valign", t.VAlign(),
      {{"top", VerticalAlign::Top}, {"middle", VerticalAlign::Middle}, {"bottom", VerticalAlign::Bottom}}));
  t.SetWrap(p.GetBool("wrap", t.Wrap()));
  // An absent key leaves the text's own minimum. With fontSize 56 and minFontSize 28, UiText may
  // scale its layout down to 28 / 56 = 0.5 to fit its box. A minimum of 60 is refused; one of 56
  // is accepted but leaves no room to shrink.
  if (p.Has("minFontSize")) {
    const float least = ReadPositive(p, "minFontSize", 0.0f);
    if (least > t.Format().fontSize) p.Fail("minFontSize", "expected a size at most the text's fontSize");
    t.SetMinFontSize(least);
  }
  t.SetRichText(p.GetBool("richText", t.RichText()));
  return t;
}

// Reads what Button, Toggle, Slider, InputField and Dropdown have in common. Each of their makers
// calls it before reading its own properties, so an error in the shared ones is reported first.
void ReadSelectable(Selectable& s, GameObject& obj, const TemplateProperties& p) {
  s.SetInteractable(p.GetBool("interactable", true));
  s.SetTransition(ReadEnum<SelectableTransition>(p, "transition", s.Transition(),
                                                 {{"none", SelectableTransition::None},
                                                  {"tint", SelectableTransition::ColorTint},
                                                  {"sprites", SelectableTransition::SpriteSwap}}));
  s.SetColors(p.GetColor("normalColor", s.NormalColor()), p.GetColor("pressedColor", s.PressedColor()),
              p.GetColor("disabledColor", s.DisabledColor()));
  s.SetPressedSprite(p.GetString("pressedSprite"));
  s.SetDisabledSprite(p.GetString("disabledSprite"));
  // Either sprite is enough, as a control may swap for just one of the two states. The test looks
  // at the keys given in the template, and applies to the transition in force, including one left
  // at its default.
  if (s.Transition() == SelectableTransition::SpriteSwap && !p.Has("pressedSprite") && !p.Has("disabledSprite"))
    p.Fail("transition", "\"sprites\" needs a \"pressedSprite\" or a \"disabledSprite\"");
  const float scale = p.GetFloat("pressScale", s.PressScale());
  // A scale of exactly 2 is allowed; 0 is not. The negated form also refuses a NaN.
  if (!(scale > 0.0f && scale <= 2.0f)) p.Fail("pressScale", "expected a scale above 0 and at most 2");
  s.SetPressScale(scale);
  // The setter runs when the object is enabled, and the control may have been removed by then. The
  // weak reference turns that case into no action instead of a call on a dead component. The other
  // makers follow the same pattern.
  WeakRef<Selectable> self = obj.Weak(&s);
  // Asking for the base type Graphic lets the target be an image or a text. A target of "." picks
  // the graphic on the control's own object.
  BindComponent<Graphic>(p, obj, "target", "image or text", [self](Graphic* g) {
    if (Selectable* sel = self.Get()) sel->SetTargetGraphic(g);
  });
}

Component& MakeButton(GameObject& obj, const TemplateProperties& p) {
  auto& b = obj.AddComponent<Button>();
  ReadSelectable(b, obj, p);
  return b;
}

Component& MakeToggle(GameObject& obj, const TemplateProperties& p) {
  auto& t = obj.AddComponent<Toggle>();
  ReadSelectable(t, obj, p);
  // Set without notifying, so building an object from a template does not count as the user
  // flipping the toggle. Slider, InputField and Dropdown set their first values the same way.
  t.SetIsOnWithoutNotify(p.GetBool("isOn", false));
  WeakRef<Toggle> self = obj.Weak(&t);
  // Binds the object rather than a component, so the mark may be any child, whatever it is made
  // of.
  BindObject(p, obj, "graphic", [self](GameObject* g) {
    if (Toggle* tg = self.Get()) tg->SetGraphic(g);
  });
  return t;
}

Component& MakeSlider(GameObject& obj, const TemplateProperties& p) {
  auto& s = obj.AddComponent<Slider>();
  ReadSelectable(s, obj, p);
  const float min = p.GetFloat("min", 0.0f), max = p.GetFloat("max", 1.0f);
  // Equal ends are allowed, giving a slider with one possible value; only a reversed range is
  // refused.
  if (max < min) p.Fail("max", "must not be below \"min\"");
  s.SetRange(min, max);
  s.SetWholeNumbers(p.GetBool("wholeNumbers", false));
  s.SetDirection(ReadEnum<SliderDirection>(p, "direction", SliderDirection::LeftToRight,
                                           {{"left-to-right", SliderDirection::LeftToRight},
                                            {"right-to-left", SliderDirection::RightToLeft},
                                            {"bottom-to-top", SliderDirection::BottomToTop},
                                            {"top-to-bottom", SliderDirection::TopToBottom}}));
  // Falls back to `min` and not to 0, so a slider from 10 to 20 without a "value" starts at 10.
  // The range and the whole-number setting are in place before the value is given.
  s.SetValueWithoutNotify(p.GetFloat("value", min));
  WeakRef<Slider> self = obj.Weak(&s);
  BindComponent<RectTransform>(p, obj, "fill", "RectTransform", [self](RectTransform* r) {
    if (Slider* sl = self.Get()) sl->SetFillRect(r);
  });
  BindComponent<RectTransform>(p, obj, "handle", "RectTransform", [self](RectTransform* r) {
    if (Slider* sl = self.Get()) sl->SetHandleRect(r);
  });
  return s;
}

Component& MakeInputField(GameObject& obj, const TemplateProperties& p) {
  auto& f = obj.AddComponent<InputField>();
  ReadSelectable(f, obj, p);
  const int limit = p.GetInt("characterLimit", 0);
  // Zero is the default and stands for no limit, so just negative numbers are refused. The limit
  // is set before the first text.
  if (limit < 0) p.Fail("characterLimit", "must not be negative (0: no limit)");
  f.SetCharacterLimit(limit);
  f.SetTextWithoutNotify(p.GetString("text"));
  f.SetCaretColor(p.GetColor("caretColor", f.CaretColor()));
  WeakRef<InputField> self = obj.Weak(&f);
  BindComponent<UiText>(p, obj, "textComponent", "UiText", [self](UiText* t) {
    if (InputField* in = self.Get()) in->SetTextComponent(t);
  });
  BindObject(p, obj, "placeholder", [self](GameObject* g) {
    if (InputField* in = self.Get()) in->SetPlaceholder(g);
  });
  return f;
}

Component& MakeDropdown(GameObject& obj, const TemplateProperties& p) {
  auto& d = obj.AddComponent<Dropdown>();
  ReadSelectable(d, obj, p);
  // Options as one text, "Small|Medium|Large".
  std::vector<std::string> options;
  const std::string all = p.GetString("options");
  // Splits at each bar and keeps empty parts: "a|" gives "a" and "", because `start` may equal the
  // size for one last, empty option. An empty text is caught by the loop condition and gives no
  // options instead of one blank one.
  for (std::size_t start = 0; !all.empty() && start <= all.size();) {
    const std::size_t bar = all.find('|', start);
    options.push_back(all.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  d.SetOptions(std::move(options));
  const int value = p.GetInt("value", 0);
  // Counts through the dropdown because `options` was moved into it above. With three options, 0
  // to 2 pass and 3 fails. With no options the index is not checked, which allows a list that is
  // filled later.
  if (!d.Options().empty() && (value < 0 || value >= static_cast<int>(d.Options().size())))
    p.Fail("value", "no option " + std::to_string(value) + " (there are " + std::to_string(d.Options().size()) + ")");
  d.SetValueWithoutNotify(value);
  // Starts from the style's defaults, replaces what the template names and hands the result over
  // in one call. Nothing reaches the dropdown if one of these properties is refused.
  DropdownStyle style;
  style.listSprite = p.GetString("listSprite", style.listSprite);
  if (const auto b = ReadSides(p, "listBorder")) style.listBorder = {b->left, b->bottom, b->right, b->top};
  style.listColor = p.GetColor("listColor", style.listColor);
  style.itemHeight = ReadPositive(p, "itemHeight", style.itemHeight);
  style.fontSize = ReadPositive(p, "itemFontSize", style.fontSize);
  style.textColor = p.GetColor("itemTextColor", style.textColor);
  style.highlightColor = p.GetColor("highlightColor", style.highlightColor);
  d.SetStyle(std::move(style));
  WeakRef<Dropdown> self = obj.Weak(&d);
  BindComponent<UiText>(p, obj, "caption", "UiText", [self](UiText* t) {
    if (Dropdown* dd = self.Get()) dd->SetCaptionText(t);
  });
  return d;
}

Component& MakeScrollView(GameObject& obj, const TemplateProperties& p) {
  auto& s = obj.AddComponent<ScrollView>();
  s.SetAxes(p.GetBool("horizontal", false), p.GetBool("vertical", true));
  s.SetInertia(p.GetBool("inertia", true));
  s.SetDecelerationRate(ReadFraction(p, "decelerationRate", s.DecelerationRate()));
  // Refused while reading, unlike a wrong path, which can be noticed only once the children are
  // there and is then logged. "viewport" is optional and has no such check.
  if (!p.Has("content")) p.Fail("content", "a scroll view needs the path of its content");
  WeakRef<ScrollView> self = obj.Weak(&s);
  BindComponent<RectTransform>(p, obj, "content", "RectTransform", [self](RectTransform* r) {
    if (ScrollView* sv = self.Get()) sv->SetContent(r);
  });
  BindComponent<RectTransform>(p, obj, "viewport", "RectTransform", [self](RectTransform* r) {
    if (ScrollView* sv = self.Get()) sv->SetViewport(r);
  });
  return s;
}

void ReadLayout(LayoutGroup& g, const TemplateProperties& p) {
  // Without "padding" the group keeps its own; a single number pads all four sides alike.
  if (const auto pad = ReadSides(p, "padding")) g.SetPadding(*pad);
  g.SetChildAlignment(ReadEnum<TextAnchor>(p, "childAlignment", g.ChildAlignment(),
                                           {{"upper-left", TextAnchor::UpperLeft},
                                            {"upper-center", TextAnchor::UpperCenter},
                                            {"upper-right", TextAnchor::UpperRight},
                                            {"middle-left", TextAnchor::MiddleLeft},
                                            {"middle-center", TextAnchor::MiddleCenter},
                                            {"middle-right", TextAnchor::MiddleRight},
                                            {"lower-left", TextAnchor::LowerLeft},
                                            {"lower-center", TextAnchor::LowerCenter},
                                            {"lower-right", TextAnchor::LowerRight}}));
  g.SetFit(p.GetBool("fitWidth", false), p.GetBool("fitHeight", false));
}

// One maker for both directions: the group type supplies the axis through Vertical(), so the
// checks below need no separate versions.
template <typename T>
Component& MakeLinear(GameObject& obj, const TemplateProperties& p) {
  auto& g = obj.AddComponent<T>();
  ReadLayout(g, p);
  g.SetSpacing(p.GetFloat("spacing", 0.0f));
  g.SetControlChildSize(p.GetBool("controlChildWidth", false), p.GetBool("controlChildHeight", false));
  g.SetReverseArrangement(p.GetBool("reverse", false));
  g.SetWrap(p.GetBool("wrap", false));
  // Only sizing along the group's own axis conflicts with wrapping. A horizontal group may wrap
  // with "controlChildHeight" but not with "controlChildWidth"; for a vertical one it is the other
  // way round. The answers come from the group, so the sizes must be set first.
  if (g.Wrap() && (g.Vertical() ? g.ControlChildHeight() : g.ControlChildWidth()))
    p.Fail("wrap", "a group that sizes its children along its axis has nothing to wrap");
  g.SetShrinkToFit(p.GetBool("shrinkToFit", false));
  // Wrapping and sizing along the axis each keep the children inside the box already, so asking to
  // shrink as well is refused as a contradiction. This needs the wrap setting from above.
  if (g.ShrinkToFit() && (g.Wrap() || (g.Vertical() ? g.ControlChildHeight() : g.ControlChildWidth())))
    p.Fail("shrinkToFit", "a group that wraps or sizes its children along its axis never runs past its box");
  return g;
}

Component& MakeGrid(GameObject& obj, const TemplateProperties& p) {
  auto& g = obj.AddComponent<GridLayoutGroup>();
  ReadLayout(g, p);
  const Vec2 cell = p.GetVec2("cellSize", g.CellSize());
  if (!(cell.x > 0.0f && cell.y > 0.0f)) p.Fail("cellSize", "both sides must be above 0");
  g.SetCellSize(cell);
  g.SetSpacing(p.GetVec2("spacing", g.Spacing()));
  // The two are alternatives, because fixing one count leaves the other to follow from the number
  // of children. With neither key the group keeps its own constraint.
  if (p.Has("columns") && p.Has("rows")) p.Fail("rows", "give \"columns\" or \"rows\", not both");
  if (p.Has("columns")) {
    const int n = p.GetInt("columns");
    if (n < 1) p.Fail("columns", "must be at least 1");
    g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, n);
  } else if (p.Has("rows")) {
    const int n = p.GetInt("rows");
    if (n < 1) p.Fail("rows", "must be at least 1");
    g.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount, n);
  }
  return g;
}

Component& MakeCanvasGroup(GameObject& obj, const TemplateProperties& p) {
  auto& g = obj.AddComponent<CanvasGroup>();
  // Fully opaque unless the template says otherwise; values outside 0 to 1 are refused, not
  // clamped.
  g.SetAlpha(ReadFraction(p, "alpha", 1.0f));
  g.SetInteractable(p.GetBool("interactable", true));
  g.SetBlocksRaycasts(p.GetBool("blocksRaycasts", true));
  return g;
}

// Takes no properties; the parameter is there so that the function has the shape RegisterComponent
// expects.
Component& MakeRectMask(GameObject& obj, const TemplateProperties&) { return obj.AddComponent<UiRectMask>(); }

Component& MakeTextAnimator(GameObject& obj, const TemplateProperties& p) {
  auto& animator = obj.AddComponent<TextAnimator>();
  // These are plain fields, so they are written first and checked after. Zero is allowed for both;
  // a negative number throws with the value already stored.
  animator.letterDelay = p.GetFloat("letterDelay", animator.letterDelay);
  animator.letterFade = p.GetFloat("letterFade", animator.letterFade);
  if (animator.letterDelay < 0.0f) p.Fail("letterDelay", "expected a number of seconds, 0 or more");
  if (animator.letterFade < 0.0f) p.Fail("letterFade", "expected a number of seconds, 0 or more");
  return animator;
}

}  // namespace

// The strings are what a template writes as "type", so renaming one breaks the templates that use
// it. They need not match the class names: "Image" makes a UiImage and "RectMask" a UiRectMask.
void RegisterUiComponents(TemplateLibrary& library) {
  library.RegisterComponent("Canvas", MakeCanvas);
  library.RegisterComponent("RectTransform", MakeRectTransform);
  library.RegisterComponent("Image", MakeImage);
  library.RegisterComponent("UiText", MakeText);
  library.RegisterComponent("Button", MakeButton);
  library.RegisterComponent("Toggle", MakeToggle);
  library.RegisterComponent("Slider", MakeSlider);
  library.RegisterComponent("InputField", MakeInputField);
  library.RegisterComponent("Dropdown", MakeDropdown);
  library.RegisterComponent("ScrollView", MakeScrollView);
  library.RegisterComponent("HorizontalLayout", MakeLinear<HorizontalLayoutGroup>);
  library.RegisterComponent("VerticalLayout", MakeLinear<VerticalLayoutGroup>);
  library.RegisterComponent("GridLayout", MakeGrid);
  library.RegisterComponent("CanvasGroup", MakeCanvasGroup);
  library.RegisterComponent("RectMask", MakeRectMask);
  library.RegisterComponent("TextAnimator", MakeTextAnimator);
}

}  // namespace engine
