#pragma once
// What the tickets' rules ask of their pictures: the view of a ticket, to fly it to its goal.

#include <string>

#include "engine/scene/math.h"

namespace board {

class ILevelViewTransform;
class ITicketModel;

// How a picture stands: its world position at its own depth, its turn and its scale.
struct TicketPose {
  engine::Vec3 Position;
  engine::Vec3 Rotation;
  engine::Vec3 Scale;
};

class ITicketView {
 public:
  virtual ~ITicketView() = default;
  // The picture's sprite; empty when it has none.
  virtual std::string Sprite() const = 0;
  // Where the picture's flight to its goal starts.
  virtual TicketPose Pose() const = 0;
  virtual void Initialize(ITicketModel& model, ILevelViewTransform& viewTransform) = 0;
};

class ITicketViewController {
 public:
  virtual ~ITicketViewController() = default;
  // None when the ticket has no view.
  virtual ITicketView* GetTicketView(const ITicketModel& model) const = 0;
};

}  // namespace board
