#pragma once
// The room's items as the player changes them: the home's design window, tap executor
// and long-press ring over the room. The window works through the room's proxy store, so
// a design chosen while a cutscene plays lands in the cutscene's overlay and is saved
// with it; whether an item may be changed at all is read from the saved room, so an
// overlay never unlocks a design. The room's camera and tappable objects come with the
// room's template, which is placed after the scene has been built.

#include <functional>
#include <memory>

#include "engine/scene/scene.h"
#include "meta/buildings/presentation/building_design_interaction.h"
#include "meta/buildings/presentation/building_design_window.h"
#include "meta/buildings/presentation/building_icon.h"
#include "meta/camera/meta_camera.h"
#include "meta/interaction/object_touch.h"
#include "ui/canvas/ui_camera.h"

namespace engine {
class IPlatform;
}

namespace ui {
class ICanvasUIProvider;
}  // namespace ui

namespace events {

class IEventRoomSceneController;

// The room's design window (window Building): the home's window over the room's proxy
// store and the room's designs, without the home's tutorial. The slots keep the order in
// which the room unlocked its designs; a design without a name shows blank, without the
// hint.
class EventRoomBuildingWindow : public meta::BuildingWindow {
 public:
  EventRoomBuildingWindow(ui::LazyView<meta::BuildingWindowView>& view, meta::IBuildingDataProvider& buildingData,
                          meta::IProxyBuildingStateStorage& proxyBuildingStateStorage,
                          contracts::ILocalization& localization, contracts::ICommonAudioController& audioController)
      : BuildingWindow(view, buildingData, proxyBuildingStateStorage, localization, audioController, nullptr, nullptr) {
  }

 protected:
  bool SortsSlotsByVariant() const override { return false; }
  bool NamelessVariantsStayBlank() const override { return true; }
};

// A press on a room item with at least two designs in the saved room opens the window.
// `savedRoom` is the saved room shown (CurrentEventRoomId), never the proxy.
class EventRoomBuildDesignInteractionExecutor : public meta::BuildingDesignInteractionExecutor {
 public:
  EventRoomBuildDesignInteractionExecutor(meta::IBuildingWindow& buildingWindow, ui::IUiController& uiController,
                                          meta::IBuildingsStateStorage& savedRoom)
      : BuildingDesignInteractionExecutor(buildingWindow, uiController, savedRoom) {}
};

// The ring over a held room item that is visible and has more than one design, both read
// from the saved room (`savedRoom`), also while a cutscene shows its overlay.
class EventRoomBuildingIconController : public meta::BuildingIconController {
 public:
  EventRoomBuildingIconController(meta::IBuildingIconView& icon, meta::IBuildingsStateStorage& savedRoom,
                                  meta::ITouchController& touchController, meta::IBuildingIconPicker& picker,
                                  ui::ICanvasUIProvider* canvas)
      : BuildingIconController(icon, savedRoom, touchController, picker, canvas) {}
};

// Notes in the log when the room's template has been placed.
class EventRoomBuildingController : public engine::IDisposable {
 public:
  // Without a scene controller (a scene built in part) it notes nothing.
  explicit EventRoomBuildingController(IEventRoomSceneController* eventRoomSceneController);
  void Dispose() override { _roomLoaded.Reset(); }

 private:
  engine::Subscription _roomLoaded;
};

// The room's camera as the touch road and the ring see it: the world camera on the same
// object of the room scene's template. Without one (a scene built in part) conversions
// answer the zero point, rays point down and writes change nothing. A write of its zoom
// (the orthographic size) is announced; its position is the camera object's.
class EventRoomCameraView : public engine::Component, public meta::IMetaCameraView {
 public:
  ~EventRoomCameraView() override;
  // The screen's size comes from `platform` when there is one.
  void SetPlatform(const engine::IPlatform* platform) { _platform = platform; }

  engine::Vec3 Position() const override;
  void SetPosition(engine::Vec3 position) override;
  float Zoom() const override;
  float Aspect() const override;
  engine::Vec2 ScreenSize() const override;
  engine::Vec3 ScreenToWorldPoint(engine::Vec3 screen) const override;
  engine::Vec3 WorldToScreenPoint(engine::Vec3 world) const override;
  meta::CameraRay ScreenPointToRay(engine::Vec3 screen) const override;
  // The room's cameras keep no debug copies.
  void SetCameraDebug(const meta::MetaCameraData&, engine::Vec3) override {}
  // The orthographic size, unannounced.
  void WriteZoom(float zoom) override;

 private:
  meta::IMetaCameraView* Camera() const;

  const engine::IPlatform* _platform = nullptr;
  mutable std::unique_ptr<meta::IMetaCameraView> _camera;
};

// The room's camera controller: it stands where the room's designer put it (no drag,
// focus or move animation, no swipe end), and only its zoom changes, unannounced. It is
// also the scene's interface camera.
class EventRoomCamera : public meta::IMetaCameraController, public ui::IUICamera, public engine::IDisposable {
 public:
  explicit EventRoomCamera(EventRoomCameraView& view) : _view(view) {}
  engine::Vec3 TargetPosition() const override { return _view.Position(); }
  engine::Vec3 Position() const override { return _view.Position(); }
  float Zoom() const override { return _view.Zoom(); }
  void SetEnabled(bool) override {}
  void FocusCamera(float, engine::Vec3) override {}
  void SetPosition(engine::Vec3) override {}
  void SetDefaultPosition(engine::Vec3) override {}
  void SetZoom(float zoom) override { _view.WriteZoom(zoom); }
  engine::Vec3 WorldToScreenPoint(engine::Vec3 position) const override { return _view.WorldToScreenPoint(position); }
  void PlayMoveAnimation(engine::Vec3, float, float, std::function<float(float)>) override {}
  // The scene's main camera, as the home's controller answers it.
  engine::Camera* Source() override;
  void Dispose() override { OnFinishSwipe.Clear(); }

 private:
  EventRoomCameraView& _view;
};

// The room's tappable objects: the template's own ones once the room is placed, and those
// of every design while it is attached.
class EventRoomInteractableObjectViewStorage : public meta::InteractableObjectViewStorage {
 public:
  explicit EventRoomInteractableObjectViewStorage(IEventRoomSceneController& sceneController);
  void Dispose() override;

 private:
  IEventRoomSceneController& _sceneController;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace events
