/*
 * Binds the interface canvases made from templates and sets them up for drawing through the UI
 * camera. Template properties become paths and attach point types on the views; each view's
 * BindView resolves them into weak references, and the providers then read those references. The
 * main provider, the bubble provider and the factory share ApplyCameraSpace, which takes the
 * layer, order and plane distance from the canvas settings and the scaler match from the match
 * service. Views therefore have to be bound before a provider's Initialize. After a view is
 * destroyed the providers' getters fall back to null or a neutral number.
 */
#include "ui/canvas/canvas.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/renderable.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "ui/canvas/cinema_stripes.h"
#include "ui/canvas/ui_tiled_image.h"
#include "ui/panels/shadows_panel.h"
#include "ui/windows/template_view.h"

namespace ui {

namespace {

struct AttachName {
  const char* name;
  EAttachableUiElementType type;
};

// Names accepted in the "attachPoints" property. A new enum value needs a row here before
// templates can use it, since parsing knows only this table.
constexpr AttachName kAttachNames[] = {
    {"None", EAttachableUiElementType::None},
    {"ScreenBlocker", EAttachableUiElementType::ScreenBlocker},
    {"Background", EAttachableUiElementType::Background},
    {"Panel", EAttachableUiElementType::Panel},
    {"Window", EAttachableUiElementType::Window},
    {"RightContainerPanel", EAttachableUiElementType::RightContainerPanel},
    {"CharacterBubble", EAttachableUiElementType::CharacterBubble},
    {"UnderBlocker", EAttachableUiElementType::UnderBlocker},
    {"UIPool", EAttachableUiElementType::UIPool},
    {"LeftContainerPanel", EAttachableUiElementType::LeftContainerPanel},
    {"CentralPanelContainer", EAttachableUiElementType::CentralPanelContainer},
    {"SafeWindow", EAttachableUiElementType::SafeWindow},
    {"WindowExtraBackground", EAttachableUiElementType::WindowExtraBackground},
    {"BottomRightContainerPanel", EAttachableUiElementType::BottomRightContainerPanel},
    {"BlockerFront", EAttachableUiElementType::BlockerFront},
    {"WindowFront", EAttachableUiElementType::WindowFront},
    {"BackgroundFront", EAttachableUiElementType::BackgroundFront},
    {"Bubble", EAttachableUiElementType::Bubble},
    {"BottomLeftContainerPanel", EAttachableUiElementType::BottomLeftContainerPanel},
    {"CentralTopContainer", EAttachableUiElementType::CentralTopContainer},
    {"EventHeartsAndCoins", EAttachableUiElementType::EventHeartsAndCoins},
    {"EventRoomQuests", EAttachableUiElementType::EventRoomQuests},
};

// Strips spaces only; tabs and line breaks stay. For " Panel " the first kept index is 1 and the
// last is 5, so 5 - 1 + 1 = 5 characters are taken. Text of spaces alone gives an empty string.
std::string Trim(const std::string& s) {
  const auto start = s.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  return s.substr(start, s.find_last_not_of(' ') - start + 1);
}

// Sizes are compared first, so std::equal never reads past the end of b. The casts matter because
// std::tolower is undefined for negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

engine::Canvas& RequireCanvas(engine::GameObject& object, std::string_view templateName) {
  if (auto* canvas = object.GetComponent<engine::Canvas>()) return *canvas;
  throw engine::TemplateError(
      std::string(templateName), object.Name(),
      "template '" + std::string(templateName) + "': '" + object.Name() + "' needs a Canvas beside its view");
}

// The canvas doubles as its own scaler, but only in the scale-with-screen-size mode. Null tells
// callers that there is no match, resolution or viewport to set.
engine::Canvas* ScalerOf(engine::Canvas* canvas) {
  return canvas && canvas->ScaleMode() == engine::CanvasScaleMode::ScaleWithScreenSize ? canvas : nullptr;
}

// Reads a comma-separated list: "Panel:Root/Panel, Window:Root/Windows" gives two entries. Each is
// split at its first colon, so a path may itself contain colons.
std::vector<CanvasUIProviderView::Entry> ReadAttachPoints(const engine::TemplateProperties& p) {
  std::vector<CanvasUIProviderView::Entry> entries;
  std::stringstream list(p.GetString("attachPoints"));
  std::string item;
  while (std::getline(list, item, ',')) {
    item = Trim(item);
    // Blank pieces are skipped, so a trailing or doubled comma does no harm.
    if (item.empty()) continue;
    const auto colon = item.find(':');
    // Rejects a missing colon, an empty name and an empty path. The item is already trimmed, so
    // "Panel: " has become "Panel:" and is caught by the last test.
    if (colon == std::string::npos || colon == 0 || colon + 1 == item.size())
      p.Fail("attachPoints", "entry '" + item + "' is not \"<attach point type>:<child path>\"");
    EAttachableUiElementType type{};
    const std::string name = Trim(item.substr(0, colon));
    if (!ParseAttachableUiElementType(name, type))
      p.Fail("attachPoints", "entry '" + item + "': '" + name + "' names no attach point type");
    // FindAttachPoint returns the first match for a type, so a second entry of the same type could
    // never be reached.
    for (const auto& e : entries)
      if (e.type == type) p.Fail("attachPoints", "attach point type '" + name + "' is listed twice");
    entries.push_back({type, Trim(item.substr(colon + 1))});
  }
  return entries;
}

}  // namespace

// Case does not matter here, so "UI" and "ui" give the same layer. An unknown name is not fatal:
// it logs a warning and falls back to the interface layer, which keeps the canvas drawn.
int SortingLayerId(std::string_view name) {
  const engine::SortingLayerTable table = SortingLayers::Table();
  for (const auto& layer : table.Layers())
    if (EqualsNoCase(name, layer.name)) return layer.value;
  engine::Log::Warning("Canvas: unknown sorting layer '" + std::string(name) + "', drawn on the interface layer");
  return SortingLayers::Ui;
}

// The match is exact, including case, unlike the sorting layer lookup. On failure `out` keeps its
// former value, so callers must test the result before using it.
bool ParseAttachableUiElementType(std::string_view name, EAttachableUiElementType& out) {
  for (const auto& entry : kAttachNames)
    if (name == entry.name) {
      out = entry.type;
      return true;
    }
  return false;
}

// ---- render settings ----

void CanvasRenderSettings::SetRenderMode(ECanvasRenderMode mode) {
  _renderMode = mode;
  // The other modes stop here and keep the camera and sorting layer they had; ApplyCameraSpace
  // sets both itself after choosing the camera mode.
  if (mode != ECanvasRenderMode::ScreenSpaceOverlay) return;
  // Overlay drawing uses no world camera, so the reference is dropped and the canvas moves to the
  // overlay layer.
  _camera = {};
  if (auto* canvas = Owner().GetComponent<engine::Canvas>()) canvas->SetSortingLayer(kOverlaySortingLayer);
}

void CanvasRenderSettings::SetWorldCamera(engine::Camera* camera) {
  _camera = camera ? camera->Owner().Weak(camera) : engine::WeakRef<engine::Camera>{};
}

// Adds the settings component on first use, so templates need not list it and later calls find the
// same one. Even a caller that only wants to read a value may thereby add a component to the
// canvas object.
CanvasRenderSettings& RenderSettingsOf(engine::Canvas& canvas) {
  if (auto* settings = canvas.Owner().GetComponent<CanvasRenderSettings>()) return *settings;
  return canvas.Owner().AddComponent<CanvasRenderSettings>();
}

// Precondition: the canvas is bound, while `scaler` may be null. The two halves are independent:
// without settings for this canvas type the mode, camera, layer, order and plane distance stay as
// they were, yet the scaler match is still applied.
void ApplyCameraSpace(engine::Canvas& canvas, engine::Canvas* scaler, ECanvasType canvasType,
                      const ICanvasSettingsDataProvider& settings, IUICamera& camera, const ICanvasMatch& match) {
  if (const CanvasRenderModeData* data = settings.GetCanvasData(canvasType)) {
    auto& render = RenderSettingsOf(canvas);
    render.SetRenderMode(ECanvasRenderMode::ScreenSpaceCamera);
    render.SetWorldCamera(camera.Source());
    canvas.SetSortingLayer(SortingLayerId(data->CameraSpaceData.SortingLayerName));
    canvas.SetSortingOrder(data->Order);
    render.SetPlaneDistance(data->CameraSpaceData.PlaneDistance);
  }
  // The match depends on the canvas type, so different canvases may weigh width and height
  // differently on the same screen.
  if (scaler) scaler->SetMatchWidthOrHeight(match.GetCanvasScalerMatch(canvasType));
}

// ---- views ----

void CanvasUIProviderView::SetEntries(std::vector<Entry> attachPoints, std::string shadowsPanelPath,
                                      std::string cinemaStripesPath) {
  _entries = std::move(attachPoints);
  _shadowsPanelPath = std::move(shadowsPanelPath);
  _cinemaStripesPath = std::move(cinemaStripesPath);
}

// Resolves the stored paths, which must have been given through SetEntries before this call. The
// Canvas and its scaling mode are required, while the shadows panel and cinema stripes are
// optional and are looked up only when their path is not empty.
void CanvasUIProviderView::BindView(std::string_view templateName) {
  engine::Canvas& canvas = RequireCanvas(Owner(), templateName);
  if (!ScalerOf(&canvas))
    throw engine::TemplateError(std::string(templateName), Owner().Name(),
                                "template '" + std::string(templateName) +
                                    "': the main canvas must scale with the screen size (its scaler is required)");
  _canvas = Owner().Weak(&canvas);
  // Both references name the same object, because the canvas carries the scaler settings; the mode
  // was checked just above.
  _canvasScaler = _canvas;
  // Cleared first so that binding again does not list every attach point twice.
  _attachPoints.clear();
  for (const auto& entry : _entries) {
    engine::GameObject& node = engine::BindChild(Owner(), entry.path, templateName);
    _attachPoints.push_back({node.Weak(), entry.type});
  }
  if (!_shadowsPanelPath.empty()) {
    auto& shadows = engine::BindChildComponent<ui::ShadowsPanelView>(Owner(), _shadowsPanelPath, templateName);
    // The nested view has paths of its own to resolve, so it is bound here as part of the main
    // view, under the same template name for errors.
    shadows.BindView(templateName);
    _shadowsPanelView = shadows.Owner().Weak(&shadows);
  }
  if (!_cinemaStripesPath.empty())
    _cinemaStripesView = engine::BindChild(Owner(), _cinemaStripesPath, templateName).Weak();
}

void CanvasView::BindView(std::string_view templateName) {
  engine::Canvas& canvas = RequireCanvas(Owner(), templateName);
  _canvas = Owner().Weak(&canvas);
}

// Worked out on each call rather than stored, so a later change of scale mode is followed.
engine::Canvas* CanvasView::CanvasScaler() const { return ScalerOf(_canvas.Get()); }

// Does nothing before BindView or after the canvas is gone, as the weak reference is then empty.
void CanvasView::SetRenderMode(ECanvasRenderMode mode) {
  if (auto* canvas = _canvas.Get()) RenderSettingsOf(*canvas).SetRenderMode(mode);
}

void CanvasView::SetCanvasScalerMatch(float match) {
  if (auto* scaler = CanvasScaler()) scaler->SetMatchWidthOrHeight(match);
}

// Destroys the whole object, not just this component, so the caller must not use the view
// reference afterwards.
void CanvasView::Unload() { Owner().Destroy(); }

void BubbleCanvasView::BindView(std::string_view templateName) {
  engine::Canvas& canvas = RequireCanvas(Owner(), templateName);
  _canvas = Owner().Weak(&canvas);
  // The bubble area is mandatory, unlike the main canvas's optional panels: its path is always
  // looked up.
  _bubbleArea = engine::BindChild(Owner(), _bubbleAreaPath, templateName).Weak();
}

engine::Canvas* BubbleCanvasView::CanvasScaler() const { return ScalerOf(_canvas.Get()); }

void CanvasSortingUIOverride::OnEnable() {
  // Applies once in the component's life. Hiding and showing the object again does not overwrite
  // sorting values that were set elsewhere in the meantime.
  if (_applied) return;
  _applied = true;
  Apply();
}

void CanvasSortingUIOverride::Apply() {
  engine::Canvas* canvas = nullptr;
  // "." means the Canvas on this object and any other text is a child path. An empty path, a
  // missing child or a child without a Canvas all end in the logged error, with nothing changed.
  if (_canvasPath == ".")
    canvas = Owner().GetComponent<engine::Canvas>();
  else if (!_canvasPath.empty())
    if (auto* object = Owner().Find(_canvasPath)) canvas = object->GetComponent<engine::Canvas>();
  if (!canvas) {
    engine::Log::Error("CanvasSortingOverride: canvas on object " + Owner().Name() + " is not set");
    return;
  }
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayer(SortingLayers::Ui);
  canvas->SetSortingOrder(_sortingOrder);
}

// ---- services ----

CanvasUIProvider::CanvasUIProvider(CanvasUIProviderView& view, IUICamera& mainCamera,
                                   ICanvasSettingsDataProvider& canvasSettingsDataProvider, ICanvasMatch& canvasMatch)
    : _view(view.Owner().Weak(&view)),
      _mainCamera(mainCamera),
      _canvasSettingsDataProvider(canvasSettingsDataProvider),
      _canvasMatch(canvasMatch) {}

// Needs a bound view, since BindView fills the canvas and the attach points read here. Until this
// has run FindAttachPoint returns null for every type, so services that attach their views must
// come later.
void CanvasUIProvider::Initialize() {
  auto* view = _view.Get();
  if (!view) return;
  if (auto* canvas = view->Canvas())
    ApplyCameraSpace(*canvas, view->CanvasScaler(), ECanvasType::UICanvas, _canvasSettingsDataProvider, _mainCamera,
                     _canvasMatch);
  _attachPoints = view->AttachPoints();
}

// Destroys the view's object first and then empties the list, so later attach point lookups return
// null.
void CanvasUIProvider::Dispose() {
  if (auto* view = _view.Get()) view->Owner().Destroy();
  _attachPoints.clear();
}

float CanvasUIProvider::ScaleFactor() const {
  auto* view = _view.Get();
  auto* canvas = view ? view->Canvas() : nullptr;
  // 1 is neutral for callers that multiply or divide by the factor, where 0 would not be.
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

// Goes through RenderSettingsOf, so asking for the distance also creates the settings component if
// the canvas has none yet. Without a canvas the answer is 0.
float CanvasUIProvider::PlaneDistance() const {
  auto* view = _view.Get();
  auto* canvas = view ? view->Canvas() : nullptr;
  return canvas ? RenderSettingsOf(*canvas).PlaneDistance() : 0.0f;
}

ShadowsPanelView* CanvasUIProvider::ShadowsPanelView() const {
  auto* view = _view.Get();
  return view ? view->ShadowsPanelView() : nullptr;
}

engine::GameObject* CanvasUIProvider::CinemaStripesView() const {
  auto* view = _view.Get();
  return view ? view->CinemaStripesView() : nullptr;
}

// Null has two meanings: the type was not listed in the template, or its node has since been
// destroyed. Callers have to handle null in both cases.
engine::GameObject* CanvasUIProvider::FindAttachPoint(EAttachableUiElementType type) {
  for (const auto& point : _attachPoints)
    if (point._elementType == type) return point._transform.Get();
  return nullptr;
}

void CanvasUIProvider::SetReferenceResolution(engine::Vec2 resolution) {
  auto* view = _view.Get();
  // The view and its scaler are tested together: with either one missing the call is dropped and
  // the value is not remembered for later.
  if (auto* scaler = view ? view->CanvasScaler() : nullptr) scaler->SetReferenceResolution(resolution);
}

void CanvasUIProvider::SetViewport(engine::ViewportRect viewport) {
  auto* view = _view.Get();
  if (auto* scaler = view ? view->CanvasScaler() : nullptr) scaler->SetViewport(viewport);
}

void CanvasUIProvider::SetShown(bool shown) {
  // Switches the root object, which hides or shows everything attached below it without touching
  // the attach points.
  if (auto* view = _view.Get()) view->Owner().SetActive(shown);
}

void CanvasUIProvider::SetCanvasScalerMatch(float match) {
  auto* view = _view.Get();
  if (auto* scaler = view ? view->CanvasScaler() : nullptr) scaler->SetMatchWidthOrHeight(match);
}

CanvasFactory::CanvasFactory(engine::TemplateLibrary& templates, engine::Scene& scene,
                             const CanvasViewTemplate& canvasView,
                             ICanvasSettingsDataProvider& canvasSettingsDataProvider, IUICamera& camera,
                             ICanvasMatch& canvasMatch)
    : _templates(templates),
      _scene(scene),
      _canvasView(canvasView.Name),
      _canvasSettingsDataProvider(canvasSettingsDataProvider),
      _camera(camera),
      _canvasMatch(canvasMatch) {}

// Makes a new view at the scene root on each call and keeps no reference to it, so the caller ends
// its life, for instance with Unload. The canvas is dereferenced without a test, so the view must
// come back from InstantiateTemplateView already bound.
CanvasView& CanvasFactory::Create(ECanvasType canvasType) {
  auto& view = InstantiateTemplateView<CanvasView>(_templates, _canvasView, _scene, nullptr);
  ApplyCameraSpace(*view.Canvas(), view.CanvasScaler(), canvasType, _canvasSettingsDataProvider, _camera, _canvasMatch);
  return view;
}

BubbleCanvasProvider::BubbleCanvasProvider(BubbleCanvasView& view, IUICamera& camera,
                                           ICanvasSettingsDataProvider& canvasSettingsDataProvider,
                                           ICanvasMatch& canvasMatch)
    : _view(view.Owner().Weak(&view)),
      _camera(camera),
      _canvasSettingsDataProvider(canvasSettingsDataProvider),
      _canvasMatch(canvasMatch) {}

void BubbleCanvasProvider::Initialize() {
  auto* view = _view.Get();
  // An unbound view has no canvas, so calling this before BindView leaves the bubble canvas
  // without its camera, layer and scaler match.
  if (!view || !view->Canvas()) return;
  ApplyCameraSpace(*view->Canvas(), view->CanvasScaler(), ECanvasType::BubbleDialog, _canvasSettingsDataProvider,
                   _camera, _canvasMatch);
}

// The view's object goes as a whole, so the bubble area and canvas getters return null afterwards.
void BubbleCanvasProvider::Dispose() {
  if (auto* view = _view.Get()) view->Owner().Destroy();
}

engine::GameObject* BubbleCanvasProvider::BubbleArea() const {
  auto* view = _view.Get();
  return view ? view->BubbleArea() : nullptr;
}

engine::Canvas* BubbleCanvasProvider::Canvas() const {
  auto* view = _view.Get();
  return view ? view->Canvas() : nullptr;
}

// Registers the canvas views and, through their own functions, the cinema stripes and tiled image
// components. The factories here only store property values; children are looked up later, when
// the whole object tree can be searched.
void RegisterCanvasComponents(engine::TemplateLibrary& library) {
  RegisterCinemaStripesComponents(library);
  library.RegisterComponent("CanvasUIProviderView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<CanvasUIProviderView>();
                              // The attach point list is parsed now, so a bad entry is reported
                              // while the template is being read, but whether its child path
                              // exists shows only in BindView.
                              view.SetEntries(ReadAttachPoints(p), p.GetString("shadowsPanel"),
                                              p.GetString("cinemaStripes"));
                              return view;
                            });
  library.RegisterComponent("CanvasView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<CanvasView>();
                            });
  library.RegisterComponent("BubbleCanvasView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              // Checked before the component is added, because this path has no
                              // usable default.
                              if (!p.Has("bubbleArea")) p.Fail("bubbleArea", "the bubble area's child path is needed");
                              auto& view = object.AddComponent<BubbleCanvasView>();
                              view.SetBubbleAreaPath(p.GetString("bubbleArea"));
                              return view;
                            });
  library.RegisterComponent("CanvasSortingUIOverride",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& c = object.AddComponent<CanvasSortingUIOverride>();
                              c.SetCanvasPath(p.GetString("canvas"));
                              // Without the property the canvas gets order 0 on the interface
                              // layer.
                              c.SetSortingOrder(p.GetInt("sortingOrder", 0));
                              return c;
                            });
  RegisterTiledImageComponent(library);
}

}  // namespace ui
