#pragma once
// The ring that fills at the finger while the player holds it on a building whose design
// can be changed. Feedback only: what the long touch does is the touch dispatch's.

#include <functional>
#include <vector>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/interaction/object_interaction.h"

namespace engine {
class TemplateLibrary;
}
namespace ui {
class ICanvasUIProvider;
}

namespace meta {

class ITouchController;

class IBuildingIconView {
 public:
  virtual ~IBuildingIconView() = default;
  virtual void SetVisible(bool isVisible) = 0;
  // Under `parent`, keeping its local placement.
  virtual void SetParent(engine::GameObject* parent) = 0;
  // The point under the press: on its canvas, the screen point (window pixels, the
  // canvas's plane distance as depth); outside a canvas, the world point.
  virtual void SetPosition(engine::Vec3 position) = 0;
  // 0 empty to 1 full.
  virtual void SetProgress(float progress) = 0;
};

// "BuildingIconView": fades in and out through the FadingStateAnimation on its object,
// and fills through the NormalizedStateAnimation on its "Fill" child.
class BuildingIconView : public engine::Component, public IBuildingIconView {
 public:
  // At speed 1.
  void SetVisible(bool isVisible) override;
  void SetParent(engine::GameObject* parent) override;
  void SetPosition(engine::Vec3 position) override;
  // The fill's normalized time.
  void SetProgress(float progress) override;
  float Progress() const { return _progress; }

 private:
  float _progress = 0.0f;
};

// What lies under a screen point, and where that point is on the ground: the touch
// dispatch's ray cast and the camera's conversion, as the icon needs them.
class IBuildingIconPicker {
 public:
  virtual ~IBuildingIconPicker() = default;
  virtual std::vector<IInteractableObjectView*> ViewsAt(engine::Vec3 screenPosition) = 0;
  virtual engine::Vec3 ScreenToWorldPoint(engine::Vec3 screenPosition) = 0;
};

class BuildingIconController : public app::ILateUpdatable,
                               public engine::IDisposable,
                               public app::ICommonInitializable {
 public:
  // `buildingsStateStorage` is the saved store: a cutscene's overlay does not unlock.
  // With `canvas` the icon sits on the panels' attach point from Initialize on; without
  // one it stands in the world at the ground point of the press.
  BuildingIconController(IBuildingIconView& icon, IBuildingsStateStorage& buildingsStateStorage,
                         ITouchController& touchController, IBuildingIconPicker& picker,
                         ui::ICanvasUIProvider* canvas = nullptr);
  ~BuildingIconController() override;
  void Initialize() override;
  void CustomLateUpdate(float deltaTime) override;
  void Dispose() override;

  bool LongTouchInProgress() const { return _longTouchInProgress; }

 private:
  void OnLongTouchStart();
  void Hide();
  bool AnyActiveBuildingAtPoint(engine::Vec3 screenPosition);

  IBuildingIconView& _icon;
  IBuildingsStateStorage& _buildingsStateStorage;
  ITouchController& _touchController;
  IBuildingIconPicker& _picker;
  ui::ICanvasUIProvider* _canvas;
  float _touchProgress = 0.0f;
  bool _longTouchInProgress = false;
  engine::SubscriptionBag _subscriptions;
};

void RegisterBuildingIconView(engine::TemplateLibrary& templates);

}  // namespace meta
