/*
 * Hangs interface elements on the canvas, and numbers those of the central container so that they
 * keep a fixed sibling order. Both classes hold raw pointers they don't own, so the elements and
 * the provider must outlive them.
 */
#include "ui/windows/elements_attacher.h"

#include <algorithm>
#include <utility>

namespace ui {

UiElementsAttacher::UiElementsAttacher(std::vector<IAttachableUiElement*> elements, ICanvasUIProvider* canvasUIProvider)
    : _elements(std::move(elements)), _canvasUIProvider(canvasUIProvider) {}

void UiElementsAttacher::Initialize() {
  if (!_canvasUIProvider) return;
  for (IAttachableUiElement* element : _elements) {
    if (engine::GameObject* point = _canvasUIProvider->FindAttachPoint(element->AttachOptions()))
      element->SetParent(point);
  }
}

UiElementsAttacherSortingController::UiElementsAttacherSortingController(
    std::vector<ISetSortAttachableUiElement*> sortingElements)
    : _sortingElements(std::move(sortingElements)) {}

void UiElementsAttacherSortingController::SortingElement() {
  std::vector<ISetSortAttachableUiElement*> central;
  for (auto* element : _sortingElements)
    if (element->AttachOptions() == EAttachableUiElementType::CentralPanelContainer) central.push_back(element);
  // Has to be stable, or elements of equal order could swap places from one window switch to the
  // next. Orders 5, 10, 5 come out as 10, first 5, second 5, with indices 0, 1, 2.
  std::stable_sort(central.begin(), central.end(),
                   [](const ISetSortAttachableUiElement* a, const ISetSortAttachableUiElement* b) {
                     return a->GetOrder() > b->GetOrder();
                   });
  for (std::size_t i = 0; i < central.size(); ++i) central[i]->SetSortIndex(static_cast<int>(i));
}

}  // namespace ui
