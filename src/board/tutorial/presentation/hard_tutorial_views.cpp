/*
 * Draws what the level tutorial shows: dark cells around the allowed blocks, a frame with an
 * arrow, an animated hand and a text box. It also reads the text placements from JSON. The views
 * switch their object off in BindView and on again when shown. HardTutorialText ties the text side
 * together: it finds a placement, gets the localized string and passes both to the box, which is
 * made on the first show. The darkening works without a view, on a tile layer made at the first
 * level loading start and destroyed in Dispose.
 */
#include "board/tutorial/presentation/hard_tutorial_views.h"

#include <array>
#include <cmath>

#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "board/presentation/own_component.h"
#include "contracts/localization/localization.h"
#include "economy/flying/movement_effects.h"
#include "engine/anim/clip_player.h"
#include "engine/core/record_codec.h"
#include "engine/render/renderable.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "ui/animations/fading_state_animation.h"
#include "ui/canvas/canvas.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/template_view.h"

namespace board {

namespace {

// An object with a RectTransform is placed by the UI rules, any other by its world position, where
// z is dropped.
void PlaceAt(engine::GameObject& object, engine::Vec3 world) {
  if (auto* rect = object.GetComponent<engine::RectTransform>()) {
    economy::PlaceIcon(*rect, world);
    return;
  }
  object.SetWorldPosition({world.x, world.y});
}

}  // namespace

// ---- darkening ----

void HardTutorialBlockOutlineController::Clear() {
  // The set and the layer are emptied together. Darken picks tile shapes from the set, so cells
  // left in it would bend the edges of the next picture.
  _darkened.clear();
  if (_layer) _layer->Clear();
}

// Darkens the board and a margin around it, except for the given cells. An empty list darkens
// everything, and positions outside that area or given twice change nothing.
void HardTutorialBlockOutlineController::SetHighlightedBlocks(const std::vector<Vector2Int>& positions) {
  Clear();
  // At the loading start the board of the new level is not laid out yet: the layer
  // follows it here too.
  PlaceLayer();
  const std::set<Vector2Int> open(positions.begin(), positions.end());
  const RectInt size = _levelModel.Size();
  const std::int32_t w = size.max().x - size.min().x;
  const std::int32_t h = size.max().y - size.min().y;
  const std::int32_t x0 = size.min().x;
  const std::int32_t y0 = size.min().y;
  // The last column is x0 + w + Margin - 1. With x0 = 0, w = 9 and a Margin of 2, x runs from -2
  // to 10, which is 13 columns.
  for (std::int32_t x = x0 - Margin; x <= x0 + w + Margin - 1; ++x)
    for (std::int32_t y = y0 - Margin; y <= y0 + h + Margin - 1; ++y)
      if (!open.count({x, y})) Darken({x, y});
}

// Tiles belong to the corners between cells, not to the cells. A cell touches four corners, and
// each corner's tile depends on which of the four cells around it are dark. For a lone cell (3,
// 4), corner (3, 4) gets mask 2, (4, 4) gets 1, (3, 5) gets 8 and (4, 5) gets 4.
void HardTutorialBlockOutlineController::Darken(Vector2Int cell) {
  // Goes in before the masks are taken, so that the cell counts in its own four corners.
  // Neighbours darkened later ask for the shared corners again with a fuller mask.
  _darkened.insert(cell);
  for (std::int32_t dy = 0; dy <= 1; ++dy)
    for (std::int32_t dx = 0; dx <= 1; ++dx) {
      const Vector2Int p{cell.x + dx, cell.y + dy};
      std::int32_t mask = 0;
      if (_darkened.count({p.x - 1, p.y})) mask |= 1;
      if (_darkened.count({p.x, p.y})) mask |= 2;
      if (_darkened.count({p.x - 1, p.y - 1})) mask |= 4;
      if (_darkened.count({p.x, p.y - 1})) mask |= 8;
      // Masks from 1 to 15 become tile indices 0 to 14. A mask of 0 would ask for index -1.
      if (mask == 0 || !_layer) continue;
      // A tile may arrive in a later frame, when the layer may be gone with its scene.
      _tileProvider.GetTile(ETilemapTileType::Conveyor, mask - 1,
                            [this, alive = _alive.Watch(), p](const TileAsset* tile) {
                              if (alive && tile && _layer) _layer->SetTile(p, *tile);
                            });
    }
}

void HardTutorialBlockOutlineController::OnLevelLoadingStart() {
  // The layer is made and set up once, then kept for later levels; only its position is renewed.
  // If the factory returns null, the next loading start tries again, and the other methods do
  // without a layer until then.
  if (!_layer) {
    _layer = _layerFactory.CreateLayer();
    if (!_layer) return;
    // Darken counts tiles by cell corners, hence no shift towards the middle of a cell.
    _layer->SetTileMapAnchor({0.0f, 0.0f, 0.0f});
    _layer->SetColor(Colour);
    _layer->SetSortingLayer(SortingLayer);
  }
  PlaceLayer();
}

void HardTutorialBlockOutlineController::PlaceLayer() {
  if (!_layer) return;
  // The layer takes the board's x and y, so that its cells line up with the board's cells.
  const engine::Vec3 origin = _levelView.PositionForTilemap();
  _layer->Transform().SetWorldPosition({origin.x, origin.y});
}

void HardTutorialBlockOutlineController::Dispose() {
  if (_layer) _layer->Destroy();
  // Cleared so that a tile arriving late, or a second Dispose, finds no layer to touch.
  _layer = nullptr;
}

// ---- the outline of a panel element ----

void HardTutorialUIOutlineView::BindView(std::string_view templateName) {
  // The view keeps plain pointers to its two children, which belong to the template's object tree.
  _outlineOrigin = &engine::BindChild(Owner(), "Outline", templateName);
  _arrowOrigin = &engine::BindChild(Owner(), "Arrow", templateName);
  Owner().SetActive(false);
}

// Takes a point in the board's world. The frame lives on a canvas, so the point is converted
// before OutlineInterfacePosition places it.
void HardTutorialUIOutlineView::OutlinePosition(engine::Vec3 position, engine::Vec2 arrowAnchor) {
  Owner().SetActive(true);
  engine::Canvas* canvas = engine::FindCanvas(Owner());
  const engine::Vec2 screen = canvas ? canvas->RootCanvas().ScreenSize() : engine::Vec2{};
  // Without a canvas or a real screen size there is nothing to convert with, so the point is used
  // as it is.
  if (!canvas || screen.x <= 0.0f || screen.y <= 0.0f) {
    OutlineInterfacePosition(position, arrowAnchor);
    return;
  }
  // Board world to screen by the main camera, then into the canvas's space.
  const engine::Scene& scene = Owner().GetScene();
  const engine::Vec2 onScreen =
      engine::ViewMatrix(scene, engine::FindMainCamera(scene), static_cast<int>(screen.x), static_cast<int>(screen.y))
          .Apply({position.x, position.y});
  const engine::GameObject* parent = Owner().Parent();
  // Undoes the parent's own mapping to the screen. If the parent is drawn at half size with no
  // shift, screen point (200, 100) becomes (400, 200) in its space.
  const engine::Vec2 inCanvas =
      parent ? canvas->RootCanvas().ObjectToScreen(*parent).Inverse().Apply(onScreen) : onScreen;
  // Back to world coordinates, because PlaceAt expects a world position and not one local to the
  // parent.
  const engine::Vec2 world = parent ? parent->WorldMatrix().Apply(inCanvas) : inCanvas;
  OutlineInterfacePosition({world.x, world.y, position.z}, arrowAnchor);
}

// Takes a point already in the interface's world space. The arrowAnchor is the direction the arrow
// points in; its length should be 1, since it scales the arrow's distance but not its angle.
void HardTutorialUIOutlineView::OutlineInterfacePosition(engine::Vec3 position, engine::Vec2 arrowAnchor) {
  Owner().SetActive(true);
  // Hidden until now, so the canvas has not laid the view out: the frame is placed
  // inside the view's rectangle.
  if (auto* rect = Owner().GetComponent<engine::RectTransform>(); rect && !rect->HasLayout())
    if (engine::Canvas* canvas = engine::FindCanvas(Owner())) canvas->UpdateLayout();
  PlaceAt(*_outlineOrigin, position);
  // The arrow's right axis along the anchor, beside the frame on the side it comes from.
  _arrowOrigin->GetTransform().localEulerAngles.z = std::atan2(arrowAnchor.y, arrowAnchor.x) * 180.0f / 3.14159265f;
  if (auto* frame = _outlineOrigin->GetComponent<engine::RectTransform>()) {
    if (auto* arrow = _arrowOrigin->GetComponent<engine::RectTransform>()) {
      const engine::Vec2 at = frame->AnchoredPosition();
      // Half of each width, so the two touch without overlapping. A frame 120 wide and an arrow 40
      // wide give 80: for the direction (1, 0) the arrow stands 80 to the left of the frame and
      // points right at it. The widths are used for vertical directions too.
      const float reach = 0.5f * frame->SizeDelta().x + 0.5f * arrow->SizeDelta().x;
      // Anchored positions can be compared only under equal anchors, so the arrow takes the
      // frame's before its position is set.
      arrow->SetAnchors(frame->AnchorMin(), frame->AnchorMax());
      arrow->SetAnchoredPosition({at.x - arrowAnchor.x * reach, at.y - arrowAnchor.y * reach});
    }
  }
}

void HardTutorialUIOutlineView::Hide() { Owner().SetActive(false); }

bool HardTutorialUIOutlineView::IsShown() const { return Owner().ActiveSelf(); }

// ---- the hand ----

void HardTutorialHandView::BindView(std::string_view templateName) {
  _animation = &BindOwnComponent<engine::ClipPlayer>(Owner(), templateName, "ClipPlayer");
  Owner().SetActive(false);
}

void HardTutorialHandView::Hide() {
  // Play may still be waiting out its delay; stopping it keeps the clip from starting after the
  // hand is gone.
  StopAllRoutines();
  _animation->Stop();
  Owner().SetActive(false);
}

// The hand appears at once, but its clip starts only after the delay in Play.
void HardTutorialHandView::Show(engine::Vec3 atPosition, ETutorialHandAnimationType withAnimation) {
  Owner().SetActive(true);
  Owner().SetWorldPosition({atPosition.x, atPosition.y});
  StartRoutine(Play(withAnimation));
}

bool HardTutorialHandView::IsShown() const { return Owner().ActiveSelf(); }

engine::Routine HardTutorialHandView::Play(ETutorialHandAnimationType animation) {
  co_await engine::WaitForSeconds{_animationDelay};
  const auto it = _animationNames.find(animation);
  // A type with no clip in the template is no error: the hand just stands still at its place.
  if (it != _animationNames.end()) _animation->Play(it->second);
}

// ---- the text box ----

void HardTutorialTextView::BindView(std::string_view templateName) {
  _canvas = &BindOwnComponent<engine::Canvas>(Owner(), templateName, "Canvas");
  _stateAnimation = &BindOwnComponent<ui::FadingStateAnimation>(Owner(), templateName, "FadingStateAnimation");
  _transform = &engine::BindChildComponent<engine::RectTransform>(Owner(), "Box", templateName);
  _text = &engine::BindChildComponent<engine::UiText>(Owner(), "Text", templateName);
  // Puts the animation in its hidden state before the object is switched off, so the first Show
  // fades in from there. The value 100 replaces the usual 1, as in HideAtOnce, to get there
  // without a visible fade.
  _stateAnimation->SetState(false, 100.0f);
  Owner().SetActive(false);
}

void HardTutorialTextView::Show(const std::string& text, engine::Vec2 anchor, engine::Vec2 offset, bool isFlip) {
  // The flip mirrors the box, and the text gets the same factor. With Text under Box the two
  // multiply, -1 times -1 is 1, and the letters still read the right way round.
  const engine::Vec3 scale{isFlip ? -1.0f : 1.0f, 1.0f, 1.0f};
  _transform->Owner().GetTransform().localScale = scale;
  _text->Owner().GetTransform().localScale = scale;
  _text->SetText(text);
  _transform->SetAnchors(anchor, anchor);
  // Pulls the box inwards from the screen edge it is fixed to. With a width of 600, an anchor x of
  // 0 shifts it by +300, 0.5 by 0 and 1 by -300, so a box pivoted at its centre stays on the
  // screen. The placement's offset is added on top.
  _transform->SetAnchoredPosition({offset.x + static_cast<float>(_width) * (0.5f - anchor.x),
                                   offset.y + static_cast<float>(_height) * (0.5f - anchor.y)});
  Owner().SetActive(true);
  _stateAnimation->SetState(true, 1.0f);
}

void HardTutorialTextView::SetCanvasScalerMatch(float match) {
  // The match value has a meaning only when the canvas scales with the screen size; in other modes
  // it is left alone.
  if (_canvas->ScaleMode() == engine::CanvasScaleMode::ScaleWithScreenSize) _canvas->SetMatchWidthOrHeight(match);
}

// Only starts the fade; the object is not switched off here.
void HardTutorialTextView::Hide() { _stateAnimation->SetState(false, 1.0f); }

void HardTutorialTextView::HideAtOnce() { _stateAnimation->SetState(false, 100.0f); }

// Being active is not enough, since neither way of hiding switches the object off.
bool HardTutorialTextView::IsShown() const { return Owner().ActiveSelf() && _stateAnimation->IsAppear(); }

const std::string& HardTutorialTextView::Text() const { return _text->Text(); }

// ---- placements ----

const IHardTutorialSettingsData* HardTutorialSettingsDatabase::GetOffsetForLevel(const std::string& lvlName,
                                                                                 int step) const {
  // The name must match exactly, and the first entry wins if a level and step occur twice. The
  // pointer leads into the list, so it is good only while the database lives and its list is
  // unchanged.
  for (const HardTutorialLevelSettings& entry : _levelSettings)
    if (entry.LevelName == lvlName && entry.Step == step) return &entry;
  return nullptr;
}

namespace {

// A point on the screen, written [x, y].
const codec::Custom<engine::Vec2>& ScreenPointKind() {
  // Built on first use and never freed, so no destructor runs at exit while something may still
  // use it. The codecs below do the same.
  static const auto& kind = *new codec::Custom<engine::Vec2>{
      [](const codec::json& value, engine::Vec2& out, const codec::Context& context) -> engine::Result<void> {
        std::array<float, 2> xy{};
        // On a bad value the error goes back before the point is touched.
        if (auto read = codec::Numbers<2>{"[x, y]"}.Read(value, xy, context); !read) return read;
        out = {xy[0], xy[1]};
        return {};
      },
      [](const engine::Vec2& point) {
        return codec::Numbers<2>{"[x, y]"}.Write({point.x, point.y});
      }};
  return kind;
}

const codec::Record<HardTutorialSettingsDatabase>& HardTutorialSettingsCodec() {
  using S = HardTutorialLevelSettings;
  constexpr auto kRequired = codec::Presence::Required;
  // An entry must have its level, step and text id; flip, anchor and offset may be left out.
  static const auto& level = *new auto(codec::Record<S>(codec::Rules::Content)
                                           .Field("LevelName", &S::LevelName, codec::Text{}, kRequired)
                                           .Field("Step", &S::Step, {}, kRequired)
                                           .Field("_localizationId", &S::_localizationId, codec::Text{}, kRequired)
                                           .Field("_isFlipX", &S::_isFlipX)
                                           .Field("_anchor", &S::_anchor, ScreenPointKind())
                                           .Field("_offset", &S::_offset, ScreenPointKind()));
  static const auto& codec =
      *new auto(codec::Record<HardTutorialSettingsDatabase>(codec::Rules::Content)
                    .Field("_levelSettings", &HardTutorialSettingsDatabase::_levelSettings, codec::ListOf<S>(level)));
  return codec;
}

}  // namespace

engine::Result<HardTutorialSettingsDatabase> LoadHardTutorialSettings(const std::string& path) {
  return engine::LoadFile(path, [](const std::string& text) -> engine::Result<HardTutorialSettingsDatabase> {
    // Every game of a process reads the same shipped text: its parse is shared, read only.
    const auto root = codec::ParseContentText(text);
    // Text such as [1, 2] is valid JSON but no settings object, so it is turned down before the
    // fields are read.
    if (!root->is_object()) return engine::LoadError::At({}, "not a JSON object");
    return HardTutorialSettingsCodec().ReadValue(*root);
  });
}

// ---- the text ----

HardTutorialTextView& HardTutorialText::View() {
  // Asked before Get(), which makes the box; this way the scaler match is set once, on creation.
  const bool made = _view.IsCreated();
  HardTutorialTextView& view = _view.Get();
  if (!made) view.SetCanvasScalerMatch(_canvasMatch.GetCanvasScalerMatch(ui::ECanvasType::HardTutorialText));
  return view;
}

void HardTutorialText::Show(const std::string& text, engine::Vec2 anchor, bool isFlip) {
  View().Show(text, anchor, {}, isFlip);
}

void HardTutorialText::Show(contracts::EHardTutorialType tutorialType, int step) {
  // With no placement, View() is not reached, so no box is made and one already on screen stays as
  // it is.
  if (const IHardTutorialSettingsData* placement = _settings.GetOffsetForLevel(tutorialType, step)) Place(*placement);
}

void HardTutorialText::HideAtOnce() {
  // TryGet does not make the box: hiding before the first show has no effect.
  if (HardTutorialTextView* view = _view.TryGet()) view->HideAtOnce();
}

void HardTutorialText::Hide() {
  if (HardTutorialTextView* view = _view.TryGet()) view->Hide();
}

void HardTutorialText::ShowCoreTutorial(const std::string& lvlName, int step) {
  if (const IHardTutorialSettingsData* placement = _settings.GetOffsetForLevel(lvlName, step)) Place(*placement);
}

void HardTutorialText::Place(const IHardTutorialSettingsData& placement) {
  // The string is fetched at each show, so the box gets what the localization returns at that
  // moment.
  View().Show(_localization.Get(placement.LocalizationId()), placement.Anchor(), placement.Offset(),
              placement.IsFlipX());
}

// ---- template components ----

void RegisterHardTutorialComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("HardTutorialUIOutlineView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<HardTutorialUIOutlineView>();
                              });
  templates.RegisterComponent("HardTutorialHandView",
                              [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = o.AddComponent<HardTutorialHandView>();
                                // The view's own value serves as the default when the template
                                // gives none.
                                view._animationDelay = p.GetFloat("animationDelay", view._animationDelay);
                                static const std::pair<const char*, ETutorialHandAnimationType> kTypes[] = {
                                    {"SWIPE_DOWN", ETutorialHandAnimationType::SWIPE_DOWN},
                                    {"DOUBLE_TAP", ETutorialHandAnimationType::DOUBLE_TAP},
                                    {"SWIPE_LEFT", ETutorialHandAnimationType::SWIPE_LEFT},
                                    {"SWIPE_RIGHT", ETutorialHandAnimationType::SWIPE_RIGHT},
                                    {"TAP", ETutorialHandAnimationType::TAP}};
                                // "TYPE:Clip, TYPE:Clip"; each type at most once.
                                const std::string list = p.GetString("animations");
                                std::size_t start = 0;
                                // In "TAP:Tap, SWIPE_LEFT:Left" the first comma is at 7, so the
                                // first item is "TAP:Tap" and the next starts at 8 with its space,
                                // which trim removes. The last item runs to the end of the list,
                                // and start then lies past it, which ends the loop.
                                while (start < list.size()) {
                                  std::size_t end = list.find(',', start);
                                  if (end == std::string::npos) end = list.size();
                                  std::string item = list.substr(start, end - start);
                                  start = end + 1;
                                  // Cuts spaces only, not tabs; a string of nothing but spaces
                                  // becomes empty.
                                  const auto trim = [](std::string s) {
                                    const auto b = s.find_first_not_of(' ');
                                    const auto e = s.find_last_not_of(' ');
                                    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
                                  };
                                  const auto colon = item.find(':');
                                  // The lines below count on a colon being there:
                                  // std::string::npos + 1 wraps to 0, and the whole item would be
                                  // taken for the clip name.
                                  if (colon == std::string::npos)
                                    p.Fail("animations", "'" + item + "' is not TYPE:Clip");
                                  const std::string type = trim(item.substr(0, colon));
                                  const std::string clip = trim(item.substr(colon + 1));
                                  bool known = false;
                                  for (const auto& [name, value] : kTypes)
                                    if (type == name) {
                                      // The map's emplace keeps the first entry and reports false
                                      // for a repeated type, which is how a double is noticed.
                                      if (!view._animationNames.emplace(value, clip).second)
                                        p.Fail("animations", type + " is given twice");
                                      known = true;
                                    }
                                  // A misspelt type is reported while the template is being built,
                                  // instead of leaving a hand that does not move.
                                  if (!known) p.Fail("animations", "'" + type + "' is no hand animation");
                                }
                                return view;
                              });
  templates.RegisterComponent("HardTutorialTextView",
                              [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = o.AddComponent<HardTutorialTextView>();
                                // Both sizes only feed the edge shift in Show and do not resize
                                // the box, so they have to agree with the Box in the template.
                                view._width = p.GetInt("width", view._width);
                                view._height = p.GetInt("height", view._height);
                                return view;
                              });
}

}  // namespace board
