#pragma once
// Components that draw, and the pass that draws a scene: every renderable of an
// object active in the hierarchy, enabled, in ascending (sorting layer, sorting
// order), ties in tree order (depth first, parent before children, siblings by index).

#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/scene.h"

namespace engine {

// The background of the default view: the diner's cream.
inline constexpr Color kDefaultClearColor{0xFF, 0xF4, 0xE0, 0xFF};
// World units are the interface's reference pixels: 1080 x 1920, origin at the centre,
// y up. The view fits the 1920 units of height to the window's height.
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

struct DrawContext {
  IRenderer& renderer;
  Affine2 worldToScreen;  // world units to window pixels
};

class Renderable : public Component {
 public:
  int SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  virtual void Draw(DrawContext& context) = 0;

 private:
  int sortingLayer_ = SortingLayers::Default;
  int sortingOrder_ = 0;
};

// Orthographic camera; its object's position is the centre of the view. Optional: a
// scene without one uses the default view (centre 0,0, the cream background).
// How renderables of equal sorting layer and order are ordered among themselves.
enum class TransparencySortMode : int { Default = 0, Perspective = 1, Orthographic = 2, CustomAxis = 3 };

class Camera : public Component {
 public:
  // Half the visible height in world units.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size > 0.0f ? size : orthographicSize_; }
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }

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
  float orthographicSize_ = kReferenceHeight * 0.5f;
  Color background_ = kDefaultClearColor;
};

// The first active and enabled camera in tree order, or nullptr.
Camera* FindMainCamera(const Scene& scene);
// The view of `camera`, or the default view when it is nullptr.
Affine2 ViewMatrix(const Camera* camera, int screenWidth, int screenHeight);
// Window pixels to world units through the scene's view (pointer input).
Vec2 ScreenToWorld(const Scene& scene, Vec2 windowPixels, int screenWidth, int screenHeight);

// The renderables that would be drawn, in draw order.
std::vector<Renderable*> CollectRenderables(const Scene& scene);
// Clears to the camera's background and draws the scene.
void DrawScene(const Scene& scene, IRenderer& renderer);

}  // namespace engine
