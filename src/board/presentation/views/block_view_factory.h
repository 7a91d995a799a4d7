#pragma once
// Makes block views out of pools filled before the level loads, by block kind, layer,
// special kind and colour.

#include <string>

namespace engine {
class GameObject;
}

namespace board {

class IBlockModel;
class IBlockView;

class IBlockViewFactory {
 public:
  virtual ~IBlockViewFactory() = default;
  // The views of every layer of the block, initialised and hung together; the top
  // layer's view, or none when the block has no template.
  virtual IBlockView* Create(IBlockModel& block) = 0;
  // A new, unpooled copy of a named board template (field, frame, collector, ...) under
  // `parent`; the caller owns it. None (logged) when the template is missing.
  virtual engine::GameObject* CreateCustomView(const std::string& templateName, engine::GameObject& parent) = 0;
};

}  // namespace board
