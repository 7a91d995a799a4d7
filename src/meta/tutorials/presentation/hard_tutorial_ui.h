#pragma once
// The home-scene tutorials' overlay, on a canvas of its own above the windows: an
// outline frame around the control to press (a press on the frame is the press on the
// control), any number of arrows pointing at controls, and an invisible blocker that
// swallows touches.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/initialization.h"
#include "app/scene_switching.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {
class Button;
class RectTransform;
class TemplateLibrary;
}  // namespace engine
namespace ui {
class CanvasView;
class ICanvasFactory;
}  // namespace ui

namespace meta {

enum class EArrowDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

class IHardTutorialUIController {
 public:
  virtual ~IHardTutorialUIController() = default;
  // At least one arrow is placed.
  virtual bool IsArrowActive() const = 0;
  virtual bool IsOutlineActivated() const = 0;
  // The player pressed the outline, whichever tutorial showed it.
  engine::Event<> OnOutlineClick;
  virtual void ShowOutline(engine::Vec3 position, engine::Vec2 size) = 0;
  virtual void HideOutline() = 0;
  // Arrows add up; the arrow stands back from the target on the side it points from.
  virtual void PlaceArrow(engine::Vec3 position, EArrowDirection direction, float offset) = 0;
  virtual void RemoveAllArrows() = 0;
  virtual void SetInvisibleBlockerEnabled(bool enabled) = 0;
  // The arrows placed so far; later ones show as their blueprint is.
  virtual void SetArrowVisible(bool visible) = 0;
};

// ---- views ----

class IHardTutorialUiOutlineView {
 public:
  virtual ~IHardTutorialUiOutlineView() = default;
  engine::Event<> OnClick;
  virtual bool IsVisible() const = 0;
  // Keeps the view's local position, rotation and scale.
  virtual void SetParent(engine::GameObject& parent) = 0;
  virtual void SetOutlinePosition(engine::Vec3 position) = 0;
  virtual void SetOutlineSize(engine::Vec2 size) = 0;
  virtual void SetVisible(bool visible) = 0;
};

class IHardTutorialInvisibleBlocker {
 public:
  virtual ~IHardTutorialInvisibleBlocker() = default;
  virtual void SetParent(engine::GameObject& parent) = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

class IHardTutorialArrowView {
 public:
  virtual ~IHardTutorialArrowView() = default;
  virtual engine::Vec2 Size() const = 0;
  virtual void SetParent(engine::GameObject& parent) = 0;
  virtual void SetPosition(engine::Vec3 position, EArrowDirection direction, float offset) = 0;
  virtual void SetDirection(EArrowDirection direction) = 0;
  virtual void SetVisible(bool visible) = 0;
  // Destroys the arrow's object.
  virtual void Dispose() = 0;
};

// Puts `rect` with its pivot on the world point, through its anchored position, and
// lays it out at once so its world position holds before the next layout pass.
void PlaceRectAtWorldPoint(engine::RectTransform& rect, engine::Vec2 worldPoint);

// Template component "HardTutorialUiOutlineView" ("outline": the child path of the frame,
// which carries the button; "." for the root).
class HardTutorialUiOutlineView : public engine::Behaviour, public IHardTutorialUiOutlineView {
 public:
  void SetOutlinePath(std::string path) { _outlinePath = std::move(path); }
  // A frame without a rectangle or a button is a TemplateError naming the template.
  void BindView(std::string_view templateName);

  bool IsVisible() const override { return Owner().ActiveSelf(); }
  void SetParent(engine::GameObject& parent) override { Owner().SetParent(&parent, false); }
  void SetOutlinePosition(engine::Vec3 position) override;
  void SetOutlineSize(engine::Vec2 size) override;
  void SetVisible(bool visible) override { Owner().SetActive(visible); }
  engine::RectTransform* OutlineTransform() const { return _outlineTransform; }
  engine::Button* OutlineButton() const { return _outlineButton; }

 private:
  std::string _outlinePath = "Outline";
  engine::RectTransform* _outlineTransform = nullptr;
  engine::Button* _outlineButton = nullptr;
  engine::Subscription _click;
};

// Template component "HardTutorialInvisibleBlockerView": while its object is active it
// catches every touch (the template gives it a full-screen raycast target).
class HardTutorialInvisibleBlockerView : public engine::Behaviour, public IHardTutorialInvisibleBlocker {
 public:
  void SetParent(engine::GameObject& parent) override { Owner().SetParent(&parent, false); }
  void SetEnabled(bool enabled) override { Owner().SetActive(enabled); }
};

// Template component "HardTutorialArrowView" on a root with a RectTransform; the
// drawing points up when not rotated.
class HardTutorialArrowView : public engine::Behaviour, public IHardTutorialArrowView {
 public:
  // A root without a RectTransform is a TemplateError naming the template.
  void BindView(std::string_view templateName);

  engine::Vec2 Size() const override;
  void SetParent(engine::GameObject& parent) override { Owner().SetParent(&parent, false); }
  void SetPosition(engine::Vec3 position, EArrowDirection direction, float offset) override;
  void SetDirection(EArrowDirection direction) override;
  void SetVisible(bool visible) override { Owner().SetActive(visible); }
  void Dispose() override { Owner().Destroy(); }

  // A new arrow from the blueprint on every call.
  class HardTutorialArrowViewFactory {
   public:
    using Create = std::function<IHardTutorialArrowView&()>;
    explicit HardTutorialArrowViewFactory(Create create) : _create(std::move(create)) {}
    IHardTutorialArrowView& Make() const { return _create(); }

   private:
    Create _create;
  };

 private:
  engine::RectTransform* _transform = nullptr;
};

using HardTutorialArrowViewFactory = HardTutorialArrowView::HardTutorialArrowViewFactory;

// Template component types of this file. Registering again replaces them.
void RegisterHardTutorialUiComponents(engine::TemplateLibrary& library);

// ---- controller ----

class HardTutorialUiController : public IHardTutorialUIController,
                                 public app::IOrderedInitializable,
                                 public app::IUnloaded,
                                 public engine::IDisposable {
 public:
  HardTutorialUiController(ui::ICanvasFactory& canvasFactory, IHardTutorialUiOutlineView& outlineView,
                           IHardTutorialInvisibleBlocker& invisibleBlocker,
                           const HardTutorialArrowViewFactory& arrowFactory);

  app::EInitializationOrder InitializationOrder() const override {
    return app::EInitializationOrder::HardTutorialUiController;
  }
  // Makes the canvas and puts the outline (hidden) and the blocker (off) on it.
  void Initialize() override;
  // Unloads the canvas with everything on it; the overlay does nothing afterwards.
  void Unload() override;
  // Only stops listening to the outline's button.
  void Dispose() override { _outlineClick.Reset(); }

  bool IsArrowActive() const override { return !_arrows.empty(); }
  bool IsOutlineActivated() const override { return _isOutlineShown; }
  void ShowOutline(engine::Vec3 position, engine::Vec2 size) override;
  void HideOutline() override;
  void PlaceArrow(engine::Vec3 position, EArrowDirection direction, float offset) override;
  void RemoveAllArrows() override;
  void SetInvisibleBlockerEnabled(bool enabled) override;
  void SetArrowVisible(bool visible) override;

 private:
  ui::ICanvasFactory& _canvasFactory;
  IHardTutorialUiOutlineView& _outlineView;
  IHardTutorialInvisibleBlocker& _invisibleBlocker;
  const HardTutorialArrowViewFactory& _arrowFactory;
  ui::CanvasView* _canvas = nullptr;
  std::vector<IHardTutorialArrowView*> _arrows;
  bool _isOutlineShown = false;
  // After Unload the views have gone with the canvas.
  bool _unloaded = false;
  engine::Subscription _outlineClick;
};

}  // namespace meta
