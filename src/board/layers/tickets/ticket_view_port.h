#pragma once
// What the tickets' rules ask of their pictures: the view of a ticket, to fly it to its goal.

#include <string>

namespace engine {
class GameObject;
}

namespace board {

class ILevelViewTransform;
class ITicketModel;

class ITicketView {
 public:
  virtual ~ITicketView() = default;
  // The picture's sprite; empty when it has none.
  virtual std::string Sprite() const = 0;
  virtual engine::GameObject& Node() const = 0;
  virtual void Initialize(ITicketModel& model, ILevelViewTransform& viewTransform) = 0;
};

class ITicketViewController {
 public:
  virtual ~ITicketViewController() = default;
  // None when the ticket has no view.
  virtual ITicketView* GetTicketView(const ITicketModel& model) const = 0;
};

}  // namespace board
