#pragma once
// The scene's interface canvases: the main canvas with its attach points, canvases
// made on request by the factory, the speech-bubble canvas, and the one set-up by
// which each is drawn for the scene's interface camera with its kind's sorting and
// width-or-height weight.
//
// Our toolkit's canvas draws in screen space at its own sorting layer and order and
// carries its own scaler (reference resolution and weight), so "camera space" here
// means: drawn at the kind's layer and order, with the camera and plane distance kept
// beside the canvas for features that place world points on it. "Overlay" draws the
// canvas above everything, curtains included.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/initialization.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/canvas/ui_camera.h"
#include "ui/sorting_layers.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/window_type.h"

namespace engine {
class Camera;
class Canvas;
class TemplateLibrary;
}  // namespace engine

namespace ui {

class ShadowsPanelView;

enum class ECanvasRenderMode : std::int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

// Above the curtains: where overlay canvases draw.
inline constexpr int kOverlaySortingLayer = SortingLayers::Curtains + 1000;

// The sorting layer of a settings name ("UI", "Ui", "Background", ...; case does not
// matter). An unknown name is logged and gives the interface layer.
int SortingLayerId(std::string_view name);

// "Window" -> EAttachableUiElementType::Window; false for an unknown name.
bool ParseAttachableUiElementType(std::string_view name, EAttachableUiElementType& out);

// What the toolkit's canvas does not hold: its render mode, the camera that draws it
// and its plane distance. Lives on the canvas's object.
class CanvasRenderSettings : public engine::Component {
 public:
  ECanvasRenderMode RenderMode() const { return _renderMode; }
  // Overlay also moves the canvas to the overlay layer and forgets the camera.
  void SetRenderMode(ECanvasRenderMode mode);
  engine::Camera* WorldCamera() const { return _camera.Get(); }
  void SetWorldCamera(engine::Camera* camera);
  float PlaneDistance() const { return _planeDistance; }
  void SetPlaneDistance(float distance) { _planeDistance = distance; }

 private:
  ECanvasRenderMode _renderMode = ECanvasRenderMode::ScreenSpaceCamera;
  engine::WeakRef<engine::Camera> _camera;
  float _planeDistance = 100.0f;
};

// The render settings on the canvas's object, added when missing.
CanvasRenderSettings& RenderSettingsOf(engine::Canvas& canvas);

// The set-up of a canvas of kind `canvasType`: with settings for the kind, camera
// space for the scope's camera at the kind's layer, order and plane distance (without
// them the template's rendering stays); then, when there is a scaler, the kind's weight.
void ApplyCameraSpace(engine::Canvas& canvas, engine::Canvas* scaler, ECanvasType canvasType,
                      const ICanvasSettingsDataProvider& settings, IUICamera& camera, const ICanvasMatch& match);

struct CanvasAttachPointData {
  engine::WeakRef<engine::GameObject> _transform;
  EAttachableUiElementType _elementType = EAttachableUiElementType::None;
};

// On the main interface canvas's root (template component "CanvasUIProviderView"):
//   { "type": "CanvasUIProviderView", "attachPoints": "Background:Background, Window:Window",
//     "shadowsPanel": "ShadowsPanel", "cinemaStripes": "CinemaStripes" }
// Each attach point is "<EAttachableUiElementType member>:<child path>"; each type at most once.
class CanvasUIProviderView : public engine::Component {
 public:
  struct Entry {
    EAttachableUiElementType type;
    std::string path;
  };
  void SetEntries(std::vector<Entry> attachPoints, std::string shadowsPanelPath, std::string cinemaStripesPath);
  // Binds the canvas and the named children; a missing one is a TemplateError naming
  // the template and the child.
  void BindView(std::string_view templateName);

  engine::Canvas* Canvas() const { return _canvas.Get(); }
  engine::Canvas* CanvasScaler() const { return _canvasScaler.Get(); }
  const std::vector<CanvasAttachPointData>& AttachPoints() const { return _attachPoints; }
  ui::ShadowsPanelView* ShadowsPanelView() const { return _shadowsPanelView.Get(); }
  engine::GameObject* CinemaStripesView() const { return _cinemaStripesView.Get(); }

 private:
  std::vector<Entry> _entries;
  std::string _shadowsPanelPath;
  std::string _cinemaStripesPath;
  engine::WeakRef<engine::Canvas> _canvas;
  engine::WeakRef<engine::Canvas> _canvasScaler;
  std::vector<CanvasAttachPointData> _attachPoints;
  engine::WeakRef<ui::ShadowsPanelView> _shadowsPanelView;
  engine::WeakRef<engine::GameObject> _cinemaStripesView;
};

// The template of factory-made canvases (template component "CanvasView"). The scaler
// is the canvas itself while it scales with the screen size.
class CanvasView : public engine::Component {
 public:
  void BindView(std::string_view templateName);
  engine::GameObject& Transform() const { return Owner(); }
  engine::Canvas* Canvas() const { return _canvas.Get(); }
  engine::Canvas* CanvasScaler() const;
  void SetRenderMode(ECanvasRenderMode mode);
  // Does nothing without a scaler.
  void SetCanvasScalerMatch(float match);
  // Destroys the canvas object (at the end of the frame).
  void Unload();

 private:
  engine::WeakRef<engine::Canvas> _canvas;
};

// The speech-bubble canvas (template component "BubbleCanvasView", "bubbleArea": child path).
class BubbleCanvasView : public engine::Component {
 public:
  void SetBubbleAreaPath(std::string path) { _bubbleAreaPath = std::move(path); }
  void BindView(std::string_view templateName);
  engine::GameObject* BubbleArea() const { return _bubbleArea.Get(); }
  engine::Canvas* Canvas() const { return _canvas.Get(); }
  engine::Canvas* CanvasScaler() const;

 private:
  std::string _bubbleAreaPath;
  engine::WeakRef<engine::GameObject> _bubbleArea;
  engine::WeakRef<engine::Canvas> _canvas;
};

// Lets a nested canvas sort on its own, on the interface layer at `_sortingOrder`
// (template component "CanvasSortingUIOverride", "canvas": child path or "." for its own
// object, "sortingOrder": int). Applied when its object first becomes active.
class CanvasSortingUIOverride : public engine::Component {
 public:
  void SetCanvasPath(std::string path) { _canvasPath = std::move(path); }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  int SortingOrder() const { return _sortingOrder; }
  // Logs and changes nothing when the canvas is not set.
  void Apply();

 protected:
  void OnEnable() override;

 private:
  std::string _canvasPath;
  int _sortingOrder = 0;
  bool _applied = false;
};

class CanvasUIProvider : public ICanvasUIProvider, public app::IOrderedInitializable, public engine::IDisposable {
 public:
  CanvasUIProvider(CanvasUIProviderView& view, IUICamera& mainCamera,
                   ICanvasSettingsDataProvider& canvasSettingsDataProvider, ICanvasMatch& canvasMatch);

  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::CanvasUIProvider; }
  void Initialize() override;
  // Destroys the canvas object if it still exists.
  void Dispose() override;

  float ScaleFactor() const override;
  float PlaneDistance() const override;
  ui::ShadowsPanelView* ShadowsPanelView() const override;
  engine::GameObject* CinemaStripesView() const override;
  // Known from Initialize on; nullptr for a type the canvas does not list.
  engine::GameObject* FindAttachPoint(EAttachableUiElementType type) override;
  void SetReferenceResolution(engine::Vec2 resolution) override;
  void SetCanvasScalerMatch(float match) override;
  void SetViewport(engine::ViewportRect viewport) override;
  void SetShown(bool shown) override;

 private:
  engine::WeakRef<CanvasUIProviderView> _view;
  IUICamera& _mainCamera;
  ICanvasSettingsDataProvider& _canvasSettingsDataProvider;
  ICanvasMatch& _canvasMatch;
  std::vector<CanvasAttachPointData> _attachPoints;
};

class ICanvasFactory {
 public:
  virtual ~ICanvasFactory() = default;
  // A new canvas at the top of the scene, set up for that kind; the caller owns it and
  // ends it with Unload.
  virtual CanvasView& Create(ECanvasType canvasType) = 0;
};

// The template name of factory-made canvases, bound as an instance.
struct CanvasViewTemplate {
  std::string Name = "ui/canvas_view";
};

class CanvasFactory : public ICanvasFactory {
 public:
  CanvasFactory(engine::TemplateLibrary& templates, engine::Scene& scene, const CanvasViewTemplate& canvasView,
                ICanvasSettingsDataProvider& canvasSettingsDataProvider, IUICamera& camera, ICanvasMatch& canvasMatch);
  // Throws TemplateError when the template does not make a CanvasView.
  CanvasView& Create(ECanvasType canvasType) override;

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
  std::string _canvasView;
  ICanvasSettingsDataProvider& _canvasSettingsDataProvider;
  IUICamera& _camera;
  ICanvasMatch& _canvasMatch;
};

class IBubbleCanvasProvider {
 public:
  virtual ~IBubbleCanvasProvider() = default;
  virtual engine::GameObject* BubbleArea() const = 0;
  virtual engine::Canvas* Canvas() const = 0;
};

class BubbleCanvasProvider : public IBubbleCanvasProvider,
                             public app::ICommonInitializable,
                             public engine::IDisposable {
 public:
  BubbleCanvasProvider(BubbleCanvasView& view, IUICamera& camera,
                       ICanvasSettingsDataProvider& canvasSettingsDataProvider, ICanvasMatch& canvasMatch);
  void Initialize() override;
  void Dispose() override;
  engine::GameObject* BubbleArea() const override;
  engine::Canvas* Canvas() const override;

 private:
  engine::WeakRef<BubbleCanvasView> _view;
  IUICamera& _camera;
  ICanvasSettingsDataProvider& _canvasSettingsDataProvider;
  ICanvasMatch& _canvasMatch;
};

// Template component types of this file: "CanvasUIProviderView", "CanvasView",
// "BubbleCanvasView", "CanvasSortingUIOverride", "UITiledImage". Registering again replaces.
void RegisterCanvasComponents(engine::TemplateLibrary& library);

}  // namespace ui
