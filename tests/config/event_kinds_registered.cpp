// The configuration's names and the conditions' event members are the events' own: this
// program registers the game's kinds before any test, as the game does.
#include "events/event_kinds.h"

namespace {

[[maybe_unused]] const bool kRegistered = (events::RegisterEventKinds(), true);

}  // namespace
