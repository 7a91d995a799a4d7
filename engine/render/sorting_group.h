#pragma once
// One sorting layer and order for a whole subtree: every renderable below a sorting
// group is drawn as one unit at the group's layer and order, and the renderables inside
// keep their own layers and orders among themselves. A group below another group sorts
// inside it. So a view made of several sprites, with the views of its lower layers hung
// under it, moves in front of or behind its neighbours as a whole.

#include "engine/scene/scene.h"

namespace engine {

class SortingGroup : public Component {
 public:
  int SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace engine
