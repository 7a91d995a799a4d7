#include "events/event_kinds.h"

#include "app/event_kinds.h"

namespace events {

// Each defined in its event's folder, in <event>_kind.cpp.
const app::EventKind& BattlePassEventKind();
const app::EventKind& RoomEventKind();
const app::EventKind& CompetitionEventKind();
const app::EventKind& DoubleCoinsEventKind();
const app::EventKind& MoneyBoxEventKind();
const app::EventKind& TrainEventKind();
const app::EventKind& ChainEventKind();
const app::EventKind& ChestEventKind();
const app::EventKind& StoryProgressEventKind();
const app::EventKind& DuckEventKind();

void RegisterEventKinds() {
  // One line per event; the order is registration order only, each list keeps its own.
  // clang-format off
  app::RegisterEventKinds({
      &BattlePassEventKind(),
      &RoomEventKind(),
      &CompetitionEventKind(),
      &DoubleCoinsEventKind(),
      &MoneyBoxEventKind(),
      &TrainEventKind(),
      &ChainEventKind(),
      &ChestEventKind(),
      &StoryProgressEventKind(),
      &DuckEventKind(),
  });
  // clang-format on
}

}  // namespace events
