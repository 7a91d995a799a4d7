#pragma once
// Components that draw, and the pass that draws a scene: every renderable of an
// object active in the hierarchy, enabled, in ascending (sorting layer, sorting
// order), ties in tree order (depth first, parent before children, siblings by index).

#include <optional>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/scene.h"

namespace engine {

// World units: origin at the centre of the view, y up. The view's height in world
// units comes from the camera or from the scene's default view (ViewDefaults).

struct WorldProjection;

struct DrawContext {
  IRenderer& renderer;
  Affine2 worldToScreen;  // world units to window pixels
  // The home world's camera for this draw; nullptr in a scene without one.
  const WorldProjection* world = nullptr;
};

class Renderable : public Component {
 public:
  int SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  virtual void Draw(DrawContext& context) = 0;
  // Stands in the home world: drawn through the world camera and, among equal layer and
  // order, further from it first.
  bool StandsInWorld() const { return standsInWorld_; }
  // Draws in window pixels whatever the camera (an interface canvas): drawn once, in the
  // main camera's pass.
  virtual bool DrawsOverlay() const { return false; }
  // An overlay drawn after the cameras with viewports of their own, over the world they
  // show (widgets that stand on a view's drawing); otherwise an overlay is drawn before them.
  virtual bool DrawsOverViews() const { return false; }

 protected:
  void SetStandsInWorld() { standsInWorld_ = true; }

 private:
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  bool standsInWorld_ = false;
};

// Orthographic camera; its object's position is the centre of the view. Optional: a
// scene without one uses its default view (centre 0,0).
// How renderables of equal sorting layer and order are ordered among themselves.
enum class TransparencySortMode : int { Default = 0, Perspective = 1, Orthographic = 2, CustomAxis = 3 };

// The part of the window a camera draws into, in fractions of the window, from its
// bottom-left corner (x right, y up). The view is scaled into it. The main camera's view
// is not clipped; every other enabled camera with a viewport draws the world again,
// clipped to its viewport (two views side by side).
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
  friend bool operator==(const ViewportRect&, const ViewportRect&) = default;
};

class Camera : public Component {
 public:
  ~Camera() override;
  // Half the visible height in world units. Unset, half the scene's reference height;
  // 0 when the scene has none either (the view then shows a world unit per pixel).
  float OrthographicSize() const;
  void SetOrthographicSize(float size) {
    if (size > 0.0f) orthographicSize_ = size;
  }
  // Unset, the scene's default background.
  Color BackgroundColor() const;
  void SetBackgroundColor(Color c) { background_ = c; }

  const ViewportRect& Viewport() const { return viewport_; }
  // A rectangle without area is ignored.
  void SetViewport(ViewportRect viewport) {
    if (viewport.width > 0.0f && viewport.height > 0.0f) viewport_ = viewport;
  }

  Affine2 WorldToScreen(int screenWidth, int screenHeight) const;

  // Default, Perspective and Orthographic sort ties by depth (larger z is further and
  // drawn first); CustomAxis by the position along the axis (larger is drawn first,
  // e.g. axis (0, 1, 0): objects higher up stand behind). Equal keys keep tree order.
  TransparencySortMode SortMode() const { return sortMode_; }
  void SetTransparencySortMode(TransparencySortMode mode) { sortMode_ = mode; }
  Vec3 SortAxis() const { return sortAxis_; }
  void SetTransparencySortAxis(Vec3 axis) { sortAxis_ = axis; }

 private:
  TransparencySortMode sortMode_ = TransparencySortMode::Default;
  Vec3 sortAxis_{0.0f, 0.0f, 1.0f};
  std::optional<float> orthographicSize_;
  std::optional<Color> background_;
  ViewportRect viewport_;
  bool listed_ = false;  // in its scene's camera list

 protected:
  void Awake() override;
};

// The first active and enabled camera in tree order, or nullptr.
Camera* FindMainCamera(const Scene& scene);
// The view of `camera`, or the scene's default view when it is nullptr.
Affine2 ViewMatrix(const Scene& scene, const Camera* camera, int screenWidth, int screenHeight);
// Window pixels to world units through the scene's view (pointer input).
Vec2 ScreenToWorld(const Scene& scene, Vec2 windowPixels, int screenWidth, int screenHeight);

// The renderables that would be drawn, in draw order.
std::vector<Renderable*> CollectRenderables(const Scene& scene);
// Clears to the camera's background (without one, the world camera's, else the scene's
// default one) and draws the scene; with a world camera, the world's renderables are
// drawn through it.
void DrawScene(const Scene& scene, IRenderer& renderer);

}  // namespace engine
