#pragma once
// The journal's day and quest progression, as far as the home scene's other features
// listen to it.

#include "engine/core/event.h"

namespace meta {

class IQuestController {
 public:
  virtual ~IQuestController() = default;
  // Raised when a journal day is finished.
  engine::Event<> OnDayFinish;
};

// Stands in for the journal's controller until the journal exists: nothing finishes a
// day yet, so OnDayFinish is never raised, but its listeners are already bound.
class PendingQuestController : public IQuestController {};

}  // namespace meta
