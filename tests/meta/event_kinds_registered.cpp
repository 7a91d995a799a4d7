// The saved-state view holds the events' fields, which are their kinds' own: this
// program registers the game's kinds before any test, as the game does.
#include "events/event_kinds.h"

namespace {

[[maybe_unused]] const bool kRegistered = (events::RegisterEventKinds(), true);

}  // namespace
