#pragma once
// The reward boxes an event scene makes, as the tap table sees them: a box may carry a
// tappable part, and its factory announces every box it makes.

#include "engine/core/event.h"

namespace meta {

class IInteractableObjectView;

class ISceneReward {
 public:
  virtual ~ISceneReward() = default;
  // nullptr for a box tapped some other way (an interface button).
  virtual IInteractableObjectView* InteractableView() const = 0;
};

class ISceneRewardFactory {
 public:
  virtual ~ISceneRewardFactory() = default;
  engine::Event<ISceneReward&> OnViewCreated;
};

}  // namespace meta
