#pragma once
// At scene start every attachable interface element (windows, panels, blockers,
// catchers, bubbles) is parented to the canvas attach point it names; the elements of
// the central panel container are kept sorted, before every window switch too.

#include <vector>

#include "app/initialization.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/ui_controller.h"

namespace ui {

class UiElementsAttacher : public app::IOrderedInitializable {
 public:
  // Without a canvas provider (a scene with no interface canvas) every element stays
  // where it is.
  UiElementsAttacher(std::vector<IAttachableUiElement*> elements, ICanvasUIProvider* canvasUIProvider);

  app::EInitializationOrder InitializationOrder() const override {
    return app::EInitializationOrder::UIElementsAttacher;
  }
  // Elements whose attach point the canvas lacks keep their parent, silently.
  void Initialize() override;

 private:
  std::vector<IAttachableUiElement*> _elements;
  ICanvasUIProvider* _canvasUIProvider;
};

class UiElementsAttacherSortingController : public app::IOrderedInitializable, public IBeforeWindowSwitchListener {
 public:
  explicit UiElementsAttacherSortingController(std::vector<ISetSortAttachableUiElement*> sortingElements);

  app::EInitializationOrder InitializationOrder() const override {
    return app::EInitializationOrder::UIElementsAttacher;
  }
  void Initialize() override { SortingElement(); }
  void OnBeforeWindowSwitch(EWindowType, EWindowType) override { SortingElement(); }
  // The central-container elements by GetOrder, largest first (ties keep list order),
  // get sibling indices 0, 1, 2...
  void SortingElement();

 private:
  std::vector<ISetSortAttachableUiElement*> _sortingElements;
};

}  // namespace ui
