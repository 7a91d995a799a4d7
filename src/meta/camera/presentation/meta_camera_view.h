#pragma once
// The home camera as the meta camera controller sees it: the world's orthographic camera
// on the home scene's camera object. The screen size is taken from the platform every
// frame, so a headless run converts touches exactly as a window does.

#include "app/main_loop.h"
#include "engine/scene/scene.h"
#include "engine/world/world_camera.h"
#include "meta/camera/meta_camera.h"

namespace engine {
class IPlatform;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace meta {

// The scene component on the home camera's object: its engine camera, and the copies of
// the last camera data and placement handed over for a debug display.
class MetaCameraView : public engine::Component {
 public:
  // The view on the camera's object, added there when the template has none.
  static MetaCameraView& On(engine::WorldCamera& camera);

  // Null once the camera is gone.
  engine::WorldCamera* Source() const { return _camera.Get(); }
  engine::Vec3 Position() const;
  void SetPosition(engine::Vec3 position);
  void SetCameraDebug(const MetaCameraData& metaCameraData, engine::Vec3 newPosition) {
    _metaCameraData = metaCameraData;
    _newPosition = newPosition;
  }
  const MetaCameraData& DebugCameraData() const { return _metaCameraData; }
  engine::Vec3 DebugNewPosition() const { return _newPosition; }

 private:
  engine::WeakRef<engine::WorldCamera> _camera;
  MetaCameraData _metaCameraData;
  engine::Vec3 _newPosition;
};

class MetaCameraViewController : public IMetaCameraView, public app::IUpdatable, public engine::IDisposable {
 public:
  // `platform` may be null: the camera keeps the size it was last drawn at.
  MetaCameraViewController(engine::WorldCamera& camera, const engine::IPlatform* platform);

  // Null once the camera object is gone.
  engine::WorldCamera* Source() const {
    const MetaCameraView* view = _view.Get();
    return view ? view->Source() : nullptr;
  }
  MetaCameraView* View() const { return _view.Get(); }

  engine::Vec3 Position() const override;
  void SetPosition(engine::Vec3 position) override;
  float Zoom() const override;
  float Aspect() const override;
  engine::Vec2 ScreenSize() const override;
  engine::Vec3 ScreenToWorldPoint(engine::Vec3 screen) const override;
  engine::Vec3 WorldToScreenPoint(engine::Vec3 world) const override;
  CameraRay ScreenPointToRay(engine::Vec3 screen) const override;
  void SetCameraDebug(const MetaCameraData& metaCameraData, engine::Vec3 newPosition) override;

  void CustomUpdate(float deltaTime) override;
  void Dispose() override { OnChangeZoom.Clear(); }

 protected:
  void WriteZoom(float zoom) override;

 private:
  void SyncScreenSize() const;

  engine::WeakRef<MetaCameraView> _view;
  const engine::IPlatform* _platform;
};

inline constexpr const char* kHomeCameraTemplate = "meta/home_camera";

}  // namespace meta
