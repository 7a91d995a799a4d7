#pragma once
// The game's live-ops events as kinds (app/event_kinds.h): each defined in its folder, in
// <event>_kind.cpp, and listed once in event_kinds.cpp.

namespace events {

// Registers every event's kind; the composition calls it before it reads any list.
void RegisterEventKinds();

}  // namespace events
