#pragma once
// What the mark generator's rules ask of its picture: its marks, its state's clip, and to follow its block.

#include <vector>

#include "board/objects/mark_generator/mark_generator_model.h"

namespace engine {
struct Transform;
}

namespace board {

class IBlockView;
class ILevelViewTransform;
class IVisualEffectsFactory;
class MarkFlyView;

class IMarkGeneratorView {
 public:
  virtual ~IMarkGeneratorView() = default;
  // The flight views of the generator.
  virtual const std::vector<MarkFlyView*>& Marks() const = 0;
  virtual engine::Transform& Transform() = 0;
  virtual void Initialize(IMarkGeneratorModel& generator, ILevelViewTransform& viewTransform,
                          IVisualEffectsFactory* effects) = 0;
  virtual void PlayAnimation(EMarkGeneratorState state) = 0;
  virtual void StopAnimation() = 0;
  // Each frame takes the block view's world position and scale, until StopFollowing.
  virtual void StartFollowing(IBlockView& blockView) = 0;
  virtual void StopFollowing() = 0;
};

class IMarkGeneratorViewController {
 public:
  virtual ~IMarkGeneratorViewController() = default;
  // None when the generator has no view.
  virtual IMarkGeneratorView* GetMarkGeneratorView(const IMarkGeneratorModel& generator) const = 0;
};

}  // namespace board
