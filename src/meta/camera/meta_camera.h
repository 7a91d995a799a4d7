#pragma once
// The home scene's camera: the player drags it with one finger or the mouse, flings it
// by letting go during a drag and zooms it with two fingers; its ground
// position stays inside the designers' polygon. Other features place it, glide it to a
// point with a zoom, or focus it on a character. The controller sees the camera only
// through IMetaCameraView, so the world's camera (or a test's) can stand behind it.
//
// A camera point is the camera position minus the data's _defaultPosition: callers pass
// scene positions (a character, a named point) and the camera stands at that position
// plus the offset. TargetPosition, SetPosition, SetDefaultPosition, FocusCamera and
// PlayMoveAnimation work on camera points; Position and the bounds on camera positions.

#include <functional>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"
#include "meta/camera/camera_data.h"
#include "ui/canvas/ui_camera.h"

namespace engine {
class IInput;
class Scene;
struct FrameClock;
}  // namespace engine

namespace meta {

struct CameraRay {
  engine::Vec3 origin;
  engine::Vec3 direction;
};

// The orthographic camera over the home scene's x-z ground, y up; the zoom is the
// orthographic size (half the visible height in world units: larger shows more).
class IMetaCameraView {
 public:
  virtual ~IMetaCameraView() = default;
  // Raised on every zoom write with the size read back, changed or not.
  engine::Event<float> OnChangeZoom;
  // The camera object's world position; zero once the object is gone.
  virtual engine::Vec3 Position() const = 0;
  virtual void SetPosition(engine::Vec3 position) = 0;
  virtual float Zoom() const = 0;
  void SetZoom(float zoom) {
    WriteZoom(zoom);
    OnChangeZoom.Raise(Zoom());
  }
  // Width over height.
  virtual float Aspect() const = 0;
  // The window in pixels the screen points are counted in; zero without a camera.
  virtual engine::Vec2 ScreenSize() const = 0;
  // Screen points are window pixels (y down) with the depth in z.
  virtual engine::Vec3 ScreenToWorldPoint(engine::Vec3 screen) const = 0;
  virtual engine::Vec3 WorldToScreenPoint(engine::Vec3 world) const = 0;
  virtual CameraRay ScreenPointToRay(engine::Vec3 screen) const = 0;
  // Hands the camera object the data and placement a debug display shows; the game's
  // own cameras never read them back.
  virtual void SetCameraDebug(const MetaCameraData& metaCameraData, engine::Vec3 newPosition) = 0;

 protected:
  virtual void WriteZoom(float zoom) = 0;
};

class IMetaCameraController {
 public:
  virtual ~IMetaCameraController() = default;
  // The primary pointer was released during a drag.
  engine::Event<> OnFinishSwipe;
  // The current camera point.
  virtual engine::Vec3 TargetPosition() const = 0;
  // The camera position.
  virtual engine::Vec3 Position() const = 0;
  virtual float Zoom() const = 0;
  // Off: input, fling and focus wait. Turning it on forgets the press in progress, so a
  // finger held across the change does not drag.
  virtual void SetEnabled(bool isEnabled) = 0;
  // Glides to the camera point over `duration` seconds of updates while enabled.
  virtual void FocusCamera(float duration, engine::Vec3 pointTo) = 0;
  // At once at the camera point, cancelling a focus and any fling.
  virtual void SetPosition(engine::Vec3 position) = 0;
  // As SetPosition, but a running focus wins.
  virtual void SetDefaultPosition(engine::Vec3 position) = 0;
  // Unclamped until the next enabled update.
  virtual void SetZoom(float zoom) = 0;
  virtual engine::Vec3 WorldToScreenPoint(engine::Vec3 position) const = 0;
  // Moves to the camera point and the zoom over `duration` seconds of game time, enabled
  // or not; `motionCurve` maps normalised time to progress (linear when empty). A second
  // call stops the first.
  virtual void PlayMoveAnimation(engine::Vec3 pointTo, float zoomLevel, float duration,
                                 std::function<float(float)> motionCurve = {}) = 0;
};

class MetaCameraController : public IMetaCameraController,
                             public ui::IUICamera,
                             public app::IUpdatable,
                             public engine::IDisposable {
 public:
  // The drag's catch-up factor: with the 0.02 s step, half the gap per update.
  static constexpr float SPEED = 25.0f;
  // The camera's motion counts updates, each one fixed step long, whatever the frame time.
  static constexpr float kUpdateStep = 0.02f;
  // A fling's velocity keeps this much per update, and stops below this squared length.
  static constexpr float kFlingDamping = 0.92f;
  static constexpr float kFlingStopSquared = 0.1f;

  // `scene` is the one whose interface camera this is (none: no interface camera).
  MetaCameraController(IMetaCameraView& camera, const IMetaCameraDataProvider& dataProvider, app::IFiberManager& fibers,
                       engine::IInput& input, const engine::FrameClock& clock, const engine::Scene* scene = nullptr);

  // The scene's interface canvases draw through its main engine camera; the world camera
  // this controller moves draws the world only.
  engine::Camera* Source() override;

  engine::Vec3 TargetPosition() const override;
  engine::Vec3 Position() const override { return _camera.Position(); }
  float Zoom() const override { return _camera.Zoom(); }
  void SetEnabled(bool isEnabled) override;
  void FocusCamera(float duration, engine::Vec3 pointTo) override;
  void SetPosition(engine::Vec3 position) override;
  void SetDefaultPosition(engine::Vec3 position) override;
  void SetZoom(float zoom) override { _camera.SetZoom(zoom); }
  engine::Vec3 WorldToScreenPoint(engine::Vec3 position) const override { return _camera.WorldToScreenPoint(position); }
  void PlayMoveAnimation(engine::Vec3 pointTo, float zoomLevel, float duration,
                         std::function<float(float)> motionCurve = {}) override;

  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

  // The camera position inside the polygon nearest to `position`, at the default height.
  engine::Vec3 Bound(engine::Vec3 position);

 private:
  void Place(engine::Vec3 point);
  void HandlePointer();
  engine::Vec3 PointerScreen() const;
  // Where the ray through a screen point meets the ground (y = 0).
  engine::Vec3 GroundUnder(engine::Vec3 screen) const;
  engine::Routine MoveRoutine(engine::Vec3 pointTo, float zoomLevel, float duration,
                              std::function<float(float)> motionCurve);

  IMetaCameraView& _camera;
  const MetaCameraData& _data;
  app::IFiberManager& _fibers;
  engine::IInput& _input;
  const engine::FrameClock& _clock;
  const engine::Scene* _scene;

  float _deltaMagnitude = 0.0f;
  bool _usedTwoFingers = false;
  // Zero: no press to drag from.
  engine::Vec3 _hitPosition;
  engine::Vec3 _cameraPosition;
  engine::Vec3 _currentPosition;
  engine::Vec3 _targetPosition;
  engine::Vec3 _velocityVector;
  bool _moveByDrag = false;
  bool _moveByInertia = false;
  bool _isEnabled = false;
  bool _focusingCamera = false;
  float _focusCurrentTime = 0.0f;
  float _focusDuration = 0.0f;
  engine::Vec3 _focusFrom;
  engine::Vec3 _focusTo;
  engine::RoutineHandle _moveRoutine;
  engine::Vec3 _lastRightPosition;
  bool _hasRightPosition = false;
};

}  // namespace meta
