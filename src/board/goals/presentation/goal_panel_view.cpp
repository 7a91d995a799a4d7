/*
 * Binds the goal panel's layouts and slots to the objects of a loaded template, shows amounts,
 * moves and level number on them, and turns panel points into world points. BindView comes first:
 * it finds the layouts, each layout finds its slots, and each slot finds its children; the other
 * methods use those pointers unchecked. A missing child or component is thrown as a template error
 * while binding. Afterwards the panel passes text and shake calls to the current layout only,
 * while screen and camera go to the slots of every layout.
 */
#include "board/goals/presentation/goal_panel_view.h"

#include <algorithm>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/app/platform.h"
#include "engine/render/renderable.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "ui/canvas/ui_camera.h"

namespace board {

namespace {

// Only builds the error; the caller throws it. The message carries both the template's name and
// the object searched, since the same child name is looked up under many slots.
engine::TemplateError Missing(std::string_view templateName, const engine::GameObject& root, std::string_view what) {
  return engine::TemplateError(
      std::string(templateName), root.Name(),
      "template '" + std::string(templateName) + "': '" + root.Name() + "' lacks " + std::string(what));
}

engine::GameObject& RequireChild(engine::GameObject& root, std::string_view name, std::string_view templateName) {
  engine::GameObject* child = root.FindDeep(name);
  if (!child) throw Missing(templateName, root, "the child '" + std::string(name) + "'");
  return *child;
}

// Fails in two distinguishable ways: RequireChild throws when the name is not found, and the throw
// here means that the child exists but lacks a T.
template <typename T>
T& RequireOn(engine::GameObject& root, std::string_view name, std::string_view templateName) {
  T* component = RequireChild(root, name, templateName).GetComponent<T>();
  if (!component) throw Missing(templateName, root, "the child '" + std::string(name) + "' with its component");
  return *component;
}

// The icon's rectangle in the object's own space, laid out first when the canvas has
// not placed it yet (a slot asked before the first frame would answer its template).
engine::Rect LaidOutRect(const engine::RectTransform& rect) {
  if (!rect.HasLayout())
    if (engine::Canvas* canvas = engine::FindCanvas(rect.Owner())) canvas->UpdateLayout();
  return rect.GetRect();
}

// Points of one panel object to world points: the canvas, the camera and both matrices
// are looked up once for every point asked.
class PanelToWorld {
 public:
  // A snapshot: the matrices are taken here and not refreshed, so an instance should be used at
  // once and not kept across a layout or camera change.
  PanelToWorld(const engine::GameObject& object, ui::IUICamera* camera, const engine::IPlatform* screen);
  engine::Vec3 Apply(engine::Vec2 local) const {
    // On a canvas a point takes two steps, object to screen and then screen to world. Off a canvas
    // the object's world matrix is enough and _toScreen is not used.
    const engine::Vec2 world = _onCanvas ? _toWorld.Apply(_toScreen.Apply(local)) : _toWorld.Apply(local);
    return {world.x, world.y, 0.0f};
  }

 private:
  engine::Affine2 _toWorld;
  engine::Affine2 _toScreen;
  bool _onCanvas = false;
};

PanelToWorld::PanelToWorld(const engine::GameObject& object, ui::IUICamera* camera, const engine::IPlatform* screen) {
  engine::Canvas* canvas = engine::FindCanvas(object);
  engine::Vec2 size = canvas ? canvas->RootCanvas().ScreenSize() : engine::Vec2{};
  // A canvas that has no size yet takes the platform's, and is laid out before ObjectToScreen is
  // read below. This changes the root canvas itself, not just this calculation.
  if (canvas && (size.x <= 0.0f || size.y <= 0.0f) && screen && screen->ScreenWidth() > 0 &&
      screen->ScreenHeight() > 0) {
    canvas->RootCanvas().SetWindowSize(screen->ScreenWidth(), screen->ScreenHeight());
    canvas->UpdateLayout();
    size = canvas->RootCanvas().ScreenSize();
  }
  if (!canvas || size.x <= 0.0f || size.y <= 0.0f) {
    _toWorld = object.WorldMatrix();
    return;
  }
  _onCanvas = true;
  // The view matrix leads from world to screen, hence the inverse. It is built for the canvas's
  // own screen size so that the pixels from _toScreen and the pixels it undoes are the same ones.
  _toWorld = engine::ViewMatrix(object.GetScene(), camera ? camera->Source() : nullptr, static_cast<int>(size.x),
                                static_cast<int>(size.y))
                 .Inverse();
  _toScreen = canvas->RootCanvas().ObjectToScreen(object);
}

}  // namespace

// Meant for a single point. For several points of one object make one PanelToWorld, as
// IconWorldSize does, or the lookups are repeated for each.
engine::Vec3 PanelPointToWorld(const engine::GameObject& object, engine::Vec2 local, ui::IUICamera* camera,
                               const engine::IPlatform* screen) {
  return PanelToWorld(object, camera, screen).Apply(local);
}

// ---- slot ----

void GoalView::BindChildren(std::string_view templateName) {
  // "Icon" must carry the image, the rectangle and the clip player together. A throw part way
  // leaves the later pointers unset, so the slot is not usable after a failed bind.
  _iconImage = &RequireOn<engine::UiImage>(Owner(), "Icon", templateName);
  _iconTransform = &RequireOn<engine::RectTransform>(Owner(), "Icon", templateName);
  _animation = &RequireOn<engine::ClipPlayer>(Owner(), "Icon", templateName);
  _textMesh = &RequireOn<engine::UiText>(Owner(), "AmountText", templateName);
  _completedImage = &RequireChild(Owner(), "Completed", templateName);
  _completedAnimation = &RequireOn<engine::ClipPlayer>(Owner(), "Completed", templateName);
}

engine::Vec3 GoalView::IconPosition() const {
  return PanelPointToWorld(_iconTransform->Owner(), LaidOutRect(*_iconTransform).Center(), _camera, _screen);
}

// The size is that of the upright box around the four transformed corners, so a rotated icon
// measures larger than its own rectangle. Corners at x -1, 2, 2 and -1 give a width of 3. The z of
// 1 is fixed, not measured.
engine::Vec3 GoalView::IconWorldSize() const {
  const engine::Rect r = LaidOutRect(*_iconTransform);
  const engine::Vec2 local[4] = {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}};
  const PanelToWorld toWorld(_iconTransform->Owner(), _camera, _screen);
  engine::Vec3 c[4];
  for (int i = 0; i < 4; ++i) c[i] = toWorld.Apply(local[i]);
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const auto& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {maxX - minX, maxY - minY, 1.0f};
}

void GoalView::PlayAnimation(const std::string& animationName) {
  _animation->Stop();
  _animation->Play(animationName);
}

// With 3 the text "3" shows and the completed mark is hidden; with 0 or less the text is hidden
// and the mark shows. The text is written even when hidden, so AmountText still answers "0". The
// mark is activated before its clip is played, and each further call with 0 or less plays the clip
// again.
void GoalView::SetAmount(std::int32_t amount) {
  _textMesh->SetText(std::to_string(amount));
  _textMesh->Owner().SetActive(amount > 0);
  _completedImage->SetActive(amount < 1);
  if (amount <= 0) _completedAnimation->Play();
}

// An empty name disables the image, and Sprite() then answers an empty string.
void GoalView::SetIcon(const std::string& sprite) {
  _iconImage->SetSprite(sprite);
  _iconImage->SetEnabled(!sprite.empty());
}

std::string GoalView::Sprite() const { return _iconImage->Enabled() ? _iconImage->Sprite() : std::string(); }
std::string GoalView::AmountText() const { return _textMesh->Text(); }
bool GoalView::AmountShown() const { return _textMesh->Owner().ActiveSelf(); }
bool GoalView::CompletedShown() const { return _completedImage->ActiveSelf(); }

// ---- layout ----

void CoreLevelGoalsPanelVariantView::BindChildren(std::string_view templateName) {
  _goals.clear();
  Owner().GetComponentsInChildren(_goals);
  for (GoalView* goal : _goals) goal->BindChildren(templateName);
  _movesText = &RequireOn<engine::UiText>(Owner(), "MovesText", templateName);
  _levelText = &RequireOn<engine::UiText>(Owner(), "LevelText", templateName);
  _movesTransform = &RequireChild(Owner(), "Moves", templateName);
  _shapeAnimation = &RequireOn<engine::ClipPlayer>(Owner(), "Moves", templateName);
}

// Switching off leaves the clip's state at speed 0, so switching on has to restore speed 1 before
// Play, or the next shake would stand still.
void CoreLevelGoalsPanelVariantView::ShakeAnimation(bool isOn) {
  const std::string clip = _shapeAnimation->DefaultClip();
  if (isOn) {
    if (engine::ClipState* state = _shapeAnimation->State(clip)) state->SetSpeed(1.0f);
    _shapeAnimation->Play(clip);
    return;
  }
  _shapeAnimation->Stop();
  if (engine::ClipState* state = _shapeAnimation->State(clip)) {
    state->SetSpeed(0.0f);
    state->SetNormalizedTime(0.0f);
  }
  // Rewound, the counter stands as it did before the shake.
  _shapeAnimation->SampleAt(clip, 0.0f);
}

bool CoreLevelGoalsPanelVariantView::IsShaking() const {
  return _shapeAnimation->IsPlaying(_shapeAnimation->DefaultClip());
}

// ---- panel ----

void CoreLevelGoalsPanelView::BindView(std::string_view templateName) {
  // Emptied first so that binding again keeps no pointers from the earlier search. The order found
  // here is the index that SetVariant takes, and the first layout starts visible.
  _variants.clear();
  Owner().GetComponentsInChildren(_variants);
  if (_variants.empty()) throw Missing(templateName, Owner(), "a CoreLevelGoalsPanelVariantView layout");
  for (auto* variant : _variants) variant->BindChildren(templateName);
  _current = 0;
  for (std::size_t i = 0; i < _variants.size(); ++i) _variants[i]->SetVisible(i == 0);
}

// Reaches only the slots already bound, so call it after BindView; the same holds for SetCamera.
void CoreLevelGoalsPanelView::SetScreen(const engine::IPlatform* screen) {
  _screen = screen;
  for (auto* variant : _variants)
    for (GoalView* goal : variant->Goals()) goal->SetScreen(screen);
}

void CoreLevelGoalsPanelView::SetCamera(ui::IUICamera* camera) {
  _camera = camera;
  for (auto* variant : _variants)
    for (GoalView* goal : variant->Goals()) goal->SetCamera(camera);
}

// A new list of the current layout's slots, which the caller does not own. After SetVariant it
// must be asked for again, as the old list still points to the previous layout's slots.
std::vector<ICoreGoalPanelMinionView*> CoreLevelGoalsPanelView::Goals() const {
  const auto& slots = CurrentVariant().Goals();
  return {slots.begin(), slots.end()};
}

// Without a rectangle the object's own origin stands in for the centre.
engine::Vec3 CoreLevelGoalsPanelView::MovesPosition() const {
  engine::GameObject& moves = CurrentVariant().MovesTransform();
  const auto* rect = moves.GetComponent<engine::RectTransform>();
  return PanelPointToWorld(moves, rect ? LaidOutRect(*rect).Center() : engine::Vec2{}, _camera, _screen);
}

// An index out of range is ignored and the current layout stays: with two layouts, 0 and 1 are
// taken, -1 and 2 are not. No text is copied across, so level number and moves have to be set
// again after a switch.
void CoreLevelGoalsPanelView::SetVariant(std::int32_t variant) {
  if (variant < 0 || variant >= static_cast<std::int32_t>(_variants.size())) return;
  for (std::size_t i = 0; i < _variants.size(); ++i) _variants[i]->SetVisible(static_cast<std::int32_t>(i) == variant);
  _current = variant;
}

void CoreLevelGoalsPanelView::SetLevelNumber(const std::string& text) { CurrentVariant().LevelText().SetText(text); }
void CoreLevelGoalsPanelView::SetMoves(const std::string& text) { CurrentVariant().MovesText().SetText(text); }
void CoreLevelGoalsPanelView::PlayShakeAnimation(bool isOn) { CurrentVariant().ShakeAnimation(isOn); }

// The factories only add the component and ignore the template's properties; children are looked
// up later, from BindView, once the whole object tree exists. The strings are the type names
// templates use, so renaming one breaks the templates that name it.
void RegisterGoalPanelComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("CoreLevelGoalsPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<CoreLevelGoalsPanelView>();
                            });
  library.RegisterComponent("CoreLevelGoalsPanelVariantView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<CoreLevelGoalsPanelVariantView>();
                            });
  library.RegisterComponent("GoalView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<GoalView>();
                            });
}

}  // namespace board
