#pragma once
// The level scene's board camera over the engine camera of its template (its contracts
// are the rules' own, board/input/camera.h), and the framing that fits the loaded board
// into the window whatever its shape.

#include <cstdint>

#include "app/main_loop.h"
#include "board/input/camera.h"
#include "board/input/input_settings.h"
#include "board/model/level_loading.h"
#include "board/model/vector2_int.h"
#include "engine/render/renderable.h"
#include "engine/scene/scene.h"
#include "ui/canvas/ui_camera.h"

namespace engine {
class IPlatform;
}

namespace board {

class IHardTutorialController;
class ILevelModel;
class ILevelViewTransform;

// Holds the instantiated camera template weakly: the scene may destroy it first.
class GameCamera : public IGameCamera, public ui::IUICamera, public IZoomableGameCamera {
 public:
  // `view` is the camera template's root, which (or a child of which) carries the
  // engine camera; throws engine::TemplateError naming `templateName` when none does.
  GameCamera(engine::GameObject& view, const engine::IPlatform& screen, const std::string& templateName);

  void SetEnabled(bool isEnabled) override;
  void SetViewport(engine::ViewportRect viewport) override;
  engine::Vec3 ScreenToWorldPoint(engine::Vec3 point) const override;
  engine::Vec3 WorldToScreenPoint(engine::Vec3 point) const override;
  engine::Vec3 WorldToViewportPoint(engine::Vec3 point) const override;
  engine::Camera* Source() override { return _camera.Get(); }
  void Destroy() override;
  void SetZoom(float zoom) override;

  bool Destroyed() const { return !_object.Alive(); }
  engine::GameObject* Object() const { return _object.Get(); }

 private:
  engine::Affine2 View() const;

  engine::WeakRef<engine::GameObject> _object;
  engine::WeakRef<engine::Camera> _camera;
  const engine::IPlatform& _screen;
};

// Frames the board: on every level load, and whenever the window's size or the board's
// place in the world changes, the zoom and the camera's position are set so the board
// fills the width (less a margin) inside the band between the interface's top and
// bottom reserves. From the start of a scripted tutorial to the next level load the top
// reserve also holds the tutorial's texts.
class GameCameraFitController : public ILevelLoadingEnd, public app::IUpdatable, public engine::IDisposable {
 public:
  GameCameraFitController(GameCamera& camera, ILevelModel& levelModel, ILevelViewTransform& levelView,
                          const engine::IPlatform& screen, const CoreInputDatabaseAsset& settings,
                          IHardTutorialController* tutorial = nullptr);

  void OnLevelLoadingEnd() override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override { _tutorialStart.Reset(); }

  // The zoom and the camera centre for a board spanning boardMin..boardMax (world
  // units, the cells' outer edges) on a screen of that many pixels.
  struct Framing {
    float zoom = 0.0f;
    engine::Vec2 centre;
  };
  static Framing Frame(engine::Vec2 boardMin, engine::Vec2 boardMax, int screenWidth, int screenHeight,
                       const GameCameraFitSettings& settings);

 private:
  void Fit();

  GameCamera& _camera;
  ILevelModel& _levelModel;
  ILevelViewTransform& _levelView;
  const engine::IPlatform& _screen;
  GameCameraFitSettings _settings;
  bool _withTexts = false;
  engine::Subscription _tutorialStart;
  // What the last framing was made for.
  struct Key {
    int width = 0;
    int height = 0;
    RectInt size;
    // The world centres of the board's first and last cells: the level view may lay the
    // board out after this framing's hook has run.
    engine::Vec2 first, last;
    friend bool operator==(const Key& a, const Key& b) {
      return a.width == b.width && a.height == b.height && a.size == b.size && a.first.x == b.first.x &&
             a.first.y == b.first.y && a.last.x == b.last.x && a.last.y == b.last.y;
    }
  };
  Key CurrentKey() const;
  Key _key;
};

}  // namespace board
