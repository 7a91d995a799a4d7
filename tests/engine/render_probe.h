#pragma once
// A renderable that records the order it is drawn in, for the drawing-order tests.

#include <string>
#include <vector>

#include "engine/render/renderable.h"

namespace render_test {

class Probe : public engine::Renderable {
 public:
  Probe(std::string tag, std::vector<std::string>& log, int layer, int order) : tag_(std::move(tag)), log_(log) {
    SetSortingLayer(layer);
    SetSortingOrder(order);
  }
  void Draw(engine::DrawContext&) override { log_.push_back(tag_); }

 private:
  std::string tag_;
  std::vector<std::string>& log_;
};

}  // namespace render_test
